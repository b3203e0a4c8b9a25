/*
 * Each menu handler composes its content from the main state, either one record's sheet or a
 * report's lines, then opens a surface on the default printer or on a PDF file named in a save
 * dialog. It lays the content out to that surface's page size and draws it page by page. Composing
 * runs before the surface is opened and before the dialog is shown, so a bad field stops the
 * handler before any job or file exists. draw always calls beginDoc before newPage and ends with
 * endDoc.
 */
#include "printing/printmenu.h"

#include "platform/ansi.h"
#include "printing/layout.h"

namespace bw {

namespace {

// When the user cancels, the surface is dropped unfinished.
void draw(IPrintSurface& surface, const Printout& printout, IProgress* progress = nullptr)
{
    surface.beginDoc();
    for (std::size_t p = 0; p < printout.size(); ++p) {
        // The step gets the number of pages already drawn, so a three-page printout reports 0, 1
        // and 2.
        if (progress && !progress->step(static_cast<long>(p)))
            return;
        // beginDoc opens the first page; newPage is called only between pages.
        if (p > 0)
            surface.newPage();
        // Pictures go down before texts, so any text over a picture is drawn on top of it.
        for (const auto& picture : printout[p].pictures)
            surface.stretchDraw(picture.rect, *picture.bitmap);
        for (const auto& text : printout[p].texts)
            surface.textOut(text.x, text.y, text.text);
    }
    surface.endDoc();
}

struct Sheet {
    std::vector<SheetLine> lines;
    bool withPicture;
    const Bitmap* bitmap;
};

// The record as last stored, with the picture the window shows (which may be
// attached and not yet stored).
Sheet composeSheet(const MainState& st)
{
    // at() throws std::out_of_range when currentIndex is not a position in RecordList. The bitmap
    // is read only for a record with a picture path; otherwise it stays nullptr.
    Sheet sheet{sheetLines(st.RecordList.at(st.currentIndex), st.ui), !st.picturePath.empty(), nullptr};
    if (sheet.withPicture)
        sheet.bitmap = st.ui.beanimg->bitmap();
    return sheet;
}

Printout place(const Sheet& sheet, const IPrintSurface& surface)
{
    return placeSheet(sheet.lines, sheet.withPicture, sheet.bitmap, surface.pageWidth(),
                      surface.pageHeight());
}

Printout place(const std::vector<std::string>& lines, const IPrintSurface& surface)
{
    return placeReport(lines, surface.pageWidth(), surface.pageHeight());
}

template <class Content> void printOut(MainState& st, const Content& content)
{
    // The layout needs the opened surface's page width and height, so opening must come before
    // placing.
    auto surface = st.sys.printer->open();
    draw(*surface, place(content, *surface));
}

// A file name cannot hold "/"; the rest of a record's name may stay.
std::string fileNameOf(const std::string& ansiName, const char* fallback)
{
    std::string name = ansiToUtf8(ansiName);
    // "A/B" becomes "A-B.pdf".
    for (char& c : name)
        if (c == '/')
            c = '-';
    // An empty name, "." or ".." would name no file of its own, so the fallback is used instead.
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
    const Printout printout = place(content, *surface);
    std::unique_ptr<IProgress> progress;
    // The progress total is the page count, which matches the step numbers that draw reports.
    if (st.sys.progress)
        progress = st.sys.progress->begin("Saving " + suggested + "...", static_cast<long>(printout.size()));
    draw(*surface, printout, progress.get());
}

// In the order of ReportKind.
constexpr const char* reportTitles[] = {"All Beanies", "Retired Beanies", "Current Beanies", "Sold Beanies",
                                        "Unsold Beanies"};

void printReport(MainState& st, ReportKind kind)
{
    printOut(st, reportLines(kind, st.RecordList, st.ui));
}

void saveReport(MainState& st, ReportKind kind)
{
    // The enum's value indexes the table, which only works while reportTitles keeps ReportKind's
    // order.
    const std::string title = reportTitles[static_cast<int>(kind)];
    const auto lines = reportLines(kind, st.RecordList, st.ui);
    saveAsPdf(st, lines, "Save " + title + " as PDF", title + ".pdf");
}

} // namespace

void printthisClick(MainState& st)
{
    printOut(st, composeSheet(st));
}

void pdfthisClick(MainState& st)
{
    const Sheet sheet = composeSheet(st);
    // The suggested name comes from the stored record line, not from the window's unsaved edits.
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
    printOut(st, reportLines(ReportKind::All, records, st.ui));
}

void pdfRecordLines(MainState& st, const StringList& records, const std::string& title)
{
    const auto lines = reportLines(ReportKind::All, records, st.ui);
    saveAsPdf(st, lines, "Save " + title + " as PDF", title + ".pdf");
}

} // namespace bw
