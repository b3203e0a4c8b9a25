#pragma once
// Whole-file reads with their checks, a file's state, and what stands at a
// path.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "platform/contenthash.h"
#include "platform/filestate.h"
#include "platform/path.h"

namespace bw {

// Whether the file at path still holds what `known` was read or written as:
// equal metadata say so at once, unless they may hide a change
// (FileState::mayHideAChange); otherwise the content is read and its hash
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
// Opens the file as readWholeFile does, with the same checks and errors,
// and gives its state (without the content's hash) without reading it.
FileState openedFileState(const Path& path);
// Reads the file through as readWholeFile does, with the same checks and
// errors, straight into the caller's memory: each read goes into what room()
// gives (at least one byte; at most kReadPiece are used, so that the bytes
// are still in the cache when piece() is then handed them). sized(bytes)
// comes first, with the size the file has when it is opened. state: what the
// file was as it was read, with the content's hash.
constexpr std::size_t kReadPiece = std::size_t(1) << 18;
void readFileInto(const Path& path, FileState* state, const std::function<void(std::uint64_t)>& sized,
                  const std::function<std::span<char>()>& room,
                  const std::function<void(const char*, std::size_t)>& piece);

} // namespace bw
