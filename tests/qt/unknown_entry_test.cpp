// The real window with a record naming an entry that a1.pvd lacks: the list
// shows no entry, a greyed word and the reason as its tooltip; the next
// record brings the usual hint back.
#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

#include "editing/picklists.h"
#include "tests/qt/window_fixture.h"

namespace bw {
namespace {

class UnknownEntryWindow : public test::WindowTest {};

TEST_F(UnknownEntryWindow, TheListSaysTheEntryIsUnknown)
{
    test::writeFile(file("a3.pvd"), "AbcDefGh|Bear||||||1.00|0.00|2.00|9|0|0|0|0|\r\n"
                                    "BbcDefGh|Bo||||||1.00|0.00|2.00|1|0|0|0|0|\r\n");
    open();
    const auto asked = QtMessageBoxes::takeAsked();
    ASSERT_EQ(asked.size(), 1u);
    auto* mfg = control<QComboBox>("mfglist");
    const QString usual = control<QComboBox>("genlist")->toolTip();
    EXPECT_EQ(mfg->currentIndex(), -1);
    EXPECT_EQ(mfg->currentText(), QString());
    EXPECT_FALSE(mfg->lineEdit()->placeholderText().isEmpty());
    EXPECT_EQ(mfg->toolTip().toStdString(), unknownEntryHint(9));

    window->state().ui.recordslide->setPosition(1);
    EXPECT_EQ(mfg->currentIndex(), 1);
    EXPECT_TRUE(mfg->lineEdit()->placeholderText().isEmpty());
    EXPECT_EQ(mfg->toolTip(), usual);
}

} // namespace
} // namespace bw
