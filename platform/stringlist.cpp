/*
 * Keeps a list of lines as string_views. Most of them point into one shared block of bytes
 * (holder_, bytes_) that came from a file or a repack; the rest point at strings in kept_, which
 * the list owns. Every edit bumps a revision and adds to a bounded log of edit kinds and indexes,
 * which editsSince replays. mayHoldBreaks_ notes that an added line may contain CR or LF, and
 * splitLineBreaks later splits such lines the way writing and rereading would. Files are split
 * while they are read, and written atomically with CR LF after every line.
 */
#include "platform/stringlist.h"

#include "platform/atomicfile.h"
#include "platform/byteblock.h"
#include "platform/eraseplaces.h"
#include "platform/error.h"
#include "platform/linesplitter.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <functional>

namespace bw {

StringList::StringList(const StringList& other)
    : holder_(other.holder_), bytes_(other.bytes_), mayHoldBreaks_(other.mayHoldBreaks_)
{
    // The file's bytes are shared; the lines kept apart are the other's own.
    lines_.reserve(other.lines_.size());
    // A list moved from still knows where its bytes were; they are not its
    // own any more.
    const char* const from = holder_ ? bytes_.data() : nullptr;
    // A moved-from source has no holder, so from and to stay null and every line is copied into
    // this list's kept_.
    const char* const to = holder_ ? from + bytes_.size() : nullptr;
    // std::less orders any two pointers, which the built-in < does not promise for pointers into
    // different objects.
    const std::less<const char*> before;
    // A line inside the shared bytes is shared as it is; any other line lives in the source's
    // kept_ and is copied into this list's own.
    for (const std::string_view line : other.lines_)
        lines_.push_back(
            from && !before(line.data(), from) && before(line.data(), to) ? line : keep(std::string(line)));
}

StringList& StringList::operator=(const StringList& other)
{
    // Builds a copy with the copy constructor, which gives this list its own copies of lines kept
    // outside the shared bytes, and assigns that copy over this list.
    if (this != &other)
        *this = StringList(other);
    return *this;
}

std::string_view StringList::at(int index) const
{
    // Valid indexes run from 0 to count() - 1; anything else throws.
    if (index < 0 || index >= count())
        throwListIndexError(index);
    return lines_[static_cast<std::size_t>(index)];
}

std::string_view StringList::keep(std::string line)
{
    // The returned view points at the string now held in kept_.
    return kept_.emplace_back(std::move(line));
}

void StringList::set(int index, std::string line)
{
    if (index < 0 || index >= count())
        throwListIndexError(index);
    noteBreaks(line);
    // The old line's storage is not freed: a kept string stays in kept_ until a repack or clear.
    lines_[static_cast<std::size_t>(index)] = keep(std::move(line));
    revision_.bump(Edit::Set, index);
}

void StringList::add(std::string line)
{
    noteBreaks(line);
    // Compacted before the new line is kept. The repack empties kept_, and the new line's string
    // then goes into the fresh kept_.
    compactIfWasteful();
    lines_.push_back(keep(std::move(line)));
    revision_.bump(Edit::Insert, count() - 1);
}

void StringList::insert(int index, std::string line)
{
    if (index < 0 || index > count())
        throwListIndexError(index);
    noteBreaks(line);
    compactIfWasteful();
    lines_.insert(lines_.begin() + index, keep(std::move(line)));
    revision_.bump(Edit::Insert, index);
}

void StringList::remove(int index)
{
    if (index < 0 || index >= count())
        throwListIndexError(index);
    lines_.erase(lines_.begin() + index);
    revision_.bump(Edit::Remove, index);
}

void StringList::clear()
{
    lines_.clear();
    // The views are cleared before the storage they point into is freed.
    kept_.clear();
    holder_.reset();
    bytes_ = {};
    mayHoldBreaks_ = false;
    revision_.bump();
}

void StringList::compactIfWasteful()
{
    // With 1500 kept strings and 1000 lines, both tests hold and the live lines are copied into
    // one block. With 1000 kept strings it waits, because a repack costs a copy of every line.
    if (kept_.size() >= 1024 && kept_.size() > lines_.size())
        repack(lines_);
}

void StringList::repack(const std::vector<std::string_view>& lines)
{
    std::size_t total = 0;
    for (const std::string_view line : lines)
        total += line.size();
    // The block gets the total size up front, so the appends do not move it and each view stays
    // valid.
    auto bytes = std::make_shared<ByteBlock>(total);
    std::vector<std::string_view> views;
    views.reserve(lines.size());
    for (const std::string_view line : lines) {
        // The view is taken at end() before the append, which is exactly where that line's bytes
        // land.
        views.emplace_back(bytes->end(), line.size());
        bytes->append(line.data(), line.size());
    }
    const std::string_view all(bytes->data(), bytes->size());
    // takeLinesOf drops kept_ and the old holder, because the new views point only into the new
    // block.
    takeLinesOf(std::move(bytes), all, std::move(views));
}

void StringList::assignCopies(const std::vector<std::string_view>& lines)
{
    repack(lines);
    // Rebuilt from scratch, because the copies may contain breaks that the old flag did not cover.
    mayHoldBreaks_ = false;
    for (const std::string_view line : lines_)
        noteBreaks(line);
    revision_.bump();
}

void StringList::takeLinesOf(std::shared_ptr<const void> holder, std::string_view bytes,
                             std::vector<std::string_view> lines)
{
    lines_ = std::move(lines);
    kept_.clear();
    holder_ = std::move(holder);
    bytes_ = bytes;
}

void StringList::removeLines(const std::vector<std::size_t>& at)
{
    // Indexes must be strictly increasing and in range. {2,5,5} throws with 5 at the third entry,
    // before anything is removed.
    for (std::size_t i = 0; i < at.size(); ++i)
        if (at[i] >= lines_.size() || (i > 0 && at[i] <= at[i - 1]))
            throwListIndexError(static_cast<int>(std::min<std::size_t>(at[i], INT_MAX)));
    // A single removal goes through remove and is logged as one Remove edit; several removals are
    // logged only by the bare bump below.
    if (at.size() == 1) {
        remove(static_cast<int>(at.front()));
        return;
    }
    // An empty list of indexes leaves the lines and the revision untouched.
    if (at.empty())
        return;
    erasePlaces(lines_, at);
    revision_.bump();
}

void StringList::Revision::bump(Edit::Kind kind, int index)
{
    value = next();
    // A full log is emptied rather than trimmed, and editsFrom becomes the current revision. The
    // edit that filled the log is not recorded, so a caller at an older revision now gets nullopt.
    if (edits.size() == kEditsKept) {
        editsFrom = value;
        edits.clear();
        return;
    }
    edits.push_back({value, {kind, index}});
}

std::optional<std::vector<StringList::Edit>> StringList::editsSince(std::uint64_t since) const
{
    const auto& edits = revision_.edits;
    std::size_t first = 0;
    // A caller at editsFrom gets the whole log. One at a logged revision gets the edits after it:
    // with revisions 7, 8 and 9 logged, since = 8 gives only 9's edit. Any other revision gets
    // nullopt.
    if (since != revision_.editsFrom) {
        const auto at = std::lower_bound(edits.begin(), edits.end(), since,
                                         [](const auto& e, std::uint64_t r) { return e.first < r; });
        if (at == edits.end() || at->first != since)
            return std::nullopt;
        first = static_cast<std::size_t>(at - edits.begin()) + 1;
    }
    std::vector<Edit> out;
    out.reserve(edits.size() - first);
    for (std::size_t i = first; i < edits.size(); ++i)
        out.push_back(edits[i].second);
    return out;
}

namespace {

bool holdsBreak(std::string_view line)
{
    // A CR alone counts as a break, as well as an LF.
    return std::memchr(line.data(), '\n', line.size()) || std::memchr(line.data(), '\r', line.size());
}

// A guess at the count of lines from the collection's typical line, so
// that the list is rarely moved as it grows.
std::size_t likelyLines(std::uint64_t bytes)
{
    // A 4800-byte file reserves room for 101 lines. The size is capped at kMaxReadBytes, so a huge
    // reported size cannot ask for more.
    return static_cast<std::size_t>(std::min<std::uint64_t>(bytes, kMaxReadBytes) / 48 + 1);
}

} // namespace

void StringList::noteBreaks(std::string_view line)
{
    // Only ever set here. splitLineBreaks, clear and the bulk loads clear it, so it can still be
    // true after the lines with breaks have gone.
    if (!mayHoldBreaks_ && holdsBreak(line))
        mayHoldBreaks_ = true;
}

std::vector<std::string> StringList::splitLines(const std::string& bytes)
{
    const std::vector<std::string_view> lines = splitLineViews(bytes);
    return {lines.begin(), lines.end()};
}

std::vector<std::string_view> StringList::splitLineViews(std::string_view bytes)
{
    std::vector<std::string_view> out;
    out.reserve(likelyLines(bytes.size()));
    eachLine(bytes, [&](std::string_view line) { out.push_back(line); });
    return out;
}

void StringList::assign(std::shared_ptr<const std::string> bytes, std::vector<std::string_view> lines)
{
    const std::string_view all = bytes ? std::string_view(*bytes) : std::string_view();
    readLines(std::move(bytes), all, std::move(lines));
}

void StringList::readLines(std::shared_ptr<const void> holder, std::string_view bytes,
                           std::vector<std::string_view> lines)
{
    takeLinesOf(std::move(holder), bytes, std::move(lines));
    // Lines handed in whole are taken as already split, so none is marked as holding a break.
    mayHoldBreaks_ = false;
    revision_.bump();
}

bool StringList::splitLineBreaks()
{
    // Cheap exit when no added line could hold a break; the flag is cleared either way.
    if (!mayHoldBreaks_)
        return false;
    mayHoldBreaks_ = false;
    if (std::none_of(lines_.begin(), lines_.end(), holdsBreak))
        return false;
    std::vector<std::string_view> out;
    out.reserve(lines_.size());
    for (const std::string_view line : lines_) {
        if (!holdsBreak(line)) {
            out.push_back(line);
            continue;
        }
        // Exactly what the written bytes read back as: the line's pieces,
        // the last one ended by the CR LF written after it.
        const std::string written = std::string(line) + "\r\n";
        eachLine(written, [&](std::string_view piece) { out.push_back(keep(std::string(piece))); });
    }
    lines_ = std::move(out);
    revision_.bump();
    return true;
}

void StringList::loadFromFile(const Path& path, FileState* state, LineWatcher* watcher, FillHelp* help)
{
    // The file's bytes are read straight into one block, and split as they
    // come in, while each piece is still in the cache.
    auto bytes = std::make_shared<ByteBlock>(0);
    std::vector<std::string_view> lines;
    LineSplitter split;
    const auto line = [&](std::size_t at, std::size_t size) {
        lines.emplace_back(bytes->data() + at, size);
        if (watcher)
            watcher->line(lines.back());
    };
    readFileInto(
        path, state,
        [&](std::uint64_t size) {
            // One byte over, for the read that finds the end.
            bytes = std::make_shared<ByteBlock>(static_cast<std::size_t>(size) + 1);
            if (help)
                help->offer(bytes);
            lines.reserve(likelyLines(size));
            if (watcher)
                watcher->sized(size);
        },
        [&] {
            // A full block of capacity 1001 becomes 2003. Each view is moved to the same offset in
            // the new block, and the capacity is capped at kMaxReadBytes + 1.
            if (bytes->size() == bytes->capacity()) {
                // A file that grew while it was read: the lines so far move
                // with the bytes.
                // Past the most a read takes, the read fails anyway.
                auto grown = std::make_shared<ByteBlock>(static_cast<std::size_t>(
                    std::min<std::uint64_t>(2 * bytes->capacity() + 1, kMaxReadBytes + 1)));
                grown->append(bytes->data(), bytes->size());
                for (std::string_view& l : lines)
                    l = std::string_view(grown->data() + (l.data() - bytes->data()), l.size());
                bytes = std::move(grown);
                if (help)
                    help->offer(bytes);
            }
            // Ensures room for at least one more piece; the span handed back is all the free space
            // after the bytes read.
            bytes->prepare(bytes->size() + kReadPiece);
            return std::span<char>(bytes->end(), bytes->capacity() - bytes->size());
        },
        [&](const char*, std::size_t size) {
            bytes->grew(size);
            // The splitter is passed the current data pointer and size each time, because the
            // block may have moved since the last piece.
            split.scan(bytes->data(), bytes->size(), line);
        });
    // Ends a last line that has no break after it.
    split.finish(bytes->size(), line);
    const std::string_view all(bytes->data(), bytes->size());
    readLines(std::move(bytes), all, std::move(lines));
}

FileState StringList::saveToFile(const Path& path) const
{
    std::vector<FileWrite> one(1);
    one[0].path = path;
    // The producer writes straight to the sink, so the whole text is never built in memory.
    one[0].produce = [this](ByteSink& sink) { writeTo(sink); };
    writeFilesAtomically(one);
    return one[0].written;
}

void StringList::writeTo(ByteSink& sink) const
{
    for (const std::string_view l : lines_) {
        sink.append(l);
        // CR LF follows every line, the last included; an empty list writes nothing.
        sink.append("\r\n");
    }
}

std::string StringList::joined() const
{
    std::size_t total = 0;
    // Two bytes per line for the CR LF, so the reserve covers the whole result.
    for (const std::string_view l : lines_)
        total += l.size() + 2;
    std::string bytes;
    bytes.reserve(total);
    for (const std::string_view l : lines_) {
        bytes += l;
        bytes += "\r\n";
    }
    return bytes;
}

} // namespace bw
