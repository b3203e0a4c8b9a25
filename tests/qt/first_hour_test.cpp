// A new collector's first hour in the real window: what is typed is kept,
// the cursor is where the next keys belong, and Return never gives anything up.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <functional>

#include "app/norecords_qt.h"
#include "store/record.h"
#include "tests/qt/input.h"
#include "tests/qt/window_fixture.h"

namespace bw::test {
namespace {

// Adds the helpers these tests repeat to the shared window fixture: opening the main window as the
// active one, reaching the name box, sending Ctrl+N and Ctrl+S to whatever widget has the cursor,
// and reading back the saved records file.
class FirstHour : public WindowTest {
protected:
    void openActive()
    {
        open();
        // The window is made active after opening because QApplication::focusWidget and the key
        // clicks sent to it only reach widgets of the active window.
        QApplication::setActiveWindow(window.get());
    }
    QLineEdit* name() const { return control<QLineEdit>("nameedit"); }
    // Sent to the focused widget rather than the window, so the shortcut takes the same route as a
    // real keystroke from whichever box has the cursor.
    void ctrlN() const { QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier); }
    void ctrlS() const { QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier); }
    // a3.pvd is read from disk, so a check on it sees only what a save actually wrote, not the
    // list held in memory.
    std::string records() const { return readFile(file("a3.pvd")); }
};

TEST_F(FirstHour, CtrlNANameAndReturnThenSaveKeepTheRecordWithItsName)
{
    // One record is on disk before opening, so the record Ctrl+N adds makes the count two.
    writeRecords(1);
    openActive();
    // The cursor starts in another box, so the focus check after Ctrl+N shows the shortcut itself
    // moved the cursor to the name.
    control<QLineEdit>("styleedit")->setFocus();
    ctrlN();
    ASSERT_EQ(QApplication::focusWidget(), name());
    typeText(name(), QStringLiteral("Spot"));
    tapReturn(name());
    EXPECT_EQ(name()->text(), QStringLiteral("Spot"));
    EXPECT_TRUE(QtMessageBoxes::takeAsked().empty());
    ctrlS();
    // The pipes around Spot match a whole field of the saved line, so Spot appearing only inside
    // some other field would not pass.
    EXPECT_NE(records().find("|Spot|"), std::string::npos) << records();
    EXPECT_EQ(window->state().RecordList.count(), 2);
}

TEST_F(FirstHour, EveryAddLeavesTheCursorInTheNameBox)
{
    // Each way pairs a label for failure messages with the action that adds a record.
    const struct {
        const char* how;
        std::function<void()> add;
    } ways[] = {
        {"Add button", [&] { mouseAt(window.get(), QPoint(228, 402), Gesture::Click); }},
        {"Ctrl+N", [&] { ctrlN(); }},
        {"Return, no match",
         [&] {
             // Chops is a name the two written records lack, so Return adds a record instead of
             // finding one.
             name()->setFocus();
             name()->setText(QStringLiteral("Chops"));
             tapReturn(name());
         }},
    };
    for (const auto& way : ways) {
        // Records are rewritten and the window rebuilt for each way, and the window is reset at
        // the end of the pass, so one way's added record never carries into the next.
        writeRecords(2);
        openActive();
        // The cursor starts in the memo, so a key that went astray would land there; the memo
        // check below shows it did not.
        control<QPlainTextEdit>("memo")->setFocus();
        way.add();
        EXPECT_EQ(window->state().RecordList.count(), 3) << way.how;
        EXPECT_EQ(QApplication::focusWidget(), name()) << way.how;
        // Keys typed at once land in the name, after what is there.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x"));
        EXPECT_TRUE(name()->text().endsWith(u'x')) << way.how;
        EXPECT_TRUE(control<QPlainTextEdit>("memo")->toPlainText().isEmpty()) << way.how;
        window.reset();
    }
}

TEST_F(FirstHour, DeleteAndDuplicationAskWithNoAsTheDefault)
{
    writeRecords(2);
    openActive();
    name()->setFocus();
    name()->setText(QStringLiteral("bean"));
    tapReturn(name());
    QTest::keyClick(name(), Qt::Key_D, Qt::ControlModifier);
    const auto asked = QtMessageBoxes::takeAsked();
    // Two questions come in order: the duplication question from Return on an existing name, then
    // the delete question from Ctrl+D.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].text,
              "Duplication! There is already an entry of bean. Would you like to add another one?");
    EXPECT_EQ(asked[0].buttons, MsgButtons::YesNoDefaultNo);
    EXPECT_EQ(asked[1].text, "Are you sure you want to delete Bean 1 ?");
    EXPECT_EQ(asked[1].buttons, MsgButtons::YesNoDefaultNo);
    // The scripted No was the answer of both: nothing added, nothing deleted.
    EXPECT_EQ(window->state().RecordList.count(), 2);
}

TEST_F(FirstHour, APartlyTypedDateNamesItsBoxAndGetsTheCursorWithTheDateSelected)
{
    writeRecords(2);
    openActive();
    auto* rday = control<QLineEdit>("rdayedit");
    rday->setFocus();
    rday->setCursorPosition(0);
    // Only four digits go in, so the retire date stays incomplete.
    QTest::keyClicks(rday, QStringLiteral("0511"));
    // Ctrl+PageDown asks for the next record; the incomplete date must stop the move, which keeps
    // currentIndex at 0.
    QTest::keyClick(rday, Qt::Key_PageDown, Qt::ControlModifier);
    const auto asked = QtMessageBoxes::takeAsked();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].kind, MsgKind::Error);
    EXPECT_EQ(asked[0].text, "'' is not a valid integer value\n"
                             "Retire Date: the date is not complete. Complete it or clear it.");
    EXPECT_EQ(window->state().currentIndex, 0);
    EXPECT_EQ(QApplication::focusWidget(), rday);
    // A selection starting at 0 puts the date under the cursor, ready to be typed over.
    EXPECT_TRUE(rday->hasSelectedText());
    EXPECT_EQ(rday->selectionStart(), 0);
}

TEST_F(FirstHour, TypedPricesAreKeptAndARemovedOneIsNamedByItsBox)
{
    writeRecords(2);
    openActive();
    auto* buy = control<QLineEdit>("buyedit");
    auto* sell = control<QLineEdit>("selledit");
    buy->setFocus();
    buy->selectAll();
    // 12,5 uses a comma as the decimal mark; the check below expects it stored as 12.50.
    QTest::keyClicks(buy, QStringLiteral("12,5"));
    sell->setFocus();
    sell->selectAll();
    // abc is no price, so leaving the record removes it and reports it in the fieldnotice label
    // rather than in a message box.
    QTest::keyClicks(sell, QStringLiteral("abc"));
    QTest::keyClick(sell, Qt::Key_PageDown, Qt::ControlModifier);
    // Unlike the incomplete date, a bad price does not block the move to the next record.
    EXPECT_EQ(window->state().currentIndex, 1);
    EXPECT_EQ(getField(window->state().RecordList, 0, FPurchasePrice), "12.50");
    EXPECT_EQ(getField(window->state().RecordList, 0, FSellPrice), "");
    auto* notice = window->findChild<QLabel*>(QStringLiteral("fieldnotice"));
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text(),
              QStringLiteral("\"abc\" names no price and was removed. Type a price as 12.50."));
    EXPECT_TRUE(QtMessageBoxes::takeAsked().empty());
}

TEST_F(FirstHour, AnEmptyCollectionTakesInputOnlyInTheNameBoxUntilItHasARecord)
{
    openActive();
    // Every input box but the name, each of which must be disabled while the collection has no
    // records.
    const char* held[] = {"styleedit", "bdayedit",  "rdayedit",  "pdayedit", "sdayedit",
                          "buyedit",   "valedit",   "selledit",  "mfglist",  "genlist",
                          "condlist1", "condlist2", "condlist3", "memo",     "scroll1"};
    // Checks each held box's enabled state, that the name box stays enabled throughout, and that
    // the memo shows the no-records hint as placeholder only while boxes are held.
    auto expectHeld = [&](bool isHeld, const char* when) {
        for (const char* box : held)
            EXPECT_EQ(control(box)->isEnabled(), !isHeld) << box << " " << when;
        EXPECT_TRUE(name()->isEnabled()) << when;
        EXPECT_EQ(control<QPlainTextEdit>("memo")->placeholderText(),
                  isHeld ? QString::fromLatin1(NoRecordsHint) : QString())
            << when;
    };
    expectHeld(true, "at start");
    // Typing into a held box and a double-click on the picture box reach nothing.
    QTest::keyClicks(control("styleedit"), QStringLiteral("4050"));
    // A double-click on the picture area; openpic.runs staying at zero shows no picture was
    // opened.
    mouseAt(window.get(), QPoint(150, 140), Gesture::DoubleClick);
    EXPECT_EQ(control<QLineEdit>("styleedit")->text(), QString());
    EXPECT_EQ(openpic.runs, 0);

    name()->setFocus();
    typeText(name(), QStringLiteral("Bongo"));
    tapReturn(name());
    ASSERT_EQ(window->state().RecordList.count(), 1);
    expectHeld(false, "with a record");
    EXPECT_EQ(name()->text(), QStringLiteral("Bongo"));

    // The scripted Yes answers the delete question, so the last record really goes and the window
    // returns to its held state.
    QtMessageBoxes::setNextAnswer(Answer::Yes);
    QTest::keyClick(name(), Qt::Key_D, Qt::ControlModifier);
    ASSERT_TRUE(window->state().RecordList.empty());
    expectHeld(true, "after the last record was deleted");
}

} // namespace
} // namespace bw::test
