#include "platform/stringlist.h"

#include "platform/atomicfile.h"
#include "platform/eraseplaces.h"
#include "platform/error.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>

namespace bw {

const std::string& StringList::at(int index) const
{
    if (index < 0 || index >= count())
        throwListIndexError(index);
    return lines_[static_cast<std::size_t>(index)];
}

void StringList::set(int index, std::string line)
{
    if (index < 0 || index >= count())
        throwListIndexError(index);
    noteBreaks(line);
    lines_[static_cast<std::size_t>(index)] = std::move(line);
    revision_.bump(Edit::Set, index);
}

void StringList::insert(int index, std::string line)
{
    if (index < 0 || index > count())
        throwListIndexError(index);
    noteBreaks(line);
    lines_.insert(lines_.begin() + index, std::move(line));
    revision_.bump(Edit::Insert, index);
}

void StringList::remove(int index)
{
    if (index < 0 || index >= count())
        throwListIndexError(index);
    lines_.erase(lines_.begin() + index);
    revision_.bump(Edit::Remove, index);
}

void StringList::removeLines(const std::vector<std::size_t>& at)
{
    for (std::size_t i = 0; i < at.size(); ++i)
        if (at[i] >= lines_.size() || (i > 0 && at[i] <= at[i - 1]))
            throwListIndexError(static_cast<int>(std::min<std::size_t>(at[i], INT_MAX)));
    if (at.size() == 1) {
        remove(static_cast<int>(at.front()));
        return;
    }
    if (at.empty())
        return;
    erasePlaces(lines_, at);
    revision_.bump();
}

void StringList::Revision::bump(Edit::Kind kind, int index)
{
    value = next();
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

bool holdsBreak(const std::string& line)
{
    return std::memchr(line.data(), '\n', line.size()) || std::memchr(line.data(), '\r', line.size());
}

// The first CR or LF in [p, end), or end. Eight bytes at a time: a line
// is short, so a call per line to a library search costs more than the
// search.
const char* nextBreak(const char* p, const char* end)
{
    constexpr std::uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    constexpr std::uint64_t crs = ones * '\r', lfs = ones * '\n';
    while (end - p >= 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        if constexpr (std::endian::native == std::endian::big)
            w = __builtin_bswap64(w);
        const std::uint64_t a = w ^ crs, b = w ^ lfs;
        // The lowest byte that is zero in a or in b sets its high bit (bits
        // above it may be set falsely; they are not looked at).
        const std::uint64_t hit = (((a - ones) & ~a) | ((b - ones) & ~b)) & highs;
        if (hit)
            return p + std::countr_zero(hit) / 8;
        p += 8;
    }
    while (p < end && *p != '\r' && *p != '\n')
        ++p;
    return p;
}

// Splits bytes that come in pieces into lines; a line ends at CR LF, CR or
// LF, and a line or a CR LF may straddle two pieces.
class LineSplitter {
public:
    explicit LineSplitter(std::vector<std::string>& out) : out_(out) {}
    void add(const char* p, std::size_t size)
    {
        const char* const end = p + size;
        if (afterCr_ && p < end) {
            afterCr_ = false;
            if (*p == '\n')
                ++p;
        }
        while (p < end) {
            const char* stop = nextBreak(p, end);
            if (stop == end) {
                partial_.append(p, end);
                return;
            }
            if (partial_.empty()) {
                out_.emplace_back(p, stop);
            } else {
                partial_.append(p, stop);
                out_.push_back(std::move(partial_));
                partial_.clear();
            }
            p = stop + 1;
            if (*stop == '\r') {
                if (p == end)
                    afterCr_ = true;
                else if (*p == '\n')
                    ++p;
            }
        }
    }
    // The last line needs no end.
    void finish()
    {
        if (!partial_.empty())
            out_.push_back(std::move(partial_));
        partial_.clear();
    }

private:
    std::vector<std::string>& out_;
    std::string partial_;
    bool afterCr_ = false;
};

// Appends the lines of the bytes.
void appendLines(std::vector<std::string>& out, const char* bytes, std::size_t size)
{
    LineSplitter split(out);
    split.add(bytes, size);
    split.finish();
}

// A guess at the count of lines from the collection's typical line, so
// that the list is rarely moved as it grows.
std::size_t likelyLines(std::uint64_t bytes)
{
    return static_cast<std::size_t>(std::min<std::uint64_t>(bytes, kMaxReadBytes) / 48 + 1);
}

} // namespace

void StringList::noteBreaks(const std::string& line)
{
    if (!mayHoldBreaks_ && holdsBreak(line))
        mayHoldBreaks_ = true;
}

std::vector<std::string> StringList::splitLines(const std::string& bytes)
{
    std::vector<std::string> out;
    out.reserve(likelyLines(bytes.size()));
    appendLines(out, bytes.data(), bytes.size());
    return out;
}

bool StringList::splitLineBreaks()
{
    if (!mayHoldBreaks_)
        return false;
    mayHoldBreaks_ = false;
    if (std::none_of(lines_.begin(), lines_.end(), holdsBreak))
        return false;
    std::vector<std::string> out;
    out.reserve(lines_.size());
    for (auto& line : lines_) {
        if (!holdsBreak(line)) {
            out.push_back(std::move(line));
            continue;
        }
        // Exactly what the written bytes read back as: the line's pieces,
        // the last one ended by the CR LF written after it.
        const std::string written = line + "\r\n";
        appendLines(out, written.data(), written.size());
    }
    lines_ = std::move(out);
    revision_.bump();
    return true;
}

void StringList::loadFromFile(const Path& path, FileState* state)
{
    // Split as it is read, while each piece is still in the cache, and
    // without the whole file's bytes in memory beside its lines.
    std::vector<std::string> lines;
    LineSplitter split(lines);
    readFileInPieces(
        path, state, [&](std::uint64_t size) { lines.reserve(likelyLines(size)); },
        [&](const char* data, std::size_t size) { split.add(data, size); });
    split.finish();
    lines_ = std::move(lines);
    mayHoldBreaks_ = false;
    revision_.bump();
}

FileState StringList::saveToFile(const Path& path) const
{
    std::vector<FileWrite> one(1);
    one[0].path = path;
    one[0].produce = [this](ByteSink& sink) { writeTo(sink); };
    writeFilesAtomically(one);
    return one[0].written;
}

void StringList::writeTo(ByteSink& sink) const
{
    for (const auto& l : lines_) {
        sink.append(l);
        sink.append("\r\n");
    }
}

std::string StringList::joined() const
{
    std::size_t total = 0;
    for (const auto& l : lines_)
        total += l.size() + 2;
    std::string bytes;
    bytes.reserve(total);
    for (const auto& l : lines_) {
        bytes += l;
        bytes += "\r\n";
    }
    return bytes;
}

} // namespace bw
