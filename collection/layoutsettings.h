#pragma once
// How the Collection window was left: place and size, the columns' order,
// widths and visibility, the sort and the view. Kept in its section of the
// program's own settings file.
#include <array>
#include <optional>
#include <string>

#include "collection/columns.h"
#include "platform/path.h"
#include "platform/settingsfile.h"

namespace bw {

inline constexpr const char* CollectionSettingsSection = "collection";
// Where earlier versions kept the layout; read while the settings file has no
// section for the window yet.
inline constexpr const char* OldCollectionSettingsFile = "collection.cfg";

struct CollectionLayout {
    // Columns in the order shown, left to right.
    std::array<int, CollectionColumnCount> order{};
    std::array<int, CollectionColumnCount> width{};
    std::array<bool, CollectionColumnCount> hidden{};
    std::optional<CollectionColumn> sortColumn;
    bool descending = false;
    bool grid = false;
    // Place and size of the window; none: the window picks them.
    std::optional<std::array<int, 4>> geometry;

    CollectionLayout();
};

// The layout as text, one "name=value" a line, and back. A missing, unknown
// or broken line leaves that part as it comes by default.
std::string layoutText(const CollectionLayout& layout);
CollectionLayout layoutFromText(const std::string& text);
SettingsSection layoutEntries(const CollectionLayout& layout);
CollectionLayout layoutFromEntries(const SettingsSection& entries);

// Read from / written to appDir's settings file; a missing or unreadable one
// gives the default (or what collection.cfg of an earlier version held), and
// a failed write is not the user's concern (the layout is simply not kept).
CollectionLayout loadCollectionLayout(const Path& appDir);
void saveCollectionLayout(const Path& appDir, const CollectionLayout& layout);

} // namespace bw
