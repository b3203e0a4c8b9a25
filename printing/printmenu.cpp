#include "printing/printmenu.h"

#include <functional>

#include "platform/ansi.h"
#include "printing/layout.h"

namespace bw {

namespace {

// Draws the pages as they come. When the user cancels, the job is aborted:
// nothing drawn so far is printed or kept.
class PageDrawer {
public:
    PageDrawer(IPrintSurface& surface, IProgress* progress) : surface_(surface), progress_(progress) {}

    bool operator()(const PrintPage& page)
    {
        if (progress_ && !progress_->step(drawn_)) {
            surface_.abortDoc();
            return false;
        }
        if (drawn_ > 0)
            surface_.newPage();
        for (const auto& picture : page.pictures)
            surface_.stretchDraw(picture.rect, *picture.bitmap);
        for (const auto& text : page.texts)
            surface_.textOut(text.x, text.y, text.text);
        ++drawn_;
        return true;
    }

private:
    IPrintSurface& surface_;
    IProgress* progress_;
    long drawn_ = 0;
};

struct Sheet {
    std::vector<SheetLine> lines;
    bool withPicture;
    const Bitmap* bitmap;
};

// The record as last stored, with the picture the window shows (which may be
// attached and not yet stored).
Sheet composeSheet(const MainState& st)
{
    Sheet sheet{sheetLines(st.RecordList.at(st.currentIndex), st.ui), !st.picturePath.empty(), nullptr};
    if (sheet.withPicture)
        sheet.bitmap = st.ui.beanimg->bitmap();
    return sheet;
}

// A report is checked whole (a bad field stops it before a job is begun), then
// laid out and drawn a page at a time.
struct Report {
    ReportKind kind;
    const StringList* records;
    long lines;
};

Report composeReport(const StringList& records, ReportKind kind)
{
    return {kind, &records, reportLineCount(kind, records)};
}

long pageCount(const Sheet&, const IPrintSurface&)
{
    return 1;
}

long pageCount(const Report& report, const IPrintSurface& surface)
{
    const long perPage = reportLinesPerPage(surface.pageHeight());
    return report.lines == 0 ? 1 : (report.lines + perPage - 1) / perPage;
}

void drawOn(IPrintSurface& surface, const MainState&, const Sheet& sheet, IProgress* progress)
{
    const Printout printout = placeSheet(sheet.lines, sheet.withPicture, sheet.bitmap, surface.pageWidth(),
                                         surface.pageHeight());
    surface.beginDoc();
    PageDrawer drawer(surface, progress);
    for (const auto& page : printout)
        if (!drawer(page))
            return;
    surface.endDoc();
}

void drawOn(IPrintSurface& surface, const MainState& st, const Report& report, IProgress* progress)
{
    surface.beginDoc();
    PageDrawer drawer(surface, progress);
    if (streamReport(report.kind, *report.records, st.ui, surface.pageWidth(), surface.pageHeight(),
                     std::ref(drawer)))
        surface.endDoc();
}

// Shown, with Cancel, only if the job takes a while.
template <class Content>
std::unique_ptr<IProgress> progressFor(MainState& st, const std::string& label, const Content& content,
                                       const IPrintSurface& surface)
{
    if (!st.sys.progress)
        return nullptr;
    return st.sys.progress->begin(label, pageCount(content, surface));
}

template <class Content> void printOut(MainState& st, const Content& content, const std::string& title)
{
    auto surface = st.sys.printer->open();
    const auto progress = progressFor(st, "Printing " + title + "...", content, *surface);
    drawOn(*surface, st, content, progress.get());
}

// A file name cannot hold "/"; the rest of a record's name may stay.
std::string fileNameOf(const std::string& ansiName, const char* fallback)
{
    std::string name = ansiToUtf8(ansiName);
    for (char& c : name)
        if (c == '/')
            c = '-';
    if (name.empty() || name == "." || name == "..")
        name = fallback;
    return name + ".pdf";
}

template <class Content>
void saveAsPdf(MainState& st, const Content& content, const std::string& title, const std::string& suggested)
{
    const auto path = st.sys.savefile->execute(title, suggested, "PDF Document (*.pdf)");
    if (!path)
        return;
    auto surface = st.sys.printer->openPdf(*path);
    const auto progress = progressFor(st, "Saving " + suggested + "...", content, *surface);
    drawOn(*surface, st, content, progress.get());
}

// In the order of ReportKind.
constexpr const char* reportTitles[] = {"All Beanies", "Retired Beanies", "Current Beanies", "Sold Beanies",
                                        "Unsold Beanies"};

void printReport(MainState& st, ReportKind kind)
{
    printOut(st, composeReport(st.RecordList, kind), reportTitles[static_cast<int>(kind)]);
}

void saveReport(MainState& st, ReportKind kind)
{
    const std::string title = reportTitles[static_cast<int>(kind)];
    const Report report = composeReport(st.RecordList, kind);
    saveAsPdf(st, report, "Save " + title + " as PDF", title + ".pdf");
}

} // namespace

void printthisClick(MainState& st)
{
    printOut(st, composeSheet(st), "Data and Picture");
}

void pdfthisClick(MainState& st)
{
    const Sheet sheet = composeSheet(st);
    const std::string name = splitField(st.RecordList.at(st.currentIndex), FName);
    saveAsPdf(st, sheet, "Save Data and Picture as PDF", fileNameOf(name, "Data and Picture"));
}

void printallClick(MainState& st)
{
    printReport(st, ReportKind::All);
}
void printretiredClick(MainState& st)
{
    printReport(st, ReportKind::Retired);
}
void printcurrentClick(MainState& st)
{
    printReport(st, ReportKind::Current);
}
void printsoldClick(MainState& st)
{
    printReport(st, ReportKind::Sold);
}
void printunsoldClick(MainState& st)
{
    printReport(st, ReportKind::Unsold);
}

void pdfallClick(MainState& st)
{
    saveReport(st, ReportKind::All);
}
void pdfretiredClick(MainState& st)
{
    saveReport(st, ReportKind::Retired);
}
void pdfcurrentClick(MainState& st)
{
    saveReport(st, ReportKind::Current);
}
void pdfsoldClick(MainState& st)
{
    saveReport(st, ReportKind::Sold);
}
void pdfunsoldClick(MainState& st)
{
    saveReport(st, ReportKind::Unsold);
}

void printRecordLines(MainState& st, const StringList& records)
{
    printOut(st, composeReport(records, ReportKind::All), "Selected Beanies");
}

void pdfRecordLines(MainState& st, const StringList& records, const std::string& title)
{
    const Report report = composeReport(records, ReportKind::All);
    saveAsPdf(st, report, "Save " + title + " as PDF", title + ".pdf");
}

} // namespace bw
