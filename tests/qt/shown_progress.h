#pragma once
// The progress window on screen, if any.
#include <QApplication>
#include <QProgressDialog>

namespace bw::test {

inline QProgressDialog* shownProgress()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QProgressDialog*>(w); d && d->isVisible())
            return d;
    return nullptr;
}

} // namespace bw::test
