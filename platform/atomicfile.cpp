#include "platform/atomicfile.h"

#include "platform/error.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <pwd.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace bw {

namespace {
std::optional<std::size_t> g_failAfter;
Path g_failRead;
std::function<void()> g_betweenRenames;
std::uint64_t g_inodeOffset = 0;

constexpr const char* kTempSuffix = ".new~";

FileState stateOf(const struct stat& st)
{
    FileState s;
    s.exists = true;
    s.device = static_cast<std::uint64_t>(st.st_dev);
    s.inode = static_cast<std::uint64_t>(st.st_ino) + g_inodeOffset;
    s.size = static_cast<std::uint64_t>(st.st_size);
    s.mtimeNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.ctimeNs = static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return s;
}

// Sets errno when it fails, as a real write would.
bool writeAll(int fd, const std::string& bytes)
{
    std::size_t limit = bytes.size();
    bool injected = false;
    if (g_failAfter && *g_failAfter < limit) {
        limit = *g_failAfter;
        injected = true;
    }
    std::size_t done = 0;
    while (done < limit) {
        ssize_t n = ::write(fd, bytes.data() + done, limit - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    if (injected)
        errno = ENOSPC;
    return !injected;
}

std::string folderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

std::string baseOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Where a write of this path lands: the path itself, or the target of the
// link standing there. 0, or the errno that forbids it.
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

// A file the user made read-only keeps its content: the mode bits decide
// (they bind root too, which the kernel would let through).
int refusesReplacement(const std::string& target, const struct stat& st)
{
    if (noWriteBits(st))
        return EACCES;
    if (::access(target.c_str(), W_OK) != 0 && errno != ENOENT)
        return errno;
    return 0;
}

// 0 or the errno of the failure. A file system that cannot flush a folder at
// all says so with one of these; that is no failure of this write.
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

// The system's reason, and whose the file is when it belongs to another user:
// a file left behind by a run as root cannot be replaced, and "Permission
// denied" alone does not say why.
std::string reasonFor(int err, const std::string& target)
{
    std::string reason = systemReason(err);
    if (err != EACCES && err != EPERM)
        return reason;
    struct stat st {};
    std::string owned = target;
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
    if (::getpwuid_r(st.st_uid, &pw, buf, sizeof buf, &found) == 0 && found)
        name = found->pw_name;
    return reason + " (" + (owned == target ? "owned by " : "its folder is owned by ") + name + ")";
}

struct Pending {
    std::string temp;
};

void removeTemps(std::vector<Pending>& pending, std::size_t from)
{
    for (std::size_t i = from; i < pending.size(); ++i)
        if (!pending[i].temp.empty())
            ::unlink(pending[i].temp.c_str());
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
    int fd = createTempBeside(target, baseOf(target) + ".", kTempSuffix, p.temp);
    if (fd < 0)
        return errno;
    int err = 0;
    if (!writeAll(fd, *f.bytes) || ::fsync(fd) != 0)
        err = errno;
    struct stat st {};
    if (!err && ::fstat(fd, &st) == 0) {
        f.written = stateOf(st);
        f.written.contentHash = f.hash != 0 ? f.hash : contentHashOf(*f.bytes);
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

void failWritesAfterBytes(std::optional<std::size_t> bytes)
{
    g_failAfter = bytes;
}
void failReadsOf(const Path& path)
{
    g_failRead = path;
}
void betweenRenames(std::function<void()> hook)
{
    g_betweenRenames = std::move(hook);
}
void renumberInodes(std::uint64_t offset)
{
    g_inodeOffset = offset;
}

bool sameContent(const Path& path, FileState& known)
{
    const FileState now = fileStateOf(path);
    if (now == known)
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

// Reads the whole regular file, handing it to `piece` a part at a time; the
// checks and errors of readWholeFile. state: what the file was as it was read
// (without the content's hash). sized(bytes) comes first, with the size the
// file has when it is opened.
template <class Sized, class Piece>
void readPieces(const Path& path, FileState* state, Sized&& sized, Piece&& piece)
{
    if (!g_failRead.empty() && path == g_failRead)
        throwCannotOpen(path, EIO);
    // Without blocking: a named pipe must not hang the program on open.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        throwCannotOpen(path, errno);
    const auto fail = [&](auto why) {
        ::close(fd);
        throwCannotOpen(path, why);
    };
    struct stat opened {};
    if (::fstat(fd, &opened) != 0)
        fail(errno);
    // A pipe or a device (a link to /dev/zero) has no end to read to.
    if (!S_ISREG(opened.st_mode)) {
        if (S_ISDIR(opened.st_mode))
            fail(EISDIR);
        fail("Not a regular file");
    }
    if (static_cast<std::uint64_t>(opened.st_size) > kMaxReadBytes)
        fail(EFBIG);
    sized(static_cast<std::uint64_t>(opened.st_size));
    // Pieces small enough to stay in the cache while they are hashed.
    const std::unique_ptr<char[]> buf(new char[kReadPiece]);
    std::uint64_t total = 0;
    for (;;) {
        ssize_t n = ::read(fd, buf.get(), kReadPiece);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(errno);
        }
        if (n == 0)
            break;
        total += static_cast<std::uint64_t>(n);
        // A file that grows while it is read is held to the same limit.
        if (total > kMaxReadBytes)
            fail(EFBIG);
        piece(buf.get(), static_cast<std::size_t>(n));
    }
    struct stat st {};
    if (state)
        *state = ::fstat(fd, &st) == 0 ? stateOf(st) : FileState{};
    ::close(fd);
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

void readFileInPieces(const Path& path, FileState* state, const std::function<void(std::uint64_t)>& sized,
                      const std::function<void(const char*, std::size_t)>& piece)
{
    ContentHash hash;
    readPieces(path, state, sized, [&](const char* data, std::size_t size) {
        if (state)
            hash.add(data, size);
        piece(data, size);
    });
    if (state)
        state->contentHash = hash.value();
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

void writeFilesAtomically(std::vector<FileWrite>& files, const BeforeReplace& beforeReplace)
{
    std::vector<Pending> pending(files.size());
    for (auto& f : files)
        f.replaced = false;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (int err = writeTemp(files[i], pending[i])) {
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
    std::size_t limit = bytes.size();
    bool injected = false;
    if (g_failAfter && written_ + limit > *g_failAfter) {
        limit = *g_failAfter > written_ ? *g_failAfter - written_ : 0;
        injected = true;
    }
    std::size_t done = 0;
    while (done < limit) {
        const ssize_t n = ::write(fd_, bytes.data() + done, limit - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(errno);
        }
        done += static_cast<std::size_t>(n);
    }
    written_ += done;
    if (injected)
        fail(ENOSPC);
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

namespace bw {

FileState appendToFile(const Path& path, std::uint64_t at, const std::string& bytes)
{
    const bool existed = fileExists(path);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666 & ~mask);
    if (fd < 0)
        throwCannotCreate(path, reasonFor(errno, path.native()));
    int err = 0;
    if (::ftruncate(fd, static_cast<off_t>(at)) != 0 || ::lseek(fd, static_cast<off_t>(at), SEEK_SET) < 0 ||
        !writeAll(fd, bytes) || ::fsync(fd) != 0)
        err = errno;
    if (err && ::ftruncate(fd, static_cast<off_t>(at)) == 0)
        ::fsync(fd);
    struct stat st {};
    FileState after;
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
