/*
 * Presents CollectionModel as a Qt table: each row is a shown record index, each column a
 * CollectionColumn, and data() answers each role from the model's text, the picture path and the
 * thumbnail cache. Changes that replace the shown rows run inside a model reset and mark the
 * record-to-row index stale, and rowOf rebuilds it lazily on its next call. refresh() syncs with
 * the main state, then either resets or repaints single rows, and moves the highlight to the
 * record the main window shows. Thumbnail requests that come back null are noted in waiting_, so
 * pictureReady repaints only those rows.
 */
#include "collection/tablemodel_qt.h"

#include <QColor>
#include <QFont>
#include <QIcon>

#include "pictures/pictureref.h"
#include "platform/path_qt.h"
#include "platform/text_qt.h"

namespace bw {

CollectionTableModel::CollectionTableModel(const MainState& st, ThumbnailCache& thumbnails, QObject* parent)
    : QAbstractTableModel(parent), st_(st), model_(st), thumbnails_(thumbnails),
      markedRecord_(st.currentIndex)
{
    connect(&thumbnails_, &ThumbnailCache::ready, this, &CollectionTableModel::pictureReady);
}

int CollectionTableModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: no index has child rows.
    return parent.isValid() ? 0 : static_cast<int>(model_.shownRecords().size());
}

int CollectionTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : CollectionColumnCount;
}

int CollectionTableModel::recordAt(int row) const
{
    const auto& shown = model_.shownRecords();
    // An out-of-range row gives -1, which data() answers with an empty value.
    return row >= 0 && row < static_cast<int>(shown.size()) ? shown[static_cast<std::size_t>(row)] : -1;
}

int CollectionTableModel::rowOf(int record) const
{
    // Rebuilt as a table sized to recordCount and filled with -1, then with each shown row; shown
    // {4,1} sets entry 4 to 0 and entry 1 to 1.
    if (rowIndexStale_) {
        rowOfRecord_.assign(static_cast<std::size_t>(model_.recordCount()), -1);
        const auto& shown = model_.shownRecords();
        for (std::size_t row = 0; row < shown.size(); ++row)
            rowOfRecord_[static_cast<std::size_t>(shown[row])] = static_cast<int>(row);
        rowIndexStale_ = false;
    }
    return record >= 0 && record < static_cast<int>(rowOfRecord_.size())
               ? rowOfRecord_[static_cast<std::size_t>(record)]
               : -1;
}

QString CollectionTableModel::picturePath(int record) const
{
    if (record < 0 || record >= st_.RecordList.count())
        return {};
    const Path path = picturePathFromField(splitField(st_.RecordList.at(record), FPicture), st_.appDir);
    return path.empty() ? QString() : pathToQt(path);
}

QVariant CollectionTableModel::data(const QModelIndex& index, int role) const
{
    const int record = recordAt(index.row());
    if (record < 0)
        return {};
    const auto column = static_cast<CollectionColumn>(index.column());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        // For screen readers the picture cell reads "Picture" or "No picture" instead of its cell
        // text.
        if (column == ColPicture && role == Qt::AccessibleTextRole)
            return picturePath(record).isEmpty() ? QStringLiteral("No picture") : QStringLiteral("Picture");
        return fromAnsi(model_.cellText(record, column));
    case Qt::DecorationRole:
    case ThumbnailRole:
        if (column == ColPicture) {
            const QString path = picturePath(record);
            // A null pixmap means the read has started; the record is noted under its path so
            // pictureReady can repaint it, which is why waiting_ is mutable inside this const
            // method.
            const QPixmap thumb = thumbnails_.thumbnail(path);
            if (thumb.isNull()) {
                waiting_[path].insert(record);
                return {};
            }
            // ThumbnailRole gives the pixmap itself, DecorationRole an icon that each view scales
            // to its own size.
            return role == ThumbnailRole ? QVariant(thumb) : QVariant(QIcon(thumb));
        }
        return {};
    case Qt::ToolTipRole:
        if (column == ColPicture)
            return picturePath(record);
        if (column == ColNotes)
            return fromAnsi(model_.notesOf(record, "\n"));
        return {};
    case Qt::TextAlignmentRole:
        // Money columns are right-aligned so their figures line up.
        if (columnSortKind(column) == SortKind::Money)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case Qt::FontRole:
        if (record == markedRecord_) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::BackgroundRole:
        // The record the main window shows.
        if (record == markedRecord_)
            return QColor(255, 236, 150);
        return {};
    case RecordRole:
        return record;
    default:
        return {};
    }
}

QVariant CollectionTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section >= 0 && section < CollectionColumnCount &&
        (role == Qt::DisplayRole || role == Qt::AccessibleTextRole))
        return QString::fromLatin1(columnTitle(static_cast<CollectionColumn>(section)));
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return recordAt(section) == markedRecord_ ? QStringLiteral("\u25B6") : QString();
    return {};
}

// The change runs between beginResetModel and endResetModel so views never read half-changed rows;
// the stale flag makes the next rowOf rebuild its index.
template <class F> void CollectionTableModel::replaceRows(F&& change)
{
    beginResetModel();
    change();
    rowIndexStale_ = true;
    endResetModel();
    emit rowsReplaced();
}

void CollectionTableModel::setFilter(const QString& text)
{
    replaceRows([&] { model_.setFilter(toAnsi(text)); });
}

void CollectionTableModel::setQuickChoice(QuickChoice choice)
{
    replaceRows([&] { model_.setQuickChoice(choice); });
}

void CollectionTableModel::sortBy(CollectionColumn column, bool descending)
{
    replaceRows([&] { model_.sortBy(column, descending); });
}

void CollectionTableModel::refresh()
{
    // Kept to tell whether the sync moved the shown rows.
    const std::vector<int> before = model_.shownRecords();
    const int lastColumn = CollectionColumnCount - 1;
    // Work the change out inside a reset only if the rows shown move.
    CollectionModel::Change change = model_.sync();
    // A reshape or a different shown list, such as an edit that drops a record out of the filter,
    // needs a reset; otherwise only the changed records' rows are repainted, and records not shown
    // give row -1 and are skipped.
    if (change.any && (change.reshaped || model_.shownRecords() != before)) {
        // The model already holds the new rows; tell the views in one go.
        beginResetModel();
        rowIndexStale_ = true;
        endResetModel();
        emit rowsReplaced();
    } else if (change.any) {
        for (int record : change.changed) {
            const int row = rowOf(record);
            if (row >= 0)
                emit dataChanged(index(row, 0), index(row, lastColumn));
        }
    }
    // An empty list marks no record.
    const int shownNow = st_.RecordList.empty() ? -1 : st_.currentIndex;
    if (shownNow != markedRecord_) {
        const int old = markedRecord_;
        markedRecord_ = shownNow;
        // Both the old and the new marked rows are repainted for font, background and header; -1
        // or an unshown record gives row -1 and is skipped.
        for (int record : {old, shownNow}) {
            const int row = rowOf(record);
            if (row >= 0) {
                emit dataChanged(index(row, 0), index(row, lastColumn));
                emit headerDataChanged(Qt::Vertical, row, row);
            }
        }
    }
}

void CollectionTableModel::pictureReady(const QString& path)
{
    // Only the rows that asked for the picture wait for it.
    const QSet<int> records = waiting_.take(path);
    for (int record : records) {
        const int row = rowOf(record);
        if (row >= 0) {
            const QModelIndex at = index(row, ColPicture);
            // Only the picture roles are named, so views skip the text.
            emit dataChanged(at, at, {Qt::DecorationRole, ThumbnailRole});
            // The grid shows the picture beside the name.
            emit dataChanged(index(row, ColName), index(row, ColName), {Qt::DecorationRole, ThumbnailRole});
        }
    }
}

} // namespace bw
