/*
 * Turns Qt mouse events into callbacks: each press reaches onPress, and a left press released
 * inside the label reaches onClick.
 */
#include "platform/clicklabel_qt.h"

#include <QMouseEvent>

namespace bw {

void ClickLabel::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        leftDown_ = true;
    e->accept();
    if (onPress)
        onPress(e->button(), e->position().toPoint());
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* e)
{
    e->accept();
    if (e->button() != Qt::LeftButton)
        return;
    // A release outside the rect, or one without a recorded left press, is no click.
    const bool click = leftDown_ && rect().contains(e->position().toPoint());
    leftDown_ = false;
    if (click && onClick)
        onClick();
}

void ClickLabel::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (onDoubleClick)
        onDoubleClick(e->button());
    else
        mousePressEvent(e);
}

} // namespace bw
