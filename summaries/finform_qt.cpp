/*
 * A fixed-size modal window that shows the twelve finance figures. The constructor puts the
 * backdrop picture under three framed groups of four rows. Each row has a caption taken from Rows
 * and a right-aligned value label kept in values_ at the same index. On the first activation,
 * FormActivate formats figures_ with financeTexts and fills those labels in index order, so Rows,
 * values_ and the FinanceFigure order must stay in step.
 */
#include "summaries/finform_qt.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "platform/activation_qt.h"
#include "platform/artwork_qt.h"
#include "platform/centre_qt.h"
#include "platform/fonts_qt.h"
#include "platform/style_qt.h"

namespace bw {

namespace {
constexpr int ClientWidth = 400;
constexpr int ClientHeight = 307;

// The object name and the caption of one row's left-hand label.
struct Row {
    const char* captionName;
    const char* caption;
};

// Top to bottom, in the order of the figures.
// clang-format off
constexpr Row Rows[FinanceFigureCount] = {
    {"Label1", "The least I paid for a Beanie was:"},
    {"Label7", "The average paid for a Beanie was:"},
    {"Label2", "The most I paid for a Beanie was:"},
    {"Label10", "I have paid this much for Beanies:"},
    {"Label3", "The least I sold a Beanie for was:"},
    {"Label8", "The average selling price is:"},
    {"Label4", "The most I sold a Beanie for was:"},
    {"Label11", "What I have made selling Beanies:"},
    {"Label5", "The lowest market value is:"},
    {"Label9", "The average market value is:"},
    {"Label6", "The highest market value is:"},
    {"Label12", "The value of what I have currently is:"},
};
// clang-format on

constexpr int GroupLeft = 8, GroupWidth = 384, GroupHeight = 74, GroupGap = 4, GroupTop = 8;
// Each label is RowHeight - 2 = 15 high, so rows 17 apart leave a 2-pixel gap.
constexpr int RowHeight = 17;

} // namespace

Tfinform::Tfinform(QWidget* owner, const FinanceFigures& figures)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), figures_(figures)
{
    useOwnLook(this);
    setObjectName("finform");
    setWindowTitle("A brief look at finances -- ");
    setFixedSize(ClientWidth, ClientHeight);

    auto* backdrop = new QLabel(this);
    backdrop->setObjectName("Image1");
    backdrop->setGeometry(0, 0, ClientWidth, ClientHeight);
    backdrop->setPixmap(financesBackdrop());

    // Group tops are 8, 86 and 164. The last group ends at 238, above the OK button at 264.
    for (int group = 0; group < 3; ++group) {
        const int top = GroupTop + group * (GroupHeight + GroupGap);
        auto* frame = new QFrame(this);
        frame->setObjectName(QString("Shape%1").arg(group + 1));
        frame->setGeometry(GroupLeft, top, GroupWidth, GroupHeight);
        // A light wash keeps the rows readable over the ruled paper.
        frame->setStyleSheet(
            "QFrame { border: 1px solid rgb(90, 60, 30); background: rgba(255, 255, 250, 170); }");
        for (int r = 0; r < 4; ++r) {
            // Group and row give the figure index: group 1, row 2 is 6, MostSold.
            const int i = group * 4 + r;
            const int y = top + 4 + r * RowHeight;
            // fromLatin1 reads the captions byte for byte; all of them are plain ASCII.
            auto* caption = new QLabel(QString::fromLatin1(Rows[i].caption), this);
            caption->setObjectName(Rows[i].captionName);
            caption->setFont(formFont(true));
            caption->setGeometry(GroupLeft + 8, y, 262, RowHeight - 2);
            auto* value = new QLabel(this);
            // Value labels are named on from Label13 (13 + i), after the twelve caption names.
            value->setObjectName(QString("Label%1").arg(13 + i));
            value->setTextFormat(Qt::PlainText);
            value->setFont(formFont(false));
            value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The caption spans x 16 to 278 and the value spans 282 to 382, both inside the
            // group's right edge at 392.
            value->setGeometry(GroupLeft + 274, y, 100, RowHeight - 2);
            // Every slot is filled here before FormActivate, the only reader, can run.
            values_[static_cast<std::size_t>(i)] = value;
        }
    }

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("BitBtn1");
    ok->setFont(formFont(false));
    ok->setGeometry((ClientWidth - 75) / 2, 264, 75, 25);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { BitBtn1Click(); });

    centreOnScreen(this, owner, QSize(ClientWidth, ClientHeight));
    // The values are filled on the first activation and not in the constructor.
    new FirstActivation(this, [this] { FormActivate(); });
}

void Tfinform::FormActivate()
{
    // financeTexts formats the figures in the same order as values_, so index i of one matches
    // index i of the other.
    const auto texts = financeTexts(figures_);
    for (std::size_t i = 0; i < texts.size(); ++i)
        values_[i]->setText(QString::fromLatin1(texts[i]));
}

void Tfinform::BitBtn1Click()
{
    accept();
}

// std::array<float, 12> is FinanceFigures itself, since FinanceFigureCount is 12.
void showFinancesWindow(QWidget* owner, const std::array<float, 12>& figures)
{
    Tfinform finform(owner, figures);
    finform.exec();
}

} // namespace bw
