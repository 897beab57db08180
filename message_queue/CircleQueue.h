#pragma once

#include <cstdint>

// A circular queue of byte records over a buffer that the caller supplies. The buffer starts with
// a 128-byte header holding the positions and statistics, so the whole state lives in the buffer:
// another queue object can adopt it with attach(), and get_queue_descript() dumps it as text.
//
// Buffer layout (a storage format): 18 unsigned 32-bit header words in host (little-endian) order,
// 0xFF up to offset 127, then the record area. In record mode a record is a 16-bit length and its
// data, never split: one that does not fit before the end of the area goes to offset 0, after a
// zero length (the wrap marker) when two bytes remain. In stream mode a record is a 32-bit length
// and its data, both of which may wrap.
//
// Every operation returns a queue_result code (QueueResult.h). No lock: one thread per queue.
class CCircleQueue {
public:
    // Header words, by index.
    enum header_word {
        HDR_LENGTH = 0,           // length of the whole buffer, header included
        HDR_CODE_OFFSET = 1,      // where the record area begins ("system reverse" in the dump)
        HDR_VERSION = 2,
        HDR_FLAG = 3,             // bit 0: record mode; other bits kept as given
        HDR_HEAD = 4,             // offset in the record area of the oldest record
        HDR_TAIL = 5,             // offset in the record area where the next record goes
        HDR_READ_COUNT = 6,
        HDR_WRITE_COUNT = 7,
        HDR_FULL_COUNT = 8,       // record-mode appends refused for lack of room
        HDR_READ_BYTES_HIGH = 9,
        HDR_READ_BYTES_LOW = 10,
        HDR_WRITE_BYTES_HIGH = 11,
        HDR_WRITE_BYTES_LOW = 12,
        HDR_CREATE_TIME = 13,     // time() seconds at the last initialisation
        HDR_LAST_READ = 14,       // time() seconds of the last removal
        HDR_LAST_WRITE = 15,      // time() seconds of the last append
        HDR_MAX_CACHED = 16,      // most data bytes waiting right after an append
        HDR_MAX_PACKAGE = 17,     // longest record appended, in data bytes
        HDR_WORD_COUNT = 18,
    };

    static constexpr unsigned kHeaderSize = 128;
    static constexpr uint32_t kVersion = 0x01000000;
    static constexpr uint32_t kFlagRecordMode = 1;
    static constexpr unsigned kRecordPrefixSize = 2;
    static constexpr unsigned kStreamPrefixSize = 4;
    static constexpr unsigned kMaxRecordLength = 0xFFFF;
    // The smallest buffer accepted: the header and room for a one-byte record in either mode.
    static constexpr unsigned kMinBufferLength = kHeaderSize + kStreamPrefixSize + 2;

    CCircleQueue();
    CCircleQueue(void* buffer, unsigned len, unsigned flag);
    // The buffer stays the caller's.
    ~CCircleQueue() = default;

    CCircleQueue(const CCircleQueue&) = delete;
    CCircleQueue& operator=(const CCircleQueue&) = delete;

    // Installs `buffer` of `len` bytes and formats its header (positions restart at 0). Returns
    // the buffer installed before (null if none) so that the caller can free it. A null buffer or
    // one shorter than kMinBufferLength is refused: nothing changes and the result is null.
    char* reset(void* buffer, unsigned len, unsigned flag);
    // Clears the positions and statistics and stamps the create time; words 0 to 3 stay.
    void initialize();
    // Adopts a buffer whose header is already formatted, without changing it. Returns the buffer,
    // or null (nothing changes) when its header does not describe a usable buffer: a length below
    // kMinBufferLength or above `capacity`, a record area that starts inside the header or leaves
    // no room, or a position outside the record area.
    char* attach(char* buffer);
    char* attach(char* buffer, unsigned capacity);
    // Frees the buffer (an array allocation) and leaves the queue without one.
    void force_freebuffer();

    // Appends one record of `len` bytes.
    int append(const char* data, unsigned len);
    // Copies the oldest record out and removes it; `len` is the capacity on entry and the length
    // copied on return.
    int pop(char* data, unsigned& len);
    // Record mode: the oldest record's data inside the buffer, which stays queued; null when
    // empty, without a buffer or in stream mode. Records are not aligned: copy before casting.
    char* get(unsigned& len);
    // Record mode: removes the record that get() would return (0 also when there was none).
    int pop();

    int append2(const char* data, unsigned len);  // record mode
    int pop2(char* data, unsigned& len);          // record mode
    int append1(const char* data, unsigned len);  // stream mode
    int pop1(char* data, unsigned& len);          // stream mode

    bool empty() const;
    // Position setters store only offsets inside the record area (0 to its size); 1 otherwise.
    int set_head(unsigned head);
    int set_tail(unsigned tail);
    int set_boundary(unsigned head, unsigned tail);
    int get_boundary(unsigned& head, unsigned& tail) const;

    // Offset of the record area from the buffer start, in bytes (128 once a buffer is installed).
    unsigned code_offset() const { return m_codeOffset; }
    // Start of the record area; null without a buffer.
    char* get_codebuffer() const;
    // The whole buffer, header included; null without one.
    char* buffer() const { return m_buffer; }
    // Size of the record area in bytes (the buffer's length less the code offset); 0 without one.
    unsigned area_size() const;
    // Stream mode's room accounting: bytes free for prefixes and data, whether none are, and
    // bytes in use. One byte always stays free so that a full queue differs from an empty one.
    unsigned get_freesize() const;
    bool full() const;
    unsigned get_codesize() const;

    // Header word `index` (0 to 17); -1 for any other index or without a buffer.
    long get_long(int index) const;
    // The text dump of the header (see the implementation for the layout).
    void get_queue_descript(char* out, unsigned len) const;

    // Part of the queue's interface with no effect: pop_from() answers 1, get_count() 0.
    int pop_from(int, int, char*, int&) { return 1; }
    int get_count() const { return 0; }

private:
    uint32_t word(int index) const;
    void set_word(int index, uint32_t value);
    bool record_mode_fits(unsigned len) const;
    // Finds the oldest record in record mode: its offset in the area and its length. False when
    // empty or when the stored positions or length do not describe a record inside the queue.
    bool locate(unsigned& offset, unsigned& len, bool& inconsistent) const;
    void note_append(unsigned len);
    void note_removal(unsigned len);
    void stream_reset_positions();
    void stream_read(unsigned& pos, char* out, unsigned len) const;
    void stream_write(unsigned& pos, const char* in, unsigned len);

    char* m_buffer = nullptr;
    bool m_recordMode = false;
    unsigned m_prefixSize = kRecordPrefixSize;
    char* m_header = nullptr;
    unsigned m_codeOffset = 0;
    // The buffer's length as checked when it was installed; the record area ends there.
    unsigned m_length = 0;
};
