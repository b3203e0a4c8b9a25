#pragma once
// A scroll box whose own double-click (one no child takes) is reported.
#include <QScrollArea>
#include <functional>

class QMouseEvent;

namespace bw {

class PictureBox : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    std::function<void()> onDoubleClick;

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override;
};

} // namespace bw
