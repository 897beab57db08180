#include "message_queue/DateTime.h"

#include "message_queue/SystemClock.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr size_t kDatetimeTextLength = 19;  // YYYY-MM-DD HH:MM:SS
constexpr int kCutPositions[] = {4, 7, 10, 13, 16, 19};

bool to_local(time_t t, struct tm* out) { return localtime_r(&t, out) != nullptr; }

// The log stamp asks for the local time of the current second on every line; lines come in
// bursts within one second, so each thread keeps the last conversion.
bool to_local_cached(time_t t, struct tm* out) {
    thread_local time_t cached_second = -1;
    thread_local struct tm cached;
    if (t != cached_second) {
        if (!to_local(t, &cached)) return false;
        cached_second = t;
    }
    *out = cached;
    return true;
}

char* put_digits(char* out, unsigned value, int width) {
    for (int i = width - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    return out + width;
}

// Reads the six numbers of a text already cut at kCutPositions.
void read_cut_fields(const char* text, int values[6]) {
    const int starts[] = {0, 5, 8, 11, 14, 17};
    for (int i = 0; i < 6; ++i) values[i] = static_cast<int>(std::strtol(text + starts[i], nullptr, 10));
}

void cut(char* text) {
    for (int p : kCutPositions) text[p] = '\0';
}

} // namespace

int get_string_datetime(time_t t, char* buffer) {
    struct tm tm;
    if (!buffer || !to_local(t, &tm)) return 0;
    return std::sprintf(buffer, "%04d-%02d-%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                        tm.tm_hour, tm.tm_min, tm.tm_sec);
}

int get_current_datetime_string(char* buffer) { return get_string_datetime(mq::current_time(), buffer); }

int get_current_date_string(char* buffer) {
    if (!buffer) return 0;
    buffer[0] = '\0';
    struct tm tm;
    if (!to_local(mq::current_time(), &tm)) return 0;
    return std::sprintf(buffer, "%04d-%02d-%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

int get_current_time_string(char* buffer) {
    if (!buffer) return 0;
    buffer[0] = '\0';
    struct tm tm;
    if (!to_local(mq::current_time(), &tm)) return 0;
    return std::sprintf(buffer, "%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
}

int get_current_hour_string(char* buffer) {
    if (!buffer) return 1;
    buffer[0] = '\0';
    struct tm tm;
    if (!to_local(mq::current_time(), &tm)) return 1;
    std::sprintf(buffer, "%04d-%02d-%02d-%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour);
    return 0;
}

int get_string_date_from_time_t(time_t t, char* buffer) {
    struct tm tm;
    if (!buffer || !to_local(t, &tm)) return 0;
    return std::sprintf(buffer, "%04d-%02d-%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

int get_string_now_date(char* buffer) { return get_string_date_from_time_t(mq::current_time(), buffer); }

int get_string_from_struct_datetime(const datetime_fields* fields, char* buffer) {
    if (!buffer || !fields) return 0;
    return std::sprintf(buffer, "%04d-%02d-%02d %02d:%02d:%02d", fields->year, fields->month, fields->day, fields->hour,
                        fields->minute, fields->second);
}

int get_current_datetime_string_ex(char* buffer) {
    // One reading for both the date and the microseconds: two readings could straddle a second
    // and print a stamp almost a second ahead.
    struct timeval now;
    mq::time_of_day(&now);
    struct tm tm;
    if (!to_local_cached(now.tv_sec, &tm)) std::memset(&tm, 0, sizeof tm);
    const int year = tm.tm_year + 1900;
    const long micros = now.tv_usec;
    if (year < 0 || year > 9999 || micros < 0 || micros > 999999) {
        return std::sprintf(buffer, "%04d%02d%02d %02d:%02d:%02d.%06ld", year, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                            tm.tm_min, tm.tm_sec, micros);
    }
    // The same layout without printf: it heads every log line.
    char* p = put_digits(buffer, static_cast<unsigned>(year), 4);
    p = put_digits(p, static_cast<unsigned>(tm.tm_mon + 1), 2);
    p = put_digits(p, static_cast<unsigned>(tm.tm_mday), 2);
    *p++ = ' ';
    p = put_digits(p, static_cast<unsigned>(tm.tm_hour), 2);
    *p++ = ':';
    p = put_digits(p, static_cast<unsigned>(tm.tm_min), 2);
    *p++ = ':';
    p = put_digits(p, static_cast<unsigned>(tm.tm_sec), 2);
    *p++ = '.';
    p = put_digits(p, static_cast<unsigned>(micros), 6);
    *p = '\0';
    return static_cast<int>(p - buffer);
}

int get_local_time(time_t t, struct tm* out) { return to_local_cached(t, out) ? 0 : 1; }

int get_struct_datetime(time_t t, datetime_fields* fields) {
    struct tm tm;
    if (!fields || !to_local(t, &tm)) return 1;
    fields->year = tm.tm_year + 1900;
    fields->month = tm.tm_mon + 1;
    fields->day = tm.tm_mday;
    fields->hour = tm.tm_hour;
    fields->minute = tm.tm_min;
    fields->second = tm.tm_sec;
    fields->reserved = 0;
    return 0;
}

int get_current_datetime_struct(datetime_fields* fields) { return get_struct_datetime(mq::current_time(), fields); }

int get_struct_datetime_from_string(char* text, datetime_fields* fields) {
    if (!text || !fields || std::strlen(text) < kDatetimeTextLength) return 1;
    cut(text);
    int v[6];
    read_cut_fields(text, v);
    fields->year = v[0];
    fields->month = v[1];
    fields->day = v[2];
    fields->hour = v[3];
    fields->minute = v[4];
    fields->second = v[5];
    return 0;
}

int get_struct_tm_from_datetime_string(struct tm* out, const char* text) {
    if (!out) return 1;
    std::memset(out, 0, sizeof *out);
    if (!text || std::strlen(text) < kDatetimeTextLength) return 1;
    char local[32];
    std::strncpy(local, text, 31);
    local[31] = '\0';
    cut(local);
    int v[6];
    read_cut_fields(local, v);
    out->tm_year = v[0] - 1900;
    out->tm_mon = v[1] - 1;
    out->tm_mday = v[2];
    out->tm_hour = v[3];
    out->tm_min = v[4];
    out->tm_sec = v[5];
    return 0;
}

int get_time_t_from_datetime_string(time_t* out, const char* text) {
    struct tm tm;
    if (!out || get_struct_tm_from_datetime_string(&tm, text) != 0) return 1;
    tm.tm_isdst = 0;
    const time_t t = mktime(&tm);
    if (t == static_cast<time_t>(-1)) return 1;
    *out = t;
    return 0;
}

void plus_timevalue(struct timeval* a, const struct timeval* b) {
    const long micros = a->tv_usec + b->tv_usec;
    a->tv_sec += b->tv_sec + micros / 1000000;
    a->tv_usec = micros % 1000000;
}

void minus_timevalue(struct timeval* a, const struct timeval* b) {
    if (a->tv_usec < b->tv_usec) {
        a->tv_sec -= 1;
        a->tv_usec += 1000000;
    }
    a->tv_sec -= b->tv_sec;
    a->tv_usec -= b->tv_usec;
}
