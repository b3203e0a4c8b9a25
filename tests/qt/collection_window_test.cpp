/*
 * Exercises the Collection window against a real main window: rows and filter, focus order, header
 * sorting and a layout kept across a restart, the header menu, PDF, CSV and figures output, charts
 * requests, the picture grid, Edit menu undo and redo, and restore from backup.
 * CollectionWindowTest writes records to a3.pvd, opens the main window through WindowTest and
 * builds the Collection window over that window's state; reopen replaces it with a new one over
 * the same state. Options swap in lambdas for the figures window, the charts and the picture
 * decoder, which record what they receive. CollectionWayIn checks the way in from the main window:
 * its button, Ctrl+L, and rows updated by its commands.
 */
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <filesystem>
#include <future>

#include "collection/collectionwindow_qt.h"
#include "collection/restoredialog_qt.h"
#include "editing/addfind.h"
#include "editing/savedelete.h"
#include "platform/guard.h"
#include "printing/printer_qt.h"
#include "summaries/finform_qt.h"
#include "tests/qt/input.h"
#include "tests/qt/pdf_tools.h"
#include "tests/qt/window_fixture.h"

namespace bw {
namespace {

using test::WindowTest;

class CollectionWindowTest : public WindowTest {
protected:
    void TearDown() override
    {
        // The Collection window goes before the fixture tears down the main window whose state it
        // refers to.
        collection.reset();
        WindowTest::TearDown();
    }
    // The main window over these record lines, and the Collection window beside it.
    CollectionWindow& openOn(const std::vector<std::string>& records, CollectionWindow::Options options = {})
    {
        std::string bytes;
        for (const auto& r : records)
            bytes += r + "\r\n";
        test::writeFile(file("a3.pvd"), bytes);
        open();
        return reopen(std::move(options));
    }
    CollectionWindow& reopen(CollectionWindow::Options options = {})
    {
        // The old window is destroyed before the new one is made, so only one window works over
        // the state at a time; show and processEvents let sizes and focus settle.
        collection.reset();
        collection.reset(new CollectionWindow(window.get(), window->state(), std::move(options)));
        collection->show();
        QApplication::processEvents();
        return *collection;
    }
    std::string cell(int row, CollectionColumn column) const
    {
        // The display text of one cell, by row in the model's current order.
        return collection->model().index(row, column).data().toString().toStdString();
    }
    std::vector<std::string> namesShown() const
    {
        std::vector<std::string> names;
        for (int row = 0; row < collection->model().rowCount(); ++row)
            names.push_back(cell(row, ColName));
        return names;
    }
    void selectRows(std::initializer_list<int> rows)
    {
        auto* table = collection->table();
        table->clearSelection();
        for (int row : rows)
            table->selectionModel()->select(table->model()->index(row, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // The main window's state, which the Collection window reads and changes.
    MainState& st() { return window->state(); }

    std::unique_ptr<CollectionWindow> collection;
};

// Bean 1 to 3; Bean 1 retires 1997, born 1998 by the fixture's birthday.
std::string bean(const std::string& key, const std::string& name, const std::string& style)
{
    // Every bean sold for 2.00 and bought for 1.00, so the Gain column reads 1.00.
    return test::recordLine({.key = key,
                             .name = name,
                             .style = style,
                             .birthday = "01021998",
                             .purchasePrice = "1.00",
                             .sellPrice = "2.00",
                             .marketValue = "3.00"});
}

std::vector<std::string> threeBeans()
{
    // The third name holds the single byte \xE9, which the window shows as é; filtering must match
    // "cafe" on it and the CSV must carry it as UTF-8.
    return {bean("KeyAabcd", "Bean 1", "S1"), bean("KeyBabcd", "Bean 2", "S2"),
            bean("KeyCabcd", "Caf\xE9 Bean", "S3")};
}

TEST_F(CollectionWindowTest, IsAWindowOfItsOwnWithEveryRecordAndTheFilterFocused)
{
    CollectionWindow& c = openOn(threeBeans());
    EXPECT_EQ(c.windowTitle(), "Collection");
    EXPECT_TRUE(c.isWindow());
    EXPECT_FALSE(c.isModal());
    EXPECT_EQ(c.model().columnCount(), 17);
    EXPECT_EQ(namesShown(), (std::vector<std::string>{"Bean 1", "Bean 2", "Caf\u00e9 Bean"}));
    EXPECT_EQ(c.countLabel()->text(), "3 of 3 records");
    EXPECT_EQ(QApplication::focusWidget(), c.filterBox());
    // Dates as the window shows them, pick lists by their texts.
    EXPECT_EQ(cell(0, ColBirthday), "01/02/1998");
    EXPECT_EQ(cell(0, ColManufacturer), "Ty");
    EXPECT_EQ(cell(0, ColGain), "1.00"); // sold for 2.00, bought for 1.00
    // The record shown in the main window is marked.
    EXPECT_TRUE(c.model().index(0, ColName).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(c.model().index(1, ColName).data(Qt::FontRole).value<QFont>().bold());
}

TEST_F(CollectionWindowTest, TypingFiltersEveryKeystrokeWithoutRegardToCaseOrAccents)
{
    CollectionWindow& c = openOn(threeBeans());
    // keyClicks types letter by letter, and capitals without the accent still leave only the café
    // row.
    QTest::keyClicks(c.filterBox(), "CAFE");
    EXPECT_EQ(namesShown(), (std::vector<std::string>{"Caf\u00e9 Bean"}));
    EXPECT_EQ(c.countLabel()->text(), "1 of 3 records");
    c.filterBox()->clear();
    c.findChild<QRadioButton*>("choiceRetired")->click();
    EXPECT_EQ(c.model().rowCount(), 0) << "the fixture records have no retire date";
    // With "Sold" chosen all three rows show again.
    c.findChild<QRadioButton*>("choiceSold")->click();
    EXPECT_EQ(c.model().rowCount(), 3);
}

TEST_F(CollectionWindowTest, ReturnAndDoubleClickOpenARecordAsASliderMoveWithItsWarningOnce)
{
    CollectionWindow& c = openOn(threeBeans());
    // The record on screen gets a retire date before its birthday.
    st().ui.rdayedit->setText("01011990");
    st().ui.nameedit->setText("Bean One");
    QTest::keyClicks(c.filterBox(), "cafe");
    // The filter leaves only the café row, record 2; Return opens it like a slider move, storing
    // record 0 with its edits and raising one warning, since 01011990 falls before the 1998
    // birthday.
    QTest::keyClick(c.filterBox(), Qt::Key_Return);
    EXPECT_EQ(st().currentIndex, 2);
    EXPECT_EQ(window->findChild<QScrollBar*>("recordslide")->value(), 2);
    EXPECT_EQ(splitField(st().RecordList.at(0), FName), "Bean One");
    EXPECT_EQ(splitField(st().RecordList.at(0), FRetired), "01011990");
    const auto asked = QtMessageBoxes::takeAsked();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, "Beanies can't retire before birth!");
    EXPECT_EQ(asked[0].kind, MsgKind::Warning);

    // The rows follow the store, and the mark follows the record shown.
    c.filterBox()->clear();
    // After refresh the stored rename shows in row 0 and the bold mark has moved to row 2.
    c.refresh();
    EXPECT_EQ(cell(0, ColName), "Bean One");
    EXPECT_TRUE(c.model().index(2, ColName).data(Qt::FontRole).value<QFont>().bold());

    // A double-click on Bean 2's row.
    auto* table = c.table();
    const QRect r = table->visualRect(table->model()->index(1, ColStyle));
    // A double-click on row 1 moves to Bean 2; record 2 had no edits, so no box appears.
    test::doubleClick(table->viewport(), r.center());
    EXPECT_EQ(st().currentIndex, 1);
    EXPECT_TRUE(QtMessageBoxes::takeAsked().empty());

    // Return on the table's current row.
    table->setFocus();
    table->setCurrentIndex(table->model()->index(0, ColName));
    QTest::keyClick(table, Qt::Key_Return);
    EXPECT_EQ(st().currentIndex, 0);
    // Again on the record shown: nothing is stored or shown again.
    QTest::keyClick(table, Qt::Key_Return);
    EXPECT_TRUE(QtMessageBoxes::takeAsked().empty());
}

TEST_F(CollectionWindowTest, DownGoesIntoTheTableAndTabVisitsEveryPart)
{
    CollectionWindow& c = openOn(threeBeans());
    // Down in the filter box moves focus into the table with row 0 current.
    QTest::keyClick(c.filterBox(), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), c.table());
    EXPECT_EQ(c.table()->currentIndex().row(), 0);
    c.filterBox()->setFocus();
    std::vector<QWidget*> visited;
    // Four Tab presses from the filter box, recording the focus before each.
    for (int i = 0; i < 4; ++i) {
        visited.push_back(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(visited[0], c.filterBox());
    EXPECT_EQ(visited[1], c.findChild<QWidget*>("choiceAll"));
    EXPECT_EQ(visited[2], c.findChild<QWidget*>("showTable"));
    EXPECT_EQ(visited[3], c.table());
    // Each tab-focusable widget placed directly in the window or in "views" needs an accessible
    // name; a failure names its class.
    for (QWidget* w : c.findChildren<QWidget*>()) {
        const bool own = w->parentWidget() == &c || w->parentWidget() == c.findChild<QWidget*>("views");
        if (own && (w->focusPolicy() & Qt::TabFocus)) {
            EXPECT_FALSE(w->accessibleName().isEmpty()) << w->metaObject()->className();
        }
    }
}

TEST_F(CollectionWindowTest, HeaderClicksSortAndTheLayoutSurvivesARestart)
{
    CollectionWindow& c = openOn(threeBeans());
    auto* header = c.table()->horizontalHeader();
    // Clicks in the middle of a column's header section.
    const auto clickHeader = [&](int column) {
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        test::click(header->viewport(), QPoint(x, header->height() / 2));
    };
    // Two clicks sort by Name ascending, then descending.
    clickHeader(ColName);
    clickHeader(ColName);
    EXPECT_EQ(namesShown(), (std::vector<std::string>{"Caf\u00e9 Bean", "Bean 2", "Bean 1"}));
    header->moveSection(header->visualIndex(ColNotes), 0);
    header->resizeSection(ColStyle, 177);
    header->setSectionHidden(ColMarketValue, true);
    // Order, width, hidden column, sort and geometry are all changed before closing, so each can
    // be checked in the new window.
    c.setGeometry(40, 50, 700, 400);
    collection->close();
    collection.reset();
    // The layout goes to the program's own settings file, not to bindle.ini.
    EXPECT_TRUE(std::filesystem::exists(file(SettingsFileName)));
    EXPECT_FALSE(std::filesystem::exists(file("bindle.ini")));

    CollectionWindow& again = reopen();
    auto* h2 = again.table()->horizontalHeader();
    EXPECT_EQ(h2->logicalIndex(0), ColNotes);
    EXPECT_EQ(h2->sectionSize(ColStyle), 177);
    EXPECT_TRUE(h2->isSectionHidden(ColMarketValue));
    EXPECT_FALSE(h2->isSectionHidden(ColName));
    EXPECT_EQ(h2->sortIndicatorSection(), ColName);
    EXPECT_EQ(h2->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(namesShown(), (std::vector<std::string>{"Caf\u00e9 Bean", "Bean 2", "Bean 1"}));
    EXPECT_EQ(again.size(), QSize(700, 400));
}

TEST_F(CollectionWindowTest, TheHeadersMenuHidesShowsAndMovesColumns)
{
    CollectionWindow& c = openOn(threeBeans());
    auto* header = c.table()->horizontalHeader();
    // The menu opens modally; act on it once it is up.
    auto pick = [&](const QString& text) {
        QTimer::singleShot(0, [text] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            for (QAction* a : menu->actions())
                if (a->text() == text) {
                    a->trigger();
                    break;
                }
            menu->close();
        });
        // A point 5 pixels into Style's section; once Style is hidden, the same point falls on
        // whichever column now stands there.
        const int x = header->sectionViewportPosition(ColStyle) + 5;
        emit header->customContextMenuRequested(QPoint(x, 5));
    };
    pick("Hide Style");
    EXPECT_TRUE(header->isSectionHidden(ColStyle));
    pick("Move Name Right");
    // The plain "Style" entry shows the hidden column again.
    pick("Style");
    EXPECT_FALSE(header->isSectionHidden(ColStyle));
}

TEST_F(CollectionWindowTest, OutputsWorkOnTheSelectionAsPdfCsvAndFigures)
{
    // The PDF's text is read with poppler's tools; without them the test is skipped.
    if (!test::havePoppler())
        GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo) not installed";
    std::vector<FinanceFigures> figures;
    std::vector<QString> titles;
    CollectionWindow::Options options;
    // showFigures stands in for the figures window and records each set of figures with its title.
    options.showFigures = [&](const FinanceFigures& f, const QString& title) {
        figures.push_back(f);
        titles.push_back(title);
    };
    CollectionWindow& c = openOn(threeBeans(), options);
    QtPrinter printer;
    // The printer is put in the state so pdfSelected can render through it.
    st().sys.printer = &printer;
    selectRows({0, 2});

    // savefile.choice is the path the save dialog answers with.
    savefile.choice = file("picked.pdf");
    c.pdfSelected();
    const QString text = test::pdfText(QString::fromStdString(file("picked.pdf")), 1);
    EXPECT_TRUE(text.contains("Name: Bean 1")) << text.toStdString();
    EXPECT_TRUE(text.contains("Name: Caf\u00e9 Bean")) << text.toStdString();
    EXPECT_FALSE(text.contains("Bean 2")) << text.toStdString();

    savefile.choice = file("picked.csv");
    c.exportSelected();
    const std::string csv = test::readFile(file("picked.csv"));
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 3) << csv;
    // The café name must come out as UTF-8, and the unselected Bean 2 must be absent.
    EXPECT_NE(csv.find("Caf\xC3\xA9 Bean"), std::string::npos) << csv;
    EXPECT_EQ(csv.find("Bean 2"), std::string::npos) << csv;

    c.summarizeSelected();
    ASSERT_EQ(figures.size(), 1u);
    // Two selected records, each bought for 1.00, give TotalPaid 2.0 and a title with "2 Beanies".
    EXPECT_FLOAT_EQ(figures[0][TotalPaid], 2.0f);
    EXPECT_EQ(titles[0], "A brief look at finances -- selection of 2 Beanies");

    // Nothing selected: the rows the filter shows.
    c.table()->clearSelection();
    QTest::keyClicks(c.filterBox(), "caf");
    // With nothing selected the filtered rows count: "caf" leaves one row at 1.00, and the title
    // uses the singular "Beanie".
    c.summarizeSelected();
    EXPECT_FLOAT_EQ(figures.back()[TotalPaid], 1.0f);
    EXPECT_EQ(titles.back(), "A brief look at finances -- selection of 1 Beanie");
    EXPECT_TRUE(QtMessageBoxes::takeAsked().empty());
}

TEST_F(CollectionWindowTest, TheSummaryWindowSaysItShowsASelection)
{
    CollectionWindow& c = openOn(threeBeans());
    selectRows({1});
    QString title, total;
    // summarizeSelected shows the figures window modally; the timer reads it inside that loop and
    // closes it.
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        title = modal->windowTitle();
        // The figures go in as the window becomes active.
        if (auto* finform = dynamic_cast<Tfinform*>(modal))
            finform->FormActivate();
        if (auto* label = modal->findChild<QLabel*>("Label16"))
            total = label->text();
        modal->close();
    });
    c.summarizeSelected();
    EXPECT_EQ(title, "A brief look at finances -- selection of 1 Beanie");
    EXPECT_EQ(total, "1.00");
}

TEST_F(CollectionWindowTest, CtrlGChartsTheSelectionOrElseTheFilteredRows)
{
    std::vector<std::pair<std::vector<int>, bool>> asked;
    CollectionWindow::Options options;
    // showCharts records the record indices asked for and whether they came from a selection.
    options.showCharts = [&](const std::vector<int>& records, bool selected) { asked.push_back({records, selected}); };
    CollectionWindow& c = openOn(threeBeans(), options);
    selectRows({0, 2});
    const std::vector<int> selected = c.selectedRecords();
    ASSERT_EQ(selected.size(), 2u);
    // Ctrl+G on the table with rows 0 and 2 selected must send exactly selectedRecords with the
    // flag true.
    QTest::keyClick(c.table(), Qt::Key_G, Qt::ControlModifier);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, selected);
    EXPECT_TRUE(asked[0].second);

    c.table()->clearSelection();
    QTest::keyClicks(c.filterBox(), "CAFE");
    // With no selection, Ctrl+G from the filter box sends outputRecords, the one café row, with
    // the flag false.
    QTest::keyClick(c.filterBox(), Qt::Key_G, Qt::ControlModifier);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].first, c.outputRecords());
    EXPECT_EQ(asked[1].first.size(), 1u);
    EXPECT_FALSE(asked[1].second);
}

TEST_F(CollectionWindowTest, TakesNoCommandWhileTheMainWindowShowsAModalBox)
{
    CollectionWindow& c = openOn(threeBeans());
    int during = -1;
    // Runs inside box.exec; openRow while the main window shows a modal box must be ignored, so
    // currentIndex stays 0.
    QTimer::singleShot(0, [&] {
        c.openRow(2);
        during = st().currentIndex;
        QApplication::activeModalWidget()->close();
    });
    QDialog box(window.get());
    box.setModal(true);
    box.exec();
    EXPECT_EQ(during, 0);
    // Once the box has closed, the same call opens record 2.
    c.openRow(2);
    EXPECT_EQ(st().currentIndex, 2);
}

TEST_F(CollectionWindowTest, ClosesWithTheMainWindow)
{
    CollectionWindow& c = openOn(threeBeans());
    ASSERT_TRUE(c.isVisible());
    // The Collection window's parent is the main window, so closing the main window hides it.
    window->close();
    EXPECT_FALSE(c.isVisible());
}

TEST_F(CollectionWindowTest, TheGridShowsTheSameRowsWithPicturesOrThePlaceholder)
{
    // Record 0 names a real picture, record 1 a file holding text, and record 2 no picture.
    const std::string bear = std::string(BW_SOURCE_DIR) + "/tests/fixtures/bear.jpg";
    std::vector<std::string> records = threeBeans();
    // Raw record lines with the picture path in the last field.
    records[0] = "KeyAabcd|Bean 1|S1||||||||0|0|0|0|0|" + bear;
    records[1] = "KeyBabcd|Bean 2|S2||||||||0|0|0|0|0|" + file("broken.jpg");
    test::writeFile(file("broken.jpg"), "not a picture");
    CollectionWindow& c = openOn(records);
    c.showGrid(true);
    EXPECT_TRUE(c.grid()->isVisible());
    EXPECT_TRUE(c.findChild<QRadioButton*>("showGrid")->isChecked());
    QTest::keyClicks(c.filterBox(), "bean");
    EXPECT_EQ(c.grid()->model()->rowCount(), 3);
    // Reads a row's thumbnail; the first reads start the pictures loading.
    auto decoration = [&](int row) {
        return c.grid()
            ->model()
            ->index(row, ColName)
            .data(CollectionTableModel::ThumbnailRole)
            .value<QPixmap>();
    };
    (void)decoration(0);

    (void)decoration(1);
    // waitForReads lets the decoding end; qWaitFor then runs events until both results have
    // reached the model.
    c.thumbnails().waitForReads();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !decoration(0).isNull() && !decoration(1).isNull(); }));
    // The real picture must not be the placeholder and must fit in 128 pixels; the unreadable file
    // and the record without a picture get the placeholder.
    EXPECT_NE(decoration(0).cacheKey(), c.thumbnails().placeholder().cacheKey());
    EXPECT_LE(std::max(decoration(0).width(), decoration(0).height()), 128);
    EXPECT_EQ(decoration(1).cacheKey(), c.thumbnails().placeholder().cacheKey());
    EXPECT_EQ(decoration(2).cacheKey(), c.thumbnails().placeholder().cacheKey()) << "no picture";
    EXPECT_EQ(c.grid()->model()->index(0, ColName).data().toString(), "Bean 1");
}

TEST_F(CollectionWindowTest, ASlowPictureDoesNotHoldUpTheFilter)
{
    std::promise<void> letGo;
    std::shared_future<void> released = letGo.get_future().share();
    std::atomic<int> started{0}, finished{0};
    CollectionWindow::Options options;
    // The decoder blocks for up to 5 seconds until letGo is set, counting starts and finishes, and
    // returns a null image; released is captured by value, so every call waits on its own copy of
    // the shared future.
    options.decoder = [&, released](const QString&, const QSize&) {
        ++started;
        released.wait_for(std::chrono::seconds(5));
        ++finished;
        return QImage();
    };
    std::vector<std::string> records;
    for (int i = 0; i < 20; ++i)
        records.push_back("Key" + std::string(1, char('A' + i)) + "abcd|Bean " + std::to_string(i) +
                          "x|||||||||0|0|0|0|0|" + file("big" + std::to_string(i) + ".jpg"));
    CollectionWindow& c = openOn(records, options);
    c.showGrid(true);
    // A large grid makes many cells visible, so reads start.
    c.grid()->resize(800, 600);
    QApplication::processEvents();
    // At least one read must be under way before typing.
    EXPECT_TRUE(QTest::qWaitFor([&] { return started > 0; }));
    QTest::keyClicks(c.filterBox(), "bean 1x");
    // The keystrokes were taken while every read still waits.
    EXPECT_EQ(c.countLabel()->text(), "2 of 20 records");
    // Every read still waits: the count changed without any read ending.
    EXPECT_EQ(finished, 0);
    // Releases the decoder and waits for the reads, so none outlives the locals the decoder holds
    // by reference.
    letGo.set_value();
    c.thumbnails().waitForReads();
}

TEST_F(CollectionWindowTest, RowsFollowAddAndDeleteFromTheMainWindow)
{
    CollectionWindow& c = openOn(threeBeans());
    // No wait: the end of the main window's handler tells the window.
    test::click(control("addbutton"), QPoint(16, 16));
    EXPECT_EQ(c.countLabel()->text(), QString("4 of 4 records"));
    EXPECT_TRUE(c.model().index(3, ColName).data(Qt::FontRole).value<QFont>().bold());
    // Delete asks to confirm; Yes removes the record shown.
    QtMessageBoxes::setNextAnswer(Answer::Yes);
    test::click(control("deletebutton"), QPoint(16, 16));
    EXPECT_EQ(c.countLabel()->text(), QString("3 of 3 records"));
    QtMessageBoxes::takeAsked();
}

// The Edit menu names the command, takes it back through the files and does
// it again.
TEST_F(CollectionWindowTest, TheEditMenuNamesAndUndoesTheLastCommand)
{
    CollectionWindow& c = openOn(threeBeans());
    const std::string before = test::readFile(file("a3.pvd"));
    // Emitting aboutToShow makes the menu set its actions as it would when opened; the first is
    // Undo and the second Redo.
    const auto actions = [&] {
        emit c.editMenu()->aboutToShow();
        return c.editMenu()->actions();
    };
    ASSERT_EQ(actions().size(), 2);
    // Before any command there is nothing to undo.
    EXPECT_FALSE(actions()[0]->isEnabled());
    QtMessageBoxes::setNextAnswer(Answer::Yes);
    test::click(control("deletebutton"), QPoint(16, 16));
    QtMessageBoxes::takeAsked();
    const auto shown = [&] { return c.countLabel()->text().toStdString(); };
    EXPECT_EQ(shown(), "2 of 2 records");
    EXPECT_EQ(actions()[0]->text(), QString("&Undo Delete of Bean 1"));
    actions()[0]->trigger();
    EXPECT_EQ(shown(), "3 of 3 records");
    // Undo must put the records file back byte for byte.
    EXPECT_EQ(test::readFile(file("a3.pvd")), before);
    EXPECT_EQ(actions()[1]->text(), QString("&Redo Delete of Bean 1"));
    actions()[1]->trigger();
    EXPECT_EQ(shown(), "2 of 2 records");
}

// The copies are listed newest first with their counts; the one chosen and
// confirmed becomes the collection.
TEST_F(CollectionWindowTest, RestoreFromBackupListsTheCopiesAndRestoresTheChosenOne)
{
    CollectionWindow& c = openOn(threeBeans());
    const std::string first = test::readFile(file("a3.pvd"));
    QtMessageBoxes::setNextAnswer(Answer::Yes);
    // runHandler runs the delete through the message boxes as the main window's handler would,
    // with its Yes queued.
    runHandler(*st().sys.boxes, [&] { deletebuttonClick(st()); });
    QtMessageBoxes::takeAsked();
    QAction* restore = nullptr;
    // Keeps the last action with that text.
    for (QAction* a : c.findChildren<QAction*>())
        if (a->text() == "&Restore from Backup...")
            restore = a;
    ASSERT_NE(restore, nullptr);
    std::vector<std::string> lines;
    // Inside the restore dialog's modal loop: collect its lines, choose row 0, queue two Yes
    // answers and accept.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<RestoreDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        for (int i = 0; i < dialog->list()->count(); ++i)
            lines.push_back(dialog->list()->item(i)->text().toStdString());
        // The copy made before the delete; the folder had no notes file, so
        // a second question comes.
        dialog->list()->setCurrentRow(0);
        QtMessageBoxes::setNextAnswer(Answer::Yes);
        QtMessageBoxes::setNextAnswer(Answer::Yes);
        dialog->accept();
    });
    restore->trigger();
    ASSERT_FALSE(lines.empty());
    // The chosen copy holds 3 records and has no notes file.
    EXPECT_NE(lines[0].find("3 records, 0 note lines    (notes file missing)"), std::string::npos)
        << lines[0];
    EXPECT_EQ(test::readFile(file("a3.pvd")), first);
    (void)QTest::qWaitFor([&] { return c.countLabel()->text() == "3 of 3 records"; }, 2000);
    EXPECT_EQ(c.countLabel()->text().toStdString(), "3 of 3 records");
    const auto asked = QtMessageBoxes::takeAsked();
    ASSERT_EQ(asked.size(), 2u);
    // The second box is the question about the missing notes file.
    EXPECT_NE(asked[1].text.find("is missing"), std::string::npos) << asked[1].text;
}

} // namespace
} // namespace bw

namespace bw {
namespace {

class CollectionWayIn : public test::WindowTest {};

TEST_F(CollectionWayIn, CtrlLAndTheButtonOpenOneWindowAndRaiseIt)
{
    writeRecords(3);
    Tmain& w = open();
    auto* button = control<QWidget>("collectionbutton");
    EXPECT_EQ(button->toolTip(), "Collection (Ctrl+L)");
    EXPECT_EQ(button->accessibleName(), "Collection");
    // A fixed 32 by 32 square at 394,384.
    EXPECT_EQ(button->geometry(), QRect(394, 384, 32, 32));
    EXPECT_EQ(control<QLabel>("collectionlabel")->text(), "Collection");
    // In free paper: it touches no other control of the window.
    for (QWidget* other : w.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const bool sheet = other->objectName() == "Image2" || other->objectName() == "collectionlabel";
        if (other != button && other->isVisible() && !sheet) {
            EXPECT_FALSE(other->geometry().intersects(button->geometry()))
                << other->objectName().toStdString();
        }
    }

    QApplication::setActiveWindow(&w);
    control<QWidget>("nameedit")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::ControlModifier);
    // Ctrl+L makes one Collection window as a child of the main window, showing all 3 records.
    auto windows = w.findChildren<CollectionWindow*>();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_TRUE(windows[0]->isVisible());
    EXPECT_EQ(windows[0]->model().rowCount(), 3);

    windows[0]->close();
    // After a close, the button shows the same window again.
    test::click(button, QPoint(16, 16));
    EXPECT_TRUE(windows[0]->isVisible());
    QApplication::setActiveWindow(&w);
    control<QWidget>("nameedit")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::ControlModifier);
    windows = w.findChildren<CollectionWindow*>();
    // A second Ctrl+L raises the window instead of making another.
    ASSERT_EQ(windows.size(), 1) << "raised, not made again";
    EXPECT_TRUE(windows[0]->isVisible());
}

TEST_F(CollectionWayIn, ACommandOfTheMainWindowShowsAtOnceInTheRows)
{
    writeRecords(2);
    Tmain& w = open();
    w.showCollection();
    auto* collection = w.findChild<CollectionWindow*>();
    ASSERT_NE(collection, nullptr);
    collection->filterBox()->setText("renamed");
    // The filter matches nothing until the rename is saved.
    ASSERT_EQ(collection->model().rowCount(), 0);
    control<QLineEdit>("nameedit")->setText("Renamed");
    QtMessageBoxes::takeAsked();
    // Save must bring the renamed record into the filtered rows at once.
    test::click(control<QWidget>("savebutt"), QPoint(16, 16));
    // No wait for the window's own glance at the lists: the handler's end tells it.
    ASSERT_EQ(collection->model().rowCount(), 1);
    EXPECT_EQ(collection->model().index(0, ColName).data().toString(), "Renamed");
    // One of the two records passes the filter.
    EXPECT_EQ(collection->countLabel()->text(), "1 of 2 records");
    QtMessageBoxes::takeAsked();

    // A move of the slider stores the record left; the rows know at once.
    collection->filterBox()->setText("moved");
    control<QLineEdit>("nameedit")->setText("Moved");
    // A slider step stores the name typed before it moves.
    control<QScrollBar>("recordslide")->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    ASSERT_EQ(collection->model().rowCount(), 1);
    EXPECT_EQ(collection->countLabel()->text(), "1 of 2 records");
}

} // namespace
} // namespace bw
