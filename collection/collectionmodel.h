#pragma once
// The collection as rows: one per record of RecordList, read from the lists
// themselves (nothing is copied but what the filter and the sort need), with
// a live filter, a quick choice and a stable sort.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "collection/columns.h"
#include "printing/layout.h"
#include "state/mainstate.h"

namespace bw {

// The five reports' tests, as choices over the rows.
enum class QuickChoice { All, Retired, Current, Sold, Unsold };

// Whether a record line passes the choice: the test of the report of the same
// name. A sell price that is not a number counts as neither sold nor unsold.
bool quickChoiceKeeps(QuickChoice choice, std::string_view recordLine);

class CollectionModel {
public:
    explicit CollectionModel(const MainState& st);

    // What sync() found.
    struct Change {
        bool any = false;
        // Records were added or removed (the row count may differ).
        bool reshaped = false;
        // Records whose line or notes changed in place.
        std::vector<int> changed;
    };
    // Catches up with the lists: only records whose line or notes changed are
    // worked out again. Cheap when nothing changed.
    Change sync();

    int recordCount() const { return static_cast<int>(rows_.size()); }
    // The records shown, as indexes into RecordList, in the order shown.
    const std::vector<int>& shownRecords() const { return shown_; }
    // "N of M records".
    std::string countText() const;

    // Words (Windows-1252) that must each appear in some column's text.
    void setFilter(std::string_view ansiText);
    const std::string& filter() const { return filterText_; }
    void setQuickChoice(QuickChoice choice);
    QuickChoice quickChoice() const { return choice_; }

    // Sorts by a column; ties keep the collection's order. Descending reverses
    // the values; empty and incomplete values stay after the others.
    void sortBy(CollectionColumn column, bool descending);
    void unsort();
    std::optional<CollectionColumn> sortColumn() const { return sortColumn_; }
    bool descending() const { return descending_; }

    // A cell of the record at `record` in RecordList.
    std::string cellText(int record, CollectionColumn column) const;
    // The record's note lines joined by " / ".
    std::string notesOf(int record) const;
    std::string notesOf(int record, std::string_view separator) const;

    // The record lines of these records, in the order given, and the note
    // lines of those records, as lists the printouts and the export can read.
    std::pair<StringList, StringList> listsOf(const std::vector<int>& records) const;

private:
    struct Row {
        std::uint64_t lineHash = 0;
        std::uint64_t keyHash = 0;
        // Every column's text folded, separated by '\x1f'.
        std::string folded;
        // Which quick choices keep the record.
        std::uint8_t choices = 0;
    };
    struct SortKey {
        // 0: a value; 1: empty or incomplete.
        std::uint8_t missing = 0;
        double number = 0;
        std::string text;
    };

    // Rebuilds the notes index; returns the hashes of the keys whose notes
    // differ from before.
    std::vector<std::uint64_t> rebuildNotesIndex();
    void fillRow(int record, Row& row) const;
    // fillRow for every record marked, on two threads when there are many.
    void fillRows(const std::vector<bool>& marked);
    SortKey sortKeyOf(int record) const;
    std::vector<int> noteLinesOf(std::string_view key) const;
    // Calls visit(line index) for each note line of the key, in list order.
    template <class Visit> void forEachNoteLine(std::string_view key, Visit&& visit) const;
    void resort();
    void refilter(bool narrowing);
    bool passes(const Row& row) const;

    const MainState& st_;
    std::vector<Row> rows_;
    // (hash of the key, NoteList line) for every note line, ordered; valid
    // while NoteList keeps the revision it was built from.
    std::vector<std::pair<std::uint64_t, int>> notesIndex_;
    // (hash of the key, hash of its notes), ordered, to tell which changed.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> notesHashes_;
    bool built_ = false;
    std::uint64_t recordRevision_ = 0, noteRevision_ = 0;
    PickTexts picks_;
    // The same texts folded, for the rows' filter texts.
    PickTexts foldedPicks_;

    std::string filterText_;
    std::vector<std::string> words_;
    QuickChoice choice_ = QuickChoice::All;
    std::optional<CollectionColumn> sortColumn_;
    bool descending_ = false;
    std::vector<SortKey> keys_;
    // Every record in sort order, and the ones of them that pass the filter.
    std::vector<int> order_;
    std::vector<int> shown_;
};

} // namespace bw
