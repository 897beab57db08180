#include "message_queue/LogImp.h"

#include "message_queue/DateTime.h"
#include "message_queue/SystemClock.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <sys/stat.h>

namespace {

const char* const kLevelNames[log_imp_t::kLevelCount] = {"UNDEF", "HEX  ", "TRACE", "DEBUG", "INFO ",
                                                         "NOTICE", "WARN ", "ERROR", "FATAL"};

struct LevelText {
    const char* text;
    unsigned lowest;
};
const LevelText kLevelTexts[] = {{"HEX", LOG_LEVEL_HEX},       {"TRACE", LOG_LEVEL_TRACE},
                                 {"DEBUG", LOG_LEVEL_DEBUG},   {"INFO", LOG_LEVEL_INFO},
                                 {"NOTICE", LOG_LEVEL_NOTICE}, {"WARN", LOG_LEVEL_WARN},
                                 {"ERROR", LOG_LEVEL_ERROR},   {"FATAL", LOG_LEVEL_FATAL}};

struct tm local_now() {
    struct tm tm;
    if (get_local_time(mq::current_time(), &tm) != 0) std::memset(&tm, 0, sizeof tm);
    return tm;
}

// Appends texts to a bounded buffer, always leaving it terminated.
class HeadWriter {
public:
    HeadWriter(char* buffer, unsigned size) : m_out(buffer), m_end(size ? buffer + size - 1 : buffer) {
        if (size) *m_out = '\0';
    }
    void text(const char* s, size_t n) {
        const size_t room = static_cast<size_t>(m_end - m_out);
        if (n > room) n = room;
        std::memcpy(m_out, s, n);
        m_out += n;
        *m_out = '\0';
    }
    void text(const char* s) { text(s, std::strlen(s)); }
    void number(int v) {
        char digits[16];
        char* p = digits + sizeof digits;
        unsigned magnitude = v < 0 ? 0u - static_cast<unsigned>(v) : static_cast<unsigned>(v);
        do {
            *--p = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        if (v < 0) *--p = '-';
        text(p, static_cast<size_t>(digits + sizeof digits - p));
    }
    int length(const char* start) const { return static_cast<int>(m_out - start); }

private:
    char* m_out;
    char* m_end;
};

int date_key(const struct tm& tm) { return (tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday; }

bool exists(const char* name) {
    struct stat st;
    return stat(name, &st) == 0;
}

} // namespace

log_imp_t::log_imp_t() {
    for (int i = 0; i < kLevelCount; ++i) std::strcpy(m_levelNames[i], kLevelNames[i]);
    m_currentLevelName = m_levelNames[0];
    m_day = date_key(local_now());
    set_filename("unname");
    set_fileext("log");
    set_path("log");
    enable_print_screen(false);
    enable_print_file(true);
}

int log_imp_t::enable_log_level(unsigned level, bool on) {
    level %= 256;
    if (level >= 32) return 0;
    if (on) m_levelMask |= (1u << level);
    else m_levelMask &= ~(1u << level);
    return 0;
}

int log_imp_t::check_log_level(int level) const {
    const unsigned l = static_cast<unsigned>(level) % 256;
    if (l >= 32) return -1;
    return (m_levelMask & (1u << l)) ? 0 : -1;
}

int log_imp_t::enable_log_levels_from_text(const char* text) {
    if (!text) return -1;
    for (const LevelText& entry : kLevelTexts) {
        if (std::strcmp(text, entry.text) != 0) continue;
        for (unsigned l = entry.lowest; l <= LOG_LEVEL_FATAL; ++l) enable_log_level(l, true);
        return static_cast<int>(entry.lowest);
    }
    return -1;
}

int log_imp_t::set_max_file_size(int bytes) {
    m_maxFileSize = bytes;
    return 0;
}

int log_imp_t::set_max_file_line(int lines) {
    m_maxFileLines = lines;
    return 0;
}

void log_imp_t::truncate_file_name(const char* path) {
    if (!path) path = "";
    const char* slash = std::strrchr(path, '/');
    const char* base = slash ? slash + 1 : path;
    const size_t n = strnlen(base, sizeof m_sourceFile - 1);
    std::memcpy(m_sourceFile, base, n);
    m_sourceFile[n] = '\0';
}

int log_imp_t::format_log_head_i(char* buffer, unsigned size) {
    // "[%s][%s][%s:%d] " with the stamp, level name, source file and line, built without printf:
    // every line pays for it.
    char stamp[64];
    const int stamp_length = get_current_datetime_string_ex(stamp);
    HeadWriter head(buffer, size);
    head.text("[", 1);
    head.text(stamp, static_cast<size_t>(stamp_length));
    head.text("][", 2);
    head.text(m_currentLevelName);
    head.text("][", 2);
    head.text(m_sourceFile);
    head.text(":", 1);
    head.number(m_sourceLine);
    head.text("] ", 2);
    return head.length(buffer);
}

int log_imp_t::close_file() { return 0; }

int log_imp_t::open_file() {
    if (!m_file) ensure_path();
    return shift_file();
}

void log_imp_t::measure_open_file() {
    std::fseek(m_file, 0, SEEK_END);
    const long position = std::ftell(m_file);
    // Sizes beyond an int are recorded as the largest int, which is over every limit but its own.
    m_currentSize = position < 0 ? 0 : (position > 2147483647L ? 2147483647 : static_cast<int>(position));
    m_lineEstimate = static_cast<int>((position < 0 ? 0 : position) / kLineEstimateBytes);
    m_bytesWritten = 0;
}

void log_imp_t::count_written_bytes() {
    const long long size = std::min<long long>(2147483647LL, static_cast<long long>(m_currentSize) + m_bytesWritten);
    m_currentSize = static_cast<int>(size);
    m_lineEstimate = static_cast<int>(size / kLineEstimateBytes);
    m_bytesWritten = 0;
}

void log_imp_t::write_rotation_notice(const char* name) {
    char stamp[64];
    const int stamp_length = get_current_datetime_string_ex(stamp);
    char line[kFullNameCapacity + 256];
    const int n = std::snprintf(line, sizeof line,
                                "[%.*s][%s][LogImp.cpp:%d] log file %s is over its limits and cannot be rotated "
                                "(no free numbered name): writing on to it\n",
                                stamp_length, stamp, kLevelNames[LOG_LEVEL_WARN], __LINE__, name);
    if (n <= 0) return;
    const size_t length = std::min(static_cast<size_t>(n), sizeof line - 1);
    if (std::fwrite(line, 1, length, m_file) == length) std::fflush(m_file);
    if (m_printScreen) {
        std::fwrite(line, 1, length, stdout);
        std::fflush(stdout);
    }
    measure_open_file();
}

int log_imp_t::shift_file() {
    const struct tm today = local_now();
    const int date = date_key(today);
    if (m_file) {
        count_written_bytes();
        if (date == m_day && (m_openUnrotatable || within_limits())) return 0;
        close();
        m_currentSize = 0;
        m_lineEstimate = 0;
    }
    m_day = date;
    char name[kFullNameCapacity];
    if (!build_name(name, "%s/%s-%d-%02d-%02d.%s", m_path, m_fileName, today.tm_year + 1900, today.tm_mon + 1,
                    today.tm_mday, m_fileExt)) {
        return 1;
    }
    m_file = std::fopen(name, "ab+");
    if (!m_file) return 1;
    measure_open_file();
    // Once a day's file could not be rotated, it is not scanned for again, not even after a close.
    m_openUnrotatable = std::strcmp(name, m_unrotatable) == 0;
    if (m_openUnrotatable || within_limits()) return 0;

    close();
    bool moved = false;
    for (int k = 1; k <= 999 && !moved; ++k) {
        char rotated[kFullNameCapacity];
        if (!build_name(rotated, "%s/%s-%d-%02d-%02d_%03d.%s", m_path, m_fileName, today.tm_year + 1900,
                        today.tm_mon + 1, today.tm_mday, k, m_fileExt)) {
            break;
        }
        if (exists(rotated)) continue;
        moved = std::rename(name, rotated) == 0;
    }
    m_file = std::fopen(name, "ab+");
    if (!m_file) return 1;
    measure_open_file();
    if (!moved) {
        std::memcpy(m_unrotatable, name, sizeof m_unrotatable);
        m_openUnrotatable = true;
        write_rotation_notice(name);
    }
    return 0;
}

bool log_imp_t::begin_line(unsigned level, const char* source_file, unsigned source_line) {
    // Level 0 names no level: it is not written even when its bit is set.
    if (level == LOG_LEVEL_UNDEF || check_log_level(static_cast<int>(level)) != 0) return false;
    truncate_file_name(source_file);
    m_sourceLine = static_cast<int>(source_line);
    m_currentLevelName = m_levelNames[level];
    return true;
}

int log_imp_t::log_v(unsigned level, const char* source_file, unsigned source_line, const char* format, va_list args) {
    if (level >= static_cast<unsigned>(kLevelCount) || !begin_line(level, source_file, source_line)) return -1;
    return log_i(format, args);
}

#define LOG_IMP_ENTRY(function, level)                                                                  \
    int log_imp_t::function(const char* source_file, unsigned source_line, const char* format, ...) {   \
        va_list args;                                                                                   \
        va_start(args, format);                                                                         \
        const int r = log_v(level, source_file, source_line, format, args);                             \
        va_end(args);                                                                                   \
        return r;                                                                                       \
    }

LOG_IMP_ENTRY(_logfatal, LOG_LEVEL_FATAL)
LOG_IMP_ENTRY(_logerror, LOG_LEVEL_ERROR)
LOG_IMP_ENTRY(_logwarn, LOG_LEVEL_WARN)
LOG_IMP_ENTRY(_lognotice, LOG_LEVEL_NOTICE)
LOG_IMP_ENTRY(_loginfo, LOG_LEVEL_INFO)
LOG_IMP_ENTRY(_logdebug, LOG_LEVEL_DEBUG)
LOG_IMP_ENTRY(_logtrace, LOG_LEVEL_TRACE)

#undef LOG_IMP_ENTRY

int log_imp_t::_logbuffer(const char* source_file, unsigned source_line, const char* data, unsigned length) {
    if (!begin_line(LOG_LEVEL_HEX, source_file, source_line)) return -1;
    char head[1024];
    const int head_length = format_log_head_i(head, sizeof head);
    std::memcpy(m_line, head, head_length);
    int n = head_length;
    n += bounded_length(std::snprintf(m_line + n, m_lineSize - n, " trace memory address:%p length %d...\n",
                                      static_cast<const void*>(data), static_cast<int>(length)),
                        m_lineSize - n);
    write_line(n);

    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(data);
    constexpr unsigned kRowBytes = 16;
    for (unsigned row = 0; row * kRowBytes < length; ++row) {
        std::memcpy(m_line, head, head_length);
        n = head_length;
        n += std::snprintf(m_line + n, m_lineSize - n, " %04X:", row);
        const unsigned end = std::min(length, (row + 1) * kRowBytes);
        for (unsigned i = row * kRowBytes; i < end; ++i) {
            // Groups of four, each led by four blanks; a short last group prints only its bytes.
            n += std::snprintf(m_line + n, m_lineSize - n, (i % 4 == 0) ? "    %02X" : " %02X", bytes[i]);
        }
        m_line[n++] = '\n';
        m_line[n] = '\0';
        write_line(n);
    }
    return 0;
}
