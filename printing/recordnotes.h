#pragma once
// Which note lines belong to each record, for a pass over the whole
// collection: a record's notes are the lines of NoteList whose key is the
// record's, in list order.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

class RecordNotes {
public:
    RecordNotes(const std::vector<std::string_view>& records, const std::vector<std::string_view>& notes);

    // Calls f(index into notes) for each note line of record `record`, in order.
    template <class F> void forEach(std::size_t record, F&& f) const
    {
        if (inOrder_) {
            for (std::uint32_t i = runs_[record].begin; i < runs_[record].end; ++i)
                f(i);
            return;
        }
        for (std::uint32_t run = firstRun_[record]; run != kNone; run = nextRun_[run])
            for (std::uint32_t i = runs_[run].begin; i < runs_[run].end; ++i)
                f(i);
    }

    // Whether the notes were found by walking both lists side by side.
    bool walkedInOrder() const { return inOrder_; }

private:
    static constexpr std::uint32_t kNone = UINT32_MAX;
    struct Run {
        std::uint32_t begin, end;
    };

    bool walk(const std::vector<std::string_view>& records, const std::vector<std::string_view>& notes);
    void index(const std::vector<std::string_view>& records, const std::vector<std::string_view>& notes);

    bool inOrder_ = false;
    // Walked: runs_[record]. Indexed: the runs of equal keys in NoteList,
    // each record's first run and each run's next one of the same key.
    std::vector<Run> runs_;
    std::vector<std::uint32_t> firstRun_, nextRun_;
};

} // namespace bw
