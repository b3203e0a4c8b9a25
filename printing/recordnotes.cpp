#include "printing/recordnotes.h"

#include "store/record.h"

namespace bw {

namespace {

// Keys to the first and last of something, open addressing over views into
// the lists: no key is copied and nothing is allocated per key. Each slot
// keeps its key's hash, so that a probe past another key reads only the
// slot, not that key's text somewhere else in memory.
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
        slots_.assign(size, Slot{});
        entries_.reserve(expected);
    }

    // Valid until the next call.
    Entry& findOrAdd(std::string_view key, bool& added)
    {
        Slot& slot = slotOf(key);
        added = slot.entry == kFree;
        if (added) {
            slot.entry = static_cast<std::uint32_t>(entries_.size());
            entries_.push_back({key});
        }
        return entries_[slot.entry];
    }

    const Entry* find(std::string_view key)
    {
        const Slot& slot = slotOf(key);
        return slot.entry == kFree ? nullptr : &entries_[slot.entry];
    }

private:
    static constexpr std::uint32_t kFree = UINT32_MAX;
    struct Slot {
        std::uint32_t hash = 0; // the hash's high half: the low half chose the slot
        std::uint32_t entry = kFree;
    };

    // The slot of the key, or the free slot where it would go (its hash set).
    Slot& slotOf(std::string_view key)
    {
        const std::uint64_t h = keyHash(key);
        const auto high = static_cast<std::uint32_t>(h >> 32);
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = h & mask;; i = (i + 1) & mask) {
            Slot& slot = slots_[i];
            if (slot.entry == kFree) {
                slot.hash = high;
                return slot;
            }
            if (slot.hash == high && entries_[slot.entry].key == key)
                return slot;
        }
    }

    std::vector<Slot> slots_;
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
        const std::string_view key = keyField(records[r]);
        runs_[r].begin = at;
        while (at < count && lineHasKey(notes[at], key))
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
        if (keys.findOrAdd(keyField(record), added); !added)
            return false;
    return true;
}

void RecordNotes::index(const std::vector<std::string_view>& records,
                        const std::vector<std::string_view>& notes)
{
    runs_.clear();
    const auto count = static_cast<std::uint32_t>(notes.size());
    for (std::uint32_t i = 0; i < count;) {
        const std::string_view key = keyField(notes[i]);
        const std::uint32_t begin = i;
        while (i < count && lineHasKey(notes[i], key))
            ++i;
        runs_.push_back({begin, i});
    }
    // Each key's runs chained in list order.
    nextRun_.assign(runs_.size(), kNone);
    KeyTable keys(runs_.size());
    bool added = false;
    for (std::uint32_t run = 0; run < runs_.size(); ++run) {
        KeyTable::Entry& e = keys.findOrAdd(keyField(notes[runs_[run].begin]), added);
        if (added)
            e.first = run;
        else
            nextRun_[e.last] = run;
        e.last = run;
    }
    firstRun_.assign(records.size(), kNone);
    for (std::size_t r = 0; r < records.size(); ++r)
        if (const KeyTable::Entry* e = keys.find(keyField(records[r])))
            firstRun_[r] = e->first;
}

} // namespace bw
