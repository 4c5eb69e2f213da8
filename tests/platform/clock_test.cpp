// The clock's text: the locale's long time format, seconds included, its time zone left out.
#include "platform/clock.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(ClockText, IsTheLocalesLongTimeWithSecondsAndNoZone) {
    struct Row {
        const char* name;
        const char* locale;
        QTime time;
        const char* text;
    };
    const Row rows[] = {
        {"russian", "ru_RU", QTime(23, 5, 9), "23:05:09"},
        {"russian_just_after_midnight", "ru_RU", QTime(0, 0, 7), "00:00:07"},
        {"english_us_twelve_hours", "en_US", QTime(23, 5, 9), "11:05:09 PM"},
        {"chinese_zone_in_front", "zh_CN", QTime(23, 5, 9), "23:05:09"},
    };
    for (const Row& r : rows) EXPECT_EQ(clock_text(r.time, QLocale(r.locale)), r.text) << r.name;
}

}  // namespace
}  // namespace kv
