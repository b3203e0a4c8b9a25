#pragma once
// Scope guards for the file-writing test seams: a seam is on for the guard's
// scope and off again however the scope ends, a failed ASSERT included, so
// it never leaks into the next test.
#include <cstddef>
#include <functional>
#include <optional>

#include "platform/atomicfile.h"

namespace bw::test {

// Writes fail after this many bytes, as on a full disk.
class FailingWrites {
public:
    explicit FailingWrites(std::size_t bytes) { failWritesAfterBytes(bytes); }
    ~FailingWrites() { failWritesAfterBytes(std::nullopt); }
    FailingWrites(const FailingWrites&) = delete;
    FailingWrites& operator=(const FailingWrites&) = delete;
};

// Reading this one path fails.
class FailingReads {
public:
    explicit FailingReads(const Path& path) { failReadsOf(path); }
    ~FailingReads() { failReadsOf(Path()); }
    FailingReads(const FailingReads&) = delete;
    FailingReads& operator=(const FailingReads&) = delete;
};

// hook runs between two renames of one write.
class BetweenRenames {
public:
    explicit BetweenRenames(std::function<void()> hook) { betweenRenames(std::move(hook)); }
    ~BetweenRenames() { betweenRenames(nullptr); }
    BetweenRenames(const BetweenRenames&) = delete;
    BetweenRenames& operator=(const BetweenRenames&) = delete;
};

} // namespace bw::test
