#include "state/historyindex.h"

#include <algorithm>
#include <limits>

#include "state/valuehistory.h"
#include "store/record.h"

namespace bw {

namespace {

constexpr std::uint32_t kNoRecord = std::numeric_limits<std::uint32_t>::max();

std::uint64_t fnv(std::uint64_t h, std::string_view bytes)
{
    for (unsigned char c : bytes)
        h = (h ^ c) * 1099511628211ull;
    return h;
}

} // namespace

std::uint64_t historyKeyHash(std::string_view key)
{
    // 0 marks a free slot.
    const std::uint64_t h = keyHash(key);
    return h == 0 ? 1 : h;
}

void keyAndValue(std::string_view record, std::string_view& key, std::string_view& value)
{
    key = keyField(record);
    value = fieldView(record, FMarketValue);
}

std::uint64_t recordMark(std::string_view key, std::string_view value)
{
    std::uint64_t h = fnv(1469598103934665603ull, key);
    h = (h ^ '|') * 1099511628211ull;
    return fnv(h, value);
}

std::string_view RecordKeys::value(std::size_t i) const
{
    return fieldView(records_.lines()[i], FMarketValue);
}

void HistoryKeys::reserve(std::size_t keys)
{
    std::size_t capacity = 16;
    while (capacity < 2 * keys + 2)
        capacity *= 2;
    if (capacity <= slots_.size())
        return;
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(capacity, Slot{});
    const std::size_t mask = capacity - 1;
    for (const Slot& s : old) {
        if (s.hash == 0)
            continue;
        std::size_t i = s.hash & mask;
        while (slots_[i].hash != 0)
            i = (i + 1) & mask;
        slots_[i] = s;
    }
}

void HistoryKeys::grow()
{
    reserve(slots_.size());
}

std::size_t HistoryKeys::slotOf(std::uint64_t hash, std::string_view key,
                                const std::vector<std::string_view>& lines) const
{
    if (slots_.empty())
        return npos;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& s = slots_[i];
        if (s.hash == 0)
            return npos;
        if (s.hash == hash && s.tail.lastIndex >= 0 &&
            static_cast<std::size_t>(s.tail.lastIndex) < lines.size() &&
            historyKey(lines[static_cast<std::size_t>(s.tail.lastIndex)]) == key)
            return i;
    }
}

const HistoryTail* HistoryKeys::find(std::string_view key, const std::vector<std::string_view>& lines) const
{
    const std::size_t i = slotOf(historyKeyHash(key), key, lines);
    return i == npos ? nullptr : &slots_[i].tail;
}

HistoryTail& HistoryKeys::at(std::string_view key, const std::vector<std::string_view>& lines)
{
    const std::uint64_t hash = historyKeyHash(key);
    if (const std::size_t i = slotOf(hash, key, lines); i != npos)
        return slots_[i].tail;
    if (2 * (used_ + 1) > slots_.size())
        grow();
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = hash & mask;
    // A slot of a key without lines (a record's, from the index) holds
    // nothing worth keeping.
    while (slots_[i].hash != 0 && slots_[i].tail.lastIndex >= 0)
        i = (i + 1) & mask;
    if (slots_[i].hash == 0)
        ++used_;
    slots_[i] = Slot{hash, HistoryTail{}, kNoRecord};
    return slots_[i].tail;
}

bool HistoryTails::dead(std::string_view key) const
{
    return !deadKeys.empty() && std::binary_search(deadKeys.begin(), deadKeys.end(), historyKeyHash(key));
}

// The two ways of building tails share their table: the records' keys go
// in first (a slot names its record until its key has a line), then each
// line finds its key's slot.
struct TailsBuilder {
    HistoryKeys& keys;
    const RecordKeys& records;
    // Each record's key's last line and count, kept by the first record of
    // the key as lines come, so that the marks are made in one pass in order.
    std::vector<std::int32_t> lastOf;
    std::vector<std::uint32_t> linesOf;
    std::vector<std::pair<std::size_t, std::uint32_t>> sameKey; // a record and the first of its key
    std::vector<std::uint32_t> slotOfRecord;                    // the slot of each record's key

    TailsBuilder(HistoryKeys& k, const RecordKeys& r) : keys(k), records(r)
    {
        keys.reserve(records.count());
        lastOf.assign(records.count(), -1);
        linesOf.assign(records.count(), 0);
        slotOfRecord.resize(records.count());
        // Worked out in one pass first, so that each slot can be asked for
        // ahead of its use: a slot is a random place in a large table, and
        // waiting for each in turn was most of the time.
        std::vector<std::uint64_t> hashes(records.count());
        for (std::size_t r = 0; r < hashes.size(); ++r)
            hashes[r] = historyKeyHash(records.key(r));
        const std::size_t mask = keys.slots_.size() - 1;
        for (std::size_t r = 0; r < records.count(); ++r) {
            if (r + kAhead < hashes.size())
                __builtin_prefetch(&keys.slots_[hashes[r + kAhead] & mask]);
            const std::uint64_t hash = hashes[r];
            for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
                HistoryKeys::Slot& s = keys.slots_[i];
                if (s.hash == 0) {
                    s = HistoryKeys::Slot{hash, HistoryTail{}, static_cast<std::uint32_t>(r)};
                    ++keys.used_;
                    slotOfRecord[r] = static_cast<std::uint32_t>(i);
                    break;
                }
                // Two records with one key share its lines.
                if (s.hash == hash && records.key(s.record) == records.key(r)) {
                    sameKey.emplace_back(r, s.record);
                    slotOfRecord[r] = static_cast<std::uint32_t>(i);
                    break;
                }
            }
        }
    }

    // How many steps ahead a slot is asked for. The prefetches are written
    // where they are used: the compiler dropped calls to a helper that held
    // only a prefetch, as a function without effect.
    static constexpr std::size_t kAhead = 16;
    const void* slotOfRecordAt(std::size_t r) const { return &keys.slots_[slotOfRecord[r]]; }

    // The slot of a line's key; npos when no record has it and it has no line yet.
    std::size_t slotOf(std::string_view key, std::uint64_t hash,
                       const std::vector<std::string_view>& lines) const
    {
        const std::size_t mask = keys.slots_.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            const HistoryKeys::Slot& s = keys.slots_[i];
            if (s.hash == 0)
                return HistoryKeys::npos;
            if (s.hash != hash)
                continue;
            if (s.tail.lastIndex >= 0 ? historyKey(lines[static_cast<std::size_t>(s.tail.lastIndex)]) == key
                                      : s.record != kNoRecord && records.key(s.record) == key)
                return i;
        }
    }

    HistoryTail& tail(std::size_t slot) { return keys.slots_[slot].tail; }
    // The first record of the slot's key; kNoRecord for a key no record has.
    std::uint32_t recordOf(std::size_t slot) const { return keys.slots_[slot].record; }

    // One line more for the slot's key, at this place.
    void added(std::size_t slot, std::size_t at)
    {
        HistoryKeys::Slot& s = keys.slots_[slot];
        s.tail.lastIndex = static_cast<int>(at);
        ++s.tail.lines;
        if (s.record != kNoRecord) {
            lastOf[s.record] = s.tail.lastIndex;
            linesOf[s.record] = s.tail.lines;
        }
    }

    // Each record's mark: its key and value where a save would add no line
    // for it (an empty value, or its last line's), else kEditedMark.
    void marks(HistoryTails& t, const std::vector<std::string_view>& lines)
    {
        for (const auto& [r, first] : sameKey) {
            lastOf[r] = lastOf[first];
            linesOf[r] = linesOf[first];
        }
        t.recordMarks.resize(records.count());
        for (std::size_t r = 0; r < records.count(); ++r) {
            const std::string_view key = records.key(r);
            const std::string_view last = lastOf[r] >= 0
                                              ? historyMoney(lines[static_cast<std::size_t>(lastOf[r])])
                                              : std::string_view();
            const std::string_view value = records.value(r);
            const bool upToDate = value.empty() || (lastOf[r] >= 0 && value == last);
            t.recordMarks[r] = upToDate ? recordMark(key, value) : kEditedMark;
        }
        t.recordsRevision = records.revision();
        t.recordLines = std::move(linesOf);
    }

    // A key no record has (a record deleted in this run, its lines kept for an undo).
    std::size_t add(std::uint64_t hash)
    {
        if (2 * (keys.used_ + 1) > keys.slots_.size())
            keys.grow();
        const std::size_t mask = keys.slots_.size() - 1;
        std::size_t i = hash & mask;
        while (keys.slots_[i].hash != 0)
            i = (i + 1) & mask;
        keys.slots_[i] = HistoryKeys::Slot{hash, HistoryTail{-1, 0, false}, kNoRecord};
        ++keys.used_;
        return i;
    }

    // Slots still naming a record hold no line: they read as free.
    void done()
    {
        for (HistoryKeys::Slot& s : keys.slots_)
            s.record = kNoRecord;
    }
};

HistoryIndex indexHistory(std::string bytes, const RecordKeys& records, const FileState& file,
                          const ContentHash& hashed)
{
    HistoryIndex out;
    HistoryTails& t = out.tails;
    t.file = file;
    t.fileHash = hashed;
    t.appendable = bytes.empty() || bytes.ends_with("\r\n");
    out.bytes = std::make_shared<const std::string>(std::move(bytes));
    std::vector<std::string_view>& lines = out.lines;
    lines = StringList::splitLineViews(*out.bytes);
    t.fileLines = lines.size();

    TailsBuilder build(t.byKey, records);
    // The lines kept move to the front, in their order.
    std::size_t kept = 0;
    // A file first written whole has its lines in the records' order, and a
    // save adds only a few: the record after the last line's is tried first,
    // which reads both lists in order instead of the table at random.
    std::size_t next = 0;
    for (std::size_t j = 0; j < lines.size(); ++j) {
        const std::string_view key = historyKey(lines[j]);
        std::size_t slot;
        if (next < records.count() && records.key(next) == key) {
            if (next + TailsBuilder::kAhead < records.count())
                __builtin_prefetch(build.slotOfRecordAt(next + TailsBuilder::kAhead));
            slot = build.slotOfRecord[next++];
        } else {
            const std::uint64_t hash = historyKeyHash(key);
            slot = build.slotOf(key, hash, lines);
            if (slot == HistoryKeys::npos) {
                t.deadKeys.push_back(hash);
                continue;
            }
            next = build.recordOf(slot) + std::size_t(1);
        }
        const HistoryTail& tail = build.tail(slot);
        // A later line of the same day was added in place of the earlier one.
        if (tail.lastIndex >= 0 &&
            historyDay(lines[static_cast<std::size_t>(tail.lastIndex)]) == historyDay(lines[j])) {
            lines[static_cast<std::size_t>(tail.lastIndex)] = std::move(lines[j]);
            continue;
        }
        if (kept != j)
            lines[kept] = std::move(lines[j]);
        build.added(slot, kept++);
    }
    lines.resize(kept);
    std::sort(t.deadKeys.begin(), t.deadKeys.end());
    t.deadKeys.erase(std::unique(t.deadKeys.begin(), t.deadKeys.end()), t.deadKeys.end());
    build.marks(t, lines);
    build.done();
    return out;
}

HistoryTails tailsOf(const std::vector<std::string_view>& lines, const RecordKeys& records)
{
    HistoryTails t;
    TailsBuilder build(t.byKey, records);
    for (std::size_t j = 0; j < lines.size(); ++j) {
        const std::string_view key = historyKey(lines[j]);
        const std::uint64_t hash = historyKeyHash(key);
        std::size_t slot = build.slotOf(key, hash, lines);
        if (slot == HistoryKeys::npos)
            slot = build.add(hash);
        build.added(slot, j);
    }
    build.marks(t, lines);
    build.done();
    return t;
}

} // namespace bw
