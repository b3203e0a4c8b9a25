// The export's bytes, pinned on a table of records that touches every rule of
// the writer: quoting, the guard apostrophe, dates, pick-list texts, picture
// paths, notes and Windows-1252 bytes. The expected files were made by the
// writer as it stood before it was made to stream; any change of a byte is a
// fault.
#include <gtest/gtest.h>

#include "editing/picklists.h"
#include "printing/csvexport.h"
#include "printing/recordnotes.h"
#include "tests/harness.h"

namespace bw {
namespace {

using test::recordLine;

std::string fixture(const std::string& name)
{
    return test::readFile(std::string(BW_SOURCE_DIR) + "/tests/fixtures/" + name);
}

// A folder name in no encoding at all, with a comma and a quote: its bytes go
// into the picture column as they are.
const Path kHome = Path::fromNative("/home/ann/Bo\xeete, \"x\"");

const std::vector<std::string> kRecords = {
    recordLine({.key = "AAaa0001",
                .name = "Caf\xe9, \"the\" Bear",
                .style = "4041",
                .birthday = "08021995",
                .retired = "01011999",
                .purchaseDate = "03121998",
                .sellDate = "12311999",
                .purchasePrice = "5.00",
                .sellPrice = "12.50",
                .marketValue = "20.00",
                .manufacturer = "5",
                .generation = "1",
                .general = "2",
                .hangTag = "3",
                .tushTag = "1",
                .picture = "pictures/AAaa0001.jpg"}),
    recordLine({.key = "AAaa0002",
                .name = "=HYPERLINK(\"http://x\")",
                .style = "+1",
                .purchasePrice = "-3.00",
                .sellPrice = "@SUM(A1)",
                .marketValue = "\t9",
                .picture = "/pics/caf\xe9 \x80.jpg"}),
    recordLine({.key = "AAaa0003",
                .name = "\rCr first",
                .style = "'=already",
                .birthday = "02301999",
                .retired = "1996",
                .purchaseDate = "-1234567",
                .sellDate = "\xe9"
                            "1234567",
                .purchasePrice = "''+1",
                .marketValue = "'plain",
                .picture = "C:\\Beanies\\b\xe9.jpg"}),
    recordLine({.key = "AAaa0004",
                .name = "",
                .manufacturer = "-1",
                .generation = "99",
                .general = " 3",
                .hangTag = "+2",
                .tushTag = "004",
                .picture = "abc"}),
    recordLine({.key = "AAaa0005",
                .name = "Tab\tinside \x81\x8d\x8f\x90\x9d \x9f\xa0\xff",
                .style = "1,2;3",
                .birthday = "00001996",
                .retired = "02291900",
                .purchaseDate = "02292000",
                .picture = "=x.jpg"}),
    recordLine({.key = "AAaa0006",
                .name = "-minus",
                .manufacturer = "7",
                .generation = "6",
                .picture = "=C:\\x.jpg"}),
    recordLine({.key = "AAaa0007", .name = "@at", .birthday = "=1", .picture = "-rel.jpg"}),
    recordLine({.key = "AAaa0008", .name = "\ttab", .style = "a\nb", .picture = "\\\\server\\b.gif"}),
    recordLine({.key = "AAaa0009", .name = "''-1", .style = "cr\rin", .picture = "/=abs.jpg"}),
    // A line with fields past the sixteenth, which the export leaves out.
    recordLine({.key = "AAaa0010", .name = "Extra"}) + "|more|fields|",
    recordLine({.key = "AAaa0011", .name = "Bare note lines"}),
    recordLine({.key = "", .name = "Empty key"}),
    recordLine({.key = "AAaa0013", .name = "No notes \x80\x9c\x9d"}),
    // Longer cells, each with one reason only to be quoted.
    recordLine({.key = "AAaa0014",
                .name = "say \"hi\" now please",
                .style = "line one\nline two",
                .purchasePrice = "1,000,000.00",
                .sellPrice = "carriage\rreturn",
                .marketValue = "\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9\xe9"}),
};

// In record order, a record's lines together.
const std::vector<std::string> kNotes = {
    "AAaa0001|First line, with a comma",
    "AAaa0001|Second \"quoted\" line",
    "AAaa0001|",
    "AAaa0001|Fourth \x80",
    "AAaa0003|=1+1",
    "AAaa0003|tab\tin",
    "AAaa0005|'@x",
    "AAaa0006|\r",
    "AAaa0007|",
    "AAaa0007|after an empty line",
    "AAaa0008|cr\rin",
    "AAaa0008|lf\nin",
    "AAaa0008|\xe9\x80\x81\xff bytes",
    "AAaa0009|''",
    "AAaa0009|=second, guarded only first",
    "AAaa0010|-3",
    "AAaa0011",           // no "|": no text
    "AAaa0011|x|y",       // the text ends at the next "|"
    "|for the empty key", // key ""
    "AAaa0014|a \"quoted\" word and more",
};

// The same lines of each record in the same order, the records' groups
// mixed and split, with lines whose key names no record.
const std::vector<std::string> kMixedNotes = {
    "ZZzz9999|orphan first",
    "AAaa0008|cr\rin",
    "AAaa0001|First line, with a comma",
    "AAaa0011",
    "AAaa0003|=1+1",
    "AAaa0001|Second \"quoted\" line",
    "AAaa0008|lf\nin",
    "|for the empty key",
    "AAaa0010|-3",
    "AAaa0009|''",
    "AAaa0001|",
    "aaaa0001|a key differing only in case",
    "AAaa0005|'@x",
    "AAaa0008|\xe9\x80\x81\xff bytes",
    "AAaa0006|\r",
    "AAaa0007|",
    "AAaa0011|x|y",
    "AAaa0003|tab\tin",
    "AAaa0001|Fourth \x80",
    "AAaa0009|=second, guarded only first",
    "AAaa0007|after an empty line",
    "AAaa000|a key's prefix",
    "AAaa0014|a \"quoted\" word and more",
    "ZZzz9999|orphan last",
};

struct BytesCase {
    const char* fixture;
    DateOrder order;
    const std::vector<std::string>* notes;
    // A second record with the key of the eighth: both show its notes.
    bool twin;
    // Whether the notes can be found walking both lists side by side (the
    // two tables go through both ways of finding them).
    bool walked;
};

void fillTable(test::Harness& h, DateOrder order, const std::vector<std::string>& notes, bool twin)
{
    fillBuiltInEntries(h.st);
    // User entries, one of them a formula with a comma and quotes.
    h.mfglist.addItem("=Evil, \"Inc\"");
    h.genlist.addItem("Caf\xe9");
    h.st.appDir = kHome;
    h.st.dateOrder = order;
    for (const auto& line : kRecords)
        h.st.RecordList.add(line);
    if (twin)
        h.st.RecordList.add(recordLine({.key = "AAaa0008", .name = "Twin"}));
    for (const auto& line : notes)
        h.st.NoteList.add(line);
}

class CsvBytes : public ::testing::TestWithParam<BytesCase> {
protected:
    void SetUp() override { fillTable(h, GetParam().order, *GetParam().notes, GetParam().twin); }
    test::Harness h;
};

TEST_P(CsvBytes, AreThoseOfTheFixture)
{
    EXPECT_EQ(RecordNotes(h.st.RecordList.lines(), h.st.NoteList.lines()).walkedInOrder(), GetParam().walked);
    const std::string csv = collectionCsv(h.st);
    const std::string expected = fixture(GetParam().fixture);
    ASSERT_FALSE(expected.empty()) << "missing fixture " << GetParam().fixture;
    // The first differing byte, with its surroundings, says which rule broke.
    const auto diff =
        std::mismatch(csv.begin(), csv.end(), expected.begin(), expected.end()).first - csv.begin();
    EXPECT_EQ(csv, expected) << "first difference at byte " << diff << ": ..."
                             << csv.substr(diff > 40 ? diff - 40 : 0, 80);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, CsvBytes,
    ::testing::Values(BytesCase{"csv_rules_in_order.csv", DateOrder::MonthFirst, &kNotes, false, true},
                      BytesCase{"csv_rules_mixed.csv", DateOrder::DayFirst, &kMixedNotes, true, false}),
    [](const auto& info) { return std::string(info.param.walked ? "NotesInRecordOrder" : "NotesMixed"); });

// Notes in record order, but two records share a key: both show all of its
// lines, as the twin's row of the second table does.
TEST(CsvBytesTwin, BothRecordsOfAKeyShowAllOfItsNotes)
{
    test::Harness h;
    fillTable(h, DateOrder::MonthFirst, kNotes, true);
    EXPECT_FALSE(RecordNotes(h.st.RecordList.lines(), h.st.NoteList.lines()).walkedInOrder());
    const std::string mixed = fixture("csv_rules_mixed.csv");
    const std::size_t twinRow = mixed.rfind("\r\nTwin,") + 2;
    ASSERT_NE(twinRow, std::string::npos + 2);
    EXPECT_EQ(collectionCsv(h.st), fixture("csv_rules_in_order.csv") + mixed.substr(twinRow));
}

} // namespace
} // namespace bw
