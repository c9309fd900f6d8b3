/*
 * Checks the clocks through their public calls alone: a virtual clock runs scheduled tasks in time
 * order as it sleeps, lets a task schedule further tasks, wraps its timer at midnight and, once
 * dated and installed, drives the date and time functions, while a real clock truly sleeps.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/clock/clock.h"

TEST(VirtualClock, SleepRunsDueTasksInTimeOrder) {
  corvane::VirtualClock clock(100.0);
  std::vector<int> order;
  clock.At(100.3, [&] { order.push_back(3); });
  clock.At(100.1, [&] { order.push_back(1); });
  auto id = clock.At(100.2, [&] { order.push_back(2); });
  clock.Cancel(id);
  clock.At(100.7, [&] { order.push_back(7); });
  // Sleeping from 100.0 to 100.5 runs only the tasks at 100.1 and 100.3, in due order, not
  // insertion order.
  clock.Sleep(0.5);
  EXPECT_EQ(order, (std::vector<int>{1, 3}));
  EXPECT_DOUBLE_EQ(clock.Now(), 100.5);
  clock.Idle();
  EXPECT_NEAR(clock.Now(), 100.51, 1e-9);
}

TEST(VirtualClock, TasksMayScheduleFurtherTasks) {
  corvane::VirtualClock clock(0.0);
  int ticks = 0;
  std::function<void()> tick = [&] {
    ++ticks;
    // Rescheduling lands ticks at 0.5, 1.0, 1.5 and 2.0, so four ticks shows a task due exactly at
    // the sleep's end runs.
    clock.After(0.5, tick);
  };
  clock.After(0.5, tick);
  clock.Sleep(2.0);
  EXPECT_EQ(ticks, 4);
}

TEST(VirtualClock, TimerWrapsAtMidnight) {
  corvane::VirtualClock clock(86399.5);
  EXPECT_FLOAT_EQ(clock.Timer(), 86399.5f);
  clock.Sleep(1.0);
  // 86399.5 plus 1.0 is 86400.5, which the timer gives as 0.5.
  EXPECT_NEAR(clock.Timer(), 0.5f, 1e-3);
}

// A dated clock gives the date and time of its zero plus its seconds, across midnight, and a
// moment fixed outright comes first.
TEST(VirtualClock, ADatedClockGivesTheDateAndTimeItHasReached) {
  corvane::VirtualClock clock(10 * 3600.0);
  corvane::UseClock(&clock);
  std::tm zero{};
  zero.tm_year = 2006 - 1900;
  zero.tm_mon = 3;
  zero.tm_mday = 24;
  corvane::DateTheClock(zero);
  EXPECT_EQ(corvane::ShortDate(), "24/04/2006");
  EXPECT_EQ(corvane::TimeOfDay(), "10:00:00");
  // 10 h plus 14 h 5.75 s crosses midnight; the fraction is dropped.
  clock.Sleep(14 * 3600.0 + 5.75);
  EXPECT_EQ(corvane::ShortDate(), "25/04/2006");
  EXPECT_EQ(corvane::TimeOfDay(), "00:00:05");
  std::tm fixed = zero;
  fixed.tm_hour = 7;
  corvane::FixDateTime(fixed);
  EXPECT_EQ(corvane::TimeOfDay(), "07:00:00");
  corvane::FixDateTime(std::nullopt);
  // Undoing all three settings keeps this global state out of later tests.
  corvane::DateTheClock(std::nullopt);
  corvane::UseClock(nullptr);
  EXPECT_NE(corvane::ShortDate(), "25/04/2006");
}

TEST(RealClock, SleepsAndReadsTheTimeOfDay) {
  corvane::RealClock clock;
  double before = clock.Now();
  clock.Sleep(0.05);
  EXPECT_GE(clock.Now() - before, 0.049);
  EXPECT_GE(clock.Timer(), 0.0f);
  EXPECT_LT(clock.Timer(), 86400.0f);
}
