#pragma once
// "Restore from Backup...": the copies of a3.pvd in the backups folder, and
// putting one of them, with its a4.pvd, in place of the collection.
#include <string>
#include <vector>

#include "state/mainstate.h"

namespace bw {

struct BackupCopy {
    std::string stamp;       // "2026-12-11_15-30-12", or "2026-12-11" for a day's copy
    std::string when;        // "2026-12-11 15:30:12"
    std::string file;        // the a3.pvd copy's name in the backups folder
    std::string partnerFile; // the a4.pvd copy made with it (empty: none)
    int records = 0;
    int noteLines = 0;
    bool partner = false; // an a4.pvd copy made by the same write is there
};

// The copies of a3.pvd, newest first. An unreadable copy is left out.
std::vector<BackupCopy> listBackups(const MainState& st);

// Asks in a Confirm box, and for a copy without its notes a second time;
// then writes the copy's lists as a3.pvd and a4.pvd (the files as they are
// now kept as backups, as with every write), makes them the lists, and shows
// the first record. Ctrl+Z takes it back. False when the user said No.
bool restoreBackup(MainState& st, const BackupCopy& copy);

} // namespace bw
