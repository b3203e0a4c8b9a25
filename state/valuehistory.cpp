/*
 * Reads the fields of "KEY|day|money" history lines and extends the history after each write of
 * the records. nextValueHistory first finds where each key's newest line stands. For each record
 * it then leaves that line, overwrites it when it is from today, or appends a new line.
 * historyOnFile afterwards keeps only the lines of keys still among the records.
 */
#include "state/valuehistory.h"

#include <ctime>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "store/record.h"

namespace bw {

std::string_view historyKey(std::string_view line)
{
    return keyField(line);
}

// With no second separator the day runs to the end of the line; with none at all it is empty.
std::string_view historyDay(std::string_view line)
{
    const auto first = barAt(line);
    if (first == std::string_view::npos)
        return {};
    const auto second = barAt(line, first + 1);
    return line.substr(first + 1,
                       second == std::string_view::npos ? std::string_view::npos : second - first - 1);
}

// Empty unless there are two separators; the money ends at a third one when the line has more
// fields.
std::string_view historyMoney(std::string_view line)
{
    const auto first = barAt(line);
    const auto second = first == std::string_view::npos ? first : barAt(line, first + 1);
    if (second == std::string_view::npos)
        return {};
    const auto rest = line.substr(second + 1);
    return rest.substr(0, barAt(rest));
}

std::string isoDay(std::chrono::system_clock::time_point when)
{
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&t, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

std::vector<std::string> nextValueHistory(const std::vector<std::string_view>& known,
                                          const StringList& records, const std::string& today)
{
    std::vector<std::string> next(known.begin(), known.end());
    // Where each key's latest line stands. The keys view `known`, which stays
    // as it is while lines of `next` are replaced.
    std::unordered_map<std::string_view, std::size_t> last;
    last.reserve(records.count() + 1);
    std::size_t* at = nullptr;
    std::string_view previousKey;
    for (std::size_t i = 0; i < known.size(); ++i) {
        // A record's lines mostly stand together: one look-up for them all.
        const std::string_view key = historyKey(known[i]);
        if (!at || key != previousKey) {
            // The pointer stays valid as the map grows, since unordered_map does not move its
            // elements; only a change of key costs a look-up.
            at = &last[key];
            previousKey = key;
        }
        *at = i;
    }

    std::vector<std::string> added;
    for (const std::string_view record : records.lines()) {
        const std::string value = splitField(record, FMarketValue);
        if (value.empty())
            continue;
        const std::string key = splitField(record, FKey);
        std::string line = key + "|" + today + "|" + value;
        const auto found = last.find(key);
        if (found == last.end()) {
            // A key with no history yet gets its first line, placed after all existing lines.
            added.push_back(std::move(line));
            continue;
        }
        std::string& previous = next[found->second];
        if (historyMoney(previous) == value)
            continue;
        // The same day (or a clock that stood later) keeps one line: the newest value.
        if (historyDay(previous) >= std::string_view(today))
            previous = std::move(line);
        else
            added.push_back(std::move(line));
    }
    // New lines go after every existing line, which keeps each key's lines oldest first.
    for (auto& line : added)
        next.push_back(std::move(line));
    return next;
}

std::vector<std::string> nextValueHistory(const std::vector<std::string>& known, const StringList& records,
                                          const std::string& today)
{
    return nextValueHistory(std::vector<std::string_view>(known.begin(), known.end()), records, today);
}

std::vector<std::string> historyOnFile(const std::vector<std::string>& known, const StringList& records)
{
    std::unordered_set<std::string> keys;
    keys.reserve(records.count() + 1);
    for (const std::string_view record : records.lines())
        keys.insert(splitField(record, FKey));
    std::vector<std::string> kept;
    kept.reserve(known.size());
    for (const std::string& line : known)
        if (keys.count(std::string(historyKey(line))))
            kept.push_back(line);
    return kept;
}

} // namespace bw
