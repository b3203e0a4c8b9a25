#pragma once
// The files written in one crash-safe step belong together (a3.pvd with
// a4.pvd). A small marker, put in place before them in the same step, names
// each file with the step's generation and hashes of its content before and
// after the step, so that a start after a crash between two renames can tell
// which file still holds the version the step was replacing.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/path.h"

namespace bw {

// The marker's name in the program folder.
constexpr const char* kPairMarker = ".bindlewick.pair";

struct PairEntry {
    std::string name;
    std::uint64_t generation = 0;
    std::uint64_t hash = 0;   // the step's content (0: no file)
    std::uint64_t before = 0; // what the step replaced
};

// A file's content hash as the marker keeps it: 0 when there is no file;
// false when it cannot be read.
bool markerHashOf(const Path& path, std::uint64_t& hash);

// The entries of the marker; none when it is missing or cannot be read.
std::vector<PairEntry> readPairMarker(const Path& appDir);

// The marker after one more step that writes these files together (name,
// hash and before of each); entries of other files are kept as they were.
std::string nextPairMarker(std::vector<PairEntry> entries, const std::vector<PairEntry>& written);

// Run at start-up, before leftover new files are cleared away. When the
// files of the last step disagree with the marker while at least one agrees,
// each other one is brought back from the step's own new file or from the
// backups folder where a copy with the step's content is there. A file that
// the step did not change, or that holds neither version, tells nothing.
// Each file's hash is as hashOf gives it (markerHashOf's answers, from a
// read the caller made already). Returns the names (paths as shown to the
// user) of the files that could not be brought back, with the ones they
// belong with; empty when the step is whole. restored gets the names of the
// files it brought back.
using MarkerHashes = std::function<bool(const std::string& name, std::uint64_t& hash)>;
std::vector<std::string> checkPair(const Path& appDir, const Path& backups, const MarkerHashes& hashOf,
                                   std::vector<std::string>* restored = nullptr);

// The warning for checkPair's names.
std::string pairWarning(const std::vector<std::string>& names);

} // namespace bw
