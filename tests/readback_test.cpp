// After a save or a delete the lists are what reading the two files back
// gives, without the files being split into lines again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing/savedelete.h"
#include "platform/atomicfile.h"
#include "platform/contenthash.h"
#include "state/collectionfiles.h"
#include "store/files.h"
#include "tests/harness.h"
#include "tests/seams.h"

namespace bw {
namespace {

using test::Harness;
using test::recordLine;

std::vector<std::string> linesOnDisk(const Harness& h, const char* name)
{
    StringList read;
    read.loadFromFile(h.root() / name);
    return read.copyLines();
}

// A note line as it stands in memory, and the lines the file holds for it
// once written.
struct ReadBackCase {
    const char* label;
    std::string line;
    std::vector<std::string> readBack;
};

void PrintTo(const ReadBackCase& c, std::ostream* os)
{
    *os << c.label;
}

class NoteLineReadBack : public ::testing::TestWithParam<ReadBackCase> {};

TEST_P(NoteLineReadBack, SaveAndDeleteLeaveTheListsAsTheFilesRead)
{
    const auto& c = GetParam();
    for (const bool viaDelete : {false, true}) {
        SCOPED_TRACE(viaDelete ? "delete" : "save");
        Harness h;
        h.startWith(
            {recordLine({.key = "AbcDefGh", .name = "Bear"}), recordLine({.key = "BbcDefGh", .name = "Bo"})},
            {"AbcDefGh|before"});
        // Lines that no file could have given: put there by a command.
        h.st.NoteList.add(c.line);
        h.st.NoteList.add("AbcDefGh|after");
        std::string a4 = "AbcDefGh|before\r\n" + c.line + "\r\nAbcDefGh|after\r\n";
        if (viaDelete) {
            h.moveTo(0);
            h.boxes.answer(Answer::Yes);
            h.run([&] { deletebuttonClick(h.st); });
        } else {
            h.run([&] { savebuttClick(h.st); });
        }
        ASSERT_TRUE(h.boxes.texts().empty() || viaDelete) << h.boxes.texts().front();
        if (!viaDelete) {
            // The file holds the line's bytes as they were in memory.
            EXPECT_EQ(h.read("a4.pvd"), a4);
        }
        EXPECT_EQ(h.st.RecordList.copyLines(), linesOnDisk(h, "a3.pvd"));
        EXPECT_EQ(h.st.NoteList.copyLines(), linesOnDisk(h, "a4.pvd"));
        std::vector<std::string> notes = {"AbcDefGh|before"};
        notes.insert(notes.end(), c.readBack.begin(), c.readBack.end());
        notes.push_back("AbcDefGh|after");
        if (viaDelete)
            std::erase_if(notes, [](const std::string& l) { return l.starts_with("AbcDefGh|"); });
        EXPECT_EQ(h.st.NoteList.copyLines(), notes);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, NoteLineReadBack,
    ::testing::Values(ReadBackCase{"lf", "BbcDefGh|one\ntwo", {"BbcDefGh|one", "two"}},
                      ReadBackCase{"crlf", "BbcDefGh|one\r\ntwo", {"BbcDefGh|one", "two"}},
                      ReadBackCase{"cr", "BbcDefGh|one\rtwo", {"BbcDefGh|one", "two"}},
                      ReadBackCase{"trailingCr", "BbcDefGh|one\r", {"BbcDefGh|one", ""}},
                      ReadBackCase{"trailingLf", "BbcDefGh|one\n", {"BbcDefGh|one", ""}},
                      ReadBackCase{"lfCr", "BbcDefGh|one\n\rtwo", {"BbcDefGh|one", "", "two"}},
                      ReadBackCase{"onlyBreaks", "\r\n\n", {"", "", ""}},
                      // Lines that read back as they are.
                      ReadBackCase{"empty", "", {""}},
                      ReadBackCase{"pipes", "BbcDefGh|a|b||", {"BbcDefGh|a|b||"}},
                      ReadBackCase{"highAndNul",
                                   std::string("BbcDefGh|\xe9\x80\0z", 13),
                                   {std::string("BbcDefGh|\xe9\x80\0z", 13)}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ReadBack, AnEmptyLastLineStays)
{
    Harness h;
    h.startWith({recordLine({.key = "AbcDefGh", .name = "Bear"})}, {"AbcDefGh|one"});
    h.st.NoteList.add("");
    h.run([&] { savebuttClick(h.st); });
    EXPECT_EQ(h.read("a4.pvd"), "AbcDefGh|one\r\n\r\n");
    EXPECT_EQ(h.st.NoteList.copyLines(), (std::vector<std::string>{"AbcDefGh|one", ""}));
}

// The file that cannot be read back is named as the read at start-up names
// it; the lists keep what was written and the window the first record.
TEST(ReadBack, AFileThatCannotBeReadBackIsReported)
{
    for (const char* name : {"a3.pvd", "a4.pvd"})
        for (const bool viaDelete : {false, true}) {
            SCOPED_TRACE(std::string(name) + (viaDelete ? " delete" : " save"));
            Harness h;
            h.startWith({recordLine({.key = "AbcDefGh", .name = "Bear"}),
                         recordLine({.key = "BbcDefGh", .name = "Bo"}),
                         recordLine({.key = "CbcDefGh", .name = ""})},
                        {"AbcDefGh|one", "BbcDefGh|two"});
            h.moveTo(1);
            {
                test::FailingReads failing(h.root() / name);
                if (viaDelete) {
                    h.boxes.answer(Answer::Yes);
                    h.run([&] { deletebuttonClick(h.st); });
                } else {
                    h.run([&] { savebuttClick(h.st); });
                }
            }
            const std::vector<std::string> texts = h.boxes.texts();
            ASSERT_FALSE(texts.empty());
            EXPECT_EQ(texts.back(), "Cannot open file " + h.file(name) + "\nInput/output error");
            EXPECT_EQ(h.boxes.shown.back().kind, MsgKind::Error);
            // Written whole all the same, and the lists hold what was written.
            EXPECT_EQ(h.st.RecordList.copyLines(), linesOnDisk(h, "a3.pvd"));
            EXPECT_EQ(h.st.NoteList.copyLines(), linesOnDisk(h, "a4.pvd"));
            EXPECT_EQ(h.st.RecordList.count(), 2);
            EXPECT_EQ(h.st.RecordList.at(h.st.currentIndex), h.st.RecordList.at(h.recordslide.position()));
        }
}

// Another program writes a3.pvd after the save put it in place and before
// it is read back: the lists take what the file holds now.
TEST(ReadBack, AFileChangedBeforeTheCheckIsReadAgain)
{
    Harness h;
    h.startWith(
        {recordLine({.key = "AbcDefGh", .name = "Bear"}), recordLine({.key = "BbcDefGh", .name = "Bo"})},
        {"AbcDefGh|one"});
    const std::string other = recordLine({.key = "ZbcDefGh", .name = "Other"}) + "\r\n";
    {
        // Runs after a3.pvd is in place, before a4.pvd is.
        test::BetweenRenames hook([&] { h.write("a3.pvd", other); });
        h.run([&] { savebuttClick(h.st); });
    }
    EXPECT_TRUE(h.boxes.texts().empty());
    EXPECT_EQ(h.st.RecordList.copyLines(),
              std::vector<std::string>{recordLine({.key = "ZbcDefGh", .name = "Other"})});
    EXPECT_EQ(h.nameedit.text(), "Other");
    // The run now knows the file as it is: the next save asks nothing.
    h.run([&] { savebuttClick(h.st); });
    EXPECT_TRUE(h.boxes.texts().empty());
}

// The same size and a different content is a change too.
TEST(ReadBack, CheckListFileComparesTheContentNotOnlyTheSize)
{
    Harness h;
    h.write("a4.pvd", "K|one\r\n");
    StringList list;
    list.add("K|one");
    const FileState written = hashWholeFile(h.root() / "a4.pvd");
    const std::uint64_t revision = list.revision();
    FileState state;
    checkListFile(list, h.root(), "a4.pvd", written, &state);
    // Kept, not split again.
    EXPECT_EQ(list.revision(), revision);
    EXPECT_EQ(state.contentHash, written.contentHash);
    h.write("a4.pvd", "K|two\r\n");
    checkListFile(list, h.root(), "a4.pvd", written, &state);
    EXPECT_EQ(list.copyLines(), std::vector<std::string>{"K|two"});
    EXPECT_EQ(state.contentHash, contentHashOf("K|two\r\n"));
}

// The line splitter looks at eight bytes at a time: breaks at every place in
// a word, and bytes that differ from CR or LF by one bit, split as a plain
// walk byte by byte does.
TEST(SplitLines, AgreesWithAWalkByteByByte)
{
    const auto walk = [](const std::string& bytes) {
        std::vector<std::string> out;
        std::string line;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] != '\r' && bytes[i] != '\n') {
                line += bytes[i];
                continue;
            }
            out.push_back(line);
            line.clear();
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        }
        if (!line.empty())
            out.push_back(line);
        return out;
    };
    const std::string alphabet("ab\r\n\x8d\x8a\x0c\x0b\x0e\x00\xff|", 12);
    std::uint32_t seed = 7;
    for (int round = 0; round < 3000; ++round) {
        std::string bytes;
        const int size = round % 40;
        for (int i = 0; i < size; ++i) {
            seed = seed * 1103515245u + 12345u;
            // Mostly plain bytes, so that lines span whole words.
            const std::uint32_t pick = (seed >> 16) % 40;
            bytes += pick < alphabet.size() ? alphabet[pick] : 'x';
        }
        EXPECT_EQ(StringList::splitLines(bytes), walk(bytes)) << testing::PrintToString(bytes);
    }
}

// A file is split as it is read, a piece at a time: a line, and the CR LF
// that ends it, may straddle two pieces.
TEST(SplitLines, AFileReadInPiecesSplitsAsItsWholeBytes)
{
    test::TempDir dir;
    const Path path = dir.root() / "a4.pvd";
    for (const int shift : {-2, -1, 0, 1})
        for (const std::string brk : {"\r\n", "\r", "\n", "\r\r\n", "\n\r", "\r\n\r\n"}) {
            const std::string bytes =
                "K|first\r\n" + std::string(kReadPiece - 10 + shift, 'x') + brk + "K|last" + brk;
            test::writeFile(path.native(), bytes);
            StringList list;
            FileState state;
            list.loadFromFile(path, &state);
            EXPECT_EQ(list.copyLines(), StringList::splitLines(bytes))
                << shift << " " << testing::PrintToString(brk);
            EXPECT_EQ(state.contentHash, contentHashOf(bytes));
            EXPECT_EQ(state.size, bytes.size());
        }
}

TEST(ContentHash, PiecesHashAsTheWhole)
{
    std::string bytes;
    for (int i = 0; i < 300; ++i)
        bytes += static_cast<char>(i * 37 + 11);
    const std::uint64_t whole = contentHashOf(bytes);
    for (const std::size_t first : {0, 1, 7, 31, 32, 33, 64, 100, 299, 300})
        for (const std::size_t second : {0, 1, 5, 32, 63}) {
            if (first + second > bytes.size())
                continue;
            ContentHash h;
            h.add(bytes.data(), first);
            h.add(bytes.data() + first, second);
            h.add(bytes.data() + first + second, bytes.size() - first - second);
            EXPECT_EQ(h.value(), whole) << first << "+" << second;
        }
}

TEST(ContentHash, TellsApartContentsThatDifferOnlyAtTheEdges)
{
    const std::string block(32, 'x');
    const std::vector<std::string> contents = {"",
                                               std::string(1, '\0'),
                                               std::string(2, '\0'),
                                               "a",
                                               std::string("a\0", 2),
                                               block,
                                               block + std::string(1, '\0'),
                                               block + "y",
                                               "y" + block,
                                               std::string(64, '\0'),
                                               std::string(63, '\0')};
    for (std::size_t i = 0; i < contents.size(); ++i) {
        EXPECT_NE(contentHashOf(contents[i]), 0u);
        for (std::size_t j = i + 1; j < contents.size(); ++j)
            EXPECT_NE(contentHashOf(contents[i]), contentHashOf(contents[j])) << i << " " << j;
    }
}

} // namespace
} // namespace bw
