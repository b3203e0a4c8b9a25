// Ctrl+Z and Ctrl+Shift+Z: the box's own typing first, then the collection's
// last command.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "tests/qt/window_fixture.h"

namespace bw::test {
namespace {

// The window opens on three records with every handler replaced by a recorder. A key that reaches
// the collection therefore shows up by name in calls.
class UndoKeys : public WindowTest {
protected:
    std::vector<std::string> calls;

    void SetUp() override
    {
        writeRecords(3);
        open(recorders(calls));
        // The window is made active so QTest key clicks reach the focused widget.
        QApplication::setActiveWindow(window.get());
    }
    // The collection commands the keys reached, key-ups aside.
    std::vector<std::string> commands()
    {
        std::vector<std::string> out;
        // Key-up notes such as "nameeditKeyUp …" are skipped. Calls are cleared so the next check
        // sees only newer commands.
        for (const auto& c : calls)
            if (c == "undoClick" || c == "redoClick")
                out.push_back(c);
        calls.clear();
        return out;
    }
    void key(QWidget* w, Qt::KeyboardModifiers mods)
    {
        w->setFocus();
        // The key goes to whatever took focus, which may be an inner editor rather than w, as with
        // a real keystroke.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, mods);
    }
};

TEST_F(UndoKeys, FromABoxWithoutTypingTheyReachTheCollection)
{
    // recordslide has no typing of its own, so its keys always reach the collection.
    for (const char* box : {"recordslide", "nameedit", "memo", "mfglist"}) {
        calls.clear();
        key(control(box), Qt::ControlModifier);
        EXPECT_EQ(commands(), std::vector<std::string>{"undoClick"}) << box;
        key(control(box), Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(commands(), std::vector<std::string>{"redoClick"}) << box;
    }
}

TEST_F(UndoKeys, TypingInTheFocusedBoxIsUndoneFirst)
{
    auto* name = control<QLineEdit>("nameedit");
    const QString before = name->text();
    name->setFocus();
    QTest::keyClicks(name, "xy");
    const QString typed = name->text();
    ASSERT_NE(typed, before);
    calls.clear();
    // One Ctrl+Z is expected to undo both typed letters at once, without reaching the collection.
    key(name, Qt::ControlModifier);
    EXPECT_EQ(name->text(), before);
    EXPECT_TRUE(commands().empty());
    key(name, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(name->text(), typed);
    EXPECT_TRUE(commands().empty());
    // Nothing left to redo in the box: the collection's redo.
    key(name, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(commands(), std::vector<std::string>{"redoClick"});

    auto* memo = control<QPlainTextEdit>("memo");
    memo->setFocus();
    QTest::keyClicks(memo, "note");
    calls.clear();
    key(memo, Qt::ControlModifier);
    EXPECT_TRUE(commands().empty());
    EXPECT_FALSE(memo->toPlainText().contains("note"));
}

} // namespace
} // namespace bw::test
