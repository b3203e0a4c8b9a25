#pragma once
// The logic's one-line edits over QLineEdit: plain, and the masked date.
#include <string>

#include "platform/controls.h"

class QLineEdit;

namespace bw {

class QtEdit : public IEdit {
public:
    explicit QtEdit(QLineEdit* edit);
    std::string text() const override;
    void setText(const std::string& text) override;

private:
    QLineEdit* edit_;
    int typingLimit_ = -1;
};

// The masked date edit "99/99/9999" with blanks shown as spaces. Its text is
// the eight digit positions without the slashes, a blank where nothing was
// typed, trailing blanks removed.
class QtDateEdit : public IEdit {
public:
    explicit QtDateEdit(QLineEdit* edit);
    std::string text() const override;
    void setText(const std::string& text) override;

private:
    QLineEdit* edit_;
};

} // namespace bw
