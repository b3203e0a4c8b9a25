// Texts arriving in the real boxes: pasted through the clipboard, dropped,
// composed by an input method. Line breaks never reach a one-line box, "|"
// and characters Windows-1252 cannot hold never reach any, and the user is
// told when something was changed.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <vector>

#include "editing/finder_qt.h"
#include "platform/text_qt.h"
#include "tests/qt/input.h"
#include "tests/qt/window_fixture.h"

namespace bw::test {
namespace {

// Each text holds something fitsOneField rejects: a CR, LF or CRLF, a Unicode line or paragraph
// separator, a bar, a NUL, or letters outside Windows-1252. The last is also longer than any
// seven-character box can take.
const QString Hostile[] = {
    QStringLiteral("two\r\nlines"),
    QStringLiteral("cr\ronly"),
    QStringLiteral("Bongo\n"),
    QString::fromUtf8("line\u2028sep"),
    QString::fromUtf8("para\u2029sep"),
    QStringLiteral("bar|in|it"),
    QString(QChar(0)) + QStringLiteral("nul"),
    QString::fromUtf8("Sammlung \u0141\u00f3d\u017a"),
    QString::fromUtf8("\u041c\u043e\u0457 \u0456\u0433\u0440\u0430\u0448\u043a\u0438"),
    QString::fromUtf8("\u7528\u6237 \U0001F43B"),
    QString(10000, u'x') + u'\n',
};

// True when the text can be stored in one field as it stands.
bool fitsOneField(const QString& text)
{
    // The loop walks UTF-16 units, so the bear emoji is checked as two surrogate halves. The test
    // below 0x20 also covers NUL and tab.
    for (QChar c : text)
        if (c == u'|' || c == u'\r' || c == u'\n' || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator || c.unicode() < 0x20 || !isAnsiRepresentable(c))
            return false;
    // An empty text fits.
    return true;
}

// Pastes as a user would. The text goes on the system clipboard, then a Ctrl+V press and release
// are sent straight to the box. That way the box's own paste path runs rather than setText, and
// key-up handling sees a whole keystroke.
void pasteInto(QWidget* box, const QString& text)
{
    QApplication::clipboard()->setText(text);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendEvent(box, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendEvent(box, &release);
}

// The notice is looked up by object name anywhere under the window. It is null until the first
// notice exists. Hiding it before a paste makes a later isVisible check speak for that paste only.
class TextGate : public WindowTest {
protected:
    QLabel* notice() const { return window->findChild<QLabel*>(QStringLiteral("fieldnotice")); }
    void hideNotice() const
    {
        if (QLabel* n = notice())
            n->hide();
    }
};

TEST_F(TextGate, APastedTextReachesEveryBoxOnlyAsOneStorableLine)
{
    writeFile(file("a3.pvd"), recordLine({.key = "AbcDefGh", .name = "Bear"}));
    open();
    for (const char* name : {"nameedit", "styleedit", "buyedit", "valedit", "selledit", "mfglist", "genlist",
                             "condlist1", "condlist2", "condlist3"}) {
        QWidget* w = control(name);
        auto* combo = qobject_cast<QComboBox*>(w);
        // A combo is tested through its inner line edit and a plain QLineEdit directly. Any other
        // kind of widget fails the assert with its name.
        QLineEdit* edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(w);
        ASSERT_NE(edit, nullptr) << name;
        for (const QString& text : Hostile) {
            // Each text starts from an empty box with a hidden notice, so neither the text nor the
            // notice left by the last paste counts.
            w->setFocus();
            edit->clear();
            hideNotice();
            pasteInto(w, text);
            // Whatever arrives, the box must hold one storable field. Only the first 40 characters
            // are printed on failure.
            EXPECT_TRUE(fitsOneField(edit->text())) << name << ": " << edit->text().left(40).toStdString();
            // A money box takes its first seven characters, as typed ones.
            if (!fitsOneField(text.left(edit->maxLength()))) {
                // A notice is required only when the part the box can take is itself unfit. In a
                // seven-character box, "bar|in|it" leaves "bar|in|", which is unfit, so a notice
                // is due. The 10000 x's leave "xxxxxxx", so none is required.
                ASSERT_NE(notice(), nullptr);
                EXPECT_TRUE(notice()->isVisible()) << name << ": " << text.left(40).toStdString();
            }
        }
        // A text that passes is taken as it is, with no notice.
        edit->clear();
        hideNotice();
        // "7.50" fits every box here, the money boxes included, so it must arrive unchanged and
        // raise no notice.
        pasteInto(w, QStringLiteral("7.50"));
        EXPECT_EQ(edit->text(), QStringLiteral("7.50"));
        EXPECT_FALSE(notice()->isVisible());
    }
    // The date boxes take digits only, whatever arrives: what they hand on
    // is digits and blanks.
    const MainControls& ui = window->state().ui;
    // The dates are read through their adapters, because the adapter's text is what the program
    // takes from a date box.
    const std::pair<const char*, IEdit*> dates[] = {{"bdayedit", ui.bdayedit},
                                                    {"rdayedit", ui.rdayedit},
                                                    {"pdayedit", ui.pdayedit},
                                                    {"sdayedit", ui.sdayedit}};
    for (const auto& [name, adapter] : dates) {
        auto* edit = control<QLineEdit>(name);
        for (const QString& text : Hostile) {
            edit->setFocus();
            edit->clear();
            pasteInto(edit, text);
            const std::string digits = adapter->text();
            EXPECT_EQ(digits.find_first_not_of("0123456789 "), std::string::npos) << name;
        }
    }
    // No paste in this test may raise a message box; the notice is the only word the user gets.
    EXPECT_EQ(textsOf(QtMessageBoxes::takeAsked()), std::vector<std::string>{});
}

TEST_F(TextGate, ALineBreakBecomesABlankAndTheNoticeSaysWhy)
{
    open();
    auto* name = control<QLineEdit>("nameedit");
    name->setFocus();
    name->clear();
    // Traced: the CRLF becomes one blank, "|" and "Ł" are dropped, and the trailing LF leaves no
    // blank at the end. That gives "Patti the Platypus".
    pasteInto(name, QString::fromUtf8("Patti the\r\nPlatypus|\u0141\n"));
    EXPECT_EQ(name->text(), QStringLiteral("Patti the Platypus"));
    // The caret ends after the pasted text, as after a plain paste.
    EXPECT_EQ(name->cursorPosition(), name->text().size());
    ASSERT_NE(notice(), nullptr);
    EXPECT_TRUE(notice()->isVisible());
    EXPECT_TRUE(notice()->text().contains(QStringLiteral("line breaks became blanks")));
    EXPECT_TRUE(notice()->text().contains(QStringLiteral("\"|\"")));
    EXPECT_TRUE(notice()->text().contains(QString::fromUtf8("\u0141")));
    // By the box, not over the birthday below it; inside the window.
    EXPECT_FALSE(notice()->geometry().intersects(control("bdayedit")->geometry()));
    EXPECT_TRUE(window->rect().contains(notice()->geometry()));
    // The program's own filling of the box tells nothing.
    hideNotice();
    // Text set through the adapter is the program's own fill, so it must not bring back the notice
    // hidden just before.
    window->state().ui.nameedit->setText("Bongo");
    EXPECT_FALSE(notice()->isVisible());
}

TEST_F(TextGate, ADroppedTextPassesTheSameGate)
{
    open();
    auto* name = control<QLineEdit>("nameedit");
    name->clear();
    QMimeData data;
    data.setText(QStringLiteral("dropped\ntext|"));
    // Enter, move and drop are sent in the order a real drag delivers them, all with the same mime
    // data.
    const QPointF at(5, 5);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(name, &enter);
    QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(name, &move);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(name, &drop);
    // The newline becomes a blank and the bar is dropped.
    EXPECT_EQ(name->text(), QStringLiteral("dropped text"));
    EXPECT_TRUE(notice()->isVisible());
}

TEST_F(TextGate, AnInputMethodsTextPassesTheSameGate)
{
    open();
    auto* name = control<QLineEdit>("nameedit");
    name->setFocus();
    name->setText(QStringLiteral("ab"));
    // The caret goes to the end without a selection, so the committed string is appended rather
    // than replacing text.
    name->end(false);
    QInputMethodEvent compose;
    compose.setCommitString(QString::fromUtf8("c\u2028d\u4e00"));
    QApplication::sendEvent(name, &compose);
    EXPECT_EQ(name->text(), QStringLiteral("abc d"));

    auto* memo = control<QPlainTextEdit>("memo");
    memo->setFocus();
    memo->clear();
    QInputMethodEvent intoMemo;
    intoMemo.setCommitString(QString::fromUtf8("x|y\u4e00"));
    QApplication::sendEvent(memo, &intoMemo);
    // In the memo too, the bar and the CJK character are dropped, so only "xy" is left.
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("xy"));
    EXPECT_TRUE(notice()->isVisible());
}

TEST_F(TextGate, TheNotesKeepTheirLinesButNeverABar)
{
    writeFile(file("a3.pvd"), recordLine({.key = "AbcDefGh", .name = "Bear"}) + "\r\n");
    open();
    auto* memo = control<QPlainTextEdit>("memo");
    memo->setFocus();
    memo->clear();
    // Traced: the bar and "Ж" are dropped. The CRLF and the paragraph separator stay as line
    // breaks, which gives the lines "one", "two" and "three ".
    pasteInto(memo, QString::fromUtf8("one|\r\ntwo\u2029three \u0416"));
    EXPECT_EQ(window->state().ui.memo->lines(), (std::vector<std::string>{"one", "two", "three "}));
    EXPECT_TRUE(notice()->isVisible());
    hideNotice();
    // Typing goes through the same gate as pasting, so a typed bar also raises the notice.
    typeText(memo, QStringLiteral("|"));
    EXPECT_TRUE(notice()->isVisible());
    // Shortcuts carry control characters as their text; they still work and
    // tell nothing.
    hideNotice();
    for (int k : {Qt::Key_A, Qt::Key_C}) {
        // The text is the control character the shortcut would produce: Ctrl+A gives char 1 and
        // Ctrl+C gives char 3. Select-all then copy must work without a notice.
        QKeyEvent shortcut(QEvent::KeyPress, k, Qt::ControlModifier, QString(QChar(k - Qt::Key_A + 1)));
        QApplication::sendEvent(memo, &shortcut);
    }
    EXPECT_FALSE(notice()->isVisible());
    // The copy holds the memo's lines joined by "\n".
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("one\ntwo\nthree "));
    window->close();
    // On close each memo line is written to a4.pvd as its own CRLF-ended line, prefixed by the
    // record key and a bar.
    EXPECT_EQ(readFile(file("a4.pvd")), "AbcDefGh|one\r\nAbcDefGh|two\r\nAbcDefGh|three \r\n");
}

TEST_F(TextGate, APastedNameWithALineBreakIsStoredAsOneRecord)
{
    writeFile(file("a3.pvd"), recordLine({.key = "AbcDefGh", .name = "Bear"}) + "\r\n" +
                                  recordLine({.key = "BbcDefGh", .name = "Bo"}) + "\r\n");
    open();
    auto* name = control<QLineEdit>("nameedit");
    name->setFocus();
    // The whole name is selected, so the paste replaces "Bear" instead of adding to it.
    name->selectAll();
    pasteInto(name, QStringLiteral("Legs\r\nthe Frog\r\n"));
    window->close();
    const std::vector<std::string> lines = StringList::splitLines(readFile(file("a3.pvd")));
    // The file still holds two records, so the name's line breaks did not split its record.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(splitField(lines[0], FName), "Legs the Frog");
    // The fixed bar count checks that the stored name added or shifted no field.
    EXPECT_EQ(std::count(lines[0].begin(), lines[0].end(), '|'), 15);
}

TEST(SearchTextGate, TheSearchBoxesPassTheSameGate)
{
    std::string text;
    int kind = 0;
    // The finder is built on its own with no parent. Its text and kind are handed in by reference.
    Tfinder finder(nullptr, text, kind);
    finder.show();
    for (const char* name : {"Edit1", "Edit2"}) {
        auto* edit = finder.findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        pasteInto(edit, QString::fromUtf8("Spot\r\nthe|Dog \u0416"));
        // The bar is dropped without a blank, so "the" and "Dog" join. "Ж" is dropped, which
        // leaves the trailing blank.
        EXPECT_EQ(edit->text(), QStringLiteral("Spot theDog ")) << name;
        // The finder carries its own notice label, found under it rather than under the main
        // window.
        auto* notice = finder.findChild<QLabel*>(QStringLiteral("fieldnotice"));
        ASSERT_NE(notice, nullptr);
        EXPECT_TRUE(notice->isVisible());
    }
}

// Rectangles of the window's boxes other than the one a notice is about.
std::vector<std::pair<std::string, QRect>> otherBoxes(QWidget* window, QWidget* box)
{
    // Only visible, focusable, named widgets count. The box itself, its children and its ancestors
    // are left out. Rectangles are mapped into the window's coordinates.
    std::vector<std::pair<std::string, QRect>> boxes;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w != box && w->isVisible() && w->focusPolicy() != Qt::NoFocus && !box->isAncestorOf(w) &&
            !w->isAncestorOf(box) && !w->objectName().isEmpty())
            boxes.emplace_back(w->objectName().toStdString(),
                               QRect(w->mapTo(window, QPoint(0, 0)), w->size()));
    return boxes;
}

TEST_F(TextGate, TheNoticeStandsBesideOrAboveRatherThanOverAnotherBox)
{
    writeFile(file("a3.pvd"), recordLine({.key = "AbcDefGh", .name = "Bear"}));
    open();
    for (const char* name : {"nameedit", "styleedit", "memo", "mfglist", "condlist3", "buyedit"}) {
        QWidget* box = control(name);
        hideNotice();
        box->setFocus();
        // "1|2" holds a bar, so every box listed must show the notice.
        pasteInto(box, QStringLiteral("1|2"));
        QLabel* n = notice();
        ASSERT_NE(n, nullptr) << name;
        ASSERT_TRUE(n->isVisible()) << name;
        const QRect at = n->geometry();
        EXPECT_TRUE(window->rect().contains(at)) << name;
        for (const auto& [other, rect] : otherBoxes(window.get(), box))
            EXPECT_FALSE(rect.intersects(at)) << name << "'s notice covers " << other;
    }
}

TEST_F(TextGate, AClickOnTheNextBoxGoesThroughTheNotice)
{
    writeFile(file("a3.pvd"), recordLine({.key = "AbcDefGh", .name = "Bear"}));
    open();
    // The window is made active so that the simulated click and keys are delivered.
    QApplication::setActiveWindow(window.get());
    auto* valedit = control<QLineEdit>("valedit");
    auto* selledit = control<QLineEdit>("selledit");
    valedit->setFocus();
    valedit->clear();
    pasteInto(valedit, QStringLiteral("1|2"));
    QLabel* n = notice();
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(n->isVisible());
    // Where no place is free the notice lies over the next box; put it there.
    n->move(selledit->pos() - QPoint(4, 4));
    const QPoint target = selledit->geometry().center();
    ASSERT_TRUE(n->geometry().contains(target));
    EXPECT_EQ(n->focusPolicy(), Qt::NoFocus);
    // As from the window system: the window finds the widget under the point.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, target);
    EXPECT_EQ(QApplication::focusWidget(), selledit);
    // The keys that follow go to the box clicked, not the one before it.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("9"));
    // "1|2" became "12" in valedit, and the typed 9 went only to selledit.
    EXPECT_EQ(valedit->text(), QStringLiteral("12"));
    EXPECT_TRUE(selledit->text().contains(u'9'));
}

} // namespace
} // namespace bw::test
