// One run per collection, through the real lock file.
#include <gtest/gtest.h>

#include <QDateTime>
#include <fcntl.h>
#include <sys/stat.h>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "app/collectionlock_qt.h"
#include "tests/harness.h"

namespace bw {
namespace {

using test::FakeMessageBoxes;
using test::TempDir;

TEST(CollectionLock, ASecondRunOnTheSameFolderIsRefusedAndTouchesNothing)
{
    TempDir dir;
    test::writeFile(dir.path + "/a3.pvd", "A|Bongo\r\n");
    FakeMessageBoxes boxes;
    QtCollectionLock first;
    ASSERT_TRUE(takeCollection(first, boxes, dir.root()));
    EXPECT_TRUE(boxes.shown.empty());

    QtCollectionLock second;
    EXPECT_FALSE(takeCollection(second, boxes, dir.root()));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].kind, MsgKind::Information);
    EXPECT_EQ(boxes.shown[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(boxes.shown[0].text, "Bindlewick is already running with this collection.");
    EXPECT_EQ(test::readFile(dir.path + "/a3.pvd"), "A|Bongo\r\n");

    // Another folder is another collection.
    TempDir other;
    QtCollectionLock third;
    EXPECT_TRUE(takeCollection(third, boxes, other.root()));
}

TEST(CollectionLock, TheFolderIsFreeAgainWhenTheRunEnds)
{
    TempDir dir;
    FakeMessageBoxes boxes;
    {
        QtCollectionLock first;
        ASSERT_TRUE(takeCollection(first, boxes, dir.root()));
    }
    QtCollectionLock later;
    EXPECT_TRUE(takeCollection(later, boxes, dir.root()));
    EXPECT_TRUE(boxes.shown.empty());
}

// A lock file left behind by a killed run must not block the next start. The child process takes
// the lock and stays alive so that, at first, the lock is held by another process.
TEST(CollectionLock, ALockLeftByAKilledRunNeverStopsALaterStart)
{
    TempDir dir;
    // The pipe makes the parent wait until the child reports its lock attempt. Without it, the
    // parent could probe before the child has locked anything.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        QtCollectionLock held;
        // The child answers 'y' only if it got LockOutcome::Taken. pause() then keeps it holding
        // the lock until it is killed. _exit skips destructors and atexit handlers, which belong
        // to the parent's copy of the test state.
        const char answer = held.tryLock(lockFilePath(dir.root())) == LockOutcome::Taken ? 'y' : 'n';
        (void)!::write(ready[1], &answer, 1);
        ::pause();
        ::_exit(0);
    }
    ::close(ready[1]);
    char answer = 0;
    // This read blocks until the child has written its single byte, so the child's lock attempt is
    // finished before the parent goes on.
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(answer, 'y');

    FakeMessageBoxes boxes;
    QtCollectionLock whileAlive;
    // While the child lives, tryLock reports HeldByAnother rather than NotPossible.
    EXPECT_EQ(whileAlive.tryLock(lockFilePath(dir.root())), LockOutcome::HeldByAnother);

    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // SIGKILL gives the child no chance to remove its file, so the file still exists. The later
    // start must still succeed without any box, so a lock file existing on disk is not enough to
    // refuse a run.
    ASSERT_TRUE(std::filesystem::exists(lockFilePath(dir.root()).native())); // left behind
    QtCollectionLock after;
    EXPECT_TRUE(takeCollection(after, boxes, dir.root()));
    EXPECT_TRUE(boxes.shown.empty());
}

TEST(CollectionLock, AFolderNamedInAnyLettersIsLockedToo)
{
    TempDir dir;
    // The folder name holds UTF-8 bytes beyond ASCII. This checks that the lock file is created
    // under such a path and still refuses a second lock.
    const Path folder = dir.root() / "Sammlung \xe2\x98\x83";
    std::filesystem::create_directory(folder.native());
    FakeMessageBoxes boxes;
    QtCollectionLock first, second;
    ASSERT_TRUE(takeCollection(first, boxes, folder));
    EXPECT_TRUE(std::filesystem::exists(lockFilePath(folder).native()));
    EXPECT_FALSE(takeCollection(second, boxes, folder));
}

TEST(CollectionLock, AFolderWhereNoLockCanBeMadeStillStarts)
{
    FakeMessageBoxes boxes;
    QtCollectionLock lock;
    // The lock file cannot be created in a folder that does not exist. tryLock says NotPossible,
    // yet takeCollection still returns true and shows nothing, so the run starts unlocked.
    EXPECT_EQ(lock.tryLock(lockFilePath(Path::fromNative("/nonexistent-folder-for-bindlewick"))),
              LockOutcome::NotPossible);
    EXPECT_TRUE(takeCollection(lock, boxes, Path::fromNative("/nonexistent-folder-for-bindlewick")));
}

// A lock left by a run on another computer (a USB stick, a synchronised
// folder) cannot be checked from here: the user decides, No the default.
TEST(CollectionLock, ALockFromAnotherComputerIsTheUsersToTakeOver)
{
    TempDir dir;
    const std::string lockFile = lockFilePath(dir.root()).native();
    // Each case gives the lock file's content, the host name the prompt must name, the user's
    // scripted answer, and whether the collection opens.
    struct Case {
        const char* content;
        const char* host;
        Answer answer;
        bool opens;
    };
    // In the last case the content cannot be read as a lock, so the prompt names "another
    // computer" instead of a host.
    const Case cases[] = {
        {"4242\nbindlewick\nother-laptop\n", "other-laptop", Answer::No, false},
        {"4242\nbindlewick\nother-laptop\n", "other-laptop", Answer::Yes, true},
        {"garbage", "another computer", Answer::Yes, true},
    };
    for (const Case& c : cases) {
        test::writeFile(lockFile, c.content);
        // The file's modification time is set to a fixed local time. The prompt must show that
        // same time in year-month-day hour:minute form, so the time in the message comes from the
        // file's mtime.
        const qint64 made = QDateTime(QDate(2026, 12, 10), QTime(14, 3)).toSecsSinceEpoch();
        const timespec times[2] = {{made, 0}, {made, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, lockFile.c_str(), times, 0), 0);
        FakeMessageBoxes boxes;
        boxes.answer(c.answer);
        {
            QtCollectionLock lock;
            // takeCollection returns true exactly when the user answers Yes. Each time, one
            // Confirm box with No as the default is shown.
            EXPECT_EQ(takeCollection(lock, boxes, dir.root()), c.opens) << c.content;
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].kind, MsgKind::Confirm);
            EXPECT_EQ(boxes.shown[0].buttons, MsgButtons::YesNoDefaultNo);
            EXPECT_EQ(boxes.shown[0].text, std::string("Bindlewick may be open with this collection on ") + c.host +
                                               " since 2026-12-10 14:03. Open it here anyway?");
            if (c.opens) {
                // Taken over: the lock is this run's now, and a second run here is refused.
                QtCollectionLock second;
                // A Yes takes the lock over for this run. A further lock object then sees
                // HeldByAnother, not a prompt.
                EXPECT_EQ(second.tryLock(lockFilePath(dir.root())), LockOutcome::HeldByAnother);
            } else {
                // A No leaves the other computer's lock file byte-for-byte as it was.
                EXPECT_EQ(test::readFile(lockFile), c.content);
            }
        }
    }
}

TEST(CollectionLock, AFolderInTheLockFilesPlaceSaysSo)
{
    TempDir dir;
    // A directory sits where the lock file belongs. takeCollection refuses and shows one Error box
    // that names the path and tells the user what to do.
    std::filesystem::create_directory(lockFilePath(dir.root()).native());
    FakeMessageBoxes boxes;
    QtCollectionLock lock;
    EXPECT_FALSE(takeCollection(lock, boxes, dir.root()));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].kind, MsgKind::Error);
    EXPECT_EQ(boxes.shown[0].text, "Bindlewick cannot open this collection: " + lockFilePath(dir.root()).native() +
                                       ", where it keeps its lock file, is a folder. Move or rename that folder, "
                                       "then start Bindlewick again.");
}

} // namespace
} // namespace bw
