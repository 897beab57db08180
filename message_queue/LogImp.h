#pragma once

#include "message_queue/LogBase.h"

#include <cstdint>

// Log levels. Level 0 is never written, even after enable_log_level(0, true).
enum log_level : unsigned {
    LOG_LEVEL_UNDEF = 0,
    LOG_LEVEL_HEX = 1,
    LOG_LEVEL_TRACE = 2,
    LOG_LEVEL_DEBUG = 3,
    LOG_LEVEL_INFO = 4,
    LOG_LEVEL_NOTICE = 5,
    LOG_LEVEL_WARN = 6,
    LOG_LEVEL_ERROR = 7,
    LOG_LEVEL_FATAL = 8,
};

// The levelled logger. A line is
//   "[" YYYYMMDD HH:MM:SS.uuuuuu "]" "[" level name "][" source base name ":" line "] " message "\n"
// in local time. Files are per day, "<dir>/<name>-<year>-<mm>-<dd>.<ext>"; a day's file over the
// size or line-estimate limit (found so when it is opened, or grown past it by the lines written)
// is moved to the first free "<dir>/<name>-<year>-<mm>-<dd>_<nnn>.<ext>" (001 to 999) before the
// next line, and a fresh one is started. When no name is free (or no rename succeeds), one line
// in the file says so and the logger writes on to that file for the rest of the day.
//
// Constructed with the name "unname", the extension "log" and the directory "log" (created at
// once in the working directory when missing), file output on, screen output off, no level on.
// No lock: a logger is written from its processor's thread only.
class log_imp_t : public log_base_t {
public:
    static constexpr int kLevelCount = 9;
    static constexpr int kLevelNameSlots = 36;
    static constexpr int kLevelNameCapacity = 36;
    static constexpr unsigned kSourceFileCapacity = 256;
    static constexpr int kLineEstimateBytes = 128;  // bytes per line assumed by the line estimate

    log_imp_t();

    int open_file() override;
    int close_file() override;
    int format_log_head_i(char* buffer, unsigned size) override;

    // Sets or clears level `level` (taken modulo 256; 32 and above change nothing). Returns 0.
    int enable_log_level(unsigned level, bool on);
    // 0 when the level is enabled, -1 otherwise (modulo 256; 32 and above never are).
    int check_log_level(int level) const;
    // Enables the levels that a level text names, adding to those already on: "HEX" 1 to 8,
    // "TRACE" 2 to 8, "DEBUG" 3 to 8, "INFO" 4 to 8, "NOTICE" 5 to 8, "WARN" 6 to 8, "ERROR" 7
    // and 8, "FATAL" 8. Compared exactly; any other text enables none. Returns the lowest level
    // enabled, or -1 for an unknown text.
    int enable_log_levels_from_text(const char* text);
    // The enabled levels, bit n for level n.
    uint32_t level_mask() const { return m_levelMask; }

    // Size limit of a day's file, in bytes: a file over it is rotated before the next line.
    int set_max_file_size(int bytes);
    int get_max_file_size() const { return m_maxFileSize; }
    // Line-estimate limit (size / 128) of a day's file, rotated likewise.
    int set_max_file_line(int lines);
    int get_max_file_line() const { return m_maxFileLines; }

    // Keeps the part of `path` after its last "/" (the whole path without one) as the source
    // file of the line being written, cut to 255 characters.
    void truncate_file_name(const char* path);
    // The source file base name of the line being written.
    const char* source_file() const { return m_sourceFile; }
    // Opens, keeps or rotates the day's file: 0 when a file is open afterwards, 1 when not.
    int shift_file();

    // The level entry points: -1 when the level is off (nothing else happens), else 0.
    int _logfatal(const char* source_file, unsigned source_line, const char* format, ...) __attribute__((format(printf, 4, 5)));
    int _logerror(const char* source_file, unsigned source_line, const char* format, ...) __attribute__((format(printf, 4, 5)));
    int _logwarn(const char* source_file, unsigned source_line, const char* format, ...) __attribute__((format(printf, 4, 5)));
    int _lognotice(const char* source_file, unsigned source_line, const char* format, ...) __attribute__((format(printf, 4, 5)));
    int _loginfo(const char* source_file, unsigned source_line, const char* format, ...) __attribute__((format(printf, 4, 5)));
    int _logdebug(const char* source_file, unsigned source_line, const char* format, ...) __attribute__((format(printf, 4, 5)));
    int _logtrace(const char* source_file, unsigned source_line, const char* format, ...) __attribute__((format(printf, 4, 5)));
    // Dumps `length` bytes at `data` in hexadecimal at level 1: a line with the address and the
    // length, then one line per 16 bytes. -1 when level 1 is off, else 0.
    int _logbuffer(const char* source_file, unsigned source_line, const char* data, unsigned length);

    // The logger's own va_list form of the entry points, for wrappers: as they are, at `level`
    // (-1 and nothing written for level 0 and levels above 8).
    int log_v(unsigned level, const char* source_file, unsigned source_line, const char* format, va_list args);

private:
    // Level test and the per-line source fields; false when the level is off or is 0.
    bool begin_line(unsigned level, const char* source_file, unsigned source_line);
    // Sets the size and line estimate from the open file's end.
    void measure_open_file();
    // Adds the bytes written since the last count to the size and line estimate.
    void count_written_bytes();
    bool within_limits() const { return m_currentSize <= m_maxFileSize && m_lineEstimate <= m_maxFileLines; }
    // Writes one line to the open file saying that it stays in use over its limits.
    void write_rotation_notice(const char* name);

    uint32_t m_levelMask = 0;
    char m_sourceFile[kSourceFileCapacity] = {};
    int m_sourceLine = 0;
    char m_levelNames[kLevelNameSlots][kLevelNameCapacity] = {};
    const char* m_currentLevelName;
    // Size of the open file, divided by kLineEstimateBytes; 0 when none is open.
    int m_lineEstimate = 0;
    // Size of the open file in bytes: measured at opening, then counted as lines are written;
    // 0 when none is open.
    int m_currentSize = 0;
    // The day's file that could not be rotated (every numbered name taken or no rename
    // succeeded): it is written on over its limits without another name scan. Empty when none.
    char m_unrotatable[kFullNameCapacity] = {};
    // Whether the open file is that one.
    bool m_openUnrotatable = false;
    int m_maxFileSize = 2147483647;
    int m_maxFileLines = 500000;
    // Local date of the open file as year * 10000 + month * 100 + day; the whole date is compared,
    // so a file opened on the 5th is not kept when the next line comes on the 5th of a later month.
    int m_day;
};
