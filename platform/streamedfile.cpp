#include "platform/streamedfile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/atomicfile.h"
#include "platform/error.h"
#include "platform/fileprimitives.h"

namespace bw {

using namespace files;

StreamedFileWrite::StreamedFileWrite(const Path& path) : path_(path)
{
    if (int err = resolveTarget(path.native(), target_))
        fail(err);
    struct stat old {};
    if (::stat(target_.c_str(), &old) == 0) {
        if (S_ISDIR(old.st_mode))
            fail(EISDIR);
        if (int err = refusesReplacement(target_, old))
            fail(err);
    }
    fd_ = createTempBeside(target_, baseOf(target_) + ".", kTempSuffix, temp_);
    if (fd_ < 0)
        fail(errno);
}

StreamedFileWrite::~StreamedFileWrite()
{
    if (fd_ >= 0)
        ::close(fd_);
    if (!temp_.empty())
        ::unlink(temp_.c_str());
}

void StreamedFileWrite::fail(int err)
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!temp_.empty())
        ::unlink(temp_.c_str());
    temp_.clear();
    throwCannotCreate(path_, reasonFor(err, target_.empty() ? path_.native() : target_));
}

void StreamedFileWrite::write(std::string_view bytes)
{
    // The test seam counts the bytes of the whole file, not of one piece.
    if (!writeAll(fd_, bytes.data(), bytes.size(), written_))
        fail(errno);
#if defined(__linux__)
    // The disk starts on these bytes now, while the next are made, so that
    // commit's flush has little left to wait for. Only a hint: a system
    // that cannot take it loses nothing. It may wait while the device's
    // queue is full, as a write would soon after.
    ::sync_file_range(fd_, static_cast<off_t>(written_), static_cast<off_t>(bytes.size()),
                      SYNC_FILE_RANGE_WRITE);
#endif
    written_ += bytes.size();
}

void StreamedFileWrite::commit()
{
    if (::fsync(fd_) != 0)
        fail(errno);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        fail(errno);
    if (::rename(temp_.c_str(), target_.c_str()) != 0)
        fail(errno);
    temp_.clear();
    if (int err = syncFolder(folderOf(target_)))
        throwCannotCreate(path_, systemReason(err));
}

} // namespace bw
