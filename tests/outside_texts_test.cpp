// Nothing from outside the program corrupts or hides the collection: texts
// that would split a line, a pick-list file that could not be read, several
// files that could not be read at start-up.
#include <gtest/gtest.h>

#include <set>

#include "app/startup.h"
#include "editing/picklists.h"
#include "editing/savedelete.h"
#include "platform/atomicfile.h"
#include "platform/fieldtext.h"
#include "tests/harness.h"
#include "tests/seams.h"

using namespace std::string_literals;

namespace bw {
namespace {

using test::Harness;

// Each case holds an input text and what asFieldText makes of it for a one-line field and for a
// multi-line field.
struct GateCase {
    const char* in;
    const char* oneLine;
    const char* lines;
};

class FieldTextTest : public ::testing::TestWithParam<GateCase> {};

TEST_P(FieldTextTest, NothingSplitsALineOrAField)
{
    const auto& c = GetParam();
    EXPECT_EQ(asFieldText(c.in, FieldShape::OneLine), c.oneLine);
    EXPECT_EQ(asFieldText(c.in, FieldShape::Lines), c.lines);
}

// One-line: any run of line breaks becomes one blank, leading and trailing breaks vanish, and
// vertical tab and form feed count as breaks. Bars and other controls are dropped, while tabs and
// high bytes stay. Lines: CR and CRLF become LF and leading breaks are kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldTextTest,
    ::testing::Values(GateCase{"Bongo", "Bongo", "Bongo"}, GateCase{"Bongo\r\n", "Bongo", "Bongo\n"},
                      GateCase{"two\nlines", "two lines", "two\nlines"},
                      GateCase{"a\r\n\r\nb", "a b", "a\n\nb"}, GateCase{"a\rb", "a b", "a\nb"},
                      GateCase{"\n\nlead", "lead", "\n\nlead"}, GateCase{"a|b|", "ab", "ab"},
                      GateCase{"x\vy\fz", "x y z", "x\ny\nz"},
                      GateCase{"tab\there", "tab\there", "tab\there"},
                      GateCase{"bell\x07x", "bellx", "bellx"},
                      GateCase{"caf\xE9 \x80", "caf\xE9 \x80", "caf\xE9 \x80"}));

TEST(FieldText, SaysWhatItChanged)
{
    // One text can set all three flags at once: a bar, a line break and a control character.
    const FieldText t = checkFieldText("a|b\nc\x01", FieldShape::OneLine);
    EXPECT_TRUE(t.bars);
    EXPECT_TRUE(t.lineBreaks);
    EXPECT_TRUE(t.controls);
    EXPECT_FALSE(checkFieldText("plain", FieldShape::OneLine).changed());
    // The part before the cursor keeps the blank its break becomes.
    EXPECT_EQ(checkFieldText("ab\n", FieldShape::OneLine, true).text, "ab ");
}

// Whatever a control hands over, every line written reads back as the same
// records, notes and entries.
TEST(HostileTexts, EveryFileReadsBackAsWritten)
{
    // Line breaks of each kind, bars, an embedded NUL (kept by the s suffix), a 10000-character
    // text and bare separators.
    const std::vector<std::string> hostile = {
        "two\r\nlines", "cr\ronly",  "lf\nonly", "bar|in|it", "nul\0in"s, std::string(10000, 'x') + "\n", "|",
        "\r\n",         "trailing\n"};
    for (const std::string& text : hostile) {
        Harness h;
        h.startWith({"AbcDefGh|Bear|||||||||0|0|0|0|0|0"}, {"AbcDefGh|note"});
        // The same text goes into every edit, both memo lines and the manufacturer box. Enter (key
        // 13), with Yes answered to the box, adds it as an entry.
        for (test::FakeEdit* e : {&h.nameedit, &h.styleedit, &h.buyedit, &h.selledit, &h.valedit})
            e->value = text;
        h.memo.type({text, "second " + text});
        h.mfglist.type(text);
        h.boxes.answer(Answer::Yes);
        h.run([&] { mfglistKeyUp(h.st, 13); });
        h.close();

        StringList records, notes, entries;
        loadListFile(records, h.root(), "a3.pvd");
        loadListFile(notes, h.root(), "a4.pvd");
        loadListFile(entries, h.root(), "a1.pvd");
        // Reading back one record of exactly sixteen fields, two notes of key and text, and one
        // entry shows that no text split a line or a field.
        ASSERT_EQ(records.count(), 1) << text;
        EXPECT_EQ(std::count(records.at(0).begin(), records.at(0).end(), '|'), 15) << text;
        // The stored name equals what asFieldText, in its default shape, makes of the text.
        EXPECT_EQ(splitField(records.at(0), FName), asFieldText(text));
        ASSERT_EQ(notes.count(), 2) << text;
        for (const std::string& n : notes.copyLines())
            EXPECT_EQ(std::count(n.begin(), n.end(), '|'), 1) << text;
        ASSERT_EQ(entries.count(), 1) << text;
        // The new entry takes number 1 in an otherwise empty entry file.
        EXPECT_EQ(entries.at(0), "1|" + asFieldText(text));
    }
}

TEST(UnreadEntries, StoredPositionsAreKeptUnlessTheUserPicks)
{
    Harness h;
    h.write("a1.pvd", "1|Gund\r\n2|Sixth\r\n");
    {
        // Reading a1.pvd fails only while this scope lasts, that is during start-up.
        test::FailingReads failing(h.root() / "a1.pvd");
        h.startWith({"AbcDefGh|Bear|||||||||7|6|2|0|0|", "BbcDefGh|Bo|||||||||7|6|0|0|0|"});
    }
    // Start-up warns about entry numbers it cannot resolve and names the file it could not open.
    ASSERT_EQ(h.boxes.texts(),
              (std::vector<std::string>{unknownEntriesWarning(h.root() / "a1.pvd", 2),
                                        "Cannot open file " + h.file("a1.pvd") + "\nInput/output error"}));
    // With no readable entries, the manufacturer box shows no selection.
    EXPECT_EQ(h.mfglist.itemIndex(), -1);
    h.moveTo(1);
    h.genlist.setItemIndex(3); // the user picks an entry of this list
    h.moveTo(0);
    h.close();
    // Bear keeps 7, 6 and 2, which nobody touched. Bo keeps its other numbers but takes the 3
    // picked for it.
    EXPECT_EQ(h.read("a3.pvd"), "AbcDefGh|Bear||||||0.00|0.00|0.00|7|6|2|0|0|\r\n"
                                "BbcDefGh|Bo||||||0.00|0.00|0.00|7|3|0|0|0|\r\n");
}

TEST(UnreadEntries, AddingAnEntryIsRefusedWithAReason)
{
    Harness h;
    h.write("a1.pvd", "1|Gund\r\n");
    {
        test::FailingReads failing(h.root() / "a1.pvd");
        h.startWith({"AbcDefGh|Bear|||||||||0|0|0|0|0|"});
    }
    h.boxes.shown.clear();
    // Adding an entry while a1.pvd is unread shows one warning naming that file.
    h.mfglist.type("Steiff");
    h.run([&] { mfglistKeyUp(h.st, 13); });
    ASSERT_EQ(h.boxes.shown.size(), 1u);
    EXPECT_EQ(h.boxes.shown[0].kind, MsgKind::Warning);
    EXPECT_NE(h.boxes.shown[0].text.find("a1.pvd"), std::string::npos);
    // The box keeps its seven items and "Ty", and neither the list in memory nor the file changes.
    EXPECT_EQ(h.mfglist.count(), 7);
    EXPECT_EQ(h.mfglist.text(), "Ty");
    EXPECT_TRUE(h.st.EntryList.empty());
    EXPECT_EQ(h.read("a1.pvd"), "1|Gund\r\n");
}

TEST(StartUp, EveryFileThatCouldNotBeReadIsNamedInOneBox)
{
    Harness h;
    h.write("a3.pvd", "AbcDefGh|Bear|||||||||0|0|0|0|0|\r\n");
    // A directory in place of a file makes opening fail with the system's own reason.
    std::filesystem::create_directory(h.file("a1.pvd"));
    std::filesystem::create_directory(h.file("a4.pvd"));
    std::filesystem::create_directory(h.file("bindle.ini"));
    h.start();
    // All failures share one error box, with the settings file listed first.
    ASSERT_EQ(h.boxes.shown.size(), 1u);
    EXPECT_EQ(h.boxes.shown[0].kind, MsgKind::Error);
    // Each with the system's reason beneath it.
    EXPECT_EQ(h.boxes.shown[0].text, "Cannot open file " + h.file("bindle.ini") +
                                         "\nIs a directory\nCannot open file " + h.file("a1.pvd") +
                                         "\nIs a directory\nCannot open file " + h.file("a4.pvd") +
                                         "\nIs a directory");
    // What could be read is on screen.
    EXPECT_EQ(h.nameedit.value, "Bear");
}

// The notes load beside the rest; the box still names the files in the
// order a1.pvd, a4.pvd, a3.pvd, and none of them is written later.
TEST(StartUp, TheDataFilesAreNamedInTheirOrderWhenNoneCanBeRead)
{
    Harness h;
    for (const char* name : {"a1.pvd", "a3.pvd", "a4.pvd"})
        std::filesystem::create_directory(h.file(name));
    h.start();
    ASSERT_EQ(h.boxes.shown.size(), 1u);
    EXPECT_EQ(h.boxes.shown[0].text, "Cannot open file " + h.file("a1.pvd") +
                                         "\nIs a directory\nCannot open file " + h.file("a4.pvd") +
                                         "\nIs a directory\nCannot open file " + h.file("a3.pvd") +
                                         "\nIs a directory");
    // unreadFiles is keyed by bare file name, not by full path.
    EXPECT_EQ(h.st.unreadFiles, (std::set<std::string>{"a1.pvd", "a3.pvd", "a4.pvd"}));
}

} // namespace
} // namespace bw
