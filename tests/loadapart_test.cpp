// A list loaded on a thread of its own: what the load found reaches the
// run's state only when the window's thread finishes it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "state/loadapart.h"
#include "tests/harness.h"

namespace bw {
namespace {

TEST(LoadApart, LoadsTheListAndAFailedHeadStartChangesNothing)
{
    test::Harness h;
    h.st.appDir = h.root();
    h.write("a4.pvd", "K|one\r\nK|two\r\n");
    StringList list;
    struct HeadStart : LineWatcher {
        int seen = 0;
        void line(std::string_view) override {}
        void loaded(const StringList& list) override
        {
            seen = list.count();
            throw std::runtime_error("out of room");
        }
    } headStart;
    int& seen = headStart.seen;
    {
        LoadApart load(h.st, list, "a4.pvd", &headStart);
        load.finish();
    }
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(list.copyLines(), (std::vector<std::string>{"K|one", "K|two"}));
    ASSERT_EQ(h.st.onDisk.count("a4.pvd"), 1u);
    EXPECT_TRUE(h.st.onDisk.at("a4.pvd").exists);
    EXPECT_EQ(h.st.unreadFiles.count("a4.pvd"), 0u);
}

// Left on the way (an error before finish): nothing says what the file
// holds, so it must never be written over.
TEST(LoadApart, ALoadNeverFinishedLeavesTheFileUnread)
{
    test::Harness h;
    h.st.appDir = h.root();
    h.write("a4.pvd", "K|one\r\n");
    StringList list;
    {
        LoadApart load(h.st, list, "a4.pvd");
    }
    EXPECT_EQ(h.st.unreadFiles.count("a4.pvd"), 1u);
    EXPECT_EQ(h.st.onDisk.count("a4.pvd"), 0u);
}

} // namespace
} // namespace bw
