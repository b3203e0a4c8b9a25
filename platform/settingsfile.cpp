/*
 * Reads and writes an INI-style settings file: text is split into lines, a "[name]" header starts
 * a section, and "name=value" lines become entries, kept in file order. Settings keeps its
 * sections in file order. Writing one section reads the whole file, replaces or appends that
 * section, and writes the text back atomically, so the other sections survive. Platform errors are
 * caught and become no section or false.
 */
#include "platform/settingsfile.h"

#include <charconv>

#include "platform/atomicfile.h"
#include "platform/error.h"
#include "platform/stringlist.h"

namespace bw {

namespace {

std::string trimmed(std::string_view text)
{
    // Only spaces and tabs are trimmed. An all-blank line gives an empty string, which is neither
    // a header nor an entry.
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

// A section header "[name]"; none for any other line.
std::optional<std::string> headerOf(const std::string& line)
{
    const std::string t = trimmed(line);
    // Both brackets must be there after trimming: "[ a ]" gives "a", and "[]" gives an empty name.
    if (t.size() < 2 || t.front() != '[' || t.back() != ']')
        return std::nullopt;
    return trimmed(std::string_view(t).substr(1, t.size() - 2));
}

std::optional<SettingsEntry> entryOf(const std::string& line)
{
    const std::string t = trimmed(line);
    // The comment markers are tested after trimming, so an indented "; x=1" is still a comment.
    if (t.empty() || t.front() == ';' || t.front() == '#')
        return std::nullopt;
    const auto eq = t.find('=');
    // A line starting with "=" has no name and is skipped. Only the first "=" splits, so "a=b=c"
    // gives name "a" and value "b=c".
    if (eq == std::string::npos || eq == 0)
        return std::nullopt;
    return SettingsEntry{trimmed(std::string_view(t).substr(0, eq)),
                         trimmed(std::string_view(t).substr(eq + 1))};
}

} // namespace

const SettingsSection* Settings::section(std::string_view name) const
{
    for (const auto& [n, entries] : sections)
        if (n == name)
            return &entries;
    return nullptr;
}

void Settings::replace(const std::string& name, SettingsSection entries)
{
    for (auto& [n, old] : sections)
        if (n == name) {
            old = std::move(entries);
            return;
        }
    // A new name is appended, so sections not already present come after all the existing ones.
    sections.emplace_back(name, std::move(entries));
}

SettingsSection entriesFromText(const std::string& text)
{
    SettingsSection out;
    for (const std::string& line : StringList::splitLines(text))
        if (auto e = entryOf(line))
            out.push_back(std::move(*e));
    return out;
}

Settings settingsFromText(const std::string& text)
{
    Settings s;
    SettingsSection* current = nullptr;
    for (const std::string& line : StringList::splitLines(text)) {
        if (auto name = headerOf(line)) {
            // A section named twice is read as one.
            if (!s.section(*name))
                s.sections.emplace_back(*name, SettingsSection{});
            // The pointer is looked up again after every header, because emplace_back may move the
            // vector's sections and leave an old pointer dangling.
            for (auto& [n, entries] : s.sections)
                if (n == *name)
                    current = &entries;
            continue;
        }
        // Lines before the first header belong to no window.
        if (!current)
            continue;
        if (auto e = entryOf(line))
            current->push_back(std::move(*e));
    }
    return s;
}

std::string settingsText(const Settings& settings)
{
    std::string text;
    for (const auto& [name, entries] : settings.sections) {
        // A blank line separates sections; there is none before the first section.
        if (!text.empty())
            text += '\n';
        text += "[" + name + "]\n";
        for (const auto& e : entries)
            text += e.name + "=" + e.value + "\n";
    }
    return text;
}

std::optional<std::string> settingValue(const SettingsSection& section, std::string_view name)
{
    // Searched from the end, so a name repeated in a section gives its last value.
    for (auto it = section.rbegin(); it != section.rend(); ++it)
        if (it->name == name)
            return it->value;
    return std::nullopt;
}

void setSettingValue(SettingsSection& section, const std::string& name, std::string value)
{
    // Every older entry of the name is removed first, so the name appears once, at the end.
    std::erase_if(section, [&](const SettingsEntry& e) { return e.name == name; });
    section.push_back({name, std::move(value)});
}

std::optional<std::array<int, 4>> placeFromText(std::string_view text)
{
    std::array<int, 4> place{};
    const char* p = text.data();
    const char* end = p + text.size();
    for (std::size_t i = 0; i < place.size(); ++i) {
        if (i > 0) {
            if (p == end || *p != ',')
                return std::nullopt;
            ++p;
        }
        // from_chars takes an optional leading "-" but no "+" and no spaces. "10,20,300,200" reads
        // as four numbers, while "10, 20,300,200" fails at the space.
        const auto [next, ec] = std::from_chars(p, end, place[i]);
        if (ec != std::errc())
            return std::nullopt;
        p = next;
    }
    // Trailing text, or a width or height of zero or less, rejects the whole place; "0,0,0,200" is
    // refused for its width.
    if (p != end || place[2] <= 0 || place[3] <= 0)
        return std::nullopt;
    return place;
}

std::string placeText(const std::array<int, 4>& place)
{
    return std::to_string(place[0]) + "," + std::to_string(place[1]) + "," + std::to_string(place[2]) + "," +
           std::to_string(place[3]);
}

std::optional<SettingsSection> readSettingsSection(const Path& appDir, const std::string& name)
{
    try {
        const Path path = appDir / SettingsFileName;
        // A missing file is not an error, only an absent section.
        if (!fileExists(path))
            return std::nullopt;
        const Settings s = settingsFromText(readWholeFile(path));
        if (const SettingsSection* section = s.section(name))
            return *section;
    } catch (const PlatformError&) {
    }
    return std::nullopt;
}

bool writeSettingsSection(const Path& appDir, const std::string& name, const SettingsSection& entries)
{
    try {
        const Path path = appDir / SettingsFileName;
        Settings s;
        // Tested with somethingAt rather than fileExists: anything at the path is read first, and
        // if reading throws, the write below is skipped.
        if (somethingAt(path))
            s = settingsFromText(readWholeFile(path));
        s.replace(name, entries);
        writeFileAtomically(path, settingsText(s));
        return true;
    } catch (const PlatformError&) {
        return false;
    }
}

} // namespace bw
