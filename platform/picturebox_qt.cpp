/*
 * A left-button double-click on the box calls onDoubleClick, if it is set.
 */
#include "platform/picturebox_qt.h"

#include <QMouseEvent>

namespace bw {

void PictureBox::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && onDoubleClick)
        onDoubleClick();
}

} // namespace bw
