// Every command from the keyboard, whichever box has the focus.
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>

#include "store/record.h"
#include "tests/qt/window_fixture.h"

namespace bw::test {
namespace {

// Fixture that opens the main window with recording handlers, so each test can read from calls
// which handlers a key reached and in what order.
class Keyboard : public WindowTest {
protected:
    // One entry per handler call, such as "addbuttonClick" or "recordslideChange 1", in the order
    // the calls happen.
    std::vector<std::string> calls;

    // Writes the given number of records before opening, so the slider and fields have data to act
    // on.
    void openRecording(int records)
    {
        writeRecords(records);
        // Opening runs handlers too, so calls is cleared below; otherwise the first expectation of
        // every test would also have to list them.
        open(recorders(calls));
        // Without an active window, setFocus does not make a widget the application's focus
        // widget, and press would then send its key to the outer control.
        QApplication::setActiveWindow(window.get());
        // Drops what opening itself recorded, so a test sees only the calls its own presses cause.
        calls.clear();
    }

    // Sends one key combination as the user would type it while the named control has the focus.
    void press(const char* focused, QKeyCombination key)
    {
        QWidget* w = control(focused);
        w->setFocus();
        // The box a list edits in is the one that has the keys.
        if (QWidget* inner = QApplication::focusWidget())
            w = inner;
        // QTest takes the key and its modifiers apart, so Ctrl+N becomes Key_N sent with
        // ControlModifier.
        QTest::keyClick(w, key.key(), key.keyboardModifiers());
    }
};

// Seven shortcuts are pressed from each of eight controls, 56 presses in all, and each must run
// exactly its one handler wherever the focus is.
TEST_F(Keyboard, EachShortcutRunsItsHandlerFromAnyBox)
{
    openRecording(5);
    const struct {
        QKeyCombination key;
        std::vector<std::string> reached;
    } table[] = {
        {Qt::CTRL | Qt::Key_N, {"addbuttonClick"}},
        {Qt::CTRL | Qt::Key_S, {"savebuttClick"}},
        {Qt::CTRL | Qt::Key_D, {"deletebuttonClick"}},
        {Qt::CTRL | Qt::Key_F, {"searchbuttonClick"}},
        {QKeyCombination(Qt::Key_F1), {"helpbuttonClick"}},
        {Qt::CTRL | Qt::Key_M, {"treasurebuttonClick"}},
        {Qt::CTRL | Qt::Key_I, {"Image9Click"}},
    };
    for (const char* box :
         {"nameedit", "bdayedit", "styleedit", "mfglist", "memo", "condlist3", "selledit", "recordslide"})
        for (const auto& row : table) {
            // Cleared for every press, so a shortcut that ran no handler or a second one shows up
            // in its own row.
            calls.clear();
            press(box, row.key);
            // Releasing Ctrl is a key-up of the box like any other key.
            std::erase_if(calls, [](const std::string& c) { return c.find("KeyUp") != std::string::npos; });
            // The message names both the control and the shortcut text, for example "memo Ctrl+D",
            // so a failure points at the exact pair.
            EXPECT_EQ(calls, row.reached) << box << " " << QKeySequence(row.key).toString().toStdString();
        }
}

// With five records the slider runs from 0 to 4. The steps depend on one another: each starts
// where the one before left the slider.
TEST_F(Keyboard, PagingKeysMoveTheSliderAsTheUserWould)
{
    // At 4, Ctrl+PageDown changes nothing, and at 0 Ctrl+PageUp changes nothing. Neither calls the
    // change handler.
    openRecording(5);
    auto* slide = control<QScrollBar>("recordslide");
    const struct {
        QKeyCombination key;
        int position;
        const char* reached; // null: the slider stays and nothing runs
    } steps[] = {
        {Qt::CTRL | Qt::Key_PageDown, 1, "recordslideChange 1"},
        {Qt::CTRL | Qt::Key_PageDown, 2, "recordslideChange 2"},
        {Qt::CTRL | Qt::Key_PageUp, 1, "recordslideChange 1"},
        {Qt::CTRL | Qt::Key_End, 4, "recordslideChange 4"},
        {Qt::CTRL | Qt::Key_PageDown, 4, nullptr},
        {Qt::CTRL | Qt::Key_Home, 0, "recordslideChange 0"},
        {Qt::CTRL | Qt::Key_PageUp, 0, nullptr},
    };
    // Ctrl+Page Up/Down from inside boxes whose own use of them would
    // otherwise win; Ctrl+Home/End from the slider, as they are text keys in
    // the boxes.
    const char* boxes[] = {"memo", "nameedit", "genlist", "recordslide", "pdayedit", "recordslide", "memo"};
    // boxes[i] gives the control that has the focus for steps[i], so the two arrays must stay the
    // same length and in the same order.
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        calls.clear();
        press(boxes[i], steps[i].key);
        // A null reached turns into an empty list: at either end of the range no handler may run
        // at all.
        const std::vector<std::string> expected =
            steps[i].reached ? std::vector<std::string>{steps[i].reached} : std::vector<std::string>{};
        // Key-ups from releasing Ctrl are not part of what a step expects.
        std::erase_if(calls, [](const std::string& c) { return c.find("KeyUp") != std::string::npos; });
        EXPECT_EQ(calls, expected) << i;
        // The slider value is checked after every step, including the ones that expect no call.
        EXPECT_EQ(slide->value(), steps[i].position) << i;
    }
}

// Opens with the real handlers, edits record 0 and leaves it with Ctrl+End. What was typed must be
// stored, just as a drag of the slider would store it.
TEST_F(Keyboard, PagingByKeyStoresTheRecordLeftAsTheSliderDoes)
{
    writeRecords(3);
    // No recorders: the window's real handlers store and reload the records.
    open();
    QApplication::setActiveWindow(window.get());
    control<QLineEdit>("selledit")->setText(QStringLiteral("7.5"));
    control<QPlainTextEdit>("memo")->setPlainText(QStringLiteral("kept"));
    // With three records, Ctrl+End moves to index 2. The label counts from one, so it reads
    // "Record 3 of 3".
    press("recordslide", Qt::CTRL | Qt::Key_End);
    // A reference, so the checks after the later Ctrl+Home read the updated state.
    const MainState& st = window->state();
    EXPECT_EQ(st.currentIndex, 2);
    EXPECT_EQ(control<QLabel>("rlabel")->text(), QStringLiteral("Record 3 of 3"));
    // Cleaned like any move: the price gets its two decimals.
    EXPECT_EQ(getField(st.RecordList, 0, 8), "7.50");
    // The memo text is kept in the note list of record 0, apart from the record's own fields.
    EXPECT_EQ(getField(st.NoteList, 0, 1), "kept");
    press("recordslide", Qt::CTRL | Qt::Key_Home);
    EXPECT_EQ(st.currentIndex, 0);
    // Coming back to record 0 loads the stored note into the memo again.
    EXPECT_EQ(control<QPlainTextEdit>("memo")->toPlainText(), QStringLiteral("kept"));
}

// Inside a text box, Ctrl+Home and Ctrl+End move the caret to the start or the end of the text.
// The slider and the record must not change.
TEST_F(Keyboard, CtrlHomeAndCtrlEndMoveInTheTextOfABoxAndStayOnTheRecord)
{
    openRecording(5);
    const QString text = QStringLiteral("Bean 1");
    // Each control is tried with both keys. The caret is first placed away from where the key
    // should take it, so the check proves that it moved.
    for (const char* box : {"memo", "nameedit", "styleedit", "bdayedit", "genlist", "selledit"}) {
        for (QKeyCombination key : {Qt::CTRL | Qt::Key_End, Qt::CTRL | Qt::Key_Home}) {
            calls.clear();
            QWidget* w = control(box);
            const bool toEnd = key.key() == Qt::Key_End;
            int cursor = -1, length = 0;
            if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
                // The text has 10 + 1 + 11 = 22 characters. Ctrl+End starts at 3 and must end at
                // 22, and Ctrl+Home starts at 15 and must end at 0.
                memo->setPlainText(QStringLiteral("first line\nsecond line"));
                QTextCursor c = memo->textCursor();
                c.setPosition(toEnd ? 3 : 15);
                memo->setTextCursor(c);
                // Setting the text can itself run the memo's change handler, so calls is cleared
                // again right before the key.
                calls.clear();
                press(box, key);
                cursor = memo->textCursor().position();
                length = static_cast<int>(memo->toPlainText().size());
            } else {
                QLineEdit* line = qobject_cast<QLineEdit*>(w);
                // An editable list keeps its text in an inner line edit. A control that is neither
                // kind fails the ASSERT below.
                if (auto* combo = qobject_cast<QComboBox*>(w))
                    line = combo->lineEdit();
                ASSERT_NE(line, nullptr) << box;
                // A box with an input mask keeps the text it has, rather than taking "Bean 1", and
                // length is then taken from that masked text.
                if (line->inputMask().isEmpty())
                    line->setText(text);
                // Both positions lie inside the six characters of "Bean 1", away from either end.
                line->setCursorPosition(toEnd ? 1 : 4);
                press(box, key);
                cursor = line->cursorPosition();
                length = static_cast<int>(line->text().size());
            }
            std::erase_if(calls, [](const std::string& c) { return c.find("KeyUp") != std::string::npos; });
            EXPECT_EQ(calls, std::vector<std::string>{}) << box;
            // The slider stays at 0: the key moved the caret, not the record.
            EXPECT_EQ(control<QScrollBar>("recordslide")->value(), 0) << box;
            EXPECT_EQ(cursor, toEnd ? length : 0) << box << (toEnd ? " Ctrl+End" : " Ctrl+Home");
        }
    }
}

// Ctrl+P from a text box opens the print menu under its icon, with the first item active. Down
// then Return picks the second item and closes the menu.
TEST_F(Keyboard, CtrlPOpensThePrintMenuUnderTheIcon)
{
    openRecording(2);
    auto* menu = control<QMenu>("printpop");
    press("nameedit", Qt::CTRL | Qt::Key_P);
    ASSERT_TRUE(menu->isVisible());
    QWidget* icon = control("printbutton");
    // The menu is a top-level window whose geometry is in screen coordinates, so the icon's
    // rectangle is mapped to the screen to compare with it.
    const QRect iconOnScreen(icon->mapToGlobal(QPoint(0, 0)), icon->size());
    // Centred on the icon within 2 pixels, and not above its lower edge.
    EXPECT_NEAR(menu->geometry().center().x(), iconOnScreen.center().x(), 2);
    EXPECT_GE(menu->geometry().top(), iconOnScreen.bottom());
    // The first item is ready for Return.
    ASSERT_NE(menu->activeAction(), nullptr);
    EXPECT_EQ(menu->activeAction()->objectName(), QStringLiteral("printthis"));
    // From printthis, Down moves to the next item, "Print All Beanies", so its handler is the one
    // expected.
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
    EXPECT_EQ(calls, std::vector<std::string>{"printallClick"});
    EXPECT_FALSE(menu->isVisible());
}

// The slider must look different when it has the focus: its picture is grabbed with and without
// focus, and the two must differ.
TEST_F(Keyboard, TheSliderShowsWhenItHasTheFocus)
{
    openRecording(3);
    auto* slide = control<QScrollBar>("recordslide");
    auto grab = [&] { return slide->grab().toImage(); };
    control("nameedit")->setFocus();
    // Taken while the name box has the focus, as the picture to compare against.
    const QImage without = grab();
    slide->setFocus();
    ASSERT_TRUE(slide->hasFocus());
    EXPECT_NE(grab(), without);
}

} // namespace
} // namespace bw::test
