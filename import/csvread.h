#pragma once
// Reading a CSV file that some other program wrote: its encoding, its
// separator and its rows (RFC 4180 quoting).
#include <string>
#include <string_view>
#include <vector>

namespace bw {

enum class CsvEncoding { Utf8, Windows1252 };

struct CsvTable {
    CsvEncoding encoding = CsvEncoding::Utf8;
    char separator = ',';
    // Cells in the file's own encoding; the first row is the header.
    std::vector<std::vector<std::string>> rows;
};

// UTF-8 when the bytes (after a BOM) are valid UTF-8, else Windows-1252.
CsvEncoding detectEncoding(std::string_view bytes);

// The text without a leading UTF-8 byte order mark.
std::string_view withoutBom(std::string_view bytes);

// Comma, semicolon or tab: the one found most often outside quotes in the
// first row; a comma when none is.
char detectSeparator(std::string_view text);

// Rows split at separator; a quoted cell may hold the separator, line breaks
// and doubled quotes. A row ends at CR LF, CR or LF. A quote inside an
// unquoted cell is kept as a character, as spreadsheets do.
std::vector<std::vector<std::string>> parseCsv(std::string_view text, char separator);

// The file's bytes read as a table; separator 0: detected.
CsvTable readCsv(std::string_view bytes, char separator = 0);

} // namespace bw
