// Whether a data file was changed by something else is told by its content:
// a file system that renumbers its files is no change; an edit in place that
// keeps the size and sets the modification time back is one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

#include "platform/atomicfile.h"
#include "platform/contenthash.h"
#include "platform/filereading.h"
#include "tests/harness.h"

namespace bw {
namespace {

const std::vector<std::string> kRecords = {"AbcDefGh|Bear||||||1.00|0.00|2.00|0|0|0|0|0|"};
const char* const kQuestion = " was changed by another program since Bindlewick last read or wrote it.\n"
                              "Overwrite it?";

// Closes with an edit on screen.
void closeWithAnEdit(test::Harness& h)
{
    h.nameedit.setText("Teddy");
    h.close();
}

TEST(ChangedContent, RenumberedFilesAreNotChangedOnes)
{
    test::Harness h;
    h.startWith(kRecords);
    renumberInodes(1000);
    closeWithAnEdit(h);
    renumberInodes(0);
    EXPECT_TRUE(h.boxes.shown.empty()) << h.boxes.texts().front();
    EXPECT_NE(h.read("a3.pvd").find("|Teddy|"), std::string::npos);
}

TEST(ChangedContent, AnEditInPlaceThatSetsTheTimeBackIsNoticed)
{
    test::Harness h;
    h.startWith(kRecords);
    struct stat before {};
    ASSERT_EQ(::stat(h.file("a3.pvd").c_str(), &before), 0);
    // Same size, other bytes, the old modification time put back.
    std::string bytes = h.read("a3.pvd");
    bytes.replace(bytes.find("Bear"), 4, "Beat");
    {
        std::FILE* f = std::fopen(h.file("a3.pvd").c_str(), "r+b");
        ASSERT_NE(f, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, h.file("a3.pvd").c_str(), times, 0), 0);
    h.boxes.answer(Answer::No);
    closeWithAnEdit(h);
    ASSERT_FALSE(h.boxes.shown.empty());
    EXPECT_EQ(h.boxes.shown[0].text, "The file " + h.file("a3.pvd") + kQuestion);
    EXPECT_EQ(h.read("a3.pvd"), bytes);
}

// A file system of coarse times (FAT keeps two seconds, exFAT ten
// milliseconds, and neither a change time) can leave every figure of a file
// as it was through a change made soon after the file was read: then its
// content decides.
TEST(ChangedContent, AChangeHiddenByCoarseTimesIsNoticed)
{
    for (const std::int64_t step : {std::int64_t(2000000000), std::int64_t(10000000)}) {
        test::TempDir dir;
        const Path path = Path::fromNative(dir.path + "/a3.pvd");
        const std::string read = "AbcDefGh|Bear|\r\n";
        test::writeFile(path.native(), "AbcDefGh|Beat|\r\n");
        // Modified just now, as such a file system keeps the time.
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        const std::int64_t ns = (std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec) / step * step;
        const timespec times[2] = {{ns / 1000000000, ns % 1000000000}, {ns / 1000000000, ns % 1000000000}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
        // What the run took when it read the earlier bytes, every figure the same.
        FileState known = fileStateOf(path);
        known.contentHash = contentHashOf(read);
        EXPECT_FALSE(sameContent(path, known)) << step;
    }
}

// A real exFAT folder through FUSE, whose inode numbers change when the
// system drops its caches.
class ExfatFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::system("command -v mkfs.exfat >/dev/null && command -v mount.exfat-fuse >/dev/null && "
                        "command -v losetup >/dev/null") != 0)
            GTEST_SKIP() << "needs exfatprogs, exfat-fuse and losetup";
        image_ = dir_.path + "/stick.img";
        mount_ = dir_.path + "/stick";
        std::filesystem::create_directories(mount_);
        if (!sh("truncate -s 32M '" + image_ + "' && mkfs.exfat '" + image_ + "' >/dev/null 2>&1"))
            GTEST_SKIP() << "cannot make an exFAT image";
        loop_ = output("losetup -f --show '" + image_ + "' 2>/dev/null");
        if (loop_.empty())
            GTEST_SKIP() << "no loop device (needs root and /dev/loop*)";
        if (!sh("mount.exfat-fuse '" + loop_ + "' '" + mount_ + "' >/dev/null 2>&1"))
            GTEST_SKIP() << "cannot mount through FUSE (needs /dev/fuse)";
        mounted_ = true;
    }
    void TearDown() override
    {
        if (mounted_)
            sh("fusermount -u '" + mount_ + "' || umount '" + mount_ + "'");
        if (!loop_.empty())
            sh("losetup -d '" + loop_ + "'");
    }
    static bool sh(const std::string& command) { return std::system(command.c_str()) == 0; }
    static std::string output(const std::string& command)
    {
        std::string out;
        if (FILE* p = popen(command.c_str(), "r")) {
            char buf[256];
            while (std::fgets(buf, sizeof buf, p))
                out += buf;
            pclose(p);
        }
        while (!out.empty() && out.back() == '\n')
            out.pop_back();
        return out;
    }
    static bool dropCaches() { return sh("sync && echo 3 > /proc/sys/vm/drop_caches"); }

    test::TempDir dir_;
    std::string image_, mount_, loop_;
    bool mounted_ = false;
};

TEST_F(ExfatFolder, DroppedCachesAskNothingAndAnEditElsewhereIsStillNoticed)
{
    struct stat before {
    }, after{};
    {
        test::Harness h;
        h.home = mount_;
        h.startWith(kRecords);
        ASSERT_EQ(::stat(h.file("a3.pvd").c_str(), &before), 0);
        if (!dropCaches())
            GTEST_SKIP() << "cannot drop the caches";
        ASSERT_EQ(::stat(h.file("a3.pvd").c_str(), &after), 0);
        if (after.st_ino == before.st_ino)
            GTEST_SKIP() << "this exFAT kept its inode numbers";
        closeWithAnEdit(h);
        EXPECT_TRUE(h.boxes.shown.empty()) << h.boxes.texts().front();
        EXPECT_NE(h.read("a3.pvd").find("|Teddy|"), std::string::npos);
    }
    test::Harness h;
    h.home = mount_;
    h.start();
    ASSERT_TRUE(dropCaches());
    test::writeFile(h.file("a3.pvd"), "AbcDefGh|Other||||||1.00|0.00|2.00|0|0|0|0|0|\r\n");
    h.boxes.answer(Answer::No);
    closeWithAnEdit(h);
    ASSERT_FALSE(h.boxes.shown.empty());
    EXPECT_EQ(h.boxes.shown[0].text, "The file " + h.file("a3.pvd") + kQuestion);
}

} // namespace
} // namespace bw
