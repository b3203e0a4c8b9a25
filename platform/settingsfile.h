#pragma once
// The program's own settings file in its folder: how its windows were left,
// one [section] per window, "name=value" lines inside. Never bindle.ini,
// whose first line is the collection's date order and nothing else.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/path.h"

namespace bw {

inline constexpr const char* SettingsFileName = "bindlewick.ini";

struct SettingsEntry {
    std::string name, value;
    friend bool operator==(const SettingsEntry&, const SettingsEntry&) = default;
};
using SettingsSection = std::vector<SettingsEntry>;

struct Settings {
    std::vector<std::pair<std::string, SettingsSection>> sections;

    const SettingsSection* section(std::string_view name) const;
    // Puts the section in place of one of that name, or adds it at the end.
    void replace(const std::string& name, SettingsSection entries);
};

// "name=value" lines; blank lines, comments (";", "#") and lines without
// "=" are skipped. Any line ending is read.
SettingsSection entriesFromText(const std::string& text);
Settings settingsFromText(const std::string& text);
std::string settingsText(const Settings& settings);

// The last value of that name in the section.
std::optional<std::string> settingValue(const SettingsSection& section, std::string_view name);
void setSettingValue(SettingsSection& section, const std::string& name, std::string value);

// A window's place and size: "x,y,width,height"; none when the text is not
// four whole numbers with a positive size.
std::optional<std::array<int, 4>> placeFromText(std::string_view text);
std::string placeText(const std::array<int, 4>& place);

// One section of appDir's settings file; none when the file or the section
// is not there, or the file cannot be read.
std::optional<SettingsSection> readSettingsSection(const Path& appDir, const std::string& name);

// Replaces one section and writes the file whole (a new file beside it, then
// renamed), keeping the other windows' sections. A failure is not the user's
// concern and costs nothing but the remembered layout: false, and the file as
// it was. A file that is there but cannot be read is not overwritten, so no
// other window's section is lost with it.
bool writeSettingsSection(const Path& appDir, const std::string& name, const SettingsSection& entries);

} // namespace bw
