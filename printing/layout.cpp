#include "printing/layout.h"

#include <algorithm>

#include "platform/convert.h"

namespace bw {

// Puts a slash after the second and fourth of at most eight characters: "12251996" gives
// "12/25/1996", "1225" gives "12/25/", and anything past the eighth character is dropped.
std::string slashedDate(const std::string& date)
{
    std::string out;
    for (std::size_t i = 0; i < date.size() && i < 8; ++i) {
        out += date[i];
        if (i == 1 || i == 3)
            out += '/';
    }
    return out;
}

// An index outside the list, whether negative or past its end, gives an empty text, so the sheet
// shows the label alone.
std::string pickListText(const IComboBox& list, const std::string& field)
{
    const int index = strToInt(field);
    return index >= 0 && index < list.count() ? list.item(index) : std::string();
}

std::vector<SheetLine> sheetLines(std::string_view recordLine, const MainControls& ui)
{
    const auto field = [&](RecordField f) { return splitField(recordLine, f); };
    std::vector<SheetLine> lines;
    const auto always = [&](int advance, std::string text) { lines.push_back({advance, std::move(text)}); };
    // A date line is left out when its field is empty, and its advance goes with it; for Retired,
    // that is the larger gap of 200.
    const auto dated = [&](int advance, const char* label, RecordField f) {
        const std::string date = field(f);
        if (!date.empty())
            lines.push_back({advance, label + slashedDate(date)});
    };
    always(100, "Name: " + field(FName));
    always(100, "Style: " + field(FStyle));
    dated(100, "Birthday: ", FBirthday);
    dated(200, "Retired: ", FRetired);
    always(100, "Manufacturer: " + pickListText(*ui.mfglist, field(FManufacturer)));
    always(100, "Generation: " + pickListText(*ui.genlist, field(FGeneration)));
    always(100, "General Condition: " + pickListText(*ui.condlist1, field(FGeneralCondition)));
    always(100, "Hang Tag Condition: " + pickListText(*ui.condlist2, field(FHangTagCondition)));
    always(100, "Tush Tag Condition: " + pickListText(*ui.condlist3, field(FTushTagCondition)));
    always(100, "FINANCIAL DATA:");
    always(100, "Purchase Price: " + field(FPurchasePrice));
    dated(100, "Purchase Date: ", FPurchaseDate);
    always(100, "Selling Price: " + field(FSellPrice));
    dated(100, "Selling Date: ", FSellDate);
    always(100, "Market Value: " + field(FMarketValue));
    return lines;
}

namespace {

// A record added and not stored since still has an empty sell price; it is
// unsold, as the financial summary counts it.
bool isSold(std::string_view recordLine)
{
    // A price that reads as zero counts as unsold, like an empty one.
    const std::string price = splitField(recordLine, FSellPrice);
    return !price.empty() && strToFloat(price) != 0;
}

} // namespace

bool reportListsRecord(ReportKind kind, std::string_view recordLine)
{
    switch (kind) {
    case ReportKind::All:
        return true;
    case ReportKind::Retired:
        return !splitField(recordLine, FRetired).empty();
    case ReportKind::Current:
        return splitField(recordLine, FRetired).empty();
    case ReportKind::Sold:
        return isSold(recordLine);
    case ReportKind::Unsold:
        return !isSold(recordLine);
    }
    return false;
}

std::vector<std::string> reportLines(ReportKind kind, const StringList& records, const MainControls& ui)
{
    // Advances are dropped here, because the report spaces every line evenly, as ReportPager
    // places them.
    std::vector<std::string> pmemo;
    for (int i = 0; i < records.count(); ++i) {
        const std::string_view line = records.at(i);
        if (!reportListsRecord(kind, line))
            continue;
        for (auto& l : sheetLines(line, ui))
            pmemo.push_back(std::move(l.text));
        // Two lines of a single space separate one record from the next.
        pmemo.push_back(" ");
        pmemo.push_back(" ");
    }
    return pmemo;
}

namespace {

// The picture's place on the sheet: three times its size, centred at the top,
// or smaller, in proportion, where that would not leave the page's width or
// the room that `linesBelow` (the lines' advances plus a line) need below it.
Rect sheetPicture(int w, int h, int pageWidth, int pageHeight, int linesBelow)
{
    // Whole units only, rounding down, so the rectangle never grows past the
    // room it was given.
    long long pw = 3LL * w, ph = 3LL * h;
    // Example: a 100 by 200 picture on a page 240 wide with 300 units free below becomes 300 by
    // 600, is cut to the width at 240 by 480, then to the height at 150 by 300, and is placed at x
    // 45.
    const long long roomDown = std::max(0, pageHeight - linesBelow);
    if (pw > pageWidth) {
        pw = pageWidth;
        ph = static_cast<long long>(h) * pageWidth / w;
    }
    if (ph > roomDown) {
        ph = roomDown;
        pw = static_cast<long long>(w) * roomDown / h;
    }
    const int width = static_cast<int>(pw), height = static_cast<int>(ph);
    return {pageWidth / 2 - width / 2, 0, width, height};
}

} // namespace

// Without a picture, the first line sits at 100 plus its advance. With one, lines start below the
// picture, or at the top when nothing is drawn. Text is indented an eighth of the page width, and
// the sheet always fills a single page.
Printout placeSheet(const std::vector<SheetLine>& lines, bool withPicture, const Bitmap* bitmap,
                    int pageWidth, int pageHeight)
{
    PrintPage page;
    const int x = pageWidth / 8;
    int y = 100;
    if (withPicture) {
        const int w = bitmap ? bitmap->width() : 0;
        const int h = bitmap ? bitmap->height() : 0;
        y = 0;
        // An unreadable picture keeps its (empty) place: nothing to draw.
        if (bitmap && !bitmap->isNull() && w > 0 && h > 0) {
            int below = TextHeight;
            for (const auto& line : lines)
                below += line.advance;
            const Rect rect = sheetPicture(w, h, pageWidth, pageHeight, below);
            if (rect.width > 0 && rect.height > 0) {
                page.pictures.push_back({rect, bitmap});
                y = rect.height;
            }
        }
    }
    for (const auto& line : lines) {
        y += line.advance;
        page.texts.push_back({x, y, line.text});
    }
    return {page};
}

namespace {

// Puts lines on pages as placeReport does, handing each page on when the
// next line would not fit on it.
class ReportPager {
public:
    ReportPager(int pageWidth, int pageHeight, const std::function<bool(const PrintPage&)>& onPage)
        : x_(pageWidth / 8), height_(pageHeight), onPage_(onPage)
    {
    }
    // Returns false, without placing the line, when onPage refuses the full page.
    bool add(std::string line)
    {
        // A page too short for even one line still takes one a page.
        if (y_ + TextHeight > height_ && !page_.texts.empty()) {
            if (!onPage_(page_))
                return false;
            page_.texts.clear();
            y_ = 100;
        }
        page_.texts.push_back({x_, y_, std::move(line)});
        y_ += 75;
        return true;
    }
    // Hands on the last page even when it holds no line, so a report without records still gives
    // one blank page.
    bool finish() { return onPage_(page_); }

private:
    int x_, height_, y_ = 100;
    PrintPage page_;
    // Held by reference, so the function given must outlive the pager, as keep does in
    // placeReport.
    const std::function<bool(const PrintPage&)>& onPage_;
};

} // namespace

Printout placeReport(const std::vector<std::string>& lines, int pageWidth, int pageHeight)
{
    Printout pages;
    const std::function<bool(const PrintPage&)> keep = [&](const PrintPage& page) {
        pages.push_back(page);
        return true;
    };
    ReportPager pager(pageWidth, pageHeight, keep);
    for (const auto& line : lines)
        pager.add(line);
    pager.finish();
    return pages;
}

int reportLinesPerPage(int pageHeight)
{
    // Follows ReportPager's rule: the line at 100 + 75k fits while 100 + 75k + TextHeight stays
    // within the page, which gives (pageHeight − 100 − TextHeight) / 75 + 1 lines. A shorter page
    // still takes one line.
    return pageHeight < 100 + TextHeight ? 1 : (pageHeight - 100 - TextHeight) / 75 + 1;
}

long reportLineCount(ReportKind kind, const StringList& records)
{
    const RecordField pickFields[] = {FManufacturer, FGeneration, FGeneralCondition, FHangTagCondition,
                                      FTushTagCondition};
    const RecordField dates[] = {FBirthday, FRetired, FPurchaseDate, FSellDate};
    long count = 0;
    for (int i = 0; i < records.count(); ++i) {
        const std::string_view line = records.at(i);
        if (!reportListsRecord(kind, line))
            continue;
        // As sheetLines reads them: a pick-list field must be a whole number.
        for (RecordField f : pickFields)
            strToInt(splitField(line, f));
        // Eleven lines appear on every sheet, plus two spacer lines, plus one more for each date
        // that is filled in, matching what sheetLines and reportLines make.
        count += 11 + 2;
        for (RecordField f : dates)
            count += splitField(line, f).empty() ? 0 : 1;
    }
    return count;
}

// Pages the same lines as placeReport over reportLines, one record at a time, without keeping them
// all. It returns false as soon as onPage refuses a page, and nothing more is handed on after
// that.
bool streamReport(ReportKind kind, const StringList& records, const MainControls& ui, int pageWidth,
                  int pageHeight, const std::function<bool(const PrintPage&)>& onPage)
{
    ReportPager pager(pageWidth, pageHeight, onPage);
    for (int i = 0; i < records.count(); ++i) {
        const std::string_view line = records.at(i);
        if (!reportListsRecord(kind, line))
            continue;
        for (auto& l : sheetLines(line, ui))
            if (!pager.add(std::move(l.text)))
                return false;
        if (!pager.add(" ") || !pager.add(" "))
            return false;
    }
    return pager.finish();
}

} // namespace bw
