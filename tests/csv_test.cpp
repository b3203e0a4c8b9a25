/*
 * Checks the CSV export at several levels: csvRow's quoting, isoDate's reading of stored dates,
 * the cell writer's buffer sizing, the whole text collectionCsv builds, and the menu command
 * driven through the harness's fake save dialog and message boxes. The strict readCsv below is the
 * shared check: most tests compare the rows it reads back with expected fields, not raw text.
 * Python's csv module serves as a second reader where python3 can be run, and those tests skip
 * themselves otherwise. The CsvExport fixture's two records and five notes are what expectedRows
 * is built from, so a change to SetUp needs a matching change there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "editing/picklists.h"
#include "platform/ansi.h"
#include "platform/atomicfile.h"
#include "printing/csvcell.h"
#include "printing/csvexport.h"
#include "tests/harness.h"
#include "tests/seams.h"

namespace bw {
namespace {

// An RFC 4180 reader, strict: a quote inside an unquoted field or a stray
// character after a closing quote fails the test.
std::vector<std::vector<std::string>> readCsv(const std::string& text)
{
    // Each turn of the outer loop reads one field, then expects either a comma (another field of
    // the same row) or CR LF (the row ends and is pushed).
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    std::size_t i = 0;
    while (i < text.size()) {
        // In a quoted field, a doubled quote stands for one quote character and a single quote
        // closes the field, so "say ""hi""" reads as say "hi".
        if (text[i] == '"') {
            ++i;
            while (true) {
                EXPECT_LT(i, text.size()) << "unclosed quote";
                // Stop at the end of the text instead of reading past it; the partial row is
                // dropped and only completed rows are returned.
                if (i >= text.size())
                    return rows;
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    // After the closing quote, control falls to the separator checks below, so any
                    // stray byte after the quote fails the CR LF expectation.
                    ++i;
                    break;
                }
                field += text[i++];
            }
        } else {
            // An unquoted field ends at a comma or a CR; a CR not followed by LF is caught by the
            // CR LF check.
            while (i < text.size() && text[i] != ',' && text[i] != '\r') {
                EXPECT_NE(text[i], '"') << "quote in an unquoted field";
                EXPECT_NE(text[i], '\n') << "bare line feed";
                field += text[i++];
            }
        }
        // An empty field is still pushed, so a bare "\r\n" reads as one row holding one empty
        // field.
        row.push_back(std::move(field));
        field.clear();
        if (i < text.size() && text[i] == ',') {
            ++i;
            continue;
        }
        // At the end of the text substr returns fewer than two bytes, so a last row without CR LF
        // fails here; i may pass the size, which ends the loop.
        EXPECT_EQ(text.substr(i, 2), "\r\n") << "row not ended by CR LF at " << i;
        i += 2;
        rows.push_back(std::move(row));
        row.clear();
    }
    return rows;
}

TEST(Csv, QuotesOnlyWhatNeedsIt)
{
    // Only fields holding a comma, a quote, a CR or an LF are quoted, with quotes doubled inside;
    // an empty field is written as nothing between the separators.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"a", "", "b c"}, "a,,b c\r\n"},
        {{"x,y"}, "\"x,y\"\r\n"},
        {{"say \"hi\""}, "\"say \"\"hi\"\"\"\r\n"},
        {{"one\ntwo", "cr\r"}, "\"one\ntwo\",\"cr\r\"\r\n"},
        {{""}, "\r\n"},
    };
    for (const auto& [fields, row] : cases) {
        EXPECT_EQ(csvRow(fields), row);
        // The row that holds a single empty field is checked only against csvRow's text, not
        // through the reader.
        if (fields.size() > 1 || !fields[0].empty()) {
            EXPECT_EQ(readCsv(row), std::vector<std::vector<std::string>>{fields});
        }
    }
}

TEST(Csv, IsoDates)
{
    // Stored dates are eight digits; DateOrder decides whether the first pair is the month or the
    // day. 02291900 fails because 1900 is not a leap year, while 02292000 passes; month 13, 31
    // April, a zero month, day or year, a space, and four or nine digits all give an empty string.
    const std::tuple<const char*, DateOrder, const char*> cases[] = {
        {"03121998", DateOrder::MonthFirst, "1998-03-12"},
        {"03121998", DateOrder::DayFirst, "1998-12-03"},
        {"02292000", DateOrder::MonthFirst, "2000-02-29"},
        {"02291900", DateOrder::MonthFirst, ""},
        {"13011999", DateOrder::MonthFirst, ""},
        {"31041999", DateOrder::DayFirst, ""},
        {"1231", DateOrder::MonthFirst, ""},
        {"", DateOrder::MonthFirst, ""},
        {"12 31999", DateOrder::MonthFirst, ""},
        {"00001999", DateOrder::MonthFirst, ""},
        {"01010000", DateOrder::MonthFirst, ""},
        {"123119999", DateOrder::MonthFirst, ""},
    };
    for (const auto& [stored, order, iso] : cases)
        EXPECT_EQ(isoDate(stored, order), iso) << stored;
}

// Record lines are pipe-separated: the key, then the name, style, four dates, three prices, five
// pick-list indexes and the picture path, in the column order of the header.
class CsvExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        fillBuiltInEntries(h.st);
        h.st.RecordList.add(
            "k1|Caf\xe9, \"the\" Bear|4041|08021995|01011999|03121998|12311999|5.00|12.50|20.00|"
            "5|1|2|3|1|/pics/caf\xe9.jpg|");
        // Retired holds month 13, which isoDate rejects; expectedRows shows it comes out in slash
        // form rather than empty.
        h.st.RecordList.add("k2|Plain|4040||13011999||||||0|0|0|0|0||");
        // Notes are joined to records by the key before the bar; k1's four notes, interleaved with
        // k2's, become one Notes cell joined by LF in list order, the empty one giving an empty
        // line.
        h.st.NoteList.add("k1|First line, with a comma");
        h.st.NoteList.add("k2|Other record");
        h.st.NoteList.add("k1|Second \"quoted\" line");
        h.st.NoteList.add("k1|");
        h.st.NoteList.add("k1|Fourth \x80");
    }
    test::Harness h;
};

// Sixteen columns: Picture is index 14 and Notes index 15, which CsvPicture and CsvEdges read by
// position.
const std::vector<std::string> header = {"Name",
                                         "Style",
                                         "Birthday",
                                         "Retired",
                                         "Purchase Date",
                                         "Selling Date",
                                         "Purchase Price",
                                         "Selling Price",
                                         "Market Value",
                                         "Manufacturer",
                                         "Generation",
                                         "General Condition",
                                         "Hang Tag Condition",
                                         "Tush Tag Condition",
                                         "Picture",
                                         "Notes"};

// The pick-list indexes come out as texts from fillBuiltInEntries, and the single-byte characters
// as their UTF-8 forms.
const std::vector<std::vector<std::string>> expectedRows = {
    header,
    {"Caf\xc3\xa9, \"the\" Bear", "4041", "1995-08-02", "1999-01-01", "1998-03-12", "1999-12-31", "5.00",
     "12.50", "20.00", "Ty (McDonald's Teenie)", "2 (opens/skinny TY)", "Near Mint", "Missing", "Red/White",
     "/pics/caf\xc3\xa9.jpg", "First line, with a comma\nSecond \"quoted\" line\n\nFourth \xe2\x82\xac"},
    {"Plain", "4040", "", "13/01/1999", "", "", "", "", "", "Ty", "1 (doesn't open)", "Mint in Package",
     "Mint in Protector", "Black/White", "", "Other record"}};

TEST_F(CsvExport, EveryRecordReadsBackThroughACsvReader)
{
    EXPECT_EQ(readCsv(collectionCsv(h.st)), expectedRows);
}

// Python's csv module, where there is a Python, as a second, independent reader.
TEST_F(CsvExport, PythonsCsvModuleReadsTheSameRows)
{
    // std::system returns non-zero when python3 is absent or cannot import csv.
    if (std::system("python3 -c 'import csv' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no python3";
    h.write("out.csv", collectionCsv(h.st));
    const std::string script = "import csv,json,sys\n"
                               "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                               "    rows = list(csv.reader(f))\n"
                               "print(json.dumps(rows, ensure_ascii=True))\n";
    h.write("read.py", script);
    const std::string command = "python3 '" + h.file("read.py") + "' '" + h.file("out.csv") + "'";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string json;
    char buf[4096];
    // Reads the script's whole output; fread returns 0 at end of stream, which ends the loop.
    while (std::size_t n = std::fread(buf, 1, sizeof buf, pipe))
        json.append(buf, n);
    ASSERT_EQ(pclose(pipe), 0);
    // The same texts, as JSON escapes them.
    for (const char* piece : {"\"Caf\\u00e9, \\\"the\\\" Bear\"",
                              "\"First line, with a comma\\nSecond \\\"quoted\\\" line\\n\\nFourth \\u20ac\"",
                              "\"1995-08-02\"", "\"12.50\"", "\"Red/White\"", "\"Other record\""})
        EXPECT_NE(json.find(piece), std::string::npos) << piece << "\n" << json;
    // rfind with position 0 tests for a prefix: the JSON must begin with the header row.
    EXPECT_EQ(json.rfind("[[\"Name\", \"Style\",", 0), 0u) << json;
    // No cell contains ']', so the count is one per row plus the outer list.
    EXPECT_EQ(std::count(json.begin(), json.end(), ']'), 4) << json; // three rows
}

// A comma, a quote, a line break or a letter beyond ASCII is found wherever
// it stands in a cell, short or long: the cells are read many bytes at a time.
TEST(CsvCells, EachSpecialByteAtEachPlaceOfShortAndLongCells)
{
    // Lengths sit either side of 16 and 32, and every place in each cell gets every special byte,
    // so the byte is met at the start, inside and at the end of the cell.
    test::Harness h;
    fillBuiltInEntries(h.st);
    std::vector<std::string> names;
    for (const std::size_t length : {1u, 7u, 15u, 16u, 17u, 31u, 33u, 40u})
        for (std::size_t at = 0; at < length; ++at)
            for (const char special : {',', '"', '\r', '\n', '\xe9', '\x80'}) {
                std::string name(length, 'a');
                name[at] = special;
                names.push_back(name);
                // Keys are numbered from the running count so each record is distinct; only the
                // name and style are set.
                h.st.RecordList.add("k" + std::to_string(names.size()) + "|" + name +
                                    "|1||||||||0|0|0|0|0||");
            }
    const auto rows = readCsv(collectionCsv(h.st));
    // The header row comes first, hence one more row than there are records.
    ASSERT_EQ(rows.size(), names.size() + 1);
    for (std::size_t r = 0; r < names.size(); ++r)
        EXPECT_EQ(rows[r + 1][0], neutralCell(ansiToUtf8(names[r]))) << "record " << r + 1;
}

// The room made for a cell holds its worst case, and a cell is read only
// within its pieces: each piece and the room end where their memory does, so
// that the sanitizer build sees a byte read or written beyond them.
TEST(CsvCells, TheWorstCellsFitTheRoomMadeForThemAndReadOnlyTheirBytes)
{
    // Each buffer is allocated at exactly its length, so a sanitizer build catches a byte read
    // past a piece or written past the room.
    for (const std::size_t length : {1u, 15u, 16u, 17u, 32u, 33u})
        for (const char fill : {'"', '\x80', '\xe9', ',', 'a'})
            for (const std::size_t count : {1u, 2u}) {
                const auto text = std::make_unique<char[]>(length);
                std::fill_n(text.get(), length, fill);
                // The leading '=' makes the writer prefix an apostrophe, which the expected text
                // below includes.
                text[0] = '='; // guarded
                // The second piece as a picture's folder: bytes, not text.
                const auto folder = std::make_unique<char[]>(length);
                std::fill_n(folder.get(), length, fill);
                CsvPiece pieces[] = {{std::string_view(text.get(), length), true},
                                     {std::string_view(folder.get(), length), false}};
                // cellRoom is the size writeCell may need in the worst case for these pieces; out
                // is allocated at exactly that size.
                const std::size_t room = cellRoom(pieces, count);
                const auto out = std::make_unique<char[]>(room);
                const char* end = writeCell(out.get(), pieces, count);
                ASSERT_LE(static_cast<std::size_t>(end - out.get()), room) << length << " " << count;
                const auto rows =
                    readCsv(std::string(out.get(), static_cast<std::size_t>(end - out.get())) + "\r\n");
                ASSERT_EQ(rows.size(), 1u);
                // The first piece is text and is converted to UTF-8; the second is marked as bytes
                // and is expected unchanged.
                std::string expected = "'" + ansiToUtf8(std::string(pieces[0].bytes));
                if (count == 2)
                    expected += pieces[1].bytes;
                EXPECT_EQ(rows[0], std::vector<std::string>{expected})
                    << length << " of " << static_cast<int>(fill) << " in " << count;
            }
}

struct PictureCase {
    const char* field;  // Windows-1252, as a3.pvd holds it
    const char* column; // UTF-8, or the path's own bytes
};

class CsvPicture : public ::testing::TestWithParam<PictureCase> {};

// The column names a file a reader outside the program folder can find.
TEST_P(CsvPicture, ColumnHoldsWhereThePictureIs)
{
    test::Harness h;
    fillBuiltInEntries(h.st);
    // A folder name in another encoding: its bytes are the path, not text.
    h.st.appDir = Path::fromNative("/home/ann/Bo\xeete");
    h.st.RecordList.add(std::string("k1|Bear|1||||||||0|0|0|0|0|") + GetParam().field + "|");
    const auto rows = readCsv(collectionCsv(h.st));
    ASSERT_EQ(rows.size(), 2u);
    // A relative picture path is joined under appDir, absolute and drive-letter paths are kept
    // with their characters converted to UTF-8, and an empty path stays empty.
    EXPECT_EQ(rows[1][14], GetParam().column);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvPicture,
    ::testing::Values(PictureCase{"pictures/AbcDefGh.jpg", "/home/ann/Bo\xeete/pictures/AbcDefGh.jpg"},
                      PictureCase{"/pics/caf\xe9.jpg", "/pics/caf\xc3\xa9.jpg"}, PictureCase{"", ""},
                      PictureCase{"C:\\Beanies\\caf\xe9.jpg", "C:\\Beanies\\caf\xc3\xa9.jpg"}));

TEST_F(CsvExport, MenuItemAsksForAFileAndWritesItWhole)
{
    h.savefile.choice = h.file("Beanies.csv");
    h.run([&] { exportcsvClick(h.st); });
    ASSERT_TRUE(h.boxes.shown.empty()) << h.boxes.texts()[0];
    ASSERT_EQ(h.savefile.asked.size(), 1u);
    // The suggested name and the filter are passed to the dialog exactly as the user sees them.
    EXPECT_EQ(h.savefile.asked[0].suggested, "Beanies.csv");
    EXPECT_EQ(h.savefile.asked[0].filter, "CSV File (*.csv)");
    EXPECT_EQ(readCsv(h.read("Beanies.csv")), expectedRows);
}

TEST_F(CsvExport, FailuresLeaveTheOldFileAndSayWhy)
{
    h.write("Beanies.csv", "old");
    h.savefile.choice = h.file("Beanies.csv");
    {
        // The seam fails writes after 10 bytes; the block ends it before the checks and the next
        // runs.
        test::FailingWrites full(10);
        h.run([&] { exportcsvClick(h.st); });
    }
    EXPECT_EQ(h.boxes.texts(), std::vector<std::string>{"Cannot create file " + h.file("Beanies.csv") +
                                                        "\nNo space left on device"});
    EXPECT_EQ(h.read("Beanies.csv"), "old");

    // A bad pick-list field stops it part-way, after the name was asked.
    h.boxes.shown.clear();
    h.savefile.asked.clear();
    // 'x' stands where an integer pick-list index is expected, so the export stops with the error
    // only after the name was asked.
    h.st.RecordList.add("k3|Odd|1||||||||x|0|0|0|0||");
    h.run([&] { exportcsvClick(h.st); });
    EXPECT_EQ(h.boxes.texts(), std::vector<std::string>{"'x' is not a valid integer value"});
    EXPECT_EQ(h.savefile.asked.size(), 1u);
    EXPECT_EQ(h.read("Beanies.csv"), "old");

    // Cancelled: nothing written.
    h.st.RecordList.remove(2);
    // With no choice the fake dialog returns nullopt, which the export treats as cancelled.
    h.savefile.choice.reset();
    h.boxes.shown.clear();
    h.run([&] { exportcsvClick(h.st); });
    EXPECT_TRUE(h.boxes.shown.empty());
    EXPECT_EQ(h.read("Beanies.csv"), "old");
}

// Python's csv module reads a file given a name at the length limit; what a
// spreadsheet would run as a formula reads as text; every date the window
// shows is there; a note's leading empty line stays.
TEST(CsvEdges, SpreadsheetSafeCellsPartialDatesAndALongName)
{
    if (std::system("python3 -c 'import csv' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no python3";
    test::Harness h;
    fillBuiltInEntries(h.st);
    // DayFirst makes the slash forms read day/month/year.
    h.st.dateOrder = DateOrder::DayFirst;
    // A name starting with =, +, -, @, a tab or a CR gets a leading apostrophe; one already
    // starting with an apostrophe gets another, so the import still shows the original text.
    const std::pair<const char*, const char*> names[] = {
        {"=HYPERLINK(\"http://x\"&A3)", "'=HYPERLINK(\"http://x\"&A3)"},
        {"+1", "'+1"},
        {"-2", "'-2"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tTab", "'\tTab"},
        {"\rCr", "'\rCr"},
        {"'=1", "''=1"}, // would lose its own apostrophe on import
        {"''-1", "'''-1"},
        {"Plain = fine", "Plain = fine"},
    };
    for (const auto& [name, cell] : names)
        h.st.RecordList.add(std::string("k|") + name + "|1|00001996|30021996|1996|15061996||||0|0|0|0|0||");
    h.st.NoteList.add("k|");
    h.st.NoteList.add("k|after an empty line");
    // 247 'b's plus ".csv" make a 251-character file name.
    const std::string fileName = std::string(247, 'b') + ".csv";
    h.savefile.choice = h.file(fileName);
    h.run([&] { exportcsvClick(h.st); });
    ASSERT_TRUE(h.boxes.shown.empty()) << h.boxes.texts()[0];
    h.write("read.py", "import csv,json,sys\n"
                       "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                       "    for row in csv.reader(f):\n"
                       "        print(json.dumps([row[0]] + row[2:6] + [row[15]]))\n");
    FILE* pipe = popen(("python3 '" + h.file("read.py") + "' '" + h.file(fileName) + "'").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, pipe))
        out.append(buf, n);
    ASSERT_EQ(pclose(pipe), 0);
    // Escapes only the characters these names use, the way json.dumps writes them; every other
    // byte is copied as it is.
    const auto json = [](const std::string& text) {
        std::string q = "\"";
        for (char c : text)
            q += c == '"'    ? "\\\""
                 : c == '\t' ? "\\t"
                 : c == '\r' ? "\\r"
                 : c == '\n' ? "\\n"
                             : std::string(1, c);
        return q + "\"";
    };
    std::string expected =
        "[\"Name\", \"Birthday\", \"Retired\", \"Purchase Date\", \"Selling Date\", \"Notes\"]\n";
    for (const auto& [name, cell] : names)
        expected += "[" + json(cell) + ", \"00/00/1996\", \"30/02/1996\", \"1996\", \"1996-06-15\", " +
                    json("\nafter an empty line") + "]\n";
    EXPECT_EQ(out, expected);
}

} // namespace
} // namespace bw
