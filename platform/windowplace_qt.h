#pragma once
// A window that remembers where it was left: one call when it is made.
#include <QWidget>
#include <array>
#include <string>

#include "platform/path.h"

namespace bw {

// Puts the window where it was last left, as its section of the program's
// own settings file in appDir tells, and stores its place, size and whether
// it was maximised there
// each time it is hidden (closed, accepted, rejected). A place on no screen
// any more keeps only its size. A window without a section yet takes the
// place an earlier version kept in windows.ini. Nothing here ever stops the
// window: a file that cannot be read or written is passed over.
void keepWindowPlace(QWidget* window, const Path& appDir, const std::string& section);

// The place the window would be given now, and storing it: for a window
// that keeps more than its place (the Collection window).
void restoreWindowPlace(QWidget* window, const std::array<int, 4>& place);
std::array<int, 4> windowPlace(const QWidget* window);

} // namespace bw
