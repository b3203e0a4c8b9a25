#pragma once
// An ordered list of single-byte text lines, the platform's string list.
// Bytes are kept exactly as read (Windows-1252 on disk, never converted).
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/atomicfile.h"

namespace bw {

class StringList {
public:
    int count() const { return static_cast<int>(lines_.size()); }
    bool empty() const { return lines_.empty(); }

    // Index outside the list: "List index out of bounds (%d)".
    const std::string& at(int index) const;
    void set(int index, std::string line);
    void add(std::string line)
    {
        noteBreaks(line);
        lines_.push_back(std::move(line));
        revision_.bump(Edit::Insert, count() - 1);
    }
    void insert(int index, std::string line);
    void remove(int index);
    void clear()
    {
        lines_.clear();
        mayHoldBreaks_ = false;
        revision_.bump();
    }

    // Removes the lines at these indices (ascending, each once), keeping
    // order; one pass. An index outside the list (or out of order): "List
    // index out of bounds (%d)", and nothing is removed.
    void removeLines(const std::vector<std::size_t>& at);
    // Removes every line for which drop(line) is true, keeping order; one pass.
    template <class Pred> void removeIf(Pred drop)
    {
        if (std::erase_if(lines_, drop) != 0)
            revision_.bump();
    }

    // Changes with every change of the lines and is never the same for two
    // lists, so a reader can keep data worked out from the lines and tell
    // when it is out of date.
    std::uint64_t revision() const { return revision_.value; }

    // One line set, inserted or removed at an index, as a reader that keeps
    // data per line can follow it without looking at every line again.
    struct Edit {
        enum Kind : std::uint8_t { Set, Insert, Remove };
        Kind kind;
        int index;
        bool operator==(const Edit&) const = default;
    };
    // The edits made since revision `since` of this list, oldest first; none
    // when the list was changed otherwise since then (a load, a clear, a
    // removal of many lines), when `since` is not a revision of this list,
    // or when it is older than the last kEditsKept edits.
    std::optional<std::vector<Edit>> editsSince(std::uint64_t since) const;
    static constexpr std::size_t kEditsKept = 4096;

    const std::vector<std::string>& lines() const { return lines_; }

    // Replaces the contents with the file's lines. A line ends at CR LF, CR or
    // LF; the last one needs no end. "Cannot open file %s" when unreadable.
    // state: what the file was as it was read.
    void loadFromFile(const Path& path, FileState* state = nullptr);
    // Writes every line ended by CR LF, replacing the file in one rename so a
    // failure never leaves a torn file. "Cannot create file %s" on failure.
    FileState saveToFile(const Path& path) const;
    // The file's bytes: every line ended by CR LF.
    std::string joined() const;
    // The same bytes into a sink, without the whole file in memory.
    void writeTo(ByteSink& sink) const;

    static std::vector<std::string> splitLines(const std::string& bytes);

    // A line holding a CR or an LF is written as it is, so the file then
    // reads back as more lines than the list held. Replaces each such line
    // by the lines a read of the written file gives for it; true when there
    // was one. Quick when no line added since the last load holds a break.
    bool splitLineBreaks();

private:
    // A copy, a move or an assignment starts a new history of edits. Two
    // lists may load on two threads at once, so revisions are drawn
    // atomically; a list itself belongs to one thread at a time.
    struct Revision {
        Revision() : value(next()), editsFrom(value) {}
        Revision(const Revision&) : Revision() {}
        Revision(Revision&& from) noexcept : Revision() { from.bump(); }
        Revision& operator=(const Revision&)
        {
            bump();
            return *this;
        }
        Revision& operator=(Revision&& from) noexcept
        {
            bump();
            from.bump();
            return *this;
        }
        // A change that is not one edit: the edits before it no longer tell.
        void bump()
        {
            value = next();
            editsFrom = value;
            edits.clear();
        }
        void bump(Edit::Kind kind, int index);
        std::uint64_t value;
        // edits holds every change after revision editsFrom, each with the
        // revision it made.
        std::uint64_t editsFrom;
        std::vector<std::pair<std::uint64_t, Edit>> edits;
        static std::uint64_t next() { return last.fetch_add(1, std::memory_order_relaxed) + 1; }
        static inline std::atomic<std::uint64_t> last{0};
    };

    void noteBreaks(const std::string& line);

    std::vector<std::string> lines_;
    Revision revision_;
    // Some line may hold a CR or an LF; never so for lines read from a file.
    bool mayHoldBreaks_ = false;
};

} // namespace bw
