#include "store/files.h"

#include "platform/atomicfile.h"
#include "platform/convert.h"

namespace bw {

Path appDirFromProgramPath(const Path& programPath)
{
    return programPath.parent();
}

Path dataFilePath(const Path& appDir, const std::string& name)
{
    return appDir / name;
}

void loadListFile(StringList& list, const Path& appDir, const std::string& name, FileState* state,
                  LineWatcher* watcher, FillHelp* help)
{
    const Path path = dataFilePath(appDir, name);
    if (state)
        *state = FileState{};
    if (somethingAt(path))
        list.loadFromFile(path, state, watcher, help);
}

void checkListFile(StringList& list, const Path& appDir, const std::string& name, const FileState& written,
                   FileState* state)
{
    const Path path = dataFilePath(appDir, name);
    if (state)
        *state = FileState{};
    // A missing file reads as "keep the list", as loadListFile has it.
    if (!somethingAt(path))
        return;
    // Opened as a read would open it, so that a file that cannot be read is
    // told as one. Still the very file written (its number, size and times,
    // the change time included, which nothing can set back), it holds the
    // bytes written and is not read; otherwise its content decides.
    openedFileState(path);
    FileState known = written;
    if (written.contentHash != 0 && sameContent(path, known)) {
        // What a read would give: the lines in memory, a line with a break
        // in it as the pieces it was written as.
        list.splitLineBreaks();
        if (state)
            *state = known;
        return;
    }
    // Changed since it was written (another program, a synchronisation):
    // the lists take what is there now.
    list.loadFromFile(path, state);
}

void saveListFile(const StringList& list, const Path& appDir, const std::string& name)
{
    list.saveToFile(dataFilePath(appDir, name));
}

DateOrder readDateOrder(const Path& appDir)
{
    StringList ini;
    const Path path = dataFilePath(appDir, "bindle.ini");
    if (!fileExists(path))
        return DateOrder::MonthFirst;
    ini.loadFromFile(path);
    if (ini.empty())
        return DateOrder::MonthFirst;
    return upperAZ(std::string(ini.at(0))) == "USA" ? DateOrder::MonthFirst : DateOrder::DayFirst;
}

} // namespace bw
