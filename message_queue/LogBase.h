#pragma once

#include <cstdarg>
#include <cstdio>

// The base of the library's loggers: a preallocated line buffer, the two output switches (screen
// and file) and the file's directory, name and extension. A plain log_base_t writes
// "<time stamp><message>\n" lines to "<dir>/<name>.<ext>"; log_imp_t adds levels, the line head
// and day files.
class log_base_t {
public:
    static constexpr int kLineBufferSize = 8192;
    static constexpr unsigned kPathCapacity = 256;     // directory, 255 characters at most
    static constexpr unsigned kFileNameCapacity = 64;  // 63 characters at most
    static constexpr unsigned kExtensionCapacity = 8;  // 7 characters at most
    static constexpr unsigned kFullNameCapacity = 256; // a complete file name, 255 at most

    log_base_t();
    virtual ~log_base_t();

    log_base_t(const log_base_t&) = delete;
    log_base_t& operator=(const log_base_t&) = delete;

    // Makes sure a file is open for the next line: 0 ready, 1 when it cannot be opened.
    virtual int open_file();
    // Does nothing: the file stays open between lines. Returns 0.
    virtual int close_file();
    // Writes the head of a line at the start of `buffer` (capacity `size`); its length.
    virtual int format_log_head_i(char* buffer, unsigned size);

    // Stores the directory without one trailing "/" and creates it when missing: ensure_path()'s
    // result. A directory of more than 255 characters is refused with -1 (the old one stays).
    int set_path(const char* dir);
    // Creates the directory (one level, mode 0777) when it does not exist: 0, or -1 when that fails.
    int ensure_path();
    // Store the file name (63 characters at most) and extension (7 at most): 0, or -1 when too
    // long (the old value stays).
    int set_filename(const char* name);
    int set_fileext(const char* ext);
    int enable_print_screen(bool on);
    int enable_print_file(bool on);
    // Closes the file when one is open; the next line opens it again. Returns 0.
    int close();

    // Formats one line (head, message, line feed) and writes it by the switches. Returns 0, also
    // when the file could not be written. A line longer than the buffer is cut to fit it.
    int log_i(const char* format, va_list args);
    // Write the first `length` bytes of the line buffer to standard output or to the file.
    void handle_print_screen_i(int length);
    void handle_print_file_i(int length);

    // The directory, without a trailing "/".
    const char* path() const { return m_path; }
    const char* filename() const { return m_fileName; }
    const char* fileext() const { return m_fileExt; }
    bool print_screen() const { return m_printScreen; }
    bool print_file() const { return m_printFile; }
    // Whether a log file is open now.
    bool is_file_open() const { return m_file != nullptr; }

protected:
    // Writes the first `length` bytes of the line buffer by the two switches, screen first.
    void write_line(int length);
    // What snprintf returned into a buffer of `size`, as the length actually there.
    static int bounded_length(int written, unsigned size);
    // Builds "<dir>/<name><suffix>" in a kFullNameCapacity buffer; false when it would not fit.
    static bool build_name(char* out, const char* format, ...) __attribute__((format(printf, 2, 3)));

    FILE* m_file = nullptr;
    // Bytes written to the open file since a derived logger last took the count (it tracks the
    // file's size without measuring it per line).
    long long m_bytesWritten = 0;
    char m_path[kPathCapacity] = {};
    char m_fileName[kFileNameCapacity] = {};
    char m_fileExt[kExtensionCapacity] = "txt";
    char* m_line;
    int m_lineSize = kLineBufferSize;
    bool m_printScreen = false;
    bool m_printFile = true;
};
