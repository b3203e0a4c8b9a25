#include "platform/atomicfile.h"

#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/error.h"
#include "platform/fileprimitives.h"

namespace bw {

using namespace files;

namespace {

struct Pending {
    std::string temp;
};

void removeTemps(std::vector<Pending>& pending, std::size_t from)
{
    for (std::size_t i = from; i < pending.size(); ++i)
        if (!pending[i].temp.empty())
            ::unlink(pending[i].temp.c_str());
}

// The version a write replaces is in the lists already, or goes to the
// backups, where nothing reads it soon: its pages in the cache are given up
// before the new file is written, which can then take them at once instead
// of growing the cache by a whole collection at every save.
constexpr std::uint64_t kDropCacheFrom = std::uint64_t(1) << 20;

void dropCachedPages(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return;
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

// Writes one new file beside its target; 0 or the errno of the failure.
int writeTemp(FileWrite& f, Pending& p)
{
    std::string target;
    if (int err = resolveTarget(f.path.native(), target))
        return err;
    f.target = Path::fromNative(target);
    struct stat old {};
    const bool hadOld = ::stat(target.c_str(), &old) == 0;
    // Found before any file is put in place, so a pair is never half-written
    // for it.
    if (hadOld && S_ISDIR(old.st_mode))
        return EISDIR;
    if (hadOld)
        if (int err = refusesReplacement(target, old))
            return err;
    if (hadOld && S_ISREG(old.st_mode) && static_cast<std::uint64_t>(old.st_size) >= kDropCacheFrom)
        dropCachedPages(target);
    int fd = createTempBeside(target, baseOf(target) + ".", kTempSuffix, p.temp);
    if (fd < 0)
        return errno;
    int err = 0;
    std::uint64_t hash = 0;
    if (f.produce) {
        try {
            ByteSink sink(fd);
            f.produce(sink);
            sink.finish();
            hash = sink.hash();
        } catch (const ByteSink::WriteFailed& failed) {
            err = failed.err;
        } catch (...) {
            ::close(fd);
            throw;
        }
    } else {
        if (!writeAll(fd, f.bytes->data(), f.bytes->size()))
            err = errno;
        hash = contentHashOf(*f.bytes);
    }
    if (!err && ::fsync(fd) != 0)
        err = errno;
    struct stat st {};
    if (!err && ::fstat(fd, &st) == 0) {
        f.written = stateOf(st);
        f.written.contentHash = hash;
    }
    if (::close(fd) != 0 && !err)
        err = errno;
    return err;
}

bool isTempOf(const std::string& entry, const std::string& base)
{
    // ".<base>.XXXXXX.new~", or "<base>.new~" left by earlier versions.
    if (entry == base + kTempSuffix)
        return true;
    const std::string head = "." + base + ".";
    const std::size_t want = head.size() + 6 + 5;
    if (entry.size() != want || entry.compare(0, head.size(), head) != 0 ||
        entry.compare(want - 5, 5, kTempSuffix) != 0)
        return false;
    for (std::size_t i = head.size(); i < head.size() + 6; ++i) {
        const char c = entry[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

} // namespace

void writeFilesAtomically(std::vector<FileWrite>& files, const BeforeReplace& beforeReplace)
{
    std::vector<Pending> pending(files.size());
    for (auto& f : files)
        f.replaced = false;
    for (std::size_t i = 0; i < files.size(); ++i) {
        int err = 0;
        try {
            err = writeTemp(files[i], pending[i]);
        } catch (...) {
            removeTemps(pending, 0);
            throw;
        }
        if (err) {
            removeTemps(pending, 0);
            const Path& where = files[i].target.empty() ? files[i].path : files[i].target;
            throwCannotCreate(files[i].path, reasonFor(err, where.native()));
        }
    }
    if (beforeReplace) {
        try {
            beforeReplace(files);
        } catch (...) {
            removeTemps(pending, 0);
            throw;
        }
    }
    // Bookkeeping first, then the files in their order.
    std::vector<std::size_t> order;
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < files.size(); ++i)
            if (files[i].bookkeeping == (pass == 0))
                order.push_back(i);
    std::set<std::string> folders;
    bool dataRenamed = false;
    for (std::size_t n = 0; n < order.size(); ++n) {
        const std::size_t i = order[n];
        if (dataRenamed && !files[i].bookkeeping && g_betweenRenames)
            g_betweenRenames();
        dataRenamed = dataRenamed || !files[i].bookkeeping;
        if (::rename(pending[i].temp.c_str(), files[i].target.c_str()) != 0) {
            const int err = errno;
            for (std::size_t m = n; m < order.size(); ++m)
                if (!pending[order[m]].temp.empty())
                    ::unlink(pending[order[m]].temp.c_str());
            for (const auto& dir : folders)
                syncFolder(dir);
            throwCannotCreate(files[i].path, reasonFor(err, files[i].target.native()));
        }
        files[i].replaced = true;
        // The rename itself changes the file's change time.
        FileState after = fileStateOf(files[i].target);
        if (after.exists && after.inode == files[i].written.inode) {
            after.contentHash = files[i].written.contentHash;
            files[i].written = after;
        }
        folders.insert(folderOf(files[i].target.native()));
    }
    // Make the renames themselves durable; a folder that cannot be flushed
    // may lose them in a crash, which the user is told.
    for (const auto& dir : folders)
        if (int err = syncFolder(dir))
            throwCannotCreate(files[order.back()].path, systemReason(err));
}

FileState writeFileAtomically(const Path& path, const std::string& bytes)
{
    std::vector<FileWrite> one(1);
    one[0].path = path;
    one[0].bytes = &bytes;
    writeFilesAtomically(one);
    return one[0].written;
}

int createTempBeside(const std::string& target, const std::string& stem, const std::string& suffix,
                     std::string& temp)
{
    // A name near the limit leaves no room for the temporary one's extra bytes.
    const bool tooLong = 1 + stem.size() + 6 + suffix.size() > NAME_MAX;
    std::string name =
        folderOf(target) + "/." + (tooLong ? std::string("bindlewick.") : stem) + "XXXXXX" + suffix;
    const int fd = ::mkostemps(name.data(), static_cast<int>(suffix.size()), O_CLOEXEC);
    if (fd < 0)
        return -1;
    // mkostemps makes it private to its owner.
    struct stat old {};
    mode_t mode = 0;
    if (::stat(target.c_str(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    // A file system without modes (FAT) refuses; the file is still good as
    // long as it is not more open than the one it replaces.
    if (::fchmod(fd, mode) != 0) {
        const int err = errno;
        struct stat now {};
        if (::fstat(fd, &now) != 0 || (now.st_mode & 07777 & ~mode) != 0) {
            ::close(fd);
            ::unlink(name.c_str());
            errno = err;
            return -1;
        }
    }
    temp = std::move(name);
    return fd;
}

int resolveWriteTarget(const Path& path, Path& target)
{
    std::string resolved;
    const int err = resolveTarget(path.native(), resolved);
    target = Path::fromNative(std::move(resolved));
    return err;
}

std::vector<Path> leftoverTempFiles(const Path& path)
{
    std::vector<Path> found;
    std::string target;
    if (resolveTarget(path.native(), target) != 0)
        return found;
    const std::string dir = folderOf(target), base = baseOf(target);
    DIR* d = ::opendir(dir.c_str());
    if (!d)
        return found;
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        struct stat st {};
        // Only our own regular files; a folder of that name is the user's.
        if (isTempOf(name, base) && ::lstat((dir + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode))
            found.push_back(Path::fromNative(dir + "/" + name));
    }
    ::closedir(d);
    return found;
}

void removeLeftoverTempFiles(const std::vector<Path>& paths)
{
    for (const auto& path : paths)
        for (const auto& temp : leftoverTempFiles(path))
            ::unlink(temp.c_str());
}

} // namespace bw
