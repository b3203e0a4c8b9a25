// The adapters between the logic's controls and real widgets.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "platform/bitmap_qt.h"
#include "platform/controls_qt.h"
#include "platform/error.h"
#include "platform/messageboxes_qt.h"
#include "tests/qt/input.h"
#include "tests/qt/scripted_boxes.h"

namespace bw::test {
namespace {

// A fixture that gives controls a QtMessageBoxes for reporting their errors. scripted is declared
// first, so it is constructed before boxes and destroyed after it.
class Scripted : public ::testing::Test {
protected:
    ScriptedBoxes scripted;
    QtMessageBoxes boxes;
};

// The program idles for a while, timers and all.
void idle(int ms)
{
    // A local event loop, quit by a single-shot timer, lets timers and posted events run during
    // the wait. A plain sleep would freeze them.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// A modal box, as a warning or an error is, that the user closes after a while.
void modalBoxFor(int ms, QWidget* parent)
{
    // exec() blocks in the dialog's own modal loop until the timer accepts it after ms
    // milliseconds.
    QDialog box(parent);
    QTimer::singleShot(ms, &box, &QDialog::accept);
    box.exec();
}

// Shows the window and waits until it has the keyboard.
bool shownActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    // Returns false if the window is not active within 2000 ms. Callers assert on this, so tests
    // that depend on focus stop instead of giving wrong results.
    return QTest::qWaitForWindowActive(&window, 2000);
}

// ---------------------------------------------------------------- edits

TEST(FieldEdit, RefusesTheBarAndCharactersWindows1252CannotHold)
{
    // Typing "a|bΩcé€" drops the bar and the Omega. é and € stay because Windows-1252 has them,
    // and text() returns them as the bytes E9 and 80.
    QLineEdit widget;
    refuseFieldChars(&widget);
    QtEdit edit(&widget);
    typeText(&widget, QString::fromUtf8("a|b\u03A9c\u00E9\u20AC"));
    EXPECT_EQ(widget.text(), QString::fromUtf8("abc\u00E9\u20AC"));
    EXPECT_EQ(edit.text(), "abc\xE9\x80");
    // What is pasted keeps its other characters, the cursor after them.
    widget.setCursorPosition(1);
    // Pasting "x|y一z" at position 1 inserts only "xyz". The cursor ends after them at 1 + 3 = 4.
    widget.insert(QString::fromUtf8("x|y\u4E00z"));
    EXPECT_EQ(widget.text(), QString::fromUtf8("axyzbc\u00E9\u20AC"));
    EXPECT_EQ(widget.cursorPosition(), 4);
}

TEST(FieldEdit, TextsCrossAsWindows1252)
{
    QLineEdit widget;
    QtEdit edit(&widget);
    // setText takes Windows-1252 bytes, so 0x93 and 0x94 show as curly quotes. text() gives the
    // same bytes back, and the cursor is left at the start.
    edit.setText("Caf\xE9 \x93quoted\x94");
    EXPECT_EQ(widget.text(), QString::fromUtf8("Caf\u00E9 \u201Cquoted\u201D"));
    EXPECT_EQ(edit.text(), "Caf\xE9 \x93quoted\x94");
    EXPECT_EQ(widget.cursorPosition(), 0);
}

// One case: the string given to setText, what the masked widget shows, and what text() returns.
struct DateCase {
    const char* set;
    const char* shown;
    const char* text;
};

TEST(FieldEdit, ALongerStoredTextIsShownWholeButTypingStopsAtTheLimit)
{
    QLineEdit widget;
    // The eight-character stored text exceeds the widget's limit of 7, yet it comes back whole.
    // Typing nine digits keeps only the first seven.
    widget.setMaxLength(7);
    QtEdit edit(&widget);
    edit.setText("12345.67");
    EXPECT_EQ(edit.text(), "12345.67");
    edit.setText("");
    typeText(&widget, QStringLiteral("123456789"));
    EXPECT_EQ(edit.text(), "1234567");
}

TEST(DateEdit, TextIsTheEightDigitPlacesWithoutSlashes)
{
    // Empty text shows only the mask. Partial text fills from the left, and spaces keep their
    // places. A ninth digit is dropped, and letters become blanks, so "ab121998" reads "  121998".
    const DateCase cases[] = {
        {"03121998", "03/12/1998", "03121998"}, {"", "  /  /    ", ""},
        {"0312", "03/12/    ", "0312"},         {"03 2 998", "03/ 2/ 998", "03 2 998"},
        {"  12", "  /12/    ", "  12"},         {"031219981", "03/12/1998", "03121998"},
        {"ab121998", "  /12/1998", "  121998"},
    };
    for (const DateCase& c : cases) {
        QLineEdit widget;
        QtDateEdit date(&widget);
        date.setText(c.set);
        EXPECT_EQ(widget.displayText(), QString::fromLatin1(c.shown)) << c.set;
        EXPECT_EQ(date.text(), c.text) << c.set;
    }
}

TEST(DateEdit, TypedDigitsFillThePlacesInOrder)
{
    QLineEdit widget;
    QtDateEdit date(&widget);
    date.setText("");
    widget.setCursorPosition(0);
    // "1231" fills the first two fields. The later 'x' is refused and "2000" fills the year,
    // giving "12312000". The maximum length of 10 is eight digits plus two slashes.
    typeText(&widget, QStringLiteral("1231"));
    EXPECT_EQ(widget.displayText(), QStringLiteral("12/31/    "));
    EXPECT_EQ(date.text(), "1231");
    typeText(&widget, QStringLiteral("x2000"));
    EXPECT_EQ(date.text(), "12312000");
    EXPECT_EQ(widget.maxLength(), 10);
}

// ---------------------------------------------------------------- pick list

TEST(PickList, ALongEntryShowsItsBeginning)
{
    QComboBox widget;
    widget.setEditable(true);
    QtComboBox list(&widget);
    list.addItem("Short");
    list.addItem("2 (opens/skinny TY) and a good deal more text");
    // After a long entry is selected, the edit's cursor sits at 0, so the beginning of the entry
    // is what shows.
    list.setItemIndex(1);
    EXPECT_EQ(widget.lineEdit()->cursorPosition(), 0);
}

TEST(PickList, BehavesLikeTheClassicList)
{
    QComboBox widget;
    QtComboBox list(&widget);
    // Text is set before any item exists. The first addItem then leaves the index at -1 and the
    // text unchanged.
    list.setText("typed");
    list.addItem("Ty");
    // Adding to an empty list selects nothing.
    EXPECT_EQ(list.itemIndex(), -1);
    EXPECT_EQ(list.text(), "typed");
    list.addItem("Disney");
    list.setItemIndex(1);
    EXPECT_EQ(list.text(), "Disney");
    // Setting text does not clear the selection: the index stays 1 while the text reads "Gund".
    list.setText("Gund");
    EXPECT_EQ(list.itemIndex(), 1);
    // Each index outside 0..1, including -1 and 2 just past the end, clears both the selection and
    // the text.
    for (int outside : {2, -1, 99}) {
        list.setItemIndex(1);
        list.setItemIndex(outside);
        EXPECT_EQ(list.itemIndex(), -1) << outside;
        EXPECT_EQ(list.text(), "") << outside;
    }
    EXPECT_EQ(list.item(0), "Ty");
    // item() with an index outside the list throws PlatformError, and the message carries that
    // index.
    for (int outside : {-1, 2}) {
        try {
            list.item(outside);
            ADD_FAILURE() << outside;
        } catch (const PlatformError& e) {
            EXPECT_EQ(std::string(e.what()), "List index out of bounds (" + std::to_string(outside) + ")");
        }
    }
}

TEST(PickList, EnterNeitherInsertsNorSelectsNorCompletes)
{
    QComboBox widget;
    QtComboBox list(&widget);
    for (const char* e : {"Mint in Package", "Mint", "Near Mint"})
        list.addItem(e);
    list.setItemIndex(0);
    widget.lineEdit()->clear();
    // "Mint " with its trailing space must survive Enter. It is not added, not swapped for a
    // matching entry, and not completed.
    typeText(&widget, QStringLiteral("Mint "));
    EXPECT_EQ(list.text(), "Mint ");
    tapReturn(&widget);
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.text(), "Mint ");
    widget.lineEdit()->clear();
    // Even text equal to an existing entry is not inserted again on Enter, so the count stays 3.
    typeText(&widget, QStringLiteral("Near Mint"));
    tapReturn(&widget);
    EXPECT_EQ(list.count(), 3);
}

TEST(PickList, TheWheelChangesOnlyTheListTheUserIsIn)
{
    QWidget window;
    auto* elsewhere = new QLineEdit(&window);
    auto* widget = new QComboBox(&window);
    widget->move(0, 30);
    QtComboBox list(widget);
    for (const char* e : {"Mint", "Near Mint", "Fair"})
        list.addItem(e);
    list.setItemIndex(0);
    ASSERT_TRUE(shownActive(window));
    elsewhere->setFocus();
    // Scrolling down past the list.
    wheel(widget, -120);
    wheel(widget, -120);
    EXPECT_EQ(list.itemIndex(), 0);
    EXPECT_TRUE(elsewhere->hasFocus());
    widget->setFocus();
    ASSERT_TRUE(widget->hasFocus());
    wheel(widget, -120);
    EXPECT_EQ(list.itemIndex(), 1);
}

TEST(PickList, RefusesTheBar)
{
    QComboBox widget;
    QtComboBox list(&widget);
    // The bar is dropped from text typed into the list's edit, just as in the field edits.
    typeText(&widget, QStringLiteral("Hand|made"));
    EXPECT_EQ(list.text(), "Handmade");
}

// ---------------------------------------------------------------- memo

struct MemoCase {
    const char* typed;
    std::vector<std::string> lines;
};

TEST_F(Scripted, MemoLinesAreTheHardLines)
{
    // A single trailing newline adds no line, but two newlines add one empty line. A lone newline
    // is one empty line. A line the 120-pixel box wraps on screen is still one line.
    const MemoCase cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\n", {"one"}},
        {"one\n\n", {"one", ""}},
        {"\n", {""}},
        {"one\ntwo", {"one", "two"}},
        {"a long line that the box wraps because it is far wider than the box itself",
         {"a long line that the box wraps because it is far wider than the box itself"}},
    };
    for (const MemoCase& c : cases) {
        MemoWidget widget;
        widget.resize(120, 80);
        QtMemo memo(&widget, boxes);
        widget.setPlainText(QString::fromLatin1(c.typed));
        EXPECT_EQ(memo.lines(), c.lines) << c.typed;
    }
}

TEST_F(Scripted, MemoLinesSurviveTheirWayBack)
{
    // clear() followed by addLine calls must give the same vector back. This includes leading and
    // trailing empty lines and the byte E9.
    const std::vector<std::vector<std::string>> cases = {{},        {""},          {"a"},           {"a", ""},
                                                         {"", "b"}, {"a", "", ""}, {"caf\xE9", "x"}};
    for (const auto& lines : cases) {
        MemoWidget widget;
        QtMemo memo(&widget, boxes);
        memo.clear();
        for (const auto& l : lines)
            memo.addLine(l);
        EXPECT_EQ(memo.lines(), lines);
    }
}

TEST_F(Scripted, FillingALongMemoLineByLineRunsTheHandlerOncePerLine)
{
    MemoWidget widget;
    widget.resize(275, 87);
    widget.show();
    QtMemo memo(&widget, boxes);
    int runs = 0;
    memo.setChangeHandler([&runs] { ++runs; });
    std::vector<std::string> lines;
    // Every tenth pair of lines, where i % 10 is 8 or 9, is empty, so empty lines are mixed into a
    // long fill.
    for (int i = 0; i < 2000; ++i)
        lines.push_back(i % 10 >= 8 ? "" : "line " + std::to_string(i) + " of a long note");
    memo.clear();
    for (const std::string& l : lines)
        memo.addLine(l);
    // 2001 runs means one for clear() and one for each of the 2000 addLine calls. After the fill,
    // the cursor is at position 0.
    EXPECT_EQ(runs, 2001);
    EXPECT_EQ(memo.lines(), lines);
    EXPECT_EQ(widget.textCursor().position(), 0);
}

TEST_F(Scripted, MemoShiftReturnBreaksALine)
{
    MemoWidget widget;
    QtMemo memo(&widget, boxes);
    typeText(&widget, QStringLiteral("ab"));
    // The key event carries "\r" with Shift held. The memo must still break the line there, giving
    // two lines.
    QKeyEvent shiftReturn(QEvent::KeyPress, Qt::Key_Return, Qt::ShiftModifier, QStringLiteral("\r"));
    QApplication::sendEvent(&widget, &shiftReturn);
    typeText(&widget, QStringLiteral("c"));
    EXPECT_EQ(memo.lines(), (std::vector<std::string>{"ab", "c"}));
}

TEST_F(Scripted, ProgramChangesToTheMemoRunTheHandlerDirectly)
{
    MemoWidget widget;
    QtMemo memo(&widget, boxes);
    int runs = 0;
    memo.setChangeHandler([&runs] {
        ++runs;
        // The handler throws on every run. The test expects the error to arrive as PlatformError.
        throwNotInteger("x");
    });
    // For changes made by the program, each call runs the handler and the error reaches the
    // caller. No message box is asked for.
    EXPECT_THROW(memo.addLine("one"), PlatformError);
    EXPECT_THROW(memo.clear(), PlatformError);
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(QtMessageBoxes::takeAsked().empty());
}

TEST_F(Scripted, TypingInTheMemoRunsTheHandlerAtTheErrorBoundary)
{
    MemoWidget widget;
    QtMemo memo(&widget, boxes);
    int runs = 0;
    memo.setChangeHandler([&runs] {
        ++runs;
        throwNotInteger("x");
    });
    // Typing two characters runs the handler twice. Each error is caught at the event boundary and
    // shown as an Error box, so two boxes are asked for.
    typeText(&widget, QStringLiteral("hi"));
    EXPECT_EQ(runs, 2);
    const auto asked = QtMessageBoxes::takeAsked();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].kind, MsgKind::Error);
    EXPECT_EQ(asked[0].text, "'x' is not a valid integer value");
}

TEST_F(Scripted, MemoRefusesTheBarTypedOrPasted)
{
    MemoWidget widget;
    QtMemo memo(&widget, boxes);
    typeText(&widget, QString::fromUtf8("a|b\u03A9"));
    EXPECT_EQ(memo.lines(), std::vector<std::string>{"ab"});
    // The pasted text loses its bars and the CJK character but keeps the newline. "c" joins the
    // existing "ab", and "de" becomes a second line.
    QApplication::clipboard()->setText(QString::fromUtf8("|c\nd|\u4E00e"));
    widget.paste();
    EXPECT_EQ(memo.lines(), (std::vector<std::string>{"abc", "de"}));
}

// ---------------------------------------------------------------- slider

class Slider : public Scripted {
protected:
    // Every Slider test starts from a 125×17 horizontal bar with range 0..9. The handler records
    // the position each time it runs.
    Slider() : slide(&bar, boxes)
    {
        bar.resize(125, 17);
        slide.setMin(0);
        slide.setMax(9);
        slide.setChangeHandler([this] { seen.push_back(slide.position()); });
    }
    ScrollBarWidget bar{Qt::Horizontal};
    QtScrollBar slide;
    std::vector<int> seen;
};

TEST_F(Slider, ProgramMovesRunTheHandlerOnlyWhenThePositionChanges)
{
    slide.setPosition(4);
    slide.setPosition(4);
    // The repeated 4 runs no handler, and 20 is clamped to 9. The silent move to 2 runs none.
    // setMax(1) pulls 2 back to 1 and runs it, while setMin(0) changes nothing, so seen is {4, 9,
    // 1}.
    slide.setPosition(20); // clamped to the end
    slide.setPositionSilently(2);
    EXPECT_EQ(slide.position(), 2);
    slide.setMax(1); // pulls the position back
    slide.setMin(0);
    EXPECT_EQ(seen, (std::vector<int>{4, 9, 1}));
}

TEST_F(Slider, ErrorsOfAProgramMoveGoBackToTheCaller)
{
    slide.setChangeHandler([] { throwListIndexError(3); });
    // The position is already 3 when the handler throws. The error goes to the caller and no box
    // is asked for.
    EXPECT_THROW(slide.setPosition(3), PlatformError);
    EXPECT_EQ(slide.position(), 3);
    EXPECT_TRUE(QtMessageBoxes::takeAsked().empty());
}

TEST_F(Slider, ErrorsOfAUserMoveAreShownAndTheProgramGoesOn)
{
    slide.setChangeHandler([] { throwListIndexError(1); });
    // Right moves to 1 and the handler's error is shown in one box. Up is no move on a horizontal
    // bar, so no second box appears.
    keyTap(&bar, Qt::Key_Right);
    keyTap(&bar, Qt::Key_Up); // not a move for a horizontal bar
    const auto asked = QtMessageBoxes::takeAsked();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, "List index out of bounds (1)");
    EXPECT_EQ(slide.position(), 1);
}

TEST_F(Slider, KeysMoveItTheWayTheyPointOneStepAtATime)
{
    bar.setFocus();
    // Each pair is a key and the position expected after it. PageDown and PageUp move by one like
    // the arrows, and Down does not move a horizontal bar.
    const std::pair<int, int> keys[] = {{Qt::Key_Right, 1},    {Qt::Key_Right, 2},  {Qt::Key_Left, 1},
                                        {Qt::Key_PageDown, 2}, {Qt::Key_PageUp, 1}, {Qt::Key_Down, 1},
                                        {Qt::Key_End, 9},      {Qt::Key_Home, 0}};
    for (auto [code, position] : keys) {
        keyTap(&bar, code);
        EXPECT_EQ(slide.position(), position) << code;
    }
}

TEST_F(Slider, AJumpOfTheThumbIsWalkedOneRecordAtATime)
{
    // Dragging from 0 to 4 and back to 2 runs the handler at every position in between (1, 2, 3,
    // 4, 3, 2), never skipping values.
    bar.setSliderDown(true);
    bar.setSliderPosition(4);
    bar.setSliderPosition(2);
    bar.setSliderDown(false);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 3, 2}));
    // Not dragged: one step.
    keyTap(&bar, Qt::Key_End);
    EXPECT_EQ(seen.back(), 9);
    EXPECT_EQ(seen.size(), 7u);
}

TEST_F(Slider, AJumpThatIsNoDragIsOneStep)
{
    bar.setFocus();
    keyTap(&bar, Qt::Key_End);
    EXPECT_EQ(seen, std::vector<int>{9});
    keyTap(&bar, Qt::Key_Home);
    EXPECT_EQ(seen, (std::vector<int>{9, 0}));
    // As a jump to a point of the track does.
    bar.setValue(6);
    EXPECT_EQ(seen, (std::vector<int>{9, 0, 6}));
    EXPECT_EQ(slide.position(), 6);
}

TEST_F(Slider, ARightClickOpensNoMenu)
{
    bar.show();
    bool menu = false, looked = false;
    // Qt's menu would run its own event loop until closed.
    QTimer::singleShot(200, [&menu, &looked] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            menu = true;
            popup->close();
        }
        looked = true;
    });
    const QPoint at(bar.width() / 2, bar.height() / 2);
    QContextMenuEvent e(QContextMenuEvent::Mouse, at, bar.mapToGlobal(at));
    QApplication::sendEvent(&bar, &e);
    // Waits up to five seconds for the check. No menu may have opened, and the handler must not
    // have run.
    ASSERT_TRUE(QTest::qWaitFor([&looked] { return looked; }, 5000));
    EXPECT_FALSE(menu);
    EXPECT_TRUE(seen.empty());
}

// The box takes the mouse: the release of the press goes to the blocked
// window, never to the bar. The box stays open longer than Qt waits before
// it repeats a held arrow.
TEST_F(Scripted, APressOnTheArrowWhoseHandlerOpensABoxIsOneStep)
{
    QWidget window;
    window.resize(200, 40);
    auto* bar = new ScrollBarWidget(Qt::Horizontal, &window);
    bar->setGeometry(0, 0, 125, 17);
    QtScrollBar slide(bar, boxes);
    slide.setMax(9);
    std::vector<int> seen;
    slide.setChangeHandler([&] {
        seen.push_back(slide.position());
        // The box stays open 700 ms. A press held at the arrow could otherwise repeat during that
        // time.
        modalBoxFor(700, &window);
    });
    window.show();
    // A point 4 pixels from the right end lands on the increment arrow.
    press(bar, QPoint(bar->width() - 4, bar->height() / 2));
    idle(1000);
    // Exactly one step is taken, and the bar is not left with its slider down.
    EXPECT_EQ(seen, std::vector<int>{1});
    EXPECT_EQ(bar->value(), 1);
    EXPECT_FALSE(bar->isSliderDown());
}

TEST_F(Scripted, ABoxDuringADragEndsItOnTheRecordShown)
{
    QWidget window;
    auto* bar = new ScrollBarWidget(Qt::Horizontal, &window);
    bar->setGeometry(0, 0, 125, 17);
    QtScrollBar slide(bar, boxes);
    slide.setMax(9);
    std::vector<int> seen;
    slide.setChangeHandler([&] {
        seen.push_back(slide.position());
        // Only the step to 2 opens a box. The drag toward 6 ends there: seen is {1, 2}, the value
        // is 2, and the slider is released.
        if (slide.position() == 2)
            modalBoxFor(100, &window);
    });
    window.show();
    bar->setSliderDown(true);
    bar->setSliderPosition(6);
    idle(200);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(bar->value(), 2);
    EXPECT_FALSE(bar->isSliderDown());
}

TEST_F(Slider, AHandlerThatPutsTheThumbBackEndsTheWalk)
{
    // As a failed move does: back to where it came from, silently.
    slide.setChangeHandler([this] {
        seen.push_back(slide.position());
        // The handler puts the position back to 0 silently. The walk toward 5 stops after its
        // first step, 1.
        slide.setPositionSilently(0);
    });
    bar.setSliderDown(true);
    bar.setSliderPosition(5);
    bar.setSliderDown(false);
    EXPECT_EQ(seen, std::vector<int>{1});
    EXPECT_EQ(slide.position(), 0);
}

// ---------------------------------------------------------------- picture

TEST(PictureBox, ShowsTheBitmapUnscaledAndScrollsToIt)
{
    // The picture sets the label's pixmap and sizes the scroll area's contents to its bounds. The
    // scroll box moves the area's scroll bars.
    QScrollArea box;
    box.resize(269, 221);
    auto* contents = new QWidget;
    auto* image = new QLabel(contents);
    box.setWidget(contents);
    QtPicture picture(image, &box);
    QtScrollBox scroll(&box);

    QImage big(400, 300, QImage::Format_RGB32);
    big.fill(Qt::red);
    picture.setBitmap(std::make_unique<QtBitmap>(big));
    picture.setBounds({0, 0, 400, 300});
    EXPECT_EQ(picture.bounds(), (Rect{0, 0, 400, 300}));
    EXPECT_EQ(image->pixmap().size(), QSize(400, 300));
    EXPECT_EQ(contents->size(), QSize(400, 300));
    box.show();
    // These positions are only reachable because the 400×300 contents are larger than the 269×221
    // view and the box is shown.
    scroll.setHorzPosition(50);
    scroll.setVertPosition(40);
    EXPECT_EQ(box.horizontalScrollBar()->value(), 50);
    EXPECT_EQ(box.verticalScrollBar()->value(), 40);
    ASSERT_NE(picture.bitmap(), nullptr);
    EXPECT_EQ(picture.bitmap()->width(), 400);

    picture.setBounds({0, 0, 10, 10});
    // A null bitmap clears the pixmap, while the contents keep following the 10×10 bounds.
    picture.setBitmap(nullptr);
    EXPECT_EQ(picture.bitmap(), nullptr);
    EXPECT_TRUE(image->pixmap().isNull());
    EXPECT_EQ(contents->size(), QSize(10, 10));
}

TEST(Visible, IsTheWidgetsOwnFlag)
{
    QWidget parent;
    auto* bar = new QScrollBar(&parent);
    // isVisible reports the widget's own flag. It reads true even though the parent was never
    // shown.
    QtVisible visible(bar);
    visible.setVisible(false);
    EXPECT_FALSE(visible.isVisible());
    // Shown while its window is not on screen.
    visible.setVisible(true);
    EXPECT_TRUE(visible.isVisible());
}

} // namespace
} // namespace bw::test
