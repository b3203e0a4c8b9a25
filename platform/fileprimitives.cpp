/*
 * Low-level POSIX helpers shared by the file modules, and the settings of their test seams. A stat
 * becomes a FileState, and buffers are written out in full. Before a write, the code learns where
 * it lands and whether it is refused, and a folder flush makes a new name last. A refusal is
 * explained with its owner. The setters at the end only store values, which these helpers and the
 * readers consult on each call.
 */
#include "platform/fileprimitives.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include "platform/error.h"

namespace bw {

namespace files {

// When set, a write that reaches past this many bytes from the file's start stops there and fails
// with ENOSPC.
std::optional<std::size_t> g_failAfter;
Path g_failRead;
std::function<void()> g_betweenRenames;
// Added to every inode stateOf reports, so that a file system that renumbers its files can be
// mimicked.
std::uint64_t g_inodeOffset = 0;

FileState stateOf(const struct stat& st)
{
    FileState s;
    s.exists = true;
    s.device = static_cast<std::uint64_t>(st.st_dev);
    s.inode = static_cast<std::uint64_t>(st.st_ino) + g_inodeOffset;
    s.size = static_cast<std::uint64_t>(st.st_size);
    // Nanoseconds since the epoch: tv_sec 2 with tv_nsec 500 gives 2000000500.
    s.mtimeNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.ctimeNs = static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    s.seenNs = static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
    return s;
}

bool writeAll(int fd, const char* data, std::size_t size, std::uint64_t before)
{
    std::size_t limit = size;
    bool injected = false;
    // Example: a limit of 100, before 60 and size 50 gives 110 > 100, so only 40 bytes are written
    // and the call fails.
    if (g_failAfter && before + size > *g_failAfter) {
        limit = *g_failAfter > before ? static_cast<std::size_t>(*g_failAfter - before) : 0;
        injected = true;
    }
    std::size_t done = 0;
    while (done < limit) {
        ssize_t n = ::write(fd, data + done, limit - done);
        if (n < 0) {
            // An interrupted write is retried, and a short write loops on for the rest.
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    // ENOSPC is set after the loop, so the bytes below the limit stay written, as a full disk
    // would leave them.
    if (injected)
        errno = ENOSPC;
    return !injected;
}

std::string folderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    // "a/b" gives "a", "/x" keeps "/", and a name without a slash lies in ".".
    return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

std::string baseOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

int resolveTarget(const std::string& fsPath, std::string& target)
{
    target = fsPath;
    struct stat ls {};
    if (::lstat(fsPath.c_str(), &ls) != 0)
        return errno == ENOENT ? 0 : errno;
    if (S_ISLNK(ls.st_mode)) {
        // A dangling link is not silently turned into a regular file.
        char* real = ::realpath(fsPath.c_str(), nullptr);
        if (!real)
            return errno;
        target = real;
        std::free(real);
    }
    return 0;
}

bool noWriteBits(const struct stat& st)
{
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

int refusesReplacement(const std::string& target, const struct stat& st)
{
    if (noWriteBits(st))
        return EACCES;
    // ENOENT is no refusal, because a missing file can still be created.
    if (::access(target.c_str(), W_OK) != 0 && errno != ENOENT)
        return errno;
    return 0;
}

int syncFolder(const std::string& dir)
{
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0)
        return errno;
    int err = 0;
    if (::fsync(dfd) != 0 && errno != EINVAL && errno != ENOTSUP && errno != ENOSYS)
        err = errno;
    ::close(dfd);
    return err;
}

// "Permission denied" alone does not say why: a file left behind by a run as
// root cannot be replaced.
std::string reasonFor(int err, const std::string& target)
{
    std::string reason = systemReason(err);
    if (err != EACCES && err != EPERM)
        return reason;
    struct stat st {};
    std::string owned = target;
    // lstat judges a link by its own owner. A missing file, or one this user owns, is not the
    // cause.
    if (::lstat(target.c_str(), &st) != 0 || st.st_uid == ::geteuid()) {
        // Not the file then, perhaps its folder.
        owned = folderOf(target);
        if (::stat(owned.c_str(), &st) != 0 || st.st_uid == ::geteuid())
            return reason;
    }
    std::string name = "user " + std::to_string(st.st_uid);
    char buf[1024];
    passwd pw{};
    passwd* found = nullptr;
    // Without a name for the uid, "user <uid>" stays, giving for example "Permission denied (its
    // folder is owned by user 1001)".
    if (::getpwuid_r(st.st_uid, &pw, buf, sizeof buf, &found) == 0 && found)
        name = found->pw_name;
    return reason + " (" + (owned == target ? "owned by " : "its folder is owned by ") + name + ")";
}

} // namespace files

void failWritesAfterBytes(std::optional<std::size_t> bytes)
{
    files::g_failAfter = bytes;
}
void failReadsOf(const Path& path)
{
    files::g_failRead = path;
}
void betweenRenames(std::function<void()> hook)
{
    files::g_betweenRenames = std::move(hook);
}
void renumberInodes(std::uint64_t offset)
{
    files::g_inodeOffset = offset;
}

} // namespace bw
