#include "platform/desktop_qt.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QShortcut>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/path_qt.h"
#include "platform/style_qt.h"

namespace bw {

QtDesktop::QtDesktop(QWidget* owner, Opener opener)
    : owner_(owner), opener_(opener ? std::move(opener) : Opener(openWithDesktop))
{
}

void QtDesktop::openDocument(const Path& path)
{
    const QString file = pathToQt(path);
    QPointer<QWidget> owner(owner_);
    const bool owned = owner_ != nullptr;
    opener_(QUrl::fromLocalFile(file), [this, owner, owned, file] {
        // The answer may come after the main window has gone.
        if ((!owned || owner) && QFileInfo(file).isFile())
            showOwnWindow(file);
    });
}

void QtDesktop::showOwnWindow(const QString& path)
{
    // It deletes itself on close, which also clears the pointer.
    if (viewer_)
        viewer_->close();
    viewer_ = showPageWindow(owner_, path);
}

void openWithDesktop(const QUrl& url, std::function<void()> failed)
{
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (xdgOpen.isEmpty()) {
        if (!QDesktopServices::openUrl(url))
            failed();
        return;
    }
    // Without a parent: a browser xdg-open waits for must outlive the program.
    auto* run = new QProcess;
    run->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(run, &QProcess::finished, run, [run, failed](int code, QProcess::ExitStatus status) {
        if (status != QProcess::NormalExit || code != 0)
            failed();
        run->deleteLater();
    });
    QObject::connect(run, &QProcess::errorOccurred, run, [run, failed](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            failed();
            run->deleteLater();
        }
    });
    // A file goes as its path: no escaping for xdg-open to undo.
    run->start(xdgOpen, {url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
}

namespace {

// At most 640 by 480, and never larger than the screen it opens on (a high
// scale makes a small screen), kept inside that screen with room for the frame.
void fitToScreen(QWidget* window, QWidget* owner)
{
    QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        window->resize(640, 480);
        return;
    }
    const QRect free = screen->availableGeometry();
    constexpr int frame = 48;
    const QSize size(std::min(640, free.width() - frame), std::min(480, free.height() - frame));
    window->resize(size.expandedTo(QSize(200, 150)));
    const QPoint wanted = owner ? owner->geometry().topLeft() + QPoint(24, 24) : free.topLeft();
    const int x =
        std::clamp(wanted.x(), free.left(), std::max(free.left(), free.right() - size.width() - frame / 2));
    const int y =
        std::clamp(wanted.y(), free.top(), std::max(free.top(), free.bottom() - size.height() - frame));
    window->move(x, y);
}

} // namespace

QWidget* showPageWindow(QWidget* owner, const QString& path)
{
    // A window of its own beside the main window, not a modal one.
    auto* window = new QWidget(owner, Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    useOwnLook(window);
    window->setObjectName(QStringLiteral("helpviewer"));
    window->setWindowTitle(QStringLiteral("Bindlewick Help"));
    auto* page = new QTextBrowser(window);
    page->setObjectName(QStringLiteral("helppage"));
    page->setOpenLinks(true);
    page->setOpenExternalLinks(true);
    page->setSource(QUrl::fromLocalFile(path));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, window);
    buttons->setObjectName(QStringLiteral("helpbuttons"));
    QObject::connect(buttons, &QDialogButtonBox::rejected, window, &QWidget::close);
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto* shortcut = new QShortcut(key, window);
        QObject::connect(shortcut, &QShortcut::activated, window, &QWidget::close);
    }
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 6);
    layout->addWidget(page);
    layout->addWidget(buttons);
    fitToScreen(window, owner);
    window->show();
    return window;
}

} // namespace bw
