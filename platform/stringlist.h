#pragma once
// An ordered list of single-byte text lines, the platform's string list.
// Bytes are kept exactly as read (Windows-1252 on disk, never converted).
//
// A file's lines stay in one block of its bytes, each line a view into it;
// a line set or added later is kept apart. A million lines are then two
// allocations, not a million, which is most of what loading costs.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/atomicfile.h"

namespace bw {

class StringList;
class FillHelp;

// Sees a file's lines as a load splits them, while their bytes are still
// in the cache.
class LineWatcher {
public:
    virtual ~LineWatcher() = default;
    // The file's size as it is opened, before any line.
    virtual void sized(std::uint64_t) {}
    virtual void line(std::string_view line) = 0;
    // The list the lines were read into, once loaded, for whoever loads it
    // to hand on.
    virtual void loaded(const StringList&) {}
};

class StringList {
public:
    StringList() = default;
    StringList(const StringList& other);
    StringList& operator=(const StringList& other);
    StringList(StringList&&) noexcept = default;
    StringList& operator=(StringList&&) noexcept = default;

    int count() const { return static_cast<int>(lines_.size()); }
    bool empty() const { return lines_.empty(); }

    // A line's view stays good, with the text it had, until the list is
    // loaded, cleared, assigned or has a line added or inserted; setting or
    // removing other lines leaves it be.
    // Index outside the list: "List index out of bounds (%d)".
    std::string_view at(int index) const;
    void set(int index, std::string line);
    void add(std::string line);
    void insert(int index, std::string line);
    void remove(int index);
    void clear();

    // Removes the lines at these indices (ascending, each once), keeping
    // order; one pass. An index outside the list (or out of order): "List
    // index out of bounds (%d)", and nothing is removed.
    void removeLines(const std::vector<std::size_t>& at);
    // Removes every line for which drop(line) is true, keeping order; one pass.
    // drop takes a std::string_view.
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

    const std::vector<std::string_view>& lines() const { return lines_; }
    // A copy of the lines, for the few that need them as strings.
    std::vector<std::string> copyLines() const { return {lines_.begin(), lines_.end()}; }

    // Replaces the contents with the file's lines. A line ends at CR LF, CR or
    // LF; the last one needs no end. "Cannot open file %s" when unreadable.
    // state: what the file was as it was read. watcher: sees the lines. help:
    // is offered the block the bytes go into.
    void loadFromFile(const Path& path, FileState* state = nullptr, LineWatcher* watcher = nullptr,
                      FillHelp* help = nullptr);
    // Writes every line ended by CR LF, replacing the file in one rename so a
    // failure never leaves a torn file. "Cannot create file %s" on failure.
    FileState saveToFile(const Path& path) const;
    // The file's bytes: every line ended by CR LF.
    std::string joined() const;
    // The same bytes into a sink, without the whole file in memory.
    void writeTo(ByteSink& sink) const;

    static std::vector<std::string> splitLines(const std::string& bytes);
    // The same lines as views into the bytes.
    static std::vector<std::string_view> splitLineViews(std::string_view bytes);
    // Replaces the contents with lines that are views into bytes (a block
    // split elsewhere), which the list then holds.
    void assign(std::shared_ptr<const std::string> bytes, std::vector<std::string_view> lines);
    // Replaces the contents with copies of these lines, which may be views
    // into this list.
    void assignCopies(const std::vector<std::string_view>& lines);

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

    void noteBreaks(std::string_view line);
    // Keeps a line apart from the file's bytes; gives its view.
    std::string_view keep(std::string line);
    // Puts every line into one new block once the lines kept apart outnumber
    // the list's own (and a thousand), so that a list edited for long does
    // not keep every line it ever held. Only where a view may be let go (an
    // add or an insert).
    void compactIfWasteful();
    // Puts copies of the lines into one new block, in place of the contents.
    void repack(const std::vector<std::string_view>& lines);
    // The lines now view `bytes`, which `holder` keeps.
    void takeLinesOf(std::shared_ptr<const void> holder, std::string_view bytes,
                     std::vector<std::string_view> lines);
    // The same for lines as a file holds them: a new content, without breaks.
    void readLines(std::shared_ptr<const void> holder, std::string_view bytes,
                   std::vector<std::string_view> lines);

    std::vector<std::string_view> lines_;
    // The bytes the lines were read from (shared by copies: never changed),
    // what holds them, and the lines set or added since.
    std::shared_ptr<const void> holder_;
    std::string_view bytes_;
    std::deque<std::string> kept_;
    Revision revision_;
    // Some line may hold a CR or an LF; never so for lines read from a file.
    bool mayHoldBreaks_ = false;
};

} // namespace bw
