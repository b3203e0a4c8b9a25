/*
 * Decodes pictures on a pool of two threads and caches the pixmaps by path. thumbnail() answers at
 * once with the placeholder, a cached pixmap or a null pixmap, and starts at most one read per
 * path. Each read's result comes back on this object's thread, where it fills the cache or marks
 * the path unreadable, and then ready is emitted.
 */
#include "collection/thumbnails_qt.h"

#include <QFuture>
#include <QImageReader>
#include <QPainter>
#include <QtConcurrent/QtConcurrentRun>

#include "platform/style_qt.h"

namespace bw {

QImage ThumbnailCache::decodeFitted(const QString& path, const QSize& size)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    // Decoding at the small size lets JPEG skip most of the work on a photo.
    if (full.isValid())
        reader.setScaledSize(full.scaled(size, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    QImage image = reader.read();
    // A second, smooth scale covers readers that ignore the scaled size or give no size.
    if (!image.isNull() && (image.width() > size.width() || image.height() > size.height()))
        image = image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

QPixmap drawNoPicture(QSize size)
{
    QPixmap card(size);
    card.fill(Qt::transparent);
    QPainter p(&card);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(4, 4, -4, -4);
    p.setPen(QPen(QColor(150, 150, 170), 1, Qt::DashLine));
    p.setBrush(infoColour());
    p.drawRoundedRect(r, 6, 6);
    QFont f = p.font();
    f.setItalic(true);
    // The text height is an eighth of the card's height, never below 8 pixels.
    f.setPixelSize(std::max(8, size.height() / 8));
    p.setFont(f);
    p.setPen(QColor(110, 110, 130));
    p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, "No Picture");
    return card;
}

ThumbnailCache::ThumbnailCache(QSize size, Decoder decoder, QObject* parent)
    : QObject(parent), size_(size), decoder_(std::move(decoder)), placeholder_(drawNoPicture(size))
{
    // Two readers at most: the machine is shared with the window's own work.
    pool_.setMaxThreadCount(2);
    // Cost in kilobytes: about 48 MB of thumbnails.
    cache_.setMaxCost(48 * 1024);
}

ThumbnailCache::~ThumbnailCache()
{
    // clear drops queued reads not yet begun, and waitForDone waits for running ones before the
    // members they report to are destroyed.
    pool_.clear();
    pool_.waitForDone();
}

void ThumbnailCache::waitForReads()
{
    pool_.waitForDone();
}

QPixmap ThumbnailCache::thumbnail(const QString& path)
{
    // A path that once failed keeps the placeholder for the life of the cache and is never read
    // again.
    if (path.isEmpty() || unreadable_.contains(path))
        return placeholder_;
    // An entry the cache has evicted is simply read again.
    if (const QPixmap* cached = cache_.object(path))
        return *cached;
    if (pending_.contains(path))
        return {};
    pending_.insert(path);
    // Copied so the worker thread never touches this object's members.
    const Decoder decoder = decoder_;
    const QSize size = size_;
    QtConcurrent::run(&pool_, [decoder, path, size] {
        return decoder(path, size);
    }).then(this, [this, path](const QImage& image) {
        pending_.remove(path);
        if (image.isNull()) {
            unreadable_.insert(path);
        } else {
            auto* pixmap = new QPixmap(QPixmap::fromImage(image));
            // Cost in kilobytes, at least 1: a 96x72 32-bit image holds 27648 bytes and costs 27.
            cache_.insert(path, pixmap, std::max<qsizetype>(1, image.sizeInBytes() / 1024));
        }
        // Emitted for failures too, so the waiting rows ask again and get the placeholder.
        emit ready(path);
    });
    return {};
}

} // namespace bw
