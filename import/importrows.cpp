/*
 * Turns CSV rows into an import plan: one ImportedRecord for each non-blank row after the header,
 * with its fields in stored record form, plus the problems, the changes and the new pick-list
 * entries. planImport sends each mapped cell through the date, money, pick or text path.
 * PickMatcher gives pick texts the positions they will have, counting new ones after the existing
 * entries. Text goes through utf8ToAnsi and checkFieldText so that it fits what the files hold.
 * Nothing is written here.
 */
#include "import/importrows.h"

#include <algorithm>
#include <unordered_map>

#include "platform/ansi.h"
#include "platform/convert.h"
#include "platform/fieldtext.h"
#include "store/money.h"

namespace bw {

namespace {

bool allDigits(std::string_view s)
{
    return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

bool realDay(int year, int month, int day)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Gregorian leap years: 2000 is one and 1900 is not; year 0 is refused.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return year >= 1 && month >= 1 && month <= 12 && day >= 1 &&
           day <= days[month - 1] + (month == 2 && leap);
}

std::string twoDigits(int n)
{
    // This holds only for 0 to 99, which covers every month and day that passes realDay.
    return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
}

std::string trimmed(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// The parts of a date split at one kind of separator; empty when it has not
// exactly three parts of digits.
std::vector<std::string> dateParts(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        // Splitting keeps empty parts, so "1//2024" fails the digit test and "1/2/3/4" fails on
        // its four parts.
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            break;
        start = at + 1;
    }
    if (parts.size() != 3)
        return {};
    for (const auto& p : parts)
        if (!allDigits(p))
            return {};
    return parts;
}

constexpr RecordField recordField(ImportField f)
{
    // This relies on ImportField and RecordField sharing numbers for the fields both hold, so that
    // Name lands on FName and so on.
    return static_cast<RecordField>(static_cast<int>(f));
}

bool isPick(ImportField f)
{
    return f >= ImportField::Manufacturer && f <= ImportField::TushTagCondition;
}

bool isDate(ImportField f)
{
    return f >= ImportField::Birthday && f <= ImportField::SellDate;
}

bool isMoney(ImportField f)
{
    return f >= ImportField::PurchasePrice && f <= ImportField::MarketValue;
}

// The entries of one pick list, with the ones that are new, by their
// upper-cased text.
class PickMatcher {
public:
    PickMatcher(const std::vector<std::string>& entries, std::vector<std::string>& added)
        : count_(static_cast<int>(entries.size())), added_(added)
    {
        for (int i = count_ - 1; i >= 0; --i)
            positions_[upperAZ(entries[i])] = i; // the first of equal entries wins
    }
    int position(const std::string& text)
    {
        // A new text takes the next free position after the existing and earlier new entries. With
        // 4 entries, the first new text gets 4 and a second gets 5. A later cell differing only in
        // case gets the same position, and the first spelling is the one added.
        const auto [it, isNew] =
            positions_.try_emplace(upperAZ(text), count_ + static_cast<int>(added_.size()));
        if (isNew)
            added_.push_back(text);
        return it->second;
    }

private:
    int count_;
    std::vector<std::string>& added_;
    std::unordered_map<std::string, int> positions_;
};

std::vector<std::string> cellLines(const std::string& cell)
{
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < cell.size(); ++i) {
        if (cell[i] == '\r' || cell[i] == '\n') {
            // CR LF is one break; "a\nb" gives {"a", "b"}, and a cell ending in a break gives an
            // empty last line.
            if (cell[i] == '\r' && i + 1 < cell.size() && cell[i + 1] == '\n')
                ++i;
            lines.push_back(std::move(line));
            line.clear();
        } else {
            line += cell[i];
        }
    }
    lines.push_back(std::move(line));
    return lines;
}

std::string changeText(const FieldText& t)
{
    std::string what;
    const auto add = [&](const char* s) { what += what.empty() ? s : std::string(", ") + s; };
    if (t.lineBreaks)
        add("line break made a blank");
    if (t.bars)
        add("\"|\" left out");
    if (t.controls)
        add("control characters left out");
    return what;
}

} // namespace

std::string withoutGuardApostrophe(const std::string& cell)
{
    // The export guards a text that already looked guarded once more
    // (apostrophes, then one of these): one apostrophe comes off.
    const std::size_t first = cell.find_first_not_of('\'');
    // One leading apostrophe or more must come before one of these characters. "'=1" gives "=1"
    // and "''=1" gives "'=1", while "'abc" and a cell of apostrophes alone stay as they are.
    if (first >= 1 && first != std::string::npos &&
        std::string_view("=+-@\t\r").find(cell[first]) != std::string_view::npos)
        return cell.substr(1);
    return cell;
}

std::optional<std::string> importDate(const std::string& cell, DateOrder readOrder, DateOrder dateOrder)
{
    const std::string text = trimmed(cell);
    // An empty or blank cell is a cleared date, not a problem.
    if (text.empty())
        return std::string();
    int year = 0, month = 0, day = 0;
    const auto first = [&](const std::string& a, const std::string& b) {
        month = std::stoi(readOrder == DateOrder::MonthFirst ? a : b);
        day = std::stoi(readOrder == DateOrder::MonthFirst ? b : a);
    };
    // Eight digits are two two-digit parts in readOrder, then a four-digit year: "03042024" read
    // month first is 3 April 2024.
    if (text.size() == 8 && allDigits(text)) {
        first(text.substr(0, 2), text.substr(2, 2));
        year = std::stoi(text.substr(4));
    } else if (auto iso = dateParts(text, '-');
               !iso.empty() && iso[0].size() == 4 && iso[1].size() <= 2 && iso[2].size() <= 2) {
        year = std::stoi(iso[0]), month = std::stoi(iso[1]), day = std::stoi(iso[2]);
    } else {
        std::vector<std::string> parts;
        // The separators are tried in this order, and the first that splits the text into three
        // digit parts is used. The year must have four digits, so "3/4/24" is refused.
        for (char sep : {'/', '-', '.'})
            if (parts.empty())
                parts = dateParts(text, sep);
        if (parts.empty() || parts[0].size() > 2 || parts[1].size() > 2 || parts[2].size() != 4)
            return std::nullopt;
        first(parts[0], parts[1]);
        year = std::stoi(parts[2]);
    }
    // This catches 31 April, 29 February of a common year, and zero months or days.
    if (!realDay(year, month, day))
        return std::nullopt;
    const std::string y = std::to_string(year);
    const std::string yyyy = std::string(4 - y.size(), '0') + y;
    // The stored form is the two two-digit parts in the window's dateOrder, then the four-digit
    // year: 3 April 2024 day first gives "03042024".
    return dateOrder == DateOrder::MonthFirst ? twoDigits(month) + twoDigits(day) + yyyy
                                              : twoDigits(day) + twoDigits(month) + yyyy;
}

ImportPlan planImport(const CsvTable& table, const std::vector<ImportField>& fields, const PickEntries& lists,
                      const ImportOptions& options, IProgress* progress)
{
    ImportPlan plan;
    std::vector<PickMatcher> pickers;
    for (int k = 0; k < 5; ++k)
        pickers.emplace_back(lists[k], plan.newEntries[k]);
    // otherDateOrder reads the file in the order opposite to the window's, while the output always
    // uses the window's order.
    const DateOrder readOrder =
        options.otherDateOrder
            ? (options.dateOrder == DateOrder::MonthFirst ? DateOrder::DayFirst : DateOrder::MonthFirst)
            : options.dateOrder;
    const bool utf8 = table.encoding == CsvEncoding::Utf8;
    const auto shown = [&](const std::string& cell) { return utf8 ? cell : ansiToUtf8(cell); };

    // Row 0 is the header, so rec.row numbers rows counting the header as 1.
    for (std::size_t r = 1; r < table.rows.size(); ++r) {
        if (progress && r % 256 == 0 && !progress->step(static_cast<long>(r))) {
            ImportPlan none;
            none.cancelled = true;
            return none;
        }
        const auto& row = table.rows[r];
        // Rows of blanks only are skipped with neither a record nor a problem.
        if (std::all_of(row.begin(), row.end(), [](const std::string& c) { return trimmed(c).empty(); }))
            continue;
        ImportedRecord rec;
        rec.row = static_cast<int>(r) + 1;
        // As a record added by hand, for the fields no column fills.
        for (int f = FManufacturer; f <= FPicture; ++f)
            rec.fields[f] = "0";
        const auto problem = [&](ImportField f, const std::string& cell, const char* reason) {
            plan.problems.push_back({rec.row, f, shown(cell), reason});
            rec.problem = true;
        };
        // The cell as Windows-1252 text through the gate of typed texts.
        const auto text = [&](ImportField f, const std::string& cell) -> std::optional<std::string> {
            // In a UTF-8 file, a character with no Windows-1252 form makes a problem; a
            // Windows-1252 file's cell is passed on as read.
            std::optional<std::string> ansi = utf8 ? utf8ToAnsi(cell) : std::optional<std::string>(cell);
            if (!ansi) {
                problem(f, cell, "holds a character the files cannot hold");
                return std::nullopt;
            }
            FieldText gated = checkFieldText(*ansi, FieldShape::OneLine);
            // The cleaned text is kept and what changed is listed as a change, not a problem, so
            // the row is still imported.
            if (gated.changed())
                plan.changes.push_back({rec.row, f, changeText(gated)});
            return std::move(gated.text);
        };
        for (std::size_t c = 0; c < fields.size(); ++c) {
            const ImportField f = fields[c];
            if (f == ImportField::None)
                continue;
            // Cells missing from a short row count as empty.
            const std::string cell = c < row.size() ? withoutGuardApostrophe(row[c]) : std::string();
            std::string& out = rec.fields[recordField(f)];
            if (f == ImportField::Notes) {
                rec.notes.clear();
                if (cell.empty())
                    continue;
                // Each line of a notes cell becomes one note; a line the files cannot hold stays
                // as an empty note.
                for (const std::string& line : cellLines(cell))
                    rec.notes.push_back(text(f, line).value_or(std::string()));
            } else if (isDate(f)) {
                const auto date = importDate(cell, readOrder, options.dateOrder);
                if (!date)
                    problem(f, cell, "names no day");
                out = date.value_or(std::string());
            } else if (isMoney(f)) {
                const auto ansi = text(f, cell);
                // When text fails, the problem is already recorded, so the field is treated as
                // empty to avoid reporting it twice.
                const auto money = ansi ? moneyFromTyped(*ansi) : std::optional<std::string>("");
                if (!money)
                    problem(f, cell, "is not a price");
                out = money.value_or(std::string());
            } else if (isPick(f)) {
                const auto ansi = text(f, trimmed(cell));
                // An empty pick cell means no selection, stored as -1, and no entry is added.
                if (!ansi || ansi->empty()) {
                    out = "-1";
                    continue;
                }
                // The picker is chosen by the field's offset from Manufacturer, the order the five
                // lists were given in.
                out = std::to_string(
                    pickers[static_cast<int>(f) - static_cast<int>(ImportField::Manufacturer)].position(
                        *ansi));
            } else {
                out = text(f, cell).value_or(std::string());
            }
        }
        plan.records.push_back(std::move(rec));
    }
    return plan;
}

} // namespace bw
