/*
 * Keeps a table view of the record list in step with MainState: one cached row per record with
 * hashes of its line and key, every column's folded text and a bit per quick choice, plus a sort
 * order and the list of rows shown. sync compares list revisions and pick texts with what it last
 * saw, refills only rows whose line, notes or pick entries changed, then re-sorts and re-filters.
 * Note lines are found through an index sorted by key hash, used only while the note list's
 * revision matches the one it was built at. setFilter, setQuickChoice, sortBy and unsort reorder
 * or filter rows without refilling them.
 */
#include "collection/collectionmodel.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <functional>
#include <numeric>
#include <thread>
#include <unordered_set>

#include "collection/fold.h"
#include "platform/error.h"
#include "store/record.h"

namespace bw {

namespace {

std::uint64_t hashText(std::string_view text)
{
    return std::hash<std::string_view>{}(text);
}

ReportKind reportOf(QuickChoice choice)
{
    switch (choice) {
    case QuickChoice::Retired:
        return ReportKind::Retired;
    case QuickChoice::Current:
        return ReportKind::Current;
    case QuickChoice::Sold:
        return ReportKind::Sold;
    case QuickChoice::Unsold:
        return ReportKind::Unsold;
    case QuickChoice::All:
        break;
    }
    return ReportKind::All;
}

// One bit per choice, shifted by its enum value; Row::choices holds several of them at once.
std::uint8_t bitOf(QuickChoice choice)
{
    return static_cast<std::uint8_t>(1u << static_cast<int>(choice));
}

} // namespace

bool quickChoiceKeeps(QuickChoice choice, std::string_view recordLine)
{
    // When reportListsRecord throws PlatformError, the record counts as not listed.
    try {
        return reportListsRecord(reportOf(choice), recordLine);
    } catch (const PlatformError&) {
        return false;
    }
}

CollectionModel::CollectionModel(const MainState& st) : st_(st)
{
    // sync here fills the rows, note index and order, so the model can be read straight after
    // construction.
    sync();
}

std::vector<std::uint64_t> CollectionModel::rebuildNotesIndex()
{
    const auto& lines = st_.NoteList.lines();
    notesIndex_.clear();
    notesIndex_.reserve(lines.size());
    for (int i = 0; i < static_cast<int>(lines.size()); ++i)
        notesIndex_.emplace_back(hashText(keyField(lines[static_cast<std::size_t>(i)])), i);
    // Sorted by key hash and then line number, so the lines of one key lie together in note-list
    // order.
    std::sort(notesIndex_.begin(), notesIndex_.end());

    std::vector<std::pair<std::uint64_t, std::uint64_t>> hashes;
    for (std::size_t i = 0; i < notesIndex_.size();) {
        const std::uint64_t key = notesIndex_[i].first;
        std::uint64_t h = 0;
        for (; i < notesIndex_.size() && notesIndex_[i].first == key; ++i)
            h = h * 1099511628211ull + hashText(lines[static_cast<std::size_t>(notesIndex_[i].second)]);
        hashes.emplace_back(key, h);
    }
    // Keys whose notes came, went or changed.
    std::vector<std::uint64_t> changed;
    std::size_t a = 0, b = 0;
    // Merge walk over two hash-sorted lists: a key only in the old list lost its notes, one only
    // in the new list gained some, one in both changed if its combined hash differs.
    while (a < notesHashes_.size() || b < hashes.size()) {
        if (b == hashes.size() || (a < notesHashes_.size() && notesHashes_[a].first < hashes[b].first))
            changed.push_back(notesHashes_[a++].first);
        else if (a == notesHashes_.size() || hashes[b].first < notesHashes_[a].first)
            changed.push_back(hashes[b++].first);
        else {
            if (notesHashes_[a].second != hashes[b].second)
                changed.push_back(hashes[b].first);
            ++a, ++b;
        }
    }
    notesHashes_ = std::move(hashes);
    // Stamping the revision lets forEachNoteLine use the index again.
    noteRevision_ = st_.NoteList.revision();
    return changed;
}

template <class Visit> void CollectionModel::forEachNoteLine(std::string_view key, Visit&& visit) const
{
    const auto& lines = st_.NoteList.lines();
    const auto owns = [&key](std::string_view line) {
        // A note line belongs to a key when it starts with the key followed by '|': for key "A1",
        // "A1|x" counts but "A12|x" does not.
        return line.size() > key.size() && line[key.size()] == '|' && line.compare(0, key.size(), key) == 0;
    };
    if (st_.NoteList.revision() != noteRevision_) {
        // The index is behind the list (a command is still running): look
        // the slow way rather than through stale line numbers.
        for (int i = 0; i < static_cast<int>(lines.size()); ++i)
            if (owns(lines[static_cast<std::size_t>(i)]) || lines[static_cast<std::size_t>(i)] == key)
                visit(i);
        return;
    }
    const std::uint64_t h = hashText(key);
    // A pair with line -1 sorts before every real line of hash h, so lower_bound lands on the
    // first of them; different keys can share a hash, hence the owns test on each candidate.
    auto it = std::lower_bound(notesIndex_.begin(), notesIndex_.end(), std::pair<std::uint64_t, int>(h, -1));
    for (; it != notesIndex_.end() && it->first == h; ++it) {
        const std::string_view line = lines[static_cast<std::size_t>(it->second)];
        if (owns(line) || line == key)
            visit(it->second);
    }
}

std::vector<int> CollectionModel::noteLinesOf(std::string_view key) const
{
    std::vector<int> found;
    forEachNoteLine(key, [&found](int line) { found.push_back(line); });
    return found;
}

std::string CollectionModel::notesOf(int record, std::string_view separator) const
{
    // Joins field 1 of each of the record's note lines, in note-list order; an index outside the
    // record list gives empty text.
    if (record < 0 || record >= st_.RecordList.count())
        return {};
    std::string joined;
    bool first = true;
    for (int line : noteLinesOf(splitField(st_.RecordList.at(record), FKey))) {
        if (!first)
            joined += separator;
        joined += splitField(st_.NoteList.at(line), 1);
        first = false;
    }
    return joined;
}

std::string CollectionModel::notesOf(int record) const
{
    return notesOf(record, " / ");
}

std::string CollectionModel::cellText(int record, CollectionColumn column) const
{
    if (record < 0 || record >= st_.RecordList.count())
        return {};
    // Notes are gathered only for the notes column; other columns pass empty text.
    return bw::cellText(picks_, splitRecord(st_.RecordList.at(record)),
                        column == ColNotes ? notesOf(record) : std::string(), column);
}

void CollectionModel::fillRow(int record, Row& row) const
{
    const std::string_view line = st_.RecordList.at(record);
    const RecordFields f = splitRecord(line);
    row.lineHash = hashText(line);
    row.keyHash = hashText(f[FKey]);
    // Every column's text as the table shows it, folded, straight into the
    // row's text: the same words as cellText gives, without a string each.
    std::string& out = row.folded;
    out.clear();
    const auto text = [&out](std::string_view t) {
        appendFolded(out, t);
        // The separator ends each column, so a filter word without that character cannot match
        // text spanning two columns.
        out += '\x1f';
    };
    const auto date = [&](std::string_view d) { text(slashedDate(std::string(d))); };
    const auto pick = [&](int list, std::string_view field) {
        const auto& folded = foldedPicks_[static_cast<std::size_t>(list)];
        int index = 0;
        const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), index);
        // A whole number within the list shows its folded entry, a field that is no number (empty
        // included) is folded as written, and a number outside the list gives an empty cell: with
        // three entries, "1" gives the second, "7" nothing.
        if (ec != std::errc() || end != field.data() + field.size() || field.empty())
            text(field);
        else if (index >= 0 && index < static_cast<int>(folded.size()))
            out += folded[static_cast<std::size_t>(index)] + '\x1f';
        else
            out += '\x1f';
    };
    text(f[FName]);
    text(f[FStyle]);
    date(f[FBirthday]);
    date(f[FRetired]);
    pick(0, f[FManufacturer]);
    pick(1, f[FGeneration]);
    pick(2, f[FGeneralCondition]);
    pick(3, f[FHangTagCondition]);
    pick(4, f[FTushTagCondition]);
    text(f[FPurchasePrice]);
    date(f[FPurchaseDate]);
    text(f[FSellPrice]);
    date(f[FSellDate]);
    text(f[FMarketValue]);
    const auto gain = gainOf(f);
    text(gain ? moneyText(*gain) : std::string());
    // Each note's body, between its first and second '|', is added with a space after it; all of a
    // record's notes form one column.
    forEachNoteLine(f[FKey], [&](int n) {
        const std::string_view note = st_.NoteList.lines()[static_cast<std::size_t>(n)];
        const auto bar = note.find('|');
        const std::string_view body =
            bar == std::string::npos ? std::string_view() : std::string_view(note).substr(bar + 1);
        appendFolded(out, body.substr(0, body.find('|')));
        out += ' ';
    });
    out += '\x1f';
    // Each record keeps its own text, so spare capacity is dropped.
    out.shrink_to_fit();
    // Each pair of reports splits the collection in two; a sell price that is
    // no number puts the record in neither of the second pair.
    row.choices = bitOf(QuickChoice::All);
    row.choices |= bitOf(f[FRetired].empty() ? QuickChoice::Current : QuickChoice::Retired);
    try {
        row.choices |=
            bitOf(reportListsRecord(ReportKind::Sold, line) ? QuickChoice::Sold : QuickChoice::Unsold);
    } catch (const PlatformError&) {
    }
}

void CollectionModel::fillRows(const std::vector<bool>& marked)
{
    const int n = static_cast<int>(marked.size());
    auto fill = [&](int from, int to) {
        for (int i = from; i < to; ++i)
            if (marked[static_cast<std::size_t>(i)])
                fillRow(i, rows_[static_cast<std::size_t>(i)]);
    };
    // Only reads of the lists and writes of distinct rows: a second thread
    // halves the wait for a large collection.
    if (n < 20000) {
        fill(0, n);
        return;
    }
    // With 50000 records the second thread fills 25000 to 49999 while this one fills 0 to 24999;
    // join comes before any row is read.
    std::thread second(fill, n / 2, n);
    fill(0, n / 2);
    second.join();
}

CollectionModel::Change CollectionModel::sync()
{
    const auto& records = st_.RecordList;
    const bool recordsMoved = records.revision() != recordRevision_;
    const bool notesMoved = st_.NoteList.revision() != noteRevision_;
    PickTexts picks = pickTextsOf(st_.ui);
    // Lists are checked by revision, pick texts by comparing them whole.
    const bool picksMoved = picks != picks_;
    Change change;
    // Nothing moved since the last build: rows, order and filter all stand.
    if (built_ && !recordsMoved && !notesMoved && !picksMoved)
        return change;

    std::vector<std::uint64_t> notesChanged;
    if (notesMoved || !built_)
        notesChanged = rebuildNotesIndex();
    const int n = records.count();
    // On the first build every row is marked; later only the rows found below.
    std::vector<bool> refill(static_cast<std::size_t>(n), !built_);

    if (!built_) {
        rows_.assign(static_cast<std::size_t>(n), Row{});
        change.reshaped = true;
    } else if (recordsMoved) {
        std::vector<std::uint64_t> hashes(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            hashes[static_cast<std::size_t>(i)] = hashText(records.at(i));
        const std::size_t old = rows_.size(), now = hashes.size(), shorter = std::min(old, now);
        // The common prefix p and suffix s of unchanged lines bound the edit; s stops at shorter -
        // p so they never overlap. With 5 old lines and 6 new, one inserted at index 2: p = 2, s =
        // 3, nothing is erased and one fresh row goes in at 2.
        std::size_t p = 0, s = 0;
        while (p < shorter && rows_[p].lineHash == hashes[p])
            ++p;
        while (s < shorter - p && rows_[old - 1 - s].lineHash == hashes[now - 1 - s])
            ++s;
        // Same count: rows stay in place and only differing lines in between are refilled, so
        // change.changed can list them.
        if (old == now) {
            for (std::size_t i = p; i < now - s; ++i)
                if (rows_[i].lineHash != hashes[i])
                    refill[i] = true;
        } else {
            // A changed count reshapes the table; rows outside the middle keep their cached text.
            change.reshaped = true;
            rows_.erase(rows_.begin() + static_cast<long>(p), rows_.begin() + static_cast<long>(old - s));
            rows_.insert(rows_.begin() + static_cast<long>(p), now - s - p, Row{});
            for (std::size_t i = p; i < now - s; ++i)
                refill[i] = true;
        }
    }
    // Rows are matched by the key hash saved at their last fill; rows inserted above are marked
    // already.
    if (!notesChanged.empty()) {
        std::sort(notesChanged.begin(), notesChanged.end());
        for (int i = 0; i < n; ++i)
            if (std::binary_search(notesChanged.begin(), notesChanged.end(),
                                   rows_[static_cast<std::size_t>(i)].keyHash))
                refill[static_cast<std::size_t>(i)] = true;
    }
    if (picksMoved && built_) {
        // Entries are only ever added at the end of a list: only records
        // naming a position from the first that reads differently change.
        constexpr RecordField Fields[] = {FManufacturer, FGeneration, FGeneralCondition, FHangTagCondition,
                                          FTushTagCondition};
        std::array<int, 5> from{};
        for (std::size_t k = 0; k < picks.size(); ++k) {
            std::size_t d = 0;
            // from[k] is the first position where list k's old and new entries differ: old {A, B,
            // C} and new {A, B, C, D} give 3, so only records naming 3 or more are refilled.
            while (d < picks[k].size() && d < picks_[k].size() && picks[k][d] == picks_[k][d])
                ++d;
            from[k] = static_cast<int>(d);
        }
        for (int i = 0; i < n; ++i) {
            const RecordFields fields = splitRecord(records.at(i));
            for (std::size_t k = 0; k < picks.size(); ++k) {
                int at = -1;
                const std::string_view f = fields[Fields[k]];
                // A field that is no number leaves at at -1, below every from[k]; such fields show
                // their own text, which no pick change touches.
                std::from_chars(f.data(), f.data() + f.size(), at);
                if (at >= from[k])
                    refill[static_cast<std::size_t>(i)] = true;
            }
        }
    }
    // The folded picks must be current before fillRows, which reads them.
    picks_ = std::move(picks);
    for (std::size_t k = 0; k < picks_.size(); ++k) {
        foldedPicks_[k].clear();
        for (const std::string& entry : picks_[k])
            foldedPicks_[k].push_back(foldText(entry));
    }
    recordRevision_ = records.revision();

    fillRows(refill);
    // After a reshape, row indices shift, so changed stays empty and reshaped alone tells the
    // caller.
    if (!change.reshaped)
        for (int i = 0; i < n; ++i)
            if (refill[static_cast<std::size_t>(i)])
                change.changed.push_back(i);
    change.any = change.reshaped || !change.changed.empty();
    // Revisions moved but every line hashed the same: order and filter stand.
    if (!change.any && built_)
        return change;

    // A reshape changes the row count, so resort finds keys_ the wrong size and recomputes every
    // key; otherwise only refilled rows need new keys.
    if (sortColumn_ && !change.reshaped) {
        for (int i : change.changed)
            keys_[static_cast<std::size_t>(i)] = sortKeyOf(i);
    }
    built_ = true;
    // Without a sort column and without a reshape, order_ is still record order.
    if (change.reshaped || sortColumn_)
        resort();
    // Starts again from order_, since refilled rows may now pass or fail.
    refilter(false);
    return change;
}

CollectionModel::SortKey CollectionModel::sortKeyOf(int record) const
{
    SortKey key;
    const auto column = *sortColumn_;
    const std::string_view line = st_.RecordList.at(record);
    // Dates come from the raw field through dateValue, money from the shown cell text (or the
    // record's gain), text from the folded cell text; anything unreadable sets missing.
    switch (columnSortKind(column)) {
    case SortKind::Date:
        if (const auto day = dateValue(splitField(line, column == ColBirthday       ? FBirthday
                                                        : column == ColRetired      ? FRetired
                                                        : column == ColPurchaseDate ? FPurchaseDate
                                                                                    : FSellDate),
                                       st_.dateOrder))
            key.number = *day;
        else
            key.missing = 1;
        break;
    case SortKind::Money: {
        const auto value = column == ColGain ? gainOf(line) : moneyValue(cellText(record, column));
        if (value)
            key.number = *value;
        else
            key.missing = 1;
        break;
    }
    case SortKind::Text:
        key.text = foldText(cellText(record, column));
        break;
    case SortKind::None:
        break;
    }
    return key;
}

void CollectionModel::resort()
{
    order_.resize(rows_.size());
    // order_ starts as record order, which is the order shown when nothing is sorted.
    std::iota(order_.begin(), order_.end(), 0);
    if (!sortColumn_) {
        keys_.clear();
        return;
    }
    // keys_ is recomputed only when its size is off: after sortBy switched column or the row count
    // changed.
    if (keys_.size() != rows_.size()) {
        keys_.resize(rows_.size());
        for (int i = 0; i < static_cast<int>(rows_.size()); ++i)
            keys_[static_cast<std::size_t>(i)] = sortKeyOf(i);
    }
    const bool down = descending_;
    const bool byText = columnSortKind(*sortColumn_) == SortKind::Text;
    std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
        const SortKey& ka = keys_[static_cast<std::size_t>(a)];
        const SortKey& kb = keys_[static_cast<std::size_t>(b)];
        // Missing keys sort after all others in both directions; returning false among them lets
        // stable_sort keep their record order.
        if (ka.missing != kb.missing)
            return ka.missing < kb.missing;
        if (ka.missing)
            return false;
        if (byText)
            return down ? kb.text < ka.text : ka.text < kb.text;
        // Descending swaps the comparison rather than reversing the result, so equal keys stay in
        // record order.
        return down ? kb.number < ka.number : ka.number < kb.number;
    });
}

bool CollectionModel::passes(const Row& row) const
{
    // A row passes when its bit for the current quick choice is set and each filter word occurs
    // somewhere in its folded text; with no words only the choice counts.
    if (!(row.choices & bitOf(choice_)))
        return false;
    for (const std::string& word : words_)
        if (!memmem(row.folded.data(), row.folded.size(), word.data(), word.size()))
            return false;
    return true;
}

void CollectionModel::refilter(bool narrowing)
{
    // Narrowing filters the rows already shown, which keep order_'s order, so the result equals
    // filtering order_ but costs less.
    const std::vector<int>& from = narrowing ? shown_ : order_;
    std::vector<int> kept;
    kept.reserve(from.size());
    for (int record : from)
        if (passes(rows_[static_cast<std::size_t>(record)]))
            kept.push_back(record);
    shown_ = std::move(kept);
}

void CollectionModel::setFilter(std::string_view ansiText)
{
    // The old folded text tells narrowing from widening: typing "bea" after "be" narrows, deleting
    // back to "be" does not.
    const std::string before = foldText(filterText_);
    filterText_ = std::string(ansiText);
    const std::string folded = foldText(filterText_);
    words_.clear();
    std::size_t at = 0;
    while (at < folded.size()) {
        // Words split on spaces, tabs and line ends; runs of them give no empty word.
        const auto start = folded.find_first_not_of(" \t\r\n", at);
        if (start == std::string::npos)
            break;
        auto end = folded.find_first_of(" \t\r\n", start);
        if (end == std::string::npos)
            end = folded.size();
        words_.push_back(folded.substr(start, end - start));
        at = end;
    }
    // Typing on only narrows what is shown: search the shown rows alone.
    refilter(folded.starts_with(before));
}

void CollectionModel::setQuickChoice(QuickChoice choice)
{
    // Only a switch away from All narrows: every other choice keeps a subset of All's rows, but
    // not of each other's.
    const bool narrowing = choice_ == QuickChoice::All;
    choice_ = choice;
    refilter(narrowing);
}

void CollectionModel::sortBy(CollectionColumn column, bool descending)
{
    if (columnSortKind(column) == SortKind::None)
        return;
    // A new column makes every cached key useless; the same column with a new direction reuses
    // them.
    if (sortColumn_ != column)
        keys_.clear();
    sortColumn_ = column;
    descending_ = descending;
    resort();
    refilter(false);
}

void CollectionModel::unsort()
{
    // With no sort column, resort leaves order_ as record order and clears keys_.
    sortColumn_.reset();
    descending_ = false;
    resort();
    refilter(false);
}

std::string CollectionModel::countText() const
{
    // For example "12 of 340 records": rows shown against every record held.
    return std::to_string(shown_.size()) + " of " + std::to_string(rows_.size()) + " records";
}

std::pair<StringList, StringList> CollectionModel::listsOf(const std::vector<int>& records) const
{
    StringList lines, notes;
    std::vector<int> noteLines;
    for (int record : records) {
        const std::string_view line = st_.RecordList.at(record);
        lines.add(std::string(line));
        for (int n : noteLinesOf(splitField(line, FKey)))
            noteLines.push_back(n);
    }
    // Records sharing a key would list the same note lines twice; sorting and unique keep each
    // once, in note-list order.
    std::sort(noteLines.begin(), noteLines.end());
    noteLines.erase(std::unique(noteLines.begin(), noteLines.end()), noteLines.end());
    for (int n : noteLines)
        notes.add(std::string(st_.NoteList.at(n)));
    return {std::move(lines), std::move(notes)};
}

} // namespace bw
