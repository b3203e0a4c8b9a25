/*
 * Grows a file in place: it is cut to `at` bytes, the new bytes are written there and flushed, and
 * on failure it is cut back before the error is thrown with the system's reason.
 */
#include "platform/fileappend.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/error.h"
#include "platform/fileprimitives.h"
#include "platform/filereading.h"

namespace bw {

using namespace files;

FileState appendToFile(const Path& path, std::uint64_t at, const std::string& bytes)
{
    const bool existed = fileExists(path);
    // The umask can only be read by setting it, so it is set to 0 and restored at once. The file
    // is then created with 0666 less that mask, as a plain creation would be.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666 & ~mask);
    if (fd < 0)
        throwCannotCreate(path, reasonFor(errno, path.native()));
    int err = 0;
    if (::ftruncate(fd, static_cast<off_t>(at)) != 0 || ::lseek(fd, static_cast<off_t>(at), SEEK_SET) < 0 ||
        !writeAll(fd, bytes.data(), bytes.size()) || ::fsync(fd) != 0)
        err = errno;
    // After a failure the file is cut back to `at`, so a partial write leaves nothing behind; the
    // reason thrown is still that of the first error.
    if (err && ::ftruncate(fd, static_cast<off_t>(at)) == 0)
        ::fsync(fd);
    struct stat st {};
    FileState after;
    // The state comes from the open descriptor before it is closed, so it describes the file as
    // written.
    if (!err && ::fstat(fd, &st) == 0)
        after = stateOf(st);
    if (::close(fd) != 0 && !err)
        err = errno;
    // A new file's name must last as its content does.
    if (!err && !existed)
        err = syncFolder(folderOf(path.native()));
    if (err)
        throwCannotCreate(path, reasonFor(err, path.native()));
    return after;
}

bool writeBitsOff(const Path& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && noWriteBits(st);
}

void removeFile(const Path& path)
{
    ::unlink(path.c_str());
}

} // namespace bw
