#pragma once
// The logic's label over QLabel.
#include <string>

#include "platform/controls.h"

class QLabel;

namespace bw {

class QtLabel : public ILabel {
public:
    explicit QtLabel(QLabel* label);
    std::string caption() const override;
    void setCaption(const std::string& caption) override;

private:
    QLabel* label_;
};

} // namespace bw
