#pragma once
// The classic scroll bar widget and the logic's scroll bar over it.
#include <QMetaObject>
#include <QScrollBar>

#include "platform/controls.h"
#include "platform/dialogs.h"

class QWidget;

namespace bw {

// A scroll bar of the classic kind: a thumb of fixed size (no page size),
// arrow keys that move it the way they point (Qt turns them round for
// wheel-friendly scroll bars), a click on the track or Page Up/Down moving
// one step like an arrow, and no context menu. A press on it ends when a
// modal box blocks its window, so nothing moves it behind the box.
class ScrollBarWidget : public QScrollBar {
public:
    explicit ScrollBarWidget(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // A frame while it has the focus, which styles hardly draw on a bar.
    void paintEvent(QPaintEvent* event) override;

private:
    void endPress();
};

class QtScrollBar : public IScrollBar {
public:
    QtScrollBar(QScrollBar* bar, IMessageBoxes& boxes);
    ~QtScrollBar() override;
    QtScrollBar(const QtScrollBar&) = delete;
    QtScrollBar& operator=(const QtScrollBar&) = delete;

    int min() const override;
    int max() const override;
    int position() const override;
    void setMin(int value) override;
    void setMax(int value) override;
    void setPosition(int value) override;
    void setPositionSilently(int value) override;
    void setFocus() override;
    void setChangeHandler(ChangeHandler handler) override;

private:
    void userMoved(int value);
    void setSilently(int value);
    void runIfMoved(int before);

    QScrollBar* bar_;
    IMessageBoxes& boxes_;
    ChangeHandler handler_;
    QMetaObject::Connection userMoves_;
    // The position the handler last saw, and where the user is heading.
    int settled_ = 0;
    int target_ = 0;
    bool stepping_ = false;
};

} // namespace bw
