/*
 * Checks the charts window built from a ChartsInput: its scope and gain labels, that every chart
 * plots points and saves as PNG and SVG with money axes written with a point, that saving into a
 * folder that does not exist fails with a reason, that chartsInput limits the charts to the rows
 * given, and that Ctrl+G in the main window opens the charts modally and keeps their size.
 * sampleInput supplies the three records and value history the first two tests share, and pointsOf
 * counts what a chart plots.
 */
#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QSvgRenderer>
#include <QTest>
#include <QTimer>
#include <QValueAxis>
#include <QXYSeries>
#include <gtest/gtest.h>

#include "charts/chartswindow_qt.h"
#include "platform/settingsfile.h"
#include "tests/harness.h"
#include "tests/qt/window_fixture.h"

namespace bw {
namespace {

// Joins the fields with '|' at fixed positions; every other slot is fixed, so only key, name,
// dates, prices and the mfg field vary between samples.
std::string rec(const std::string& key, const std::string& name, const std::string& bought, const std::string& paid,
                const std::string& value, const std::string& mfg)
{
    return key + "|" + name + "|s|||" + bought + "||" + paid + "||" + value + "|" + mfg + "|0|1|0|0|";
}

ChartsInput sampleInput()
{
    ChartsInput in;
    // Dates read month first, so "06152021" is June 15, 2021; Owl's "0601" is too short to be a
    // full date, and it is the one record the value-over-time note counts.
    in.source.order = DateOrder::MonthFirst;
    in.source.records = {rec("AAAAAAAA", "Bear", "01012020", "10.00", "20.00", "0"),
                         rec("BBBBBBBB", "Frog", "06152021", "4.00", "5.00", "1"),
                         rec("CCCCCCCC", "Owl", "0601", "3.00", "3.00", "1")};
    // History lines are key|date|value; two follow Bear and one follows Frog.
    in.source.history = {"AAAAAAAA|2020-06-01|15.00", "AAAAAAAA|2022-01-01|20.00", "BBBBBBBB|2021-07-01|5.00"};
    in.scope = "the whole collection";
    in.groupNames = {std::vector<std::string>{"Ty", "Other"}, {"1st"}, {"Mint", "Good"}};
    // recordLine and recordName choose the record the record chart shows.
    in.recordLine = in.source.records[0];
    in.recordName = "Bear";
    return in;
}

// XY series add their point counts, while a bar series adds the length of its first bar set only,
// or zero when it has no sets; any series with data makes the total positive.
int pointsOf(QChart* chart)
{
    int points = 0;
    for (QAbstractSeries* s : chart->series()) {
        if (auto* xy = qobject_cast<QXYSeries*>(s))
            points += xy->count();
        else if (auto* bars = qobject_cast<QBarSeries*>(s))
            points += bars->count() > 0 ? bars->barSets().front()->count() : 0;
    }
    return points;
}

TEST(QtCharts, EveryChartShowsAndSavesAsPngAndSvg)
{
    // A locale with a decimal comma: the axes must still read with ".".
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    test::TempDir dir;
    ChartsWindow w(nullptr, sampleInput());
    w.show();
    EXPECT_EQ(w.findChild<QLabel*>("scope")->text(), "Covers the whole collection.");
    // Realised: none sold. Unrealised: 10.00 + 1.00 + 0.00.
    EXPECT_EQ(w.findChild<QLabel*>("gain")->text(),
              "Realised gain: 0.00 (0 sold)    Unrealised gain: 11.00 (3 held)");

    // Each chart is shown in turn; processEvents lets the view lay out, so its visibility and size
    // are final before anything is saved.
    for (int c = 0; c < ChartsWindow::ChartCount; ++c) {
        const auto chart = static_cast<ChartsWindow::Chart>(c);
        w.showChart(chart);
        QApplication::processEvents();
        QChartView* view = w.view(chart);
        ASSERT_TRUE(view->isVisible()) << c;
        EXPECT_GT(pointsOf(view->chart()), 0) << c;
        for (QAbstractAxis* axis : view->chart()->axes(Qt::Vertical)) {
            auto* money = qobject_cast<QValueAxis*>(axis);
            // Money axes are value axes other than the one titled "Records", which counts records
            // and is not held to two decimals.
            if (money && money->titleText() != "Records") {
                EXPECT_EQ(money->labelFormat(), "%.2f") << c;
            }
        }

        const QString png = QString::fromStdString(dir.path) + QString("/chart%1.png").arg(c);
        const QString svg = QString::fromStdString(dir.path) + QString("/chart%1.svg").arg(c);
        QString error;
        ASSERT_TRUE(w.savePng(png, &error)) << error.toStdString();
        ASSERT_TRUE(w.saveSvg(svg, &error)) << error.toStdString();
        const QImage image(png);
        // The PNG is the view as it stands, so the image must have the view's size.
        EXPECT_EQ(image.size(), view->size()) << c;
        QSvgRenderer renderer(svg);
        EXPECT_TRUE(renderer.isValid()) << c;
        QFile svgFile(svg);
        ASSERT_TRUE(svgFile.open(QIODevice::ReadOnly));
        const QByteArray text = svgFile.readAll();
        // The chart's own title and axis numbers with a point are in the drawing.
        EXPECT_TRUE(text.contains(view->chart()->title().toUtf8())) << c;
        // Only the value-over-time chart is searched for its axis numbers; ".00<" or ".00 <" is a
        // number with a point ending a text element of the SVG.
        if (c != ChartsWindow::ValueOverTimeChart)
            continue;
        EXPECT_TRUE(text.contains(".00<") || text.contains(".00 <")) << "money axis without '.'";
        EXPECT_FALSE(text.contains(",00")) << "money axis with the locale's comma";
    }
    EXPECT_EQ(w.note(ChartsWindow::ValueOverTimeChart), "1 record without a full purchase date");
    QLocale::setDefault(before);
}

TEST(QtCharts, SavingWhereNoFileCanBeMadeGivesTheReason)
{
    ChartsWindow w(nullptr, sampleInput());
    w.show();
    QString error;
    // The folder does not exist, so the file cannot be made and error must carry the reason.
    EXPECT_FALSE(w.savePng("/nonexistent-folder/chart.png", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(w.saveSvg("/nonexistent-folder/chart.svg", &error));
}

TEST(QtCharts, CoversTheRowsItIsGiven)
{
    test::Harness h;
    const auto in = sampleInput();
    // Records go in sampleInput order, so row 1 is Frog and row 2 Owl; only Bear's first history
    // line is added.
    for (const auto& line : in.source.records)
        h.st.RecordList.add(line);
    h.st.valueHistory.list().add(in.source.history[0]);
    // Rows 1 and 2 with the flag true give the "selected" scope; gain traced: Frog 5.00 - 4.00 =
    // 1.00, Owl 3.00 - 3.00 = 0.00, total 1.00 over 2 held.
    const ChartsInput some = chartsInput(h.st, {1, 2}, true);
    ChartsWindow w(nullptr, some);
    w.show();
    EXPECT_EQ(w.findChild<QLabel*>("scope")->text(), "Covers 2 selected records.");
    EXPECT_EQ(w.findChild<QLabel*>("gain")->text(),
              "Realised gain: 0.00 (0 sold)    Unrealised gain: 1.00 (2 held)");
    // The first of the rows is the record of the last chart.
    EXPECT_TRUE(w.view(ChartsWindow::RecordChart)->chart()->title().endsWith("Frog"));
    // Only Frog (bought 2021) counts over time: Owl has half a purchase date.
    auto* line = qobject_cast<QLineSeries*>(w.view(ChartsWindow::ValueOverTimeChart)->chart()->series().front());
    ASSERT_NE(line, nullptr);
    ASSERT_FALSE(line->points().isEmpty());
    // The line ends at Frog's market value of 5.00.
    EXPECT_DOUBLE_EQ(line->points().back().y(), 5.0);
}

} // namespace
} // namespace bw

namespace bw::test {
namespace {

class ChartsKey : public WindowTest {};

TEST_F(ChartsKey, CtrlGOpensTheChartsOfTheWholeCollectionAndKeepsTheirPlace)
{
    writeRecords(3);
    open();
    // Key clicks reach only the active window, so the main window must be active for Ctrl+G to
    // open the charts.
    QApplication::setActiveWindow(window.get());
    QString scope, record;
    QSize size;
    bool shown = false;
    // The window is modal: look at it and close it from inside its loop.
    QTimer::singleShot(0, [&] {
        auto* charts = dynamic_cast<ChartsWindow*>(QApplication::activeModalWidget());
        // With no charts window up, shown stays false and the assertion below fails.
        if (!charts)
            return;
        shown = true;
        scope = charts->findChild<QLabel*>("scope")->text();
        record = charts->view(ChartsWindow::RecordChart)->chart()->title();
        charts->resize(700, 500);
        size = charts->size();
        charts->accept();
    });
    QTest::keyClick(control("nameedit"), Qt::Key_G, Qt::ControlModifier);
    ASSERT_TRUE(shown);
    EXPECT_EQ(scope, "Covers the whole collection.");
    EXPECT_EQ(record, "Value history of Bean 1");
    // Its size is kept in the program's own settings file, not in bindle.ini.
    const auto kept = readSettingsSection(window->state().appDir, "charts");
    ASSERT_TRUE(kept);
    // placeFromText yields four numbers; elements 2 and 3 are width and height, so the 700 by 500
    // resize must have been written when the window closed.
    const auto place = placeFromText(settingValue(*kept, "geometry").value_or(""));
    ASSERT_TRUE(place);
    EXPECT_EQ((*place)[2], 700);
    EXPECT_EQ((*place)[3], 500);
    EXPECT_FALSE(std::filesystem::exists(file("bindle.ini")));
}

} // namespace
} // namespace bw::test
