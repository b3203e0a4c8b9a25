/*
 * Builds a whole program run in a temporary folder, with fake controls and fake system services.
 * TempDir makes a unique folder and deletes it with all its contents when destroyed. Harness
 * passes its fakes to MainState in its constructor and sends every handler call through
 * runHandler, so errors end up in the fake boxes. startWith writes the collection files before
 * start calls FormCreate. moveInto changes only the folder that later file calls use.
 */
#pragma once
// A whole main window over in-memory controls, in a temporary program folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/startup.h"
#include "editing/navigation.h"
#include "editing/record.h"
#include "platform/guard.h"
#include "tests/fakes.h"
#include "tests/recordline.h"

namespace bw::test {

class TempDir {
public:
    TempDir()
    {
        // mkdtemp replaces the six X's in place in tmpl's buffer, so the returned name is the
        // folder it created.
        std::string tmpl = (std::filesystem::temp_directory_path() / "bindlewick-XXXXXX").string();
        path = mkdtemp(tmpl.data());
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    // Copying is deleted because two copies would each try to remove the same folder.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    Path root() const { return Path::fromNative(path); }
    std::string path;
};

inline void writeFile(const std::string& path, const std::string& bytes)
{
    // The temporary stream is flushed and closed at the end of this statement. Binary mode keeps
    // "\r\n" byte for byte.
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string readFile(const std::string& path)
{
    // Binary mode returns the file's exact bytes, so tests can compare line endings.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Harness : FakeControls {
    // dir is declared first so it exists before home reads dir.path, and it is destroyed only
    // after st and the fakes.
    TempDir dir;
    FakeMessageBoxes boxes;
    FakeImageLoader loader;
    FakePictureDialog openpic;
    FakeWindows windows;
    FakePrinter printer;
    FakeDesktop desktop;
    FakeSaveDialog savefile;
    FakeProgressReporter progress;
    FakeFieldHelp fieldhelp;
    MainState st;

    Harness()
    {
        // The window's design texts.
        buyedit.value = "buyedit";
        valedit.value = "Edit1";
        selledit.value = "Edit1";
        st.ui = controls();
        // The fakes are passed by address; they are declared before st, so they outlive it.
        st.sys = {&boxes, &loader, &openpic, &windows, &printer, &desktop, &savefile, &progress, &fieldhelp};
        st.keys = KeyGenerator(12345u);
        // With this in place, a test that changes the memo runs the same handler the window would.
        memo.setChangeHandler([this] { memoChange(st); });
        // moveTo depends on this: setPosition fires recordslideChange.
        recordslide.setChangeHandler([this] { recordslideChange(st); });
    }
    ~Harness()
    {
        // Any question the test gave no answer for fails the test when the harness is destroyed.
        for (const auto& text : boxes.unscripted)
            ADD_FAILURE() << "unscripted question: " << text;
    }
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // The program folder: the temporary folder, or a folder made inside it.
    std::string home = dir.path;
    void moveInto(const std::string& folderName)
    {
        // Files written earlier stay in dir.path. Only later calls to file, read and write, and
        // the next start, use the new folder.
        home = dir.path + "/" + folderName;
        std::filesystem::create_directories(home);
    }
    Path root() const { return Path::fromNative(home); }
    std::string file(const std::string& name) const { return home + "/" + name; }
    void write(const std::string& name, const std::string& bytes) const { writeFile(file(name), bytes); }
    std::string read(const std::string& name) const { return readFile(file(name)); }
    bool exists(const std::string& name) const { return std::filesystem::exists(file(name)); }

    // Starts the program in the folder; errors are shown as the window would.
    void start()
    {
        // The program's path is given as "bindlewick" inside the home folder.
        runHandler(boxes, [this] { FormCreate(st, root() / "bindlewick"); });
    }
    // Starts on a collection of these record lines and note lines.
    void startWith(const std::vector<std::string>& records, const std::vector<std::string>& notes = {})
    {
        // a3.pvd gets the records and a4.pvd the notes, each line ending in "\r\n". An empty list
        // writes an empty file.
        std::string a3, a4;
        for (const auto& r : records)
            a3 += r + "\r\n";
        for (const auto& n : notes)
            a4 += n + "\r\n";
        write("a3.pvd", a3);
        write("a4.pvd", a4);
        start();
    }
    void close()
    {
        runHandler(boxes, [this] { FormClose(st); });
    }
    // The user moves the slider (arrows, track, keys): one handler run.
    void moveTo(int position)
    {
        // One setPosition call counts as one handler run, even when the user's action was several
        // arrow presses.
        runHandler(boxes, [&] { recordslide.setPosition(position); });
    }
    template <class F> void run(F&& handler) { runHandler(boxes, std::forward<F>(handler)); }
};

} // namespace bw::test
