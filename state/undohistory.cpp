#include "state/undohistory.h"

#include <algorithm>
#include <unordered_set>

#include "store/record.h"

namespace bw {

namespace {

void insertAll(const std::vector<std::pair<int, std::string>>& lines, StringList& list)
{
    std::vector<std::string> merged;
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
    list.clear();
    for (auto& line : merged)
        list.add(std::move(line));
}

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
    return step.records.empty() ? -1 : std::min(step.records.front().first, records.count() - 1);
}

int takeOutLines(const UndoStep& step, StringList& records, StringList& notes)
{
    const auto keys = keysOf(step);
    int first = -1;
    for (int i = 0; i < records.count() && first < 0; ++i)
        if (keys.count(splitField(records.at(i), FKey)))
            first = i;
    records.removeIf([&](const std::string& line) { return keys.count(splitField(line, FKey)) != 0; });
    notes.removeIf([&](const std::string& line) { return keys.count(splitField(line, FKey)) != 0; });
    return first;
}

UndoStep linesOfKeys(UndoStep::Kind kind, std::string label, const std::vector<std::string>& keys,
                     const StringList& records, const StringList& notes)
{
    UndoStep step;
    step.kind = kind;
    step.label = std::move(label);
    const std::unordered_set<std::string> wanted(keys.begin(), keys.end());
    for (int i = 0; i < records.count(); ++i)
        if (wanted.count(splitField(records.at(i), FKey)))
            step.records.emplace_back(i, records.at(i));
    for (int i = 0; i < notes.count(); ++i)
        if (wanted.count(splitField(notes.at(i), FKey)))
            step.notes.emplace_back(i, notes.at(i));
    return step;
}

} // namespace bw
