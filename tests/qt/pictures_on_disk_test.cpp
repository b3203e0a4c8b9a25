// Picture files of our own making read through the real loader, and a
// collection whose records name them shown in the real window.
#include <QDir>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <filesystem>

#include "pictures/imageloader_qt.h"
#include "platform/picturedialog_qt.h"
#include "tests/qt/input.h"
#include "tests/qt/window_fixture.h"

namespace bw::test {
namespace {

// Fixture pictures are read where they sit in the source tree. Tests that need a picture inside
// the collection folder copy it there first.
const std::string Fixtures = std::string(BW_SOURCE_DIR) + "/tests/fixtures/";

// One row of the loader table: a fixture file name and the width and height in pixels the loader
// must report for it.
struct PictureCase {
    const char* file;
    int width, height;
};

class LoaderTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(LoaderTest, ReadsTheFormatsAtTheirOwnSize)
{
    QtImageLoader loader;
    // The loader's result is checked in three ways: the pointer is not null, the bitmap is not
    // null, and its size matches the table row.
    const auto bitmap = loader.load(Path::fromNative(Fixtures + GetParam().file));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_FALSE(bitmap->isNull()) << GetParam().file;
    EXPECT_EQ(bitmap->width(), GetParam().width);
    EXPECT_EQ(bitmap->height(), GetParam().height);
}

// Each of the four formats has its own expected size, so a loader that ignored the file's own
// dimensions would fail at least one row.
INSTANTIATE_TEST_SUITE_P(Formats, LoaderTest,
                         ::testing::Values(PictureCase{"bear.jpg", 40, 30}, PictureCase{"bear.png", 40, 30},
                                           PictureCase{"tag.gif", 24, 18}, PictureCase{"chest.bmp", 16, 12}));

// The name patterns of one "Name (*.a *.b)" filter.
QStringList patternsOf(const QString& filter)
{
    // Takes the text between the first '(' and the final character, then splits it on spaces. For
    // "GIF Image (*.gif)", open is 10 and the size is 17, so mid(11, 5) gives "*.gif".
    const qsizetype open = filter.indexOf(u'(');
    return filter.mid(open + 1, filter.size() - open - 2).split(u' ', Qt::SkipEmptyParts);
}

TEST(PictureDialog, TheFirstFilterListsEveryPictureTheLoaderReads)
{
    const QStringList filters = QtPictureDialog::filters();
    // The list holds exactly three filters: the combined one first, then JPEG, then GIF.
    ASSERT_EQ(filters.size(), 3);
    EXPECT_TRUE(filters[0].startsWith(QStringLiteral("All pictures ("))) << filters[0].toStdString();
    const QStringList all = patternsOf(filters[0]);
    // Every file the loader read above, and every format it knows.
    for (const QString name : {"bear.jpg", "bear.png", "tag.gif", "chest.bmp", "Photo.JPEG"})
        EXPECT_TRUE(QDir::match(all, name)) << name.toStdString();
    // Every format reported by Qt's image reader on this machine must appear as "*.<format>". The
    // combined filter therefore follows the installed image plugins.
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        EXPECT_TRUE(all.contains(QStringLiteral("*.") + QString::fromLatin1(format))) << format.toStdString();
    EXPECT_EQ(filters[1], QStringLiteral("JPEG Image (*.jpg *.jpeg)"));
    EXPECT_TRUE(QDir::match(patternsOf(filters[1]), QStringLiteral("bear.jpeg")));
    EXPECT_EQ(filters[2], QStringLiteral("GIF Image (*.gif)"));
}

TEST(Loader, AFileItCannotReadGivesANullBitmap)
{
    TempDir dir;
    // One name has a .jpg suffix but holds text, and the other names no file at all. Both must
    // still yield a bitmap object that is empty, with width 0.
    writeFile(dir.path + "/notes.jpg", "not a picture");
    QtImageLoader loader;
    for (const std::string& path : {dir.path + "/notes.jpg", dir.path + "/missing.gif"}) {
        const auto bitmap = loader.load(Path::fromNative(path));
        ASSERT_NE(bitmap, nullptr);
        EXPECT_TRUE(bitmap->isNull());
        EXPECT_EQ(bitmap->width(), 0);
    }
}

using PicturesInTheWindow = WindowTest;

// The first record names its picture bare, and that name resolves against the collection folder.
// The second record names its picture by full path. Moving the record slider to 1 shows the second
// picture, and the label takes its 24 by 18 size.
TEST_F(PicturesInTheWindow, ARecordsPictureShowsAtItsSizeByBareNameOrPath)
{
    std::filesystem::copy_file(Fixtures + "bear.jpg", file("bear.jpg"));
    std::filesystem::copy_file(Fixtures + "tag.gif", file("tag.gif"));
    // The picture name is the last field of each record, and each line ends in CRLF.
    writeFile(file("a3.pvd"), "AAAAAAAA|Bongo|||||||||0|0|0|0|0|bear.jpg\r\n"
                              "BBBBBBBB|Spot|||||||||0|0|0|0|0|" +
                                  file("tag.gif") + "\r\n");
    open();
    auto* beanimg = control<QLabel>("beanimg");
    EXPECT_EQ(beanimg->size(), QSize(40, 30));
    EXPECT_EQ(window->state().picturePath.native(), file("bear.jpg"));
    window->state().ui.recordslide->setPosition(1);
    EXPECT_EQ(beanimg->size(), QSize(24, 18));
    // No message box may have been asked at any point while the pictures loaded.
    EXPECT_TRUE(QtMessageBoxes::takeAsked().empty());
}

// A program folder and a picture folder whose names a3.pvd cannot hold: the
// collection loads, the picture is attached by a copy beside the program,
// and after closing and starting again it shows.
TEST_F(PicturesInTheWindow, AFolderNamedInAnyLettersKeepsItsPicturesAcrossARestart)
{
    // The collection folder and the picture folder are given non-ASCII names.
    home = dir.path + "/Sammlung \u0141\u00f3d\u017a";
    const std::string pictures = dir.path + "/\u041c\u043e\u0457 \u0456\u0433\u0440\u0430\u0448\u043a\u0438";
    std::filesystem::create_directories(home);
    std::filesystem::create_directories(pictures);
    std::filesystem::copy_file(Fixtures + "bear.jpg", pictures + "/mi\u015b.jpg");
    writeFile(file("a3.pvd"), "AAAAAAAA|Bongo|||||||||0|0|0|0|0|0\r\n");
    open();
    EXPECT_EQ(control<QLineEdit>("nameedit")->text(), QStringLiteral("Bongo"));
    // The scripted picture dialog answers with this path when the double click asks for a picture.
    openpic.choice = pictures + "/mi\u015b.jpg";
    auto* box = control<QScrollArea>("scroll1");
    // The point (200, 40) is taken in the scroll area's content widget and mapped into window
    // coordinates, so the double click lands inside the box.
    mouseAt(window.get(), box->widget()->mapTo(window.get(), QPoint(200, 40)), Gesture::DoubleClick);
    EXPECT_EQ(control<QLabel>("beanimg")->size(), QSize(40, 30));
    window->close();
    window.reset();
    EXPECT_TRUE(QtMessageBoxes::takeAsked().empty());
    // After the close, the record names a copy at pictures/<record key>.jpg, relative to the
    // program folder. The blank price fields are written back as 0.00.
    EXPECT_EQ(readFile(file("a3.pvd")),
              "AAAAAAAA|Bongo||||||0.00|0.00|0.00|0|0|0|0|0|pictures/AAAAAAAA.jpg\r\n");

    // A new window opens on the same home folder to show that the stored relative path resolves
    // after a restart.
    open();
    EXPECT_EQ(control<QLabel>("beanimg")->size(), QSize(40, 30));
    EXPECT_EQ(window->state().picturePath.native(), file("pictures/AAAAAAAA.jpg"));
    EXPECT_TRUE(QtMessageBoxes::takeAsked().empty());
}

} // namespace
} // namespace bw::test
