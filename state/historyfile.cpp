#include "state/historyfile.h"

#include <functional>
#include <string_view>

#include "state/valuehistory.h"
#include "store/record.h"

namespace bw {

namespace {

std::uint64_t keyHash(std::string_view key)
{
    return std::hash<std::string_view>{}(key) * 0x9E3779B97F4A7C15ull;
}

// Each key's last value in the history; every key's hash XORed.
HistoryTails tailsOf(const std::vector<std::string>& lines)
{
    HistoryTails t;
    t.lastValue.reserve(lines.size() / 4 + 1);
    for (const std::string& line : lines) {
        const std::string_view view(line);
        const auto a = view.find('|');
        const auto b = a == std::string_view::npos ? a : view.find('|', a + 1);
        const std::string_view key = view.substr(0, a);
        const std::string_view money = b == std::string_view::npos ? std::string_view() : view.substr(b + 1);
        auto [it, added] = t.lastValue.try_emplace(std::string(key));
        it->second.assign(money.substr(0, money.find('|')));
        if (added)
            t.allKeys ^= keyHash(key);
    }
    return t;
}

} // namespace

HistoryWrite prepareHistoryWrite(const MainState& st)
{
    HistoryWrite w;
    const auto seen = st.onDisk.find(kHistoryFile);
    if (st.historyTails && seen != st.onDisk.end()) {
        // A save that changed no value and dropped no other record's lines
        // than the last write did leaves a5.pvd as it is, without building it.
        const HistoryTails& t = *st.historyTails;
        bool changed = false;
        std::uint64_t matched = 0;
        for (const std::string& record : st.RecordList.lines()) {
            const std::string key = splitField(record, FKey);
            const std::string value = splitField(record, FMarketValue);
            const auto found = t.lastValue.find(key);
            if (found != t.lastValue.end())
                matched ^= keyHash(key);
            if (!value.empty() && (found == t.lastValue.end() || found->second != value)) {
                changed = true;
                break;
            }
        }
        if (!changed && (t.allKeys ^ matched) == t.leftOut &&
            fileStateOf(dataFilePath(st.appDir, kHistoryFile)) == seen->second) {
            w.current = true;
            return w;
        }
    }
    w.known = nextValueHistory(st.HistoryList.lines(), st.RecordList, isoDay(st.clock()));
    for (std::string& line : historyOnFile(w.known, st.RecordList))
        w.onFile.add(std::move(line));
    return w;
}

void historyWritten(MainState& st, HistoryWrite& write)
{
    if (write.current)
        return;
    HistoryTails t = tailsOf(write.known);
    std::uint64_t kept = 0;
    for (const auto& [key, value] : tailsOf(write.onFile.lines()).lastValue)
        kept ^= keyHash(key);
    t.leftOut = t.allKeys ^ kept;
    st.historyTails = std::move(t);
    st.HistoryList.clear();
    for (std::string& line : write.known)
        st.HistoryList.add(std::move(line));
}

void historyRead(MainState& st)
{
    // The file holds every line read: it left nothing out.
    st.historyTails = tailsOf(st.HistoryList.lines());
}

} // namespace bw
