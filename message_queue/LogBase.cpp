#include "message_queue/LogBase.h"

#include "message_queue/DateTime.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Copies `value` into a field of `capacity` bytes; false (field unchanged) when it would not fit.
bool store(char* field, unsigned capacity, const char* value) {
    if (!value) return false;
    const size_t n = std::strlen(value);
    if (n >= capacity) return false;
    std::memcpy(field, value, n + 1);
    return true;
}

bool exists(const char* name) {
    struct stat st;
    return stat(name, &st) == 0;
}

} // namespace

log_base_t::log_base_t() : m_line(new char[kLineBufferSize]) { m_line[0] = '\0'; }

log_base_t::~log_base_t() {
    close();
    delete[] m_line;
}

bool log_base_t::build_name(char* out, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(out, kFullNameCapacity, format, args);
    va_end(args);
    return n >= 0 && static_cast<unsigned>(n) < kFullNameCapacity;
}

int log_base_t::set_path(const char* dir) {
    if (!store(m_path, kPathCapacity, dir)) return -1;
    const size_t n = std::strlen(m_path);
    if (n > 0 && m_path[n - 1] == '/') m_path[n - 1] = '\0';
    return ensure_path();
}

int log_base_t::ensure_path() {
    struct stat st;
    if (stat(m_path, &st) == 0) return 0;
    return mkdir(m_path, 0777) == 0 ? 0 : -1;
}

int log_base_t::set_filename(const char* name) { return store(m_fileName, kFileNameCapacity, name) ? 0 : -1; }

int log_base_t::set_fileext(const char* ext) { return store(m_fileExt, kExtensionCapacity, ext) ? 0 : -1; }

int log_base_t::enable_print_screen(bool on) {
    m_printScreen = on;
    return 0;
}

int log_base_t::enable_print_file(bool on) {
    m_printFile = on;
    return 0;
}

int log_base_t::close() {
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    return 0;
}

int log_base_t::close_file() { return 0; }

int log_base_t::format_log_head_i(char* buffer, unsigned size) {
    char stamp[64];
    get_current_datetime_string_ex(stamp);
    const int written = std::snprintf(buffer, size, "%s", stamp);
    return bounded_length(written, size);
}

int log_base_t::bounded_length(int written, unsigned size) {
    if (written < 0 || size == 0) return 0;
    return static_cast<unsigned>(written) < size ? written : static_cast<int>(size) - 1;
}

int log_base_t::open_file() {
    if (m_file) {
        if (std::ftell(m_file) >= 0) return 0;
        close();
    }
    ensure_path();
    char name[kFullNameCapacity];
    if (!build_name(name, "%s/%s.%s", m_path, m_fileName, m_fileExt)) return 1;
    m_file = std::fopen(name, "ab+");
    if (!m_file) return 1;
    std::fseek(m_file, 0, SEEK_END);
    if (std::ftell(m_file) >= 0) return 0;
    // A file whose position cannot be read is moved aside to the first free numbered name.
    close();
    for (int k = 1; k <= 999; ++k) {
        char rotated[kFullNameCapacity];
        if (!build_name(rotated, "%s/%s%03d.%s", m_path, m_fileName, k, m_fileExt)) break;
        if (exists(rotated)) continue;
        if (std::rename(name, rotated) == 0) break;
    }
    m_file = std::fopen(name, "ab+");
    return m_file ? 0 : 1;
}

int log_base_t::log_i(const char* format, va_list args) {
    int head = format_log_head_i(m_line, m_lineSize);
    if (head < 0) head = 0;
    // Room after the head for the message, its line feed and the terminating zero.
    const int room = m_lineSize - head - 1;
    int message = std::vsnprintf(m_line + head, room, format, args);
    if (message < 0) message = 0;
    if (message > room - 1) message = room - 1;  // cut to the buffer
    m_line[head + message] = '\n';
    m_line[head + message + 1] = '\0';
    write_line(head + message + 1);
    return 0;
}

void log_base_t::write_line(int length) {
    if (m_printScreen) handle_print_screen_i(length);
    if (m_printFile) handle_print_file_i(length);
}

void log_base_t::handle_print_screen_i(int length) {
    // Written as bytes, never as a format: a "%" in a message prints as it is.
    std::fwrite(m_line, 1, length, stdout);
    std::fflush(stdout);
}

void log_base_t::handle_print_file_i(int length) {
    if (open_file() != 0) return;
    // Every line goes out whole at once and nothing is ever written through the stream, so its
    // buffer stays empty: write to its descriptor directly (opened for appending, so each write
    // lands at the end).
    const int fd = fileno(m_file);
    const char* p = m_line;
    size_t left = static_cast<size_t>(length);
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        p += n;
        left -= static_cast<size_t>(n);
        m_bytesWritten += n;
    }
    close_file();
}
