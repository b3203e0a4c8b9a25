/*
 * Checks what Enter does in the pick lists. The typed text is compared with the list's entries,
 * folding case only for the letters A to Z. A match brings up an Ok box and leaves the list as it
 * was. Anything else brings up a Yes/No question: Yes appends the entry, selects it and rewrites
 * a1.pvd, while No restores the earlier selection. A failed write takes the addition back from the
 * list, from EntryList and from the file. The harness records each message box and answers it with
 * the scripted reply.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editing/picklists.h"
#include "platform/atomicfile.h"
#include "tests/harness.h"
#include "tests/seams.h"

namespace bw {
namespace {

using test::Harness;

// The typed text goes and the list shows the entry the record will store.
TEST(PickLists, EnterOnAnExistingEntryRemovesTheTextAndSaysSo)
{
    Harness h;
    // The record is loaded so the list has a selection to fall back on after the duplicate
    // message.
    h.startWith({"AbcDefGh|Bear|||||||||0|0|2|0|0|"});
    h.condlist1.type("mint");
    h.run([&] { condlist1KeyUp(h.st, 13); });
    // The text becomes the selected entry at position 2, not an entry spelled like the typed word.
    EXPECT_EQ(h.condlist1.text(), "Near Mint");
    EXPECT_EQ(h.condlist1.itemIndex(), 2);
    ASSERT_EQ(h.boxes.shown.size(), 1u);
    EXPECT_EQ(h.boxes.shown[0].kind, MsgKind::Information);
    EXPECT_EQ(h.boxes.shown[0].buttons, MsgButtons::Ok);
    EXPECT_EQ(h.boxes.shown[0].text, "Duplication! There is already an entry of mint.");
    // Six entries before and after: a duplicate is never appended.
    EXPECT_EQ(h.condlist1.count(), 6);
    // Nothing was added, so a1.pvd is never created.
    EXPECT_FALSE(h.exists("a1.pvd"));
}

TEST(PickLists, YesAddsTheEntrySelectsItAndRewritesTheFile)
{
    Harness h;
    // Each a1.pvd line is "list number|entry". Here 9 belongs to none of the lists touched, so the
    // line must survive the rewrite.
    h.write("a1.pvd", "9|Other\n");
    h.start();
    h.condlist3.type("Mint");
    h.boxes.answer(Answer::Yes);
    h.run([&] { condlist3KeyUp(h.st, 13); });
    ASSERT_EQ(h.boxes.shown.size(), 1u);
    EXPECT_EQ(h.boxes.shown[0].text, "Would you like to add Mint to the list?");
    EXPECT_EQ(h.boxes.shown[0].kind, MsgKind::Information);
    EXPECT_EQ(h.boxes.shown[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(h.condlist3.count(), 6);
    EXPECT_EQ(h.condlist3.item(5), "Mint");
    EXPECT_EQ(h.condlist3.itemIndex(), 5);
    // The old line comes back with "\r\n" although it was written with "\n". The whole file is
    // rewritten, and condlist3's entries are stored under number 5.
    EXPECT_EQ(h.read("a1.pvd"), "9|Other\r\n5|Mint\r\n");
}

TEST(PickLists, NoChangesNothingAndShowsTheSelectedEntryAgain)
{
    Harness h;
    h.start();
    h.mfglist.type("Hand made");
    h.boxes.answer(Answer::No);
    h.run([&] { mfglistKeyUp(h.st, 13); });
    EXPECT_EQ(h.mfglist.count(), 7);
    EXPECT_EQ(h.mfglist.text(), "Ty");
    EXPECT_EQ(h.mfglist.itemIndex(), 0);
    EXPECT_TRUE(h.st.EntryList.empty());
    EXPECT_FALSE(h.exists("a1.pvd"));
}

// One typed text and whether the handler must treat it as already in the list.
struct TypedCase {
    const char* typed;
    bool duplicate;
};

class DuplicateTest : public ::testing::TestWithParam<TypedCase> {};

TEST_P(DuplicateTest, OnlyLettersAToZIgnoreCase)
{
    Harness h;
    // A user entry for condlist1, which is stored under number 3. It holds a byte outside A to Z,
    // so the case folding can be checked against it.
    h.write("a1.pvd", "3|Caf\xe9\r\n");
    h.start();
    h.condlist1.type(GetParam().typed);
    // A non-duplicate brings up the Yes/No question; No keeps the list unchanged for the next
    // case.
    if (!GetParam().duplicate)
        h.boxes.answer(Answer::No);
    h.run([&] { condlist1KeyUp(h.st, 13); });
    ASSERT_EQ(h.boxes.shown.size(), 1u);
    // Only the duplicate message has a single Ok button; the question has Yes and No.
    EXPECT_EQ(h.boxes.shown[0].buttons == MsgButtons::Ok, GetParam().duplicate) << h.boxes.shown[0].text;
}

// Leading or trailing spaces defeat the match. A byte outside A to Z matches only when it is
// identical. Built-in entries count as well as user ones.
INSTANTIATE_TEST_SUITE_P(Cases, DuplicateTest,
                         ::testing::Values(TypedCase{"MINT", true}, TypedCase{"near mint", true},
                                           TypedCase{"Mint ", false}, TypedCase{" Mint", false},
                                           TypedCase{"caf\xe9", true}, TypedCase{"CAF\xc9", false},
                                           TypedCase{"Less than very good", true}));

TEST(PickLists, EnterOnAnEmptyTextAsksWithTwoBlanks)
{
    Harness h;
    h.start();
    h.mfglist.type("");
    h.boxes.answer(Answer::Yes);
    h.run([&] { mfglistKeyUp(h.st, 13); });
    // The empty text sits between "add" and "to", which leaves two spaces.
    EXPECT_EQ(h.boxes.shown[0].text, "Would you like to add  to the list?");
    // mfglist entries are stored under number 1, here with an empty entry.
    EXPECT_EQ(h.read("a1.pvd"), "1|\r\n");
}

TEST(PickLists, OtherKeysDoNothing)
{
    Harness h;
    h.start();
    h.genlist.type("x");
    // Only key code 13 (Enter) is handled.
    h.run([&] { genlistKeyUp(h.st, 'X'); });
    EXPECT_TRUE(h.boxes.shown.empty());
}

struct FailedWriteCase {
    const char* name;
    bool readOnly; // otherwise the disk fills up
    const char* reason;
};

class FailedAddTest : public ::testing::TestWithParam<FailedWriteCase> {};

// An entry a1.pvd does not hold must not be picked: a record would store its
// position and lose the grade at the next start.
TEST_P(FailedAddTest, LeavesNoEntryBehindAndALaterAdditionWorks)
{
    const auto& c = GetParam();
    Harness h;
    h.write("a1.pvd", "9|Other\r\n");
    h.start();
    {
        // While it lives, FailingWrites makes writes fail as on a full disk. It goes out of scope
        // at the closing brace, so the second addition below writes normally.
        std::optional<test::FailingWrites> full;
        if (c.readOnly)
            std::filesystem::permissions(h.file("a1.pvd"), std::filesystem::perms::owner_read);
        else
            full.emplace(0);
        h.condlist2.type("Torn");
        h.boxes.answer(Answer::Yes);
        h.run([&] { condlist2KeyUp(h.st, 13); });
    }
    // The first box is the Yes/No question and the second is the error.
    ASSERT_EQ(h.boxes.shown.size(), 2u);
    EXPECT_EQ(h.boxes.shown[1].kind, MsgKind::Error);
    EXPECT_EQ(h.boxes.shown[1].text, "Cannot create file " + h.file("a1.pvd") + "\n" + c.reason);
    // The failed entry is removed again, and the selection goes back to position 0.
    EXPECT_EQ(h.condlist2.count(), 5);
    EXPECT_EQ(h.condlist2.text(), "Mint in Protector");
    EXPECT_EQ(h.condlist2.itemIndex(), 0);
    // EntryList still holds only the line read at start.
    EXPECT_EQ(h.st.EntryList.copyLines(), std::vector<std::string>{"9|Other"});
    EXPECT_EQ(h.read("a1.pvd"), "9|Other\r\n");

    // This gives the read-only case its write permission back; the full-disk case needs nothing
    // more.
    std::filesystem::permissions(h.file("a1.pvd"),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    h.condlist2.type("Faded");
    h.boxes.answer(Answer::Yes);
    h.run([&] { condlist2KeyUp(h.st, 13); });
    ASSERT_EQ(h.boxes.shown.size(), 3u);
    EXPECT_EQ(h.condlist2.count(), 6);
    EXPECT_EQ(h.condlist2.item(5), "Faded");
    EXPECT_EQ(h.condlist2.itemIndex(), 5);
    // Faded is appended under condlist2's number 4, and no line for the failed Torn was left
    // behind.
    EXPECT_EQ(h.read("a1.pvd"), "9|Other\r\n4|Faded\r\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedAddTest,
                         ::testing::Values(FailedWriteCase{"FullDisk", false, "No space left on device"},
                                           FailedWriteCase{"ReadOnlyFile", true, "Permission denied"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace bw
