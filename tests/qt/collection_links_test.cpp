// The Collection window as the program wires it to the main window: opened
// by its key, its charts, its rows after every command, its undo.
#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/sessionend_qt.h"
#include "charts/chartswindow_qt.h"
#include "collection/collectionwindow_qt.h"
#include "collection/restoredialog_qt.h"
#include "tests/qt/input.h"
#include "tests/qt/window_fixture.h"

namespace bw::test {
namespace {

// One record line ending in CRLF, bought at 1.00, with the given market value; the three beans
// below therefore gain 0.00, 9.00 and 99.00.
std::string bean(const std::string& key, const std::string& name, const std::string& value)
{
    return recordLine({.key = key, .name = name, .purchasePrice = "1.00", .marketValue = value}) + "\r\n";
}

class CollectionLinks : public WindowTest {
protected:
    // Writes three records and a note for Chip's key, opens the main window and then the
    // Collection window through Ctrl+L with focus in the name field, as a user would.
    void SetUp() override
    {
        writeFile(file("a3.pvd"), bean("KeyAabcd", "Bongo", "1.00") + bean("KeyBabcd", "Chip", "10.00") +
                                      bean("KeyCabcd", "Legs", "100.00"));
        writeFile(file("a4.pvd"), "KeyBabcd|Chip's note\r\n");
        open();
        QApplication::setActiveWindow(window.get());
        control<QWidget>("nameedit")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::ControlModifier);
        collection = window->findChild<CollectionWindow*>();
        ASSERT_NE(collection, nullptr);
        // Drops any message boxes recorded while opening, so each test starts with none.
        QtMessageBoxes::takeAsked();
    }

    // Finds a Collection window action by its exact text, ampersand included; a missing text is
    // reported as a test failure and gives null.
    QAction* action(const QString& text) const
    {
        for (QAction* a : collection->findChildren<QAction*>())
            if (a->text() == text)
                return a;
        ADD_FAILURE() << text.toStdString();
        return nullptr;
    }

    // The rows as the window shows them, and its count.
    std::string rows() const
    {
        std::string out;
        // Names in view order, each followed by a comma, then a space and the count label, as in
        // "Chip,Legs, 2 of 2 records"; an unnamed row shows as nothing between two commas.
        for (int row = 0; row < collection->model().rowCount(); ++row)
            out += collection->model().index(row, ColName).data().toString().toStdString() + ",";
        return out + " " + collection->countLabel()->text().toStdString();
    }

    // Clears the selection, then selects whole rows by their position in the table's current,
    // filtered order.
    void selectRows(const std::vector<int>& rows)
    {
        auto* table = collection->table();
        table->clearSelection();
        for (int row : rows)
            table->selectionModel()->select(table->model()->index(row, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // Restores the newest backup copy from the Collection window's menu,
    // answering its Confirm box Yes.
    void restoreNewest()
    {
        // Fires inside the restore dialog's modal loop; row 0 is the newest copy, and Yes is
        // queued before accept so the Confirm box that follows is answered.
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<RestoreDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            dialog->list()->setCurrentRow(0);
            QtMessageBoxes::setNextAnswer(Answer::Yes);
            dialog->accept();
        });
        action("&Restore from Backup...")->trigger();
    }

    // The Collection window must be active and its table focused for its own shortcuts to receive
    // the key.
    void keyInCollection(Qt::Key key, Qt::KeyboardModifiers mods)
    {
        QApplication::setActiveWindow(collection);
        collection->table()->setFocus();
        QTest::keyClick(collection->table(), key, mods);
    }

    void keyInMain(const char* control, Qt::Key key, Qt::KeyboardModifiers mods)
    {
        // The main window is made active and the named control focused, so the key goes to that
        // window's shortcuts.
        QApplication::setActiveWindow(window.get());
        this->control(control)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), key, mods);
    }

    CollectionWindow* collection = nullptr;
};

TEST_F(CollectionLinks, ChartsFromTheMenuCoverTheSelectionTheFilteredRowsOrAll)
{
    struct Case {
        const char* what;
        std::vector<int> selected;
        const char* filter;
        const char* scope;
        const char* gain;
        const char* record;
    };
    // Gains traced: rows 0 and 2 are Bongo at 0.00 and Legs at 99.00, total 99.00; filter "chip"
    // leaves Chip at 9.00; all three give 108.00. The record chart shows the first row covered.
    const Case cases[] = {
        {"selection", {0, 2}, "", "Covers 2 selected records.", "Unrealised gain: 99.00 (2 held)", "Bongo"},
        {"filtered", {}, "chip", "Covers 1 filtered record.", "Unrealised gain: 9.00 (1 held)", "Chip"},
        {"all", {}, "", "Covers all 3 records.", "Unrealised gain: 108.00 (3 held)", "Bongo"},
    };
    for (const Case& c : cases) {
        collection->filterBox()->setText(c.filter);
        selectRows(c.selected);
        QString scope, gain, record;
        // The charts window is modal; the timer reads it inside its loop and accepts it so trigger
        // returns.
        QTimer::singleShot(0, [&] {
            auto* charts = dynamic_cast<ChartsWindow*>(QApplication::activeModalWidget());
            if (!charts)
                return;
            scope = charts->findChild<QLabel*>("scope")->text();
            gain = charts->findChild<QLabel*>("gain")->text();
            record = charts->view(ChartsWindow::RecordChart)->chart()->title();
            charts->accept();
        });
        action("C&harts of Selected")->trigger();
        EXPECT_EQ(scope.toStdString(), c.scope) << c.what;
        EXPECT_TRUE(gain.endsWith(c.gain)) << c.what << ": " << gain.toStdString();
        EXPECT_EQ(record.toStdString(), std::string("Value history of ") + c.record) << c.what;
    }
}

// Each command that changes the lists shows in the rows as soon as it ends:
// the window has no timer of its own to catch up with them. A filter makes
// a changed name show in the rows only once the window was told.
TEST_F(CollectionLinks, TheRowsFollowEveryCommandAtOnce)
{
    // SessionEnd gets a callback that refreshes the Collection window, so the session's save
    // request reaches the rows through it.
    SessionEnd session(window->state(), nullptr, [this] { window->refreshCollection(); });
    auto* name = control<QLineEdit>("nameedit");
    struct Step {
        const char* what;
        const char* filter;
        std::function<void()> run;
        const char* rows;
    };
    // Steps run in order, each on the store the previous one left: the slider move renames Bongo
    // to Bingo and leaves the slider on Chip, which Save renames Chap; Add appends an unnamed
    // record; the next Save drops it; Delete removes Chap, and the undo, redo and undo keys bring
    // it back, take it out and bring it back again.
    const Step steps[] = {
        {"a slider move stores the name typed", "bingo",
         [&] {
             name->setText("Bingo");
             control<QScrollBar>("recordslide")->triggerAction(QAbstractSlider::SliderSingleStepAdd);
         },
         "Bingo, 1 of 3 records"},
        {"Save", "chap",
         [&] {
             name->setText("Chap");
             click(control("savebutt"), QPoint(16, 16));
         },
         "Chap, 1 of 3 records"},
        {"Add", "", [&] { click(control("addbutton"), QPoint(16, 16)); }, "Bingo,Chap,Legs,, 4 of 4 records"},
        {"Save drops the unnamed record", "", [&] { click(control("savebutt"), QPoint(16, 16)); },
         "Bingo,Chap,Legs, 3 of 3 records"},
        {"a row opened, then Delete", "",
         [&] {
             collection->openRow(1);
             QtMessageBoxes::setNextAnswer(Answer::Yes);
             click(control("deletebutton"), QPoint(16, 16));
         },
         "Bingo,Legs, 2 of 2 records"},
        {"Ctrl+Z in the main window", "", [&] { keyInMain("recordslide", Qt::Key_Z, Qt::ControlModifier); },
         "Bingo,Chap,Legs, 3 of 3 records"},
        {"Ctrl+Shift+Z in the main window", "",
         [&] { keyInMain("recordslide", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); },
         "Bingo,Legs, 2 of 2 records"},
        {"Ctrl+Z in the Collection window", "", [&] { keyInCollection(Qt::Key_Z, Qt::ControlModifier); },
         "Bingo,Chap,Legs, 3 of 3 records"},
        {"Restore from Backup", "", [&] { restoreNewest(); }, "Bingo,Legs, 2 of 2 records"},
        {"the session's save request stores the name typed", "bongo",
         [&] {
             name->setText("Bongo");
             session.commitData();
         },
         "Bongo, 1 of 2 records"},
        {"Delete while the window is closed, then the Collection button", "",
         [&] {
             // The delete happens while the window is closed; once the button shows it again, its
             // rows must already lack the deleted record.
             collection->close();
             QtMessageBoxes::setNextAnswer(Answer::Yes);
             click(control("deletebutton"), QPoint(16, 16));
             click(control("collectionbutton"), QPoint(16, 16));
         },
         "Legs, 1 of 1 records"},
    };
    // Each step sets its filter before it runs, so a row that matches the filter shows only if the
    // step's change reached the window; takeAsked drops the boxes the step raised.
    for (const Step& s : steps) {
        collection->filterBox()->setText(s.filter);
        s.run();
        EXPECT_EQ(rows(), s.rows) << s.what;
        QtMessageBoxes::takeAsked();
    }
}

TEST_F(CollectionLinks, ARestoreFromTheCollectionWindowIsUndoneByCtrlZThere)
{
    // The delete is confirmed Yes; the main window shows Bongo, so Bongo goes.
    QtMessageBoxes::setNextAnswer(Answer::Yes);
    click(control("deletebutton"), QPoint(16, 16));
    // The files as the delete left them, to compare with once the restore is undone.
    const std::string records = readFile(file("a3.pvd")), notes = readFile(file("a4.pvd"));
    ASSERT_EQ(rows(), "Chip,Legs, 2 of 2 records");

    // The newest copy is the one the delete kept: all three, with the note.
    restoreNewest();
    ASSERT_EQ(rows(), "Bongo,Chip,Legs, 3 of 3 records");
    // The restore must have rewritten the records file.
    ASSERT_NE(readFile(file("a3.pvd")), records);
    // Named with the menu closed: the key below needs no visit to it.
    EXPECT_EQ(collection->editMenu()->actions().value(0)->text(), "&Undo Restore");

    // Ctrl+Z in the Collection window must undo the restore: both files back byte for byte and the
    // store back to two records.
    keyInCollection(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(readFile(file("a3.pvd")), records);
    EXPECT_EQ(readFile(file("a4.pvd")), notes);
    EXPECT_EQ(rows(), "Chip,Legs, 2 of 2 records");
    EXPECT_EQ(window->state().RecordList.count(), 2);
}

} // namespace
} // namespace bw::test
