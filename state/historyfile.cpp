#include "state/historyfile.h"

#include <functional>
#include <string_view>

#include "state/valuehistory.h"

namespace bw {

std::uint64_t linesHash(const std::vector<std::string>& lines)
{
    std::uint64_t h = 1469598103934665603ull ^ lines.size();
    for (const std::string& line : lines)
        h = (h ^ std::hash<std::string_view>{}(line)) * 1099511628211ull;
    return h;
}

HistoryWrite prepareHistoryWrite(const MainState& st)
{
    HistoryWrite w;
    w.known = nextValueHistory(st.HistoryList.lines(), st.RecordList, isoDay(st.clock()));
    for (std::string& line : historyOnFile(w.known, st.RecordList))
        w.onFile.add(std::move(line));
    const auto seen = st.onDisk.find(kHistoryFile);
    w.current = st.historyFileHash && *st.historyFileHash == linesHash(w.onFile.lines()) &&
                seen != st.onDisk.end() && fileStateOf(dataFilePath(st.appDir, kHistoryFile)) == seen->second;
    return w;
}

void historyWritten(MainState& st, HistoryWrite& write)
{
    st.historyFileHash = linesHash(write.onFile.lines());
    st.HistoryList.clear();
    for (std::string& line : write.known)
        st.HistoryList.add(std::move(line));
}

void historyRead(MainState& st)
{
    st.historyFileHash = linesHash(st.HistoryList.lines());
}

} // namespace bw
