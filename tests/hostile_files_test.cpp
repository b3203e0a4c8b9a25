// Files at the data files' names that are not ordinary files, or far too
// big: start-up goes on, says why, and never writes over them.
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "state/collectionfiles.h"
#include "tests/harness.h"

namespace bw {
namespace {

// `what` and `name` make up the test's name, `make` builds the odd file at the given path, and
// `reason` is the second line the error box must show.
struct Hostile {
    const char* what;
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* reason;
};

// Each row puts a fifo, a symbolic link to /dev/zero or a sparse file where one data file belongs.
const Hostile kHostile[] = {
    {"fifo", "a3.pvd", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
     "Not a regular file"},
    {"fifo", "bindle.ini", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
     "Not a regular file"},
    {"fifo", "a1.pvd", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
     "Not a regular file"},
    {"zero", "a3.pvd", [](const std::string& p) { ASSERT_EQ(::symlink("/dev/zero", p.c_str()), 0); },
     "Not a regular file"},
    {"zero", "a4.pvd", [](const std::string& p) { ASSERT_EQ(::symlink("/dev/zero", p.c_str()), 0); },
     "Not a regular file"},
    // Sparse: two gigabytes that take no room on the disk.
    {"sparse", "a3.pvd",
     [](const std::string& p) {
         test::writeFile(p, "");
         // 2ll << 30 is 2147483648 bytes; the long long operand keeps the shift from overflowing
         // int.
         ASSERT_EQ(::truncate(p.c_str(), 2ll << 30), 0);
     },
     "File too large"},
};

class HostileFile : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostileFile, IsRefusedWithAReasonAndNeverWritten)
{
    const Hostile& c = GetParam();
    test::Harness h;
    h.write("a3.pvd", "AbcDefGh|Bear||||||1.00|0.00|2.00|0|0|0|0|0|\r\n");
    h.write("a4.pvd", "AbcDefGh|soft\r\n");
    const std::string path = h.file(c.name);
    // mkfifo and symlink fail on a path that exists, so the ordinary file written above is removed
    // first.
    std::filesystem::remove(path);
    c.make(path);
    struct stat before {};
    // lstat reads the fifo or link itself, not /dev/zero, so the later comparison shows whether
    // the name itself was replaced.
    ASSERT_EQ(::lstat(path.c_str(), &before), 0);

    h.start();
    ASSERT_FALSE(h.boxes.shown.empty());
    EXPECT_EQ(h.boxes.shown[0].kind, MsgKind::Error);
    EXPECT_EQ(h.boxes.shown[0].text, "Cannot open file " + path + "\n" + c.reason);

    // Editing the name gives close and the explicit a1.pvd save something to write; afterwards the
    // odd file must keep its inode, mode, size and modification second.
    h.boxes.shown.clear();
    h.nameedit.setText("Changed");
    h.close();
    h.run([&] { saveDataFile(h.st, h.st.EntryList, "a1.pvd"); });
    struct stat after {};
    ASSERT_EQ(::lstat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_size, before.st_size);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
}

// gtest parameter names allow only letters, digits and underscores, so dots become underscores, as
// in fifo_a3_pvd; each what-and-name pair in the table differs.
INSTANTIATE_TEST_SUITE_P(Cases, HostileFile, ::testing::ValuesIn(kHostile),
                         [](const auto& info) {
                             std::string n = std::string(info.param.what) + "_" + info.param.name;
                             for (char& ch : n)
                                 if (ch == '.')
                                     ch = '_';
                             return n;
                         });

} // namespace
} // namespace bw
