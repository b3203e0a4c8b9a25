// The clickable label of the main window's buttons and pictures and of the
// close-up: what each gesture reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clicklabel_qt.h"
#include "tests/qt/input.h"

namespace bw {
namespace {

// One mouse event to send: its type, its button, and where in the label it lands.
struct Step {
    QEvent::Type type;
    Qt::MouseButton button;
    QPoint at;
};

// reported is the exact sequence of callback strings expected, in order; doubleClickHandler says
// whether onDoubleClick is set.
struct GestureCase {
    const char* name;
    bool doubleClickHandler;
    std::vector<Step> steps;
    std::vector<std::string> reported;
};

// Makes gtest print a case by its name in failures and test names instead of its bytes.
void PrintTo(const GestureCase& c, std::ostream* os)
{
    *os << c.name;
}

// The label is resized to 40 by 40, so (10,10) falls inside it and (80,10) past its right edge.
const QPoint inside(10, 10), outside(80, 10);
constexpr auto Press = QEvent::MouseButtonPress, Release = QEvent::MouseButtonRelease,
               Double = QEvent::MouseButtonDblClick;

class ClickLabelGesture : public ::testing::TestWithParam<GestureCase> {};

TEST_P(ClickLabelGesture, ReportsWhatTheUserDid)
{
    const auto& c = GetParam();
    ClickLabel label;
    label.resize(40, 40);
    std::vector<std::string> reported;
    // Only left and right buttons are sent, so anything not left prints as "Right".
    const auto name = [](Qt::MouseButton b) { return b == Qt::LeftButton ? "Left" : "Right"; };
    label.onClick = [&] { reported.push_back("click"); };
    // Each press reports its button and x, giving strings such as "press Left 10".
    label.onPress = [&](Qt::MouseButton b, QPoint at) {
        reported.push_back(std::string("press ") + name(b) + " " + std::to_string(at.x()));
    };
    // Without this handler onDoubleClick stays unset, and the label must then take the
    // double-click event as an ordinary press.
    if (c.doubleClickHandler)
        label.onDoubleClick = [&](Qt::MouseButton b) {
            reported.push_back(std::string("double ") + name(b));
        };
    for (const Step& s : c.steps)
        test::sendMouse(&label, s.type, s.at, s.button);
    EXPECT_EQ(reported, c.reported);
}

// Traced: a release outside gives no click; a release without its press gives nothing; a right
// press reports but its release gives no click; with a double-click handler the double event
// replaces the second press and its release gives no click, and without one it yields a second
// press and click.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClickLabelGesture,
    ::testing::Values(GestureCase{"LeftClick",
                                  true,
                                  {{Press, Qt::LeftButton, inside}, {Release, Qt::LeftButton, inside}},
                                  {"press Left 10", "click"}},
                      GestureCase{"ReleasedElsewhere",
                                  true,
                                  {{Press, Qt::LeftButton, inside}, {Release, Qt::LeftButton, outside}},
                                  {"press Left 10"}},
                      GestureCase{"ReleaseWithoutItsPress", true, {{Release, Qt::LeftButton, inside}}, {}},
                      GestureCase{"RightClick",
                                  true,
                                  {{Press, Qt::RightButton, inside}, {Release, Qt::RightButton, inside}},
                                  {"press Right 10"}},
                      GestureCase{"DoubleClickReplacesTheSecondPress",
                                  true,
                                  {{Press, Qt::LeftButton, inside},
                                   {Release, Qt::LeftButton, inside},
                                   {Double, Qt::LeftButton, inside},
                                   {Release, Qt::LeftButton, inside}},
                                  {"press Left 10", "click", "double Left"}},
                      GestureCase{"WithoutADoubleClickHandlerTwoClicks",
                                  false,
                                  {{Press, Qt::LeftButton, inside},
                                   {Release, Qt::LeftButton, inside},
                                   {Double, Qt::LeftButton, inside},
                                   {Release, Qt::LeftButton, inside}},
                                  {"press Left 10", "click", "press Left 10", "click"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace bw
