// A file written beside its target, for the collection or a PDF, has the mode
// a user expects: a new one 0666 less the umask, a replaced one its own.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/atomicfile.h"
#include "tests/harness.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

// Sets the process umask for the life of the scope and puts back the previous one on destruction.
// Copying is deleted so that exactly one object restores the old mask.
class UmaskScope {
public:
    explicit UmaskScope(mode_t mask) : old_(::umask(mask)) {}
    ~UmaskScope() { ::umask(old_); }
    UmaskScope(const UmaskScope&) = delete;
    UmaskScope& operator=(const UmaskScope&) = delete;

private:
    mode_t old_;
};

// Formats a mode as at least four octal digits, so 0644 gives "0644"; eight chars hold that and
// the terminator for any mode masked to 07777.
std::string octal(mode_t mode)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode));
    return text;
}

// "0644" and the like, so that a failure reads as a mode.
std::string modeOf(const std::string& path)
{
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    // Masking with 07777 drops the file-type bits of st_mode and keeps the permission, setuid,
    // setgid and sticky bits.
    return octal(st.st_mode & 07777);
}

// One row: the umask in force while the file is made, the target's mode before (if any), and the
// mode the new file must end with.
struct ModeCase {
    const char* name;
    mode_t umask;
    int oldMode; // -1: no file there yet
    mode_t expected;
};

// Lets googletest print a case by its name rather than as raw bytes.
void PrintTo(const ModeCase& c, std::ostream* os)
{
    *os << c.name;
}

class TempFileMode : public ::testing::TestWithParam<ModeCase> {
protected:
    void SetUp() override
    {
        target = dir.path + "/a3.pvd";
        // The old target is made only when oldMode is not -1; chmod ignores the umask, so the old
        // mode is exactly the one asked for.
        if (GetParam().oldMode >= 0) {
            test::writeFile(target, "old");
            ASSERT_EQ(::chmod(target.c_str(), static_cast<mode_t>(GetParam().oldMode)), 0);
        }
    }
    test::TempDir dir;
    std::string target;
};

TEST_P(TempFileMode, TheNewFileBesideItsTargetTakesTheModeItWillHave)
{
    // The umask is set after SetUp, so only the file made here is subject to it, not the old
    // target.
    const UmaskScope mask(GetParam().umask);
    std::string temp;
    const int fd = createTempBeside(target, "a3.pvd.", ".new~", temp);
    ASSERT_GE(fd, 0) << std::strerror(errno);
    ::close(fd);
    EXPECT_EQ(fs::path(temp).parent_path(), fs::path(dir.path));
    const std::string name = fs::path(temp).filename().string();
    // The length check pins six random characters between the dotted prefix and the suffix; the
    // X's only give the pattern its length.
    EXPECT_EQ(name.size(), std::string(".a3.pvd.XXXXXX.new~").size()) << name;
    EXPECT_EQ(name.rfind(".a3.pvd.", 0), 0u) << name;
    EXPECT_TRUE(name.ends_with(".new~")) << name;
    EXPECT_EQ(modeOf(temp), octal(GetParam().expected));
}

TEST_P(TempFileMode, AFileWrittenInPlaceHasThatMode)
{
    const UmaskScope mask(GetParam().umask);
    writeFileAtomically(Path::fromNative(target), "new");
    EXPECT_EQ(test::readFile(target), "new");
    EXPECT_EQ(modeOf(target), octal(GetParam().expected));
}

// The last case shows a replaced file keeps 0666 even under umask 077, where a new file would get
// 0600.
INSTANTIATE_TEST_SUITE_P(Cases, TempFileMode,
                         ::testing::Values(ModeCase{"NewUnderUmask022", 022, -1, 0644},
                                           ModeCase{"NewUnderUmask002", 002, -1, 0664},
                                           ModeCase{"NewUnderUmask077", 077, -1, 0600},
                                           ModeCase{"ReplacedPrivateFile", 022, 0600, 0600},
                                           ModeCase{"ReplacedGroupWritableFile", 022, 0664, 0664},
                                           ModeCase{"ReplacedOpenFileUnderATightUmask", 077, 0666, 0666}),
                         [](const auto& info) { return std::string(info.param.name); });

// With the folder missing, the call returns -1, leaves ENOENT in errno and does not write the out
// parameter.
TEST(TempFile, AMissingFolderSaysWhy)
{
    test::TempDir dir;
    std::string temp = "untouched";
    EXPECT_EQ(createTempBeside(dir.path + "/missing/a3.pvd", "a3.pvd.", ".new~", temp), -1);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(temp, "untouched");
}

} // namespace
} // namespace bw
