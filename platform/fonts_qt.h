#pragma once
// The fonts the windows are drawn in, by pixel size so that the desktop's
// settings never change them.
#include <QFont>

namespace bw {

// The form font: Liberation Sans at 11 pixels, the height of the classic
// 8 point dialog font.
QFont formFont(bool bold = false);

// The pick lists' font: the form font drawn a tenth narrower, so that the
// longest built-in entries show whole in the lists' boxes.
QFont listFont();

// "Times New Roman" by its metric twin, so that wrapped texts break where
// they did; bold italic unless told otherwise.
QFont serifFont(int pixelHeight, bool bold = true, bool italic = true);

} // namespace bw
