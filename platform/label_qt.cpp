/*
 * Shows the logic's label captions on a QLabel, converting between the logic's ANSI strings and Qt
 * text.
 */
#include "platform/label_qt.h"

#include <QLabel>

#include "platform/text_qt.h"

namespace bw {

QtLabel::QtLabel(QLabel* label) : label_(label) {}

std::string QtLabel::caption() const
{
    return toAnsi(label_->text());
}

void QtLabel::setCaption(const std::string& caption)
{
    label_->setText(fromAnsi(caption));
}

} // namespace bw
