#include "platform/combobox_qt.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>

#include "platform/error.h"
#include "platform/text_qt.h"
#include "platform/textgate_qt.h"

namespace bw {

namespace {

// Turning the wheel to scroll past a list must not change its entry (a
// record's grade): the wheel picks only in the list the user is in.
class WheelOnlyWithFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Wheel && !static_cast<QWidget*>(watched)->hasFocus()) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

QtComboBox::QtComboBox(QComboBox* combo) : combo_(combo)
{
    // Qt's wheel focus would let the wheel walk into the list and change it.
    combo_->setFocusPolicy(Qt::StrongFocus);
    combo_->installEventFilter(new WheelOnlyWithFocus(combo_));
    combo_->setEditable(true);
    // Only the key-release handler decides what Enter does: no insertion, no
    // jump to a matching entry, no completion that would change what was typed.
    combo_->setInsertPolicy(QComboBox::NoInsert);
    combo_->setDuplicatesEnabled(true);
    combo_->setCompleter(nullptr);
    combo_->setValidator(new FieldValidator(combo_));
    // Qt would select an entry matching the typed text on Enter or on leaving
    // the box, behind the key-release handler's back: typing never selects.
    QObject::disconnect(combo_->lineEdit(), &QLineEdit::returnPressed, combo_, nullptr);
    QObject::disconnect(combo_->lineEdit(), &QLineEdit::editingFinished, combo_, nullptr);
}

int QtComboBox::count() const
{
    return combo_->count();
}

std::string QtComboBox::item(int index) const
{
    if (index < 0 || index >= combo_->count())
        throwListIndexError(index);
    return toAnsi(combo_->itemText(index));
}

void QtComboBox::addItem(const std::string& text)
{
    // Qt selects the first entry put into an empty list; the logic does not
    // expect that.
    const int index = combo_->currentIndex();
    const QString typed = combo_->currentText();
    const ProgramTextChange quiet;
    combo_->addItem(fromAnsi(text));
    if (combo_->currentIndex() != index) {
        combo_->setCurrentIndex(index);
        combo_->setEditText(typed);
    }
}

int QtComboBox::itemIndex() const
{
    return combo_->currentIndex();
}

void QtComboBox::setItemIndex(int index)
{
    const ProgramTextChange quiet;
    combo_->setCurrentIndex(index >= 0 && index < combo_->count() ? index : -1);
    // Selecting the entry already selected leaves typed text in place; the
    // box shows the entry it holds.
    combo_->setEditText(combo_->currentIndex() >= 0 ? combo_->itemText(combo_->currentIndex()) : QString());
    showStart();
}

std::string QtComboBox::text() const
{
    return toAnsi(combo_->currentText());
}

void QtComboBox::setText(const std::string& text)
{
    const ProgramTextChange quiet;
    combo_->setEditText(fromAnsi(text));
    showStart();
}

void QtComboBox::setUnknownEntryHint(const std::string& hint)
{
    if (hint.empty() && !hinting_)
        return;
    if (!hinting_)
        usualToolTip_ = combo_->toolTip();
    hinting_ = !hint.empty();
    combo_->setToolTip(hinting_ ? fromAnsi(hint) : usualToolTip_);
    if (QLineEdit* edit = combo_->lineEdit())
        edit->setPlaceholderText(hinting_ ? QStringLiteral("(entry not in the list)") : QString());
}

// A long entry shows its beginning, not its end.
void QtComboBox::showStart()
{
    if (QLineEdit* edit = combo_->lineEdit())
        edit->setCursorPosition(0);
}

} // namespace bw
