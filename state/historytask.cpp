/*
 * Runs indexHistory on detached threads and hands each result to ValueHistory through a future. A
 * process-wide count, kept under a mutex, tracks the threads under way, and a pthread_atfork
 * prepare handler makes a fork wait until that count is zero. ValueHistory holds the future and,
 * on its first read, moves the index into its list and tails, or clears both, sets lost_ and
 * rethrows when the index failed.
 */
#include "state/historyindex.h"

#include <condition_variable>
#include <mutex>
#include <pthread.h>
#include <thread>

namespace bw {

namespace {

// The indexing threads under way. Never destroyed: a thread may end after main.
struct Running {
    std::mutex mutex;
    std::condition_variable done;
    int count = 0;
};

Running& running()
{
    static Running* r = new Running;
    return *r;
}

void waitForIndexing()
{
    Running& r = running();
    std::unique_lock lock(r.mutex);
    // Runs in the forking thread before the fork and blocks it until no indexing thread is left.
    r.done.wait(lock, [&] { return r.count == 0; });
}

} // namespace

std::future<HistoryIndex> startIndexingHistory(std::string bytes, RecordKeys records, const FileState& file,
                                               const ContentHash& hashed)
{
    static std::once_flag atFork;
    // The handler is registered once per process, on the first start.
    std::call_once(atFork, [] { ::pthread_atfork(waitForIndexing, nullptr, nullptr); });
    std::promise<HistoryIndex> promise;
    std::future<HistoryIndex> index = promise.get_future();
    Running& r = running();
    {
        std::lock_guard lock(r.mutex);
        // Counted before the thread exists, so a fork that comes before the thread runs still
        // waits for it.
        ++r.count;
    }
    auto work = [promise = std::move(promise), bytes = std::move(bytes), records = std::move(records), file,
                 hashed]() mutable {
        try {
            promise.set_value(indexHistory(std::move(bytes), records, file, hashed));
        } catch (...) {
            promise.set_exception(std::current_exception());
        }
        // Only now is the result there for a child of a fork to find.
        Running& r = running();
        {
            std::lock_guard lock(r.mutex);
            --r.count;
        }
        // Notified outside the lock; every waiter checks count again under the mutex.
        r.done.notify_all();
    };
    try {
        std::thread(std::move(work)).detach();
    } catch (...) {
        std::lock_guard lock(r.mutex);
        // The thread never started, so its count is taken back; otherwise every later fork would
        // wait forever.
        --r.count;
        throw;
    }
    return index;
}

ValueHistory::~ValueHistory()
{
    reset();
}

void ValueHistory::reset() noexcept
{
    // Waits for an index under way instead of leaving it behind; its failure is dropped, and lost_
    // is cleared below.
    if (pending_.valid()) {
        try {
            pending_.get();
        } catch (...) {
        }
    }
    list_.clear();
    tails_.reset();
    lost_ = false;
}

void ValueHistory::building(std::future<HistoryIndex> index)
{
    reset();
    // Any earlier lines, tails or pending index are dropped first.
    pending_ = std::move(index);
}

bool ValueHistory::lost() const
{
    try {
        await();
    } catch (...) {
    }
    // The exception is swallowed here, but a failed index has already set lost_.
    return lost_;
}

void ValueHistory::await() const
{
    // get() leaves the future invalid, so the index is taken only once; after a failure later
    // calls find empty lists, no tails and lost_ set.
    if (!pending_.valid())
        return;
    try {
        HistoryIndex index = pending_.get();
        list_.assign(std::move(index.bytes), std::move(index.lines));
        // Stamped with the list's revision after assign, so that the tails match the list as it
        // now stands.
        index.tails.revision = list_.revision();
        tails_ = std::move(index.tails);
    } catch (...) {
        list_.clear();
        tails_.reset();
        lost_ = true;
        throw;
    }
}

StringList& ValueHistory::list()
{
    await();
    return list_;
}

const StringList& ValueHistory::list() const
{
    await();
    return list_;
}

std::optional<HistoryTails>& ValueHistory::tails()
{
    await();
    return tails_;
}

const std::optional<HistoryTails>& ValueHistory::tails() const
{
    await();
    return tails_;
}

} // namespace bw
