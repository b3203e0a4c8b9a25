#pragma once
// What the run knows of a5.pvd beside its lines: where each key's last line
// is, and each record's mark, so that a save finds what changed without
// reading the file again. Built from flat tables (no copy of a key), at
// start-up on a task of its own from the file's bytes and a copy of the
// records (sharing the bytes they were read from), so that the window shows
// before it is done.
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/atomicfile.h"
#include "platform/contenthash.h"
#include "platform/stringlist.h"
#include "store/record.h"

namespace bw {

// One key's lines in the run's history.
struct HistoryTail {
    int lastIndex = -1; // its last line's place in the history list (-1: none)
    std::uint32_t lines = 0;
    bool onFile = true; // a5.pvd holds them (a rewrite drops a deleted record's)
};

// The keys of the history, each found by a hash of it and checked against
// its last line in the history list, which holds the key: one table, no key kept.
class HistoryKeys {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    void reserve(std::size_t keys);
    // lines: the history list's, where each key's last line is.
    const HistoryTail* find(std::string_view key, const std::vector<std::string_view>& lines) const;
    // A key without a line yet gets a tail of its own; set its lastIndex.
    HistoryTail& at(std::string_view key, const std::vector<std::string_view>& lines);

private:
    friend struct TailsBuilder;
    struct Slot {
        std::uint64_t hash = 0; // 0: free
        HistoryTail tail;
        std::uint32_t record = 0; // while the tails are built
    };
    std::size_t slotOf(std::uint64_t hash, std::string_view key,
                       const std::vector<std::string_view>& lines) const;
    void grow();
    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};

struct HistoryTails {
    HistoryKeys byKey;
    // Hashes of the keys whose lines a5.pvd holds but the run does not show:
    // their records were gone when it started. Sorted; a key that only
    // shares a hash with one costs a rewrite of the file, nothing more.
    std::vector<std::uint64_t> deadKeys;
    std::uint64_t fileLines = 0; // every line a5.pvd holds, shown or not
    FileState file;              // a5.pvd as the run last read or wrote it
    ContentHash fileHash;        // over file's bytes, carried on by each append
    bool appendable = true;      // empty, missing, or ending in CR LF
    std::uint64_t revision = 0;  // the history list's, when these were made
    // Each record's key and value (a hash) for which its key's lines are up
    // to date, by its place in RecordList, and its key's lines: a record
    // still the same there needs no look-up.
    std::vector<std::uint64_t> recordMarks;
    std::vector<std::uint32_t> recordLines;
    // RecordList's revision when the marks were last made from its own
    // values (0: not yet, so a save looks at every record once); the marks
    // then follow its edits, and only the places edited are looked at.
    std::uint64_t recordsRevision = 0;

    bool dead(std::string_view key) const;
};

// An edited place's mark until it is looked at again (a real mark of 0 only
// costs a look-up).
constexpr std::uint64_t kEditedMark = 0;

std::uint64_t historyKeyHash(std::string_view key);
// The key and market value of a record line.
void keyAndValue(std::string_view record, std::string_view& key, std::string_view& value);
std::uint64_t recordMark(std::string_view key, std::string_view value);

// Each record's key and market value, from a copy of the records that a
// task can read while the run changes its lists (the copy shares the bytes
// the records were read from, which never change).
class RecordKeys {
public:
    RecordKeys() = default;
    explicit RecordKeys(const StringList& records) : records_(records), revision_(records.revision()) {}
    std::size_t count() const { return records_.lines().size(); }
    std::string_view key(std::size_t i) const { return keyField(records_.lines()[i]); }
    std::string_view value(std::size_t i) const;
    // RecordList's revision as it was copied.
    std::uint64_t revision() const { return revision_; }

private:
    StringList records_;
    std::uint64_t revision_ = 0; // 0: copied from no list
};

// a5.pvd read at start-up, as the lines the run shows and their tails.
struct HistoryIndex {
    // The lines kept, as views into bytes.
    std::shared_ptr<const std::string> bytes;
    std::vector<std::string_view> lines;
    HistoryTails tails;
};

// The lines of the records' keys (a day's later line in place of its
// earlier one), the other keys noted as dead, and each record's mark, exact
// as of the records' revision: a record whose value needs a line is marked
// as edited, and a save looks only at those and the records edited since.
HistoryIndex indexHistory(std::string bytes, const RecordKeys& records, const FileState& file,
                          const ContentHash& hashed);
// The tails of lines just written whole: lines of keys that are not among
// the records are kept and marked as not on file.
HistoryTails tailsOf(const std::vector<std::string_view>& lines, const RecordKeys& records);

// indexHistory on a thread of its own. A fork waits until every such
// thread is done, so that a child never waits for one it does not have.
std::future<HistoryIndex> startIndexingHistory(std::string bytes, RecordKeys records, const FileState& file,
                                               const ContentHash& hashed);

// The history list and its tails, which a start-up may still be building on a
// task of its own: every read waits for it. Only the window's thread uses it.
class ValueHistory {
public:
    ValueHistory() = default;
    ValueHistory(const ValueHistory&) = delete;
    ValueHistory& operator=(const ValueHistory&) = delete;
    ~ValueHistory();

    // Each waits for the index under way; what stopped it is thrown once.
    StringList& list();
    const StringList& list() const;
    std::optional<HistoryTails>& tails();
    const std::optional<HistoryTails>& tails() const;
    // Waits for the index under way; true when it could not be built: the
    // run does not know what a5.pvd holds.
    bool lost() const;

    // Drops the lines, the tails and any index under way.
    void reset() noexcept;
    void building(std::future<HistoryIndex> index);

private:
    void await() const;
    mutable StringList list_;
    mutable std::optional<HistoryTails> tails_;
    mutable std::future<HistoryIndex> pending_;
    mutable bool lost_ = false;
};

} // namespace bw
