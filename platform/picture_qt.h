#pragma once
// The picture and the scroll box it sits in.
#include <memory>

#include "platform/controls.h"

class QLabel;
class QScrollArea;

namespace bw {

// beanimg: a QLabel showing its bitmap unscaled, placed inside the contents
// widget of the scroll box, which it keeps large enough to scroll to it.
class QtPicture : public IPicture {
public:
    QtPicture(QLabel* image, QScrollArea* box);
    void setBitmap(std::unique_ptr<Bitmap> bitmap) override;
    const Bitmap* bitmap() const override;
    void setBounds(const Rect& bounds) override;
    Rect bounds() const override;

private:
    QLabel* image_;
    QScrollArea* box_;
    std::unique_ptr<Bitmap> bitmap_;
};

// The contents of a scroll box reach as far as its farthest child.
void fitScrollContents(QScrollArea* box);

class QtScrollBox : public IScrollBox {
public:
    explicit QtScrollBox(QScrollArea* box);
    void setVertPosition(int value) override;
    void setHorzPosition(int value) override;

private:
    QScrollArea* box_;
};

} // namespace bw
