#pragma once
// The charts window: the money of the collection (or of some of its rows)
// over time, per year, by group, and the story of one record.
#include <QDialog>
#include <array>
#include <string>
#include <vector>

#include "charts/chartsinput.h"

class QChartView;
class QLabel;
class QTabWidget;

namespace bw {

class ChartsWindow : public QDialog {
public:
    ChartsWindow(QWidget* owner, const ChartsInput& input);

    enum Chart { ValueOverTimeChart, PerYearChart, ByManufacturer, ByGeneration, ByCondition, RecordChart, ChartCount };

    void showChart(Chart chart);
    Chart currentChart() const;
    QChartView* view(Chart chart) const { return views_[chart]; }
    QString note(Chart chart) const;

    // The shown chart to a file; false, with the reason in error, when it
    // cannot be written.
    bool savePng(const QString& path, QString* error = nullptr) const;
    bool saveSvg(const QString& path, QString* error = nullptr) const;

private:
    void addChart(Chart chart, const QString& title, QChartView* view, const std::vector<std::string>& notes);
    void askAndSave(bool svg);

    QTabWidget* tabs_ = nullptr;
    std::array<QChartView*, ChartCount> views_{};
    std::array<QLabel*, ChartCount> notes_{};
};

// Modal over owner; keeps its size and place in the program's own settings
// file in appDir.
void showChartsWindow(QWidget* owner, const ChartsInput& input, const Path& appDir);

} // namespace bw
