// The windows' places and the Collection window's layout, kept in the one
// settings file of the program's own, through the real windows.
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QSettings>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "charts/chartswindow_qt.h"
#include "collection/collectionwindow_qt.h"
#include "platform/settingsfile.h"
#include "platform/windowplace_qt.h"
#include "tests/qt/input.h"
#include "tests/qt/window_fixture.h"

namespace bw::test {
namespace {

class WindowSettings : public WindowTest {
protected:
    void SetUp() override { writeRecords(3); }

    CollectionWindow* collectionByKey()
    {
        QApplication::setActiveWindow(window.get());
        control<QWidget>("nameedit")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::ControlModifier);
        return window->findChild<CollectionWindow*>();
    }

    // Opens the charts by their key; act runs on the modal window before it
    // is closed. False when no charts window came up.
    bool chartsByKey(const std::function<void(ChartsWindow&)>& act)
    {
        bool shown = false;
        QTimer::singleShot(0, [&] {
            auto* charts = dynamic_cast<ChartsWindow*>(QApplication::activeModalWidget());
            if (!charts)
                return;
            shown = true;
            act(*charts);
            charts->accept();
        });
        QApplication::setActiveWindow(window.get());
        control<QWidget>("nameedit")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::ControlModifier);
        return shown;
    }

    QSize chartsSize()
    {
        QSize size;
        EXPECT_TRUE(chartsByKey([&](ChartsWindow& c) { size = c.size(); }));
        return size;
    }

    void restart()
    {
        window.reset();
        open();
    }

    bool exists(const std::string& name) const { return std::filesystem::exists(file(name)); }
};

TEST_F(WindowSettings, LayoutAndPlacesComeBackFromTheOneFile)
{
    open();
    CollectionWindow* c = collectionByKey();
    ASSERT_NE(c, nullptr);
    c->table()->horizontalHeader()->resizeSection(ColStyle, 177);
    c->setGeometry(40, 50, 700, 400);
    c->close();
    ASSERT_TRUE(chartsByKey([](ChartsWindow& charts) { charts.setGeometry(30, 20, 720, 540); }));

    EXPECT_TRUE(exists(SettingsFileName));
    for (const char* other : {"collection.cfg", "windows.ini", "bindle.ini"})
        EXPECT_FALSE(exists(other)) << other;
    const std::string text = readFile(file(SettingsFileName));
    EXPECT_NE(text.find("[collection]"), std::string::npos) << text;
    EXPECT_NE(text.find("[charts]\ngeometry=30,20,720,540\n"), std::string::npos) << text;

    restart();
    c = collectionByKey();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->table()->horizontalHeader()->sectionSize(ColStyle), 177);
    EXPECT_EQ(c->geometry(), QRect(40, 50, 700, 400));
    c->close();
    QRect charts;
    ASSERT_TRUE(chartsByKey([&](ChartsWindow& w) { charts = w.geometry(); }));
    EXPECT_EQ(charts, QRect(30, 20, 720, 540));
}

TEST_F(WindowSettings, AnEarlierVersionsFilesAreReadUntilTheWindowsAreLeftOnce)
{
    // What an earlier version left: its own file for the Collection window,
    // and Qt's geometry of the charts in windows.ini.
    const auto writeOld = [&](int styleWidth, QSize chartsSize) {
        CollectionLayout old;
        old.width[ColStyle] = styleWidth;
        writeFile(file(OldCollectionSettingsFile), layoutText(old));
        QDialog d;
        d.resize(chartsSize);
        d.show();
        QSettings settings(QString::fromStdString(file("windows.ini")), QSettings::IniFormat);
        settings.setValue("charts/geometry", d.saveGeometry());
    };
    writeOld(133, QSize(700, 520));
    open();
    CollectionWindow* c = collectionByKey();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->table()->horizontalHeader()->sectionSize(ColStyle), 133);
    c->close();
    EXPECT_EQ(chartsSize(), QSize(700, 520));

    // Both windows are in the new file now: what the old files say later is
    // not read again. They stay, for an earlier version on the same folder.
    writeOld(99, QSize(650, 500));
    restart();
    c = collectionByKey();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->table()->horizontalHeader()->sectionSize(ColStyle), 133);
    c->close();
    EXPECT_EQ(chartsSize(), QSize(700, 520));
    EXPECT_TRUE(exists(OldCollectionSettingsFile));
    EXPECT_TRUE(exists("windows.ini"));
}

TEST_F(WindowSettings, ASettingsFileThatCannotBeWrittenStopsNoWindowAndNoCommand)
{
    // A folder in the file's place: nothing can be read from or renamed onto it.
    std::filesystem::create_directory(file(SettingsFileName));
    open();
    CollectionWindow* c = collectionByKey();
    ASSERT_NE(c, nullptr);
    c->table()->horizontalHeader()->resizeSection(ColStyle, 177);
    c->close();
    EXPECT_TRUE(chartsByKey([](ChartsWindow&) {}));
    c = collectionByKey();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->isVisible());

    // The collection's own writes go on as ever, without a word about the layout.
    QtMessageBoxes::takeAsked();
    control<QLineEdit>("nameedit")->setText("Renamed");
    click(control<QWidget>("savebutt"), QPoint(16, 16));
    EXPECT_NE(readFile(file("a3.pvd")).find("|Renamed|"), std::string::npos);
    EXPECT_TRUE(QtMessageBoxes::takeAsked().empty());
    c->close();
    EXPECT_TRUE(std::filesystem::is_directory(file(SettingsFileName)));
}

// The one call a new window makes to come back where it was left.
TEST_F(WindowSettings, AnyWindowKeepsItsPlaceWithOneCall)
{
    const Path appDir = Path::fromNative(home);
    {
        QDialog first;
        keepWindowPlace(&first, appDir, "import");
        QTimer::singleShot(0, [&] {
            first.setGeometry(60, 70, 420, 310);
            first.accept();
        });
        first.exec();
    }
    QDialog second;
    second.resize(200, 100);
    keepWindowPlace(&second, appDir, "import");
    EXPECT_EQ(second.geometry(), QRect(60, 70, 420, 310));
    EXPECT_FALSE(second.windowState() & Qt::WindowMaximized);
    // Left maximised: maximised again.
    QTimer::singleShot(0, [&] {
        second.showMaximized();
        second.accept();
    });
    second.exec();
    QDialog maximised;
    keepWindowPlace(&maximised, appDir, "import");
    EXPECT_TRUE(maximised.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(maximised.normalGeometry(), QRect(60, 70, 420, 310));
    // A place on no screen any more keeps only its size.
    ASSERT_TRUE(writeSettingsSection(appDir, "import", {{"geometry", "-90000,-90000,430,320"}}));
    QDialog third;
    keepWindowPlace(&third, appDir, "import");
    EXPECT_EQ(third.size(), QSize(430, 320));
    EXPECT_NE(third.pos(), QPoint(-90000, -90000));
}

} // namespace
} // namespace bw::test
