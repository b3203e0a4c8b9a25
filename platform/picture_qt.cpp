/*
 * Shows an owned bitmap in a QLabel placed inside a scroll area's contents widget, and resizes
 * that contents widget to reach its farthest child widget so the scroll bars can reach the
 * picture. setBitmap converts the bitmap through QtBitmap::imageOf and clears the label when the
 * image is null. QtScrollBox only sets the scroll bars' values.
 */
#include "platform/picture_qt.h"

#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

#include "platform/bitmap_qt.h"

namespace bw {

QtPicture::QtPicture(QLabel* image, QScrollArea* box) : image_(image), box_(box)
{
    // Not scaled: the pixmap keeps its own size whatever the label's geometry, and it sits at the
    // label's top left.
    image_->setScaledContents(false);
    image_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void QtPicture::setBitmap(std::unique_ptr<Bitmap> bitmap)
{
    // The bitmap stays owned here so that bitmap() can return it; the label shows a pixmap made
    // from its image.
    bitmap_ = std::move(bitmap);
    const QImage image = QtBitmap::imageOf(bitmap_.get());
    if (image.isNull())
        image_->clear();
    else
        image_->setPixmap(QPixmap::fromImage(image));
}

const Bitmap* QtPicture::bitmap() const
{
    return bitmap_.get();
}

void QtPicture::setBounds(const Rect& bounds)
{
    image_->setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
    // Moving or resizing the label changes how far the contents must reach, so they are fitted
    // again at once.
    fitScrollContents(box_);
}

Rect QtPicture::bounds() const
{
    const QRect g = image_->geometry();
    return {g.x(), g.y(), g.width(), g.height()};
}

void fitScrollContents(QScrollArea* box)
{
    QWidget* contents = box->widget();
    if (!contents)
        return;
    // Starting at 1 keeps the contents at least 1 by 1 when there is no child widget. A child at x
    // 10 with width 200 has right() 209, so right becomes 210.
    int right = 1, bottom = 1;
    for (QObject* child : contents->children()) {
        if (auto* w = qobject_cast<QWidget*>(child)) {
            right = std::max(right, w->geometry().right() + 1);
            bottom = std::max(bottom, w->geometry().bottom() + 1);
        }
    }
    contents->resize(right, bottom);
}

QtScrollBox::QtScrollBox(QScrollArea* box) : box_(box) {}

void QtScrollBox::setVertPosition(int value)
{
    box_->verticalScrollBar()->setValue(value);
}

void QtScrollBox::setHorzPosition(int value)
{
    box_->horizontalScrollBar()->setValue(value);
}

} // namespace bw
