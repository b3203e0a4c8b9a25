// A large block's pages are put in place from its front by the thread that
// fills it and from its back by a helper: each chunk once, the helper never
// past what the front has taken nor past what it was asked for, and the
// bytes written are the bytes read whoever placed their pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <utility>

#include "platform/byteblock.h"
#include "platform/stringlist.h"
#include "tests/harness.h"

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23 // Linux 5.14
#endif

namespace bw {
namespace {

constexpr std::size_t kChunk = ByteBlock::kChunk;

// Asked of the kernel itself, so that a block that wrongly never helps fails
// rather than skips.
bool kernelPlacesPages()
{
    void* p = ::mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        return false;
    const bool can = ::madvise(p, 4096, MADV_POPULATE_WRITE) == 0;
    ::munmap(p, 4096);
    return can;
}

constexpr const char* kNoPlacing = "this kernel cannot put pages in place on request (MADV_POPULATE_WRITE, "
                                   "Linux 5.14): blocks are mapped with all their pages";

struct HelpCase {
    const char* what;
    std::size_t frontUpTo; // bytes the filling thread has asked for first
    std::size_t most;      // what the helper is asked for
    std::size_t taken;     // what it takes
};

class ByteBlockHelp : public ::testing::TestWithParam<HelpCase> {};

// Six chunks, the last of 100 bytes.
constexpr std::size_t kSix = 5 * kChunk + 100;

TEST_P(ByteBlockHelp, TakesChunksFromTheBackUpToTheFrontsAndWhatItMay)
{
    if (!kernelPlacesPages())
        GTEST_SKIP() << kNoPlacing;
    const HelpCase& c = GetParam();
    ByteBlock block(kSix);
    block.prepare(c.frontUpTo);
    EXPECT_EQ(block.prepareFromBack(c.most), c.taken);
    EXPECT_EQ(block.prepareFromBack(kSix), 0u) << "the last chunk is taken: a second help stops at once";

    // Every byte written reads back, whoever put its page in place.
    std::string pattern(block.capacity(), '\0');
    for (std::size_t i = 0; i < pattern.size(); ++i)
        pattern[i] = static_cast<char>('a' + i % 23);
    for (std::size_t at = 0; at < pattern.size(); at += 1 << 18) {
        const std::size_t n = std::min<std::size_t>(1 << 18, pattern.size() - at);
        block.prepare(at + n);
        block.append(pattern.data() + at, n);
    }
    ASSERT_EQ(block.size(), pattern.size());
    EXPECT_TRUE(std::string(block.data(), block.size()) == pattern);
}

INSTANTIATE_TEST_SUITE_P(Cases, ByteBlockHelp,
                         ::testing::Values(HelpCase{"nothingTakenYet", 0, kSix, kSix},
                                           HelpCase{"theFrontsFirstByte", 1, kSix, kSix - kChunk},
                                           HelpCase{"theNextChunkDoesNotFit", 1, kChunk + 99, 100},
                                           HelpCase{"asManyAsFit", 1, 2 * kChunk + 100, 2 * kChunk + 100},
                                           HelpCase{"stopsAtTheFront", 3 * kChunk + 1, kSix, kChunk + 100},
                                           HelpCase{"theFrontTookAll", kSix, kSix, 0}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(ByteBlockPages, ASmallBlockHasNothingToHelpWith)
{
    ByteBlock block(ByteBlock::kMapFrom - 1);
    EXPECT_EQ(block.prepareFromBack(ByteBlock::kMapFrom), 0u);
    block.append("abc", 3);
    EXPECT_EQ(std::string(block.data(), block.size()), "abc");
}

// A helper puts in place the back half of a large file's memory once the
// load has begun (as start-up's window thread does while the notes load):
// the lines are the file's all the same.
TEST(ByteBlockPages, AHelpDuringALoadLeavesTheLinesAsTheFileHasThem)
{
    if (!kernelPlacesPages())
        GTEST_SKIP() << kNoPlacing;
    test::Harness h;
    // About 20 MB of lines of every length to 200, with every kind of end.
    std::string bytes;
    const char* const ends[] = {"\r\n", "\n", "\r"};
    for (int i = 0; bytes.size() < (std::size_t(20) << 20); ++i)
        bytes += "Key" + std::to_string(i) + "|" + std::string(static_cast<std::size_t>(i % 200), 'x') +
                 ends[i % 3];
    h.write("a4.pvd", bytes);
    FillHelp help;
    // Helps at the first line, when the load has its block and has read only
    // the front of it.
    struct Helper : LineWatcher {
        FillHelp& help;
        std::size_t taken = 0;
        bool helped = false;
        explicit Helper(FillHelp& h) : help(h) {}
        void line(std::string_view) override
        {
            if (!std::exchange(helped, true))
                taken = help.help();
        }
    } helper(help);
    StringList list;
    list.loadFromFile(h.root() / "a4.pvd", nullptr, &helper, &help);
    EXPECT_GE(helper.taken, bytes.size() / 2 - ByteBlock::kChunk) << "the back half, to the chunk";
    EXPECT_TRUE(list.copyLines() == StringList::splitLines(bytes));
}

} // namespace
} // namespace bw
