/*
 * Tests the store layer: splitting bar-separated record lines into fields, making record lines and
 * keys, reading and writing list files, reading the date order, and the edit history StringList
 * keeps. List files are read with "\r\n", "\r" or "\n" line ends and written with "\r\n". A failed
 * write leaves the old file and raises a PlatformError whose what() and reason() the tests
 * compare. The last group checks revision and editsSince: a reader that saved a revision gets the
 * single edits made since, or nothing when they cannot be followed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include <set>

#include "platform/atomicfile.h"
#include "store/files.h"
#include "store/record.h"
#include "tests/harness.h"
#include "tests/seams.h"

namespace bw {
namespace {

// One splitField case: the line, a zero-based field number and the field expected.
struct SplitCase {
    const char* line;
    int field;
    const char* expected;
};

class SplitFieldTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitFieldTest, Splits)
{
    const auto& c = GetParam();
    EXPECT_EQ(splitField(c.line, c.field), c.expected) << c.line << " field " << c.field;
}

// A field past the last bar is "" rather than an error. Trace on a new record line: fields 1 to 9
// are empty, 10 to 15 are "0", and the trailing bar makes field 16 an empty field.
INSTANTIATE_TEST_SUITE_P(Cases, SplitFieldTest,
                         ::testing::Values(SplitCase{"a|b|", 0, "a"}, SplitCase{"a|b|", 1, "b"},
                                           SplitCase{"a|b|", 2, ""}, SplitCase{"abc", 0, "abc"},
                                           SplitCase{"abc", 1, ""}, SplitCase{"|x", 0, ""},
                                           SplitCase{"|x", 1, "x"}, SplitCase{"", 0, ""},
                                           SplitCase{"AbcDefGh|one|two", 1, "one"},
                                           SplitCase{"AbcDefGh||||||||||0|0|0|0|0|0|", 9, ""},
                                           SplitCase{"AbcDefGh||||||||||0|0|0|0|0|0|", 10, "0"},
                                           SplitCase{"AbcDefGh||||||||||0|0|0|0|0|0|", 15, "0"},
                                           SplitCase{"AbcDefGh||||||||||0|0|0|0|0|0|", 16, ""}));

// Lines of bars, letters and 0xFC (a bar with its high bit set) across the
// eight-byte steps fieldView reads in, against a plain split.
TEST(Store, FieldsAreFoundWhereverTheBarsFallInTheLine)
{
    // '|' is three of the seven entries, so bars fall often and in runs, at both ends and side by
    // side.
    const char alphabet[] = {'|', 'a', '|', static_cast<char>(0xFC), '|', 'z', static_cast<char>(0x7D)};
    // A fixed seed makes every round the same on each run, so a failing line can be found again.
    std::mt19937 random(12345);
    for (int round = 0; round < 20000; ++round) {
        std::string line(random() % 40, ' ');
        for (char& c : line)
            c = alphabet[random() % sizeof alphabet];
        // Reference split: start with one empty field and open a new one at each bar, so "a||"
        // gives "a", "" and "".
        std::vector<std::string> fields(1);
        for (char c : line)
            if (c == '|')
                fields.emplace_back();
            else
                fields.back() += c;
        // Every field number below MaxFields is compared, and those past the line's last field are
        // compared against "".
        for (int f = 0; f < MaxFields; ++f) {
            const std::string expected = f < static_cast<int>(fields.size()) ? fields[f] : "";
            ASSERT_EQ(fieldView(line, f), expected) << "line \"" << line << "\" field " << f;
        }
    }
}

TEST(Store, LongFieldIsReturnedWhole)
{
    const std::string longName(1000, 'x');
    EXPECT_EQ(splitField("k|" + longName + "|s", 1), longName);
}

TEST(Store, FieldsPastTheThirtiethAreUnreachable)
{
    std::string line;
    for (int i = 0; i < 40; ++i)
        line += std::to_string(i) + "|";
    // The line holds forty fields, yet field 30 reads as ""; only fields 0 to 29 are reached.
    EXPECT_EQ(splitField(line, 29), "29");
    EXPECT_EQ(splitField(line, 30), "");
}

TEST(Store, GetFieldOutsideTheListRaisesTheListError)
{
    StringList list;
    list.add("a|b");
    EXPECT_EQ(getField(list, 0, 1), "b");
    try {
        getField(list, 3, 0);
        FAIL();
    } catch (const PlatformError& e) {
        // The message carries the index that was asked for.
        EXPECT_STREQ(e.what(), "List index out of bounds (3)");
    }
}

TEST(Store, NewRecordLine)
{
    // A new record line is the key, nine empty fields and fields 10 to 15 as "0", ending in a bar.
    EXPECT_EQ(newRecordLine("AbcDefGh"), "AbcDefGh||||||||||0|0|0|0|0|0|");
}

TEST(Store, KeysAreEightLettersAndUniqueInTheList)
{
    // A fixed seed keeps the 2000 keys the same on each run.
    KeyGenerator gen(7u);
    StringList records;
    std::set<std::string> seen;
    for (int i = 0; i < 2000; ++i) {
        // Each key goes into records before the next draw, so uniqueness is checked against the
        // list makeRecordKey is given.
        const std::string key = gen.makeRecordKey(records);
        ASSERT_EQ(key.size(), 8u);
        for (char c : key)
            ASSERT_TRUE((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) << key;
        ASSERT_TRUE(seen.insert(key).second);
        records.add(newRecordLine(key));
    }
}

TEST(Store, KeyInUseIsDrawnAgain)
{
    // Two generators with one seed draw the same first key; the list already
    // holds it, so the second draw must differ.
    KeyGenerator a(99u), b(99u);
    StringList records;
    // a's first key goes into the list; b, seeded the same, draws that same key first and must
    // draw again.
    records.add(newRecordLine(a.drawKey()));
    const std::string key = b.makeRecordKey(records);
    EXPECT_NE(key, splitField(records.at(0), 0));
}

TEST(Store, LineEndingsOnReadingAndWriting)
{
    test::TempDir dir;
    // "\r\n", "\r", "\n" and a missing last line end all close a line.
    test::writeFile(dir.path + "/a3.pvd", "one\r\ntwo\rthree\nfour");
    StringList list;
    loadListFile(list, dir.root(), "a3.pvd");
    EXPECT_EQ(list.copyLines(), (std::vector<std::string>{"one", "two", "three", "four"}));
    saveListFile(list, dir.root(), "a3.pvd");
    // Saving ends every line, the last one too, with "\r\n".
    EXPECT_EQ(test::readFile(dir.path + "/a3.pvd"), "one\r\ntwo\r\nthree\r\nfour\r\n");
}

TEST(Store, BytesAreNotConverted)
{
    test::TempDir dir;
    // Bytes above 0x7F come through reading and writing unchanged, with no text conversion either
    // way.
    const std::string bytes = "Caf\xe9|\x80uro\r\n";
    test::writeFile(dir.path + "/a4.pvd", bytes);
    StringList list;
    loadListFile(list, dir.root(), "a4.pvd");
    EXPECT_EQ(list.at(0), "Caf\xe9|\x80uro");
    saveListFile(list, dir.root(), "a4.pvd");
    EXPECT_EQ(test::readFile(dir.path + "/a4.pvd"), bytes);
}

TEST(Store, MissingFileLeavesTheListAsItWas)
{
    test::TempDir dir;
    StringList list;
    list.add("kept");
    // A missing file is not an error and does not clear the list.
    loadListFile(list, dir.root(), "a1.pvd");
    EXPECT_EQ(list.copyLines(), std::vector<std::string>{"kept"});
}

TEST(Store, EmptyListSavesAnEmptyFile)
{
    test::TempDir dir;
    StringList list;
    // An empty list saves a zero-byte file, not a lone line end.
    saveListFile(list, dir.root(), "a4.pvd");
    EXPECT_EQ(test::readFile(dir.path + "/a4.pvd"), "");
}

// The message and the system's reason beneath it, as the Error box shows them.
template <class F> std::string errorOf(F&& f)
{
    // Other exception types pass through errorOf; "no error" means f returned normally.
    try {
        f();
    } catch (const PlatformError& e) {
        return std::string(e.what()) + "\n" + e.reason();
    }
    return "no error";
}

TEST(Store, FailedWriteLeavesTheOldFileWholeAndReportsIt)
{
    test::TempDir dir;
    test::writeFile(dir.path + "/a3.pvd", "old\r\n");
    StringList list;
    for (int i = 0; i < 100; ++i)
        list.add("record line " + std::to_string(i));
    {
        // Writes fail after ten bytes, well inside the hundred lines.
        test::FailingWrites full(10);
        EXPECT_EQ(errorOf([&] { saveListFile(list, dir.root(), "a3.pvd"); }),
                  "Cannot create file " + dir.path + "/a3.pvd\nNo space left on device");
    }
    EXPECT_EQ(test::readFile(dir.path + "/a3.pvd"), "old\r\n");
    // No a3.pvd.new~ file may be left beside the old one.
    EXPECT_FALSE(std::filesystem::exists(dir.path + "/a3.pvd.new~"));
}

TEST(Store, SavingKeepsPermissionsAndWritesThroughALink)
{
    test::TempDir dir;
    std::filesystem::create_directory(dir.path + "/real");
    test::writeFile(dir.path + "/real/a3.pvd", "old\r\n");
    std::filesystem::permissions(dir.path + "/real/a3.pvd",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // a3.pvd is a link to real/a3.pvd, which only its owner may read and write.
    std::filesystem::create_symlink(dir.path + "/real/a3.pvd", dir.path + "/a3.pvd");
    StringList list;
    list.add("new");
    // After saving, the link is still a link, the new bytes are in its target, and the target's
    // permissions are unchanged.
    saveListFile(list, dir.root(), "a3.pvd");
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path + "/a3.pvd"));
    EXPECT_EQ(test::readFile(dir.path + "/real/a3.pvd"), "new\r\n");
    EXPECT_EQ(std::filesystem::status(dir.path + "/real/a3.pvd").permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(Store, UnwritableFolderReportsCannotCreate)
{
    StringList list;
    list.add("x");
    EXPECT_EQ(errorOf([&] {
                  // The folder does not exist, so the system's reason is "No such file or
                  // directory".
                  saveListFile(list, Path::fromNative("/nonexistent-folder-for-bindlewick"), "a3.pvd");
              }),
              "Cannot create file /nonexistent-folder-for-bindlewick/a3.pvd\nNo such file or directory");
}

TEST(Store, ExistingButUnreadableFileReportsCannotOpen)
{
    test::TempDir dir;
    std::filesystem::create_directory(dir.path + "/a3.pvd"); // exists, cannot be read as a file
    StringList list;
    EXPECT_EQ(errorOf([&] { list.loadFromFile(dir.root() / "a3.pvd"); }),
              "Cannot open file " + dir.path + "/a3.pvd\nIs a directory");
}

struct IniCase {
    const char* content; // nullptr: no file
    DateOrder expected;
};

class DateOrderTest : public ::testing::TestWithParam<IniCase> {};

TEST_P(DateOrderTest, FirstLineDecides)
{
    test::TempDir dir;
    if (GetParam().content)
        test::writeFile(dir.path + "/bindle.ini", GetParam().content);
    EXPECT_EQ(readDateOrder(dir.root()), GetParam().expected);
}

// Month first comes only from a first line that is exactly "USA" in any case, or from a missing or
// empty file. Spaces, a dot or any other word give day first, and later lines are not read.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateOrderTest,
    ::testing::Values(IniCase{nullptr, DateOrder::MonthFirst}, IniCase{"", DateOrder::MonthFirst},
                      IniCase{"USA\r\n", DateOrder::MonthFirst}, IniCase{"usa", DateOrder::MonthFirst},
                      IniCase{"USA\nUK\n", DateOrder::MonthFirst}, IniCase{" USA", DateOrder::DayFirst},
                      IniCase{"USA ", DateOrder::DayFirst}, IniCase{"Usa.", DateOrder::DayFirst},
                      IniCase{"UK", DateOrder::DayFirst}));

TEST(Store, AppDirIsTheProgramFolder)
{
    // The program folder is the parent of the program's path, and data files are joined onto it.
    const Path dir = appDirFromProgramPath(Path::fromNative("/home/me/Bindlewick/bindlewick"));
    EXPECT_EQ(dir.native(), "/home/me/Bindlewick");
    EXPECT_EQ(dataFilePath(dir, "a3.pvd").native(), "/home/me/Bindlewick/a3.pvd");
}

} // namespace
} // namespace bw

namespace bw {
namespace {

using Edit = StringList::Edit;

TEST(StringListEdits, FollowSetsInsertsRemovesAndAdds)
{
    StringList list;
    for (const char* line : {"a", "b", "c"})
        list.add(line);
    // Trace: a,b,c becomes a,B,c after set(1), then z,a,B,c after insert(0), then z,a,B after
    // remove(3). add appends at place 3 and is recorded as an Insert there.
    const std::uint64_t since = list.revision();
    list.set(1, "B");
    list.insert(0, "z");
    list.remove(3);
    list.add("d");
    const std::vector<Edit> want = {{Edit::Set, 1}, {Edit::Insert, 0}, {Edit::Remove, 3}, {Edit::Insert, 3}};
    EXPECT_EQ(list.editsSince(since), want);
    // Asked from the current revision, the answer is an empty list, not std::nullopt: nothing
    // happened, and that is known.
    EXPECT_EQ(list.editsSince(list.revision()), std::vector<Edit>{});
    // From a revision in between: only the later ones.
    StringList other;
    other.add("x");
    // mid is taken after the add, so only the remove is returned.
    const std::uint64_t mid = other.revision();
    other.remove(0);
    EXPECT_EQ(other.editsSince(mid), (std::vector<Edit>{{Edit::Remove, 0}}));
}

// Changes that are not single edits, and revisions the list cannot answer for.
TEST(StringListEdits, TellNothingWhereTheyCannotBeFollowed)
{
    // Each case starts from a fresh two-line list.
    const auto fresh = [] {
        StringList list;
        list.add("a");
        list.add("b");
        return list;
    };
    struct Case {
        const char* what;
        std::function<void(StringList&)> change;
    };
    const std::vector<Case> cases = {
        {"clear", [](StringList& l) { l.clear(); }},
        {"removeIf", [](StringList& l) { l.removeIf([](std::string_view s) { return s == "a"; }); }},
        {"assigned", [](StringList& l) { l = StringList(); }},
        {"more edits than are kept",
         [](StringList& l) {
             // kEditsKept + 1 sets is one more than the history holds, so the earliest is lost and
             // the answer is nullopt.
             for (std::size_t i = 0; i <= StringList::kEditsKept; ++i)
                 l.set(0, "x");
         }},
    };
    for (const auto& c : cases) {
        StringList list = fresh();
        const std::uint64_t since = list.revision();
        c.change(list);
        EXPECT_EQ(list.editsSince(since), std::nullopt) << c.what;
    }
    // Another list's revision, and a copy's.
    StringList a = fresh(), b = fresh();
    // A revision from another list is not answered, even when that list was built the same way;
    // neither is a revision from before a copy was made, asked of the copy.
    EXPECT_EQ(a.editsSince(b.revision()), std::nullopt);
    const std::uint64_t before = a.revision();
    StringList copy = a;
    EXPECT_EQ(copy.editsSince(before), std::nullopt);
    // A removeIf that removes nothing changes nothing.
    a.removeIf([](std::string_view) { return false; });
    // The revision moves only when the list changes.
    EXPECT_EQ(a.revision(), before);
}

struct RemoveLinesCase {
    const char* what;
    std::vector<std::size_t> at;
    std::vector<std::string> left; // empty with throws: the list as it was
    bool throws;
};

class RemoveLines : public ::testing::TestWithParam<RemoveLinesCase> {};

TEST_P(RemoveLines, TakesOutExactlyThosePlacesOrNothing)
{
    const RemoveLinesCase& c = GetParam();
    StringList list;
    for (const char* line : {"a", "b", "c", "d", "e"})
        list.add(line);
    const std::uint64_t before = list.revision();
    // Bad places throw and leave both the lines and the revision as they were.
    if (c.throws) {
        EXPECT_THROW(list.removeLines(c.at), std::exception);
        EXPECT_EQ(list.copyLines(), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
        EXPECT_EQ(list.revision(), before);
        return;
    }
    list.removeLines(c.at);
    EXPECT_EQ(list.copyLines(), c.left);
    // The revision moves exactly when at least one line goes.
    EXPECT_EQ(list.revision() == before, c.at.empty());
    // One place is an edit a reader can follow.
    if (c.at.size() == 1) {
        EXPECT_EQ(list.editsSince(before), (std::vector<Edit>{{Edit::Remove, static_cast<int>(c.at[0])}}));
    }
}

// Places must be in range, distinct and ascending; "pastTheEnd", "twice" and "outOfOrder" each
// break one of these rules. The last argument names each case by its what field.
INSTANTIATE_TEST_SUITE_P(Cases, RemoveLines,
                         ::testing::Values(RemoveLinesCase{"none", {}, {"a", "b", "c", "d", "e"}, false},
                                           RemoveLinesCase{"one", {2}, {"a", "b", "d", "e"}, false},
                                           RemoveLinesCase{"firstAndLast", {0, 4}, {"b", "c", "d"}, false},
                                           RemoveLinesCase{"together", {1, 2, 3}, {"a", "e"}, false},
                                           RemoveLinesCase{"all", {0, 1, 2, 3, 4}, {}, false},
                                           RemoveLinesCase{"pastTheEnd", {1, 5}, {}, true},
                                           RemoveLinesCase{"twice", {1, 1}, {}, true},
                                           RemoveLinesCase{"outOfOrder", {3, 1}, {}, true}),
                         [](const auto& info) { return std::string(info.param.what); });

} // namespace
} // namespace bw
