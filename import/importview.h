#pragma once
// What the mapping window shows of an import: the preview's cells, the lines
// of the problem, change and new-entry lists and the count, as UTF-8 texts.
#include <string>
#include <vector>

#include "import/importapply.h"
#include "import/importrows.h"

namespace bw {

// A cell or header of the table as UTF-8, whatever the file's encoding.
std::string shownCell(const CsvTable& table, const std::string& cell);

// The column's field set to field; another column that had it is left
// "not imported", since one field takes one column.
std::vector<ImportField> withFieldAt(std::vector<ImportField> fields, std::size_t column, ImportField field);

// The fields the columns fill, each once, in the order of a record.
std::vector<ImportField> importedFields(const std::vector<ImportField>& fields);

// The field of the record as it will be stored; a pick-list field as the
// entry's text, "(new)" after one the import adds, blank when it is left
// without a selection; notes one line after another, " / " between them.
std::string previewText(const ImportedRecord& record, ImportField field, const PickEntries& lists,
                        const ImportPlan& plan, const ImportChoice& choice);

// "4", or "4 (skipped)" for a problem row that is left out.
std::string previewRowLabel(const ImportedRecord& record, const ImportChoice& choice);

// The lines of the lists, at most `most` each; a last line tells how many
// more there are.
std::vector<std::string> problemLines(const ImportPlan& plan, std::size_t most);
std::vector<std::string> changeLines(const ImportPlan& plan, std::size_t most);
std::vector<std::string> newEntryLines(const ImportPlan& plan, std::size_t most);
bool hasNewEntries(const ImportPlan& plan);

// The records an import with this choice adds.
int importedCount(const ImportPlan& plan, const ImportChoice& choice);
// "3 records will be added; 1 row with problems is skipped."
std::string importSummary(const ImportPlan& plan, const ImportChoice& choice);

DateOrder otherDateOrder(DateOrder order);
// "Month first (12/31/1999)" or "Day first (31/12/1999)".
std::string dateOrderName(DateOrder order);

} // namespace bw
