// The collection's writes and start-up on large collections, against the
// disk's own floor measured in the same run: cat of the files (start-up) and
// cp + fsync of the bytes a save writes (save, delete, add, close).
//
//   bindle_writes_bench [--start-only] [--rounds N] [records ...]
//   default: 3 rounds of 100000 and 1000000 records
//
// Prints one column of medians in milliseconds (with --start-only, also each
// round's start-up over its cat); writes_bench.sh runs two
// builds (before and after a change) back to back and puts them side by side.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/startup.h"
#include "bench/bench_collection.h"
#include "editing/addfind.h"
#include "editing/navigation.h"
#include "editing/record.h"
#include "editing/savedelete.h"
#include "platform/guard.h"
#include "state/collectionfiles.h"
#include "tests/fakes.h"

namespace bw {
namespace {

using Ms = std::chrono::duration<double, std::milli>;

struct Window : test::FakeControls {
    test::FakeMessageBoxes boxes;
    test::FakeImageLoader loader;
    test::FakePictureDialog openpic;
    test::FakeWindows windows;
    test::FakePrinter printer;
    test::FakeDesktop desktop;
    test::FakeSaveDialog savefile;
    test::FakeProgressReporter progress;
    test::FakeFieldHelp fieldhelp;
    MainState st;
    std::chrono::system_clock::time_point day = std::chrono::system_clock::now();

    // seed: each round draws its own keys, as runs on different days do; a
    // key drawn again would bring back lines left unread in a5.pvd.
    Window(const std::string& dir, unsigned seed)
    {
        st.ui = controls();
        st.sys = {&boxes, &loader, &openpic, &windows, &printer, &desktop, &savefile, &progress, &fieldhelp};
        st.keys = KeyGenerator(seed);
        st.appDir = Path::fromNative(dir);
        st.clock = [this] { return day; };
        memo.setChangeHandler([this] { memoChange(st); });
        recordslide.setChangeHandler([this] { recordslideChange(st); });
    }
    // A handler as the window runs it; an error shown is a broken bench.
    template <class F> void run(F&& handler)
    {
        const std::size_t before = boxes.shown.size();
        runHandler(boxes, std::forward<F>(handler));
        for (std::size_t i = before; i < boxes.shown.size(); ++i)
            if (boxes.shown[i].kind == MsgKind::Error) {
                std::fprintf(stderr, "error: %s\n", boxes.shown[i].text.c_str());
                std::exit(1);
            }
    }
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <class F> double timed(F&& f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return Ms(std::chrono::steady_clock::now() - t0).count();
}

void writeBytes(const std::string& path, const std::string& bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0)
        std::exit(1);
}

void writeCollection(const std::string& dir, int records)
{
    std::string a3, a4;
    bench::generateRecords(records, [&](int i, const std::string& key, const auto& notes) {
        a3 += key + "|Beanie number " + std::to_string(i) + "|4032|12251995|06301998|03011997||12.50||" +
              std::to_string(10 + i % 90) + ".00|0|3|1|2|0|C:\\pics\\b" + std::to_string(i) + ".jpg\r\n";
        for (const std::string& note : notes)
            a4 += note + "\r\n";
    });
    writeBytes(dir + "/a3.pvd", a3);
    writeBytes(dir + "/a4.pvd", a4);
    writeBytes(dir + "/a1.pvd", "1|Hand made\r\n2|Ninth\r\n");
}

// The floors: reading the files as cat does, and copying them as cp does
// followed by an fsync of each copy.
double catFloor(const std::string& dir, const std::vector<std::string>& names)
{
    std::string cmd = "cd '" + dir + "' && cat";
    for (const auto& n : names)
        cmd += " " + n;
    cmd += " > /dev/null";
    return timed([&] {
        if (std::system(cmd.c_str()) != 0)
            std::exit(1);
    });
}

void removeCopies(const std::string& dir, const std::vector<std::string>& names)
{
    for (const auto& n : names)
        std::filesystem::remove(dir + "/copy-" + n);
}

// keep: the copies stay until removeCopies, as a save's old files stay in
// the backups folder; on a machine whose free memory goes back to its host,
// new pages for a file cost far more than pages just freed.
double copyFsyncFloor(const std::string& dir, const std::vector<std::string>& names, bool keep = false)
{
    std::vector<char> buf(1 << 17);
    const double ms = timed([&] {
        for (const auto& n : names) {
            const int in = ::open((dir + "/" + n).c_str(), O_RDONLY);
            const int out = ::open((dir + "/copy-" + n).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (in < 0 || out < 0)
                std::exit(1);
            for (ssize_t got; (got = ::read(in, buf.data(), buf.size())) > 0;)
                if (::write(out, buf.data(), static_cast<std::size_t>(got)) != got)
                    std::exit(1);
            if (::fsync(out) != 0)
                std::exit(1);
            ::close(in);
            ::close(out);
        }
    });
    if (!keep)
        removeCopies(dir, names);
    return ms;
}

void row(int records, const char* what, double ms)
{
    std::printf("%-8d %-28s %10.1f\n", records, what, ms);
    std::fflush(stdout);
}

bool g_startOnly = false;
int g_rounds = 3;

void benchSize(int records)
{
    std::string tmpl = (std::filesystem::temp_directory_path() / "bindlewick-writes-XXXXXX").string();
    const std::string dir = ::mkdtemp(tmpl.data());
    writeCollection(dir, records);
    {
        // The first close writes a5.pvd and the pair marker: from then on the
        // folder is as a program that ran before leaves it.
        Window w(dir, 777u);
        w.run([&] { FormCreate(w.st, w.st.appDir / "bindlewick"); });
        w.run([&] { FormClose(w.st); });
    }
    const std::vector<std::string> loaded = {"a3.pvd", "a4.pvd", "a1.pvd", "a5.pvd"};
    const std::vector<std::string> written = {"a3.pvd", "a4.pvd"};
    std::vector<double> cat, copy, copyKept, start, indexLeft, save, saveValue, del, add, close, files,
        filesBack, loads;
    for (int round = 0; round < g_rounds; ++round) {
        cat.push_back(catFloor(dir, loaded));
        copy.push_back(copyFsyncFloor(dir, written));
        copyKept.push_back(copyFsyncFloor(dir, written, true));
        auto w = std::make_unique<Window>(dir, 778u + static_cast<unsigned>(round));
        start.push_back(timed([&] { w->run([&] { FormCreate(w->st, w->st.appDir / "bindlewick"); }); }));
        if (g_startOnly) {
            removeCopies(dir, written);
            continue;
        }
        // The history's index is built on after the window shows; the first
        // save waits for what is left of it, given apart from the save.
        indexLeft.push_back(timed([&] { w->st.valueHistory.list(); }));
        // Each save drops the record the add before it left unnamed.
        save.push_back(timed([&] { w->run([&] { savebuttClick(w->st); }); }));
        // A market value changed on a later day: a5.pvd gets a line too.
        w->day += std::chrono::hours(24);
        w->valedit.setText(std::to_string(200 + round) + ".00");
        saveValue.push_back(timed([&] { w->run([&] { savebuttClick(w->st); }); }));
        w->recordslide.setPosition(records / 2);
        w->boxes.answer(Answer::Yes);
        del.push_back(timed([&] { w->run([&] { deletebuttonClick(w->st); }); }));
        add.push_back(timed([&] { w->run([&] { addbuttonClick(w->st); }); }));
        close.push_back(timed([&] { w->run([&] { FormClose(w->st); }); }));
        w->run([&] { savebuttClick(w->st); });
        // The same steps without a5.pvd's part (its value history): the
        // write of a3.pvd and a4.pvd as close and add do it, with the
        // read-back of save and delete, and start-up's loads.
        files.push_back(timed([&] {
            w->run([&] {
                saveDataFiles(w->st, {{&w->st.RecordList, "a3.pvd"}, {&w->st.NoteList, "a4.pvd"}});
            });
        }));
        filesBack.push_back(timed([&] {
            w->run([&] {
                saveDataFiles(w->st, {{&w->st.RecordList, "a3.pvd"}, {&w->st.NoteList, "a4.pvd"}});
                reloadDataFile(w->st, w->st.RecordList, "a3.pvd");
                reloadDataFile(w->st, w->st.NoteList, "a4.pvd");
            });
        }));
        removeCopies(dir, written);
        w.reset();
        auto fresh = std::make_unique<Window>(dir, 900u);
        loads.push_back(timed([&] {
            fresh->run([&] {
                loadDataFile(fresh->st, fresh->st.EntryList, "a1.pvd");
                loadDataFile(fresh->st, fresh->st.NoteList, "a4.pvd");
                loadDataFile(fresh->st, fresh->st.RecordList, "a3.pvd");
            });
        }));
    }
    row(records, "floor: cat a3 a4 a1 a5", median(cat));
    row(records, "floor: cp+fsync a3 a4", median(copy));
    row(records, "floor: the same, copies kept", median(copyKept));
    row(records, "start-up", median(start));
    if (g_startOnly) {
        std::printf("%-8d start-up / cat, each round:", records);
        for (std::size_t i = 0; i < start.size(); ++i)
            std::printf(" %.1f", start[i] / cat[i]);
        std::printf("\n");
        std::filesystem::remove_all(dir);
        return;
    }
    row(records, "history index, left after", median(indexLeft));
    row(records, "save", median(save));
    row(records, "save, a5 written too", median(saveValue));
    row(records, "delete", median(del));
    row(records, "add", median(add));
    row(records, "close", median(close));
    row(records, "no a5: write a3 a4", median(files));
    row(records, "no a5: write + read back", median(filesBack));
    row(records, "no a5: load a1 a4 a3", median(loads));
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace bw

int main(int argc, char** argv)
{
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--start-only")
            bw::g_startOnly = true;
        else if (std::string(argv[i]) == "--rounds") {
            if (i + 1 == argc || std::atoi(argv[i + 1]) < 1) {
                std::fprintf(stderr, "--rounds takes a number of rounds, 1 or more\n");
                return 2;
            }
            bw::g_rounds = std::atoi(argv[++i]);
        } else
            sizes.push_back(std::atoi(argv[i]));
    }
    if (sizes.empty())
        sizes = {100000, 1000000};
    for (int n : sizes)
        bw::benchSize(n);
    return 0;
}
