/*
 * Turns an ImportPlan into the UTF-8 texts the mapping window shows: preview cells, row labels,
 * capped lists of problems, changes and new pick entries, and the summary count. Stored texts go
 * through ansiToUtf8 before they are shown. A pick-list field holds a number: below the existing
 * list's size it picks an existing entry, and from there on it indexes plan.newEntries of the same
 * kind. Those new entries are shown only when the choice adds new entries. importedCount and
 * importSummary count rows the same way, leaving out problem rows when skipProblemRows is set.
 */
#include "import/importview.h"

#include <algorithm>

#include "platform/ansi.h"

namespace bw {

namespace {

constexpr int pickKind(ImportField f)
{
    // The pick fields follow Manufacturer in order, so this gives the 0-based index into
    // PickEntries.
    return static_cast<int>(f) - static_cast<int>(ImportField::Manufacturer);
}

bool isPickField(ImportField f)
{
    return f >= ImportField::Manufacturer && f <= ImportField::TushTagCondition;
}

// A cell quoted on one line, cut when long: the lists show one line a row.
std::string quoted(const std::string& cell)
{
    std::string line;
    for (char c : cell)
        line += (c == '\r' || c == '\n' || c == '\t') ? ' ' : c;
    constexpr std::size_t longest = 60;
    if (line.size() > longest) {
        std::size_t cut = longest;
        // Steps back over UTF-8 continuation bytes (10xxxxxx) so the cut falls at a character's
        // start; e.g. a two-byte letter at positions 59 and 60 is cut at 59.
        while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
            --cut; // not inside a UTF-8 character
        line = line.substr(0, cut) + "...";
    }
    return "\"" + line + "\"";
}

std::string plural(std::size_t n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

template <class Item, class Line>
std::vector<std::string> cappedLines(const std::vector<Item>& items, std::size_t most, Line line)
{
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < items.size() && i < most; ++i)
        lines.push_back(line(items[i]));
    // Items beyond most are counted in one last line; e.g. 12 items with most 10 give 10 lines and
    // "... and 2 more".
    if (items.size() > most)
        lines.push_back("... and " + std::to_string(items.size() - most) + " more");
    return lines;
}

std::string rowAndField(int row, ImportField field)
{
    return "Row " + std::to_string(row) + ", " + importFieldName(field) + ": ";
}

} // namespace

std::string shownCell(const CsvTable& table, const std::string& cell)
{
    return table.encoding == CsvEncoding::Utf8 ? cell : ansiToUtf8(cell);
}

std::vector<ImportField> withFieldAt(std::vector<ImportField> fields, std::size_t column, ImportField field)
{
    if (column >= fields.size())
        return fields;
    // Clears the field from every other column first, so one field maps to one column; None may
    // stay in many columns.
    if (field != ImportField::None)
        std::replace(fields.begin(), fields.end(), field, ImportField::None);
    fields[column] = field;
    return fields;
}

std::vector<ImportField> importedFields(const std::vector<ImportField>& fields)
{
    std::vector<ImportField> shown;
    // Starts at 1 to skip None and walks the fields in enum order, so each mapped field appears
    // once whatever the column order.
    for (int f = 1; f < ImportFieldCount; ++f)
        if (std::find(fields.begin(), fields.end(), static_cast<ImportField>(f)) != fields.end())
            shown.push_back(static_cast<ImportField>(f));
    return shown;
}

std::string previewText(const ImportedRecord& record, ImportField field, const PickEntries& lists,
                        const ImportPlan& plan, const ImportChoice& choice)
{
    if (field == ImportField::None)
        return {};
    if (field == ImportField::Notes) {
        std::string joined;
        for (const std::string& line : record.notes)
            joined += (joined.empty() ? "" : " / ") + ansiToUtf8(line);
        return joined;
    }
    const std::string& stored = record.fields[static_cast<int>(field)];
    if (!isPickField(field))
        return ansiToUtf8(stored);
    const int k = pickKind(field);
    // A pick field stores an index as text; a cell that is not a number previews blank.
    int at = -1;
    try {
        at = std::stoi(stored);
    } catch (const std::exception&) {
        return {};
    }
    // Example: with 3 existing entries, 2 shows lists[k][2], while 4 shows newEntries[k][1] with "
    // (new)" when new entries are added and blank otherwise.
    const int base = static_cast<int>(lists[k].size());
    if (at < 0)
        return {};
    if (at < base)
        return ansiToUtf8(lists[k][at]);
    if (!choice.addNewEntries || at - base >= static_cast<int>(plan.newEntries[k].size()))
        return {};
    return ansiToUtf8(plan.newEntries[k][at - base]) + " (new)";
}

std::string previewRowLabel(const ImportedRecord& record, const ImportChoice& choice)
{
    const std::string row = std::to_string(record.row);
    return record.problem && choice.skipProblemRows ? row + " (skipped)" : row;
}

std::vector<std::string> problemLines(const ImportPlan& plan, std::size_t most)
{
    return cappedLines(plan.problems, most, [](const ImportProblem& p) {
        return rowAndField(p.row, p.field) + quoted(p.cell) + " " + p.reason;
    });
}

std::vector<std::string> changeLines(const ImportPlan& plan, std::size_t most)
{
    return cappedLines(plan.changes, most,
                       [](const ImportChange& c) { return rowAndField(c.row, c.field) + c.what; });
}

std::vector<std::string> newEntryLines(const ImportPlan& plan, std::size_t most)
{
    // Gathers all five kinds into one list, kind by kind, before capping, so most bounds the total
    // rather than each kind.
    std::vector<std::string> all;
    for (int k = 0; k < 5; ++k)
        for (const std::string& text : plan.newEntries[k])
            all.push_back(
                importFieldName(static_cast<ImportField>(static_cast<int>(ImportField::Manufacturer) + k)) +
                ": " + ansiToUtf8(text));
    return cappedLines(all, most, [](const std::string& line) { return line; });
}

bool hasNewEntries(const ImportPlan& plan)
{
    return std::any_of(plan.newEntries.begin(), plan.newEntries.end(),
                       [](const std::vector<std::string>& e) { return !e.empty(); });
}

int importedCount(const ImportPlan& plan, const ImportChoice& choice)
{
    return static_cast<int>(
        std::count_if(plan.records.begin(), plan.records.end(),
                      [&](const ImportedRecord& r) { return !(r.problem && choice.skipProblemRows); }));
}

std::string importSummary(const ImportPlan& plan, const ImportChoice& choice)
{
    const auto count = static_cast<std::size_t>(importedCount(plan, choice));
    std::string text = count == 0 ? std::string("No record will be added")
                                  : plural(count, "record", "records") + " will" + " be added";
    // The problem rows left out; this is zero whenever skipProblemRows is off.
    const std::size_t skipped = plan.records.size() - count;
    if (skipped > 0)
        text += "; " + plural(skipped, "row with problems is", "rows with problems are") + " skipped";
    return text + ".";
}

DateOrder otherDateOrder(DateOrder order)
{
    return order == DateOrder::MonthFirst ? DateOrder::DayFirst : DateOrder::MonthFirst;
}

std::string dateOrderName(DateOrder order)
{
    return order == DateOrder::MonthFirst ? "Month first (12/31/1999)" : "Day first (31/12/1999)";
}

} // namespace bw
