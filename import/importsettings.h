#pragma once
// Where the import window was left, in a file of its own in the program folder.
#include <array>
#include <optional>
#include <string>

#include "platform/path.h"

namespace bw {

inline constexpr const char* ImportSettingsFile = "import.cfg";

using WindowPlace = std::array<int, 4>; // x, y, width, height

// "geometry=x,y,w,h" and back; none for a missing or broken line.
std::string placeText(const WindowPlace& place);
std::optional<WindowPlace> placeFromText(const std::string& text);

// A missing or unreadable file gives none; a failed write is not the user's
// concern (the place is simply not kept).
std::optional<WindowPlace> loadImportPlace(const Path& appDir);
void saveImportPlace(const Path& appDir, const WindowPlace& place);

} // namespace bw
