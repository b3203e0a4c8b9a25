// A large block's pages are put in place from its front by the thread that
// fills it and from its back by a helper: each chunk once, the helper never
// past what the front has taken nor past what it was asked for, and the
// bytes written are the bytes read whoever placed their pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/byteblock.h"

namespace bw {
namespace {

constexpr std::size_t kChunk = ByteBlock::kChunk;

bool kernelPlacesPages()
{
    ByteBlock probe(ByteBlock::kMapFrom);
    return probe.prepareFromBack(ByteBlock::kMapFrom) != 0;
}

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
        GTEST_SKIP() << "this kernel cannot put pages in place on request (MADV_POPULATE_WRITE, Linux 5.14): "
                        "blocks are mapped with all their pages";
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

} // namespace
} // namespace bw
