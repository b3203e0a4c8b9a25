#pragma once
// The fonts the windows are drawn in, by pixel size so that the desktop's
// settings never change them.
#include <QFont>

namespace bw {

// The form font: Liberation Sans at 11 pixels, the height of the classic
// 8 point dialog font.
QFont formFont(bool bold = false);

} // namespace bw
