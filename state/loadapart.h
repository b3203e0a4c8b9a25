#pragma once
// A list loaded on a thread of its own while the window's thread loads the
// others: start-up's largest file no longer waits for the rest.
#include <exception>
#include <string>
#include <thread>

#include "platform/byteblock.h"
#include "state/mainstate.h"

namespace bw {

class LoadApart {
public:
    // Starts loading the data file `name` into list as loadDataFile does.
    // watcher sees each line as it is read (its failure fails the load), and
    // its loaded(list) runs on the same thread after a load that succeeded:
    // a head start, whose failure is ignored. Until finish() nothing else may
    // touch the list or the watcher.
    LoadApart(MainState& st, StringList& list, std::string name, LineWatcher* watcher = nullptr);
    // Waits, so that no load outlives the lists it fills. Without finish()
    // the file counts as unread.
    ~LoadApart();
    LoadApart(const LoadApart&) = delete;
    LoadApart& operator=(const LoadApart&) = delete;

    // From another thread with nothing else to do: puts in place pages of
    // the memory the file is read into, from its end, while the load reads
    // into its front.
    void help() { fill_.help(); }

    // Waits for the load and notes in st what was read, as loadDataFile
    // does; raises the load's error. Once only.
    void finish();

private:
    void load() noexcept;

    MainState& st_;
    StringList& list_;
    std::string name_;
    LineWatcher* watcher_;
    FillHelp fill_;
    FileState state_;
    std::exception_ptr error_;
    std::thread thread_;
    bool finished_ = false;
};

} // namespace bw
