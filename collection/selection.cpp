/*
 * Carries out the Collection window's actions on a list of record indices. Each output asks the
 * CollectionModel for listsOf those records and hands on the first list, and for the CSV the
 * second as well, to the printing, export or finance code. openRecord instead moves the main
 * window's record slider.
 */
#include "collection/selection.h"

#include "printing/csvexport.h"
#include "printing/printmenu.h"

namespace bw {

namespace {

std::string beanies(int count)
{
    // beanies(1) gives "1 Beanie", beanies(0) gives "0 Beanies".
    return std::to_string(count) + (count == 1 ? " Beanie" : " Beanies");
}

} // namespace

std::vector<int> outputRecords(const std::vector<int>& selected, const std::vector<int>& shown)
{
    // The selection wins; with it empty the shown list is returned, which may itself be empty.
    return selected.empty() ? shown : selected;
}

void openRecord(MainState& st, int record)
{
    // An index outside RecordList is ignored and leaves the slider where it is.
    if (record < 0 || record >= st.RecordList.count())
        return;
    st.ui.recordslide->setPosition(record);
}

void printSelection(MainState& st, const CollectionModel& model, const std::vector<int>& records)
{
    printRecordLines(st, model.listsOf(records).first);
}

void pdfSelection(MainState& st, const CollectionModel& model, const std::vector<int>& records)
{
    pdfRecordLines(st, model.listsOf(records).first, "Selected Beanies");
}

std::string selectionCsv(const MainState& st, const CollectionModel& model, const std::vector<int>& records)
{
    const auto [lines, notes] = model.listsOf(records);
    std::string csv;
    // The writer's bytes are collected in memory instead of going to a file.
    writeCollectionCsv(st, lines, notes, [&csv](std::string_view bytes) { csv += bytes; });
    return csv;
}

void exportSelection(MainState& st, const CollectionModel& model, const std::vector<int>& records)
{
    // Asked first: the lists are gathered only for a file to write.
    const auto path = st.sys.savefile->execute("Export Selected Beanies as CSV", "Selected Beanies.csv",
                                               "CSV File (*.csv)");
    // A cancelled dialog returns before any list is gathered or anything is written.
    if (!path)
        return;
    const auto [lines, notes] = model.listsOf(records);
    saveCsv(st, *path, lines, notes);
}

FinanceFigures selectionFinances(const CollectionModel& model, const std::vector<int>& records)
{
    return computeFinances(model.listsOf(records).first);
}

std::string selectionFinancesTitle(int records)
{
    // selectionFinancesTitle(3) ends in "selection of 3 Beanies".
    return "A brief look at finances -- selection of " + beanies(records);
}

} // namespace bw
