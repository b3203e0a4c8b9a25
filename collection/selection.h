#pragma once
// What the Collection window does with its rows: open one in the main window,
// and the printouts, the export and the figures over a set of them.
#include <string>
#include <vector>

#include "collection/collectionmodel.h"
#include "summaries/finances.h"

namespace bw {

// The records the outputs work on: the selected ones, or with none selected
// the ones the filter shows.
std::vector<int> outputRecords(const std::vector<int>& selected, const std::vector<int>& shown);

// Shows the record in the main window by moving the record slider, so the
// record left is stored exactly as by any slider move.
void openRecord(MainState& st, int record);

// "Print All Beanies" layout, over these records only.
void printSelection(MainState& st, const CollectionModel& model, const std::vector<int>& records);
void pdfSelection(MainState& st, const CollectionModel& model, const std::vector<int>& records);

// The export's file (the same columns) over these records only.
std::string selectionCsv(const MainState& st, const CollectionModel& model, const std::vector<int>& records);
// Asks for a file name first, then writes the file as the export does.
void exportSelection(MainState& st, const CollectionModel& model, const std::vector<int>& records);

FinanceFigures selectionFinances(const CollectionModel& model, const std::vector<int>& records);
// The summary window's title when it shows a selection.
std::string selectionFinancesTitle(int records);

} // namespace bw
