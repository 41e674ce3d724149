/*
 * Checks the text of a log line: zero-padded time, one space, the message and a newline, even
 * without message.
 */
#include <gtest/gtest.h>

#include "app/AppLog.h"

namespace {

TEST(AppLogLine, TimeHasHoursMinutesSecondsAndMilliseconds) {
    wxDateTime time(26, wxDateTime::Dec, 2026, 9, 5, 3, 7);
    EXPECT_EQ(FormatAppLogLine(time, "Show OK"), "09:05:03.007 Show OK\n");
    time.SetHour(23).SetMillisecond(950);
    EXPECT_EQ(FormatAppLogLine(time, ""), "23:05:03.950 \n");
}

}  // namespace
