#pragma once
// Small pictures for the Collection window, decoded away from the window's
// thread and kept in a cache, so a large photo never holds up typing or
// scrolling.
#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QSet>
#include <QSize>
#include <QString>
#include <QThreadPool>
#include <functional>

namespace bw {

class ThumbnailCache : public QObject {
    Q_OBJECT

public:
    // Reads the picture at path, fitted into size; a null image when the
    // file is missing or cannot be read. Runs on a worker thread.
    using Decoder = std::function<QImage(const QString& path, const QSize& size)>;
    static QImage decodeFitted(const QString& path, const QSize& size);

    explicit ThumbnailCache(QSize size, Decoder decoder = decodeFitted, QObject* parent = nullptr);
    ~ThumbnailCache() override;

    QSize size() const { return size_; }
    // The thumbnail when it is ready; the placeholder when there is no
    // picture or it cannot be read; a null pixmap while it is being read
    // (the read is started then, and ready() follows).
    QPixmap thumbnail(const QString& path);
    const QPixmap& placeholder() const { return placeholder_; }
    // Waits for every read started (for tests and for closing).
    void waitForReads();

signals:
    void ready(const QString& path);

private:
    QSize size_;
    Decoder decoder_;
    QThreadPool pool_;
    QCache<QString, QPixmap> cache_;
    QSet<QString> pending_;
    QSet<QString> unreadable_;
    QPixmap placeholder_;
};

// The card shown where a record has no picture or it cannot be read.
QPixmap drawNoPicture(QSize size);

} // namespace bw
