#pragma once
#include <QPixmap>

namespace bw {

// 32 by 32, transparent around it: a card of small pictures in rows, the
// main window's button for the Collection window.
QPixmap collectionButtonIcon();

} // namespace bw
