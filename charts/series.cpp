/*
 * Turns record lines and value-history lines into the numbers the charts draw. Money becomes
 * integer cents through moneyCents. Record dates (eight digits, ordered by DateOrder) and history
 * dates (ISO) become Day values. indexHistory groups history lines by key into dated values,
 * oldest first. valueOverTime, moneyPerYear, groupBy, recordStory and gainOf each read the record
 * lines once; the first, second and fourth count in leftOut the records whose dates do not read,
 * and leftOutNotes turns those counts into sentences.
 */
#include "charts/series.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>

#include "store/record.h"

namespace bw {

namespace {

using namespace std::chrono;

const char* const kNoPurchaseDate = "without a full purchase date";
const char* const kNoSellDate = "without a full selling date";

bool allDigits(std::string_view text)
{
    // An empty text is not digits, so moneyCents rejects both "" and ".50".
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int number(std::string_view digits)
{
    int value = 0;
    // from_chars leaves value at 0 when it cannot parse.
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

std::optional<Day> makeDay(int y, int m, int d)
{
    const year_month_day ymd{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
    // ok rejects an impossible month or day, such as month 13 or the 31st of a 30-day month; year
    // 0 is refused as well.
    if (y < 1 || !ymd.ok())
        return std::nullopt;
    return sys_days{ymd};
}

bool sold(std::string_view line)
{
    const auto price = moneyCents(splitField(line, FSellPrice));
    // A record counts as sold only with a selling price above zero; a selling date alone does not.
    return price && *price > 0;
}

// The dated values of each key, oldest first; lines that do not read are skipped.
using HistoryIndex = std::unordered_map<std::string_view, std::vector<DatedCents>>;

// Reads lines of the form key|ISO day|money|.... The keys are views into history, so the index
// must not outlive that vector.
HistoryIndex indexHistory(const std::vector<std::string>& history)
{
    HistoryIndex index;
    index.reserve(history.size() / 4 + 1);
    std::vector<DatedCents>* values = nullptr;
    std::string_view lastKey;
    for (const std::string& line : history) {
        const std::string_view view(line);
        const auto a = view.find('|');
        if (a == std::string_view::npos)
            continue;
        const auto b = view.find('|', a + 1);
        if (b == std::string_view::npos)
            continue;
        const auto rest = view.substr(b + 1);
        const auto day = isoToDay(view.substr(a + 1, b - a - 1));
        const auto cents = moneyCents(rest.substr(0, rest.find('|')));
        if (!day || !cents)
            continue;
        // A record's lines mostly stand together: look the key up once for them.
        const std::string_view key = view.substr(0, a);
        // Runs of lines with the same key reuse the pointer. unordered_map keeps element
        // references valid when it rehashes, so the pointer survives later inserts.
        if (!values || key != lastKey) {
            values = &index[key];
            lastKey = key;
        }
        values->push_back({*day, *cents});
    }
    // The history keeps a record's lines oldest first; a file edited by hand may not.
    const auto older = [](const DatedCents& x, const DatedCents& y) { return x.day < y.day; };
    // stable_sort keeps values of the same day in file order, so later readers see the last one as
    // the latest.
    for (auto& [key, values] : index)
        if (!std::is_sorted(values.begin(), values.end(), older))
            std::stable_sort(values.begin(), values.end(), older);
    return index;
}

} // namespace

// Accepts digits with an optional point and one or two more digits. "12.5" gives 1250 and "12.05"
// gives 1205. "12.", "-3" and "1,50" give nothing. The whole part is capped at 15 digits.
std::optional<Cents> moneyCents(std::string_view text)
{
    const auto point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view cents =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if (!allDigits(whole) || whole.size() > 15)
        return std::nullopt;
    if (point != std::string_view::npos && (cents.empty() || cents.size() > 2 || !allDigits(cents)))
        return std::nullopt;
    Cents value = 0;
    std::from_chars(whole.data(), whole.data() + whole.size(), value);
    value *= 100;
    if (!cents.empty())
        value += number(cents) * (cents.size() == 1 ? 10 : 1);
    return value;
}

// The sign is written separately and the magnitude split into units and two cent digits: -1205
// gives "-12.05" and 7 gives "0.07".
std::string centsText(Cents cents)
{
    const bool negative = cents < 0;
    const Cents magnitude = negative ? -cents : cents;
    char buffer[32];
    char* end = std::to_chars(buffer, buffer + sizeof buffer, magnitude / 100).ptr;
    std::string text = negative ? "-" : "";
    text.append(buffer, end);
    const int rest = static_cast<int>(magnitude % 100);
    text += '.';
    text += static_cast<char>('0' + rest / 10);
    text += static_cast<char>('0' + rest % 10);
    return text;
}

std::optional<Day> recordDay(std::string_view text, DateOrder order)
{
    // The first two digits are the month under MonthFirst and the day otherwise; the last four are
    // the year.
    if (text.size() != 8 || !allDigits(text))
        return std::nullopt;
    const int first = number(text.substr(0, 2));
    const int second = number(text.substr(2, 2));
    const int y = number(text.substr(4, 4));
    return order == DateOrder::MonthFirst ? makeDay(y, first, second) : makeDay(y, second, first);
}

std::optional<Day> isoToDay(std::string_view text)
{
    // Only the YYYY-MM-DD shape is read.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    const auto y = text.substr(0, 4), m = text.substr(5, 2), d = text.substr(8, 2);
    if (!allDigits(y) || !allDigits(m) || !allDigits(d))
        return std::nullopt;
    return makeDay(number(y), number(m), number(d));
}

std::vector<std::string> leftOutNotes(const LeftOut& left)
{
    std::vector<std::string> notes;
    // Reasons with a zero count are skipped; a count of 1 takes the singular.
    for (const auto& [reason, count] : left)
        if (count > 0)
            notes.push_back(std::to_string(count) + (count == 1 ? " record " : " records ") + reason);
    return notes;
}

ValueOverTime valueOverTime(const ChartSource& src)
{
    ValueOverTime out;
    const HistoryIndex index = indexHistory(src.history);
    static const std::vector<DatedCents> none;
    // Each record adds its value on the day it starts to count and takes it
    // away on its selling day; the chart is the running sum of these steps.
    std::vector<DatedCents> steps;
    // A record starts to count on its purchase date, or else on its first history day. A date that
    // is present but does not read removes the record and is counted in leftOut; an empty date
    // does not.
    for (const std::string& line : src.records) {
        const std::string key = splitField(line, FKey);
        const auto found = index.find(key);
        const std::vector<DatedCents>& values = found == index.end() ? none : found->second;

        const std::string bought = splitField(line, FPurchaseDate);
        const std::string soldOn = splitField(line, FSellDate);
        const auto start = recordDay(bought, src.order);
        if (!bought.empty() && !start) {
            ++out.leftOut[kNoPurchaseDate];
            continue;
        }
        const auto end = recordDay(soldOn, src.order);
        if (!soldOn.empty() && !end) {
            ++out.leftOut[kNoSellDate];
            continue;
        }
        if (!start && values.empty())
            continue; // nothing to count it with
        const Day from = start ? *start : values.front().day;

        // The starting value is the purchase price, replaced by the latest history value on or
        // before the start day. For a purchase of 10.00, a value of 15.00 by then and 20.00 later,
        // then a sale: steps +1500, +500, -2000, which sum back to zero.
        Cents current = moneyCents(splitField(line, FPurchasePrice)).value_or(0);
        auto next = values.begin();
        for (; next != values.end() && next->day <= from; ++next)
            current = next->cents;
        // A record sold on or before its start day is dropped without being counted in leftOut.
        if (end && *end <= from)
            continue; // sold before it was held
        steps.push_back({from, current});
        // History values on or after the selling day are ignored.
        for (; next != values.end() && (!end || next->day < *end); ++next) {
            steps.push_back({next->day, next->cents - current});
            current = next->cents;
        }
        if (end)
            steps.push_back({*end, -current});
    }
    if (steps.empty())
        return out;
    // The steps summed per day: the days span a few decades, so one slot each
    // is cheaper than sorting a million steps.
    const auto [lo, hi] = std::minmax_element(
        steps.begin(), steps.end(), [](const DatedCents& x, const DatedCents& y) { return x.day < y.day; });
    const Day first = lo->day;
    // There is one slot per day from the first step to the last. touched tells a day whose steps
    // cancel to zero apart from a day with no steps.
    std::vector<Cents> change(static_cast<std::size_t>((hi->day - first).count()) + 1, 0);
    std::vector<bool> touched(change.size(), false);
    for (const DatedCents& s : steps) {
        const auto at = static_cast<std::size_t>((s.day - first).count());
        change[at] += s.cents;
        touched[at] = true;
    }
    Cents total = 0;
    for (std::size_t i = 0; i < change.size(); ++i) {
        if (!touched[i])
            continue;
        total += change[i];
        // A day whose net change is zero adds no point, except the first day, so the line always
        // has a start.
        if (change[i] != 0 || out.points.empty())
            out.points.push_back({first + days(static_cast<int>(i)), total});
    }
    return out;
}

MoneyPerYear moneyPerYear(const ChartSource& src)
{
    MoneyPerYear out;
    std::map<int, YearMoney> byYear;
    const auto book = [&](const std::string& line, int dateField, int priceField, const char* reason,
                          Cents YearMoney::*into) {
        // A zero or unreadable price is skipped silently; only a price whose date does not read is
        // counted in leftOut.
        const auto price = moneyCents(splitField(line, priceField));
        if (!price || *price == 0)
            return;
        const auto day = recordDay(splitField(line, dateField), src.order);
        if (!day) {
            ++out.leftOut[reason];
            return;
        }
        const int y = static_cast<int>(year_month_day{*day}.year());
        byYear[y].*into += *price;
    };
    for (const std::string& line : src.records) {
        book(line, FPurchaseDate, FPurchasePrice, kNoPurchaseDate, &YearMoney::spent);
        book(line, FSellDate, FSellPrice, kNoSellDate, &YearMoney::received);
    }
    if (byYear.empty())
        return out;
    Cents balance = 0;
    // Every year between the first and the last appears, with zeros where nothing happened, so the
    // running balance carries across gaps. Spent 100 in one year and received 150 two years later
    // give balances -100, -100, 50.
    for (int y = byYear.begin()->first; y <= byYear.rbegin()->first; ++y) {
        YearMoney m = byYear.count(y) ? byYear[y] : YearMoney{};
        m.year = y;
        balance += m.received - m.spent;
        m.balance = balance;
        out.years.push_back(m);
    }
    return out;
}

std::vector<Group> groupBy(const ChartSource& src, int field)
{
    std::map<int, Group> groups;
    for (const std::string& line : src.records) {
        const std::string text = splitField(line, field);
        int index = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), index);
        // The whole field must be an integer, so an empty field or "3a" leaves the record out. A
        // negative number such as -1 is accepted and later shown as "(none)".
        if (ec != std::errc() || end != text.data() + text.size())
            continue;
        Group& g = groups[index];
        g.index = index;
        // An unreadable market value adds 0, but the record is still counted.
        g.value += moneyCents(splitField(line, FMarketValue)).value_or(0);
        ++g.count;
    }
    std::vector<Group> out;
    for (const auto& [index, g] : groups)
        out.push_back(g);
    return out;
}

RecordStory recordStory(std::string_view recordLine, const std::vector<std::string>& history, DateOrder order)
{
    RecordStory story;
    story.key = splitField(recordLine, FKey);
    std::vector<std::string> own;
    // Only the lines for which lineHasKey holds are indexed, so a large history is not indexed
    // whole for one record.
    for (const std::string& line : history)
        if (lineHasKey(line, story.key))
            own.push_back(line);
    const HistoryIndex index = indexHistory(own);
    if (const auto found = index.find(story.key); found != index.end())
        story.values = found->second;

    const auto mark = [&](int dateField, int priceField, const char* reason) -> std::optional<DatedCents> {
        const auto price = moneyCents(splitField(recordLine, priceField));
        // A zero or unreadable price gives no marker; a price whose date does not read is counted
        // in leftOut.
        if (!price || *price == 0)
            return std::nullopt;
        const auto day = recordDay(splitField(recordLine, dateField), order);
        if (!day) {
            ++story.leftOut[reason];
            return std::nullopt;
        }
        return DatedCents{*day, *price};
    };
    story.purchase = mark(FPurchaseDate, FPurchasePrice, kNoPurchaseDate);
    story.sale = mark(FSellDate, FSellPrice, kNoSellDate);
    return story;
}

std::optional<Cents> recordGain(std::string_view recordLine)
{
    // A missing or unreadable purchase price counts as zero.
    const Cents paid = moneyCents(splitField(recordLine, FPurchasePrice)).value_or(0);
    if (sold(recordLine))
        return *moneyCents(splitField(recordLine, FSellPrice)) - paid;
    const auto value = moneyCents(splitField(recordLine, FMarketValue));
    // An unsold record without a readable market value has no gain.
    if (!value)
        return std::nullopt;
    return *value - paid;
}

Gain gainOf(const std::vector<std::string>& records)
{
    Gain gain;
    for (const std::string& line : records) {
        const auto g = recordGain(line);
        // Records without a gain are counted neither as sold nor as held.
        if (!g)
            continue;
        if (sold(line)) {
            gain.realised += *g;
            ++gain.sold;
        } else {
            gain.unrealised += *g;
            ++gain.held;
        }
    }
    return gain;
}

} // namespace bw
