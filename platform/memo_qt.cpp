#include "platform/memo_qt.h"

#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/guard.h"
#include "platform/text_qt.h"

namespace bw {

QtMemo::QtMemo(QPlainTextEdit* memo, IMessageBoxes& boxes) : memo_(memo), boxes_(boxes)
{
    memo_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    userEdits_ = QObject::connect(memo_, &QPlainTextEdit::textChanged, memo_, [this] {
        if (handler_)
            runHandler(boxes_, handler_);
    });
}

QtMemo::~QtMemo()
{
    QObject::disconnect(userEdits_);
}

std::vector<QString> QtMemo::qtLines() const
{
    // Hard lines: the blocks, and inside a block the breaks of Shift+Return.
    std::vector<QString> lines;
    for (QTextBlock b = memo_->document()->begin(); b.isValid(); b = b.next())
        for (const QString& part : b.text().split(QChar::LineSeparator))
            lines.push_back(part);
    // The empty line after a final line break is no line of its own.
    if (!lines.empty() && lines.back().isEmpty())
        lines.pop_back();
    return lines;
}

std::vector<std::string> QtMemo::lines() const
{
    std::vector<std::string> out;
    for (const QString& line : qtLines())
        out.push_back(toAnsi(line));
    return out;
}

void QtMemo::setLines(const std::vector<QString>& lines)
{
    QString text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += u'\n';
        text += lines[i];
    }
    // A last line that is empty needs a line break to exist.
    if (!lines.empty() && lines.back().isEmpty())
        text += u'\n';
    {
        const QSignalBlocker quiet(memo_);
        memo_->setPlainText(text);
    }
    if (handler_)
        handler_();
}

void QtMemo::clear()
{
    setLines({});
}

void QtMemo::addLine(const std::string& line)
{
    // Appended at the end, not the whole text set again: filling a long memo
    // line by line stays linear. The text keeps the form setLines gives it.
    const QString added = fromAnsi(line);
    QTextDocument* doc = memo_->document();
    {
        const QSignalBlocker quiet(memo_);
        // An empty last part (an empty text, a final line break) is where the
        // next line goes; otherwise it needs a line break of its own.
        const QString last = doc->lastBlock().text();
        const bool open = last.isEmpty() || last.endsWith(QChar::LineSeparator);
        QString text = open ? added : u'\n' + added;
        // A last line that is empty needs a line break to exist.
        if (added.isEmpty())
            text += u'\n';
        QTextCursor end(doc);
        end.movePosition(QTextCursor::End);
        end.insertText(text);
        // As after setting the whole text: nothing to undo, the cursor at
        // the start.
        doc->clearUndoRedoStacks();
        if (memo_->textCursor().position() != 0) {
            QTextCursor start(doc);
            memo_->setTextCursor(start);
        }
    }
    if (handler_)
        handler_();
}

void QtMemo::setChangeHandler(ChangeHandler handler)
{
    handler_ = std::move(handler);
}

} // namespace bw
