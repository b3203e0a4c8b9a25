// Writes that cannot be done say why, leave the old file whole and leave no
// new file behind; files the user protected are not replaced.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "editing/savedelete.h"
#include "platform/atomicfile.h"
#include "platform/guard.h"
#include "state/collectionfiles.h"
#include "tests/harness.h"
#include "tests/seams.h"

namespace bw {
namespace {

using test::Harness;
namespace fs = std::filesystem;

// One record line ending in CRLF; tests compare a file's bytes against it to show that the old
// file was left whole.
const std::string kRecords = "AAAAAAAA|Bongo||||||1.00|0.00|2.00|0|0|0|0|0|\r\n";

// Regular files beside the data files that are neither data nor the user's.
std::vector<std::string> strayFiles(const std::string& dir)
{
    std::vector<std::string> out;
    // Only regular files are listed, so folders the user made with names like the new files never
    // count as strays.
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string n = e.path().filename().string();
        if (e.is_regular_file() && n != "a1.pvd" && n != "a3.pvd" && n != "a4.pvd" && n != "a5.pvd" &&
            n != ".bindlewick.pair")
            out.push_back(n);
    }
    return out;
}

TEST(WriteFailures, AProtectedFileIsNotReplaced)
{
    Harness h;
    h.write("a3.pvd", kRecords);
    h.start();
    ::chmod(h.file("a3.pvd").c_str(), 0444);
    h.nameedit.value = "Changed";
    h.run([&] { savebuttClick(h.st); });
    ASSERT_EQ(h.boxes.shown.size(), 1u);
    EXPECT_EQ(h.boxes.shown[0].kind, MsgKind::Error);
    EXPECT_EQ(h.boxes.shown[0].text, "Cannot create file " + h.file("a3.pvd") + "\nPermission denied");
    EXPECT_EQ(h.read("a3.pvd"), kRecords);
    // The mode bits are still read-only for all, so the save neither changed them nor put a new
    // file in the old one's place.
    EXPECT_EQ(fs::status(h.file("a3.pvd")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Nothing half-done: neither file written, no new file left.
    EXPECT_FALSE(h.exists("a4.pvd"));
    EXPECT_TRUE(strayFiles(h.dir.path).empty());
}

TEST(WriteFailures, ADanglingLinkIsAFileThatCannotBeReadNotAnEmptyCollection)
{
    Harness h;
    // The link points into a folder that is never created, so it dangles from the start.
    fs::create_symlink(h.file("elsewhere/a3.pvd"), h.file("a3.pvd"));
    h.start();
    ASSERT_EQ(h.boxes.shown.size(), 1u);
    EXPECT_EQ(h.boxes.shown[0].text, "Cannot open file " + h.file("a3.pvd") + "\nNo such file or directory");
    h.boxes.shown.clear();
    h.close();
    EXPECT_TRUE(fs::is_symlink(h.file("a3.pvd")));
    // is_symlink looks at the link itself while exists follows it, so together they show the link
    // is still there and still dangling after the close.
    EXPECT_FALSE(fs::exists(h.file("a3.pvd")));
    ASSERT_EQ(h.boxes.shown.size(), 1u);
    // The close reports the file as not written and gives the start-up failure as the reason.
    EXPECT_EQ(h.boxes.shown[0].text,
              "Cannot create file " + h.file("a3.pvd") +
                  "\nIt could not be read when Bindlewick started, so it is left as it is.");
}

TEST(WriteFailures, ALinkThatBreaksWhileRunningIsNotReplacedByAFile)
{
    Harness h;
    fs::create_directory(h.file("real"));
    h.write("real/a3.pvd", kRecords);
    fs::create_symlink(h.file("real/a3.pvd"), h.file("a3.pvd"));
    h.start();
    fs::remove_all(h.file("real")); // the drive it points to went away
    h.boxes.answer(Answer::Yes);    // its disappearance is a change on disk
    h.run([&] { savebuttClick(h.st); });
    // Earlier boxes include the question answered above, so only the last one is the error.
    ASSERT_FALSE(h.boxes.shown.empty());
    EXPECT_EQ(h.boxes.shown.back().text,
              "Cannot create file " + h.file("a3.pvd") + "\nNo such file or directory");
    EXPECT_TRUE(fs::is_symlink(h.file("a3.pvd")));
}

TEST(WriteFailures, AFolderNamedLikeANewFileDoesNotBlockTheSave)
{
    Harness h;
    h.write("a3.pvd", kRecords);
    // These names take both the fixed form and the six-character form of the new files, all as
    // folders.
    for (const char* name : {"a3.pvd.new~", "a4.pvd.new~", ".a3.pvd.AAAAAA.new~"})
        fs::create_directory(h.file(name));
    h.start();
    h.nameedit.value = "Saved";
    h.run([&] { savebuttClick(h.st); });
    // No box means the save went through even though each of these names was taken.
    EXPECT_TRUE(h.boxes.shown.empty());
    EXPECT_NE(h.read("a3.pvd").find("|Saved|"), std::string::npos);
    // The folders are the user's: start-up leaves them.
    EXPECT_TRUE(fs::is_directory(h.file(".a3.pvd.AAAAAA.new~")));
    EXPECT_TRUE(strayFiles(h.dir.path).empty());
}

TEST(WriteFailures, NewFilesLeftByAKilledRunAreRemovedAtTheNextStart)
{
    Harness h;
    h.write("a3.pvd", kRecords);
    h.write(".a3.pvd.Xy12Zq.new~", "half");
    h.write(".a4.pvd.000000.new~", "half");
    h.write("a1.pvd.new~", "half"); // the fixed name earlier versions used
    h.write(".a3.pvd.mine", "the user's");
    h.start();
    // The three .new~ files are removed; .a3.pvd.mine has another ending and is kept.
    EXPECT_EQ(strayFiles(h.dir.path), std::vector<std::string>{".a3.pvd.mine"});
}

TEST(WriteFailures, AWriteFailingPartWayRemovesItsNewFile)
{
    Harness h;
    h.write("a3.pvd", kRecords);
    h.start();
    {
        // The injected failure ends with this scope, so the checks below run without it.
        test::FailingWrites full(5);
        h.run([&] { savebuttClick(h.st); });
    }
    ASSERT_EQ(h.boxes.shown.size(), 1u);
    EXPECT_EQ(h.boxes.shown[0].text, "Cannot create file " + h.file("a3.pvd") + "\nNo space left on device");
    EXPECT_EQ(h.read("a3.pvd"), kRecords);
    EXPECT_TRUE(strayFiles(h.dir.path).empty());
}

// A list far bigger than one piece of the streamed write: its file is made a
// piece at a time, and a failure in any piece leaves the old file and no new one.
StringList manyPieces()
{
    StringList list;
    // 20000 lines, with keys numbered from 100000 so that each has six digits and no two are
    // alike.
    for (int i = 0; i < 20000; ++i)
        list.add("KEY" + std::to_string(100000 + i) + "|a line of some length to fill the pieces " +
                 std::to_string(i));
    return list;
}

TEST(StreamedWrite, WritesTheListsBytesAndTheirHash)
{
    test::TempDir dir;
    const StringList list = manyPieces();
    // More than four pieces, so the write crosses piece boundaries several times.
    ASSERT_GT(list.joined().size(), 4 * ByteSink::kPiece);
    const Path path = Path::fromNative(dir.path + "/a4.pvd");
    const FileState written = list.saveToFile(path);
    const std::string bytes = readWholeFile(path);
    EXPECT_EQ(bytes, list.joined());
    // The returned size and hash match the bytes actually on disk.
    EXPECT_EQ(written.size, bytes.size());
    EXPECT_EQ(written.contentHash, contentHashOf(bytes));
}

// The parameter is the byte offset at which the injected write fails.
class StreamedWriteFails : public ::testing::TestWithParam<std::size_t> {};

TEST_P(StreamedWriteFails, KeepsTheOldFileAndLeavesNoNewOne)
{
    test::TempDir dir;
    const Path path = Path::fromNative(dir.path + "/a4.pvd");
    const std::string old = "OLDKEY|the file as it was\r\n";
    // The old file is written whole first, so any change to it afterwards would come from the
    // failed save.
    writeFileAtomically(path, old);
    const StringList list = manyPieces();
    {
        test::FailingWrites full(GetParam());
        try {
            list.saveToFile(path);
            // Reached only if saveToFile returned, which would mean the injected failure never
            // took effect.
            ADD_FAILURE() << "the write did not fail";
        } catch (const std::exception& e) {
            // errorBoxText gives the text a message box would show for the caught error.
            EXPECT_EQ(errorBoxText(e),
                      "Cannot create file " + path.messageText() + "\nNo space left on device");
        }
    }
    EXPECT_EQ(readWholeFile(path), old);
    EXPECT_TRUE(strayFiles(dir.path).empty());
}

// In the first piece, at a piece's edge, a byte past it, in a later piece,
// and one byte short of the whole file.
INSTANTIATE_TEST_SUITE_P(Pieces, StreamedWriteFails,
                         ::testing::Values(std::size_t(10), ByteSink::kPiece, ByteSink::kPiece + 1,
                                           3 * ByteSink::kPiece + 77, manyPieces().joined().size() - 1));

TEST(StreamedWrite, AProducerThatThrowsLeavesNoNewFile)
{
    test::TempDir dir;
    const Path path = Path::fromNative(dir.path + "/a3.pvd");
    // Two files in one call: the first is fully produced, two pieces of x, before the second
    // throws part way through.
    std::vector<FileWrite> files(2);
    files[0].path = Path::fromNative(dir.path + "/a4.pvd");
    files[0].produce = [](ByteSink& sink) { sink.append(std::string(ByteSink::kPiece * 2, 'x')); };
    files[1].path = path;
    files[1].produce = [](ByteSink& sink) {
        sink.append("half");
        throw std::runtime_error("stopped");
    };
    EXPECT_THROW(writeFilesAtomically(files), std::runtime_error);
    // Even the first file, whose bytes were all produced, is not put in place when a later one
    // fails.
    EXPECT_FALSE(files[0].replaced);
    EXPECT_TRUE(strayFiles(dir.path).empty());
    // a4.pvd did not exist before the call, and it still does not.
    EXPECT_FALSE(fileExists(files[0].path));
}

// A small file system of its own, where the test may mount one (root);
// otherwise the tests below use the injected failing write.
class SmallDisk {
public:
    explicit SmallDisk(const std::string& dir) : dir_(dir)
    {
        // The mount is tried only when running as root; any failure leaves mounted_ false, and the
        // tests then use the injected failure.
        mounted_ = ::geteuid() == 0 && ::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k") == 0;
    }
    ~SmallDisk()
    {
        // A lazy detach, so the unmount goes through even while something still uses the mount.
        if (mounted_)
            ::umount2(dir_.c_str(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    bool makeReadOnly()
    {
        // Remounts the same file system read-only; returns false if the remount fails.
        return ::mount(nullptr, dir_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    std::string dir_;
    bool mounted_ = false;
};

TEST(WriteFailures, AFullDiskSaysSoAndKeepsTheOldFiles)
{
    Harness h;
    SmallDisk disk(h.dir.path);
    h.write("a3.pvd", kRecords);
    h.write("a4.pvd", "AAAAAAAA|note\r\n");
    h.start();
    // Notes far larger than the small disk.
    std::vector<std::string> memo(4000, std::string(40, 'n'));
    h.memo.type(memo);
    {
        // Without a mounted disk, writes are made to fail after 1000 bytes instead.
        std::optional<test::FailingWrites> full;
        if (!disk.mounted())
            full.emplace(1000);
        h.run([&] { savebuttClick(h.st); });
    }
    ASSERT_EQ(h.boxes.shown.size(), 1u);
    // The error names the notes file, and a3.pvd was not written either.
    EXPECT_EQ(h.boxes.shown[0].text, "Cannot create file " + h.file("a4.pvd") + "\nNo space left on device");
    EXPECT_EQ(h.read("a3.pvd"), kRecords);
    EXPECT_EQ(h.read("a4.pvd"), "AAAAAAAA|note\r\n");
    EXPECT_TRUE(strayFiles(h.dir.path).empty());
}

TEST(WriteFailures, AReadOnlyFileSystemSaysSo)
{
    Harness h;
    SmallDisk disk(h.dir.path);
    if (!disk.mounted())
        GTEST_SKIP() << "no file system of its own can be mounted here";
    h.write("a3.pvd", kRecords);
    h.start();
    // Made read-only only after start, which has to read the files first.
    ASSERT_TRUE(disk.makeReadOnly());
    h.run([&] { savebuttClick(h.st); });
    ASSERT_EQ(h.boxes.shown.size(), 1u);
    EXPECT_EQ(h.boxes.shown[0].text, "Cannot create file " + h.file("a3.pvd") + "\nRead-only file system");
    EXPECT_EQ(h.read("a3.pvd"), kRecords);
}

} // namespace
} // namespace bw
