/*
 * Tests applyImport, first by exporting a collection and reading it back through readCsv,
 * matchHeaders and planImport, which must give the same records and notes. Started writes
 * bindle.ini and a1.pvd into a harness folder and starts on them. Its plan and import helpers run
 * the whole read, match and plan path on CSV text before applying. Further cases cover appending
 * after the collection, the choices for problem rows and unknown entries, a write that fails
 * part-way, and a3.pvd changed on disk after start.
 */
#include <gtest/gtest.h>

#include <random>

#include "import/csvread.h"
#include "import/importapply.h"
#include "pictures/pictureref.h"
#include "platform/atomicfile.h"
#include "printing/csvexport.h"
#include "tests/harness.h"

namespace bw {
namespace {

// A program folder started on these files.
struct Started : test::Harness {
    // The ini text is written as one CR LF ended line; with records given, startWith supplies the
    // record and note lines, otherwise start is used.
    Started(const std::string& a1, const std::vector<std::string>& records = {},
            const std::vector<std::string>& notes = {}, const std::string& ini = "USA")
    {
        write("bindle.ini", ini + "\r\n");
        write("a1.pvd", a1);
        if (records.empty())
            start();
        else
            startWith(records, notes);
    }
    ImportPlan plan(const std::string& csv)
    {
        const CsvTable t = readCsv(csv);
        // The first row is taken as the header row; at() throws on CSV text with no rows.
        return planImport(t, matchHeaders(t.rows.at(0)), pickEntries(st.ui), {st.dateOrder, false});
    }
    ImportDone import(const std::string& csv, ImportChoice choice = {})
    {
        const ImportPlan p = plan(csv);
        ImportDone done;
        // applyImport runs inside the harness's run, and its result is copied out through the
        // reference capture.
        run([&] { done = applyImport(st, p, choice); });
        return done;
    }
    // Gives field 1 of each note line with this key, in NoteList order.
    std::vector<std::string> notesOf(const std::string& key) const
    {
        std::vector<std::string> out;
        for (const auto& line : st.NoteList.copyLines())
            if (lineHasKey(line, key))
                out.push_back(splitField(line, 1));
        return out;
    }
};

// Every record of `to`, from `first` on, equals the one of `from` at the same
// place, field for field and note for note; keys aside.
void expectSameCollection(const Started& from, const Started& to, int first = 0)
{
    ASSERT_EQ(to.st.RecordList.count() - first, from.st.RecordList.count());
    for (int i = 0; i < from.st.RecordList.count(); ++i) {
        const std::string_view a = from.st.RecordList.at(i);
        const std::string_view b = to.st.RecordList.at(first + i);
        // Fields from FName up to, but not including, FPicture are compared as text.
        for (int f = FName; f < FPicture; ++f)
            ASSERT_EQ(splitField(a, f), splitField(b, f)) << "record " << i << " field " << f << "\n" << a;
        // A file here is named by its full path in the file.
        const std::string pa = splitField(a, FPicture), pb = splitField(b, FPicture);
        // A foreign picture field is compared as it stands; any other is resolved against each
        // folder's own appDir, since the two folders differ.
        if (isForeignPictureField(pa))
            ASSERT_EQ(pa, pb) << "record " << i;
        else
            ASSERT_EQ(picturePathFromField(pa, from.st.appDir), picturePathFromField(pb, to.st.appDir))
                << "record " << i;
        ASSERT_EQ(from.notesOf(splitField(a, FKey)), to.notesOf(splitField(b, FKey))) << "record " << i;
    }
}

// Three a1.pvd entry lines, each a number and a text; both folders of the round trip start on
// them, so the import finds no new entry.
const char* const entries = "1|Homemade\r\n4|Frayed\r\n1|Craft Fair\r\n";

TEST(ImportRoundTrip, AnExportedCollectionComesBackFieldForField)
{
    // The records hold Latin-1 bytes, quotes, commas, a semicolon, a tab and a picture path, and
    // one note has empty text, so each must survive CSV quoting both ways.
    Started from(entries,
                 {"AbcDefGh|Caf\xe9, \"the\" Bear|4041|02081995|01011999|||5.00|12.50|20|7|1|2|5|1|0",
                  "BbbBbbBb|Plain;semi|||||||||-1|0|0|0|-1|/pics/caf\xe9.jpg",
                  "CccCccCc|'Twas \x80|x\ty||||||||8|5|5|4|4|"},
                 {"AbcDefGh|one, two", "CccCccCc|x", "AbcDefGh|", "AbcDefGh|\"three\""}, "UK");
    const std::string csv = collectionCsv(from.st);
    Started to(entries, {}, {}, "UK");
    const ImportDone done = to.import(csv);
    EXPECT_EQ(done.count, 3);
    EXPECT_EQ(done.entriesAdded, 0);
    EXPECT_TRUE(to.boxes.shown.empty());
    expectSameCollection(from, to);
    // Written once, and read back the same at the next start.
    EXPECT_EQ(to.read("a3.pvd"), to.st.RecordList.joined());
    EXPECT_EQ(to.read("a4.pvd"), to.st.NoteList.joined());
    // a1.pvd is compared byte for byte: the import added no entry, so it stays as written.
    EXPECT_EQ(to.read("a1.pvd"), entries);
}

TEST(ImportRoundTrip, TenThousandGeneratedRecords)
{
    // The fixed seed makes the generated collection the same on every run.
    std::mt19937 rnd(19);
    const auto pick = [&](std::initializer_list<const char*> of) {
        return std::string(of.begin()[rnd() % of.size()]);
    };
    const auto date = [&] {
        if (rnd() % 4 == 0)
            return std::string();
        char buf[16];
        // Dates are month, day, year, with the day at most 28 so every one is a real date; one in
        // four is empty.
        std::snprintf(buf, sizeof buf, "%02u%02u%04u", static_cast<unsigned>(1 + rnd() % 12),
                      static_cast<unsigned>(1 + rnd() % 28), static_cast<unsigned>(1990 + rnd() % 40));
        return std::string(buf);
    };
    const auto money = [&] { return pick({"", "0.00", "12.50", "7", "1234.05", "0"}); };
    const auto text = [&] {
        std::string t =
            pick({"Bongo", "Caf\xe9", "A, B", "say \"hi\"", "semi;colon", "tab\there", " ", "", "\x80 5",
                  "'quoted'", "Zo\xeb", "=SUM(A1)", "+1", "-3", "@home", "'=x", "''-y", "\tlead"});
        return t + std::to_string(rnd() % 1000);
    };
    std::vector<std::string> records, notes;
    KeyGenerator keys(7u);
    StringList used;
    for (int i = 0; i < 10000; ++i) {
        // Appending the loop counter makes every key differ, whatever drawKey returns.
        const std::string key = keys.drawKey() + std::to_string(i);
        std::string line = key + "|" + text() + "|" + text();
        for (int d = 0; d < 4; ++d)
            line += "|" + date();
        for (int m = 0; m < 3; ++m)
            line += "|" + money();
        const int sizes[] = {9, 6, 6, 6, 5}; // entries of the five lists here
        for (int size : sizes)
            line += "|" + std::to_string(static_cast<int>(rnd() % (size + 1)) - 1);
        line += "|" + pick({"0", "", "/pics/bear.jpg", "C:\\Beanies\\bongo.gif"});
        records.push_back(line);
        // Each record gets zero to three notes.
        for (unsigned n = rnd() % 4; n > 0; --n)
            notes.push_back(key + "|" + text());
    }
    Started from(entries, records, notes);
    Started to(entries);
    const ImportDone done = to.import(collectionCsv(from.st));
    EXPECT_EQ(done.count, 10000);
    expectSameCollection(from, to);
}

TEST(ImportApply, AppendsAfterTheCollectionAndShowsTheFirstNewRecord)
{
    // The shown record is edited in the name box before the import.
    Started h("", {"AAAAAAAA|Old|||||||||0|0|0|0|0|0|"}, {"AAAAAAAA|old note"});
    h.nameedit.value = "Old, edited";
    // The note "a\nb" becomes two notes, and Homemade, absent from the empty a1.pvd, is written as
    // 1|Homemade. done.first is the place of the first new record, which the window then shows.
    const ImportDone done = h.import("Name,Notes,Manufacturer\r\nBongo,\"a\nb\",Homemade\r\nTeddy,,ty\r\n");
    EXPECT_EQ(done.first, 1);
    EXPECT_EQ(done.count, 2);
    EXPECT_EQ(done.entriesAdded, 1);
    ASSERT_EQ(h.st.RecordList.count(), 3);
    // The record that was shown went to the files with its edit.
    EXPECT_EQ(splitField(h.st.RecordList.at(0), FName), "Old, edited");
    EXPECT_EQ(h.notesOf(splitField(h.st.RecordList.at(1), FKey)), (std::vector<std::string>{"a", "b"}));
    // The new maker gets 7, and "ty" gets 0 without adding an entry, as entriesAdded is 1.
    EXPECT_EQ(splitField(h.st.RecordList.at(1), FManufacturer), "7");
    EXPECT_EQ(splitField(h.st.RecordList.at(2), FManufacturer), "0");
    EXPECT_NE(splitField(h.st.RecordList.at(1), FKey), splitField(h.st.RecordList.at(2), FKey));
    EXPECT_EQ(h.read("a1.pvd"), "1|Homemade\r\n");
    EXPECT_EQ(h.mfglist.items.back(), "Homemade");
    EXPECT_EQ(h.read("a3.pvd"), h.st.RecordList.joined());
    EXPECT_EQ(h.st.currentIndex, 1);
    EXPECT_EQ(h.recordslide.position(), 1);
    EXPECT_EQ(h.nameedit.value, "Bongo");
}

TEST(ImportApply, ChoicesForProblemRowsAndUnknownEntries)
{
    // Row A's birthday, 30 February, is not a real date, which makes A a problem row.
    const std::string csv = "Name,Birthday,Hang Tag\r\nA,1999-02-30,Frayed\r\nB,,mint\r\n";
    {
        Started h("");
        // With the first choice set, row A is left out and only B is added; with the second unset,
        // no entry line is written.
        EXPECT_EQ(h.import(csv, {true, false}).count, 1);
        EXPECT_EQ(splitField(h.st.RecordList.at(0), FName), "B");
        EXPECT_FALSE(h.exists("a1.pvd") && !h.read("a1.pvd").empty());
    }
    {
        // A row left out adds no entry of its own.
        Started h("");
        EXPECT_EQ(h.import(csv + "C,,Torn\r\n", {true, true}).entriesAdded, 1);
        EXPECT_EQ(h.read("a1.pvd"), "4|Torn\r\n");
        // Torn is appended to the five hang tag items, so C, the second record kept, gets 5.
        EXPECT_EQ(splitField(h.st.RecordList.at(1), FHangTagCondition), "5");
    }
    {
        Started h("");
        // With neither choice set, both rows are kept: the bad birthday is emptied and the unknown
        // Frayed gets -1, leaving the hang tag list at five items.
        EXPECT_EQ(h.import(csv, {false, false}).count, 2);
        EXPECT_EQ(splitField(h.st.RecordList.at(0), FName), "A");
        EXPECT_EQ(splitField(h.st.RecordList.at(0), FBirthday), "");
        EXPECT_EQ(splitField(h.st.RecordList.at(0), FHangTagCondition), "-1");
        EXPECT_EQ(splitField(h.st.RecordList.at(1), FHangTagCondition), "1");
        EXPECT_EQ(h.condlist2.items.size(), 5u);
    }
}

TEST(ImportApply, AFailedWriteLeavesFilesAndListsAsTheyWere)
{
    Started h("4|Frayed\r\n", {"AAAAAAAA|Old|||||||||0|0|0|0|0|0|"}, {"AAAAAAAA|old note"});
    const std::string a1 = h.read("a1.pvd"), a3 = h.read("a3.pvd"), a4 = h.read("a4.pvd");
    const std::size_t mfgCount = h.mfglist.items.size();
    // Writes fail after 10 bytes from here; the limit is lifted right after the import so no later
    // write in the test fails.
    failWritesAfterBytes(10);
    h.import("Name,Manufacturer\r\nBongo,Homemade\r\n");
    failWritesAfterBytes(std::nullopt);
    ASSERT_EQ(h.boxes.shown.size(), 1u);
    EXPECT_EQ(h.boxes.shown[0].kind, MsgKind::Error);
    // After the one error box, every file, list, the maker box and the current index are as before
    // the import.
    EXPECT_EQ(h.read("a1.pvd"), a1);
    EXPECT_EQ(h.read("a3.pvd"), a3);
    EXPECT_EQ(h.read("a4.pvd"), a4);
    EXPECT_EQ(h.st.RecordList.count(), 1);
    EXPECT_EQ(h.st.NoteList.count(), 1);
    EXPECT_EQ(h.st.EntryList.count(), 1);
    EXPECT_EQ(h.mfglist.items.size(), mfgCount);
    EXPECT_EQ(h.st.currentIndex, 0);
}

TEST(ImportApply, AFileChangedOnDiskIsAskedAboutAndNoChangesNothing)
{
    Started h("", {"AAAAAAAA|Old|||||||||0|0|0|0|0|0|"});
    // a3.pvd is rewritten on disk after start, and the question that raises is answered No.
    h.write("a3.pvd", "ZZZZZZZZ|Someone else's|||||||||0|0|0|0|0|0|\r\n");
    h.boxes.answer(Answer::No);
    h.import("Name\r\nBongo\r\n");
    ASSERT_EQ(h.boxes.shown.size(), 1u);
    EXPECT_EQ(h.read("a3.pvd"), "ZZZZZZZZ|Someone else's|||||||||0|0|0|0|0|0|\r\n");
    // Answering No leaves both the file on disk and the in-memory records untouched.
    EXPECT_EQ(h.st.RecordList.count(), 1);
}

} // namespace
} // namespace bw
