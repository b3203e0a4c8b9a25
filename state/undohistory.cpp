/*
 * Rebuilds the record and note lists when a command is undone or redone. linesOfKeys captures a
 * step's lines, with their indices, before a command changes the lists. putBackLines then
 * reinserts them at those indices, and takeOutLines removes them again by key. Each of the two
 * returns the record index to show, or -1.
 */
#include "state/undohistory.h"

#include <algorithm>
#include <unordered_set>

#include "store/record.h"

namespace bw {

namespace {

// Merges the ascending (index, line) pairs into the list in one pass: old lines fill the gap up to
// each index, and an index past the end simply appends. Example: old A,B,C with (1,X),(3,Y) gives
// A,X,B,Y,C.
void insertAll(const std::vector<std::pair<int, std::string>>& lines, StringList& list)
{
    std::vector<std::string_view> merged;
    merged.reserve(list.lines().size() + lines.size());
    // One pass: each line goes where its index says, the others keep order.
    std::size_t next = 0;
    const auto& old = list.lines();
    for (const auto& [index, line] : lines) {
        while (next < old.size() && static_cast<int>(merged.size()) < index)
            merged.push_back(old[next++]);
        merged.push_back(line);
    }
    while (next < old.size())
        merged.push_back(old[next++]);
    list.assignCopies(merged);
}

// Only record lines give keys, so a step's note lines are taken out through the keys of its
// records.
std::unordered_set<std::string> keysOf(const UndoStep& step)
{
    std::unordered_set<std::string> keys;
    for (const auto& [index, line] : step.records)
        keys.insert(splitField(line, FKey));
    return keys;
}

} // namespace

int putBackLines(const UndoStep& step, StringList& records, StringList& notes)
{
    insertAll(step.records, records);
    insertAll(step.notes, notes);
    // Clamped because insertAll puts an index beyond the list at its end.
    return step.records.empty() ? -1 : std::min(step.records.front().first, records.count() - 1);
}

int takeOutLines(const UndoStep& step, StringList& records, StringList& notes)
{
    const auto keys = keysOf(step);
    int first = -1;
    // The first index is found before removal, which shifts the lines after it.
    for (int i = 0; i < records.count() && first < 0; ++i)
        if (keys.count(splitField(records.at(i), FKey)))
            first = i;
    records.removeIf([&](std::string_view line) { return keys.count(splitField(line, FKey)) != 0; });
    notes.removeIf([&](std::string_view line) { return keys.count(splitField(line, FKey)) != 0; });
    return first;
}

UndoStep linesOfKeys(UndoStep::Kind kind, std::string label, const std::vector<std::string>& keys,
                     const StringList& records, const StringList& notes)
{
    UndoStep step;
    step.kind = kind;
    step.label = std::move(label);
    if (keys.empty())
        return step;
    const std::unordered_set<std::string_view> wanted(keys.begin(), keys.end());
    // One key (a delete) is a comparison of each line's start.
    const auto has = [&](std::string_view line) {
        return keys.size() == 1 ? lineHasKey(line, keys.front()) : wanted.count(fieldView(line, FKey)) != 0;
    };
    const auto pick = [&](const StringList& list, std::vector<std::pair<int, std::string>>& into) {
        const auto& lines = list.lines();
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (has(lines[i]))
                into.emplace_back(static_cast<int>(i), lines[i]);
    };
    // Indices are taken in list order, so both vectors come out ascending, as insertAll needs.
    pick(records, step.records);
    pick(notes, step.notes);
    return step;
}

} // namespace bw
