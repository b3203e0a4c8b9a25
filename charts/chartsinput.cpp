/*
 * Gathers what the charts window needs from the program's MainState. base fills in the parts every
 * call shares: the value history as the next write would leave it, the date order, and the texts
 * of the three group lists. The two chartsInput overloads then add the record lines and a scope
 * phrase. tell copies one record line and its name field for the one-record chart.
 */
#include "charts/chartsinput.h"

#include "state/valuehistory.h"
#include "store/record.h"

namespace bw {

namespace {

std::vector<std::string> itemsOf(const IComboBox* list)
{
    std::vector<std::string> items;
    // A missing list gives no texts, and groupName in the charts window then shows each group by
    // its number.
    if (!list)
        return items;
    for (int i = 0; i < list->count(); ++i)
        items.push_back(list->item(i));
    return items;
}

ChartsInput base(const MainState& st)
{
    ChartsInput in;
    in.source.history = historyAsOfNow(st);
    in.source.order = st.dateOrder;
    in.groupNames = {itemsOf(st.ui.mfglist), itemsOf(st.ui.genlist), itemsOf(st.ui.condlist1)};
    return in;
}

void tell(ChartsInput& in, std::string_view line)
{
    in.recordLine = std::string(line);
    in.recordName = splitField(line, FName);
}

} // namespace

std::vector<std::string> historyAsOfNow(const MainState& st)
{
    return nextValueHistory(st.valueHistory.list().lines(), st.RecordList, isoDay(st.clock()));
}

ChartsInput chartsInput(const MainState& st)
{
    ChartsInput in = base(st);
    in.source.records = st.RecordList.copyLines();
    in.scope = "the whole collection";
    // currentIndex can be -1 or past the end, for example in an empty collection. Then no record
    // is told, and the last chart gets the untitled empty story.
    if (st.currentIndex >= 0 && st.currentIndex < st.RecordList.count())
        tell(in, st.RecordList.at(st.currentIndex));
    return in;
}

ChartsInput chartsInput(const MainState& st, const std::vector<int>& rows, bool selected)
{
    ChartsInput in = base(st);
    // Each row must be a valid index of RecordList; none is checked here.
    for (int row : rows)
        in.source.records.emplace_back(st.RecordList.at(row));
    const auto n = in.source.records.size();
    const std::string records = n == 1 ? " record" : " records";
    // Tests run in this order. A selection wins, and fewer rows than the collection count as
    // filtered, so a filter showing 0 of 5 reads "0 filtered records". Only when n equals the
    // count do "no records", "the only record" or "all 12 records" apply.
    if (selected)
        in.scope = std::to_string(n) + " selected" + records;
    else if (n < static_cast<std::size_t>(st.RecordList.count()))
        in.scope = std::to_string(n) + " filtered" + records;
    else if (n == 0)
        in.scope = "no records";
    else if (n == 1)
        in.scope = "the only record";
    else
        in.scope = "all " + std::to_string(n) + records;
    if (!in.source.records.empty())
        tell(in, in.source.records.front());
    return in;
}

} // namespace bw
