// A data file changed by something else while the program runs is not
// overwritten without asking; No keeps both the file and the lists.
#include <gtest/gtest.h>

#include <functional>

#include "editing/addfind.h"
#include "editing/picklists.h"
#include "editing/savedelete.h"
#include "state/collectionfiles.h"
#include "tests/harness.h"

namespace bw {
namespace {

using test::Harness;

// Two records in the CRLF form the store keeps. The No branch compares a3.pvd against this text
// byte for byte, so it must stay exactly what startCollection writes.
const std::string kRecords = "AAAAAAAA|Bongo||||||1.00|0.00|2.00|0|0|0|0|0|\r\n"
                             "BBBBBBBB|Spot||||||1.00|0.00|2.00|0|0|0|0|0|\r\n";
const std::string kNotes = "AAAAAAAA|soft\r\n";
const std::string kEntries = "1|Mine\r\n";
// The other program's text, written over the file a command stores. After No, that file must still
// read exactly this.
const std::string kExternal = "CCCCCCCC|From the other machine||||||||||0|0|0|0|0|0|\r\n";

// Pairs a command with the file it stores, which the test changes behind the run's back.
// questionsBefore counts the command's own questions, which come before the overwrite question.
struct Command {
    const char* name;
    const char* file;    // the file changed on disk
    int questionsBefore; // the command's own questions, answered Yes
    std::function<void(Harness&)> run;
};

// All three files are written before start, so the run reads them and knows their content. A file
// written after start is one the run did not read, and the commands treat it as changed.
void startCollection(Harness& h)
{
    h.write("a3.pvd", kRecords);
    h.write("a4.pvd", kNotes);
    h.write("a1.pvd", kEntries);
    h.start();
}

// The file column differs by command: add and delete store a3.pvd, save and close a4.pvd, and a
// pick-list entry a1.pvd.
const Command kCommands[] = {
    {"add", "a3.pvd", 0, [](Harness& h) { h.run([&] { addbuttonClick(h.st); }); }},
    // The text in the name box is the new record's name, not an edit.
    {"add by name", "a3.pvd", 0, [](Harness& h) { h.run([&] { nameeditKeyUp(h.st, KeyReturn); }); }},
    {"save", "a4.pvd", 0, [](Harness& h) { h.run([&] { savebuttClick(h.st); }); }},
    {"delete", "a3.pvd", 1, [](Harness& h) { h.run([&] { deletebuttonClick(h.st); }); }},
    {"close", "a4.pvd", 0, [](Harness& h) { h.close(); }},
    {"pick list entry", "a1.pvd", 1,
     [](Harness& h) {
         // Types a maker the list lacks and presses key 13. The command first asks whether to add
         // it, and that question takes the queued Yes.
         h.mfglist.type("Handmade");
         h.run([&] { mfglistKeyUp(h.st, 13); });
     }},
};

// Holds the command by pointer into the static kCommands, so the pointer stays valid for every
// instantiated case.
struct Case {
    const Command* command;
    Answer answer;
};

class ChangedOnDiskTest : public ::testing::TestWithParam<Case> {};

TEST_P(ChangedOnDiskTest, AsksBeforeOverwritingAndNoKeepsBothSides)
{
    const Command& c = *GetParam().command;
    const Answer answer = GetParam().answer;
    Harness h;
    startCollection(h);
    // An edit left in the name box and not yet stored. The No branch checks that it survives.
    h.nameedit.value = "Bongo edited";
    h.write(c.file, kExternal);
    // The lists are copied after the outside write but before the command runs, so No must leave
    // all three exactly as they were.
    const auto records = h.st.RecordList.copyLines();
    const auto notes = h.st.NoteList.copyLines();
    const auto entries = h.st.EntryList.copyLines();
    // Answers are queued in the order boxes appear: Yes for each of the command's own questions,
    // then the case's answer for the overwrite question.
    for (int i = 0; i < c.questionsBefore; ++i)
        h.boxes.answer(Answer::Yes);
    h.boxes.answer(answer);

    c.run(h);

    // One box beyond the command's own: the overwrite question is asked once, not once per file.
    ASSERT_EQ(h.boxes.shown.size(), static_cast<std::size_t>(c.questionsBefore + 1)) << c.name;
    const test::ShownBox& asked = h.boxes.shown.back();
    EXPECT_EQ(asked.kind, MsgKind::Confirm);
    EXPECT_EQ(asked.buttons, MsgButtons::YesNoDefaultNo);
    EXPECT_EQ(asked.text, "The file " + h.file(c.file) +
                              " was changed by another program since Bindlewick last read or wrote it.\n"
                              "Overwrite it?");
    if (answer == Answer::No) {
        EXPECT_EQ(h.read(c.file), kExternal) << c.name;
        // Holds when a3.pvd kept kRecords exactly when it is not the changed file. When a3.pvd is
        // the changed file, the line above has already checked it for kExternal.
        EXPECT_EQ(h.read("a3.pvd") == kRecords, std::string(c.file) != "a3.pvd") << c.name;
        EXPECT_EQ(h.st.RecordList.copyLines(), records) << c.name;
        EXPECT_EQ(h.st.NoteList.copyLines(), notes) << c.name;
        EXPECT_EQ(h.st.EntryList.copyLines(), entries) << c.name;
        EXPECT_EQ(h.mfglist.count(), 8) << c.name;
        // The edit in the window waits for the next store.
        EXPECT_EQ(h.nameedit.value, "Bongo edited") << c.name;
    } else {
        // Yes overwrote the outside text.
        EXPECT_NE(h.read(c.file), kExternal) << c.name;
        // Once overwritten, the file is this run's again: no second question.
        h.boxes.shown.clear();
        // Closing stores again. It must ask nothing, because the overwrite made the file known
        // again.
        h.close();
        EXPECT_TRUE(h.boxes.shown.empty()) << c.name;
    }
}

// Six commands, each with Yes and No: twelve cases.
std::vector<Case> allCases()
{
    std::vector<Case> cases;
    for (const Command& c : kCommands)
        for (Answer a : {Answer::Yes, Answer::No})
            cases.push_back({&c, a});
    return cases;
}

// Spaces become underscores because gtest names must be identifiers. For example, "pick list
// entry" with No becomes pick_list_entry_No.
INSTANTIATE_TEST_SUITE_P(Commands, ChangedOnDiskTest, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string n = info.param.command->name;
                             for (char& ch : n)
                                 if (ch == ' ')
                                     ch = '_';
                             return n + (info.param.answer == Answer::Yes ? "_Yes" : "_No");
                         });

TEST(ChangedOnDisk, AFileReplacedWithTheSameSizeAndTimeIsStillNoticed)
{
    Harness h;
    startCollection(h);
    // A restore that puts another file of the same length and time in place.
    const std::string other = h.file("other");
    // One byte differs ('A' to 'Z'), so the length is unchanged. The copied write time and the
    // rename leave only the bytes to tell the files apart.
    std::string same = kRecords;
    same[0] = 'Z';
    test::writeFile(other, same);
    const auto before = std::filesystem::last_write_time(h.file("a3.pvd"));
    std::filesystem::last_write_time(other, before);
    std::filesystem::rename(other, h.file("a3.pvd"));
    h.boxes.answer(Answer::No);
    h.run([&] { savebuttClick(h.st); });
    ASSERT_EQ(h.boxes.shown.size(), 1u);
    EXPECT_EQ(h.boxes.shown[0].kind, MsgKind::Confirm);
    EXPECT_EQ(h.read("a3.pvd"), same);
}

// No a3.pvd exists when the run starts, so any file that shows up there was written by someone
// else.
TEST(ChangedOnDisk, AFileThatAppearedWhereNoneWasCountsAsChanged)
{
    Harness h;
    h.start();
    h.write("a3.pvd", kExternal);
    h.boxes.answer(Answer::No);
    h.nameedit.value = "Bongo";
    h.run([&] { nameeditKeyUp(h.st, KeyReturn); });
    EXPECT_EQ(h.read("a3.pvd"), kExternal);
    EXPECT_TRUE(h.st.RecordList.empty());
    EXPECT_EQ(h.nameedit.value, "Bongo"); // still there to try again
}

// Add, save and two pick-list additions, each addition with its own Yes, then close. Each store
// rewrites a file the run itself last wrote.
TEST(ChangedOnDisk, TheProgramsOwnWritesAreNotChanges)
{
    Harness h;
    startCollection(h);
    h.run([&] { addbuttonClick(h.st); });
    h.run([&] { savebuttClick(h.st); });
    h.mfglist.type("Handmade");
    h.boxes.answer(Answer::Yes);
    h.run([&] { mfglistKeyUp(h.st, 13); });
    h.mfglist.type("Boxed");
    h.boxes.answer(Answer::Yes);
    h.run([&] { mfglistKeyUp(h.st, 13); });
    h.close();
    // Only the two "Would you like to add" questions.
    EXPECT_EQ(h.boxes.shown.size(), 2u);
}

} // namespace
} // namespace bw
