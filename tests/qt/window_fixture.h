/*
 * Builds the real main window over a fresh temporary folder for each test. writeRecords fills
 * a3.pvd, and open constructs Tmain with the fixture's fake services and optional handlers.
 * control then finds widgets by object name. recorders turns every handler into one that logs its
 * name into a caller's vector, and textsOf keeps only the texts of the scripted message boxes.
 * TearDown destroys the window first, while the fakes, the folder and any vector the handlers
 * write to still exist.
 */
#pragma once
// The real main window over a temporary program folder, with the modal
// windows, the printer, the picture dialog and the desktop replaced, and the
// message boxes answered by script.
#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "app/tmain_qt.h"
#include "platform/messageboxes_qt.h"
#include "tests/harness.h"
#include "tests/qt/scripted_boxes.h"

namespace bw::test {

// The texts of the boxes asked, in order.
inline std::vector<std::string> textsOf(const std::vector<AskedBox>& asked)
{
    // Texts are kept in the order the boxes were asked.
    std::vector<std::string> texts;
    for (const auto& box : asked)
        texts.push_back(box.text);
    return texts;
}

// Every handler replaced by one that notes what reached it.
inline MainHandlers recorders(std::vector<std::string>& calls)
{
    MainHandlers h;
    // The handlers hold calls by reference, so the vector must outlive the window. TearDown
    // destroys the window before a derived fixture's fields go.
    auto note = [&calls](std::string what) { return [&calls, what](MainState&) { calls.push_back(what); }; };
    auto noteKey = [&calls](std::string what) {
        // The key number follows the handler's name after a blank.
        return [&calls, what](MainState&, int key) { calls.push_back(what + " " + std::to_string(key)); };
    };
    // The slider's position is read at the moment of the call, so each change logs where it moved
    // to.
    h.recordslideChange = [&calls](MainState& st) {
        calls.push_back("recordslideChange " + std::to_string(st.ui.recordslide->position()));
    };
    h.nameeditKeyUp = noteKey("nameeditKeyUp");
    h.mfglistKeyUp = noteKey("mfglistKeyUp");
    h.genlistKeyUp = noteKey("genlistKeyUp");
    h.condlist1KeyUp = noteKey("condlist1KeyUp");
    h.condlist2KeyUp = noteKey("condlist2KeyUp");
    h.condlist3KeyUp = noteKey("condlist3KeyUp");
    h.addbuttonClick = note("addbuttonClick");
    h.savebuttClick = note("savebuttClick");
    h.deletebuttonClick = note("deletebuttonClick");
    h.undoClick = note("undoClick");
    h.redoClick = note("redoClick");
    h.searchbuttonClick = note("searchbuttonClick");
    h.scroll1DblClick = note("scroll1DblClick");
    h.Label19DblClick = note("Label19DblClick");
    h.beanimgDblClick = note("beanimgDblClick");
    // Any button other than Left or Right is logged as "Middle".
    h.beanimgMouseDown = [&calls](MainState&, MouseButton b) {
        calls.push_back(std::string("beanimgMouseDown ") + (b == MouseButton::Left    ? "Left"
                                                            : b == MouseButton::Right ? "Right"
                                                                                      : "Middle"));
    };
    h.printthisClick = note("printthisClick");
    h.printallClick = note("printallClick");
    h.printretiredClick = note("printretiredClick");
    h.printcurrentClick = note("printcurrentClick");
    h.printsoldClick = note("printsoldClick");
    h.printunsoldClick = note("printunsoldClick");
    h.treasurebuttonClick = note("treasurebuttonClick");
    h.Image9Click = note("Image9Click");
    h.memoChange = note("memoChange");
    h.helpbuttonClick = note("helpbuttonClick");
    return h;
}

class WindowTest : public ::testing::Test {
protected:
    // The window goes first: closing it may still ask.
    void TearDown() override { window.reset(); }

    // Records get keys "KeyAabcd", "KeyBabcd", and so on, names "Bean 1", "Bean 2" and styles
    // "S1", "S2". Each line ends in CRLF, and any earlier a3.pvd is overwritten.
    void writeRecords(int count)
    {
        std::string bytes;
        for (int i = 0; i < count; ++i)
            bytes += recordLine({.key = "Key" + std::string(1, char('A' + i)) + "abcd",
                                 .name = "Bean " + std::to_string(i + 1),
                                 .style = "S" + std::to_string(i + 1),
                                 .birthday = "01021998",
                                 .purchasePrice = "1.00",
                                 .sellPrice = "2.00",
                                 .marketValue = "3.00"}) +
                     "\r\n";
        writeFile(file("a3.pvd"), bytes);
    }

    // Any earlier window is destroyed when window is reassigned. Handlers default to an empty set.
    Tmain& open(MainHandlers handlers = {})
    {
        window = std::make_unique<Tmain>(QString::fromStdString(home + "/bindlewick"),
                                         MainServiceOverrides{&windows, &printer, &openpic, &desktop, &savefile},
                                         std::move(handlers));
        window->show();
        return *window;
    }

    template <class W = QWidget> W* control(const char* name) const
    {
        W* w = window->findChild<W*>(QString::fromLatin1(name));
        // A missing widget records a failure but still returns null, so callers that dereference
        // it must assert first.
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    std::string file(const std::string& name) const { return home + "/" + name; }

    ScriptedBoxes scripted;
    TempDir dir;
    // The program folder: the temporary folder unless a test makes another.
    std::string home = dir.path;
    FakeWindows windows;
    FakePrinter printer;
    FakePictureDialog openpic;
    FakeDesktop desktop;
    FakeSaveDialog savefile;
    std::unique_ptr<Tmain> window;
};

} // namespace bw::test
