#pragma once
// A picture or label that reports its mouse events. A click is a left press
// and release over it; a double-click replaces the second press.
#include <QLabel>
#include <QPoint>
#include <functional>

class QMouseEvent;

namespace bw {

class ClickLabel : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> onClick;
    std::function<void(Qt::MouseButton, QPoint)> onPress;
    // Without one, a double-click is a press, as on any label.
    std::function<void(Qt::MouseButton)> onDoubleClick;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    bool leftDown_ = false;
};

} // namespace bw
