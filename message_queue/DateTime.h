#pragma once

#include <cstdint>
#include <ctime>
#include <sys/time.h>

// Dates and times of the message-queue library: fixed text layouts of the current or a given time
// (among them the logger's time stamp), the layout YYYY-MM-DD HH:MM:SS parsed back, and sums and
// differences of time-of-day values. Every conversion uses local time and the reentrant system
// calls; "now" is the library's clock (SystemClock.h). Buffers are the caller's, sized for the
// layout: 20 bytes for a date and time, 25 for the time stamp, 11 for a date, 9 for a time and 14
// for the date-and-hour layout.

// A broken-down date and time: four-digit year, month 1 to 12, day of the month, hour 0 to 23,
// minute, second, and a reserved int.
struct datetime_fields {
    int32_t year;
    int32_t month;
    int32_t day;
    int32_t hour;
    int32_t minute;
    int32_t second;
    int32_t reserved;
};

// "%04d-%02d-%02d %02d:%02d:%02d" of `t`; the characters written, 0 for a null buffer or a time
// that cannot be converted.
int get_string_datetime(time_t t, char* buffer);
// get_string_datetime of now.
int get_current_datetime_string(char* buffer);
// "%04d-%02d-%02d" of now; characters written, 0 (and an empty text) on failure.
int get_current_date_string(char* buffer);
// "%02d:%02d:%02d" of now; characters written, 0 (and an empty text) on failure.
int get_current_time_string(char* buffer);
// "%04d-%02d-%02d-%02d" (with the hour) of now; 0 on success, 1 (and an empty text) on failure.
int get_current_hour_string(char* buffer);
// "%04d-%02d-%02d" of `t`; characters written, 0 for a null buffer or a failed conversion.
int get_string_date_from_time_t(time_t t, char* buffer);
// get_string_date_from_time_t of now.
int get_string_now_date(char* buffer);
// "%04d-%02d-%02d %02d:%02d:%02d" of the first six fields as they are; 0 for a null buffer.
int get_string_from_struct_datetime(const datetime_fields* fields, char* buffer);
// The log stamp "%04d%02d%02d %02d:%02d:%02d.%06ld": date and time of now, then its
// microseconds, all from one time-of-day reading. Characters written.
int get_current_datetime_string_ex(char* buffer);

// `t` in local time: 0, or 1 when it cannot be converted. Each thread keeps its last conversion,
// so callers that ask for the same second again and again (the logger) pay for it once; a change
// of the time zone shows from the next second on.
int get_local_time(time_t t, struct tm* out);

// `t` as fields (reserved := 0): 0, or 1 when the time cannot be converted.
int get_struct_datetime(time_t t, datetime_fields* fields);
int get_current_datetime_struct(datetime_fields* fields);
// Parses YYYY-MM-DD HH:MM:SS in place: zero bytes go to positions 4, 7, 10, 13, 16 and 19, so
// the text is cut into its numbers. 0, or 1 for a null text or one shorter than 19 characters.
int get_struct_datetime_from_string(char* text, datetime_fields* fields);
// The same layout into a struct tm (all other fields 0, daylight saving time off); tm is cleared
// first. 0, or 1 for a null text or one shorter than 19 characters.
int get_struct_tm_from_datetime_string(struct tm* out, const char* text);
// The layout as a time: 0 with the time in `out`, or 1 (out untouched) when refused.
int get_time_t_from_datetime_string(time_t* out, const char* text);

// a := a + b, microseconds carried into seconds.
void plus_timevalue(struct timeval* a, const struct timeval* b);
// a := a - b, borrowing a second when a's microseconds are below b's.
void minus_timevalue(struct timeval* a, const struct timeval* b);
