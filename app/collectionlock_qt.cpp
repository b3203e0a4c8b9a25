#include "app/collectionlock_qt.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSysInfo>

#include "platform/ansi.h"
#include "platform/path_qt.h"

namespace bw {

LockOutcome QtCollectionLock::tryLock(const Path& lockFile)
{
    const QString path = pathToQt(lockFile);
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        return LockOutcome::Blocked;
    lock_ = std::make_unique<QLockFile>(path);
    // A run may last for days: only a holder that is gone makes a lock stale,
    // never its age.
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0))
        return LockOutcome::Taken;
    const bool held = lock_->error() == QLockFile::LockFailedError;
    if (!held) {
        lock_.reset();
        return LockOutcome::NotPossible;
    }
    qint64 pid = 0;
    QString host, app;
    const bool known = lock_->getLockInfo(&pid, &host, &app);
    // On this computer QLockFile has checked that the holder runs.
    if (known && (host.isEmpty() || host == QSysInfo::machineHostName())) {
        lock_.reset();
        return LockOutcome::HeldByAnother;
    }
    host_ = known ? utf8ToAnsiLossy(host.toStdString()) : std::string();
    since_ = QFileInfo(path).lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString();
    return LockOutcome::HeldElsewhere;
}

bool QtCollectionLock::takeOver(const Path& lockFile)
{
    if (!lock_)
        lock_ = std::make_unique<QLockFile>(pathToQt(lockFile));
    lock_->setStaleLockTime(0);
    if (!lock_->removeStaleLockFile() || !lock_->tryLock(0)) {
        lock_.reset();
        return false;
    }
    return true;
}

} // namespace bw
