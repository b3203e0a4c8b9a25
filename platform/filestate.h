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
    // When the state was taken, by the system's clock; not compared either.
    std::int64_t seenNs = 0;

    // Modification times in whole milliseconds come from a file system that
    // keeps them coarsely (FAT keeps two seconds, exFAT ten milliseconds, and
    // neither keeps a change time). A file changed again soon after the
    // state was taken may then keep every figure here, and only its content
    // tells; later changes move the time past the window.
    bool mayHideAChange() const
    {
        constexpr std::int64_t kMs = 1000000, kWindow = 3000 * kMs;
        return exists && mtimeNs % kMs == 0 && seenNs - mtimeNs < kWindow;
    }
    bool operator==(const FileState& o) const
    {
        return exists == o.exists && device == o.device && inode == o.inode && size == o.size &&
               mtimeNs == o.mtimeNs && ctimeNs == o.ctimeNs;
    }
};

} // namespace bw
