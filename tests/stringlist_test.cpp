// The string list keeps a file's lines as views into one block of its bytes
// and the lines changed since apart. Whatever mix of edits, copies, moves and
// loads it goes through, it must hold exactly what a plain vector of strings
// would, and a copy must never depend on the list it was copied from.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/filereading.h"
#include "platform/stringlist.h"
#include "tests/harness.h"

namespace bw {
namespace {

class Random {
public:
    explicit Random(std::uint32_t seed) : state_(seed) {}
    std::size_t below(std::size_t n)
    {
        state_ = state_ * 1103515245u + 12345u;
        return n == 0 ? 0 : (state_ >> 8) % n;
    }
    std::string line()
    {
        std::string out(below(40), 'x');
        for (char& c : out)
            c = "ab|Zq09 \xe9"[below(9)];
        return out;
    }

private:
    std::uint32_t state_;
};

void expectHolds(const StringList& list, const std::vector<std::string>& model, int step)
{
    ASSERT_EQ(list.count(), static_cast<int>(model.size())) << "step " << step;
    for (std::size_t i = 0; i < model.size(); ++i)
        ASSERT_EQ(list.at(static_cast<int>(i)), model[i]) << "step " << step << " line " << i;
}

TEST(StringListLines, AnyMixOfEditsCopiesMovesAndLoadsHoldsWhatAVectorWould)
{
    test::TempDir dir;
    const Path file = dir.root() / "lines.pvd";
    Random random(2026);
    StringList list;
    std::vector<std::string> model;
    std::optional<StringList> copy;
    std::vector<std::string> copyModel;
    for (int step = 0; step < 20000; ++step) {
        const std::size_t n = model.size();
        // Kept small, so that the lines set apart soon outgrow the list.
        const std::size_t what = random.below(n > 60 ? 9 : 12);
        if (what <= 2 && n > 0) {
            const std::size_t i = random.below(n);
            model[i] = random.line();
            list.set(static_cast<int>(i), model[i]);
        } else if (what == 3 && n > 1) {
            // A line's view stays good while another line is set.
            const std::size_t i = random.below(n), j = (i + 1) % n;
            const std::string_view held = list.at(static_cast<int>(i));
            model[j] = random.line();
            list.set(static_cast<int>(j), model[j]);
            ASSERT_EQ(held, model[i]) << "step " << step;
        } else if (what == 4 && n > 0) {
            const std::size_t i = random.below(n);
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(i));
            list.remove(static_cast<int>(i));
        } else if (what == 5 && n > 0) {
            std::vector<std::size_t> places;
            std::vector<std::string> kept;
            for (std::size_t i = 0; i < n; ++i)
                if (random.below(4) == 0)
                    places.push_back(i);
                else
                    kept.push_back(model[i]);
            model = kept;
            list.removeLines(places);
        } else if (what == 6) {
            copy.emplace(list);
            copyModel = model;
            // The copy outlives what the list held when it was made.
            list.clear();
            for (const std::string& line : model)
                list.add(line);
        } else if (what == 7 && copy) {
            list = std::move(*copy);
            model = copyModel;
            copy.reset();
        } else if (what == 8) {
            list.saveToFile(file);
            StringList read;
            read.loadFromFile(file);
            list = read;
        } else if (what == 9) {
            list.assignCopies(list.lines());
        } else if (what == 10 && n > 0) {
            const std::size_t i = random.below(n + 1);
            model.insert(model.begin() + static_cast<std::ptrdiff_t>(i), random.line());
            list.insert(static_cast<int>(i), model[i]);
        } else {
            model.push_back(random.line());
            list.add(model.back());
        }
        expectHolds(list, model, step);
        if (copy)
            expectHolds(*copy, copyModel, step);
    }
}

// A file that says it is smaller than what it holds, as one that grows while
// it is read: the lines read so far move with the bytes as the block grows.
TEST(StringListLines, AFileThatGrowsWhileReadGivesAllItsLines)
{
    // The kernel's own files call themselves empty and hold text; this one
    // stays the same between two reads.
    const Path path = Path::fromNative("/proc/filesystems");
    if (fileStateOf(path).size != 0 || readWholeFile(path).empty())
        GTEST_SKIP() << "needs /proc/filesystems, a file of size 0 that holds text";
    StringList list;
    list.loadFromFile(path);
    const std::vector<std::string> whole = StringList::splitLines(readWholeFile(path));
    ASSERT_GT(whole.size(), 3u);
    EXPECT_EQ(list.copyLines(), whole);
}

} // namespace
} // namespace bw
