#include "editing/validation.h"

#include "platform/convert.h"
#include "platform/error.h"
#include "store/money.h"

namespace bw {

namespace {

// A date as the three whole numbers compared by checkDates.
struct DateParts {
    int month, day, year;
};

DateParts readDate(const std::string& text, DateOrder order)
{
    // Worked out in this order so that the first bad part is the one reported.
    DateParts d{};
    d.month = strToInt(dateComponent(text, DatePart::Month, order));
    d.day = strToInt(dateComponent(text, DatePart::Day, order));
    d.year = strToInt(dateComponent(text, DatePart::Year, order));
    return d;
}

bool before(const DateParts& later, const DateParts& earlier)
{
    if (later.year != earlier.year)
        return later.year < earlier.year;
    if (later.month != earlier.month)
        return later.month < earlier.month;
    return later.day < earlier.day;
}

// Where the pair's later date has year 0 the check gives up on every pair
// after it as well; that is why the caller needs three outcomes.
enum class PairResult { Fine, Wrong, GiveUp };

// One date box as checkDates reads it, with the name its label gives it.
struct DateBox {
    const IEdit& edit;
    const char* name;
};

// A part that is no number names the box: the platform's message stays and a
// line beneath says where to look, and that box takes the focus.
DateParts readBox(const MainState& st, const DateBox& box)
{
    try {
        return readDate(box.edit.text(), st.dateOrder);
    } catch (const PlatformError& e) {
        if (st.sys.fieldhelp)
            st.sys.fieldhelp->focus(box.edit, FocusText::Selected);
        throw PlatformError(e.what(),
                            std::string(box.name) + ": the date is not complete. Complete it or clear it.");
    }
}

PairResult checkPair(const MainState& st, const DateBox& earlierBox, const DateBox& laterBox)
{
    if (earlierBox.edit.text().empty() || laterBox.edit.text().empty())
        return PairResult::Fine;
    const DateParts earlier = readBox(st, earlierBox);
    const DateParts later = readBox(st, laterBox);
    if (later.year == 0)
        return PairResult::GiveUp;
    return before(later, earlier) ? PairResult::Wrong : PairResult::Fine;
}

void normalizeField(const MainState& st, IEdit& edit)
{
    const std::string before = edit.text();
    const std::optional<std::string> price = moneyFromTyped(before);
    const std::string after = price.value_or(std::string());
    if (after == before)
        return;
    edit.setText(after);
    // A price the user typed never vanishes without a word.
    if (!price && st.sys.fieldhelp)
        st.sys.fieldhelp->notice(edit,
                                 "\"" + before + "\" names no price and was removed. Type a price as 12.50.");
}

} // namespace

std::string dateComponent(const std::string& dateText, DatePart part, DateOrder order)
{
    std::size_t first = 4, length = 4;
    if (part != DatePart::Year) {
        const bool leading = (part == DatePart::Month) == (order == DateOrder::MonthFirst);
        first = leading ? 0 : 2;
        length = 2;
    }
    if (first >= dateText.size())
        return {};
    return dateText.substr(first, length);
}

int checkDates(const MainState& st)
{
    const MainControls& ui = st.ui;
    const PairResult life = checkPair(st, {*ui.bdayedit, "Birthday"}, {*ui.rdayedit, "Retire Date"});
    if (life == PairResult::GiveUp)
        return DatesInOrder;
    if (life == PairResult::Wrong)
        return DatesRetiredBeforeBirth;
    const PairResult sale = checkPair(st, {*ui.pdayedit, "Purchase Date"}, {*ui.sdayedit, "Sell Date"});
    return sale == PairResult::Wrong ? DatesSoldBeforeBought : DatesInOrder;
}

void normalizeMoneyFields(MainState& st)
{
    normalizeField(st, *st.ui.buyedit);
    normalizeField(st, *st.ui.valedit);
    normalizeField(st, *st.ui.selledit);
}

} // namespace bw
