/*
 * Shows or hides one Qt widget through QtVisible.
 */
#include "platform/visible_qt.h"

#include <QWidget>

namespace bw {

QtVisible::QtVisible(QWidget* widget) : widget_(widget) {}

void QtVisible::setVisible(bool visible)
{
    widget_->setVisible(visible);
}

bool QtVisible::isVisible() const
{
    // Reports the widget's own hidden flag, whatever its parents show.
    return !widget_->isHidden();
}

} // namespace bw
