#pragma once
// The rows of the collection model as a Qt table: one row per record shown,
// one column per CollectionColumn. The picture column's decoration and the
// grid's pictures come from the thumbnail cache.
#include <QAbstractTableModel>
#include <QHash>
#include <QSet>
#include <vector>

#include "collection/collectionmodel.h"
#include "collection/thumbnails_qt.h"

namespace bw {

class CollectionTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // The record index in RecordList of a row.
    static constexpr int RecordRole = Qt::UserRole + 1;
    // The picture column's thumbnail as read (the decoration is an icon of
    // it, so that each view draws it at its own size); null while reading.
    static constexpr int ThumbnailRole = Qt::UserRole + 2;

    CollectionTableModel(const MainState& st, ThumbnailCache& thumbnails, QObject* parent = nullptr);

    CollectionModel& rows() { return model_; }
    const CollectionModel& rows() const { return model_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    int recordAt(int row) const;
    // The row showing the record, or -1.
    int rowOf(int record) const;
    QString picturePath(int record) const;

    // Each of these changes the rows shown; the views are told in one go.
    void setFilter(const QString& text);
    void setQuickChoice(QuickChoice choice);
    void sortBy(CollectionColumn column, bool descending);
    // Catches up with the lists and with the record shown in the main window.
    void refresh();

signals:
    // Emitted after the rows shown changed as a whole (filter, sort, add...).
    void rowsReplaced();

private:
    template <class F> void replaceRows(F&& change);
    void pictureReady(const QString& path);

    const MainState& st_;
    CollectionModel model_;
    ThumbnailCache& thumbnails_;
    // Records whose picture is being read, by picture path.
    mutable QHash<QString, QSet<int>> waiting_;
    int markedRecord_ = -1;
    // Row of each record (-1: not shown), rebuilt when the rows change.
    mutable std::vector<int> rowOfRecord_;
    mutable bool rowIndexStale_ = true;
};

} // namespace bw
