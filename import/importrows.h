#pragma once
// Turning the rows of a CSV table into record lines and note lines, with the
// reason for every cell that cannot be stored as it stands.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "import/csvread.h"
#include "import/importfields.h"
#include "platform/printer.h"
#include "store/files.h"
#include "store/record.h"

namespace bw {

// The five pick lists' entries, by kind 1 to 5 at index 0 to 4.
using PickEntries = std::array<std::vector<std::string>, 5>;

struct ImportOptions {
    DateOrder dateOrder = DateOrder::MonthFirst; // the collection's
    bool otherDateOrder = false;                 // read d/m/y dates in the other order
};

// A cell that could not be stored as it stands; its field is left empty.
struct ImportProblem {
    int row = 0; // the row's number in the file, the header being 1
    ImportField field = ImportField::None;
    std::string cell;   // as read (UTF-8 for showing)
    std::string reason; // "names no day", ...
};

// A text that was stored, but changed on the way ("|" left out, ...).
struct ImportChange {
    int row = 0;
    ImportField field = ImportField::None;
    std::string what;
};

struct ImportedRecord {
    int row = 0;
    // The record's fields as they will be stored, by RecordField; the key
    // is made when the records are added.
    std::array<std::string, RecordFieldCount> fields;
    std::vector<std::string> notes; // note texts, one per line
    bool problem = false;
};

struct ImportPlan {
    std::vector<ImportedRecord> records;
    std::vector<ImportProblem> problems;
    std::vector<ImportChange> changes;
    // Pick-list texts that match no entry, by kind, in the order first met;
    // records refer to them by the position they take when added.
    PickEntries newEntries;
    // The user stopped the reading: the plan holds nothing.
    bool cancelled = false;
};

// "12/31/1999", "31.12.1999", "1999-12-31" or "12311999" as the stored date
// text of dateOrder; "" for a blank cell; nothing when it names no day.
// readOrder: how a date with "/", "-" or "." or eight digits is read.
std::optional<std::string> importDate(const std::string& cell, DateOrder readOrder, DateOrder dateOrder);

// The export puts an apostrophe before "=", "+", "-", "@", tab or CR so that
// a spreadsheet does not run it; this takes it off.
std::string withoutGuardApostrophe(const std::string& cell);

// Rows 2 on of the table as records, columns by fields. Blank rows are left
// out. Pick-list texts are matched without regard to case. progress counts
// the table's rows; a cancel gives an empty plan marked cancelled.
ImportPlan planImport(const CsvTable& table, const std::vector<ImportField>& fields, const PickEntries& lists,
                      const ImportOptions& options, IProgress* progress = nullptr);

} // namespace bw
