/*
 * Reads a CSV file's raw bytes into rows of cells. readCsv strips a UTF-8 BOM, picks the encoding
 * by whether every byte sequence is valid UTF-8, and detects the separator from the first row
 * unless one is given. It then hands the text to parseCsv. Cells keep the file's own bytes, and no
 * conversion is made here.
 */
#include "import/csvread.h"

namespace bw {

namespace {

// Length of the UTF-8 sequence at bytes[i], or 0 when it is not one.
std::size_t utf8Sequence(std::string_view bytes, std::size_t i)
{
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = b(i);
    if (lead < 0x80)
        return 1;
    std::size_t len;
    unsigned min;
    unsigned cp;
    if ((lead & 0xE0) == 0xC0) {
        len = 2, min = 0x80, cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        len = 3, min = 0x800, cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        len = 4, min = 0x10000, cp = lead & 0x07;
    } else {
        return 0;
    }
    if (i + len > bytes.size())
        return 0;
    for (std::size_t k = 1; k < len; ++k) {
        if ((b(i + k) & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    // Overlong forms are refused, such as C0 80, which decodes to 0, below the minimum of 0x80. So
    // are surrogates and values past 10FFFF, so a file counts as UTF-8 only when each sequence is
    // a proper one.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

} // namespace

std::string_view withoutBom(std::string_view bytes)
{
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    return bytes;
}

CsvEncoding detectEncoding(std::string_view bytes)
{
    bytes = withoutBom(bytes);
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t len = utf8Sequence(bytes, i);
        // One bad sequence anywhere makes the whole file Windows-1252; an empty file counts as
        // UTF-8.
        if (len == 0)
            return CsvEncoding::Windows1252;
        i += len;
    }
    return CsvEncoding::Utf8;
}

char detectSeparator(std::string_view text)
{
    int commas = 0, semicolons = 0, tabs = 0;
    bool quoted = false;
    for (char c : text) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == '\n' || c == '\r'))
            break;
        else if (!quoted && c == ',')
            ++commas;
        else if (!quoted && c == ';')
            ++semicolons;
        else if (!quoted && c == '\t')
            ++tabs;
    }
    // A semicolon needs more than the commas and at least as many as the tabs. With 1 comma, 2
    // semicolons and 2 tabs it is a semicolon; with 2 commas, 2 semicolons and no tabs the tie
    // goes to the comma.
    if (semicolons > commas && semicolons >= tabs)
        return ';';
    if (tabs > commas && tabs > semicolons)
        return '\t';
    return ',';
}

std::vector<std::vector<std::string>> parseCsv(std::string_view text, char separator)
{
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string cell;
    std::size_t i = 0;
    const std::size_t n = text.size();
    const auto endRow = [&] {
        row.push_back(std::move(cell));
        cell.clear();
        rows.push_back(std::move(row));
        row.clear();
    };
    while (i < n) {
        // Inside quotes a doubled quote gives one quote; a quote that is never closed takes the
        // rest of the text into the cell.
        if (text[i] == '"') {
            ++i;
            while (i < n) {
                if (text[i] == '"') {
                    if (i + 1 < n && text[i + 1] == '"') {
                        cell += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                cell += text[i++];
            }
            // Anything between the closing quote and the separator is kept.
        }
        const std::size_t start = i;
        while (i < n && text[i] != separator && text[i] != '\r' && text[i] != '\n')
            ++i;
        cell.append(text.substr(start, i - start));
        if (i >= n)
            break;
        if (text[i] == separator) {
            row.push_back(std::move(cell));
            cell.clear();
            ++i;
            // A separator as the very last character still closes the row with an empty final
            // cell: "a," gives one row {"a", ""}.
            if (i == n)
                endRow();
            continue;
        }
        // CR LF is one line end, so it gives no empty row between. A blank line between rows gives
        // a row holding one empty cell.
        i += (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') ? 2 : 1;
        endRow();
    }
    // Text without a final line break still gets its last row; an empty text gives no rows at all.
    if (!cell.empty() || !row.empty())
        endRow();
    return rows;
}

CsvTable readCsv(std::string_view bytes, char separator)
{
    CsvTable table;
    table.encoding = detectEncoding(bytes);
    const std::string_view text = withoutBom(bytes);
    table.separator = separator ? separator : detectSeparator(text);
    table.rows = parseCsv(text, table.separator);
    return table;
}

} // namespace bw
