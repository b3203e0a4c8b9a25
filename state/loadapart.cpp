#include "state/loadapart.h"

#include <utility>

#include "state/collectionfiles.h"
#include "store/files.h"

namespace bw {

LoadApart::LoadApart(MainState& st, StringList& list, std::string name, LineWatcher* watcher)
    : st_(st), list_(list), name_(std::move(name)), watcher_(watcher)
{
    // The thread reads st_.appDir only; what it found goes into st_ on the
    // window's thread in finish().
    try {
        thread_ = std::thread([this] { load(); });
    } catch (...) {
        // No thread to be had: finish() loads it there and then.
    }
}

LoadApart::~LoadApart()
{
    if (thread_.joinable())
        thread_.join();
    // Left without finish() (an error on the way): what was read is not
    // known, so the file is never written over.
    if (!finished_) {
        try {
            noteUnread(st_, name_);
        } catch (...) {
        }
    }
}

void LoadApart::load() noexcept
{
    try {
        loadListFile(list_, st_.appDir, name_, &state_, watcher_, &fill_);
    } catch (...) {
        fill_.close();
        error_ = std::current_exception();
        return;
    }
    fill_.close();
    // A head start only: what loaded() leaves undone is done when first needed.
    try {
        if (watcher_)
            watcher_->loaded(list_);
    } catch (...) {
    }
}

void LoadApart::finish()
{
    if (thread_.joinable())
        thread_.join();
    else
        load();
    finished_ = true;
    if (error_) {
        noteUnread(st_, name_);
        std::rethrow_exception(std::exchange(error_, nullptr));
    }
    st_.onDisk[name_] = state_;
}

} // namespace bw
