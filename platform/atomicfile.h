#pragma once
// Crash-safe writes of whole files: every new file on disk before the first
// one is put in place. With the file modules the step stands on.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/bytesink.h"
#include "platform/fileappend.h"
#include "platform/filereading.h"
#include "platform/filestate.h"
#include "platform/path.h"
#include "platform/streamedfile.h"

namespace bw {

// One file of a write: its path and new bytes; after the write, what the
// new file is and whether it was put in place.
struct FileWrite {
    Path path;
    const std::string* bytes = nullptr;
    // In place of bytes: makes them as they are written, so a big file is
    // never built whole. Producers run in the files' order, each after the
    // files before it are on disk (written is then set for those).
    ByteProducer produce;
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

} // namespace bw
