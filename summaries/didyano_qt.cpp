/*
 * A fixed-size modal window that shows one fact line. The constructor lays out a navy title, a
 * sunken panel holding a word-wrapped label, and an OK button that accepts the dialog. The label
 * stays empty until the first activation, when FormActivate asks chooseFact for a line from
 * a2.pvd, seeded by clock_, and puts it into the label. showDidYouKnowWindow builds the dialog on
 * the stack and runs it until OK.
 */
#include "summaries/didyano_qt.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "platform/activation_qt.h"
#include "platform/centre_qt.h"
#include "platform/fonts_qt.h"
#include "platform/guard.h"
#include "platform/style_qt.h"
#include "platform/text_qt.h"
#include "summaries/didyouknow.h"

namespace bw {

namespace {
constexpr int ClientWidth = 373;
constexpr int ClientHeight = 229;
} // namespace

// An empty clock falls back to factClock, so a caller can pass a fixed time to choose a known
// fact.
Tdidyano::Tdidyano(QWidget* owner, Path appDir, IMessageBoxes& boxes, std::function<std::time_t()> clock)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), appDir_(std::move(appDir)),
      boxes_(boxes), clock_(clock ? std::move(clock) : std::function<std::time_t()>(factClock))
{
    useOwnLook(this);
    setObjectName("didyano");
    setWindowTitle("Amazing Info!");
    setFixedSize(ClientWidth, ClientHeight);

    auto* title = new QLabel("Did you know?", this);
    title->setObjectName("Label1");
    title->setFont(serifFont(27));
    QPalette navy = title->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    title->setPalette(navy);
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    title->setGeometry(0, 2, ClientWidth, 34);

    auto* panel = new QFrame(this);
    panel->setObjectName("Panel1");
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(2);
    panel->setGeometry(2, 38, 369, 157);

    alabel_ = new QLabel(panel);
    alabel_->setObjectName("alabel");
    // Plain text, so whatever a fact line holds is shown as written and never read as markup.
    alabel_->setTextFormat(Qt::PlainText);
    alabel_->setFont(serifFont(16, false, false));
    alabel_->setWordWrap(true);
    // Top-aligned in a fixed box: a fact too long to fit is cut at the foot.
    alabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The label is centred in the 369 by 157 panel: (369 - 307) / 2 = 31 across and (157 - 113) /
    // 2 = 22 down.
    alabel_->setGeometry((369 - 307) / 2, (157 - 113) / 2, 307, 113);

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("BitBtn1");
    // Centred under the panel: (373 - 75) / 2 = 149.
    ok->setGeometry((ClientWidth - 75) / 2, 200, 75, 25);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { BitBtn1Click(); });

    centreOnScreen(this, owner, QSize(ClientWidth, ClientHeight));
    // The error box of a missing a2.pvd hands the focus back when it closes;
    // the fact is picked once per showing all the same.
    new FirstActivation(this, [this] { FormActivate(); });
}

void Tdidyano::FormActivate()
{
    // chooseFact raises on a missing or empty a2.pvd. The call runs through runHandler with
    // boxes_, and the label gets a text only when a fact comes back.
    runHandler(boxes_, [this] { alabel_->setText(fromAnsi(chooseFact(appDir_, clock_()))); });
}

void Tdidyano::BitBtn1Click()
{
    accept();
}

void showDidYouKnowWindow(QWidget* owner, const Path& appDir, IMessageBoxes& boxes)
{
    // exec blocks until the dialog closes, so the dialog on the stack outlives every handler call.
    Tdidyano didyano(owner, appDir, boxes);
    didyano.exec();
}

} // namespace bw
