#include "platform/edit_qt.h"

#include <QLineEdit>
#include <algorithm>
#include <array>

#include "platform/text_qt.h"
#include "platform/textgate_qt.h"

namespace bw {

QtEdit::QtEdit(QLineEdit* edit) : edit_(edit) {}

std::string QtEdit::text() const
{
    return toAnsi(edit_->text());
}

void QtEdit::setText(const std::string& text)
{
    // The length limit is for typing: a longer stored text (a hand-edited
    // file) is shown whole, not cut, so showing it never changes it.
    if (typingLimit_ < 0)
        typingLimit_ = edit_->maxLength();
    const QString shown = fromAnsi(text);
    const ProgramTextChange quiet;
    edit_->setMaxLength(std::max(typingLimit_, static_cast<int>(shown.size())));
    edit_->setText(shown);
    // Show the start of a long text, not its end.
    edit_->setCursorPosition(0);
}

namespace {

// Where the eight digits of a date stand in "99/99/9999".
constexpr std::array<int, 8> datePositions{0, 1, 3, 4, 6, 7, 8, 9};

} // namespace

QtDateEdit::QtDateEdit(QLineEdit* edit) : edit_(edit)
{
    edit_->setInputMask("99/99/9999; ");
}

std::string QtDateEdit::text() const
{
    const QString shown = edit_->displayText();
    QString digits;
    for (int p : datePositions)
        digits += p < shown.size() ? shown[p] : QChar(u' ');
    while (!digits.isEmpty() && digits.back() == u' ')
        digits.chop(1);
    return toAnsi(digits);
}

void QtDateEdit::setText(const std::string& text)
{
    // The mask would close up blanks in a text set whole, so each digit goes
    // into its own place.
    const QString digits = fromAnsi(text);
    edit_->setText(QString());
    for (int i = 0; i < static_cast<int>(datePositions.size()) && i < digits.size(); ++i) {
        if (!digits[i].isDigit())
            continue;
        edit_->setCursorPosition(datePositions[static_cast<std::size_t>(i)]);
        edit_->insert(QString(digits[i]));
    }
    edit_->setCursorPosition(0);
}

} // namespace bw
