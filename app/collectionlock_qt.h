#pragma once
// The collection lock through QLockFile: it records the holder's process and
// host, and takes over a lock whose holder is gone (a crash, a kill -9).
#include <QLockFile>
#include <memory>

#include "app/collectionlock.h"

namespace bw {

class QtCollectionLock : public ICollectionLock {
public:
    LockOutcome tryLock(const Path& lockFile) override;
    std::string holderHost() const override { return host_; }
    std::string holderSince() const override { return since_; }
    bool takeOver(const Path& lockFile) override;

private:
    std::unique_ptr<QLockFile> lock_;
    std::string host_, since_;
};

} // namespace bw
