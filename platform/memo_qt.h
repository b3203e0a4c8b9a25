/*
 * Declares QtMemo, which presents a QPlainTextEdit to the logic as an IMemo: its lines can be
 * read, cleared and added to, and a change handler can be set. It holds the widget, a reference to
 * the message boxes, the handler, and a Qt connection for user edits.
 */
#pragma once
// The logic's memo over QPlainTextEdit: its lines are the hard lines.
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QString>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/dialogs.h"

namespace bw {

class QtMemo : public IMemo {
public:
    QtMemo(QPlainTextEdit* memo, IMessageBoxes& boxes);
    ~QtMemo() override;
    // Copies are deleted because two objects would then share one widget, one reference to the
    // boxes and one edit connection.
    QtMemo(const QtMemo&) = delete;
    QtMemo& operator=(const QtMemo&) = delete;

    std::vector<std::string> lines() const override;
    void clear() override;
    void addLine(const std::string& line) override;
    void setChangeHandler(ChangeHandler handler) override;

private:
    void setLines(const std::vector<QString>& lines);
    std::vector<QString> qtLines() const;

    QPlainTextEdit* memo_;
    IMessageBoxes& boxes_;
    ChangeHandler handler_;
    QMetaObject::Connection userEdits_;
};

} // namespace bw
