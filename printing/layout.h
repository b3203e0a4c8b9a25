#pragma once
// A printout laid out as plain data before anything reaches the printer: the
// texts of the record sheet and of the reports, then where each one goes.
// Composing reads every field first, so a bad field stops the print before a
// job is begun.
#include <functional>
#include <string>
#include <vector>

#include "state/mainstate.h"

namespace bw {

// "03121998" -> "03/12/1998". Stops where the text ends ("1231" -> "12/31/");
// anything past the eighth character is dropped. Digits are never reordered.
std::string slashedDate(const std::string& date);

// The entry that a stored position names in `list`; "" for a position that
// names none. A field that is not a whole number raises the conversion error.
std::string pickListText(const IComboBox& list, const std::string& field);

// One line of a record's data and the step taken down the page before it.
struct SheetLine {
    int advance;
    std::string text;
};

// The record's labelled lines, without the lines whose value is an empty date.
std::vector<SheetLine> sheetLines(std::string_view recordLine, const MainControls& ui);

enum class ReportKind { All, Retired, Current, Sold, Unsold };

// Whether the report lists the record. An empty sell price counts as 0 (not
// sold); any other text that is not a number raises the conversion error.
bool reportListsRecord(ReportKind kind, std::string_view recordLine);

// The blocks of every listed record in the order of `records`, each closed by
// two lines of one blank.
std::vector<std::string> reportLines(ReportKind kind, const StringList& records, const MainControls& ui);

// How tall a printed line of text is, top of the tallest letter to the foot
// of the lowest; the surface picks its font to fit.
constexpr int TextHeight = 50;

struct PlacedText {
    int x, y;
    std::string text;
};

struct PlacedPicture {
    Rect rect;
    const Bitmap* bitmap;
};

struct PrintPage {
    std::vector<PlacedPicture> pictures;
    std::vector<PlacedText> texts;
};

using Printout = std::vector<PrintPage>;

// One page. withPicture: the record has a picture path; bitmap: what the
// window shows for it, nullptr or an empty bitmap when nothing could be read.
Printout placeSheet(const std::vector<SheetLine>& lines, bool withPicture, const Bitmap* bitmap,
                    int pageWidth, int pageHeight);

// Lines 75 apart from y 100; a line that would not fit whole above the page's
// foot starts the next page, at y 100.
Printout placeReport(const std::vector<std::string>& lines, int pageWidth, int pageHeight);

// How many lines placeReport puts on a page of this height (at least one).
int reportLinesPerPage(int pageHeight);

// The number of lines reportLines would give, with the same checks of every
// listed record's fields (the same errors, in the same order), composing no
// text: a bad field stops the report before a job is begun.
long reportLineCount(ReportKind kind, const StringList& records);

// The report laid out as placeReport lays out reportLines, handed on one page
// at a time, so that only one page of it is ever held. A report with no line
// still gives one empty page. onPage answers false to stop; then false.
bool streamReport(ReportKind kind, const StringList& records, const MainControls& ui, int pageWidth,
                  int pageHeight, const std::function<bool(const PrintPage&)>& onPage);

} // namespace bw
