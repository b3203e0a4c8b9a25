#pragma once
// A file too big to build in memory, written a piece at a time and put in
// place whole.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/path.h"

namespace bw {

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
