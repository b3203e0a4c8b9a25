/*
 * Turns the lock's outcome into whether this run may go on. A lock taken, or one that cannot be
 * made at all, lets it continue. A folder in the lock file's place ends the run with an Error box.
 * A lock from another computer is taken over only on Yes, and any other refusal ends with an
 * Information box.
 */
#include "app/collectionlock.h"

namespace bw {

Path lockFilePath(const Path& appDir)
{
    return appDir / ".bindlewick.lock";
}

bool takeCollection(ICollectionLock& lock, IMessageBoxes& boxes, const Path& appDir)
{
    const Path file = lockFilePath(appDir);
    switch (lock.tryLock(file)) {
    case LockOutcome::Taken:
    // NotPossible still goes on: with no lock there, nothing can be written either, so no other
    // run's work is at risk.
    case LockOutcome::NotPossible:
        return true;
    case LockOutcome::HeldByAnother:
        break;
    case LockOutcome::Blocked:
        boxes.show(MsgKind::Error,
                   "Bindlewick cannot open this collection: " + file.messageText() +
                       ", where it keeps its lock file, is a folder. Move or rename that folder, then start "
                       "Bindlewick again.",
                   MsgButtons::Ok);
        return false;
    case LockOutcome::HeldElsewhere: {
        const std::string host = lock.holderHost().empty() ? "another computer" : lock.holderHost();
        const Answer answer = boxes.show(MsgKind::Confirm,
                                         "Bindlewick may be open with this collection on " + host + " since " +
                                             lock.holderSince() + ". Open it here anyway?",
                                         MsgButtons::YesNoDefaultNo);
        if (answer != Answer::Yes)
            return false;
        if (lock.takeOver(file))
            return true;
        // A takeover that fails falls through to the same box as a lock held by a run on this
        // computer.
        break;
    }
    }
    boxes.show(MsgKind::Information, "Bindlewick is already running with this collection.", MsgButtons::Ok);
    return false;
}

} // namespace bw
