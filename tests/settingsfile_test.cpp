// The program's own settings file: one section per window, written whole and
// safely, never at the cost of anything else.
#include <filesystem>
#include <gtest/gtest.h>

#include "collection/layoutsettings.h"
#include "platform/atomicfile.h"
#include "platform/settingsfile.h"
#include "tests/harness.h"
#include "tests/seams.h"

namespace bw {
namespace {

using test::TempDir;

// Path of name inside the temporary folder as text, for test::readFile and std::filesystem.
std::string at(const TempDir& dir, const std::string& name)
{
    return dir.path + "/" + name;
}

TEST(SettingsFile, EachWindowReplacesOnlyItsOwnSection)
{
    TempDir dir;
    ASSERT_TRUE(writeSettingsSection(dir.root(), "collection", {{"view", "grid"}, {"width", "1,2"}}));
    ASSERT_TRUE(writeSettingsSection(dir.root(), "charts", {{"geometry", "1,2,300,200"}}));
    ASSERT_TRUE(writeSettingsSection(dir.root(), "collection", {{"view", "table"}}));
    // The second write to "collection" replaces its two lines with one and keeps that section
    // first. Sections are separated by an empty line, and lines end in "\n".
    EXPECT_EQ(test::readFile(at(dir, SettingsFileName)),
              "[collection]\nview=table\n\n[charts]\ngeometry=1,2,300,200\n");
    EXPECT_EQ(readSettingsSection(dir.root(), "charts"), (SettingsSection{{"geometry", "1,2,300,200"}}));
    // A section never written reads as an empty result.
    EXPECT_FALSE(readSettingsSection(dir.root(), "import"));
    // Sections go to SettingsFileName only; bindle.ini, which the startup tests read the date
    // order from, is not created.
    EXPECT_FALSE(std::filesystem::exists(at(dir, "bindle.ini")));
}

TEST(SettingsFile, ReadsWhatAHandOrAnotherSystemLeft)
{
    // The text mixes what must be skipped: a line before any section, lines starting with ";" or
    // "#", a line with no "=", and a line with an empty name. Names and values are trimmed, "[
    // charts ]" matches "charts", and "\r\n" line ends are taken.
    const Settings s = settingsFromText("stray=1\r\n; a comment\r\n[ charts ]\r\n  geometry = 5,6,70,80 \r\n"
                                        "# another\r\nno equals sign\r\n=empty name\r\n[import]\r\n"
                                        "[charts]\r\nmaximized=0\r\ngeometry=9,9,9,9\r\n");
    // Two sections: the second [charts] block joins the first in file order, and [import] stays as
    // an empty section.
    ASSERT_EQ(s.sections.size(), 2u);
    const SettingsSection* charts = s.section("charts");
    ASSERT_NE(charts, nullptr);
    EXPECT_EQ(*charts,
              (SettingsSection{{"geometry", "5,6,70,80"}, {"maximized", "0"}, {"geometry", "9,9,9,9"}}));
    // The last of a name counts; setting one leaves a single line.
    EXPECT_EQ(settingValue(*charts, "geometry"), "9,9,9,9");
    SettingsSection copy = *charts;
    setSettingValue(copy, "geometry", "1,1,1,1");
    // Both geometry lines go and the new one ends up after maximized.
    EXPECT_EQ(copy, (SettingsSection{{"maximized", "0"}, {"geometry", "1,1,1,1"}}));
    EXPECT_TRUE(s.section("import")->empty());
}

TEST(SettingsFile, PlacesAreFourWholeNumbersWithASize)
{
    struct Case {
        const char* text;
        std::optional<std::array<int, 4>> place;
    };
    // The rules the cases show: exactly four comma-separated whole numbers, where x and y may be
    // negative, width and height must be above zero, and no other separator or trailing comma is
    // taken.
    const Case cases[] = {
        {"10,20,300,200", std::array<int, 4>{10, 20, 300, 200}},
        {"-1200,-5,640,480", std::array<int, 4>{-1200, -5, 640, 480}}, // a screen left of the first
        {"10,20,0,200", std::nullopt},
        {"10,20,300,-1", std::nullopt},
        {"10,20,300", std::nullopt},
        {"10,20,300,200,5", std::nullopt},
        {"10,20,300,200,", std::nullopt},
        {"10;20;300;200", std::nullopt},
        {"", std::nullopt},
        {"@ByteArray(x)", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(placeFromText(c.text), c.place) << c.text;
    // placeText joins the four numbers with commas, negatives with their sign, so placeFromText
    // reads the result again.
    EXPECT_EQ(placeText({-3, 4, 500, 400}), "-3,4,500,400");
}

TEST(SettingsFile, AFailedWriteLeavesTheFileAsItWasAndNothingBeside)
{
    TempDir dir;
    ASSERT_TRUE(writeSettingsSection(dir.root(), "charts", {{"geometry", "1,2,300,200"}}));
    const std::string before = test::readFile(at(dir, SettingsFileName));
    {
        // Writes fail after three bytes, and the guard turns failing off at the closing brace,
        // before the file is read back.
        test::FailingWrites full(3);
        EXPECT_FALSE(writeSettingsSection(dir.root(), "collection", {{"view", "grid"}}));
    }
    EXPECT_EQ(test::readFile(at(dir, SettingsFileName)), before);
    // No temporary file may be left beside the settings file after the failure.
    EXPECT_TRUE(leftoverTempFiles(dir.root() / SettingsFileName).empty());
}

TEST(SettingsFile, AFileThatCannotBeReadIsNotWrittenOver)
{
    TempDir dir;
    ASSERT_TRUE(writeSettingsSection(dir.root(), "charts", {{"geometry", "1,2,300,200"}}));
    const std::string before = test::readFile(at(dir, SettingsFileName));
    {
        // While reading fails, the write is refused too. A section write rewrites the whole file,
        // and without the file's text the charts section would be dropped.
        test::FailingReads unreadable(dir.root() / SettingsFileName);
        EXPECT_FALSE(readSettingsSection(dir.root(), "charts"));
        EXPECT_FALSE(writeSettingsSection(dir.root(), "collection", {{"view", "grid"}}));
    }
    EXPECT_EQ(test::readFile(at(dir, SettingsFileName)), before) << "the charts' section would be lost";

    // A folder where the file should be: nothing to read, nothing written.
    TempDir other;
    std::filesystem::create_directory(at(other, SettingsFileName));
    EXPECT_FALSE(readSettingsSection(other.root(), "charts"));
    EXPECT_FALSE(writeSettingsSection(other.root(), "charts", {{"geometry", "1,2,300,200"}}));
    // The refused write leaves the folder in place.
    EXPECT_TRUE(std::filesystem::is_directory(at(other, SettingsFileName)));
}

TEST(CollectionLayoutFile, AnEarlierVersionsFileIsReadUntilTheSettingsFileHasTheWindow)
{
    TempDir dir;
    CollectionLayout old;
    old.width[2] = 133;
    old.grid = true;
    test::writeFile(at(dir, OldCollectionSettingsFile), layoutText(old));
    // Another window's section alone does not hide the old layout.
    ASSERT_TRUE(writeSettingsSection(dir.root(), "charts", {{"geometry", "1,2,300,200"}}));
    // Trace: the old layout, width 133 in column 2 with grid on, is what loads.
    CollectionLayout l = loadCollectionLayout(dir.root());
    EXPECT_EQ(l.width[2], 133);
    EXPECT_TRUE(l.grid);

    l.width[2] = 150;
    // Saving writes a "collection" section; later loads take 150 from it even after the old file
    // is rewritten with 99, and the old file is left where it is.
    saveCollectionLayout(dir.root(), l);
    // From now on the old file is not read, whatever it says; it stays for
    // an earlier version run on the same folder.
    old.width[2] = 99;
    test::writeFile(at(dir, OldCollectionSettingsFile), layoutText(old));
    EXPECT_EQ(loadCollectionLayout(dir.root()).width[2], 150);
    EXPECT_TRUE(std::filesystem::exists(at(dir, OldCollectionSettingsFile)));
    EXPECT_TRUE(readSettingsSection(dir.root(), "charts")) << "the charts' section is kept";
}

} // namespace
} // namespace bw
