#pragma once
// Whole-file reads and crash-safe whole-file writes.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/contenthash.h"
#include "platform/path.h"

namespace bw {

// What a file was when it was last read or written: a change by anything else
// (a restore, a synchronisation, an editor) changes at least one of these;
// the change time cannot be set back by a user.
struct FileState {
    bool exists = false;
    std::uint64_t device = 0, inode = 0, size = 0;
    std::int64_t mtimeNs = 0, ctimeNs = 0;
    // A hash of the content, where it was read or written (0: not known).
    // Not part of the comparison: metadata are the fast path, the content
    // decides when they differ (sameContent).
    std::uint64_t contentHash = 0;
    bool operator==(const FileState& o) const
    {
        return exists == o.exists && device == o.device && inode == o.inode && size == o.size &&
               mtimeNs == o.mtimeNs && ctimeNs == o.ctimeNs;
    }
};

// Whether the file at path still holds what `known` was read or written as:
// equal metadata say so at once; otherwise the content is read and its hash
// compared (a file system that renumbers its files, a copy of the same
// bytes). On true, `known` takes the file's present metadata.
bool sameContent(const Path& path, FileState& known);

// Follows links; a missing file or a dangling link is a state without a file.
FileState fileStateOf(const Path& path);

// Anything at the path counts (a folder too, which then fails to read).
bool fileExists(const Path& path);
// As fileExists, and a dangling link counts too: a data file behind a broken
// link must not read as an empty collection.
bool somethingAt(const Path& path);

// A regular file (through links); a folder or a missing name is not one.
bool isRegularFile(const Path& path);

// Creates the folder when it is not there yet; "Cannot create file %s" when
// it cannot be made.
void makeFolder(const Path& path);

// Far above any real collection or picture: a bigger file is refused, not
// read until memory runs out.
constexpr std::uint64_t kMaxReadBytes = 1ull << 30;

// Reads the whole file; "Cannot open file %s" with the reason when it cannot
// be read. Only a regular file is read (opened without blocking, so a named
// pipe cannot hang the program), and none over kMaxReadBytes ("File too
// large"). state: what the file was as it was read. hashed: the hash as it
// stands after the file's bytes, for a file that grows by appending.
std::string readWholeFile(const Path& path, FileState* state = nullptr, ContentHash* hashed = nullptr);
// Reads the file through as readWholeFile does, with the same checks and
// errors, keeping only what it is: its state with the content's hash.
FileState hashWholeFile(const Path& path);
// Reads the file through as readWholeFile does, with the same checks and
// errors, handing the bytes to `piece` a part at a time (at most
// kReadPiece bytes, while they are still in the cache). sized(bytes) comes
// first, with the size the file has when it is opened. state: what the file
// was as it was read, with the content's hash.
constexpr std::size_t kReadPiece = std::size_t(1) << 18;
void readFileInPieces(const Path& path, FileState* state, const std::function<void(std::uint64_t)>& sized,
                      const std::function<void(const char*, std::size_t)>& piece);

// One file of a write: its path and new bytes; after the write, what the
// new file is and whether it was put in place.
struct FileWrite {
    Path path;
    const std::string* bytes = nullptr;
    // contentHashOf(*bytes) when the caller has it already (0: worked out
    // here).
    std::uint64_t hash = 0;
    FileState written;
    bool replaced = false;
    // Where the bytes really go (a linked file's target), known once the
    // new file is ready.
    Path target;
    // A file that describes the others (the pair marker), not one of them.
    bool bookkeeping = false;
};

// Called with every file ready on disk, before the first one is put in place.
using BeforeReplace = std::function<void(std::vector<FileWrite>& files)>;

// Writes each new file beside its old one under a unique hidden name and
// flushes it; only when all are on disk are they renamed over the old ones,
// in order (through a symbolic link, onto its target; keeping the old file's
// permissions). A file whose write bits are all off is not replaced, nor is a
// dangling link. On a failure before the renames nothing is replaced and the
// new files are removed; "Cannot create file %s" with the reason is raised.
void writeFilesAtomically(std::vector<FileWrite>& files, const BeforeReplace& beforeReplace = {});
FileState writeFileAtomically(const Path& path, const std::string& bytes);

// Where a write of path lands: the path itself, or the target of the
// symbolic link standing there, so the link survives. 0, or the errno that
// forbids the write (a dangling link).
int resolveWriteTarget(const Path& path, Path& target);

// A new empty file beside target (in its folder, so that renaming it onto
// target stays on one file system), named "." + stem + six unique characters
// + suffix, open for writing. It has the mode of the file at target, which
// it will replace, or for a new file 0666 less the umask. The descriptor, or
// -1 with errno set; temp gets its path.
int createTempBeside(const std::string& target, const std::string& stem, const std::string& suffix,
                     std::string& temp);

// New files that a killed run left beside this file, and removing them.
std::vector<Path> leftoverTempFiles(const Path& path);
void removeLeftoverTempFiles(const std::vector<Path>& paths);

// Cuts the file to `at` bytes (creating it when missing and `at` is 0),
// writes `bytes` there and flushes them; "Cannot create file %s" with the
// reason when that fails, after cutting the file back to `at` where it can.
// What the file is afterwards.
FileState appendToFile(const Path& path, std::uint64_t at, const std::string& bytes);

// A file whose write bits are all off: a write refuses to replace it.
bool writeBitsOff(const Path& path);

// Removes a file the program made; a file that is already gone is no failure.
void removeFile(const Path& path);

// Test seams: make the next writes fail after this many bytes (nullopt:
// never) as a full disk would; make reading this one path fail (empty: none);
// run this before each rename of a data file after the first one of a write
// (empty: nothing).
void failWritesAfterBytes(std::optional<std::size_t> bytes);
void failReadsOf(const Path& path);
void betweenRenames(std::function<void()> hook);
// Adds this to every inode number reported from now on, as a file system
// that renumbers its files when its cache is dropped does.
void renumberInodes(std::uint64_t offset);

// One file written a piece at a time and put in place whole, for a file too
// big to hold in memory at once. The pieces go into a new file beside it (as
// writeFilesAtomically's do); commit flushes it and renames it over the path.
// Dropped before that (a failure, a cancel), it removes the new file and any
// file at the path stays as it was. Failures raise "Cannot create file %s"
// with the reason.
class StreamedFileWrite {
public:
    explicit StreamedFileWrite(const Path& path);
    ~StreamedFileWrite();
    StreamedFileWrite(const StreamedFileWrite&) = delete;
    StreamedFileWrite& operator=(const StreamedFileWrite&) = delete;

    void write(std::string_view bytes);
    void commit();

private:
    [[noreturn]] void fail(int err);

    Path path_;
    std::string target_, temp_;
    int fd_ = -1;
    std::size_t written_ = 0;
};

} // namespace bw
