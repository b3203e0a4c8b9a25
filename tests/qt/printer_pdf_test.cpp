// Prints through the real Qt surface into a PDF and reads the file back with
// poppler's tools.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <sys/stat.h>
#include <unistd.h>

#include "editing/picklists.h"
#include "platform/bitmap_qt.h"
#include "printing/csvexport.h"
#include "printing/layout.h"
#include "printing/printer_qt.h"
#include "printing/printmenu.h"
#include "tests/harness.h"
#include "tests/qt/pdf_tools.h"
#include "tests/sheet_fixture.h"

namespace bw {
namespace {

// Runs an external tool and waits up to 30 seconds. A timeout or a nonzero exit is recorded as a
// non-fatal failure. Standard output is returned decoded as UTF-8 in every case.
QString run(const QString& tool, const QStringList& args)
{
    QProcess p;
    p.start(tool, args);
    EXPECT_TRUE(p.waitForFinished(30000)) << tool.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << tool.toStdString() << ": " << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Three records are printed through printallClick onto a QtPrinter that writes a file. The test
// checks the page count, the Letter size in points, and which lines fall on which page.
TEST(PrintPdf, ReportReadsBackFromThePdf)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty() ||
        QStandardPaths::findExecutable("pdfinfo").isEmpty())
        GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo) not installed";
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString pdf = tmp.filePath("report.pdf");

    test::Harness h;
    QtPrinter printer(pdf.toStdString());
    h.st.sys.printer = &printer;
    fillBuiltInEntries(h.st);
    // 17 + 13 + 17 lines: the third block runs over onto page 2 of a Letter
    // page whose quarter-inch margins leave 3150 pixels (41 lines a page).
    h.st.RecordList.add(test::bongoRecord);
    // The record holds the Latin-1 byte for é. The check below expects "Café Bear" as UTF-8 text
    // in the PDF, so that byte must arrive as the character é.
    h.st.RecordList.add("k2|Caf\xe9 Bear|4041|||||1.00||2.00|0|0|0|0|0||");
    h.st.RecordList.add("k3|Legs|4020|04251993|10011997|06011996|07041999|3.00|9.00|15.00|0|5|1|1|0||");
    h.run([&] { printallClick(h.st); });
    ASSERT_TRUE(h.boxes.shown.empty()) << h.boxes.texts()[0];

    const QString info = run("pdfinfo", {pdf});
    // The \b stops a count such as "20" from passing as 2.
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2\\b"))) << info.toStdString();
    // 612 by 792 points is 8.5 by 11 inches at 72 points an inch, which is US Letter.
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+612 x 792 pts"))) << info.toStdString();

    // -layout keeps each line's text together, -f and -l limit the output to one page, and "-"
    // sends the text to standard output.
    const QString page1 = run("pdftotext", {"-layout", "-f", "1", "-l", "1", pdf, "-"});
    const QString page2 = run("pdftotext", {"-layout", "-f", "2", "-l", "2", pdf, "-"});
    for (const char* text :
         {"Name: Bongo", "Retired: 01/01/1999", "Manufacturer: Ty (McDonald's Teenie)",
          "Selling Date: 12/31/1999", "Name: Caf\u00e9 Bear", "Selling Price:", "Name: Legs"})
        EXPECT_TRUE(page1.contains(QString::fromUtf8(text))) << text << "\n" << page1.toStdString();
    // Line 41 is Legs' purchase price; the rest of the block goes over.
    EXPECT_TRUE(page1.contains("Purchase Price: 3.00"));
    // These four lines come after the purchase price in Legs' block. Each must appear on page 2
    // and must not appear on page 1.
    for (const char* text : {"Purchase Date: 06/01/1996", "Selling Price: 9.00", "Selling Date: 07/04/1999",
                             "Market Value: 15.00"}) {
        EXPECT_TRUE(page2.contains(QString::fromUtf8(text))) << text << "\n" << page2.toStdString();
        EXPECT_FALSE(page1.contains(QString::fromUtf8(text))) << text;
    }
    // No record's block starts on page 2, so no "Name:" line may appear there.
    EXPECT_FALSE(page2.contains("Name:"));
}

// No endDoc is called. Leaving the scope alone must still produce a readable file holding the text
// drawn so far.
TEST(PrintPdf, SurfaceDroppedMidJobStillFinishesTheFile)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "poppler-utils (pdftotext) not installed";
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString pdf = tmp.filePath("dropped.pdf");
    {
        // The QtPrinter temporary is destroyed at the end of this statement, so the surface must
        // keep working without it.
        auto surface = QtPrinter(pdf.toStdString()).open();
        // Letter, less a quarter inch on every side.
        EXPECT_EQ(surface->pageWidth(), 2550 - 150);
        EXPECT_EQ(surface->pageHeight(), 3300 - 150);
        surface->beginDoc();
        surface->textOut(300, 100, "Half a job");
    }
    EXPECT_TRUE(run("pdftotext", {pdf, "-"}).contains("Half a job"));
}

// The word's box in points, from pdftotext -bbox.
QRectF wordBox(const QString& pdf, const QString& word)
{
    // With -bbox, pdftotext writes HTML in which every word carries its box in points.
    const QString html = run("pdftotext", {"-bbox", pdf, "-"});
    // The word is regex-escaped so that its characters match literally. The first matching word is
    // the one used.
    const QRegularExpression re(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">") +
        QRegularExpression::escape(word) + QStringLiteral("</word>"));
    const auto m = re.match(html);
    EXPECT_TRUE(m.hasMatch()) << word.toStdString() << "\n" << html.toStdString();
    // When nothing matches, the failure is already recorded and an empty rectangle is returned, so
    // the comparisons that follow fail instead of reading missing captures.
    if (!m.hasMatch())
        return {};
    return QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                  QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
}

// The same drawing is made at 300, 600 and 1200 dpi on A4 with 10 mm margins. Every word must land
// at the same place in points.
TEST(PrintPdf, TheSameLayoutHasTheSameSizeAtEveryResolution)
{
    if (!test::havePoppler())
        GTEST_SKIP() << "poppler-utils not installed";
    QTemporaryDir tmp;
    std::vector<QRectF> boxes;
    std::vector<QRectF> lasts;
    for (int dpi : {300, 600, 1200}) {
        SCOPED_TRACE(dpi);
        const QString pdf = tmp.filePath(QStringLiteral("at%1.pdf").arg(dpi));
        // Each resolution gets a fresh QPrinter, which is moved into printSurfaceOn.
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        printer->setResolution(dpi);
        printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                           QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
        auto surface = printSurfaceOn(std::move(printer));
        // The printable area in layout units, whatever the device's pixels.
        EXPECT_NEAR(surface->pageWidth(), (210 - 20) / 25.4 * 300, 2);
        EXPECT_NEAR(surface->pageHeight(), (297 - 20) / 25.4 * 300, 4); // A4 is 842 points, not 841.9
        surface->beginDoc();
        surface->textOut(300, 200, "Name: Bongo");
        surface->newPage();
        // A word low on a second page shows that newPage keeps the same unit mapping.
        surface->textOut(300, 3000, "Last");
        surface->endDoc();
        boxes.push_back(wordBox(pdf, "Bongo"));
        lasts.push_back(wordBox(pdf, "Last"));
    }
    // x 300 units = 1 inch = 72 points past the 10 mm edge.
    EXPECT_NEAR(boxes[0].left(), 72 + 10 / 25.4 * 72 + 40, 40); // "Bongo" follows "Name: "
    for (std::size_t i = 1; i < boxes.size(); ++i) {
        EXPECT_NEAR(boxes[i].left(), boxes[0].left(), 0.5);
        EXPECT_NEAR(boxes[i].top(), boxes[0].top(), 0.5);
        EXPECT_NEAR(boxes[i].width(), boxes[0].width(), 0.5);
        EXPECT_NEAR(boxes[i].height(), boxes[0].height(), 0.5);
        EXPECT_NEAR(lasts[i].top(), lasts[0].top(), 0.5); // the second page keeps the mapping
    }
    // Text about 10 points, whose line box stays within the 50-unit (12 point) line.
    EXPECT_GT(boxes[0].height(), 9);
    EXPECT_LE(boxes[0].height(), 12.5);
}

// The fixture holds a harness with three records, a QtPrinter with default settings, and a
// temporary folder. save() runs a menu handler with the scripted save dialog answering the given
// file name.
class PdfItems : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        h.st.sys.printer = &printer;
        fillBuiltInEntries(h.st);
        h.st.RecordList.add(test::bongoRecord);
        h.st.RecordList.add("k2|Caf\xe9 Bear|4041|||||1.00||2.00|0|0|0|0|0||");
        h.st.RecordList.add("k3|Legs|4020|04251993|10011997|06011996|07041999|3.00|9.00|15.00|0|5|1|1|0||");
    }
    QString save(void (*handler)(MainState&), const char* name)
    {
        const QString pdf = tmp.filePath(QString::fromLatin1(name));
        // encodeName turns the path into the local 8-bit file-name bytes, which is the form the
        // dialog's choice carries.
        h.savefile.choice = QFile::encodeName(pdf).toStdString();
        h.run([&] { handler(h.st); });
        EXPECT_TRUE(h.boxes.shown.empty()) << h.boxes.texts()[0];
        return pdf;
    }
    // Nothing but the files the test meant to write.
    void expectOnlyFiles(const QStringList& names)
    {
        // Hidden entries are listed too, so a leftover temporary file would show up. The list is
        // sorted by name so it compares in a fixed order.
        EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), names);
    }

    QTemporaryDir tmp;
    test::Harness h;
    QtPrinter printer;
};

const auto& bongoLines = test::bongoSheetLines;

TEST_F(PdfItems, ReportsAreWrittenToTheChosenFile)
{
    if (!test::havePoppler())
        GTEST_SKIP() << "poppler-utils not installed";
    // The paper is set before each save and decides that report's page size.
    printer.setPaper(QPageSize::Letter);
    const QString all = save(pdfallClick, "All Beanies.pdf");
    EXPECT_EQ(test::pdfPages(all), 2); // 47 lines, 43 a page
    EXPECT_TRUE(run("pdfinfo", {all}).contains(QRegularExpression("Page size:\\s+612 x 792 pts")));
    const QString page1 = test::pdfText(all, 1);
    for (const char* text : bongoLines)
        EXPECT_TRUE(page1.contains(QString::fromUtf8(text))) << text;
    EXPECT_TRUE(page1.contains(QString::fromUtf8("Name: Caf\u00e9 Bear")));
    // Legs' last line spills onto page 2.
    EXPECT_TRUE(test::pdfText(all, 2).contains("Market Value: 15.00"));

    printer.setPaper(QPageSize::A4);
    const QString retired = save(pdfretiredClick, "Retired Beanies.pdf");
    EXPECT_EQ(test::pdfPages(retired), 1); // 34 lines
    // The optional fraction parts let the pattern match whole or decimal point sizes.
    EXPECT_TRUE(run("pdfinfo", {retired})
                    .contains(QRegularExpression("Page size:\\s+595(\\.\\d+)? x 842(\\.\\d+)? pts")));
    const QString text = test::pdfText(retired, 1);
    EXPECT_TRUE(text.contains("Name: Legs"));
    // Café Bear has no retired date, so it is left out of this report.
    EXPECT_FALSE(text.contains(QString::fromUtf8("Caf\u00e9")));
    expectOnlyFiles({"All Beanies.pdf", "Retired Beanies.pdf"});
}

TEST_F(PdfItems, SheetWithAPhoneCameraPictureKeepsEveryLineOnThePage)
{
    if (!test::havePoppler())
        GTEST_SKIP() << "poppler-utils not installed";
    // A 4000 by 3000 image, far larger than the page, must be scaled so that the picture and every
    // sheet line fit on one page of both paper sizes.
    QImage photo(4000, 3000, QImage::Format_RGB32);
    photo.fill(QColor(200, 220, 240)); // lighter than ink
    h.beanimg.setBitmap(std::make_unique<QtBitmap>(photo));
    h.st.picturePath = Path::fromNative("/pics/phone.jpg");
    for (auto paper : {QPageSize::Letter, QPageSize::A4}) {
        SCOPED_TRACE(paper);
        printer.setPaper(paper);
        const QString pdf = save(pdfthisClick, paper == QPageSize::A4 ? "a4.pdf" : "letter.pdf");
        EXPECT_EQ(test::pdfPages(pdf), 1);
        const QString text = test::pdfText(pdf, 1);
        for (const char* line : bongoLines)
            EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line;
        // Fifteen lines of ink below the picture, the last one whole on the page.
        const QImage page = test::renderPage(pdf, 1, 100);
        const auto bands = test::inkBands(page);
        ASSERT_EQ(bands.size(), 15u);
        // The bottom of the last band must lie above the page's last row, so the final line is not
        // cut off.
        EXPECT_LT(bands.back().top + bands.back().height, page.height());
        // A quarter inch (25 pixels at 100 dpi) stays blank on every side:
        // no mark of the picture or the text there.
        const QImage grey8 = page.convertToFormat(QImage::Format_Grayscale8);
        QRect marks;
        for (int y = 0; y < grey8.height(); ++y) {
            const uchar* px = grey8.constScanLine(y);
            for (int x = 0; x < grey8.width(); ++x)
                if (px[x] < 250)
                    marks |= QRect(x, y, 1, 1);
        }
        // adjusted(24, 24, -24, -24) keeps pixels 0 to 23 on every edge outside the allowed area.
        // Any mark there fails the check.
        EXPECT_TRUE(page.rect().adjusted(24, 24, -24, -24).contains(marks))
            << marks.x() << "," << marks.y() << " " << marks.width() << "x" << marks.height();
        const QString bbox = run("pdftotext", {"-bbox", pdf, "-"});
        const QRegularExpression pageBox(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\""));
        const auto size = pageBox.match(bbox);
        ASSERT_TRUE(size.hasMatch());
        // 18 points is a quarter inch. The page size is read from the -bbox output, so the same
        // check serves Letter and A4.
        const QRectF inside(18, 18, size.captured(1).toDouble() - 36, size.captured(2).toDouble() - 36);
        const QRegularExpression word(QStringLiteral(
            "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)<"));
        // Every word in the file is checked, and capture 5 supplies its text for the failure
        // message.
        for (auto it = word.globalMatch(bbox); it.hasNext();) {
            const auto m = it.next();
            const QRectF box(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                             QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
            EXPECT_TRUE(inside.contains(box)) << m.captured(5).toStdString() << " at " << box.bottom();
        }
        // The picture is drawn, at the top, above the lines.
        const int grey = qGray(page.pixel(page.width() / 2, 30));
        EXPECT_GT(grey, 150);
        EXPECT_LT(grey, 250);
        // The first ink band starts below a third of the page height, so the text lies under the
        // picture.
        EXPECT_GT(bands.front().top, page.height() / 3);
    }
}

// The surface is dropped after newPage but without endDoc. The folder must then hold no file at
// all, temporary files included.
TEST_F(PdfItems, AJobDroppedBeforeItsEndLeavesNoFile)
{
    const QString pdf = tmp.filePath("dropped.pdf");
    {
        auto surface = printer.openPdf(Path::fromNative(QFile::encodeName(pdf).toStdString()));
        surface->beginDoc();
        surface->textOut(300, 100, "Half a job");
        surface->newPage();
    }
    expectOnlyFiles({});

    // An old file of that name stays as it was.
    QFile old(pdf);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    {
        auto surface = printer.openPdf(Path::fromNative(QFile::encodeName(pdf).toStdString()));
        surface->beginDoc();
    }
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
    // Only the old file remains, and it keeps its three bytes.
    expectOnlyFiles({"dropped.pdf"});
}

// One failing case: the path chosen under the temporary folder, and the system's error text
// expected after the message's first line.
struct UnwritableCase {
    const char* name;
    const char* chosen; // below the test folder
    const char* reason;
};

class PdfUnwritable : public PdfItems, public ::testing::WithParamInterface<UnwritableCase> {};

// The system's own reason, and nothing left behind.
TEST_P(PdfUnwritable, SaysWhyTheFileCannotBeMade)
{
    const auto& c = GetParam();
    // Root ignores the folder's permission bits, so the locked case cannot fail for root.
    if (std::string(c.name) == "LockedFolder" && geteuid() == 0)
        GTEST_SKIP() << "root writes everywhere";
    QFile plain(tmp.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    QDir(tmp.path()).mkdir("locked");
    // locked is left with owner read and execute only, so no file can be created inside it.
    QFile::setPermissions(tmp.filePath("locked"), QFile::ReadOwner | QFile::ExeOwner);
    // dangling.pdf links to gone.pdf, which is never created.
    ASSERT_TRUE(QFile::link(tmp.filePath("gone.pdf"), tmp.filePath("dangling.pdf")));
    const std::string path = QFile::encodeName(tmp.filePath(QString::fromLatin1(c.chosen))).toStdString();
    h.savefile.choice = path;
    h.run([&] { pdfallClick(h.st); });
    // The expected message is "Cannot create file <path>", a newline, then the case's reason.
    EXPECT_EQ(h.boxes.texts(), std::vector<std::string>{"Cannot create file " + path + "\n" + c.reason});
    const auto all = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    // The folder holds exactly what this test made, with nothing added by the failed save.
    EXPECT_EQ(QDir(tmp.path()).entryList(all, QDir::Name), (QStringList{"dangling.pdf", "locked", "plain"}));
    EXPECT_TRUE(QDir(tmp.filePath("locked")).isEmpty());
}

// The last argument names each instance after its case, for example
// Cases/PdfUnwritable.LockedFolder.
INSTANTIATE_TEST_SUITE_P(
    Cases, PdfUnwritable,
    ::testing::Values(UnwritableCase{"ParentIsAFile", "plain/out.pdf", "Not a directory"},
                      UnwritableCase{"MissingFolder", "missing/out.pdf", "No such file or directory"},
                      UnwritableCase{"DanglingLink", "dangling.pdf", "No such file or directory"},
                      UnwritableCase{"LockedFolder", "locked/out.pdf", "Permission denied"}),
    [](const auto& info) { return std::string(info.param.name); });

// A chosen file that is a symbolic link stays one; the PDF goes where it points.
TEST_F(PdfItems, ALinkedFileKeepsItsLink)
{
    QDir(tmp.path()).mkdir("real");
    QFile old(tmp.filePath("real/out.pdf"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    // Relative, so it resolves from the link's folder.
    ASSERT_EQ(::symlink("real/out.pdf", QFile::encodeName(tmp.filePath("link.pdf")).constData()), 0);
    // The save goes through the link's name.
    save(pdfallClick, "link.pdf");
    EXPECT_TRUE(QFileInfo(tmp.filePath("link.pdf")).isSymLink());
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    // The link's target now starts with the %PDF header, replacing "old".
    EXPECT_TRUE(old.readAll().startsWith("%PDF"));
    expectOnlyFiles({"link.pdf"});
    // The target's folder holds only out.pdf, so no temporary file was left beside it.
    EXPECT_EQ(QDir(tmp.filePath("real")).entryList(QDir::Files | QDir::Hidden), QStringList{"out.pdf"});
}

TEST_F(PdfItems, NothingIsLeftWhenTheFileCannotBePutInPlace)
{
    // The chosen name is a folder: the rename fails at the end.
    QDir(tmp.path()).mkdir("taken.pdf");
    QDir(tmp.filePath("taken.pdf")).mkdir("inside");
    const std::string path = QFile::encodeName(tmp.filePath("taken.pdf")).toStdString();
    h.savefile.choice = path;
    h.run([&] { pdfallClick(h.st); });
    // The reason shown is the system's text for a target that is a folder.
    EXPECT_EQ(h.boxes.texts(), std::vector<std::string>{"Cannot create file " + path + "\nIs a directory"});
    // Only files are listed, so the taken.pdf folder itself does not appear. Any stray output file
    // would.
    expectOnlyFiles({});
}

// A new PDF is as readable as any new file; one printed over keeps its mode.
TEST_F(PdfItems, APdfHasTheModeOfANewFileOrOfTheFileItReplaces)
{
    const QString fresh = tmp.filePath("new.pdf"), replaced = tmp.filePath("old.pdf");
    QFile old(replaced);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    ASSERT_EQ(::chmod(QFile::encodeName(replaced).constData(), 0600), 0);
    // The umask is 002 for the rest of the test. The destructor restores the previous mask even
    // when a fatal assertion returns early.
    struct UmaskScope {
        mode_t old = ::umask(002);
        ~UmaskScope() { ::umask(old); }
    } mask;
    // Both files are written by the same calls, so only the file's prior existence differs.
    for (const QString& pdf : {fresh, replaced}) {
        auto surface = printer.openPdf(Path::fromNative(QFile::encodeName(pdf).toStdString()));
        surface->beginDoc();
        surface->textOut(300, 100, "A line");
        surface->endDoc();
    }
    const auto modeOf = [](const QString& path) {
        struct stat st {};
        EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
        // The mode's low twelve bits are shown in octal, setuid, setgid and sticky included.
        return QString::number(st.st_mode & 07777, 8).toStdString();
    };
    // A new file is 0666 less the umask 002, which gives 664.
    EXPECT_EQ(modeOf(fresh), "664");
    // The replaced file keeps its 0600, not the 664 the umask would give.
    EXPECT_EQ(modeOf(replaced), "600");
    expectOnlyFiles({"new.pdf", "old.pdf"});
}

} // namespace
} // namespace bw
