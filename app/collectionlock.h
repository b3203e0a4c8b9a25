#pragma once
// One run per collection: a second copy of the program on the same folder
// would write its older lists over the first one's work.
#include <string>

#include "platform/dialogs.h"
#include "platform/path.h"

namespace bw {

enum class LockOutcome {
    Taken,         // this run holds the folder (a lock left by a killed run does not count)
    HeldByAnother, // another run on this computer holds it
    HeldElsewhere, // a run on another computer holds it, or its holder cannot be checked
    Blocked,       // a folder stands where the lock file goes
    NotPossible,   // no lock can be made there (a read-only folder): nothing can be written either
};

class ICollectionLock {
public:
    virtual ~ICollectionLock() = default;
    // Held until the object goes.
    virtual LockOutcome tryLock(const Path& lockFile) = 0;
    // After HeldElsewhere: the holder's computer (empty when the lock does
    // not say) and when the lock was made, "YYYY-MM-DD HH:MM" local time.
    virtual std::string holderHost() const = 0;
    virtual std::string holderSince() const = 0;
    // After HeldElsewhere: removes that lock and takes the folder; false when
    // it cannot.
    virtual bool takeOver(const Path& lockFile) = 0;
};

// The lock file of a program folder.
Path lockFilePath(const Path& appDir);

// Takes the collection for this run. When another run here holds it, says so
// in an Information box and returns false: the caller ends without touching a
// file. A lock from another computer (a USB stick, a synchronised folder) is
// the user's to take over (Confirm, No the default).
bool takeCollection(ICollectionLock& lock, IMessageBoxes& boxes, const Path& appDir);

} // namespace bw
