#pragma once
// "Restore from Backup...": the copies in the backups folder, newest first,
// each with its date and time, counts and whether its notes copy is there.
#include <QDialog>
#include <vector>

#include "restore/restorebackup.h"

class QListWidget;

namespace bw {

class RestoreDialog : public QDialog {
    Q_OBJECT
public:
    RestoreDialog(QWidget* parent, std::vector<BackupCopy> copies);
    QListWidget* list() const { return list_; }
    // The copy chosen; null when none is.
    const BackupCopy* chosen() const;

private:
    std::vector<BackupCopy> copies_;
    QListWidget* list_;
};

// The line of a copy in the list.
QString backupCopyLine(const BackupCopy& copy);

} // namespace bw
