#pragma once
// The end of a session reaches the program as a close would: the desktop's
// session manager asks it to save (logout, shutdown), or SIGTERM, SIGHUP or
// SIGINT arrive. The signals are only written into a pipe by their handler;
// the window thread reads it and does the work.
#include <QObject>

#include "state/mainstate.h"

class QSocketNotifier;

namespace bw {

class SessionEnd : public QObject {
    Q_OBJECT

public:
    // Watches for as long as it lives; one at a time.
    explicit SessionEnd(MainState& st, QObject* parent = nullptr);
    ~SessionEnd() override;

private:
    void signalled();

    MainState& st_;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace bw
