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

QFont listFont()
{
    QFont f = formFont();
    f.setStretch(90);
    return f;
}

QFont serifFont(int pixelHeight, bool bold, bool italic)
{
    QFont f(QStringLiteral("Liberation Serif"));
    f.setStyleHint(QFont::Serif);
    f.setPixelSize(pixelHeight);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

} // namespace bw
