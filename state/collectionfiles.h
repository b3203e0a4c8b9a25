#pragma once
// Writing the run's lists to their files, and reading them back.
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "state/mainstate.h"

namespace bw {

// Asks, for each of these files that something else changed on disk since
// this run last read or wrote it, whether to overwrite it (No is the
// default). No raises Declined: call it before the lists change, so that a No
// leaves both the file and the lists as they are.
void confirmOverwrite(MainState& st, std::initializer_list<const char*> names);

// Whether any of these files was changed on disk by something else since this
// run last read or wrote it (a file it could not read does not count).
bool changedOnDisk(MainState& st, std::initializer_list<const char*> names);

// A file that could not be read at start-up is never written: notes it as
// such (what it holds is not known), and says so.
void noteUnread(MainState& st, const std::string& name);
[[noreturn]] void throwUnreadFile(const MainState& st, const char* name);

// Writes the lists to their files together: every new file is on disk before
// the first is put in place. Asks first about changed files; a file that
// could not be read at start-up raises "Cannot create file %s" and stays as it
// is. The old content is kept in the backups folder first; a backup that
// cannot be made does not stop the write, and is told once per run.
void saveDataFiles(MainState& st, const std::vector<std::pair<const StringList*, const char*>>& lists);
void saveDataFile(MainState& st, const StringList& list, const char* name);
// a3.pvd and a4.pvd, and a5.pvd with the market values of the records.
void saveCollection(MainState& st);
// The same write of records and notes in place of the run's lists (an undo,
// an import, a restore), with any other lists in the same step. The run's
// lists become records and notes only when the write succeeds; then
// records and notes hold the lists they replaced.
void replaceCollection(MainState& st, StringList& records, StringList& notes,
                       const std::vector<std::pair<const StringList*, const char*>>& others = {});

// Loads a list at start-up; a file that exists but cannot be read is
// remembered so that it is never overwritten. watcher sees each line read.
void loadDataFile(MainState& st, StringList& list, const std::string& name, LineWatcher* watcher = nullptr);
// Reads a list back after writing it: the list becomes what the file holds,
// without a new split of its lines while that is what was written.
void reloadDataFile(MainState& st, StringList& list, const std::string& name);

// The folder of the backups.
Path backupFolder(const MainState& st);

} // namespace bw
