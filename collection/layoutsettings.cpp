/*
 * Turns a CollectionLayout into named settings entries and back, and loads or saves it as the
 * collection section of the settings file. layoutEntries writes each part as text through joined,
 * and layoutText flattens those entries into name=value lines. layoutFromEntries parses each value
 * with numbers and keeps a part only when its count and range check out, so a layout built by
 * default stands for anything missing or rejected. loadCollectionLayout prefers the settings
 * section and otherwise reads the older separate file through layoutFromText.
 */
#include "collection/layoutsettings.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "platform/atomicfile.h"
#include "platform/error.h"
#include "platform/settingsfile.h"

namespace bw {

namespace {

// Parses comma-separated integers with no spaces; any bad number or separator gives an empty list
// rather than a partial one. So "3,0,12" gives {3,0,12}, while "3;0" and "3,x" give {}; a trailing
// comma as in "1," still gives {1}, because the loop ends right after skipping it.
std::vector<int> numbers(const std::string& text)
{
    std::vector<int> out;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        int value = 0;
        const auto [next, ec] = std::from_chars(p, end, value);
        if (ec != std::errc())
            return {};
        out.push_back(value);
        p = next;
        if (p < end && *p != ',')
            return {};
        if (p < end)
            ++p;
    }
    return out;
}

// Serves both the int and the bool arrays: the cast writes a bool as 1 or 0, so hidden
// {true,false} becomes "1,0".
template <class Values> std::string joined(const Values& values)
{
    std::string text;
    for (const auto& v : values) {
        if (!text.empty())
            text += ',';
        text += std::to_string(static_cast<int>(v));
    }
    return text;
}

} // namespace

// Starts from the identity order and width 0 for each column; every other member keeps its
// declared default.
CollectionLayout::CollectionLayout()
{
    for (int c = 0; c < CollectionColumnCount; ++c) {
        order[c] = c;
        width[c] = 0;
    }
}

SettingsSection layoutEntries(const CollectionLayout& layout)
{
    SettingsSection e;
    e.push_back({"order", joined(layout.order)});
    e.push_back({"width", joined(layout.width)});
    e.push_back({"hidden", joined(layout.hidden)});
    // Column index, then direction; no sort column is written as -1, e.g. "-1,0", which the
    // reader's range check then turns back into an empty sortColumn.
    e.push_back({"sort", std::to_string(layout.sortColumn ? static_cast<int>(*layout.sortColumn) : -1) + "," +
                             (layout.descending ? "1" : "0")});
    e.push_back({"view", layout.grid ? "grid" : "table"});
    // Left out when unset, so reading the entries back also leaves geometry unset.
    if (layout.geometry)
        e.push_back({"geometry", placeText(*layout.geometry)});
    return e;
}

std::string layoutText(const CollectionLayout& layout)
{
    std::string text;
    for (const SettingsEntry& e : layoutEntries(layout))
        text += e.name + "=" + e.value + "\n";
    return text;
}

CollectionLayout layoutFromEntries(const SettingsSection& entries)
{
    CollectionLayout layout;
    for (const auto& [name, value] : entries) {
        const std::vector<int> v = numbers(value);
        // Sorting a copy and comparing it with 0, 1, 2... rejects duplicates and out-of-range
        // values: were there three columns, "2,0,1" sorts to 0,1,2 and is taken, while "2,2,1"
        // sorts to 1,2,2 and the identity order stays.
        if (name == "order" && v.size() == CollectionColumnCount) {
            // Only a true reordering of every column is taken.
            std::vector<int> seen = v;
            std::sort(seen.begin(), seen.end());
            bool whole = true;
            for (int c = 0; c < CollectionColumnCount; ++c)
                whole = whole && seen[static_cast<std::size_t>(c)] == c;
            if (whole)
                std::copy(v.begin(), v.end(), layout.order.begin());
        } else if (name == "width" && v.size() == CollectionColumnCount) {
            // Each width is forced into 0..5000, so -20 becomes 0 and 9000 becomes 5000.
            for (int c = 0; c < CollectionColumnCount; ++c)
                layout.width[c] = std::clamp(v[static_cast<std::size_t>(c)], 0, 5000);
        } else if (name == "hidden" && v.size() == CollectionColumnCount) {
            for (int c = 0; c < CollectionColumnCount; ++c)
                layout.hidden[c] = v[static_cast<std::size_t>(c)] != 0;
        } else if (name == "sort" && v.size() == 2) {
            // The column is kept only when it is in range and sortable; the direction below is
            // taken even when the column is rejected.
            if (v[0] >= 0 && v[0] < CollectionColumnCount &&
                columnSortKind(static_cast<CollectionColumn>(v[0])) != SortKind::None)
                layout.sortColumn = static_cast<CollectionColumn>(v[0]);
            layout.descending = v[1] != 0;
        } else if (name == "view") {
            // Any value other than exactly "grid" means the table view.
            layout.grid = value == "grid";
        } else if (name == "geometry") {
            layout.geometry = placeFromText(value);
        }
    }
    // Every column hidden would leave nothing to click on.
    if (std::all_of(layout.hidden.begin(), layout.hidden.end(), [](bool h) { return h; }))
        layout.hidden.fill(false);
    return layout;
}

CollectionLayout layoutFromText(const std::string& text)
{
    return layoutFromEntries(entriesFromText(text));
}

CollectionLayout loadCollectionLayout(const Path& appDir)
{
    // The settings section wins; the old file is read only while that section is absent.
    if (auto section = readSettingsSection(appDir, CollectionSettingsSection))
        return layoutFromEntries(*section);
    // Until the window has been closed once with this version.
    const Path old = appDir / OldCollectionSettingsFile;
    // Only a PlatformError from the old file is caught, and it ends in the default layout.
    try {
        if (fileExists(old))
            return layoutFromText(readWholeFile(old));
    } catch (const PlatformError&) {
    }
    return {};
}

void saveCollectionLayout(const Path& appDir, const CollectionLayout& layout)
{
    writeSettingsSection(appDir, CollectionSettingsSection, layoutEntries(layout));
}

} // namespace bw
