/*
 * Checks CollectionModel, the table view over the harness's record, note and entry lists: its
 * sorting, cell texts, word filter, quick choices, and how sync() follows the window's commands.
 * It also checks opening a record, printing and exporting a selection, and the saved column
 * layout. Each test builds its collection from Rec lines through the Shown harness, then reads
 * back row order as names via shownRecords(). The model is built after the harness starts.
 * Commands run through h.run, and only a later m.sync() brings their effect into the rows.
 */
#include <gtest/gtest.h>

#include <random>

#include "collection/collectionmodel.h"
#include "collection/fold.h"
#include "collection/layoutsettings.h"
#include "collection/selection.h"
#include "editing/addfind.h"
#include "editing/picklists.h"
#include "editing/savedelete.h"
#include "printing/csvexport.h"
#include "tests/harness.h"

namespace bw {
namespace {

using test::Harness;

// One record line, in the field order the store uses: key, name, style, birthday, retired,
// purchase and sale dates, buy, sell and market prices, maker, four zeros and the picture.
struct Rec {
    std::string key, name, style, birthday, retired, pdate, sdate, buy, sell, market;
    int mfg = 0;
    std::string picture = "0";
    std::string line() const
    {
        // The maker is written as its list position. The four fields after it are always 0 here.
        return key + "|" + name + "|" + style + "|" + birthday + "|" + retired + "|" + pdate + "|" + sdate +
               "|" + buy + "|" + sell + "|" + market + "|" + std::to_string(mfg) + "|0|0|0|0|" + picture;
    }
};

// Four records that order differently under every kind of column.
const std::vector<Rec> Four = {
    {"AAAAAAAA", "bear", "10", "12311999", "", "", "", "10.00", "", "2.00", 2},
    {"BBBBBBBB", "Ant", "9", "01012000", "05051999", "", "", "9.50", "20.00", "", 0},
    {"CCCCCCCC", "cat", "100", "0229", "", "", "", "", "0.00", "5", 1},
    {"DDDDDDDD", "Bear", "", "", "", "", "", "100.00", "0.00", "150.00", 3},
};

// Starts a harness on the given records and notes. names() maps the model's shown record indices,
// in shown order, to their name fields.
struct Shown : Harness {
    explicit Shown(const std::vector<Rec>& recs, const std::vector<std::string>& notes = {})
    {
        std::vector<std::string> lines;
        for (const Rec& r : recs)
            lines.push_back(r.line());
        startWith(lines, notes);
    }
    std::vector<std::string> names(const CollectionModel& m) const
    {
        std::vector<std::string> out;
        for (int r : m.shownRecords())
            out.push_back(splitField(st.RecordList.at(r), FName));
        return out;
    }
};

using Names = std::vector<std::string>;

// Each case builds a fresh harness and model, so no sort carries over between cases.
TEST(CollectionSort, EachKindOfColumnSortsByItsValueAndTiesKeepTheCollectionOrder)
{
    struct Case {
        CollectionColumn column;
        bool descending;
        Names expected;
    };
    // clang-format off
    const Case cases[] = {
        {ColName, false, {"Ant", "bear", "Bear", "cat"}},          // case ignored, ties in file order
        {ColName, true, {"cat", "bear", "Bear", "Ant"}},
        {ColBirthday, false, {"bear", "Ant", "cat", "Bear"}},      // 1999 < 2000, incomplete and empty after
        {ColBirthday, true, {"Ant", "bear", "cat", "Bear"}},
        {ColRetired, false, {"Ant", "bear", "cat", "Bear"}},
        {ColPurchasePrice, false, {"Ant", "bear", "Bear", "cat"}}, // 9.50 < 10.00 < 100.00 as numbers; empty last
        {ColPurchasePrice, true, {"Bear", "bear", "Ant", "cat"}},
        {ColMarketValue, false, {"bear", "cat", "Bear", "Ant"}},
        {ColGain, false, {"bear", "Ant", "Bear", "cat"}},          // -8, 10.50, 50; no price: no gain
        {ColManufacturer, false, {"cat", "Bear", "bear", "Ant"}},  // Coca-Cola, Nintendo, Puffins, Ty: texts, not positions
    };
    // clang-format on
    for (const Case& c : cases) {
        // Descending birthday still puts cat's half date ("0229") and Bear's empty one last. Only
        // full dates reverse.
        Shown h(Four);
        CollectionModel m(h.st);
        m.sortBy(c.column, c.descending);
        EXPECT_EQ(h.names(m), c.expected) << columnTitle(c.column) << (c.descending ? " descending" : "");
    }
}

// Unsorting gives file order back, not ascending name order.
TEST(CollectionSort, UnsortingGivesTheCollectionOrderBack)
{
    Shown h(Four);
    CollectionModel m(h.st);
    m.sortBy(ColName, true);
    m.unsort();
    EXPECT_EQ(h.names(m), (Names{"bear", "Ant", "cat", "Bear"}));
}

// Record 2's birthday "0229" shows with an empty year. Maker 2 shows as its text. Record 0's gain
// is market 2.00 minus paid 10.00. Record 2 has no purchase price, so its gain is empty.
TEST(CollectionCells, ShowDatesAsTheWindowDoesPickListsByTextAndTheGain)
{
    Shown h(Four, {"AAAAAAAA|Bought at the fair", "AAAAAAAA|Tag bent"});
    CollectionModel m(h.st);
    EXPECT_EQ(m.cellText(0, ColBirthday), "12/31/1999");
    EXPECT_EQ(m.cellText(2, ColBirthday), "02/29/");
    EXPECT_EQ(m.cellText(0, ColManufacturer), "Puffins");
    EXPECT_EQ(m.cellText(0, ColGain), "-8.00");
    EXPECT_EQ(m.cellText(1, ColGain), "10.50");
    EXPECT_EQ(m.cellText(2, ColGain), "");
    // Notes of one record are joined by " / ", in file order.
    EXPECT_EQ(m.cellText(0, ColNotes), "Bought at the fair / Tag bent");
    EXPECT_EQ(m.cellText(1, ColNotes), "");
    EXPECT_EQ(m.countText(), "4 of 4 records");
}

TEST(CollectionFilter, KeepsRowsWhereEveryWordAppearsInSomeColumn)
{
    // Single-byte accented letters, as the folding test below uses them. Typed text matches them
    // after folding on both sides.
    std::vector<Rec> recs = Four;
    recs[0].name = "Caf\xE9 Bear"; // Café
    recs[2].name = "\xC9LAN";      // ÉLAN
    const std::vector<std::string> notes = {"CCCCCCCC|Bought at the FAIR", "DDDDDDDD|one|two"};
    struct Case {
        std::string typed;
        Names expected;
    };
    // The "two" case finds nothing because the note "DDDDDDDD|one|two" is searched only up to its
    // second "|".
    const Case cases[] = {
        {"", {"Caf\xE9 Bear", "Ant", "\xC9LAN", "Bear"}},
        {"cafe", {"Caf\xE9 Bear"}},
        {"CAF\xC9", {"Caf\xE9 Bear"}},
        {"elan", {"\xC9LAN"}},
        {"bear", {"Caf\xE9 Bear", "Bear"}},
        {"  bear   cafe ", {"Caf\xE9 Bear"}}, // words in any order, any spacing
        {"fair", {"\xC9LAN"}},                // notes are searched
        {"two", {}},                          // but not past a second "|" of a note line
        {"puffins", {"Caf\xE9 Bear"}},        // pick-list texts, not positions
        {"12/31", {"Caf\xE9 Bear"}},          // dates as shown
        {"ant 2000", {"Ant"}},                // two columns
        {"ant fair", {}},
        {"zebra", {}},
    };
    Shown h(recs, notes);
    CollectionModel m(h.st);
    for (const Case& c : cases) {
        m.setFilter(c.typed);
        EXPECT_EQ(h.names(m), c.expected) << "typed '" << c.typed << "'";
    }
    m.setFilter("bear");
    EXPECT_EQ(m.countText(), "2 of 4 records");
}

// Each step compares a model that kept its earlier filters with a fresh one. That covers
// narrowing, a trailing space, backspacing to a shorter text, and clearing.
TEST(CollectionFilter, TypingOnAndBackspacingGiveTheSameRowsAsTypingAfresh)
{
    std::vector<Rec> recs;
    const char* names[] = {"Teddy", "Teddy Bear", "Ted", "Bongo", "Tabasco", "Tedd"};
    for (int i = 0; i < 6; ++i) {
        Rec r;
        r.key = std::string(8, static_cast<char>('A' + i));
        r.name = names[i];
        recs.push_back(r);
    }
    Shown h(recs);
    CollectionModel typed(h.st);
    // Six names that share prefixes, so each added or removed letter changes which rows match.
    for (const std::string text :
         {"t", "te", "ted", "tedd", "teddy", "teddy ", "teddy b", "teddy", "t", ""}) {
        typed.setFilter(text);
        CollectionModel fresh(h.st);
        fresh.setFilter(text);
        EXPECT_EQ(typed.shownRecords(), fresh.shownRecords()) << "after typing '" << text << "'";
    }
}

// Letters fold to lower-case plain letters, and ligatures expand: the third input's five bytes
// give ten letters. ASCII passes through apart from case.
TEST(CollectionFilter, FoldingCoversTheCodePagesLettersAndLigatures)
{
    EXPECT_EQ(foldText("\xC0\xE9\xEE\xF5\xFC\xE7\xF1\xFD\xFF"), "aeioucnyy");
    EXPECT_EQ(foldText("\x8A\x9A\x8E\x9E\x9F"), "sszzy");
    EXPECT_EQ(foldText("\xC6\xE6\x8C\x9C\xDF"), "aeaeoeoess");
    EXPECT_EQ(foldText("ABC xyz 09-/"), "abc xyz 09-/");
}

// A collection with every mix of retire date and sell price the reports tell
// apart, in random order.
TEST(CollectionQuickChoices, AgreeWithTheFiveReportsOnAGeneratedCollection)
{
    // Fixed seed 7, so the generated collection is the same on every run.
    std::mt19937 rng(7);
    const char* sells[] = {"", "0.00", "0", "12.50", "0.01", "100"};
    const char* retireds[] = {"", "01011999", "1"};
    std::vector<Rec> recs;
    for (int i = 0; i < 300; ++i) {
        Rec r;
        // Keys are eight characters like the others ("K" plus six digits plus "x").
        r.key = "K" + std::to_string(100000 + i) + "x";
        r.name = "n" + std::to_string(i);
        r.sell = sells[rng() % 6];
        r.retired = retireds[rng() % 3];
        recs.push_back(r);
    }
    Shown h(recs);
    CollectionModel m(h.st);
    const std::pair<QuickChoice, ReportKind> pairs[] = {{QuickChoice::All, ReportKind::All},
                                                        {QuickChoice::Retired, ReportKind::Retired},
                                                        {QuickChoice::Current, ReportKind::Current},
                                                        {QuickChoice::Sold, ReportKind::Sold},
                                                        {QuickChoice::Unsold, ReportKind::Unsold}};
    // The expected rows are the records the matching report lists, in file order.
    for (const auto& [choice, report] : pairs) {
        m.setQuickChoice(choice);
        std::vector<int> expected;
        for (int i = 0; i < h.st.RecordList.count(); ++i)
            if (reportListsRecord(report, h.st.RecordList.at(i)))
                expected.push_back(i);
        EXPECT_EQ(m.shownRecords(), expected) << static_cast<int>(choice);
        // Every choice must show at least one record, so a shared empty result cannot pass the
        // check.
        EXPECT_FALSE(expected.empty());
    }
    // A choice and words together.
    m.setQuickChoice(QuickChoice::Sold);
    // "n1" matches n1, n10 to n19 and n100 to n199. The Sold choice must still hold under the
    // words.
    m.setFilter("n1");
    for (int r : m.shownRecords())
        EXPECT_TRUE(reportListsRecord(ReportKind::Sold, h.st.RecordList.at(r)));
}

// Record 1's sell price "abc" keeps it out of both Sold and Unsold.
TEST(CollectionQuickChoices, ASellPriceThatIsNoNumberIsNeitherSoldNorUnsold)
{
    std::vector<Rec> recs = Four;
    recs[1].sell = "abc";
    Shown h(recs);
    CollectionModel m(h.st);
    for (QuickChoice c : {QuickChoice::Sold, QuickChoice::Unsold}) {
        m.setQuickChoice(c);
        for (int r : m.shownRecords())
            EXPECT_NE(r, 1);
    }
}

// ---- rows follow every command ----

TEST(CollectionFollows, ASliderMoveChangesOnlyTheStoredRow)
{
    // Sorted by name, record 0 (bear) is stored as "Zebra" by the move. The change is that
    // record's row only, and the sort places it last.
    Shown h(Four);
    CollectionModel m(h.st);
    m.sortBy(ColName, false);
    h.nameedit.value = "Zebra";
    h.moveTo(1);
    const auto change = m.sync();
    EXPECT_TRUE(change.any);
    EXPECT_FALSE(change.reshaped);
    // Moving stores every record left; only the first one's line differs.
    EXPECT_EQ(change.changed, (std::vector<int>{0}));
    EXPECT_EQ(m.cellText(0, ColName), "Zebra");
    EXPECT_EQ(h.names(m), (Names{"Ant", "Bear", "cat", "Zebra"}));
    EXPECT_FALSE(m.sync().any) << "nothing changed since";
}

// The filter "fresh" at first matches nothing. Storing record 0's note on the move makes row 0
// match.
TEST(CollectionFollows, NotesWrittenBackChangeTheirRecordsRowOnly)
{
    Shown h(Four, {"AAAAAAAA|old note", "BBBBBBBB|other"});
    CollectionModel m(h.st);
    m.setFilter("fresh");
    EXPECT_TRUE(m.shownRecords().empty());
    h.nameedit.value = "bear!";
    h.memo.type({"fresh note"});
    h.moveTo(1);
    const auto change = m.sync();
    EXPECT_EQ(change.changed, (std::vector<int>{0}));
    EXPECT_EQ(m.shownRecords(), (std::vector<int>{0}));
    EXPECT_EQ(m.notesOf(0), "fresh note");
    EXPECT_EQ(m.notesOf(1), "other");
    // A note line that comes alone: its record's line is as it was.
    h.st.NoteList.add("BBBBBBBB|fresh too");
    EXPECT_EQ(m.sync().changed, (std::vector<int>{1}));
    EXPECT_EQ(m.shownRecords(), (std::vector<int>{0, 1}));
    EXPECT_EQ(m.notesOf(1), "other / fresh too");
}

// Add grows the rows from four to five. Save only changes record 4's cells. Delete, after moving
// to record 1 and answering Yes, removes Ant, and the rest close up.
TEST(CollectionFollows, AddSaveAndDeleteReshapeTheRows)
{
    Shown h(Four);
    CollectionModel m(h.st);
    h.run([&] { addbuttonClick(h.st); });
    auto change = m.sync();
    EXPECT_TRUE(change.reshaped);
    EXPECT_EQ(m.recordCount(), 5);
    EXPECT_EQ(m.countText(), "5 of 5 records");

    h.nameedit.value = "Newcomer";
    h.run([&] { savebuttClick(h.st); });
    change = m.sync();
    EXPECT_EQ(m.cellText(4, ColName), "Newcomer");
    EXPECT_FALSE(change.reshaped);

    h.moveTo(1);
    m.sync();
    h.boxes.answer(Answer::Yes);
    h.run([&] { deletebuttonClick(h.st); });
    change = m.sync();
    EXPECT_TRUE(change.reshaped);
    EXPECT_EQ(h.names(m), (Names{"bear", "cat", "Bear", "Newcomer"}));
}

// Maker position 7 lies past the seven built-in makers, so the cell is empty. Adding Handmade as
// the eighth entry gives position 7 its text, and sync reports row 2 as changed.
TEST(CollectionFollows, APickListAdditionNamesRecordsThatPointedPastTheList)
{
    std::vector<Rec> recs = Four;
    recs[2].mfg = 7; // past the seven built-in makers
    Shown h(recs);
    CollectionModel m(h.st);
    EXPECT_EQ(m.cellText(2, ColManufacturer), "");
    h.mfglist.type("Handmade");
    h.boxes.answer(Answer::Yes);
    h.run([&] { mfglistKeyUp(h.st, 13); });
    ASSERT_EQ(h.mfglist.count(), 8);
    const auto change = m.sync();
    EXPECT_EQ(change.changed, (std::vector<int>{2}));
    m.setFilter("handmade");
    EXPECT_EQ(h.names(m), (Names{"cat"}));
}

// ---- opening a record and the outputs ----

TEST(CollectionOpen, StoresTheRecordLeftAsASliderMoveDoesWithItsWarningOnce)
{
    // The retire date 1900 falls before bear's birthday, so storing record 0 warns once. Its empty
    // sell price is stored as "0.00", as a slider move does.
    Shown h(Four);
    h.rdayedit.value = "01011900"; // retires before birth
    h.nameedit.value = "Edited";
    h.run([&] { openRecord(h.st, 2); });
    EXPECT_EQ(h.st.currentIndex, 2);
    EXPECT_EQ(splitField(h.st.RecordList.at(0), FName), "Edited");
    EXPECT_EQ(splitField(h.st.RecordList.at(0), FSellPrice), "0.00") << "cleaned as by a move";
    EXPECT_EQ(h.boxes.texts(), (Names{"Beanies can't retire before birth!"}));
    EXPECT_EQ(h.nameedit.value, "cat");
    // Opening the record already shown stores nothing and shows no new box.
    h.run([&] { openRecord(h.st, 2); });
    EXPECT_EQ(h.boxes.shown.size(), 1u) << "the shown record: nothing stored or shown again";
}

TEST(CollectionOutputs, WorkOnTheSelectionOrElseOnTheFilteredRows)
{
    // A non-empty selection wins. An empty one falls back to the rows the filter shows.
    EXPECT_EQ(outputRecords({2}, {0, 1, 2}), (std::vector<int>{2}));
    EXPECT_EQ(outputRecords({}, {0, 2}), (std::vector<int>{0, 2}));
}

TEST(CollectionOutputs, PrintInTheAllBeaniesLayoutOnlyTheRecordsGiven)
{
    Shown h(Four);
    CollectionModel m(h.st);
    // Records print in the order given: 3 (Bear) before 1 (Ant).
    h.run([&] { printSelection(h.st, m, {3, 1}); });
    ASSERT_NE(h.printer.last, nullptr);
    std::vector<std::string> names;
    for (const auto& t : h.printer.last->texts)
        if (t.text.starts_with("Name: "))
            names.push_back(t.text);
    EXPECT_EQ(names, (Names{"Name: Bear", "Name: Ant"}));
    EXPECT_EQ(h.printer.last->texts.front().y, 100);

    // The PDF goes to the path picked in the save dialog, which suggests "Selected Beanies.pdf".
    h.savefile.choice = h.file("sel.pdf");
    h.run([&] { pdfSelection(h.st, m, {0}); });
    EXPECT_EQ(h.printer.pdfPaths.back(), h.file("sel.pdf"));
    EXPECT_EQ(h.savefile.asked.back().suggested, "Selected Beanies.pdf");
}

TEST(CollectionOutputs, CsvHasTheExportsColumnsAndOnlyTheGivenRecordsWithTheirNotes)
{
    // Record 2 has two notes and record 0 has one. Only record 2 is exported.
    Shown h(Four, {"AAAAAAAA|fair", "CCCCCCCC|shop", "CCCCCCCC|box"});
    CollectionModel m(h.st);
    const std::string whole = collectionCsv(h.st);
    const std::string part = selectionCsv(h.st, m, {2});
    // The selection's header line equals the whole export's header line.
    EXPECT_EQ(part.substr(0, part.find("\r\n")), whole.substr(0, whole.find("\r\n")));
    EXPECT_NE(part.find("cat"), std::string::npos);
    EXPECT_NE(part.find("\"shop\nbox\""), std::string::npos) << part;
    EXPECT_EQ(part.find("fair"), std::string::npos);
    // Two '\r': one ends the header and one ends the single record. The notes inside quotes are
    // joined by a bare "\n".
    EXPECT_EQ(std::count(part.begin(), part.end(), '\r'), 2);

    h.savefile.choice = h.file("sel.csv");
    h.run([&] { exportSelection(h.st, m, {2}); });
    EXPECT_EQ(h.read("sel.csv"), part);
}

TEST(CollectionOutputs, TheFiguresCountOnlyTheGivenRecords)
{
    Shown h(Four);
    CollectionModel m(h.st);
    // Records 0 and 3: paid 10.00 + 100.00 = 110 and average 55. Market 2.00 + 150.00 = 152.
    const FinanceFigures f = selectionFinances(m, {0, 3});
    EXPECT_FLOAT_EQ(f[TotalPaid], 110.0f);
    EXPECT_FLOAT_EQ(f[AveragePaid], 55.0f);
    EXPECT_FLOAT_EQ(f[CurrentValue], 152.0f);
    EXPECT_EQ(selectionFinancesTitle(2), "A brief look at finances -- selection of 2 Beanies");
}

// ---- the remembered layout ----

TEST(CollectionLayoutFile, ComesBackAsItWasWrittenAndIgnoresWhatItCannotRead)
{
    // Changes every kind of setting from its default, so the round trip checks each one.
    CollectionLayout l;
    std::swap(l.order[0], l.order[5]);
    l.width[3] = 140;
    l.hidden[ColNotes] = true;
    l.sortColumn = ColPurchasePrice;
    l.descending = true;
    l.grid = true;
    l.geometry = std::array<int, 4>{10, 20, 800, 600};
    const CollectionLayout back = layoutFromText(layoutText(l));
    EXPECT_EQ(back.order, l.order);
    EXPECT_EQ(back.width, l.width);
    EXPECT_EQ(back.hidden, l.hidden);
    EXPECT_EQ(back.sortColumn, l.sortColumn);
    EXPECT_TRUE(back.descending);
    EXPECT_TRUE(back.grid);
    EXPECT_EQ(back.geometry, l.geometry);

    // Each line is one the reader must refuse: a repeated column in order, sort on the Picture
    // column, every column hidden, the geometry 1,2,0,5 and a width that is no number. Each falls
    // back to a fresh layout's value.
    const CollectionLayout bad =
        layoutFromText("order=1,1,2\nsort=16,0\nhidden=1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1\n"
                       "geometry=1,2,0,5\nwidth=x\n");
    const CollectionLayout fresh;
    EXPECT_EQ(bad.order, fresh.order);
    EXPECT_FALSE(bad.sortColumn) << "the Picture column does not sort";
    EXPECT_EQ(bad.hidden, fresh.hidden) << "never every column hidden";
    EXPECT_FALSE(bad.geometry);
}

TEST(CollectionLayoutFile, LivesInTheProgramFolderNeverInBindleIni)
{
    // The layout is written to SettingsFileName under the program folder, and bindle.ini is left
    // alone. An empty settings file loads default widths of 0.
    Harness h;
    CollectionLayout l;
    l.width[0] = 99;
    saveCollectionLayout(h.root(), l);
    EXPECT_TRUE(h.exists(SettingsFileName));
    EXPECT_FALSE(h.exists("bindle.ini"));
    EXPECT_EQ(loadCollectionLayout(h.root()).width[0], 99);
    h.write(SettingsFileName, "");
    EXPECT_EQ(loadCollectionLayout(h.root()).width[0], 0);
}

} // namespace
} // namespace bw
