/*
 * Stores byte records first in, first out in a buffer the caller supplies, with positions and
 * counters kept in that buffer's header. reset() or attach() must install a buffer first; both
 * also settle the mode by which append() and pop() choose record or stream handling. An append
 * checks for room, writes prefix and data at the tail, then moves the tail and updates the
 * counters. A removal checks the stored positions and length before it moves the head, and empties
 * the queue when they cannot be right.
 */
#include "message_queue/CircleQueue.h"

#include "message_queue/QueueResult.h"
#include "message_queue/SystemClock.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the queue header is stored in host order, which the format fixes as little-endian");

namespace {

// 18 words of 4 bytes end at offset 72, so the 0xFF fill covers bytes 72 to 127.
constexpr unsigned kFirstFillByte = CCircleQueue::HDR_WORD_COUNT * 4;

uint16_t read_u16(const char* p) {
    uint16_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void write_u16(char* p, uint16_t v) { std::memcpy(p, &v, sizeof v); }

uint32_t now_seconds() { return static_cast<uint32_t>(mq::current_time()); }

// Copies a record's bytes. Most records are a few dozen bytes (a posted window message is 16):
// overlapping fixed-size moves keep those out of a library call.
inline void copy_record(char* dst, const char* src, unsigned len) {
    if (len > 32) {
        std::memcpy(dst, src, len);
    } else if (len >= 16) {
        std::memcpy(dst, src, 16);
        std::memcpy(dst + len - 16, src + len - 16, 16);
    } else if (len >= 8) {
        std::memcpy(dst, src, 8);
        std::memcpy(dst + len - 8, src + len - 8, 8);
    } else if (len >= 4) {
        std::memcpy(dst, src, 4);
        std::memcpy(dst + len - 4, src + len - 4, 4);
    } else {
        for (unsigned i = 0; i < len; ++i) dst[i] = src[i];
    }
}

} // namespace

CCircleQueue::CCircleQueue() = default;

CCircleQueue::CCircleQueue(void* buffer, unsigned len, unsigned flag) { reset(buffer, len, flag); }

// Goes through memcpy because the caller's buffer need not be aligned for 32-bit access. It does
// not test m_header, so callers do that first.
uint32_t CCircleQueue::word(int index) const {
    uint32_t v;
    std::memcpy(&v, m_header + 4 * index, sizeof v);
    return v;
}

void CCircleQueue::set_word(int index, uint32_t value) { std::memcpy(m_header + 4 * index, &value, sizeof value); }

char* CCircleQueue::reset(void* buffer, unsigned len, unsigned flag) {
    if (!buffer || len < kMinBufferLength) return nullptr;
    char* previous = m_buffer;
    m_buffer = static_cast<char*>(buffer);
    m_header = m_buffer;
    m_length = len;
    // These words must be in place before initialize(), which reads the flag and the code offset
    // back from the header and clears only the words from HDR_HEAD on. m_length must be set by
    // then too, as it bounds the offset.
    set_word(HDR_LENGTH, len);
    set_word(HDR_FLAG, flag);
    set_word(HDR_CODE_OFFSET, kHeaderSize);
    set_word(HDR_VERSION, kVersion);
    initialize();
    return previous;
}

void CCircleQueue::initialize() {
    if (!m_header) return;
    m_recordMode = (word(HDR_FLAG) & kFlagRecordMode) != 0;
    uint32_t offset = word(HDR_CODE_OFFSET);
    // A code offset that no longer leaves a record area after the header is put back as it was.
    if (offset < kHeaderSize || offset > m_length - (kMinBufferLength - kHeaderSize)) {
        offset = m_codeOffset >= kHeaderSize ? m_codeOffset : kHeaderSize;
        set_word(HDR_CODE_OFFSET, offset);
    }
    m_codeOffset = offset;
    for (int i = HDR_HEAD; i < HDR_WORD_COUNT; ++i) set_word(i, 0);
    std::memset(m_header + kFirstFillByte, 0xFF, kHeaderSize - kFirstFillByte);
    // Stamped after the loop above, which has just zeroed this word along with the others.
    set_word(HDR_CREATE_TIME, now_seconds());
}

// The stored length serves as its own capacity here, so the caller must know that the buffer
// really is as long as its first word says. The overload below takes the true size and checks the
// word against it.
char* CCircleQueue::attach(char* buffer) {
    if (!buffer) return nullptr;
    uint32_t length;
    std::memcpy(&length, buffer, sizeof length);
    return attach(buffer, length);
}

char* CCircleQueue::attach(char* buffer, unsigned capacity) {
    // The header words are read before their length is checked: a buffer too short for any
    // queue is refused before that read, which would otherwise run past its end.
    if (!buffer || capacity < kMinBufferLength) return nullptr;
    uint32_t words[HDR_WORD_COUNT];
    std::memcpy(words, buffer, sizeof words);
    const uint32_t length = words[HDR_LENGTH];
    const uint32_t offset = words[HDR_CODE_OFFSET];
    if (length < kMinBufferLength || length > capacity) return nullptr;
    if (offset < kHeaderSize || offset > length - (kMinBufferLength - kHeaderSize)) return nullptr;
    const uint32_t area = length - offset;
    // A position equal to the area size is accepted, because in record mode a record may end
    // exactly at the end of the area and leave the tail there.
    if (words[HDR_HEAD] > area || words[HDR_TAIL] > area) return nullptr;
    // The members change only from here on, after the last check, so a refused buffer leaves the
    // queue on its present one.
    m_buffer = buffer;
    m_header = buffer;
    m_length = length;
    m_recordMode = (words[HDR_FLAG] & kFlagRecordMode) != 0;
    m_codeOffset = offset;
    return buffer;
}

// The buffer must have come from new char[], as delete[] is applied to it. The code offset keeps
// its old value; area_size() and get_codebuffer() test the pointers before using it.
void CCircleQueue::force_freebuffer() {
    delete[] m_buffer;
    m_buffer = nullptr;
    m_header = nullptr;
    m_length = 0;
}

unsigned CCircleQueue::area_size() const { return m_header ? m_length - m_codeOffset : 0; }

char* CCircleQueue::get_codebuffer() const { return m_buffer ? m_buffer + m_codeOffset : nullptr; }

bool CCircleQueue::empty() const { return !m_header || word(HDR_HEAD) == word(HDR_TAIL); }

int CCircleQueue::set_head(unsigned head) {
    if (!m_header || head > area_size()) return QUEUE_BAD_ARGUMENT;
    set_word(HDR_HEAD, head);
    return QUEUE_DONE;
}

int CCircleQueue::set_tail(unsigned tail) {
    if (!m_header || tail > area_size()) return QUEUE_BAD_ARGUMENT;
    set_word(HDR_TAIL, tail);
    return QUEUE_DONE;
}

int CCircleQueue::set_boundary(unsigned head, unsigned tail) {
    if (!m_header || head > area_size() || tail > area_size()) return QUEUE_BAD_ARGUMENT;
    set_word(HDR_HEAD, head);
    set_word(HDR_TAIL, tail);
    return QUEUE_DONE;
}

int CCircleQueue::get_boundary(unsigned& head, unsigned& tail) const {
    head = m_header ? word(HDR_HEAD) : 0;
    tail = m_header ? word(HDR_TAIL) : 0;
    return QUEUE_DONE;
}

long CCircleQueue::get_long(int index) const {
    if (!m_header || index < 0 || index >= HDR_WORD_COUNT) return -1;
    return static_cast<long>(word(index));
}

// ---- statistics ----

void CCircleQueue::note_append(unsigned len) {
    set_word(HDR_LAST_WRITE, now_seconds());
    const uint32_t low = word(HDR_WRITE_BYTES_LOW) + len;
    if (low < word(HDR_WRITE_BYTES_LOW)) set_word(HDR_WRITE_BYTES_HIGH, word(HDR_WRITE_BYTES_HIGH) + 1);
    set_word(HDR_WRITE_BYTES_LOW, low);
    const uint32_t read_low = word(HDR_READ_BYTES_LOW);
    // The stored format takes a wrapped difference modulo 2^32 and then one less.
    const uint32_t cached = low >= read_low ? low - read_low : low - read_low - 1;
    set_word(HDR_MAX_CACHED, std::max(word(HDR_MAX_CACHED), cached));
    set_word(HDR_MAX_PACKAGE, std::max<uint32_t>(word(HDR_MAX_PACKAGE), len));
    set_word(HDR_WRITE_COUNT, word(HDR_WRITE_COUNT) + 1);
}

void CCircleQueue::note_removal(unsigned len) {
    set_word(HDR_LAST_READ, now_seconds());
    const uint32_t low = word(HDR_READ_BYTES_LOW) + len;
    if (low < word(HDR_READ_BYTES_LOW)) set_word(HDR_READ_BYTES_HIGH, word(HDR_READ_BYTES_HIGH) + 1);
    set_word(HDR_READ_BYTES_LOW, low);
    set_word(HDR_READ_COUNT, word(HDR_READ_COUNT) + 1);
}

// ---- dispatch by mode ----

int CCircleQueue::append(const char* data, unsigned len) {
    if (!m_buffer) return QUEUE_NO_BUFFER;
    return m_recordMode ? append2(data, len) : append1(data, len);
}

int CCircleQueue::pop(char* data, unsigned& len) {
    if (!m_buffer) return QUEUE_NO_BUFFER;
    return m_recordMode ? pop2(data, len) : pop1(data, len);
}

// ---- record mode ----

int CCircleQueue::append2(const char* data, unsigned len) {
    if (!m_header) return QUEUE_NO_BUFFER;
    if (!data || len == 0) return QUEUE_BAD_ARGUMENT;
    const unsigned P = kRecordPrefixSize;
    const unsigned S = area_size();
    // A length that its 16-bit prefix cannot hold, or that no state of the area could take, is
    // refused outright rather than stored cut.
    if (len > kMaxRecordLength || len > S - P) return QUEUE_BAD_ARGUMENT;
    const unsigned head = word(HDR_HEAD);
    const unsigned tail = word(HDR_TAIL);
    char* area = m_buffer + m_codeOffset;
    unsigned at;
    if (tail < head) {
        // The free room lies between tail and head, and tail may never reach head.
        if (head <= tail + P + len) {
            set_word(HDR_FULL_COUNT, word(HDR_FULL_COUNT) + 1);
            return QUEUE_FULL;
        }
        at = tail;
    } else if (tail + P + len <= S) {
        at = tail;
    } else {
        // The record has to go to the start of the area and end before head. With S = 20, head =
        // 10, tail = 16 and len = 5, 16 + 2 + 5 passes 20, but 10 > 7, so a marker is written at
        // 16, the record at 0, and the tail becomes 7.
        if (head <= P + len) {
            set_word(HDR_FULL_COUNT, word(HDR_FULL_COUNT) + 1);
            return QUEUE_FULL;
        }
        // With fewer than two bytes left there is no room for a marker; locate() sees the same
        // shortage at head and goes to offset 0 by itself.
        if (tail + P <= S) write_u16(area + tail, 0);
        at = 0;
    }
    write_u16(area + at, static_cast<uint16_t>(len));
    copy_record(area + at + P, data, len);
    set_word(HDR_TAIL, at + P + len);
    note_append(len);
    return QUEUE_DONE;
}

bool CCircleQueue::locate(unsigned& offset, unsigned& len, bool& inconsistent) const {
    inconsistent = false;
    const unsigned P = kRecordPrefixSize;
    const unsigned S = area_size();
    const unsigned head = word(HDR_HEAD);
    const unsigned tail = word(HDR_TAIL);
    if (head == tail) return false;
    if (head > S || tail > S) {
        inconsistent = true;
        return false;
    }
    const char* area = m_buffer + m_codeOffset;
    // Too close to the end for a prefix means that the writer wrapped without leaving a marker.
    unsigned at = head + P <= S ? head : 0;
    unsigned L = read_u16(area + at);
    if (L == 0) {
        // The wrap marker: the record was written at the start of the area.
        at = 0;
        // A tail of 0 means nothing was written at the start, so L stays 0 and the queue counts as
        // damaged.
        if (tail != 0) L = read_u16(area);
    }
    // The record must lie inside the bytes in use: [head, tail) or, once wrapped, [head, S) and
    // [0, tail). Anything else is a damaged queue, whose stored length must not be trusted.
    bool fits;
    if (L == 0) {
        fits = false;
    } else if (at == head) {
        fits = tail > head ? head + P + L <= tail : head + P + L <= S;
    } else {
        fits = tail < head && P + L <= tail;
    }
    if (!fits) {
        inconsistent = true;
        return false;
    }
    offset = at;
    len = L;
    return true;
}

// Removes nothing, so repeated calls return the same record. The pointer leads into the queue's
// own buffer and is good only until the record is popped and its room reused. When the result is
// null, len is left as it was.
char* CCircleQueue::get(unsigned& len) {
    if (!m_recordMode || !m_header) return nullptr;
    unsigned at, L;
    bool inconsistent;
    if (!locate(at, L, inconsistent)) {
        // A damaged queue empties itself rather than hand out bytes it cannot vouch for.
        if (inconsistent) initialize();
        return nullptr;
    }
    len = L;
    return m_buffer + m_codeOffset + at + kRecordPrefixSize;
}

int CCircleQueue::pop() {
    if (!m_recordMode || !m_header) return QUEUE_BAD_ARGUMENT;
    unsigned at, L;
    bool inconsistent;
    if (!locate(at, L, inconsistent)) {
        if (inconsistent) initialize();
        return QUEUE_DONE;
    }
    // Counted from where the record was found, not from the old head, so the skipped tail end of
    // the area is released along with it.
    set_word(HDR_HEAD, at + kRecordPrefixSize + L);
    note_removal(L);
    return QUEUE_DONE;
}

int CCircleQueue::pop2(char* data, unsigned& len) {
    // A null buffer is accepted with len = 0. No record is shorter than one byte, so such a call
    // copies nothing, drops the oldest record and returns QUEUE_CUT.
    if (!data && len != 0) return QUEUE_BAD_ARGUMENT;
    unsigned L = 0;
    const char* record = get(L);
    if (!record) return QUEUE_EMPTY;
    if (L < len) {
        // The copy comes before pop(), which gives the record's room back to the writer.
        copy_record(data, record, L);
        len = L;
        pop();
        return QUEUE_DONE;
    }
    // A record as long as the caller's buffer or longer arrives cut to it (whole when equal),
    // reported as cut, and is removed all the same.
    copy_record(data, record, len);
    pop();
    return QUEUE_CUT;
}

// ---- stream mode ----
// Positions stay in [0, S) and wrap; one byte always stays free so that head == tail means empty.

unsigned CCircleQueue::get_codesize() const {
    if (!m_header) return 0;
    const unsigned S = area_size();
    const unsigned head = word(HDR_HEAD);
    const unsigned tail = word(HDR_TAIL);
    if (head >= S || tail >= S) return 0;
    return tail >= head ? tail - head : S - head + tail;
}

unsigned CCircleQueue::get_freesize() const {
    if (!m_header) return 0;
    return area_size() - 1 - get_codesize();
}

bool CCircleQueue::full() const { return get_freesize() == 0; }

// Drops the queued records but, unlike initialize(), keeps the statistics and the create time.
void CCircleQueue::stream_reset_positions() {
    set_word(HDR_HEAD, 0);
    set_word(HDR_TAIL, 0);
}

// Needs pos < S and len <= S, which the callers establish. Writing 4 bytes at 98 in an area of 100
// puts two at 98 and two at 0, and pos becomes 2. It advances the caller's variable, not the
// header, so a prefix and its data can follow one another.
void CCircleQueue::stream_write(unsigned& pos, const char* in, unsigned len) {
    const unsigned S = area_size();
    char* area = m_buffer + m_codeOffset;
    const unsigned first = std::min(len, S - pos);
    std::memcpy(area + pos, in, first);
    if (first < len) std::memcpy(area, in + first, len - first);
    pos = (pos + len) % S;
}

void CCircleQueue::stream_read(unsigned& pos, char* out, unsigned len) const {
    const unsigned S = area_size();
    const char* area = m_buffer + m_codeOffset;
    const unsigned first = std::min(len, S - pos);
    std::memcpy(out, area + pos, first);
    if (first < len) std::memcpy(out + first, area, len - first);
    pos = (pos + len) % S;
}

int CCircleQueue::append1(const char* data, unsigned len) {
    if (!m_header) return QUEUE_NO_BUFFER;
    if (!data || len == 0) return QUEUE_BAD_ARGUMENT;
    const unsigned S = area_size();
    if (word(HDR_HEAD) >= S || word(HDR_TAIL) >= S) {
        stream_reset_positions();
        return QUEUE_BAD_ARGUMENT;
    }
    if (full()) return QUEUE_FULL;
    // The first test keeps the unsigned subtraction in the second from wrapping. With 10 bytes
    // free, the longest data accepted is 6 bytes.
    if (get_freesize() < kStreamPrefixSize || get_freesize() - kStreamPrefixSize < len) return QUEUE_FULL;
    unsigned tail = word(HDR_TAIL);
    char prefix[kStreamPrefixSize];
    const uint32_t length = len;
    std::memcpy(prefix, &length, sizeof prefix);
    stream_write(tail, prefix, kStreamPrefixSize);
    stream_write(tail, data, len);
    // Both writes worked on a local tail; the header takes the new position only once prefix and
    // data are in place.
    set_word(HDR_TAIL, tail);
    note_append(len);
    return QUEUE_DONE;
}

int CCircleQueue::pop1(char* data, unsigned& len) {
    if (!m_header) return QUEUE_NO_BUFFER;
    if (!data || len == 0) return QUEUE_BAD_ARGUMENT;
    const unsigned S = area_size();
    unsigned head = word(HDR_HEAD);
    if (head >= S || word(HDR_TAIL) >= S) {
        stream_reset_positions();
        len = 0;
        return QUEUE_BAD_ARGUMENT;
    }
    // An empty queue leaves len unchanged, whereas the damaged cases set it to 0.
    if (head == word(HDR_TAIL)) return QUEUE_EMPTY;
    const unsigned used = get_codesize();
    // Anything in use must at least hold a prefix; this check also keeps used - kStreamPrefixSize
    // below from wrapping.
    if (used < kStreamPrefixSize) {
        len = 0;
        stream_reset_positions();
        return QUEUE_BAD_ARGUMENT;
    }
    char prefix[kStreamPrefixSize];
    stream_read(head, prefix, kStreamPrefixSize);
    uint32_t L;
    std::memcpy(&L, prefix, sizeof L);
    if (L < 1 || L > used - kStreamPrefixSize) {
        // The stored length cannot be a record: the queue empties itself.
        len = 0;
        stream_reset_positions();
        return QUEUE_BAD_ARGUMENT;
    }
    if (L > len) {
        // Too long for the caller: skipped, so that the queue does not stall on it.
        set_word(HDR_HEAD, (head + L) % S);
        return QUEUE_BAD_ARGUMENT;
    }
    stream_read(head, data, L);
    set_word(HDR_HEAD, head);
    len = L;
    note_removal(L);
    return QUEUE_DONE;
}

// ---- dump ----

void CCircleQueue::get_queue_descript(char* out, unsigned len) const {
    if (!out || len < 64) return;
    // Tested before the buffer, so a short output gets this message even when no queue is
    // installed. Below 64 bytes nothing is written at all.
    if (len < 1024) {
        std::snprintf(out, len, "buffer not enough! please use buffer len 1024");
        return;
    }
    if (!m_buffer) {
        std::snprintf(out, len, "=== queue not init  ===\n");
        return;
    }
    // The rows do not follow the order of the header words, so a new row needs its argument at the
    // matching place in the list below.
    const int n = std::snprintf(out, len,
        "=== queue info ===\n"
        "address         %p\n"
        "length          %u\n"
        "version         %X\n"
        "system reverse  %u\n"
        "flag            %X\n"
        "head            %u\n"
        "tail            %u\n"
        "read count      %u\n"
        "write count     %u\n"
        "read bytes h    %u\n"
        "read bytes l    %u\n"
        "write bytes h   %u\n"
        "write bytes l   %u\n"
        "last read       %u\n"
        "last write      %u\n"
        "full count      %u\n"
        "create time     %u\n"
        "max cached      %u\n"
        "max package     %u\n"
        "===    end     ===\n",
        static_cast<const void*>(m_buffer), word(HDR_LENGTH), word(HDR_VERSION), word(HDR_CODE_OFFSET), word(HDR_FLAG),
        word(HDR_HEAD), word(HDR_TAIL), word(HDR_READ_COUNT), word(HDR_WRITE_COUNT), word(HDR_READ_BYTES_HIGH),
        word(HDR_READ_BYTES_LOW), word(HDR_WRITE_BYTES_HIGH), word(HDR_WRITE_BYTES_LOW), word(HDR_LAST_READ),
        word(HDR_LAST_WRITE), word(HDR_FULL_COUNT), word(HDR_CREATE_TIME), word(HDR_MAX_CACHED), word(HDR_MAX_PACKAGE));
    // Besides filling out, a full dump prints its length to standard output; n does not count the
    // terminating null.
    std::printf("buffer len %d\n", n);
}
