#include "platform/filereading.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/error.h"
#include "platform/fileprimitives.h"

namespace bw {

using namespace files;

bool sameContent(const Path& path, FileState& known)
{
    const FileState now = fileStateOf(path);
    if (now == known && (known.contentHash == 0 || !known.mayHideAChange()))
        return true;
    if (!now.exists || !known.exists || now.size != known.size || known.contentHash == 0)
        return false;
    try {
        const FileState read = hashWholeFile(path);
        if (read.contentHash != known.contentHash)
            return false;
        known = read;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

FileState fileStateOf(const Path& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return {};
    return stateOf(st);
}

bool fileExists(const Path& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool somethingAt(const Path& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool isRegularFile(const Path& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void makeFolder(const Path& path)
{
    if (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST)
        throwCannotCreate(path, errno);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        throwCannotCreate(path, ENOTDIR);
}

namespace {

template <class Why> [[noreturn]] void closeAndThrow(int fd, const Path& path, Why why)
{
    ::close(fd);
    throwCannotOpen(path, why);
}

// Opens a regular file of at most kMaxReadBytes for reading; "Cannot open
// file %s" with the reason otherwise. opened: its state as opened.
int openForReading(const Path& path, struct stat& opened)
{
    if (!g_failRead.empty() && path == g_failRead)
        throwCannotOpen(path, EIO);
    // Without blocking: a named pipe must not hang the program on open.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        throwCannotOpen(path, errno);
    if (::fstat(fd, &opened) != 0)
        closeAndThrow(fd, path, errno);
    // A pipe or a device (a link to /dev/zero) has no end to read to.
    if (!S_ISREG(opened.st_mode)) {
        if (S_ISDIR(opened.st_mode))
            closeAndThrow(fd, path, EISDIR);
        closeAndThrow(fd, path, "Not a regular file");
    }
    if (static_cast<std::uint64_t>(opened.st_size) > kMaxReadBytes)
        closeAndThrow(fd, path, EFBIG);
    return fd;
}

// Reads the whole regular file into the space room() gives for each read,
// handing it to `piece` a part at a time; the checks and errors of
// readWholeFile. state: what the file was as it was read (without the
// content's hash). sized(bytes) comes first, with the size the file has when
// it is opened.
template <class Sized, class Room, class Piece>
void readPiecesInto(const Path& path, FileState* state, Sized&& sized, Room&& room, Piece&& piece)
{
    struct stat opened {};
    const int fd = openForReading(path, opened);
    sized(static_cast<std::uint64_t>(opened.st_size));
    std::uint64_t total = 0;
    for (;;) {
        const std::span<char> into = room();
        ssize_t n = ::read(fd, into.data(), std::min(into.size(), kReadPiece));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            closeAndThrow(fd, path, errno);
        }
        if (n == 0)
            break;
        total += static_cast<std::uint64_t>(n);
        // A file that grows while it is read is held to the same limit.
        if (total > kMaxReadBytes)
            closeAndThrow(fd, path, EFBIG);
        piece(into.data(), static_cast<std::size_t>(n));
    }
    struct stat st {};
    if (state)
        *state = ::fstat(fd, &st) == 0 ? stateOf(st) : FileState{};
    ::close(fd);
}

// readPiecesInto a buffer of its own, in pieces small enough to stay in the
// cache while they are hashed.
template <class Sized, class Piece>
void readPieces(const Path& path, FileState* state, Sized&& sized, Piece&& piece)
{
    const std::unique_ptr<char[]> buf(new char[kReadPiece]);
    readPiecesInto(
        path, state, sized, [&] { return std::span<char>(buf.get(), kReadPiece); }, piece);
}

} // namespace

std::string readWholeFile(const Path& path, FileState* state, ContentHash* hashed)
{
    std::string bytes;
    ContentHash hash;
    const auto sized = [&](std::uint64_t size) { bytes.reserve(size); };
    readPieces(path, state, sized, [&](const char* data, std::size_t size) {
        bytes.append(data, size);
        if (state || hashed)
            hash.add(data, size);
    });
    if (state)
        state->contentHash = hash.value();
    if (hashed)
        *hashed = hash;
    return bytes;
}

void readFileInto(const Path& path, FileState* state, const std::function<void(std::uint64_t)>& sized,
                  const std::function<std::span<char>()>& room,
                  const std::function<void(const char*, std::size_t)>& piece)
{
    ContentHash hash;
    readPiecesInto(path, state, sized, room, [&](const char* data, std::size_t size) {
        if (state)
            hash.add(data, size);
        piece(data, size);
    });
    if (state)
        state->contentHash = hash.value();
}

FileState openedFileState(const Path& path)
{
    struct stat opened {};
    ::close(openForReading(path, opened));
    return stateOf(opened);
}

FileState hashWholeFile(const Path& path)
{
    FileState state;
    ContentHash hash;
    readPieces(
        path, &state, [](std::uint64_t) {},
        [&](const char* data, std::size_t size) { hash.add(data, size); });
    state.contentHash = hash.value();
    return state;
}

} // namespace bw
