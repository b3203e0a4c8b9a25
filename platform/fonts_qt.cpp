#include "platform/fonts_qt.h"

namespace bw {

QFont formFont(bool bold)
{
    // A face of our own: the desktop's font may be wider than the boxes.
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(11);
    f.setBold(bold);
    return f;
}

} // namespace bw
