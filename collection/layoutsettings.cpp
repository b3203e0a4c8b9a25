#include "collection/layoutsettings.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <vector>

#include "platform/atomicfile.h"
#include "platform/error.h"
#include "platform/stringlist.h"

namespace bw {

namespace {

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

CollectionLayout::CollectionLayout()
{
    for (int c = 0; c < CollectionColumnCount; ++c) {
        order[c] = c;
        width[c] = 0;
    }
}

std::string layoutText(const CollectionLayout& layout)
{
    std::string text;
    text += "order=" + joined(layout.order) + "\n";
    text += "width=" + joined(layout.width) + "\n";
    text += "hidden=" + joined(layout.hidden) + "\n";
    text += "sort=" + std::to_string(layout.sortColumn ? static_cast<int>(*layout.sortColumn) : -1) + "," +
            (layout.descending ? "1" : "0") + "\n";
    text += std::string("view=") + (layout.grid ? "grid" : "table") + "\n";
    if (layout.geometry)
        text += "geometry=" + joined(*layout.geometry) + "\n";
    return text;
}

CollectionLayout layoutFromText(const std::string& text)
{
    CollectionLayout layout;
    for (const std::string& line : StringList::splitLines(text)) {
        const auto eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string name = line.substr(0, eq), value = line.substr(eq + 1);
        const std::vector<int> v = numbers(value);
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
            for (int c = 0; c < CollectionColumnCount; ++c)
                layout.width[c] = std::clamp(v[static_cast<std::size_t>(c)], 0, 5000);
        } else if (name == "hidden" && v.size() == CollectionColumnCount) {
            for (int c = 0; c < CollectionColumnCount; ++c)
                layout.hidden[c] = v[static_cast<std::size_t>(c)] != 0;
        } else if (name == "sort" && v.size() == 2) {
            if (v[0] >= 0 && v[0] < CollectionColumnCount &&
                columnSortKind(static_cast<CollectionColumn>(v[0])) != SortKind::None)
                layout.sortColumn = static_cast<CollectionColumn>(v[0]);
            layout.descending = v[1] != 0;
        } else if (name == "view") {
            layout.grid = value == "grid";
        } else if (name == "geometry" && v.size() == 4 && v[2] > 0 && v[3] > 0) {
            layout.geometry = std::array<int, 4>{v[0], v[1], v[2], v[3]};
        }
    }
    // Every column hidden would leave nothing to click on.
    if (std::all_of(layout.hidden.begin(), layout.hidden.end(), [](bool h) { return h; }))
        layout.hidden.fill(false);
    return layout;
}

CollectionLayout loadCollectionLayout(const Path& appDir)
{
    const Path path = appDir / CollectionSettingsFile;
    try {
        if (!fileExists(path))
            return {};
        return layoutFromText(readWholeFile(path));
    } catch (const PlatformError&) {
        return {};
    }
}

void saveCollectionLayout(const Path& appDir, const CollectionLayout& layout)
{
    try {
        writeFileAtomically(appDir / CollectionSettingsFile, layoutText(layout));
    } catch (const PlatformError&) {
    }
}

} // namespace bw
