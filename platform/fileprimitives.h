#pragma once
// The system calls the file modules share: what a file is, writing all of a
// buffer, flushing a folder, where a write lands and why it fails. Internal
// to platform/; the settings of the test seams (declared in atomicfile.h)
// live here too.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>

#include "platform/filestate.h"
#include "platform/path.h"

namespace bw::files {

// The seams' settings (see failWritesAfterBytes and its neighbours).
extern std::optional<std::size_t> g_failAfter;
extern Path g_failRead;
extern std::function<void()> g_betweenRenames;
extern std::uint64_t g_inodeOffset;

// ".<name>.XXXXXX.new~": the new file beside a data file.
constexpr const char* kTempSuffix = ".new~";

FileState stateOf(const struct stat& st);

// Writes bytes [0, size) of a file whose first `before` bytes are written
// already; false with errno set when it fails, as a real write would (the
// failing-writes seam counts from the file's first byte).
bool writeAll(int fd, const char* data, std::size_t size, std::uint64_t before = 0);

std::string folderOf(const std::string& path);
std::string baseOf(const std::string& path);

// Where a write of this path lands: the path itself, or the target of the
// link standing there. 0, or the errno that forbids it.
int resolveTarget(const std::string& fsPath, std::string& target);

bool noWriteBits(const struct stat& st);

// A file the user made read-only keeps its content: the mode bits decide
// (they bind root too, which the kernel would let through). 0 or the errno.
int refusesReplacement(const std::string& target, const struct stat& st);

// 0 or the errno of the failure. A file system that cannot flush a folder at
// all says so with one of a few errors; that is no failure of this write.
int syncFolder(const std::string& dir);

// The system's reason, and whose the file is when it belongs to another user.
std::string reasonFor(int err, const std::string& target);

} // namespace bw::files
