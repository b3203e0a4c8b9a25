#pragma once
// What a file is on disk, to tell when something else changed it.
#include <cstdint>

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

} // namespace bw
