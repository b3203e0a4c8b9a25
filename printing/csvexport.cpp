#include "printing/csvexport.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/ansi.h"
#include "platform/atomicfile.h"
#include "platform/convert.h"
#include "printing/csvcell.h"
#include "printing/recordnotes.h"
#include "store/record.h"

namespace bw {

namespace {

// Handed on once the buffer holds this much: few, large writes.
constexpr std::size_t kChunk = std::size_t(1) << 20;
// Records between two progress steps.
constexpr std::size_t kStepEvery = 128;

void appendCell(std::string& out, std::string_view text, bool ansi = true)
{
    CsvPiece piece{text, ansi};
    const std::size_t at = out.size();
    out.resize(at + cellRoom(&piece, 1));
    out.resize(static_cast<std::size_t>(writeCell(out.data() + at, &piece, 1) - out.data()));
}

// "yyyy-mm-dd" into the ten bytes at iso when date is eight digits naming a
// real day.
bool isoInto(std::string_view date, DateOrder order, char* iso)
{
    if (date.size() != 8)
        return false;
    for (const char c : date)
        if (c < '0' || c > '9')
            return false;
    const std::size_t monthAt = order == DateOrder::MonthFirst ? 0 : 2, dayAt = 2 - monthAt;
    const auto number = [&](std::size_t at, std::size_t digits) {
        int n = 0;
        for (std::size_t i = at; i < at + digits; ++i)
            n = n * 10 + (date[i] - '0');
        return n;
    };
    const int month = number(monthAt, 2), day = number(dayAt, 2), year = number(4, 4);
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > days[month - 1] + (month == 2 && leap))
        return false;
    date.copy(iso, 4, 4);
    iso[4] = '-';
    date.copy(iso + 5, 2, monthAt);
    iso[7] = '-';
    date.copy(iso + 8, 2, dayAt);
    return true;
}

// The fields of a record line, split once; a field the line lacks is empty.
std::array<std::string_view, RecordFieldCount> splitRecord(std::string_view line)
{
    std::array<std::string_view, RecordFieldCount> fields{};
    const char* const data = line.data();
    std::size_t start = 0, field = 0;
    // Ends the field at `bar`; false once every field is found.
    const auto bar = [&](std::size_t at) {
        fields[field] = std::string_view(data + start, at - start);
        start = at + 1;
        return ++field < fields.size();
    };
    std::size_t i = 0;
#if defined(__SSE2__)
    // Sixteen bytes a step: fields are short, and a search per field costs
    // more than the bytes.
    const __m128i bars = _mm_set1_epi8('|');
    for (; i + 16 <= line.size(); i += 16) {
        auto hits = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i)), bars)));
        for (; hits; hits &= hits - 1)
            if (!bar(i + static_cast<std::size_t>(std::countr_zero(hits))))
                return fields;
    }
#endif
    for (; i < line.size(); ++i)
        if (data[i] == '|' && !bar(i))
            return fields;
    fields[field] = line.substr(start);
    return fields;
}

// A note line's text: its second field.
std::string_view noteText(std::string_view line)
{
    const std::size_t bar = keyField(line).size();
    if (bar == line.size())
        return {};
    const std::string_view rest = line.substr(bar + 1);
    // Mostly the rest of the line: one library search, not a loop a byte.
    return rest.substr(0, rest.find('|'));
}

class CsvWriter {
public:
    CsvWriter(const MainState& st, const StringList& notes, const CsvOut& out)
        : order_(st.dateOrder), notes_(notes.lines()), out_(out)
    {
        // Read once: the lists cannot change while the export runs.
        const IComboBox* lists[] = {st.ui.mfglist, st.ui.genlist, st.ui.condlist1, st.ui.condlist2,
                                    st.ui.condlist3};
        // Each entry's cell is written once here: a record then copies it.
        for (std::size_t l = 0; l < picks_.size(); ++l)
            for (int i = 0; i < lists[l]->count(); ++i) {
                cell(lists[l]->item(i));
                picks_[l].emplace_back(buffer_.view());
                buffer_.clear();
            }
        // A relative picture name is under the program folder (as
        // picturePathFromField joins them).
        pictureFolder_ = st.appDir.native();
        if (pictureFolder_.empty() || pictureFolder_.back() != '/')
            pictureFolder_ += '/';
        buffer_.append(
            csvRow({"Name", "Style", "Birthday", "Retired", "Purchase Date", "Selling Date", "Purchase Price",
                    "Selling Price", "Market Value", "Manufacturer", "Generation", "General Condition",
                    "Hang Tag Condition", "Tush Tag Condition", "Picture", "Notes"}));
    }

    void record(std::string_view line, const RecordNotes& notes, std::size_t index)
    {
        const auto f = splitRecord(line);
        cell(f[FName], true, "");
        cell(f[FStyle]);
        for (RecordField d : {FBirthday, FRetired, FPurchaseDate, FSellDate})
            date(f[d]);
        for (RecordField m : {FPurchasePrice, FSellPrice, FMarketValue})
            cell(f[m]);
        for (std::size_t l = 0; l < picks_.size(); ++l)
            pick(picks_[l], f[FManufacturer + static_cast<int>(l)]);
        picture(f[FPicture]);
        pieces_.clear();
        notes.forEach(index, [&](std::uint32_t i) {
            // An empty first line is a line too.
            if (!pieces_.empty())
                pieces_.push_back({"\n", false});
            pieces_.push_back({noteText(notes_[i]), true});
        });
        cell(pieces_.data(), pieces_.size(), ",", "\r\n");
        if (buffer_.size() >= kChunk)
            flush();
    }

    void flush()
    {
        if (buffer_.size() > 0)
            out_(buffer_.view());
        buffer_.clear();
    }

private:
    // One cell with what goes before it (the comma) and after it.
    void cell(CsvPiece* pieces, std::size_t count, std::string_view before = ",", std::string_view after = {})
    {
        char* out = buffer_.room(cellRoom(pieces, count) + after.size());
        out = std::copy(before.begin(), before.end(), out);
        out = writeCell(out, pieces, count);
        buffer_.wrote(std::copy(after.begin(), after.end(), out));
    }

    void cell(std::string_view text, bool ansi = true, std::string_view before = ",")
    {
        CsvPiece piece{text, ansi};
        cell(&piece, 1, before);
    }

    void date(std::string_view stored)
    {
        char iso[11] = {','};
        if (stored.empty()) {
            buffer_.append(",");
            return;
        }
        if (!isoInto(stored, order_, iso + 1)) {
            // Rare: a date that names no day.
            cell(csvDate(std::string(stored), order_), false);
            return;
        }
        buffer_.append({iso, sizeof iso});
    }

    // cells: each entry's cell, comma first.
    void pick(const std::vector<std::string>& cells, std::string_view field)
    {
        int index = 0;
        bool digits = !field.empty() && field.size() <= 9;
        for (const char c : field) {
            digits = digits && c >= '0' && c <= '9';
            index = index * 10 + (c - '0');
        }
        // Signs, spaces, and what is no number ("'x' is not a valid integer value").
        if (!digits)
            index = strToInt(std::string(field));
        buffer_.append(index >= 0 && index < static_cast<int>(cells.size())
                           ? cells[static_cast<std::size_t>(index)]
                           : std::string_view(","));
    }

    // Where the picture is, readable outside the program folder: the folder's
    // name is the path's own bytes, not Windows-1252 text. A path of another
    // system, a full path and a name too short for a picture stay as stored.
    void picture(std::string_view field)
    {
        const bool foreign = field.find('\\') != std::string_view::npos && field.front() != '/';
        if (foreign || field.size() < 4 || field.front() == '/') {
            cell(field);
            return;
        }
        CsvPiece pieces[] = {{pictureFolder_, false}, {field, true}};
        cell(pieces, 2);
    }

    DateOrder order_;
    const std::vector<std::string_view>& notes_;
    const CsvOut& out_;
    std::array<std::vector<std::string>, 5> picks_;
    std::string pictureFolder_;
    CsvBuffer buffer_;
    std::vector<CsvPiece> pieces_;
};

} // namespace

std::string neutralCell(const std::string& text)
{
    const std::size_t first = text.find_first_not_of('\'');
    if (first != std::string::npos && startsFormula(static_cast<unsigned char>(text[first])))
        return "'" + text;
    return text;
}

std::string csvRow(const std::vector<std::string>& fields)
{
    std::string row;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            row += ',';
        appendCell(row, fields[i], false);
    }
    row += "\r\n";
    return row;
}

std::string isoDate(const std::string& date, DateOrder order)
{
    char iso[10];
    return isoInto(date, order, iso) ? std::string(iso, sizeof iso) : std::string();
}

std::string csvDate(const std::string& date, DateOrder order)
{
    std::string iso = isoDate(date, order);
    if (!iso.empty() || date.empty())
        return iso;
    // Not a calendar day ("00/00/1996", a year alone): as the window shows it.
    if (date.size() == 8)
        return date.substr(0, 2) + "/" + date.substr(2, 2) + "/" + date.substr(4);
    return ansiToUtf8(date);
}

bool writeCollectionCsv(const MainState& st, const StringList& records, const StringList& notes,
                        const CsvOut& out, IProgress* progress)
{
    CsvWriter writer(st, notes, out);
    const RecordNotes found(records.lines(), notes.lines());
    const auto& lines = records.lines();
    for (std::size_t r = 0; r < lines.size(); ++r) {
        if (progress && r % kStepEvery == 0 && !progress->step(static_cast<long>(r)))
            return false;
        writer.record(lines[r], found, r);
    }
    writer.flush();
    return true;
}

std::string collectionCsv(const MainState& st)
{
    // About the size it will be, so that the text is not copied as it grows.
    std::size_t lines = 0;
    for (const StringList* list : {&st.RecordList, &st.NoteList})
        for (const std::string_view line : list->lines())
            lines += line.size();
    std::string csv;
    csv.reserve(lines + lines / 4 + 4096);
    writeCollectionCsv(st, st.RecordList, st.NoteList, [&csv](std::string_view bytes) { csv += bytes; });
    return csv;
}

void saveCsv(MainState& st, const Path& path, const StringList& records, const StringList& notes)
{
    // Opened first: a folder that cannot take the file says so before any work.
    StreamedFileWrite file(path);
    std::unique_ptr<IProgress> progress;
    if (st.sys.progress)
        progress = st.sys.progress->begin("Saving " + std::string(path.fileName()) + "...", records.count());
    if (writeCollectionCsv(
            st, records, notes, [&file](std::string_view bytes) { file.write(bytes); }, progress.get()))
        file.commit();
}

void exportcsvClick(MainState& st)
{
    const auto path = st.sys.savefile->execute("Export Collection as CSV", "Beanies.csv", "CSV File (*.csv)");
    if (path)
        saveCsv(st, *path, st.RecordList, st.NoteList);
}

} // namespace bw
