#include "app/norecords_qt.h"

#include <QPlainTextEdit>
#include <QWidget>

namespace bw {

void holdRecordInput(QWidget* window, bool noRecords)
{
    // Whatever these took in the No records state would be thrown away by the
    // first add: they take nothing until there is a record.
    for (const char* name :
         {"styleedit", "bdayedit", "rdayedit", "pdayedit", "sdayedit", "buyedit", "valedit", "selledit",
          "mfglist", "genlist", "condlist1", "condlist2", "condlist3", "memo", "scroll1"})
        if (auto* w = window->findChild<QWidget*>(QString::fromLatin1(name)))
            w->setEnabled(!noRecords);
    if (auto* memo = window->findChild<QPlainTextEdit*>(QStringLiteral("memo")))
        memo->setPlaceholderText(noRecords ? QString::fromLatin1(NoRecordsHint) : QString());
}

} // namespace bw
