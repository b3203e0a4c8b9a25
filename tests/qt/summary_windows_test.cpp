/*
 * Opens three summary windows on real widgets and checks their layout rules. The close-up window
 * sizes and centres itself by its picture, the finance window lays out twelve captioned figures,
 * and the did-you-know window shows one fact read from a2.pvd. Helpers show a window and wait
 * until it is active, build a solid-colour picture, and work out a window's outer size whether or
 * not the window system reports a frame. The did-you-know tests write a2.pvd into a temporary
 * folder and catch errors with fake message boxes.
 */
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <algorithm>

#include "pictures/upclose_qt.h"
#include "platform/bitmap_qt.h"
#include "summaries/didyano_qt.h"
#include "summaries/didyouknow.h"
#include "summaries/finform_qt.h"
#include "tests/harness.h"

namespace bw {
namespace {

// Shows the window and waits until the window system makes it active.
void showActive(QWidget& w)
{
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w, 3000));
}

QImage picture(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(200, 120, 40));
    return image;
}

// The outer size: the frame where the window system reports one, otherwise
// the client area plus the 10 by 30 the rule allows for it.
QSize outerSize(const QWidget& w)
{
    // When the platform reports no frame, frameGeometry equals geometry. In that case a fixed 10
    // by 30 is added to the client size instead.
    const bool frameKnown = w.frameGeometry() != w.geometry();
    return frameKnown ? w.frameGeometry().size() : w.size() + QSize(10, 30);
}

// The picture size (0 means no picture), the expected image label size, the expected outer window
// size, and whether horizontal scrolling appears.
struct CloseupCase {
    int picW, picH;
    QSize image, window;
    bool scrolls;
};

class QtCloseup : public ::testing::TestWithParam<CloseupCase> {};

TEST_P(QtCloseup, SizesItselfByTheRuleAndCentres)
{
    const auto& c = GetParam();
    // A width of 0 gives a null QImage, which is the no-picture case.
    QtBitmap bitmap(c.picW > 0 ? picture(c.picW, c.picH) : QImage());
    Tupclose w(nullptr, &bitmap);
    showActive(w);

    EXPECT_EQ(w.windowTitle(), "Here I am, up close and personal...");
    EXPECT_EQ(w.image1()->geometry(), QRect(QPoint(0, 2), c.image));
    EXPECT_EQ(w.image1()->toolTip(), "I'll go away if you click me");
    EXPECT_EQ(outerSize(w), c.window);
    EXPECT_EQ(w.minimumSize(), w.maximumSize()); // fixed border
    const QRect screen = w.screen()->geometry();
    // The frame is centred using integer halves. On an 800 by 600 screen, a 210 by 180 window goes
    // to (400 - 105, 300 - 90) = (295, 210).
    EXPECT_EQ(w.frameGeometry().topLeft(),
              QPoint(screen.width() / 2 - c.window.width() / 2, screen.height() / 2 - c.window.height() / 2));
    auto* scroller = w.findChild<QScrollArea*>();
    ASSERT_NE(scroller, nullptr);
    // Only a picture that does not fit the window makes the horizontal scroll bar's maximum
    // positive.
    EXPECT_EQ(scroller->horizontalScrollBar()->maximum() > 0, c.scrolls);
    if (c.picW > 0) {
        ASSERT_FALSE(w.image1()->pixmap().isNull());
        EXPECT_EQ(w.image1()->pixmap().size(), QSize(c.picW, c.picH));
    }
}

// With no picture, the image area is 99 by 95. Up to 639 by 479 the window is the image plus 10 by
// 30. At 640 by 480 the window is held at 620 by 460 and the picture scrolls.
INSTANTIATE_TEST_SUITE_P(Pictures, QtCloseup,
                         ::testing::Values(CloseupCase{0, 0, {99, 95}, {109, 125}, false},
                                           CloseupCase{200, 150, {200, 150}, {210, 180}, false},
                                           CloseupCase{639, 479, {639, 479}, {649, 509}, false},
                                           CloseupCase{640, 480, {640, 480}, {620, 460}, true}));

TEST(QtCloseup, ClickOnThePictureCloses)
{
    QtBitmap bitmap(picture(120, 90));
    Tupclose w(nullptr, &bitmap);
    showActive(w);
    ASSERT_TRUE(w.isVisible());
    const QPointF at(10, 10);
    // The press and release are sent straight to the image label. After the release, no button is
    // still held.
    QMouseEvent press(QEvent::MouseButtonPress, at, w.image1()->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w.image1()->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w.image1(), &press);
    QApplication::sendEvent(w.image1(), &release);
    EXPECT_FALSE(w.isVisible());
}

TEST(QtFinances, ShowsTheTwelveFiguresInTableOrder)
{
    // The twelve figures are given in table order, and 0.f checks that a zero figure is shown too.
    const FinanceFigures figures{1.5f,  22.25f,  300.f, 4000.f, 5.f,  66.75f,
                                 700.f, 8000.5f, 0.f,   10.f,   11.f, 139999.88f};
    Tfinform w(nullptr, figures);
    showActive(w);

    EXPECT_EQ(w.windowTitle(), "A brief look at finances -- ");
    // The fixed size matches the background image checked at the end.
    EXPECT_EQ(w.size(), QSize(400, 307));
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    const char* captions[][2] = {{"Label1", "The least I paid for a Beanie was:"},
                                 {"Label7", "The average paid for a Beanie was:"},
                                 {"Label2", "The most I paid for a Beanie was:"},
                                 {"Label10", "I have paid this much for Beanies:"},
                                 {"Label3", "The least I sold a Beanie for was:"},
                                 {"Label8", "The average selling price is:"},
                                 {"Label4", "The most I sold a Beanie for was:"},
                                 {"Label11", "What I have made selling Beanies:"},
                                 {"Label5", "The lowest market value is:"},
                                 {"Label9", "The average market value is:"},
                                 {"Label6", "The highest market value is:"},
                                 {"Label12", "The value of what I have currently is:"}};
    const auto texts = financeTexts(figures);
    int previousTop = -1;
    // The i-th caption pairs with the value label Label(13 + i), so the values run from Label13 to
    // Label24.
    for (int i = 0; i < 12; ++i) {
        auto* caption = w.findChild<QLabel*>(captions[i][0]);
        auto* value = w.findChild<QLabel*>(QString("Label%1").arg(13 + i));
        ASSERT_NE(caption, nullptr) << captions[i][0];
        ASSERT_NE(value, nullptr) << 13 + i;
        EXPECT_EQ(caption->text(), captions[i][1]);
        EXPECT_TRUE(caption->font().bold());
        EXPECT_EQ(value->text().toStdString(), texts[static_cast<std::size_t>(i)]);
        // Rows run top to bottom, each value beside its caption and both
        // inside the window.
        EXPECT_GT(caption->y(), previousTop);
        EXPECT_EQ(value->y(), caption->y());
        EXPECT_LT(caption->geometry().right(), value->geometry().left());
        EXPECT_TRUE(w.rect().contains(value->geometry()));
        // The caption's preferred width fits within its actual width, so no caption is clipped.
        EXPECT_LE(caption->sizeHint().width(), caption->width()) << captions[i][1];
        previousTop = caption->y();
    }
    EXPECT_EQ(w.findChild<QLabel*>("Label24")->text(), "139999.88");
    EXPECT_EQ(w.findChild<QLabel*>("Image1")->pixmap().size(), QSize(400, 307));

    auto* ok = w.findChild<QPushButton*>("BitBtn1");
    ASSERT_NE(ok, nullptr);
    ok->click();
    EXPECT_FALSE(w.isVisible());
}

// Owns a temporary folder and fake message boxes. write() replaces a2.pvd in that folder with the
// given bytes.
struct DidWindow {
    test::TempDir dir;
    test::FakeMessageBoxes boxes;
    void write(const std::string& bytes) const { test::writeFile(dir.path + "/a2.pvd", bytes); }
};

QLabel* factLabel(QWidget& w)
{
    return w.findChild<QLabel*>("alabel");
}

TEST(QtDidYouKnow, ShowsAFactFromTheFile)
{
    DidWindow d;
    d.write("Tags fade in sunlight.\r\nA tush tag | is sewn in.\r\nKeep them dry.\r\n");
    // A fixed clock is passed to the window, so chooseFact with the same second must pick the same
    // fact.
    const std::time_t second = 1300000000;
    Tdidyano w(nullptr, d.dir.root(), d.boxes, [=] { return second; });
    showActive(w);

    EXPECT_EQ(w.windowTitle(), "Amazing Info!");
    EXPECT_EQ(w.size(), QSize(373, 229));
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    auto* title = w.findChild<QLabel*>("Label1");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Did you know?");
    EXPECT_EQ(title->font().pixelSize(), 27);
    EXPECT_TRUE(title->font().bold() && title->font().italic());
    EXPECT_EQ(title->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    ASSERT_NE(factLabel(w), nullptr);
    EXPECT_EQ(factLabel(w)->size(), QSize(307, 113));
    EXPECT_EQ(factLabel(w)->text().toStdString(), chooseFact(d.dir.root(), second));
    EXPECT_TRUE(d.boxes.shown.empty());

    w.findChild<QPushButton*>("BitBtn1")->click();
    EXPECT_FALSE(w.isVisible());
}

TEST(QtDidYouKnow, FactIsShownAsPlainText)
{
    DidWindow d;
    d.write("<b>Bold</b> & brave\r\n");
    Tdidyano w(nullptr, d.dir.root(), d.boxes);
    showActive(w);
    // Markup and the ampersand appear exactly as typed, because the label shows plain text.
    EXPECT_EQ(factLabel(w)->text(), "<b>Bold</b> & brave");
    EXPECT_EQ(factLabel(w)->textFormat(), Qt::PlainText);
}

TEST(QtDidYouKnow, MissingFileShowsTheErrorAndStaysOpenEmpty)
{
    DidWindow d;
    Tdidyano w(nullptr, d.dir.root(), d.boxes);
    showActive(w);
    // Pending events are processed before the message boxes are checked.
    QApplication::processEvents();
    EXPECT_EQ(d.boxes.texts(), std::vector<std::string>{"Cannot open file " + d.dir.path +
                                                        "/a2.pvd\nNo such file or directory"});
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(factLabel(w)->text(), "");
}

TEST(QtDidYouKnow, EveryShippedFactFitsTheLabel)
{
    StringList facts;
    // The a2.pvd shipped with the program is read from the source tree.
    facts.loadFromFile(Path::fromNative(BW_SOURCE_DIR "/shipped/a2.pvd"));
    ASSERT_GE(facts.count(), 40);
    test::FakeMessageBoxes boxes;
    Tdidyano w(nullptr, Path::fromNative(BW_SOURCE_DIR "/shipped"), boxes);
    QLabel* label = factLabel(w);
    for (const auto& fact : facts.copyLines()) {
        EXPECT_FALSE(fact.empty());
        label->setText(QString::fromLatin1(fact));
        // The height the wrapped text needs at the label's width must not exceed the label's
        // height, so every fact shows in full.
        EXPECT_LE(label->heightForWidth(label->width()), label->height()) << fact;
    }
}

} // namespace
} // namespace bw
