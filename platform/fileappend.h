#pragma once
// Growing a file in place, and small changes to files the program made.
#include <cstdint>
#include <string>

#include "platform/filestate.h"
#include "platform/path.h"

namespace bw {

// Cuts the file to `at` bytes (creating it when missing and `at` is 0),
// writes `bytes` there and flushes them; "Cannot create file %s" with the
// reason when that fails, after cutting the file back to `at` where it can.
// What the file is afterwards.
FileState appendToFile(const Path& path, std::uint64_t at, const std::string& bytes);

// A file whose write bits are all off: a write refuses to replace it.
bool writeBitsOff(const Path& path);

// Removes a file the program made; a file that is already gone is no failure.
void removeFile(const Path& path);

} // namespace bw
