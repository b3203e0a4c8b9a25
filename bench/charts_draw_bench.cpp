// How long the charts window takes to work out and draw the value over time
// of 100,000 records with ten values each: from opening to a finished picture.
#include <QApplication>
#include <QChartView>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <ctime>

#include "bench/chart_data.h"
#include "charts/chartswindow_qt.h"
#include "state/mainstate.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    bw::ChartsInput in;
    in.source = bw::bench::largeChartSource();
    in.scope = "the whole collection";
    in.recordLine = in.source.records.front();
    // What Ctrl+G gathers from the run: the records and the history as of now.
    bw::MainState st;
    for (const auto& line : in.source.records)
        st.RecordList.add(line);
    for (const auto& line : in.source.history)
        st.valueHistory.list().add(line);
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer timer;
        timer.start();
        const std::clock_t cpu = std::clock();
        const bw::ChartsInput gathered = bw::chartsInput(st);
        const qint64 gathering = timer.elapsed();
        bw::ChartsWindow window(nullptr, gathered);
        window.resize(900, 640);
        window.show();
        QApplication::processEvents();
        QChartView* view = window.view(bw::ChartsWindow::ValueOverTimeChart);
        QImage picture(view->size(), QImage::Format_ARGB32);
        QPainter painter(&picture);
        view->render(&painter);
        painter.end();
        std::printf("charts of %zu records and %zu values: gathered in %lld ms, window made and value over time "
                    "drawn at %lld ms (processor time %ld ms)\n",
                    in.source.records.size(), in.source.history.size(), static_cast<long long>(gathering),
                    static_cast<long long>(timer.elapsed()), (std::clock() - cpu) * 1000 / CLOCKS_PER_SEC);
    }
    return 0;
}
