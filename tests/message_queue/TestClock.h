#pragma once

#include "message_queue/SystemClock.h"

// A clock that tests set by hand. While a TestClock lives, the library reads it instead of the
// system clock.
class TestClock {
public:
    explicit TestClock(long seconds = 1700000000, long micros = 0) {
        set(seconds, micros);
        mq::set_time_of_day_source(&TestClock::read);
    }
    ~TestClock() { mq::set_time_of_day_source(nullptr); }

    TestClock(const TestClock&) = delete;
    TestClock& operator=(const TestClock&) = delete;

    static void set(long seconds, long micros = 0) {
        now().tv_sec = seconds;
        now().tv_usec = micros;
    }
    // Moves the clock on by `ms` milliseconds (back when negative).
    static void advance_ms(long ms) {
        long micros = now().tv_usec + (ms % 1000) * 1000;
        long seconds = now().tv_sec + ms / 1000 + micros / 1000000;
        micros %= 1000000;
        if (micros < 0) {
            micros += 1000000;
            --seconds;
        }
        now().tv_sec = seconds;
        now().tv_usec = micros;
    }

private:
    static struct timeval& now() {
        static struct timeval value;
        return value;
    }
    static void read(struct timeval* out) { *out = now(); }
};
