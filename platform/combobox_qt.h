#pragma once
// The logic's pick list over an editable QComboBox.
#include <QString>
#include <string>

#include "platform/controls.h"

class QComboBox;

namespace bw {

// An editable QComboBox that never inserts by itself and never completes,
// and that a wheel turned over it changes only while the user is in it.
class QtComboBox : public IComboBox {
public:
    explicit QtComboBox(QComboBox* combo);
    int count() const override;
    std::string item(int index) const override;
    void addItem(const std::string& text) override;
    int itemIndex() const override;
    void setItemIndex(int index) override;
    std::string text() const override;
    void setText(const std::string& text) override;
    // Greyed words in the empty box, and the hint as its tooltip.
    void setUnknownEntryHint(const std::string& hint) override;

private:
    void showStart();
    QComboBox* combo_;
    QString usualToolTip_;
    bool hinting_ = false;
};

} // namespace bw
