#include "printing/recordnotes.h"

#include <functional>

namespace bw {

namespace {

// Keys to the first and last of something, open addressing over views into
// the lists: no key is copied and nothing is allocated per key.
class KeyTable {
public:
    struct Entry {
        std::string_view key;
        std::uint32_t first = 0, last = 0;
    };

    explicit KeyTable(std::size_t expected)
    {
        std::size_t size = 16;
        while (size < expected * 2)
            size *= 2;
        slots_.assign(size, kFree);
        entries_.reserve(expected);
    }

    // Valid until the next call.
    Entry& findOrAdd(std::string_view key, bool& added)
    {
        std::uint32_t& slot = slotOf(key);
        added = slot == kFree;
        if (added) {
            slot = static_cast<std::uint32_t>(entries_.size());
            entries_.push_back({key});
        }
        return entries_[slot];
    }

    const Entry* find(std::string_view key)
    {
        const std::uint32_t slot = slotOf(key);
        return slot == kFree ? nullptr : &entries_[slot];
    }

private:
    static constexpr std::uint32_t kFree = UINT32_MAX;

    std::uint32_t& slotOf(std::string_view key)
    {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = std::hash<std::string_view>{}(key)&mask;; i = (i + 1) & mask)
            if (slots_[i] == kFree || entries_[slots_[i]].key == key)
                return slots_[i];
    }

    std::vector<std::uint32_t> slots_;
    std::vector<Entry> entries_;
};

} // namespace

RecordNotes::RecordNotes(const std::vector<std::string_view>& records,
                         const std::vector<std::string_view>& notes)
{
    inOrder_ = walk(records, notes);
    if (!inOrder_)
        index(records, notes);
}

// A collection written or imported whole keeps each record's notes together
// and in record order: then one pass down both lists finds them all.
bool RecordNotes::walk(const std::vector<std::string_view>& records,
                       const std::vector<std::string_view>& notes)
{
    runs_.resize(records.size());
    std::uint32_t at = 0;
    const auto count = static_cast<std::uint32_t>(notes.size());
    for (std::size_t r = 0; r < records.size(); ++r) {
        const std::string_view key = keyOf(records[r]);
        runs_[r].begin = at;
        while (at < count && keyOf(notes[at]) == key)
            ++at;
        runs_[r].end = at;
    }
    // A line left over names no record, or a record further up.
    if (at != count)
        return false;
    if (notes.empty())
        return true;
    // Two records of one key both show all of its lines, which the walk
    // would share out between them.
    KeyTable keys(records.size());
    bool added = false;
    for (const std::string_view record : records)
        if (keys.findOrAdd(keyOf(record), added); !added)
            return false;
    return true;
}

void RecordNotes::index(const std::vector<std::string_view>& records,
                        const std::vector<std::string_view>& notes)
{
    runs_.clear();
    const auto count = static_cast<std::uint32_t>(notes.size());
    for (std::uint32_t i = 0; i < count;) {
        const std::string_view key = keyOf(notes[i]);
        const std::uint32_t begin = i;
        while (i < count && keyOf(notes[i]) == key)
            ++i;
        runs_.push_back({begin, i});
    }
    // Each key's runs chained in list order.
    nextRun_.assign(runs_.size(), kNone);
    KeyTable keys(runs_.size());
    bool added = false;
    for (std::uint32_t run = 0; run < runs_.size(); ++run) {
        KeyTable::Entry& e = keys.findOrAdd(keyOf(notes[runs_[run].begin]), added);
        if (added)
            e.first = run;
        else
            nextRun_[e.last] = run;
        e.last = run;
    }
    firstRun_.assign(records.size(), kNone);
    for (std::size_t r = 0; r < records.size(); ++r)
        if (const KeyTable::Entry* e = keys.find(keyOf(records[r])))
            firstRun_[r] = e->first;
}

} // namespace bw
