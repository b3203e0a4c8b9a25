/*
 * Drives the CSV import window through the Collection window: a test writes a CSV file, triggers
 * the Import from CSV action, and checks the ImportWindow it opens for the column-to-field
 * mapping, preview, problem rows, new pick-list entries, separator and date order. Import, Cancel
 * or Escape is then pressed, and a3.pvd, a4.pvd and the in-memory lists are compared with their
 * earlier state. The fixture's file chooser returns whatever path importFile last set, so
 * triggering the action always reads the file just written. CancelWhenShown presses Cancel in the
 * progress window once it appears, and longCsv builds a file long enough for that window to show.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "collection/collectionwindow_qt.h"
#include "collection/importwindow_qt.h"
#include "platform/progress_qt.h"
#include "tests/qt/shown_progress.h"
#include "tests/qt/window_fixture.h"
#include "tests/seams.h"
#include "undo/undoredo.h"

namespace bw {
namespace {

class ImportWindowTest : public test::WindowTest {
protected:
    // The import window is deleted before its parent Collection window, and the Collection window,
    // built on a reference to the main window's state, is gone before the base teardown runs.
    void TearDown() override
    {
        delete findImportWindow();
        collection.reset();
        WindowTest::TearDown();
    }

    // The main window on one record (or none), and the Collection window
    // beside it.
    void openCollection(bool empty = false)
    {
        // a3.pvd gets one record keyed KeyAabcd and a4.pvd one note under that key, unless an
        // empty collection is asked for.
        test::writeFile(
            file("a3.pvd"),
            empty ? "" : test::recordLine({.key = "KeyAabcd", .name = "Old Bean", .style = "S1"}) + "\r\n");
        test::writeFile(file("a4.pvd"), empty ? "" : "KeyAabcd|old note\r\n");
        open();
        CollectionWindow::Options options;
        // The chooser returns no path while chosen is unset, and the path chosen holds at the time
        // of each call otherwise.
        options.chooseImportFile = [this]() -> std::optional<Path> {
            if (!chosen)
                return std::nullopt;
            return Path::fromNative(*chosen);
        };
        collection = std::make_unique<CollectionWindow>(window.get(), window->state(), std::move(options));
        collection->show();
        QApplication::processEvents();
    }

    ImportWindow* findImportWindow() const
    {
        // With no Collection window open there is nothing to search, so null is returned.
        return collection ? collection->findChild<ImportWindow*>() : nullptr;
    }

    // "Import from CSV..." on a file of these bytes; the mapping window.
    ImportWindow* importFile(const std::string& csv)
    {
        // The Collection window is opened on demand, with its one record.
        if (!collection)
            openCollection();
        test::writeFile(dir.path + "/beans.csv", csv);
        chosen = dir.path + "/beans.csv";
        QAction* item = nullptr;
        // Found by its menu text, ampersand included; if several actions shared the text the last
        // would be used.
        for (QAction* a : collection->findChildren<QAction*>())
            if (a->text() == "&Import from CSV...")
                item = a;
        // EXPECT rather than ASSERT lets the helper still return, with null, so the calling test's
        // own ASSERT reports it.
        EXPECT_NE(item, nullptr);
        if (item)
            item->trigger();
        ImportWindow* w = findImportWindow();
        if (w) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        }
        return w;
    }

    // The preview's cell under a column title.
    static std::string previewCell(ImportWindow* w, int row, const QString& title)
    {
        QTableWidget* p = w->preview();
        for (int c = 0; c < p->columnCount(); ++c)
            if (p->horizontalHeaderItem(c)->text() == title)
                return p->item(row, c) ? p->item(row, c)->text().toStdString() : "";
        return "(no column " + title.toStdString() + ")";
    }
    static QStringList previewTitles(ImportWindow* w)
    {
        QStringList titles;
        for (int c = 0; c < w->preview()->columnCount(); ++c)
            titles << w->preview()->horizontalHeaderItem(c)->text();
        return titles;
    }
    static QStringList items(QListWidget* list)
    {
        QStringList lines;
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text();
        return lines;
    }
    // Events are processed after the click so the work it queues is finished before the test
    // checks the result.
    static void clickImport(ImportWindow* w)
    {
        QTest::mouseClick(w->importButton(), Qt::LeftButton);
        QApplication::processEvents();
    }
    MainState& st() { return window->state(); }

    std::optional<std::string> chosen;
    std::unique_ptr<CollectionWindow> collection;
};

// Two data rows: Bongo's note is quoted and spans two lines, its date is year-month-day and its
// price has one decimal; Teddy's price carries a dollar sign, its date is month/day/year and its
// last two fields are empty.
const std::string BongoCsv = "Name,Price Paid,Birthday,Manufacturer,Notes\r\n"
                             "Bongo,12.5,1999-12-31,ty,\"Bought at the fair\nTag creased\"\r\n"
                             "Teddy,$7,12/25/1995,,\r\n";

TEST_F(ImportWindowTest, ThePreviewShowsEachRecordAsItWillBeStored)
{
    ImportWindow* w = importFile(BongoCsv);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), w);
    EXPECT_EQ(w->separatorBox()->currentText(), "Comma");
    ASSERT_EQ(w->fieldBoxes().size(), 5u);
    EXPECT_EQ(w->fieldBoxes()[1]->currentText(), "Purchase Price");
    EXPECT_EQ(w->preview()->rowCount(), 2);
    EXPECT_EQ(previewCell(w, 0, "Name"), "Bongo");
    EXPECT_EQ(previewCell(w, 0, "Purchase Price"), "12.50");
    // Dates are stored as month, day and year digits: 1999-12-31 becomes 12311999 and 12/25/1995
    // becomes 12251995.
    EXPECT_EQ(previewCell(w, 0, "Birthday"), "12311999");
    EXPECT_EQ(previewCell(w, 1, "Birthday"), "12251995");
    // The line break inside the quoted note is shown as " / ".
    EXPECT_EQ(previewCell(w, 0, "Notes"), "Bought at the fair / Tag creased");
    EXPECT_EQ(w->summary()->text(), "2 records will be added.");
    // Nothing is written before Import.
    EXPECT_EQ(test::readFile(file("a3.pvd")).find("Bongo"), std::string::npos);
    EXPECT_TRUE(w->problemList()->parentWidget()->isHidden());
    EXPECT_TRUE(w->newEntryList()->parentWidget()->isHidden());
}

// A column's field changed with the keys: the preview follows; "not
// imported" takes the column out, and the file's record lacks it.
TEST_F(ImportWindowTest, AChangedFieldChangesThePreviewAndWhatIsStored)
{
    ImportWindow* w = importFile(BongoCsv);
    ASSERT_NE(w, nullptr);
    // Box 1 belongs to the Price Paid column, which the window maps to Purchase Price on its own.
    QComboBox* price = w->fieldBoxes()[1];
    price->setFocus();
    QTest::keyClick(price, Qt::Key_Down);
    EXPECT_EQ(price->currentText(), "Selling Price");
    EXPECT_EQ(previewCell(w, 0, "Selling Price"), "12.50");
    EXPECT_FALSE(previewTitles(w).contains("Purchase Price"));

    // Another column's field, taken: the column that had it lets it go.
    QComboBox* name = w->fieldBoxes()[0];
    name->setFocus();
    // Typing Sel jumps to the first field starting with it, Selling Date; two Downs then reach
    // Selling Price.
    QTest::keyClicks(name, "Sel");
    EXPECT_EQ(name->currentText(), "Selling Date");
    QTest::keyClick(name, Qt::Key_Down);
    QTest::keyClick(name, Qt::Key_Down);
    EXPECT_EQ(name->currentText(), "Selling Price");
    // A field belongs to one column at most, so taking Selling Price turns the price column to not
    // imported.
    EXPECT_EQ(price->currentText(), "not imported");
    // "Bongo" is not a price: the cell shows what the file holds, and why.
    EXPECT_EQ(previewCell(w, 0, "Selling Price"), "Bongo");
    EXPECT_EQ(w->preview()->item(0, previewTitles(w).indexOf("Selling Price"))->toolTip(), "is not a price");
    // Both names, Bongo and Teddy, fail as prices, so there are two problems.
    EXPECT_EQ(w->problemList()->count(), 2);

    QTest::keyClick(name, Qt::Key_Home);
    EXPECT_EQ(name->currentText(), "not imported");
    // Row is the preview's numbering column; both columns now not imported leave the preview.
    EXPECT_EQ(previewTitles(w), (QStringList{"Row", "Birthday", "Manufacturer", "Notes"}));
    clickImport(w);
    ASSERT_EQ(st().RecordList.count(), 3);
    // Record 0 is the old one, so record 1 is Bongo, stored with no name and no selling price.
    EXPECT_EQ(splitField(st().RecordList.at(1), FName), "");
    EXPECT_EQ(splitField(st().RecordList.at(1), FSellPrice), "");
    EXPECT_EQ(splitField(st().RecordList.at(1), FBirthday), "12311999");
}

TEST_F(ImportWindowTest, ImportWritesTheRecordsAndShowsTheFirst)
{
    ImportWindow* w = importFile(BongoCsv);
    ASSERT_NE(w, nullptr);
    clickImport(w);
    EXPECT_EQ(findImportWindow(), nullptr);
    const std::string a3 = test::readFile(file("a3.pvd"));
    const std::string a4 = test::readFile(file("a4.pvd"));
    ASSERT_EQ(st().RecordList.count(), 3);
    // The file on disk matches the in-memory list line for line.
    EXPECT_EQ(a3, st().RecordList.joined());
    // Bongo's price is stored as 12.50; Teddy's $7 is stored as 7.
    EXPECT_NE(a3.find("|Bongo||12311999||||12.50|||0|"), std::string::npos) << a3;
    EXPECT_NE(a3.find("|Teddy||12251995||||7|||"), std::string::npos) << a3;
    const std::string bongoKey = splitField(st().RecordList.at(1), FKey);
    // The two-line note becomes two a4.pvd lines under Bongo's new key, after the note that was
    // already there.
    EXPECT_EQ(a4,
              "KeyAabcd|old note\r\n" + bongoKey + "|Bought at the fair\r\n" + bongoKey + "|Tag creased\r\n");
    // The main window shows the first added record; the collection follows.
    EXPECT_EQ(st().currentIndex, 1);
    EXPECT_EQ(st().ui.nameedit->text(), "Bongo");
    EXPECT_EQ(collection->countLabel()->text(), "3 of 3 records");
    const QModelIndex current = collection->table()->currentIndex();
    ASSERT_TRUE(current.isValid());
    EXPECT_EQ(collection->model().recordAt(current.row()), 1);
    EXPECT_EQ(undoText(st()), "Undo Import");
    // Ctrl+Z from the row shown takes the import back.
    ASSERT_TRUE(QTest::qWaitForWindowActive(collection.get()));
    ASSERT_EQ(QApplication::focusWidget(), collection->table());
    QTest::keyClick(collection->table(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(st().RecordList.count(), 1);
    EXPECT_EQ(test::readFile(file("a3.pvd")).find("Bongo"), std::string::npos);
}

// A row that cannot be stored as it is: skipped, or imported with that
// field empty, as the user chooses with the mouse.
TEST_F(ImportWindowTest, AProblemRowIsSkippedOrImportedWithTheFieldEmpty)
{
    // 02/30/1999 names a day February lacks; counting the header as row 1, it is row 3.
    const std::string csv = "Name,Birthday\r\nGood,1999-01-02\r\nBad,02/30/1999\r\n";
    for (const bool skip : {true, false}) {
        SCOPED_TRACE(skip);
        ImportWindow* w = importFile(csv);
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(w->problemList()->parentWidget()->isHidden());
        EXPECT_EQ(items(w->problemList()), QStringList{"Row 3, Birthday: \"02/30/1999\" names no day"});
        EXPECT_EQ(w->summary()->text(), "1 record will be added; 1 row with problems is skipped.");
        EXPECT_EQ(w->preview()->item(1, 0)->text(), "3 (skipped)");
        if (!skip) {
            // Clicked 8 pixels in, at half height, to land on the check box's indicator.
            QTest::mouseClick(w->emptyFields(), Qt::LeftButton, {},
                              QPoint(8, w->emptyFields()->height() / 2));
            EXPECT_TRUE(w->emptyFields()->isChecked());
            EXPECT_EQ(w->summary()->text(), "2 records will be added.");
            EXPECT_EQ(w->preview()->item(1, 0)->text(), "3");
        }
        const int before = st().RecordList.count();
        clickImport(w);
        const std::string a3 = test::readFile(file("a3.pvd"));
        EXPECT_NE(a3.find("|Good||01021999|"), std::string::npos);
        // When skipped, Bad appears nowhere; otherwise its first match must be where Bad is
        // followed by an empty birthday field.
        EXPECT_EQ(a3.find("|Bad||"), skip ? std::string::npos : a3.find("|Bad|||"));
        EXPECT_EQ(st().RecordList.count(), before + (skip ? 1 : 2));
    }
}

// A maker the lists lack is listed; confirmed, it becomes an entry (a1.pvd
// written) and the record selects it; declined, the record selects none.
TEST_F(ImportWindowTest, AnUnknownPickListTextBecomesAnEntryWhenConfirmed)
{
    for (const bool add : {true, false}) {
        SCOPED_TRACE(add);
        // Both windows are reset and a1.pvd emptied so each pass starts with no saved entries.
        collection.reset();
        window.reset();
        test::writeFile(file("a1.pvd"), "");
        // Homemade and homemade differ only in case and are listed once, under the first spelling.
        ImportWindow* w = importFile("Name,Manufacturer\r\nBongo,Homemade\r\nTeddy,homemade\r\n");
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(items(w->newEntryList()), QStringList{"Manufacturer: Homemade"});
        EXPECT_EQ(previewCell(w, 1, "Manufacturer"), "Homemade (new)");
        ASSERT_TRUE(w->addEntries()->isChecked());
        if (!add) {
            w->addEntries()->setFocus();
            // Space unticks the add-entries box, so the preview no longer offers a maker.
            QTest::keyClick(w->addEntries(), Qt::Key_Space);
            EXPECT_EQ(previewCell(w, 1, "Manufacturer"), "");
        }
        // The maker list's size before Import is the index a new entry takes, so confirmed rows
        // store that number and declined rows store -1.
        const int makers = static_cast<int>(pickEntries(st().ui)[0].size());
        clickImport(w);
        ASSERT_EQ(st().RecordList.count(), 3);
        EXPECT_EQ(test::readFile(file("a1.pvd")), add ? "1|Homemade\r\n" : "");
        const std::string position = add ? std::to_string(makers) : "-1";
        EXPECT_EQ(splitField(st().RecordList.at(1), FManufacturer), position);
        EXPECT_EQ(splitField(st().RecordList.at(2), FManufacturer), position);
        EXPECT_EQ(pickEntries(st().ui)[0].size(), static_cast<std::size_t>(makers + (add ? 1 : 0)));
    }
}

TEST_F(ImportWindowTest, TheSeparatorIsDetectedAndAnotherReReadsTheFile)
{
    // The semicolon header and the comma kept inside quotes lead to Semicolon; 3,50 under Value
    // reads as 3.50 in Market Value.
    ImportWindow* w = importFile("Name;Value\r\n\"Bongo, the 2nd\";3,50\r\n");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->separatorBox()->currentText(), "Semicolon");
    EXPECT_EQ(previewCell(w, 0, "Market Value"), "3.50");
    w->separatorBox()->setFocus();
    // Up moves to Comma, so the file is read again: the header has no comma and gives one column,
    // left unmapped.
    QTest::keyClick(w->separatorBox(), Qt::Key_Up);
    EXPECT_EQ(w->separatorBox()->currentText(), "Comma");
    EXPECT_EQ(w->fieldBoxes().size(), 1u); // "Name;Value": one column
    EXPECT_EQ(w->fieldBoxes()[0]->currentText(), "not imported");
    // With no column mapped there is nothing to import, so the button is off.
    EXPECT_FALSE(w->importButton()->isEnabled());
}

// Dates in the other order are read as the user says; the stored text keeps
// the collection's order.
TEST_F(ImportWindowTest, TheOtherDateOrderReadsDayFirst)
{
    // 03/04/1999 reads either way; 25/12/1995 has no month 25 in month-first order, which makes it
    // the one problem.
    ImportWindow* w = importFile("Name,Birthday\r\nBongo,03/04/1999\r\nTeddy,25/12/1995\r\n");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(previewCell(w, 0, "Birthday"), "03041999");
    EXPECT_EQ(w->problemList()->count(), 1);
    w->dateOrderBox()->setFocus();
    QTest::keyClick(w->dateOrderBox(), Qt::Key_Down);
    EXPECT_EQ(w->dateOrderBox()->currentText(), "Day first (31/12/1999)");
    // Day first swaps the first date to 04031999, and 25/12/1995 now reads as Christmas, stored
    // month first.
    EXPECT_EQ(previewCell(w, 0, "Birthday"), "04031999");
    EXPECT_EQ(previewCell(w, 1, "Birthday"), "12251995");
    EXPECT_EQ(w->problemList()->count(), 0);
}

// A failed write shows in an "Error" box; the files, the lists and the
// window stay as they were, ready to try again.
TEST_F(ImportWindowTest, AFailedWriteChangesNothingAndKeepsTheWindow)
{
    ImportWindow* w = importFile(BongoCsv);
    ASSERT_NE(w, nullptr);
    const std::string a3 = test::readFile(file("a3.pvd")), a4 = test::readFile(file("a4.pvd"));
    {
        // The failing writes last only for this block, so the retry after it writes normally.
        test::FailingWrites full(10);
        clickImport(w);
    }
    const auto asked = QtMessageBoxes::takeAsked();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].kind, MsgKind::Error);
    EXPECT_EQ(test::readFile(file("a3.pvd")), a3);
    EXPECT_EQ(test::readFile(file("a4.pvd")), a4);
    EXPECT_EQ(st().RecordList.count(), 1);
    // The same window object is still open, ready for the retry.
    ASSERT_EQ(findImportWindow(), w);
    EXPECT_TRUE(w->isVisible());
    clickImport(w);
    EXPECT_EQ(st().RecordList.count(), 3);
}

TEST_F(ImportWindowTest, CancelAndEscapeWriteNothing)
{
    ImportWindow* w = importFile(BongoCsv);
    ASSERT_NE(w, nullptr);
    const std::string a3 = test::readFile(file("a3.pvd"));
    // The Cancel button is found by its object name.
    QTest::mouseClick(w->findChild<QPushButton*>("cancel"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(findImportWindow(), nullptr);
    w = importFile(BongoCsv);
    ASSERT_NE(w, nullptr);
    // Escape from inside a field box closes the whole window.
    QTest::keyClick(w->fieldBoxes()[0], Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(findImportWindow(), nullptr);
    EXPECT_EQ(test::readFile(file("a3.pvd")), a3);
    EXPECT_EQ(st().RecordList.count(), 1);
    // A file that cannot be read says so.
    chosen = dir.path + "/missing.csv";
    for (QAction* a : collection->findChildren<QAction*>())
        if (a->text() == "&Import from CSV...")
            a->trigger();
    const auto asked = QtMessageBoxes::takeAsked();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].kind, MsgKind::Error);
    EXPECT_NE(asked[0].text.find("missing.csv"), std::string::npos) << asked[0].text;
    EXPECT_EQ(findImportWindow(), nullptr);
}

TEST_F(ImportWindowTest, TabWalksTheWindowFromTopToBottom)
{
    ImportWindow* w = importFile(BongoCsv);
    ASSERT_NE(w, nullptr);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->separatorBox()->setFocus();
    std::vector<QWidget*> visited;
    // Eight stops: the separator and date-order boxes, the five field boxes and the preview.
    for (int i = 0; i < 8; ++i) {
        visited.push_back(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    const std::vector<QWidget*> expected = {w->separatorBox(),  w->dateOrderBox(),  w->fieldBoxes()[0],
                                            w->fieldBoxes()[1], w->fieldBoxes()[2], w->fieldBoxes()[3],
                                            w->fieldBoxes()[4], w->preview()};
    EXPECT_EQ(visited, expected);
    EXPECT_EQ(w->fieldBoxes()[1]->accessibleName(), "Field of column Price Paid");
}

TEST_F(ImportWindowTest, TheWindowKeepsItsSize)
{
    ImportWindow* w = importFile(BongoCsv);
    ASSERT_NE(w, nullptr);
    // The size set here must come back when the window opens again after Escape.
    w->resize(760, 520);
    QApplication::processEvents();
    QTest::keyClick(w, Qt::Key_Escape);
    QApplication::processEvents();
    w = importFile(BongoCsv);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->size(), QSize(760, 520));
}

// Clicks Cancel in the progress window once it shows, while it lives.
class CancelWhenShown {
public:
    CancelWhenShown()
    {
        // A fast machine may read the rows before the usual delay is up.
        setProgressShowDelay(0);
        poll_.setInterval(20);
        // The timer fires only when events are processed, which during a long step happens inside
        // the progress window's own updates, so the click lands mid-work.
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            QProgressDialog* p = test::shownProgress();
            // Cancel is pressed once at most.
            if (!p || clicked)
                return;
            if (auto* cancel = p->findChild<QPushButton*>()) {
                clicked = true;
                QTest::mouseClick(cancel, Qt::LeftButton);
            }
        });
        poll_.start();
    }
    ~CancelWhenShown() { setProgressShowDelay(500); }
    bool clicked = false;

private:
    QTimer poll_;
};

std::string longCsv()
{
    std::string csv = "Name,Birthday,Price Paid,Manufacturer,Notes\r\n";
    // 400000 rows make reading and adding long enough for the progress window to show.
    for (int i = 0; i < 400000; ++i)
        csv += "Bean " + std::to_string(i) + ",1999-12-31,12.5,Ty,note\r\n";
    return csv;
}

// Reading a long file shows the progress window; its Cancel, clicked,
// stops the import before anything is shown or written.
TEST_F(ImportWindowTest, CancelInTheProgressWindowStopsALongImport)
{
    // The collection is opened first so the a3.pvd snapshot is taken before anything is imported.
    openCollection();
    const std::string a3 = test::readFile(file("a3.pvd"));
    ImportWindow* w = nullptr;
    {
        CancelWhenShown cancel;
        w = importFile(longCsv());
        ASSERT_TRUE(cancel.clicked) << "no progress window while the rows were read";
    }
    // Cancelled while reading, no import window is left.
    EXPECT_EQ(w, nullptr);
    EXPECT_EQ(test::readFile(file("a3.pvd")), a3);
    EXPECT_EQ(st().RecordList.count(), 1);
    EXPECT_TRUE(QtMessageBoxes::takeAsked().empty());
}

// Cancel while the records are added: nothing is written, the lists are as
// they were and the window stays for another try.
TEST_F(ImportWindowTest, CancelWhileAddingWritesNothing)
{
    ImportWindow* w = importFile(longCsv());
    ASSERT_NE(w, nullptr);
    const std::string a3 = test::readFile(file("a3.pvd")), a4 = test::readFile(file("a4.pvd"));
    {
        CancelWhenShown cancel;
        clickImport(w);
        ASSERT_TRUE(cancel.clicked) << "no progress window while the records were added";
    }
    EXPECT_EQ(test::readFile(file("a3.pvd")), a3);
    EXPECT_EQ(test::readFile(file("a4.pvd")), a4);
    EXPECT_EQ(st().RecordList.count(), 1);
    // The note list still holds only the old note, and no undo step was recorded.
    EXPECT_EQ(st().NoteList.count(), 1);
    EXPECT_EQ(undoText(st()), "");
    EXPECT_EQ(findImportWindow(), w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(QtMessageBoxes::takeAsked().empty());
}

// A change of field that is cancelled while the rows are read again leaves
// the field and the preview as they were.
TEST_F(ImportWindowTest, ACancelledChangeLeavesTheFieldAsItWas)
{
    // The long file makes changing a field read all rows again, which is what gets cancelled.
    ImportWindow* w = importFile(longCsv());
    ASSERT_NE(w, nullptr);
    const QString summary = w->summary()->text();
    QComboBox* name = w->fieldBoxes()[0];
    {
        CancelWhenShown cancel;
        name->setFocus();
        QTest::keyClick(name, Qt::Key_Down);
        ASSERT_TRUE(cancel.clicked) << "no progress window while the rows were read";
    }
    // The field box, the preview, the summary and all 400000 planned records stay as they were
    // before the change.
    EXPECT_EQ(name->currentText(), "Name");
    EXPECT_EQ(previewCell(w, 0, "Name"), "Bean 0");
    EXPECT_EQ(w->summary()->text(), summary);
    EXPECT_EQ(w->plan().records.size(), 400000u);
}

} // namespace
} // namespace bw

namespace bw {
namespace {

// Into an empty collection, through the Collection window the main window
// opens and the file dialog: the main window leaves its No records state
// and takes input for the first imported record.
TEST_F(ImportWindowTest, AnEmptyCollectionGetsItsFirstRecordsThroughTheFileDialog)
{
    test::writeFile(file("a3.pvd"), "");
    test::writeFile(dir.path + "/beans.csv", BongoCsv);
    open();
    // A disabled style box shows the main window is in its No records state.
    ASSERT_FALSE(control("styleedit")->isEnabled());
    window->showCollection();
    auto* shown = window->findChild<CollectionWindow*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(shown, nullptr);
    QAction* item = nullptr;
    for (QAction* a : shown->findChildren<QAction*>())
        if (a->text() == "&Import from CSV...")
            item = a;
    ASSERT_NE(item, nullptr);
    bool chose = false;
    // A zero-delay timer fires inside the file dialog's modal loop, so it can pick the file and
    // accept; if no file dialog is modal then, it does nothing and chose stays false.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        dialog->selectFile(QString::fromStdString(dir.path + "/beans.csv"));
        chose = true;
        static_cast<QDialog*>(dialog)->accept();
    });
    item->trigger();
    ASSERT_TRUE(chose);
    auto* w = shown->findChild<ImportWindow*>();
    ASSERT_NE(w, nullptr);
    clickImport(w);
    // The two imported records are all the collection holds; Bongo, the first, is shown and the
    // boxes take input.
    ASSERT_EQ(st().RecordList.count(), 2);
    EXPECT_EQ(st().ui.nameedit->text(), "Bongo");
    EXPECT_TRUE(control("styleedit")->isEnabled());
    EXPECT_TRUE(control("memo")->isEnabled());
}

} // namespace
} // namespace bw
