#include "collection/selection.h"

#include "platform/atomicfile.h"
#include "printing/csvexport.h"
#include "printing/printmenu.h"

namespace bw {

namespace {

std::string beanies(int count)
{
    return std::to_string(count) + (count == 1 ? " Beanie" : " Beanies");
}

} // namespace

std::vector<int> outputRecords(const std::vector<int>& selected, const std::vector<int>& shown)
{
    return selected.empty() ? shown : selected;
}

void openRecord(MainState& st, int record)
{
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
    // The export reads a whole collection: give it one made of these records.
    MainState part;
    auto [lines, notes] = model.listsOf(records);
    part.RecordList = std::move(lines);
    part.NoteList = std::move(notes);
    part.appDir = st.appDir;
    part.dateOrder = st.dateOrder;
    part.ui = st.ui;
    return collectionCsv(part);
}

void exportSelection(MainState& st, const CollectionModel& model, const std::vector<int>& records)
{
    // Composed first: a bad field stops the export before anything is asked.
    const std::string csv = selectionCsv(st, model, records);
    const auto path = st.sys.savefile->execute("Export Selected Beanies as CSV", "Selected Beanies.csv",
                                               "CSV File (*.csv)");
    if (path)
        writeFileAtomically(*path, csv);
}

FinanceFigures selectionFinances(const CollectionModel& model, const std::vector<int>& records)
{
    return computeFinances(model.listsOf(records).first);
}

std::string selectionFinancesTitle(int records)
{
    return "A brief look at finances -- selection of " + beanies(records);
}

} // namespace bw
