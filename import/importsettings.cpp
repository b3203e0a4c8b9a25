/*
 * Keeps the import window's position and size as one "geometry=x,y,w,h" line in a file in the
 * program folder. placeText writes that line ending in CRLF, and placeFromText reads back the
 * first such line. loadImportPlace and saveImportPlace wrap these around the file and swallow
 * PlatformError, so neither call throws it.
 */
#include "import/importsettings.h"

#include <charconv>
#include <sstream>

#include "platform/atomicfile.h"
#include "platform/error.h"

namespace bw {

std::string placeText(const WindowPlace& place)
{
    return "geometry=" + std::to_string(place[0]) + "," + std::to_string(place[1]) + "," +
           std::to_string(place[2]) + "," + std::to_string(place[3]) + "\r\n";
}

std::optional<WindowPlace> placeFromText(const std::string& text)
{
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.rfind("geometry=", 0) != 0)
            continue;
        WindowPlace place{};
        // Skips the nine characters of "geometry=".
        const char* at = line.data() + 9;
        const char* end = line.data() + line.size();
        for (int i = 0; i < 4; ++i) {
            const auto [next, ec] = std::from_chars(at, end, place[i]);
            // Each of the first three numbers must be followed by a comma and the last must end
            // the line; e.g. "10,20,300" fails at its third number, where next reaches the end.
            if (ec != std::errc() || (i < 3 ? next == end || *next != ',' : next != end))
                return std::nullopt;
            at = next + 1;
        }
        // A zero or negative width or height counts as a broken line.
        if (place[2] <= 0 || place[3] <= 0)
            return std::nullopt;
        return place;
    }
    return std::nullopt;
}

std::optional<WindowPlace> loadImportPlace(const Path& appDir)
{
    const Path path = appDir / ImportSettingsFile;
    try {
        if (!fileExists(path))
            return std::nullopt;
        return placeFromText(readWholeFile(path));
    } catch (const PlatformError&) {
        return std::nullopt;
    }
}

void saveImportPlace(const Path& appDir, const WindowPlace& place)
{
    try {
        writeFileAtomically(appDir / ImportSettingsFile, placeText(place));
    } catch (const PlatformError&) {
    }
}

} // namespace bw
