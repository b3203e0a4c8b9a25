/*
 * Sends the logic's notices and focus requests to the widget registered for each box with add. A
 * box that has no registered widget is ignored.
 */
#include "platform/fieldhelp_qt.h"

#include <QLineEdit>

#include "platform/text_qt.h"
#include "platform/textgate_qt.h"

namespace bw {

void QtFieldHelp::add(const IEdit* control, QWidget* widget)
{
    widgets_[control] = widget;
}

QWidget* QtFieldHelp::widgetOf(const IEdit& box) const
{
    const auto found = widgets_.find(&box);
    return found == widgets_.end() ? nullptr : found->second;
}

void QtFieldHelp::notice(const IEdit& box, const std::string& text)
{
    if (QWidget* w = widgetOf(box))
        showFieldNotice(w, fromAnsi(text));
}

void QtFieldHelp::focus(const IEdit& box, FocusText how)
{
    QWidget* w = widgetOf(box);
    if (!w)
        return;
    w->setFocus(Qt::OtherFocusReason);
    // Only a line edit has its text selected or its cursor put at the end; any other widget just
    // takes the focus.
    if (auto* line = qobject_cast<QLineEdit*>(w)) {
        if (how == FocusText::Selected)
            line->selectAll();
        else
            line->end(false);
    }
}

} // namespace bw
