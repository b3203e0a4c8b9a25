/*
 * Checks the CSV import from raw bytes to planned records. parseCsv, detectSeparator and
 * detectEncoding turn the file into rows. fieldForHeader and matchHeaders map header texts to
 * import fields. planImport then converts each cell to its stored form while collecting problems,
 * changes and new pick-list entries. Cell rules are checked one helper at a time (importDate,
 * withoutGuardApostrophe), then through whole one-row plans built by OneRow against the built-in
 * pick lists.
 */
#include <gtest/gtest.h>

#include <map>

#include "editing/picklists.h"
#include "import/csvread.h"
#include "import/importapply.h"
#include "import/importrows.h"
#include "pictures/pictureref.h"
#include "platform/atomicfile.h"
#include "printing/csvexport.h"
#include "tests/harness.h"

namespace bw {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// ---- reading the file ----

TEST(CsvRead, QuotingFollowsRfc4180)
{
    // Line ends may be CRLF, LF or a lone CR. A doubled quote inside quotes is one quote, and
    // quoted line breaks stay in the cell. A quote in the middle of an unquoted cell is kept as
    // text, and an unclosed quote runs to the end of the input. An empty line still yields one
    // empty cell, while empty input yields no rows at all.
    const std::pair<const char*, Rows> cases[] = {
        {"a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
        {"a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
        {"a\rb\r", {{"a"}, {"b"}}},
        {"\"x,y\",\"say \"\"hi\"\"\"\r\n", {{"x,y", "say \"hi\""}}},
        {"\"one\r\ntwo\",3\r\n", {{"one\r\ntwo", "3"}}},
        {"a,,\r\n", {{"a", "", ""}}},
        {",\r\n\r\nz", {{"", ""}, {""}, {"z"}}},
        {"5\" tall,b", {{"5\" tall", "b"}}},
        {"\"unclosed,a", {{"unclosed,a"}}},
        {"", {}},
    };
    for (const auto& [text, rows] : cases)
        EXPECT_EQ(parseCsv(text, ','), rows) << text;
}

TEST(CsvRead, SeparatorIsDetectedFromTheFirstRow)
{
    // Only the first row decides. The second case has more commas than semicolons on its second
    // row and still gets ';'. A separator inside quotes does not count, and a single-column row,
    // or one whose only candidates are quoted, falls back to ','.
    const std::pair<const char*, char> cases[] = {
        {"Name,Style,Value\r\n", ','},
        {"Name;Style;Value\r\nA,B;1;2\r\n", ';'},
        {"Name\tStyle\tValue\n", '\t'},
        {"\"Last; first\",Style\n", ','},
        {"Name\n", ','},
        {"Name;Style\n1,2,3,4\n", ';'},
    };
    for (const auto& [text, sep] : cases)
        EXPECT_EQ(detectSeparator(text), sep) << text;
    // An override wins over the detected one.
    EXPECT_EQ(readCsv("a;b,c\n", ',').rows, (Rows{{"a;b", "c"}}));
}

TEST(CsvRead, EncodingIsUtf8WithOrWithoutBomElseWindows1252)
{
    // Any text that is valid UTF-8, with or without a BOM, counts as UTF-8. A truncated sequence,
    // an overlong form or an encoded surrogate makes the whole file Windows-1252.
    const std::pair<std::string, CsvEncoding> cases[] = {
        {"plain", CsvEncoding::Utf8},
        {"Caf\xc3\xa9", CsvEncoding::Utf8},
        {"\xef\xbb\xbf"
         "Caf\xc3\xa9",
         CsvEncoding::Utf8},
        {"Caf\xe9", CsvEncoding::Windows1252},
        {"\x80 5", CsvEncoding::Windows1252},
        {"\xc3", CsvEncoding::Windows1252},         // cut short
        {"\xc0\xaf", CsvEncoding::Windows1252},     // overlong
        {"\xed\xa0\x80", CsvEncoding::Windows1252}, // a surrogate
    };
    for (const auto& [bytes, enc] : cases)
        EXPECT_EQ(detectEncoding(bytes), enc) << bytes;
    // readCsv drops the BOM, so the first cell is plain "Name", and it detects ';' itself when no
    // separator is passed.
    const CsvTable t = readCsv("\xef\xbb\xbfName;Style\r\nBongo;4067\r\n");
    EXPECT_EQ(t.separator, ';');
    EXPECT_EQ(t.rows, (Rows{{"Name", "Style"}, {"Bongo", "4067"}}));
}

// ---- headers ----

TEST(ImportHeaders, ExportedAndUsualNamesFindTheirFields)
{
    // Matching ignores case and surrounding blanks and knows both the exported names and common
    // alternatives. The whole text must match, so "Name2" imports nothing and an unknown or empty
    // header gives None.
    const std::pair<const char*, ImportField> cases[] = {
        {"Name", ImportField::Name},
        {"Purchase Price", ImportField::PurchasePrice},
        {"Tush Tag Condition", ImportField::TushTagCondition},
        {"Notes", ImportField::Notes},
        {"Style Number", ImportField::Style},
        {"style number", ImportField::Style},
        {"  STYLE #  ", ImportField::Style},
        {"Price Paid", ImportField::PurchasePrice},
        {"Value", ImportField::MarketValue},
        {"value", ImportField::MarketValue},
        {"Date Sold", ImportField::SellDate},
        {"Condition", ImportField::GeneralCondition},
        {"Hang Tag", ImportField::HangTagCondition},
        {"Colour", ImportField::None},
        {"", ImportField::None},
        {"Name2", ImportField::None},
    };
    for (const auto& [header, field] : cases)
        EXPECT_EQ(fieldForHeader(header), field) << header;
}

TEST(ImportHeaders, AFieldTakenByAnEarlierColumnIsNotImportedTwice)
{
    // "Value" takes MarketValue first, so the later "Market Value" column gets None; columns keep
    // their positions in the result.
    EXPECT_EQ(matchHeaders({"Value", "Colour", "Market Value", "Name"}),
              (std::vector<ImportField>{ImportField::MarketValue, ImportField::None, ImportField::None,
                                        ImportField::Name}));
    // The display name of a field need not be the header the export writes: SellDate shows as
    // "Selling Date".
    EXPECT_EQ(importFieldName(ImportField::SellDate), "Selling Date");
    EXPECT_EQ(importFieldName(ImportField::None), "not imported");
}

// ---- cells ----

TEST(ImportCells, DatesInEveryAcceptedShape)
{
    using D = DateOrder;
    // Each case is the cell, the order it is read in, the order it is stored in, and the expected
    // eight digits. Year-first dates ignore the read order, and "31-12-1999" read day-first and
    // stored month-first becomes "12311999". Blank cells give an empty date. An impossible day
    // (1900 is no leap year), a month past 12, a two-digit year, mixed separators, a year alone or
    // nine digits give nullopt.
    const std::tuple<const char*, D, D, std::optional<std::string>> cases[] = {
        {"1999-12-31", D::MonthFirst, D::MonthFirst, "12311999"},
        {"1999-12-31", D::DayFirst, D::DayFirst, "31121999"},
        {"1999-2-3", D::MonthFirst, D::MonthFirst, "02031999"},
        {"12/31/1999", D::MonthFirst, D::MonthFirst, "12311999"},
        {"31.12.1999", D::DayFirst, D::DayFirst, "31121999"},
        {"31-12-1999", D::DayFirst, D::MonthFirst, "12311999"},
        {"3/4/1999", D::MonthFirst, D::MonthFirst, "03041999"},
        {"3/4/1999", D::DayFirst, D::MonthFirst, "04031999"},
        {"12311999", D::MonthFirst, D::MonthFirst, "12311999"},
        {"31121999", D::DayFirst, D::MonthFirst, "12311999"},
        {" 1999-12-31 ", D::MonthFirst, D::MonthFirst, "12311999"},
        {"", D::MonthFirst, D::MonthFirst, ""},
        {"   ", D::MonthFirst, D::MonthFirst, ""},
        {"2000-02-29", D::MonthFirst, D::MonthFirst, "02292000"},
        {"1900-02-29", D::MonthFirst, D::MonthFirst, std::nullopt},
        {"31/12/1999", D::MonthFirst, D::MonthFirst, std::nullopt},
        {"13/01/1999", D::MonthFirst, D::MonthFirst, std::nullopt},
        {"12/31/99", D::MonthFirst, D::MonthFirst, std::nullopt},
        {"12/31-1999", D::MonthFirst, D::MonthFirst, std::nullopt},
        {"1999", D::MonthFirst, D::MonthFirst, std::nullopt},
        {"next year", D::MonthFirst, D::MonthFirst, std::nullopt},
        {"123119990", D::MonthFirst, D::MonthFirst, std::nullopt},
    };
    for (const auto& [cell, read, store, stored] : cases)
        EXPECT_EQ(importDate(cell, read, store), stored) << cell;
}

TEST(ImportCells, TheExportsGuardApostropheComesOff)
{
    // One apostrophe comes off only when the text after the run of apostrophes starts with =, +,
    // -, @, a tab or a CR. So "''=" becomes "'=" while "''x", "'twas" and a lone apostrophe stay
    // as they are.
    const std::pair<const char*, const char*> cases[] = {
        {"'=SUM(A1)", "=SUM(A1)"}, {"'+1", "+1"},      {"'-3", "-3"}, {"'@home", "@home"}, {"'\tx", "\tx"},
        {"'\rx", "\rx"},           {"'twas", "'twas"}, {"'", "'"},    {"''=", "'="},       {"''x", "''x"},
        {"'''-", "''-"},           {"=x", "=x"},
    };
    for (const auto& [cell, text] : cases)
        EXPECT_EQ(withoutGuardApostrophe(cell), text) << cell;
}

// A one-row import of these columns, built-in pick lists only.
struct OneRow {
    // The headers are row 1 and the cells row 2 of the table, so any problem in a cell reports row
    // 2.
    OneRow(std::vector<std::string> headers, std::vector<std::string> cells,
           CsvEncoding encoding = CsvEncoding::Utf8, DateOrder order = DateOrder::MonthFirst)
    {
        CsvTable t;
        t.encoding = encoding;
        t.rows = {headers, cells};
        // Headers are matched automatically and the date order comes from the argument; the second
        // option is false in every plan here.
        plan = planImport(t, matchHeaders(headers), builtIns(), {order, false});
    }
    // A throwaway harness holds the built-in entries; the lists are returned by value, so they
    // outlive the harness.
    static PickEntries builtIns()
    {
        test::Harness h;
        fillBuiltInEntries(h.st);
        return pickEntries(h.st.ui);
    }
    // Reads the single planned record; at() throws if the row produced no record.
    const std::string& field(RecordField f) const { return plan.records.at(0).fields[f]; }
    ImportPlan plan;
};

TEST(ImportCells, MoneyFollowsTheTypedRules)
{
    // A decimal comma and a currency sign are accepted. A fraction is padded to two decimals
    // ("12.5" gives "12.50"), but a whole amount is not ("$ 7" gives "7"). Letters, three decimals
    // and negative amounts are rejected, and so is "'-3": the guard apostrophe does not make a
    // price valid.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"12.5", "12.50"},
        {"12,50", "12.50"},
        {"$ 7", "7"},
        {"\xe2\x82\xac"
         "3,5",
         "3.50"},
        {"", ""},
        {"abc", std::nullopt},
        {"12.505", std::nullopt},
        {"-3", std::nullopt},
        {"'-3", std::nullopt},
    };
    for (const auto& [cell, stored] : cases) {
        OneRow r({"Name", "Price Paid"}, {"Bongo", cell});
        // A rejected price leaves the field empty and yields exactly one problem naming the row,
        // the field and the reason.
        EXPECT_EQ(r.plan.problems.empty(), stored.has_value()) << cell;
        EXPECT_EQ(r.field(FPurchasePrice), stored.value_or("")) << cell;
        if (!stored) {
            ASSERT_EQ(r.plan.problems.size(), 1u);
            EXPECT_EQ(r.plan.problems[0].row, 2);
            EXPECT_EQ(r.plan.problems[0].field, ImportField::PurchasePrice);
            EXPECT_EQ(r.plan.problems[0].reason, "is not a price");
        }
    }
}

TEST(ImportCells, TextsAreConvertedAndPassTheFieldGate)
{
    // UTF-8 to Windows-1252; a character the code page lacks is a problem.
    OneRow euro({"Name"}, {"Caf\xc3\xa9 \xe2\x82\xac"});
    EXPECT_EQ(euro.field(FName), "Caf\xe9 \x80");
    EXPECT_TRUE(euro.plan.problems.empty());
    // A character outside the code page empties only its own field. The problem keeps the original
    // cell, and the Style of the same row is still imported.
    OneRow han({"Name", "Style"}, {"\xe4\xb8\xad", "4"});
    ASSERT_EQ(han.plan.problems.size(), 1u);
    EXPECT_EQ(han.plan.problems[0].reason, "holds a character the files cannot hold");
    EXPECT_EQ(han.plan.problems[0].cell, "\xe4\xb8\xad");
    EXPECT_EQ(han.field(FName), "");
    EXPECT_EQ(han.field(FStyle), "4");
    // A Windows-1252 file is taken byte for byte.
    OneRow ansi({"Name"}, {"Caf\xe9"}, CsvEncoding::Windows1252);
    EXPECT_EQ(ansi.field(FName), "Caf\xe9");
    // "|" and line breaks cannot stand in a field; what changed is listed.
    OneRow bar({"Name"}, {"Big|Bear\nTwo"});
    // The bar is dropped and the line break becomes one blank; both edits together count as a
    // single change for the field.
    EXPECT_EQ(bar.field(FName), "BigBear Two");
    ASSERT_EQ(bar.plan.changes.size(), 1u);
    EXPECT_EQ(bar.plan.changes[0].field, ImportField::Name);
    EXPECT_TRUE(bar.plan.problems.empty());
}

TEST(ImportCells, NotesBecomeOneLinePerLineOfTheCell)
{
    // CRLF and LF both end a line, and the empty line is kept as an empty note. Removing the bar
    // is recorded once as a change.
    OneRow r({"Name", "Notes"}, {"Bongo", "first\r\nsecond|x\n\nfourth"});
    EXPECT_EQ(r.plan.records[0].notes, (std::vector<std::string>{"first", "secondx", "", "fourth"}));
    EXPECT_EQ(r.plan.changes.size(), 1u);
    // An empty notes cell gives no note lines at all, not one empty line.
    OneRow none({"Name", "Notes"}, {"Bongo", ""});
    EXPECT_TRUE(none.plan.records[0].notes.empty());
}

TEST(ImportCells, PickTextsMatchWithoutCaseAndUnknownOnesAreListedOnce)
{
    CsvTable t;
    t.rows = {{"Name", "Manufacturer", "Hang Tag"},
              {"A", "coca-cola", "MINT"},
              {"B", "Homemade", "missing"},
              {"C", "HOMEMADE", ""},
              {"D", "Craft fair", "Frayed"}};
    const ImportPlan plan = planImport(t, matchHeaders(t.rows[0]), OneRow::builtIns(), {});
    const auto pick = [&](int i, RecordField f) { return plan.records[i].fields[f]; };
    // Matching ignores case, so "coca-cola" and "MINT" find built-in entries. Unknown texts get
    // numbers too: "Homemade" and "HOMEMADE" share "7", "Craft fair" gets "8", and an empty cell
    // is "-1".
    EXPECT_EQ(pick(0, FManufacturer), "1");
    EXPECT_EQ(pick(0, FHangTagCondition), "1");
    EXPECT_EQ(pick(1, FManufacturer), "7");
    EXPECT_EQ(pick(2, FManufacturer), "7");
    EXPECT_EQ(pick(3, FManufacturer), "8");
    EXPECT_EQ(pick(1, FHangTagCondition), "3");
    EXPECT_EQ(pick(2, FHangTagCondition), "-1");
    EXPECT_EQ(pick(3, FHangTagCondition), "5");
    // Columns not in the file: as a record added by hand.
    EXPECT_EQ(pick(0, FGeneration), "0");
    EXPECT_EQ(pick(0, FPicture), "0");
    // Each unknown text is listed once per list, in its first-seen spelling; slots 0 and 3 hold
    // the manufacturer and hang-tag lists here. A list with no unknown text stays empty.
    EXPECT_EQ(plan.newEntries[0], (std::vector<std::string>{"Homemade", "Craft fair"}));
    EXPECT_EQ(plan.newEntries[3], (std::vector<std::string>{"Frayed"}));
    EXPECT_TRUE(plan.newEntries[1].empty());
}

TEST(ImportCells, RowsWithProblemsAreMarkedAndBlankRowsLeftOut)
{
    CsvTable t;
    // Row 2 has an impossible date, row 3 is blank, row 4 has a value that is not a price, and row
    // 5 is shorter than the header.
    t.rows = {
        {"Name", "Birthday", "Value"}, {"A", "1999-02-30", "1"}, {" ", "", ""}, {"C", "", "lots"}, {"D"}};
    const ImportPlan plan = planImport(t, matchHeaders(t.rows[0]), OneRow::builtIns(), {});
    // The blank row is left out, so three records remain, each keeping its row number in the file.
    ASSERT_EQ(plan.records.size(), 3u);
    EXPECT_TRUE(plan.records[0].problem);
    // The bad date is left empty while the row's other cells are still stored.
    EXPECT_EQ(plan.records[0].fields[FBirthday], "");
    EXPECT_EQ(plan.records[0].fields[FMarketValue], "1");
    EXPECT_EQ(plan.records[1].row, 4);
    EXPECT_TRUE(plan.records[1].problem);
    EXPECT_FALSE(plan.records[2].problem); // a short row: its missing cells are empty
    ASSERT_EQ(plan.problems.size(), 2u);
    EXPECT_EQ(plan.problems[0].reason, "names no day");
    EXPECT_EQ(plan.problems[0].cell, "1999-02-30");
    EXPECT_EQ(plan.problems[1].row, 4);
}

} // namespace
} // namespace bw
