#pragma once
// The logic's show-or-hide over any widget.
#include "platform/controls.h"

class QWidget;

namespace bw {

class QtVisible : public IVisible {
public:
    explicit QtVisible(QWidget* widget);
    void setVisible(bool visible) override;
    bool isVisible() const override;

private:
    QWidget* widget_;
};

} // namespace bw
