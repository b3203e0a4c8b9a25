/*
 * Shows the backup copies in a dialog and reports which one the user picked. Each copy becomes one
 * list row through backupCopyLine, in the order the copies arrive. The dialog keeps its own
 * vector, so chosen() can map the list's current row back to an entry that lives as long as the
 * dialog.
 */
#include "collection/restoredialog_qt.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace bw {

// With when "X", one record, no note lines and no partner, the line reads "X    1 record, 0 note
// lines    (notes file missing)".
QString backupCopyLine(const BackupCopy& copy)
{
    const auto counted = [](int n, const char* one, const char* many) {
        return QString::number(n) + " " + (n == 1 ? one : many);
    };
    return QString::fromLatin1(copy.when.c_str()) + "    " + counted(copy.records, "record", "records") +
           ", " + counted(copy.noteLines, "note line", "note lines") +
           (copy.partner ? QString() : QString("    (notes file missing)"));
}

RestoreDialog::RestoreDialog(QWidget* parent, std::vector<BackupCopy> copies)
    : QDialog(parent), copies_(std::move(copies)), list_(new QListWidget(this))
{
    setWindowTitle("Restore from Backup");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(copies_.empty() ? "The backups folder holds no copy of the collection."
                                                 : "Copies of the collection, newest first:",
                                 this));
    for (const auto& c : copies_)
        list_->addItem(backupCopyLine(c));
    list_->setAccessibleName("Backup copies");
    layout->addWidget(list_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText("Restore");
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    // The first row is preselected so Restore acts at once on the top copy.
    if (!copies_.empty())
        list_->setCurrentRow(0);
    // With no copies there is nothing to choose, so Restore stays disabled.
    buttons->button(QDialogButtonBox::Ok)->setEnabled(!copies_.empty());
}

const BackupCopy* RestoreDialog::chosen() const
{
    const int row = list_->currentRow();
    // currentRow is -1 when no row is current, which yields null.
    return row >= 0 && row < static_cast<int>(copies_.size()) ? &copies_[row] : nullptr;
}

} // namespace bw
