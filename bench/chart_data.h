/*
 * Builds a repeatable ChartSource for the chart benches, the same on every call because every seed
 * is fixed. Each record line carries month-first purchase and sale dates. Each record also gets
 * values history lines with ISO dates and prices from 10.00 to 49.00. Purchase years run from 2000
 * to 2019, and every tenth record, starting with record 0, is sold five years after purchase for
 * 30.00.
 */
#pragma once
// A large collection for the chart timings: 100,000 records, each bought on
// a day between 2000 and 2025 and valued ten times since, a tenth sold.
#include <cstdio>
#include <random>
#include <string>

#include "charts/series.h"
#include "store/record.h"

namespace bw::bench {

inline ChartSource largeChartSource(int records = 100000, int values = 10)
{
    ChartSource src;
    src.order = DateOrder::MonthFirst;
    std::mt19937 rng(2026);
    KeyGenerator keys(77u);
    char date[32];
    for (int i = 0; i < records; ++i) {
        const std::string key = keys.drawKey();
        // Days stop at 28, so the date is valid in every month.
        const int year = 2000 + static_cast<int>(rng() % 20), month = 1 + static_cast<int>(rng() % 12),
                  day = 1 + static_cast<int>(rng() % 28);
        std::snprintf(date, sizeof date, "%02d%02d%04d", month, day, year);
        const std::string bought = date;
        std::string soldOn, soldFor;
        if (i % 10 == 0) {
            std::snprintf(date, sizeof date, "%02d%02d%04d", month, day, year + 5);
            soldOn = date;
            soldFor = "30.00";
        }
        src.records.push_back(key + "|Beanie " + std::to_string(i) + "|4032|||" + bought + "|" + soldOn +
                              "|12.50|" + soldFor + "|20.00|" + std::to_string(i % 7) + "|" +
                              std::to_string(i % 5) + "|" + std::to_string(i % 4) + "|0|0|");
        for (int v = 0; v < values; ++v) {
            // Each value moves on a month, and every two values add a year. For a purchase in
            // November 2005, v = 3 gives the year 2005 + 1 + 1 = 2007 and the month 1 + (14 % 12)
            // = 3.
            std::snprintf(date, sizeof date, "%04d-%02d-%02d", year + v / 2 + 1, 1 + (month + v) % 12, day);
            src.history.push_back(key + "|" + date + "|" + std::to_string(10 + (i + v) % 40) + ".00");
        }
    }
    return src;
}

} // namespace bw::bench
