/*
 * Builds the modal charts dialog from a ChartsInput. The constructor computes each chart's numbers
 * with valueOverTime, moneyPerYear, groupBy and recordStory, turns each into a QChart through a
 * *View helper, and hands it to addChart, which adds one tab. addChart also stores the view and
 * its note label in arrays indexed by the Chart enum. Tabs must be added in enum order, because
 * currentChart and showChart treat the tab index and the enum value as the same number. The PNG
 * and SVG buttons render the current tab into a memory buffer and write it whole. Money stays in
 * integer cents until money turns it into doubles for plotting.
 */
#include "charts/chartswindow_qt.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QScatterSeries>
#include <QSvgGenerator>
#include <QTabWidget>
#include <QValueAxis>
#include <QVBoxLayout>

#include "platform/fonts_qt.h"
#include "platform/path_qt.h"
#include "platform/savedialog_qt.h"
#include "platform/style_qt.h"
#include "platform/windowplace_qt.h"
#include "store/record.h"

namespace bw {

namespace {

// The program's colours: the coins, the chest's wood, the ledger's green rules
// and its red margin.
const QColor kGold(214, 165, 50);
const QColor kWood(133, 76, 34);
const QColor kGreen(60, 130, 90);
const QColor kRed(190, 70, 60);

// Cents to currency units for the axes only, e.g. 1250 becomes 12.5.
double money(Cents cents)
{
    return static_cast<double>(cents) / 100.0;
}

// The axis shows local time, so a day is placed at its local midnight.
qint64 msecs(Day day)
{
    // The Day goes through year_month_day into a QDate, because only QDate gives the local
    // midnight the axis needs.
    const std::chrono::year_month_day ymd{day};
    const QDate date(static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
                     static_cast<int>(static_cast<unsigned>(ymd.day())));
    return date.startOfDay().toMSecsSinceEpoch();
}

QChart* newChart(const QString& title)
{
    auto* chart = new QChart;
    chart->setTitle(title);
    chart->setTitleFont(formFont(true));
    chart->setBackgroundBrush(windowColour());
    // The plot area is lightened slightly from the info colour so it stands apart from the window
    // background.
    chart->setPlotAreaBackgroundBrush(infoColour().lighter(104));
    chart->setPlotAreaBackgroundVisible(true);
    // Money reads with "." whatever the locale.
    chart->setLocalizeNumbers(false);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignBottom);
    return chart;
}

QValueAxis* moneyAxis(const QString& title)
{
    auto* axis = new QValueAxis;
    axis->setLabelFormat("%.2f");
    axis->setTitleText(title);
    return axis;
}

QDateTimeAxis* dateAxis()
{
    auto* axis = new QDateTimeAxis;
    axis->setFormat("yyyy-MM-dd");
    axis->setTickCount(6);
    return axis;
}

// A range with a little room, so that a single point or a flat line shows.
void fitMoney(QValueAxis* axis, double low, double high)
{
    // The lower bound is never above zero, so the axis always shows the origin. If every value is
    // 0, high equals low and is widened by one unit. Then 5% headroom is added on top: low 0 and
    // high 40 give 0 to 42, before applyNiceNumbers rounds the ends outward.
    low = std::min(low, 0.0);
    if (high <= low)
        high = low + 1.0;
    axis->setRange(low, high + (high - low) * 0.05);
    axis->applyNiceNumbers();
}

void fitDates(QDateTimeAxis* axis, qint64 first, qint64 last)
{
    // One day in milliseconds. A single day, or a reversed range, is widened to one day. Each side
    // is then padded by a fortieth of the span or one day, whichever is more. A 400-day span gets
    // 10 days each side; a single day ends up shown as three days.
    const qint64 day = 24LL * 60 * 60 * 1000;
    if (last <= first)
        last = first + day;
    const qint64 pad = std::max(day, (last - first) / 40);
    axis->setRange(QDateTime::fromMSecsSinceEpoch(first - pad), QDateTime::fromMSecsSinceEpoch(last + pad));
}

QChartView* viewOf(QChart* chart)
{
    auto* view = new QChartView(chart);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(480, 320);
    return view;
}

QChartView* valueOverTimeView(const ValueOverTime& v)
{
    QChart* chart = newChart("Market value of the collection over time");
    auto* line = new QLineSeries;
    line->setName("Market value");
    line->setPen(QPen(kWood, 2));
    // A step for each change: the value holds until the next date.
    double low = 0, high = 0;
    for (std::size_t i = 0; i < v.points.size(); ++i) {
        const auto& p = v.points[i];
        // Before each new value, a point at the previous value on the new day draws a vertical
        // step. Values 10 then 15 give (d1,10) (d2,10) (d2,15) rather than a slope.
        if (i > 0)
            line->append(msecs(p.day), money(v.points[i - 1].cents));
        line->append(msecs(p.day), money(p.cents));
        low = std::min(low, money(p.cents));
        high = std::max(high, money(p.cents));
    }
    chart->addSeries(line);
    auto* x = dateAxis();
    auto* y = moneyAxis("Value");
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    line->attachAxis(x);
    line->attachAxis(y);
    // With no points, the date axis keeps its default range.
    if (!v.points.empty())
        fitDates(x, msecs(v.points.front().day), msecs(v.points.back().day));
    fitMoney(y, low, high);
    return viewOf(chart);
}

QChartView* perYearView(const MoneyPerYear& m)
{
    QChart* chart = newChart("Money spent and received per year");
    auto* spent = new QBarSet("Spent");
    auto* received = new QBarSet("Received");
    spent->setColor(kRed);
    received->setColor(kGreen);
    auto* balance = new QLineSeries;
    balance->setName("Balance (received minus spent)");
    balance->setPen(QPen(kWood, 2));
    balance->setPointsVisible(true);
    QStringList years;
    double low = 0, high = 0;
    // The balance point uses the year's position i as x, so it sits over that year's bar category.
    for (std::size_t i = 0; i < m.years.size(); ++i) {
        const YearMoney& y = m.years[i];
        years << QString::number(y.year);
        *spent << money(y.spent);
        *received << money(y.received);
        balance->append(static_cast<double>(i), money(y.balance));
        // Only the balance can go below zero; spent and received come from prices that moneyCents
        // never reads as negative.
        low = std::min({low, money(y.balance)});
        high = std::max({high, money(y.spent), money(y.received), money(y.balance)});
    }
    auto* bars = new QBarSeries;
    bars->append(spent);
    bars->append(received);
    chart->addSeries(bars);
    chart->addSeries(balance);
    auto* x = new QBarCategoryAxis;
    x->append(years);
    auto* y = moneyAxis("Money");
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries* s : {static_cast<QAbstractSeries*>(bars), static_cast<QAbstractSeries*>(balance)}) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
    fitMoney(y, low, high);
    return viewOf(chart);
}

QString groupName(const std::vector<std::string>& names, int index)
{
    // -1 stands for no group. An index past the known texts is shown as its number.
    if (index < 0)
        return "(none)";
    if (index < static_cast<int>(names.size()))
        return QString::fromLatin1(names[static_cast<std::size_t>(index)]);
    return QString::number(index);
}

QChartView* groupView(const QString& title, const std::vector<Group>& groups, const std::vector<std::string>& names)
{
    QChart* chart = newChart(title);
    auto* value = new QBarSet("Market value");
    value->setColor(kGold);
    value->setBorderColor(kWood);
    auto* count = new QLineSeries;
    count->setName("Records");
    count->setPen(QPen(kGreen, 2));
    count->setPointsVisible(true);
    QStringList labels;
    double high = 0;
    int most = 0;
    // The groups arrive sorted by index. The record count goes on its own right-hand axis, n,
    // which runs from 0 to the largest count, or to at least 1 so an empty chart still has a valid
    // range.
    for (std::size_t i = 0; i < groups.size(); ++i) {
        labels << groupName(names, groups[i].index);
        *value << money(groups[i].value);
        count->append(static_cast<double>(i), groups[i].count);
        high = std::max(high, money(groups[i].value));
        most = std::max(most, groups[i].count);
    }
    auto* bars = new QBarSeries;
    bars->append(value);
    chart->addSeries(bars);
    chart->addSeries(count);
    auto* x = new QBarCategoryAxis;
    x->append(labels);
    auto* y = moneyAxis("Market value");
    auto* n = new QValueAxis;
    n->setLabelFormat("%d");
    n->setTitleText("Records");
    n->setRange(0, std::max(1, most));
    n->applyNiceNumbers();
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    chart->addAxis(n, Qt::AlignRight);
    bars->attachAxis(x);
    bars->attachAxis(y);
    count->attachAxis(x);
    count->attachAxis(n);
    // Market values are never negative here, so the money axis starts at zero.
    fitMoney(y, 0, high);
    return viewOf(chart);
}

QChartView* recordView(const QString& name, const RecordStory& story)
{
    // An empty name means no record was given; the title then stays generic.
    QChart* chart = newChart(name.isEmpty() ? QString("Value history of the record")
                                            : "Value history of " + name);
    auto* line = new QLineSeries;
    line->setName("Market value");
    line->setPen(QPen(kWood, 2));
    line->setPointsVisible(true);
    std::vector<qint64> days;
    double low = 0, high = 0;
    // Every plotted day and amount, from the history line and from the markers, goes through note,
    // so both axes cover all of them.
    const auto note = [&](const DatedCents& p) {
        days.push_back(msecs(p.day));
        low = std::min(low, money(p.cents));
        high = std::max(high, money(p.cents));
    };
    for (const DatedCents& p : story.values) {
        line->append(msecs(p.day), money(p.cents));
        note(p);
    }
    chart->addSeries(line);
    auto* x = dateAxis();
    auto* y = moneyAxis("Money");
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    line->attachAxis(x);
    line->attachAxis(y);
    // Each marker is a one-point scatter series. Its name carries the amount, so the legend reads
    // like "Purchase price 12.50". A purchase or sale that is absent adds nothing.
    const auto marker = [&](const std::optional<DatedCents>& at, const QString& label, QColor colour) {
        if (!at)
            return;
        auto* s = new QScatterSeries;
        s->setName(label + " " + QString::fromLatin1(centsText(at->cents)));
        s->setColor(colour);
        s->setMarkerSize(12);
        s->append(msecs(at->day), money(at->cents));
        chart->addSeries(s);
        s->attachAxis(x);
        s->attachAxis(y);
        note(*at);
    };
    marker(story.purchase, "Purchase price", kRed);
    marker(story.sale, "Selling price", kGreen);
    // days is empty when the record has neither history nor markers; the date axis then keeps its
    // default range.
    if (!days.empty())
        fitDates(x, *std::min_element(days.begin(), days.end()), *std::max_element(days.begin(), days.end()));
    fitMoney(y, low, high);
    return viewOf(chart);
}

QString gainText(const Gain& g)
{
    return QString("Realised gain: %1 (%2 sold)    Unrealised gain: %3 (%4 held)")
        .arg(QString::fromLatin1(centsText(g.realised)))
        .arg(g.sold)
        .arg(QString::fromLatin1(centsText(g.unrealised)))
        .arg(g.held);
}

bool writeWhole(const QString& path, const QByteArray& bytes, QString* error)
{
    // QSaveFile writes to a temporary file and replaces path only on commit, so a failed write
    // leaves any existing file as it was. error may be null.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace

// Tabs are added in the same order as the Chart enum; views_ and notes_ are filled by addChart in
// step with them.
ChartsWindow::ChartsWindow(QWidget* owner, const ChartsInput& input) : QDialog(owner)
{
    useOwnLook(this);
    setObjectName("charts");
    setWindowTitle("Charts");
    setSizeGripEnabled(true);

    auto* layout = new QVBoxLayout(this);
    auto* scope = new QLabel(QString::fromLatin1("Covers " + input.scope + "."), this);
    scope->setObjectName("scope");
    layout->addWidget(scope);
    // The gain line covers only the rows in source.records, the same rows as the scope label.
    auto* gain = new QLabel(gainText(gainOf(input.source.records)), this);
    gain->setObjectName("gain");
    layout->addWidget(gain);

    tabs_ = new QTabWidget(this);
    layout->addWidget(tabs_, 1);

    const ChartSource& src = input.source;
    const auto overTime = valueOverTime(src);
    addChart(ValueOverTimeChart, "Value over time", valueOverTimeView(overTime), leftOutNotes(overTime.leftOut));
    const auto perYear = moneyPerYear(src);
    addChart(PerYearChart, "Spent and received", perYearView(perYear), leftOutNotes(perYear.leftOut));
    addChart(ByManufacturer, "By manufacturer",
             groupView("Market value and records by manufacturer", groupBy(src, FManufacturer), input.groupNames[0]),
             {});
    addChart(ByGeneration, "By generation",
             groupView("Market value and records by generation", groupBy(src, FGeneration), input.groupNames[1]),
             {});
    addChart(ByCondition, "By condition",
             groupView("Market value and records by general condition", groupBy(src, FGeneralCondition),
                       input.groupNames[2]),
             {});
    RecordStory story;
    // With no record line, the story stays empty and the last tab shows an empty chart under the
    // generic title.
    if (!input.recordLine.empty())
        story = recordStory(input.recordLine, src.history, src.order);
    addChart(RecordChart, "One record", recordView(QString::fromLatin1(input.recordName), story),
             leftOutNotes(story.leftOut));

    auto* buttons = new QHBoxLayout;
    auto* png = new QPushButton("Save as PNG...", this);
    png->setObjectName("savepng");
    auto* svg = new QPushButton("Save as SVG...", this);
    svg->setObjectName("savesvg");
    auto* close = new QPushButton("Close", this);
    close->setObjectName("close");
    close->setDefault(true);
    buttons->addWidget(png);
    buttons->addWidget(svg);
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(png, &QPushButton::clicked, this, [this] { askAndSave(false); });
    connect(svg, &QPushButton::clicked, this, [this] { askAndSave(true); });
    // Close accepts the dialog, which ends exec in showChartsWindow.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    resize(760, 560);
}

// The chart's enum value names both widgets, as "chartN" and "noteN", so they can be found by
// object name. The note label lists the left-out counts one per line and is hidden when there are
// none.
void ChartsWindow::addChart(Chart chart, const QString& title, QChartView* view, const std::vector<std::string>& notes)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    view->setObjectName(QString("chart%1").arg(chart));
    layout->addWidget(view, 1);
    QStringList lines;
    for (const auto& n : notes)
        lines << QString::fromLatin1(n);
    auto* note = new QLabel(lines.join("\n"), page);
    note->setObjectName(QString("note%1").arg(chart));
    note->setVisible(!lines.isEmpty());
    layout->addWidget(note);
    views_[chart] = view;
    notes_[chart] = note;
    tabs_->addTab(page, title);
}

void ChartsWindow::showChart(Chart chart)
{
    // The tab index equals the enum value, because addChart was called in enum order.
    tabs_->setCurrentIndex(chart);
}

ChartsWindow::Chart ChartsWindow::currentChart() const
{
    return static_cast<Chart>(tabs_->currentIndex());
}

QString ChartsWindow::note(Chart chart) const
{
    // chart must be below ChartCount, since notes_ is read without a check.
    return notes_[chart]->text();
}

bool ChartsWindow::savePng(const QString& path, QString* error) const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // grab draws the view at its current on-screen size. The picture is built in memory first so
    // that writeWhole writes the file in one piece.
    views_[currentChart()]->grab().save(&buffer, "PNG");
    return writeWhole(path, bytes, error);
}

bool ChartsWindow::saveSvg(const QString& path, QString* error) const
{
    QChartView* view = views_[currentChart()];
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    // The size and view box both match the view, so the SVG's coordinates are the view's pixels.
    svg.setSize(view->size());
    svg.setViewBox(QRect(QPoint(0, 0), view->size()));
    svg.setTitle(view->chart()->title());
    {
        QPainter painter(&svg);
        view->render(&painter);
    }
    return writeWhole(path, bytes, error);
}

void ChartsWindow::askAndSave(bool svg)
{
    QtSaveDialog dialog(this);
    const std::string kind = svg ? "svg" : "png";
    const auto path = dialog.execute(svg ? "Save chart as SVG" : "Save chart as PNG", "chart." + kind,
                                     svg ? "SVG pictures (*.svg)" : "PNG pictures (*.png)");
    // execute gives no path when the dialog is cancelled; nothing is written then.
    if (!path)
        return;
    QString error;
    const QString name = pathToQt(*path);
    if (!(svg ? saveSvg(name, &error) : savePng(name, &error)))
        QMessageBox::critical(this, "Error", "Cannot create file " + name + "\n" + error);
}

void showChartsWindow(QWidget* owner, const ChartsInput& input, const Path& appDir)
{
    // The window lives on the stack. keepWindowPlace is applied before exec, which blocks until
    // the dialog closes.
    ChartsWindow window(owner, input);
    keepWindowPlace(&window, appDir, "charts");
    window.exec();
}

} // namespace bw
