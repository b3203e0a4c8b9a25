#pragma once
// The end of a session reaches the program as a close would: the desktop's
// session manager asks it to save (logout, shutdown), or SIGTERM, SIGHUP or
// SIGINT arrive. The signals are only written into a pipe by their handler;
// the window thread reads it and does the work.
#include <QObject>
#include <functional>

#include "state/mainstate.h"

class QSocketNotifier;

namespace bw {

class SessionEnd : public QObject {
    Q_OBJECT

public:
    // Watches for as long as it lives; one at a time. written runs after the
    // session manager's save request, after which the run goes on.
    explicit SessionEnd(MainState& st, QObject* parent = nullptr, std::function<void()> written = {});
    ~SessionEnd() override;

    // The session manager's save request: write, and go on running.
    void commitData();

private:
    void signalled();

    MainState& st_;
    std::function<void()> written_;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace bw
