/*
 * Makes, lists and prunes the copies in the backups folder. makeBackups lists the folder once and
 * numbers each file's copy one past the highest running number parse finds for that name. It then
 * links or copies the present file there, and adds the day's copy from that new copy when the date
 * has none yet. pruneBackups and backupsOf read the names back through parse, so an entry of any
 * other shape is never touched.
 */
#include "store/backups.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/atomicfile.h"
#include "platform/error.h"

namespace bw {

namespace {

struct Parsed {
    bool daily = false;
    std::string date;  // YYYY-MM-DD
    std::string stamp; // YYYY-MM-DD_HH-MM-SS (writes only)
    // 1 for a stamp without a suffix; an "_N" suffix gives N, which parse accepts only from 2.
    int seq = 1;
    // Where the copy stands among the writes of this folder's history; 0 for
    // names made before copies were numbered.
    long long order = 0;
};

// Newest first; the running number decides, the clock only among copies
// that have none.
bool newerWrite(const Parsed& a, const Parsed& b)
{
    // A copy with a running number always ranks above one with order 0. Stamps then compare as
    // text, which their fixed-width fields order like times.
    if (a.order != b.order)
        return a.order > b.order;
    return a.stamp != b.stamp ? a.stamp > b.stamp : a.seq > b.seq;
}

bool digitsAt(const std::string& s, std::size_t at, std::size_t n)
{
    if (at + n > s.size())
        return false;
    for (std::size_t i = at; i < at + n; ++i)
        if (s[i] < '0' || s[i] > '9')
            return false;
    return true;
}

bool isDate(const std::string& s, std::size_t at)
{
    return digitsAt(s, at, 4) && s[at + 4] == '-' && digitsAt(s, at + 5, 2) && s[at + 7] == '-' &&
           digitsAt(s, at + 8, 2);
}

// Only names the program makes are ever removed.
bool parse(const std::string& entry, const std::string& name, Parsed& out)
{
    // The dot keeps one name from claiming another's copies: for "a3.pvd", an entry starting
    // "a3.pvdx." fails here.
    const std::string head = name + ".";
    if (entry.compare(0, head.size(), head) != 0)
        return false;
    const std::string rest = entry.substr(head.size());
    if (rest.size() < 10 || !isDate(rest, 0))
        return false;
    out.date = rest.substr(0, 10);
    if (rest.size() == 10) {
        out.daily = true;
        return true;
    }
    if (rest.size() < 19 || rest[10] != '_' || !digitsAt(rest, 11, 2) || rest[13] != '-' ||
        !digitsAt(rest, 14, 2) || rest[16] != '-' || !digitsAt(rest, 17, 2))
        return false;
    out.stamp = rest.substr(0, 19);
    if (rest.size() == 19)
        return true;
    // Up to 15 digits fit after a dot. An empty suffix passes digitsAt, but from_chars then stores
    // nothing, so order stays 0 (or seq stays 1) and the name is refused.
    if ((rest[19] != '_' && rest[19] != '.') || !digitsAt(rest, 20, rest.size() - 20) || rest.size() > 35)
        return false;
    if (rest[19] == '.') {
        std::from_chars(rest.data() + 20, rest.data() + rest.size(), out.order);
        return out.order >= 1;
    }
    // At most 6 digits after an underscore, which fit in the int seq.
    if (rest.size() > 26)
        return false;
    std::from_chars(rest.data() + 20, rest.data() + rest.size(), out.seq);
    return out.seq >= 2;
}

std::vector<std::string> entriesOf(const Path& folder)
{
    std::vector<std::string> out;
    // A folder that cannot be opened lists as empty; "." and ".." are listed too, but parse
    // refuses them.
    if (DIR* d = ::opendir(folder.c_str())) {
        while (const dirent* e = ::readdir(d))
            out.emplace_back(e->d_name);
        ::closedir(d);
    }
    return out;
}

std::string localStamp(std::chrono::system_clock::time_point now)
{
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    ::localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d_%H-%M-%S", &tm);
    return buf;
}

// 0 or the errno of the failure; dst is never left half-written.
int copyFile(const Path& src, const Path& dst)
{
    int in = ::open(src.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return errno;
    struct stat st {};
    ::fstat(in, &st);
    // O_EXCL never overwrites an existing name; the copy takes the source's permission bits.
    int out = ::open(dst.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 0777);
    if (out < 0) {
        const int err = errno;
        ::close(in);
        return err;
    }
    int err = 0;
    char buf[1 << 16];
    for (;;) {
        ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            err = errno;
            break;
        }
        if (n == 0)
            break;
        // Loops because write may take only part of the block.
        for (ssize_t done = 0; done < n;) {
            ssize_t w = ::write(out, buf + done, static_cast<std::size_t>(n - done));
            if (w < 0 && errno == EINTR)
                continue;
            if (w < 0) {
                err = errno;
                break;
            }
            done += w;
        }
        if (err)
            break;
    }
    // fsync before close, so a copy reported as made has reached the disk.
    if (!err && ::fsync(out) != 0)
        err = errno;
    if (::close(out) != 0 && !err)
        err = errno;
    ::close(in);
    // Any failure after dst was created removes it, so no partial copy stays; an existing dst is
    // left alone, because its open failed earlier.
    if (err)
        ::unlink(dst.c_str());
    return err;
}

int linkOrCopy(const Path& src, const Path& dst)
{
    // A link shares the content without copying it. Any failure other than an existing name, such
    // as a different file system, falls back to a copy.
    if (::link(src.c_str(), dst.c_str()) == 0)
        return 0;
    if (errno == EEXIST)
        return EEXIST;
    return copyFile(src, dst);
}

} // namespace

BackupResult makeBackups(const Path& folder, const std::vector<BackupSource>& files,
                         std::chrono::system_clock::time_point now)
{
    BackupResult result;
    const std::string stamp = localStamp(now);
    const std::string date = stamp.substr(0, 10);
    const auto fail = [&](const std::string& name, int err) {
        if (result.failure.empty()) {
            result.failure = systemReason(err);
            result.failedName = name;
        }
    };
    bool folderReady = false;
    std::vector<std::string> entries;
    for (const auto& f : files) {
        struct stat st {};
        if (::stat(f.path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue; // nothing there yet to keep
        // The folder is made and listed only when some file exists to be kept, and it is listed
        // once for the whole call.
        if (!folderReady) {
            if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
                fail(f.name, errno);
                return result;
            }
            folderReady = true;
            entries = entriesOf(folder);
        }
        // Numbered after every copy of this file already there: a clock set
        // back cannot make the newest copy look like the oldest.
        long long order = 1;
        // Day copies and unnumbered names have order 0 and only raise order to 1. Example: copies
        // numbered 41 and 42 give 43.
        for (const auto& entry : entries) {
            Parsed p;
            if (parse(entry, f.name, p))
                order = std::max(order, p.order + 1);
        }
        Path copy = folder / (f.name + "." + stamp + "." + std::to_string(order));
        // A name already taken, such as one made after the listing, moves the number on until it
        // is free.
        while (somethingAt(copy))
            copy = folder / (f.name + "." + stamp + "." + std::to_string(++order));
        if (int err = linkOrCopy(f.path, copy)) {
            fail(f.name, err);
            // A failed copy also skips the day's copy, which is made from this copy.
            continue;
        }
        result.made.push_back(copy);
        const Path daily = folder / (f.name + "." + date);
        // Only the date's first write makes the day's copy, so it holds the content from before
        // that write. It comes from the new copy, not from the source.
        if (!somethingAt(daily)) {
            if (int err = linkOrCopy(copy, daily))
                fail(f.name, err);
            else
                result.made.push_back(daily);
        }
    }
    return result;
}

void discardBackups(const std::vector<Path>& made)
{
    for (const auto& path : made)
        ::unlink(path.c_str());
}

void pruneBackups(const Path& folder, const std::string& name)
{
    std::vector<std::pair<Parsed, std::string>> daily, writes;
    for (const auto& entry : entriesOf(folder)) {
        Parsed p;
        if (!parse(entry, name, p))
            continue;
        (p.daily ? daily : writes).emplace_back(p, entry);
    }
    // Newest first.
    std::sort(daily.begin(), daily.end(),
              [](const auto& a, const auto& b) { return a.first.date > b.first.date; });
    std::sort(writes.begin(), writes.end(), [](const auto& a, const auto& b) { return newerWrite(a.first, b.first); });
    // Sorted newest first, everything past the first 14 dates and the first 10 writes is unlinked;
    // dates compare as fixed-width text.
    for (std::size_t i = kDailyBackups; i < daily.size(); ++i)
        ::unlink((folder / daily[i].second).c_str());
    for (std::size_t i = kRecentBackups; i < writes.size(); ++i)
        ::unlink((folder / writes[i].second).c_str());
}

std::vector<std::string> backupsOf(const Path& folder, const std::string& name)
{
    std::vector<std::pair<Parsed, std::string>> found;
    for (const auto& entry : entriesOf(folder)) {
        Parsed p;
        if (parse(entry, name, p))
            found.emplace_back(p, entry);
    }
    // The day's copies by date, then the writes' in the order they were made.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        // Day copies come before writes, and the writes use newerWrite with its arguments swapped,
        // giving oldest first. The result is bare names within the folder.
        if (a.first.daily != b.first.daily)
            return a.first.daily;
        return a.first.daily ? a.first.date < b.first.date : newerWrite(b.first, a.first);
    });
    std::vector<std::string> out;
    for (auto& f : found)
        out.push_back(std::move(f.second));
    return out;
}

} // namespace bw
