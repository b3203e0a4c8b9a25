#include "platform/scrollbar_qt.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>

#include "platform/guard.h"

namespace bw {

ScrollBarWidget::ScrollBarWidget(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent)
{
    setSingleStep(1);
    setPageStep(0);
    setContextMenuPolicy(Qt::NoContextMenu);
    // The action has moved the slider position but not yet the value.
    connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) {
        if (action == SliderPageStepAdd)
            setSliderPosition(sliderPosition() + singleStep());
        else if (action == SliderPageStepSub)
            setSliderPosition(sliderPosition() - singleStep());
    });
}

bool ScrollBarWidget::event(QEvent* event)
{
    // A box opened from the change handler: the release of the press that
    // moved the bar goes to the blocked window and never comes here, and the
    // press would go on repeating behind the box.
    if (event->type() == QEvent::WindowBlocked)
        endPress();
    return QScrollBar::event(event);
}

void ScrollBarWidget::endPress()
{
    // The release the bar will not get: it also draws the arrow raised again.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(-1, -1), QPointF(mapToGlobal(QPoint(-1, -1))),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QScrollBar::mouseReleaseEvent(&release);
    setRepeatAction(SliderNoAction);
    setSliderDown(false);
}

void ScrollBarWidget::paintEvent(QPaintEvent* event)
{
    QScrollBar::paintEvent(event);
    if (!hasFocus())
        return;
    // Styles draw it faintly or not at all; the classic dotted frame shows.
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::Highlight), 1));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
    p.drawRect(rect().adjusted(1, 1, -2, -2));
}

void ScrollBarWidget::keyPressEvent(QKeyEvent* event)
{
    const bool vertical = orientation() == Qt::Vertical;
    SliderAction action = SliderNoAction;
    switch (event->key()) {
    case Qt::Key_Left:
        action = vertical ? SliderNoAction : SliderSingleStepSub;
        break;
    case Qt::Key_Right:
        action = vertical ? SliderNoAction : SliderSingleStepAdd;
        break;
    case Qt::Key_Up:
        action = vertical ? SliderSingleStepSub : SliderNoAction;
        break;
    case Qt::Key_Down:
        action = vertical ? SliderSingleStepAdd : SliderNoAction;
        break;
    case Qt::Key_PageUp:
        action = SliderPageStepSub;
        break;
    case Qt::Key_PageDown:
        action = SliderPageStepAdd;
        break;
    case Qt::Key_Home:
        action = SliderToMinimum;
        break;
    case Qt::Key_End:
        action = SliderToMaximum;
        break;
    default:
        QScrollBar::keyPressEvent(event);
        return;
    }
    if (action == SliderNoAction) {
        event->ignore();
        return;
    }
    triggerAction(action);
    event->accept();
}

QtScrollBar::QtScrollBar(QScrollBar* bar, IMessageBoxes& boxes) : bar_(bar), boxes_(boxes)
{
    settled_ = target_ = bar_->value();
    // Every change the program makes is done with the signals blocked, so
    // whatever arrives here is the user's.
    userMoves_ =
        QObject::connect(bar_, &QScrollBar::valueChanged, bar_, [this](int value) { userMoved(value); });
}

QtScrollBar::~QtScrollBar()
{
    QObject::disconnect(userMoves_);
}

int QtScrollBar::min() const
{
    return bar_->minimum();
}
int QtScrollBar::max() const
{
    return bar_->maximum();
}
int QtScrollBar::position() const
{
    return bar_->value();
}

void QtScrollBar::setMin(int value)
{
    const int before = bar_->value();
    {
        const QSignalBlocker quiet(bar_);
        bar_->setMinimum(value);
    }
    settled_ = target_ = bar_->value();
    runIfMoved(before);
}

void QtScrollBar::setMax(int value)
{
    const int before = bar_->value();
    {
        const QSignalBlocker quiet(bar_);
        bar_->setMaximum(value);
    }
    settled_ = target_ = bar_->value();
    runIfMoved(before);
}

void QtScrollBar::setPosition(int value)
{
    const int before = bar_->value();
    setSilently(value);
    runIfMoved(before);
}

void QtScrollBar::setPositionSilently(int value)
{
    setSilently(value);
}

void QtScrollBar::setFocus()
{
    bar_->setFocus(Qt::OtherFocusReason);
}

void QtScrollBar::setChangeHandler(ChangeHandler handler)
{
    handler_ = std::move(handler);
}

void QtScrollBar::setSilently(int value)
{
    {
        const QSignalBlocker quiet(bar_);
        bar_->setValue(value);
    }
    settled_ = target_ = bar_->value();
}

void QtScrollBar::runIfMoved(int before)
{
    if (bar_->value() != before && handler_)
        handler_();
}

void QtScrollBar::userMoved(int value)
{
    // Only a nested event loop (a box the handler opened) brings a move while
    // the handler runs; the thumb stays on the record the handler shows.
    if (stepping_) {
        const QSignalBlocker quiet(bar_);
        bar_->setValue(settled_);
        return;
    }
    stepping_ = true;
    target_ = value;
    while (settled_ != target_) {
        // A drag runs the handler for every position passed, in order, so that
        // it stores and shows each record on the way; any other move (a key,
        // a click, a jump) runs it once, for where the thumb went.
        const bool dragged = bar_->isSliderDown();
        const int next = dragged ? settled_ + (target_ > settled_ ? 1 : -1) : target_;
        {
            const QSignalBlocker quiet(bar_);
            bar_->setValue(next);
        }
        settled_ = next;
        if (handler_)
            runHandler(boxes_, handler_);
        // The handler put the thumb elsewhere itself (for example back after a
        // failed move), or a box it opened ended the drag: that ends the walk
        // on the record shown.
        if (bar_->value() != next || (dragged && !bar_->isSliderDown()))
            settled_ = target_ = bar_->value();
    }
    stepping_ = false;
}

} // namespace bw
