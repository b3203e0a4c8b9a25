#include "app/sessionend_qt.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#include "app/startup.h"

namespace bw {

namespace {

int g_pipe[2] = {-1, -1};
MainState* g_state = nullptr;
constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

void onSignal(int sig)
{
    // Only what is safe in a signal handler.
    const int saved = errno;
    const char byte = static_cast<char>(sig);
    [[maybe_unused]] const auto n = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

// A lost display ends the program through exit() from inside the event loop;
// the lists and the window are still there, so the run ends as on a signal.
void atExit()
{
    if (g_state)
        sessionEnd(*g_state);
}

} // namespace

SessionEnd::SessionEnd(MainState& st, QObject* parent, std::function<void()> written)
    : QObject(parent), st_(st), written_(std::move(written))
{
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        notifier_ = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, &SessionEnd::signalled);
        struct sigaction action {};
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (int sig : kSignals)
            ::sigaction(sig, &action, nullptr);
    }
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { commitData(); });
    }
    g_state = &st_;
    static const bool registered = std::atexit(atExit) == 0;
    (void)registered;
}

SessionEnd::~SessionEnd()
{
    g_state = nullptr;
    for (int sig : kSignals)
        ::signal(sig, SIG_DFL);
    for (int& fd : g_pipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

void SessionEnd::commitData()
{
    // The session may yet be cancelled: write, and go on running.
    sessionEnd(st_);
    st_.sessionEnded = false;
    if (written_)
        written_();
}

void SessionEnd::signalled()
{
    char byte = 0;
    while (::read(g_pipe[0], &byte, 1) == 1) {
    }
    sessionEnd(st_);
    g_state = nullptr;
    // Every event loop ends, the open boxes' too; nothing is written after.
    QCoreApplication::exit(0);
}

} // namespace bw
