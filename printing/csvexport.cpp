#include "printing/csvexport.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "platform/ansi.h"
#include "platform/atomicfile.h"
#include "platform/convert.h"
#include "printing/recordnotes.h"

namespace bw {

namespace {

// Handed on once the buffer holds this much: few, large writes.
constexpr std::size_t kChunk = std::size_t(1) << 20;
// Records between two progress steps.
constexpr std::size_t kStepEvery = 128;

// A piece of a cell: Windows-1252 text, written as UTF-8, or bytes written as
// they are (the program folder's name, the digits of a date).
struct Piece {
    std::string_view bytes;
    bool ansi = true;
};

// What the writer needs of each byte, worked out once.
enum ByteKind : unsigned char {
    Quoted = 1, // a cell holding one is quoted: comma, quote, CR, LF
    High = 2,   // a Windows-1252 letter beyond ASCII, two or three bytes of UTF-8
};

struct ByteTable {
    std::array<unsigned char, 256> kind{};
    std::array<bool, 256> formula{}; // a cell beginning with one is guarded
    char utf8[128][3] = {};
    unsigned char length[128] = {};

    ByteTable()
    {
        for (unsigned char c : std::string_view(",\"\r\n"))
            kind[c] = Quoted;
        for (int c = 0x80; c <= 0xFF; ++c)
            kind[static_cast<std::size_t>(c)] = High;
        for (unsigned char c : std::string_view("=+-@\t\r"))
            formula[c] = true;
        for (int b = 0x80; b <= 0xFF; ++b) {
            const std::string u = ansiToUtf8(std::string(1, static_cast<char>(b)));
            length[b - 0x80] = static_cast<unsigned char>(u.size());
            u.copy(utf8[b - 0x80], u.size());
        }
    }
};

// Needs nothing of another file's statics: safe to make before main.
const ByteTable kTable;

const ByteTable& bytes()
{
    return kTable;
}

// The ByteKinds among a piece's bytes, eight bytes at a time: most cells
// need neither quotes nor conversion, and this is all the work they cost.
unsigned kindsOf(const Piece& piece)
{
    constexpr std::uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    // Not zero exactly when one of the bytes of v is zero.
    const auto zeroByte = [](std::uint64_t v) { return (v - ones) & ~v & highs; };
    const std::string_view text = piece.bytes;
    std::uint64_t quoted = 0, high = 0;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, text.data() + i, 8);
        high |= w & highs;
        quoted |= zeroByte(w ^ (ones * ',')) | zeroByte(w ^ (ones * '"')) | zeroByte(w ^ (ones * '\r')) |
                  zeroByte(w ^ (ones * '\n'));
    }
    unsigned kinds = (quoted ? Quoted : 0) | (high ? High : 0);
    for (; i < text.size(); ++i)
        kinds |= bytes().kind[static_cast<unsigned char>(text[i])];
    // Bytes other than text are written as they are.
    return piece.ansi ? kinds : kinds & ~unsigned(High);
}

// One cell: an apostrophe before what a spreadsheet would run as a formula
// (after any apostrophes it begins with, so that taking one off on import
// gives the text back); quotes around a cell holding a comma, a quote or a
// line break, its quotes doubled.
void appendCell(std::string& out, const Piece* pieces, std::size_t count)
{
    const ByteTable& t = bytes();
    bool guard = false;
    [&] {
        for (std::size_t p = 0; p < count; ++p)
            for (const char c : pieces[p].bytes)
                if (c != '\'') {
                    guard = t.formula[static_cast<unsigned char>(c)];
                    return;
                }
    }();
    unsigned kinds = 0;
    for (std::size_t p = 0; p < count; ++p)
        kinds |= kindsOf(pieces[p]);
    const bool quote = kinds & Quoted;
    if (quote)
        out += '"';
    if (guard)
        out += '\'';
    if (kinds == 0) {
        for (std::size_t p = 0; p < count; ++p)
            out.append(pieces[p].bytes);
        return;
    }
    // Runs of bytes that stay as they are go out in one piece.
    for (std::size_t p = 0; p < count; ++p) {
        const char* run = pieces[p].bytes.data();
        const char* const end = run + pieces[p].bytes.size();
        const bool ansi = pieces[p].ansi;
        for (const char* at = run; at != end; ++at) {
            const auto c = static_cast<unsigned char>(*at);
            if (c == '"') {
                out.append(run, at + 1);
                out += '"';
                run = at + 1;
            } else if (c >= 0x80 && ansi) {
                out.append(run, at);
                out.append(t.utf8[c - 0x80], t.length[c - 0x80]);
                run = at + 1;
            }
        }
        out.append(run, end);
    }
    if (quote)
        out += '"';
}

void appendCell(std::string& out, std::string_view text, bool ansi = true)
{
    const Piece piece{text, ansi};
    appendCell(out, &piece, 1);
}

// "yyyy-mm-dd" into iso when date is eight digits naming a real day.
bool isoInto(std::string_view date, DateOrder order, char (&iso)[10])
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
    // Fields are short: one pass over the bytes beats a search per field.
    std::array<std::string_view, RecordFieldCount> fields{};
    const char* const data = line.data();
    std::size_t start = 0, field = 0;
    for (std::size_t i = 0; i < line.size(); ++i)
        if (data[i] == '|') {
            fields[field] = std::string_view(data + start, i - start);
            start = i + 1;
            if (++field == fields.size())
                return fields;
        }
    fields[field] = line.substr(start);
    return fields;
}

// A note line's text: its second field.
std::string_view noteText(std::string_view line)
{
    const std::size_t bar = RecordNotes::keyOf(line).size();
    if (bar == line.size())
        return {};
    const std::string_view rest = line.substr(bar + 1);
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
        for (std::size_t l = 0; l < items_.size(); ++l)
            for (int i = 0; i < lists[l]->count(); ++i)
                items_[l].push_back(lists[l]->item(i));
        // A relative picture name is under the program folder (as
        // picturePathFromField joins them).
        pictureFolder_ = st.appDir.native();
        if (pictureFolder_.empty() || pictureFolder_.back() != '/')
            pictureFolder_ += '/';
        buffer_.reserve(kChunk + (kChunk >> 2));
        buffer_ +=
            csvRow({"Name", "Style", "Birthday", "Retired", "Purchase Date", "Selling Date", "Purchase Price",
                    "Selling Price", "Market Value", "Manufacturer", "Generation", "General Condition",
                    "Hang Tag Condition", "Tush Tag Condition", "Picture", "Notes"});
    }

    void record(std::string_view line, const RecordNotes& notes, std::size_t index)
    {
        const auto f = splitRecord(line);
        appendCell(buffer_, f[FName]);
        buffer_ += ',';
        appendCell(buffer_, f[FStyle]);
        for (RecordField d : {FBirthday, FRetired, FPurchaseDate, FSellDate}) {
            buffer_ += ',';
            date(f[d]);
        }
        for (RecordField m : {FPurchasePrice, FSellPrice, FMarketValue}) {
            buffer_ += ',';
            appendCell(buffer_, f[m]);
        }
        for (std::size_t l = 0; l < items_.size(); ++l) {
            buffer_ += ',';
            pick(items_[l], f[FManufacturer + static_cast<int>(l)]);
        }
        buffer_ += ',';
        picture(f[FPicture]);
        buffer_ += ',';
        pieces_.clear();
        notes.forEach(index, [&](std::uint32_t i) {
            // An empty first line is a line too.
            if (!pieces_.empty())
                pieces_.push_back({"\n", false});
            pieces_.push_back({noteText(notes_[i]), true});
        });
        appendCell(buffer_, pieces_.data(), pieces_.size());
        buffer_ += "\r\n";
        if (buffer_.size() >= kChunk)
            flush();
    }

    void flush()
    {
        if (!buffer_.empty())
            out_(buffer_);
        buffer_.clear();
    }

private:
    void date(std::string_view stored)
    {
        char iso[10];
        if (stored.empty())
            return;
        if (isoInto(stored, order_, iso)) {
            buffer_.append(iso, sizeof iso);
            return;
        }
        // Rare: a date that names no day.
        appendCell(buffer_, csvDate(std::string(stored), order_), false);
    }

    void pick(const std::vector<std::string>& items, std::string_view field)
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
        if (index >= 0 && index < static_cast<int>(items.size()))
            appendCell(buffer_, items[static_cast<std::size_t>(index)]);
    }

    // Where the picture is, readable outside the program folder: the folder's
    // name is the path's own bytes, not Windows-1252 text. A path of another
    // system, a full path and a name too short for a picture stay as stored.
    void picture(std::string_view field)
    {
        const bool foreign = field.find('\\') != std::string_view::npos && field.front() != '/';
        if (foreign || field.size() < 4 || field.front() == '/') {
            appendCell(buffer_, field);
            return;
        }
        const Piece pieces[] = {{pictureFolder_, false}, {field, true}};
        appendCell(buffer_, pieces, 2);
    }

    DateOrder order_;
    const std::vector<std::string_view>& notes_;
    const CsvOut& out_;
    std::array<std::vector<std::string>, 5> items_;
    std::string pictureFolder_;
    std::string buffer_;
    std::vector<Piece> pieces_;
};

} // namespace

std::string neutralCell(const std::string& text)
{
    const std::size_t first = text.find_first_not_of('\'');
    if (first != std::string::npos && bytes().formula[static_cast<unsigned char>(text[first])])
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
