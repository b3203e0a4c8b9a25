#pragma once
// Notices and focus for the logic's boxes, on the widgets behind them.
#include <map>

#include "platform/fieldhelp.h"

class QWidget;

namespace bw {

class QtFieldHelp : public IFieldHelp {
public:
    // The widget behind a control the logic names.
    void add(const IEdit* control, QWidget* widget);

    void notice(const IEdit& box, const std::string& text) override;
    void focus(const IEdit& box, FocusText how) override;

private:
    QWidget* widgetOf(const IEdit& box) const;
    std::map<const IEdit*, QWidget*> widgets_;
};

} // namespace bw
