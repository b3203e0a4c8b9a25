#pragma once
// The collection as a UTF-8 CSV file (RFC 4180): one header row, then one row
// per record in the order of RecordList.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "state/mainstate.h"

namespace bw {

// The cell as written: one that begins with "=", "+", "-", "@", tab or CR
// gets a leading apostrophe, so that a spreadsheet shows it as text.
std::string neutralCell(const std::string& text);

// One row: cells (neutralCell) joined by ",", ended by CR LF. A field holding a comma, a
// quote, CR or LF is quoted, its quotes doubled.
std::string csvRow(const std::vector<std::string>& fields);

// "yyyy-mm-dd" of a stored date text read in `order`; "" unless it is eight
// digits naming a real day.
std::string isoDate(const std::string& date, DateOrder order);

// A date cell: the full date as isoDate; a date that names no calendar day
// as the window shows it ("00/00/1996").
std::string csvDate(const std::string& date, DateOrder order);

// Where the file's bytes go, about a megabyte at a time.
using CsvOut = std::function<void(std::string_view bytes)>;

// The file of these records and their notes, handed to out in order. The five
// pick-list fields are written as their entries' texts (st's lists); the notes
// of a record, in their order, joined by line feeds. progress (may be null)
// counts records; false when it was cancelled, and nothing more is handed on.
bool writeCollectionCsv(const MainState& st, const StringList& records, const StringList& notes,
                        const CsvOut& out, IProgress* progress = nullptr);

// The whole file of st's collection.
std::string collectionCsv(const MainState& st);

// Writes the file of these records to path, with the progress window (Cancel)
// when it takes a while. Only a whole file is put in place: cancelled or
// failed, any file at path stays as it was and nothing else is left there.
void saveCsv(MainState& st, const Path& path, const StringList& records, const StringList& notes);

// "Export Collection as CSV...": asks for a file name first, then writes it
// (saveCsv).
void exportcsvClick(MainState& st);

} // namespace bw
