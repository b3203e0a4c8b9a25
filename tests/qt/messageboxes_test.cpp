// Message boxes on screen: title, icon, buttons, and which key answers what.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/messageboxes_qt.h"
#include "tests/qt/input.h"
#include "tests/qt/scripted_boxes.h"

namespace bw::test {
namespace {

// Records what the box on screen showed, filled in from inside its modal loop so the test can
// check it after show returns.
struct Seen {
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QString defaultButton;
    QString text;
};

// One table row: what to ask for, which key to press, and what the box must show and answer.
struct BoxCase {
    MsgKind kind;
    MsgButtons buttons;
    int key;
    const char* title;
    QMessageBox::Icon icon;
    QStringList buttonTexts;
    Answer answer;
};

TEST(MessageBoxes, ShowTheKindsTitleIconAndExactlyTheButtonsAsked)
{
    const QStringList yesNo{"&Yes", "&No"};
    const BoxCase cases[] = {
        {MsgKind::Confirm, MsgButtons::YesNo, Qt::Key_Return, "Confirm", QMessageBox::Question, yesNo,
         Answer::Yes},
        {MsgKind::Confirm, MsgButtons::YesNo, Qt::Key_Escape, "Confirm", QMessageBox::Question, yesNo,
         Answer::No},
        {MsgKind::Confirm, MsgButtons::YesNo, Qt::Key_N, "Confirm", QMessageBox::Question, yesNo, Answer::No},
        // The default button comes first.
        {MsgKind::Confirm, MsgButtons::YesNoDefaultNo, Qt::Key_Return, "Confirm", QMessageBox::Question,
         {"&No", "&Yes"}, Answer::No},
        {MsgKind::Information, MsgButtons::YesNo, Qt::Key_Y, "Information", QMessageBox::Information, yesNo,
         Answer::Yes},
        {MsgKind::Information,
         MsgButtons::Ok,
         Qt::Key_Return,
         "Information",
         QMessageBox::Information,
         {"OK"},
         Answer::Ok},
        {MsgKind::Warning,
         MsgButtons::Ok,
         Qt::Key_Escape,
         "Warning",
         QMessageBox::Warning,
         {"OK"},
         Answer::Ok},
        {MsgKind::Error, MsgButtons::Ok, Qt::Key_Return, "Error", QMessageBox::Critical, {"OK"}, Answer::Ok},
    };
    // show blocks in the box's modal loop, so each case queues its inspecting and key-pressing
    // code before calling it.
    for (const BoxCase& c : cases) {
        Seen seen;
        // A zero-delay timer fires only once the event loop runs, which here is the modal loop
        // show starts, so the box already exists.
        QTimer::singleShot(0, [&seen, &c] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            seen.title = box->windowTitle();
            seen.icon = box->icon();
            seen.text = box->text();
            for (QAbstractButton* b : box->buttons())
                seen.buttons << b->text();
            seen.defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
            // Letter keys carry their text so the box can match them to a button's "&Y" or "&N"
            // mnemonic; Return and Escape carry none.
            const QString letter = c.key == Qt::Key_Y ? "y" : c.key == Qt::Key_N ? "n" : "";
            QKeyEvent k(QEvent::KeyPress, c.key, Qt::NoModifier, letter);
            // The key goes to the widget holding focus, as a real key press would, falling back to
            // the box itself.
            QApplication::sendEvent(box->focusWidget() ? box->focusWidget() : box, &k);
            // A key the box ignores fails the case instead of waiting forever.
            QTimer::singleShot(2000, box, [box] { box->reject(); });
        });
        QtMessageBoxes boxes;
        // The text has a Latin-1 0xE9 byte, which the check below expects to be shown as é.
        const Answer answer = boxes.show(c.kind, "Caf\xE9 is open", c.buttons);
        EXPECT_EQ(answer, c.answer) << c.title;
        EXPECT_EQ(seen.title, QString::fromLatin1(c.title));
        EXPECT_EQ(seen.icon, c.icon) << c.title;
        EXPECT_EQ(seen.text, QString::fromUtf8("Caf\u00E9 is open"));
        // Sorted copies make the comparison ignore the order box->buttons() lists the buttons in.
        QStringList sortedSeen = seen.buttons, sortedWanted = c.buttonTexts;
        sortedSeen.sort();
        sortedWanted.sort();
        EXPECT_EQ(sortedSeen, sortedWanted) << c.title;
        // Each case's first listed text is the button expected to be the default.
        EXPECT_EQ(seen.defaultButton, c.buttonTexts.front()) << c.title;
    }
}

TEST(MessageBoxes, TheUsersTextIsShownAsItIsNotAsMarkup)
{
    // AutoText is never the expected value, so if the box is never found the format check fails.
    Qt::TextFormat format = Qt::AutoText;
    QString shown;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        format = box->textFormat();
        shown = box->text();
        // Accepting closes the box and lets show return.
        box->accept();
    });
    QtMessageBoxes boxes;
    boxes.show(MsgKind::Information, "Sorry, <small> wasn't found.", MsgButtons::Ok);
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(shown, QStringLiteral("Sorry, <small> wasn't found."));
}

// With a ScriptedBoxes alive, show is expected to return answers without waiting for a user and to
// record each request.
TEST(MessageBoxes, ScriptedBoxesAreRecordedAndAnswered)
{
    ScriptedBoxes scripted;
    QtMessageBoxes boxes;
    // The test expects this answer to go only to the next box that offers it: the Ok-only box
    // still answers Ok, the first Confirm gets Yes, and the second falls back to No.
    QtMessageBoxes::setNextAnswer(Answer::Yes);
    EXPECT_EQ(boxes.show(MsgKind::Warning, "w", MsgButtons::Ok), Answer::Ok);
    EXPECT_EQ(boxes.show(MsgKind::Confirm, "first", MsgButtons::YesNo), Answer::Yes);
    EXPECT_EQ(boxes.show(MsgKind::Confirm, "second", MsgButtons::YesNo), Answer::No);
    const auto asked = QtMessageBoxes::takeAsked();
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[1].text, "first");
    EXPECT_EQ(asked[2].kind, MsgKind::Confirm);
    // takeAsked empties the record, so a second call finds nothing.
    EXPECT_TRUE(QtMessageBoxes::takeAsked().empty());
}

} // namespace
} // namespace bw::test
