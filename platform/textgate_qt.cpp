/*
 * Cleans text bound for the program's boxes and memo. gateText turns Unicode line breaks into LF,
 * drops characters windows-1252 cannot encode (naming a few), runs checkFieldText on the resulting
 * bytes and builds a notice of what changed. FieldValidator applies it to a line edit on every
 * change; MemoWidget applies it to typed keys, input-method commits and pastes. showFieldNotice
 * shows that notice in one reused label per window, placed clear of other boxes and hidden after
 * six seconds. While a ProgramTextChange lives, the validator still cleans text but shows no
 * notice.
 */
#include "platform/textgate_qt.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTimer>
#include <algorithm>
#include <optional>

#include "platform/text_qt.h"

namespace bw {

namespace {

// Number of ProgramTextChange objects alive; a count rather than a flag, so nested guards each
// undo only their own.
int g_programChanges = 0;

bool isUnicodeBreak(QChar c)
{
    // U+2028 and U+2029 (line and paragraph separator) and NEL.
    return c == QChar::LineSeparator || c == QChar::ParagraphSeparator || c == QChar(0x85);
}

// One sentence per kind of change, joined by newlines; empty when nothing changed.
QString noticeFor(const FieldText& checked, const QString& unwritable)
{
    QStringList parts;
    if (checked.lineBreaks)
        parts << QStringLiteral("This box holds one line: line breaks became blanks.");
    if (checked.bars)
        parts << QStringLiteral("\"|\" cannot be stored and was left out.");
    if (!unwritable.isEmpty())
        parts << QStringLiteral("Left out, as the collection's files cannot hold them: %1").arg(unwritable);
    if (checked.controls)
        parts << QStringLiteral("Control characters were left out.");
    return parts.join(u'\n');
}

} // namespace

GatedText gateText(const QString& text, FieldShape shape, bool keepTrailingBreak)
{
    QString kept;
    kept.reserve(text.size());
    QString unwritable;
    int shown = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // These become LF before encoding, so the field check below treats them as breaks.
        if (isUnicodeBreak(c)) {
            kept += u'\n';
            continue;
        }
        if (isAnsiRepresentable(c)) {
            kept += c;
            continue;
        }
        // Name what was refused, a whole character (both halves of a pair).
        QString one(c);
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            one += text[++i];
        // Each refused character is named once, and at most eight are named; later ones are still
        // dropped, just not listed.
        if (!unwritable.contains(one) && shown < 8) {
            unwritable += (unwritable.isEmpty() ? QString() : QStringLiteral(" ")) + one;
            ++shown;
        }
    }
    // Only encodable characters remain in kept, so toAnsi loses nothing; the field's own rules
    // then apply to the bytes.
    const FieldText checked = checkFieldText(toAnsi(kept), shape, keepTrailingBreak);
    GatedText out;
    out.text = fromAnsi(checked.text);
    if (checked.changed() || !unwritable.isEmpty())
        out.notice = noticeFor(checked, unwritable);
    return out;
}

// Always Acceptable: rather than refusing an edit, it replaces the input with the gated text and
// moves the cursor to match.
QValidator::State FieldValidator::validate(QString& input, int& pos) const
{
    const GatedText whole = gateText(input, FieldShape::OneLine);
    if (whole.notice.isEmpty())
        return Acceptable;
    // The cursor's place is the length of the gated text before it. Example: "a中b" with pos 2
    // gives "a" before the cursor, so pos becomes 1 in "ab".
    const qsizetype before = gateText(input.left(pos), FieldShape::OneLine, true).text.size();
    input = whole.text;
    pos = static_cast<int>(std::clamp<qsizetype>(before, 0, input.size()));
    // A change the program makes itself is cleaned, but the user is not told.
    if (!ProgramTextChange::active())
        if (auto* box = qobject_cast<QWidget*>(parent()))
            showFieldNotice(box, whole.notice);
    return Acceptable;
}

void refuseFieldChars(QLineEdit* edit)
{
    // The validator is a child of the edit, so it goes with the edit, and validate finds the box
    // for the notice through parent().
    edit->setValidator(new FieldValidator(edit));
}

ProgramTextChange::ProgramTextChange()
{
    ++g_programChanges;
}
ProgramTextChange::~ProgramTextChange()
{
    --g_programChanges;
}
bool ProgramTextChange::active()
{
    return g_programChanges > 0;
}

namespace {

// The window's boxes a notice should leave uncovered.
bool isInputBox(const QWidget* w)
{
    return w->isVisible() && w->focusPolicy() != Qt::NoFocus && !w->isWindow();
}

// Below the box, else above, beside it on the right, then on the left: the
// first place inside the window that covers no other box; nullopt when none is
// free.
std::optional<QPoint> freePlace(QWidget* window, QWidget* box, QSize size)
{
    // The box in window coordinates; a notice must keep 2 px from the window's left and right
    // edges.
    const QRect at(box->mapTo(window, QPoint(0, 0)), box->size());
    const QRect inside = window->rect().adjusted(2, 0, -2, 0);
    const QPoint candidates[] = {
        {at.left(), at.bottom() + 2},
        {at.left(), at.top() - size.height() - 1},
        {at.right() + 4, at.top()},
        {at.left() - size.width() - 4, at.top()},
    };
    QList<QRect> others;
    // Boxes that count as others: not the box, nothing inside it, none of its ancestors, and none
    // whose parent is hidden.
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w != box && !box->isAncestorOf(w) && !w->isAncestorOf(box) && isInputBox(w) &&
            w->parentWidget() && w->parentWidget()->isVisible())
            others << QRect(w->mapTo(window, QPoint(0, 0)), w->size());
    auto fits = [&](QPoint p) {
        const QRect r(p, size);
        if (!inside.contains(r))
            return false;
        return std::none_of(others.begin(), others.end(), [&](const QRect& o) { return o.intersects(r); });
    };
    for (QPoint p : candidates)
        if (fits(p))
            return p;
    return std::nullopt;
}

// Sizes and places the notice: a narrower one where the wide one would cover
// a box; where every place covers one, the wide one below the box (above it
// at the window's foot).
void placeNotice(QLabel* notice, QWidget* window, QWidget* box)
{
    // The widest try is the window's width less 8, kept within 160 to 300. A window 200 wide tries
    // 192, skips 220, then tries 160.
    const int widest = std::min(300, std::max(160, window->width() - 8));
    for (int width : {widest, 220, 160}) {
        if (width > widest)
            continue;
        notice->setFixedWidth(width);
        notice->adjustSize();
        if (const auto at = freePlace(window, box, notice->size())) {
            notice->move(*at);
            return;
        }
    }
    notice->setFixedWidth(widest);
    notice->adjustSize();
    const QPoint below = box->mapTo(window, QPoint(0, box->height() + 1));
    // Fallback: x stays inside the window where the notice fits; y moves above the box when below
    // would run past the window's foot.
    const int x = std::clamp(below.x(), 2, std::max(2, window->width() - widest - 2));
    int y = below.y();
    if (y + notice->height() > window->height())
        y = std::max(0, box->mapTo(window, QPoint(0, 0)).y() - notice->height() - 1);
    notice->move(x, y);
}

} // namespace

void showFieldNotice(QWidget* box, const QString& text)
{
    QWidget* window = box->window();
    // One notice per window, found by name among its direct children, so a new message replaces
    // the old one instead of stacking.
    auto* notice = window->findChild<QLabel*>(QStringLiteral("fieldnotice"), Qt::FindDirectChildrenOnly);
    if (!notice) {
        notice = new QLabel(window);
        notice->setObjectName(QStringLiteral("fieldnotice"));
        notice->setAccessibleName(QStringLiteral("Notice"));
        notice->setWordWrap(true);
        notice->setFrameShape(QFrame::Box);
        notice->setMargin(3);
        notice->setAutoFillBackground(true);
        notice->setTextFormat(Qt::PlainText);
        // It only tells: clicks go through it to whatever lies beneath, and
        // it never takes the keys.
        notice->setAttribute(Qt::WA_TransparentForMouseEvents);
        notice->setFocusPolicy(Qt::NoFocus);
        QPalette tip = notice->palette();
        tip.setColor(QPalette::Window, tip.color(QPalette::ToolTipBase));
        tip.setColor(QPalette::WindowText, tip.color(QPalette::ToolTipText));
        notice->setPalette(tip);
        auto* timer = new QTimer(notice);
        timer->setObjectName(QStringLiteral("fieldnoticetimer"));
        timer->setSingleShot(true);
        // The timer is a child of the notice and is found again by name below; start restarts it,
        // so each message gets the full six seconds.
        QObject::connect(timer, &QTimer::timeout, notice, &QWidget::hide);
    }
    notice->setText(text);
    placeNotice(notice, window, box);
    notice->raise();
    notice->show();
    notice->findChild<QTimer*>(QStringLiteral("fieldnoticetimer"))->start(6000);
}

// ---------------------------------------------------------------- memo

void MemoWidget::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    // Keys whose text is a control character (Return, Ctrl+C, Backspace) are
    // commands, not text: only printable text is looked at.
    const bool printable = std::any_of(typed.begin(), typed.end(),
                                       [](QChar c) { return c.unicode() >= 0x20 && c.unicode() != 0x7F; });
    // Only text that needed no change goes through the normal handling.
    if (printable) {
        const GatedText gated = gateText(typed, FieldShape::Lines);
        if (!gated.notice.isEmpty()) {
            showFieldNotice(this, gated.notice);
            // The kept part is inserted here and the event accepted, so the base class never
            // inserts the original text.
            if (!gated.text.isEmpty())
                insertPlainText(gated.text);
            event->accept();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void MemoWidget::inputMethodEvent(QInputMethodEvent* event)
{
    const GatedText gated = gateText(event->commitString(), FieldShape::Lines);
    if (gated.notice.isEmpty()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    showFieldNotice(this, gated.notice);
    // The preedit passes through untouched; only the commit is replaced, at the same replacement
    // range.
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(gated.text, event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&filtered);
}

void MemoWidget::insertFromMimeData(const QMimeData* source)
{
    if (!source->hasText())
        return;
    const GatedText gated = gateText(source->text(), FieldShape::Lines);
    if (!gated.notice.isEmpty())
        showFieldNotice(this, gated.notice);
    // The kept text is inserted even when something was refused.
    insertPlainText(gated.text);
}

} // namespace bw
