/*
 * Checks the queue's byte format and its record-mode rules against exact offsets and counts. The
 * fixture formats a 4,096-byte buffer under a fixed clock, and the tests then compare raw header
 * words, stored lengths and data with what append, get and pop report. Head and tail are offsets
 * into the area behind the 128-byte header, and equal values mean an empty queue, which is why a
 * wrapped record may not end exactly at the head. All queue state lives in the buffer, so a test
 * can damage it directly or attach a second queue to it. Parameterised suites cover bad headers
 * and bad stored lengths.
 */
#include "message_queue/CircleQueue.h"
#include "message_queue/QueueResult.h"
#include "tests/message_queue/TestClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr unsigned kBufferSize = 4096;
constexpr unsigned kArea = kBufferSize - CCircleQueue::kHeaderSize;  // 3,968
// A fixed start time makes the time words in the header predictable, so whole headers can be
// compared.
constexpr long kStart = 1700000000;

// The offset counts from the start of the record area, not of the buffer. memcpy is used because a
// length can sit at an odd offset after a record of odd size.
uint16_t area_u16(const std::vector<char>& buffer, unsigned offset) {
    uint16_t v;
    std::memcpy(&v, buffer.data() + CCircleQueue::kHeaderSize + offset, 2);
    return v;
}

// The 128 header bytes as the format lays them out: 18 little-endian words, then 0xFF.
std::vector<unsigned char> expected_header(const std::array<uint32_t, 18>& words) {
    // The 18 words fill bytes 0 to 71, so the 56 bytes from 72 to 127 keep the 0xFF.
    std::vector<unsigned char> bytes(128, 0xFF);
    for (int i = 0; i < 18; ++i) {
        // Shifting gives the little-endian order whatever the host's own order is: 4,096 becomes
        // 00 10 00 00.
        for (int b = 0; b < 4; ++b) bytes[4 * i + b] = static_cast<unsigned char>(words[i] >> (8 * b));
    }
    return bytes;
}

std::vector<unsigned char> header_bytes(const std::vector<char>& buffer) {
    return std::vector<unsigned char>(buffer.begin(), buffer.begin() + 128);
}

// A 16-byte record whose bytes say which one it is.
std::array<char, 16> record(int n) {
    std::array<char, 16> r;
    // 7 is odd, so the first byte, n * 7 modulo 256, differs for all n from 0 to 255. A record
    // returned out of order is therefore noticed.
    for (int i = 0; i < 16; ++i) r[i] = static_cast<char>(n * 7 + i);
    return r;
}

// The clock is declared before the queue because members are built in order and the queue's
// constructor stamps the creation time. The 0x55 fill makes any header byte the constructor fails
// to write show up in a comparison.
class CircleQueueTest : public ::testing::Test {
protected:
    TestClock clock{kStart};
    std::vector<char> buffer = std::vector<char>(kBufferSize, 0x55);
    CCircleQueue queue{buffer.data(), kBufferSize, CCircleQueue::kFlagRecordMode};

    // A failed ASSERT leaves only this helper, not the calling test, so the number of the failing
    // record is printed.
    void append_records(int from, int count) {
        for (int n = from; n < from + count; ++n) ASSERT_EQ(queue.append(record(n).data(), 16), QUEUE_DONE) << n;
    }
    // Pops one record and checks it is record n.
    void expect_pop(int n) {
        // 64 bytes leave room beyond the 16-byte record, because a buffer of exactly 16 would give
        // QUEUE_CUT.
        char out[64];
        unsigned len = sizeof out;
        ASSERT_EQ(queue.pop(out, len), QUEUE_DONE);
        ASSERT_EQ(len, 16u);
        EXPECT_EQ(0, std::memcmp(out, record(n).data(), 16)) << "record " << n;
    }
};

// The words left at zero are checked as well: over the 0x55 fill they can only read zero if the
// queue wrote them.
TEST_F(CircleQueueTest, ResetFormatsTheHeaderByteForByte) {
    std::array<uint32_t, 18> words{};
    words[0] = kBufferSize;
    words[1] = 128;
    words[2] = 0x01000000;
    words[3] = 1;
    words[13] = kStart;
    EXPECT_EQ(header_bytes(buffer), expected_header(words));
    EXPECT_EQ(queue.code_offset(), 128u);
    EXPECT_EQ(queue.area_size(), kArea);
    EXPECT_TRUE(queue.empty());
}

// Two appends and a pop at three different times, so that a last-read time stored as a last-write
// time, or the reverse, would show in the header.
TEST_F(CircleQueueTest, HeaderAfterAppendsAndRemovalsIsByteExact) {
    TestClock::set(kStart + 5);
    ASSERT_EQ(queue.append("0123456789", 10), QUEUE_DONE);
    TestClock::set(kStart + 6);
    ASSERT_EQ(queue.append("abc", 3), QUEUE_DONE);
    TestClock::set(kStart + 9);
    char out[32];
    unsigned len = sizeof out;
    ASSERT_EQ(queue.pop(out, len), QUEUE_DONE);
    EXPECT_EQ(std::string(out, len), "0123456789");

    std::array<uint32_t, 18> words{};
    words[0] = kBufferSize;
    words[1] = 128;
    words[2] = 0x01000000;
    words[3] = 1;
    words[4] = 12;          // head: past 2 + 10
    words[5] = 12 + 5;      // tail: past 2 + 3 more
    words[6] = 1;           // read count
    words[7] = 2;           // write count
    words[10] = 10;         // read bytes
    words[12] = 13;         // write bytes
    words[13] = kStart;     // create time
    words[14] = kStart + 9; // last read
    words[15] = kStart + 6; // last write
    // The peak counts data without prefixes, 10 + 3, and stays at 13 after the pop has lowered the
    // amount waiting.
    words[16] = 13;         // most bytes waiting
    words[17] = 10;         // longest record
    EXPECT_EQ(header_bytes(buffer), expected_header(words));
    // The records follow the header: 16-bit length, then the data.
    EXPECT_EQ(area_u16(buffer, 0), 10);
    // The popped record's bytes are still in place, since removal moves the head and does not
    // erase. Its data starts at 128 + 2, and the second record's at 128 + 12 + 2.
    EXPECT_EQ(std::string(buffer.data() + 130, 10), "0123456789");
    EXPECT_EQ(area_u16(buffer, 12), 3);
    EXPECT_EQ(std::string(buffer.data() + 142, 3), "abc");
}

TEST_F(CircleQueueTest, TakesTwoHundredTwentySixteenByteRecordsAndCountsTheRefusal) {
    // Each record takes 2 + 16 = 18 bytes, so 220 of them end at 3,960. The 8 bytes left are too
    // few for another, and with the head at 0 there is no room at the start either.
    append_records(0, 220);
    EXPECT_EQ(queue.get_long(CCircleQueue::HDR_TAIL), 3960);
    EXPECT_EQ(queue.append(record(220).data(), 16), QUEUE_FULL);
    EXPECT_EQ(queue.get_long(CCircleQueue::HDR_FULL_COUNT), 1);
    EXPECT_EQ(queue.get_long(CCircleQueue::HDR_TAIL), 3960);
    EXPECT_EQ(queue.get_long(CCircleQueue::HDR_WRITE_COUNT), 220);
}

TEST_F(CircleQueueTest, WrapsToTheStartBehindAMarkerOnceTheReaderHasMadeRoom) {
    append_records(0, 220);
    expect_pop(0);  // head 18: a record at offset 0 would reach it
    EXPECT_EQ(queue.append(record(220).data(), 16), QUEUE_FULL);
    // With the head at 36 a record at offset 0 ends at 18 and leaves a gap. With the head at 18
    // its end would have met the head, and the full queue would have looked empty.
    expect_pop(1);  // head 36
    ASSERT_EQ(queue.append(record(220).data(), 16), QUEUE_DONE);
    EXPECT_EQ(area_u16(buffer, 3960), 0) << "wrap marker";
    EXPECT_EQ(area_u16(buffer, 0), 16);
    EXPECT_EQ(queue.get_long(CCircleQueue::HDR_TAIL), 18);
    for (int n = 2; n < 220; ++n) expect_pop(n);
    // The head rests on the marker at 3,960. It is the next pop that steps over the marker to
    // offset 0, takes the record there and stops at 18.
    EXPECT_EQ(queue.get_long(CCircleQueue::HDR_HEAD), 3960);
    expect_pop(220);
    EXPECT_EQ(queue.get_long(CCircleQueue::HDR_HEAD), 18);
    EXPECT_TRUE(queue.empty());
}

TEST_F(CircleQueueTest, EmptyQueueAtAnOffsetRefusesWhatFitsNeitherBeforeTheEndNorBeforeIt) {
    const unsigned X = 3900;
    // Being empty does not move the positions back to 0, so free room stays split: 68 bytes before
    // the end and 3,900 before the head.
    ASSERT_EQ(queue.set_boundary(X, X), QUEUE_DONE);
    std::vector<char> data(X - 2, 'x');
    // With its prefix this record takes 3,900 bytes and would end on the head. One byte less ends
    // at 3,899 and is accepted.
    EXPECT_EQ(queue.append(data.data(), X - 2), QUEUE_FULL);
    EXPECT_EQ(queue.append(data.data(), X - 3), QUEUE_DONE);
    EXPECT_EQ(queue.get_long(CCircleQueue::HDR_TAIL), X - 1);
}

TEST_F(CircleQueueTest, RecordEndingAtTheAreaEndIsWrittenThereAndTheNextGoesToTheStartUnmarked) {
    ASSERT_EQ(queue.set_boundary(100, 100), QUEUE_DONE);
    // 3,968 - 100 - 2 = 3,866 data bytes, so prefix and data end exactly at the end of the area. A
    // tail equal to the area size is a legal position, with no room behind it for a marker.
    std::vector<char> data(kArea - 100 - 2, 'e');
    ASSERT_EQ(queue.append(data.data(), data.size()), QUEUE_DONE);
    EXPECT_EQ(queue.get_long(CCircleQueue::HDR_TAIL), kArea);
    std::memset(buffer.data() + 128, 0x77, 2);  // so that a marker would show
    ASSERT_EQ(queue.append("next", 4), QUEUE_DONE);
    EXPECT_EQ(area_u16(buffer, 0), 4) << "the record itself, no marker before it";
    EXPECT_EQ(queue.get_long(CCircleQueue::HDR_TAIL), 6);

    std::vector<char> out(kArea);
    unsigned len = out.size();
    // Removing this record brings the head to the area end, where the reader must go on at offset
    // 0 without having read a marker.
    ASSERT_EQ(queue.pop(out.data(), len), QUEUE_DONE);
    EXPECT_EQ(len, data.size());
    len = out.size();
    ASSERT_EQ(queue.pop(out.data(), len), QUEUE_DONE);
    EXPECT_EQ(std::string(out.data(), len), "next");
}

TEST_F(CircleQueueTest, CopyOutCutsToTheCallersBufferAndRemovesTheRecord) {
    ASSERT_EQ(queue.append("abcdef", 6), QUEUE_DONE);
    ASSERT_EQ(queue.append("ghij", 4), QUEUE_DONE);
    char out[8] = {};
    unsigned len = 6;  // exactly the record's length: whole, but reported as cut
    EXPECT_EQ(queue.pop(out, len), QUEUE_CUT);
    EXPECT_EQ(len, 6u);
    EXPECT_EQ(std::string(out, 6), "abcdef");
    // Only 2 of the 4 bytes are copied, yet the whole record is removed, so the rest cannot be
    // fetched by another pop.
    len = 2;
    EXPECT_EQ(queue.pop(out, len), QUEUE_CUT);
    EXPECT_EQ(std::string(out, 2), "gh");
    EXPECT_TRUE(queue.empty());
}

TEST_F(CircleQueueTest, PeekLeavesTheRecordAndRemovalTakesIt) {
    ASSERT_EQ(queue.append("peek", 4), QUEUE_DONE);
    unsigned len = 0;
    char* data = queue.get(len);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(data, len), "peek");
    // A second peek gives the same address because get does not advance the head. The pop without
    // arguments is what takes the record away.
    EXPECT_EQ(queue.get(len), data);
    EXPECT_EQ(queue.pop(), QUEUE_DONE);
    EXPECT_EQ(queue.get(len), nullptr);
    EXPECT_EQ(queue.pop(), QUEUE_DONE) << "nothing to remove is no error";
}

TEST_F(CircleQueueTest, BadArgumentsEmptinessAndMissingBuffer) {
    EXPECT_EQ(queue.append(nullptr, 4), QUEUE_BAD_ARGUMENT);
    EXPECT_EQ(queue.append("x", 0), QUEUE_BAD_ARGUMENT);
    char out[4];
    unsigned len = sizeof out;
    EXPECT_EQ(queue.pop(out, len), QUEUE_EMPTY);

    // A default-constructed queue has no buffer, which is reported with its own code and not as an
    // empty queue.
    CCircleQueue none;
    EXPECT_EQ(none.append("x", 1), QUEUE_NO_BUFFER);
    EXPECT_EQ(none.pop(out, len), QUEUE_NO_BUFFER);
    EXPECT_EQ(none.get(len), nullptr);
    EXPECT_EQ(none.get_codebuffer(), nullptr);
    EXPECT_EQ(none.get_long(0), -1);
    // Valid word indexes run from 0 to 17. Anything outside that range gives -1 and not a read
    // from the bytes behind the words.
    EXPECT_EQ(queue.get_long(18), -1);
    EXPECT_EQ(queue.get_long(-1), -1);
    EXPECT_EQ(queue.get_long(0), kBufferSize);
}

// Two limits apply: the 16-bit prefix can express at most 65,535 bytes, and prefix plus data must
// fit in the area.
TEST_F(CircleQueueTest, RecordsTooLongForTheirPrefixOrTheAreaAreRefusedNotCut) {
    std::vector<char> big(200000, 'b');
    CCircleQueue large(big.data(), big.size(), CCircleQueue::kFlagRecordMode);
    std::vector<char> data(70000, 'd');
    EXPECT_EQ(large.append(data.data(), 65536), QUEUE_BAD_ARGUMENT);
    EXPECT_TRUE(large.empty());
    EXPECT_EQ(large.append(data.data(), 65535), QUEUE_DONE);
    unsigned len = 0;
    ASSERT_NE(large.get(len), nullptr);
    EXPECT_EQ(len, 65535u);

    // 3,967 + 2 = 3,969 is one byte more than the area, so no amount of reading could ever make
    // room. That is a bad argument, not a full queue, and the refusal counter stays at 0.
    EXPECT_EQ(queue.append(data.data(), kArea - 1), QUEUE_BAD_ARGUMENT);
    EXPECT_EQ(queue.get_long(CCircleQueue::HDR_FULL_COUNT), 0);
    EXPECT_EQ(queue.append(data.data(), kArea - 2), QUEUE_DONE) << "a record that fills the area exactly";
}

TEST_F(CircleQueueTest, BuffersTooSmallForTheHeaderAreRefused) {
    std::vector<char> tiny(CCircleQueue::kMinBufferLength - 1, 0);
    CCircleQueue q;
    // The refusal must come before any formatting: the queue stays without a buffer and the
    // offered bytes keep their zeros.
    EXPECT_EQ(q.reset(tiny.data(), tiny.size(), 1), nullptr);
    EXPECT_EQ(q.buffer(), nullptr);
    EXPECT_EQ(q.append("x", 1), QUEUE_NO_BUFFER);
    EXPECT_TRUE(std::all_of(tiny.begin(), tiny.end(), [](char c) { return c == 0; })) << "nothing written";

    // A queue that has a buffer keeps it when offered one too small.
    EXPECT_EQ(queue.reset(tiny.data(), tiny.size(), 1), nullptr);
    EXPECT_EQ(queue.buffer(), buffer.data());
    EXPECT_EQ(queue.reset(nullptr, kBufferSize, 1), nullptr);
    EXPECT_EQ(queue.buffer(), buffer.data());
}

// reset hands back the buffer it lets go of, so the caller can still release it. The second call
// also moves the fixture's queue off the local buffer before that goes out of scope.
TEST_F(CircleQueueTest, ResetReturnsThePreviousBuffer) {
    std::vector<char> other(512);
    EXPECT_EQ(queue.reset(other.data(), other.size(), 1), buffer.data());
    EXPECT_EQ(queue.area_size(), 512u - 128u);
    EXPECT_EQ(queue.reset(buffer.data(), buffer.size(), 1), other.data());
}

// Unlike reset, attach does not format. Head, tail and counters are read from the buffer's header,
// so two queue objects on one buffer act as one queue.
TEST_F(CircleQueueTest, AttachAdoptsAnotherQueuesBufferAndItsRecords) {
    ASSERT_EQ(queue.append("first", 5), QUEUE_DONE);
    ASSERT_EQ(queue.append("second", 6), QUEUE_DONE);
    const std::vector<char> before = buffer;
    CCircleQueue reader;
    ASSERT_EQ(reader.attach(buffer.data()), buffer.data());
    EXPECT_EQ(buffer, before) << "attaching changes nothing";
    char out[16];
    unsigned len = sizeof out;
    ASSERT_EQ(reader.pop(out, len), QUEUE_DONE);
    EXPECT_EQ(std::string(out, len), "first");
    unsigned peek_len = 0;
    char* next = queue.get(peek_len);
    ASSERT_NE(next, nullptr) << "the first queue sees the removal through the shared header";
    EXPECT_EQ(std::string(next, peek_len), "second");
}

// One header word to overwrite, by index, and the value to put there.
struct BadHeader {
    const char* what;
    int word;
    uint32_t value;
};

void PrintTo(const BadHeader& h, std::ostream* os) { *os << h.what; }

class AttachRefusalTest : public ::testing::TestWithParam<BadHeader> {};

// The header is valid until one word is overwritten, so a refusal can only come from that word.
// The refused reader must stay without a buffer and must not repair or change the bytes.
TEST_P(AttachRefusalTest, HeaderThatDoesNotFitTheBufferIsRefused) {
    std::vector<char> buffer(kBufferSize);
    CCircleQueue writer(buffer.data(), buffer.size(), 1);
    ASSERT_EQ(writer.append("data", 4), QUEUE_DONE);
    uint32_t value = GetParam().value;
    std::memcpy(buffer.data() + 4 * GetParam().word, &value, 4);
    const std::vector<char> before = buffer;
    CCircleQueue reader;
    EXPECT_EQ(reader.attach(buffer.data(), buffer.size()), nullptr);
    EXPECT_EQ(reader.buffer(), nullptr);
    EXPECT_EQ(buffer, before);
}

INSTANTIATE_TEST_SUITE_P(CircleQueue, AttachRefusalTest,
    ::testing::Values(BadHeader{"length beyond the buffer", 0, kBufferSize + 1},
                      BadHeader{"length shorter than a header", 0, 100},
                      BadHeader{"record area inside the header", 1, 0},
                      BadHeader{"record area past the end", 1, kBufferSize},
                      BadHeader{"head outside the area", 4, kArea + 1},
                      BadHeader{"tail outside the area", 5, 0xFFFFFFF0u}),
    [](const auto& info) {
        // GoogleTest does not allow spaces in test names, so the readable description is turned
        // into one with underscores.
        std::string name = info.param.what;
        for (char& c : name) if (c == ' ') c = '_';
        return name;
    });

// The buffer is exactly as long as it says, so a read of the header words past its end is caught
// by the sanitizer build.
TEST(CircleQueueAttach, ABufferTooShortForAnyQueueIsRefusedWithoutReadingPastIt) {
    for (unsigned size : {0u, 1u, 16u, 71u, CCircleQueue::kMinBufferLength - 1}) {
        std::unique_ptr<char[]> buffer(new char[size]);
        // The first word states the true size, so the refusal cannot come from a length that
        // disagrees with the buffer. The 71-byte case is one short of the 72 bytes that the 18
        // words take.
        if (size >= 4) std::memcpy(buffer.get(), &size, 4);
        CCircleQueue reader;
        EXPECT_EQ(reader.attach(buffer.get(), size), nullptr) << size << " bytes";
        EXPECT_EQ(reader.buffer(), nullptr);
    }
}

// Positions to set and one stored length to plant. head, tail and offset all count from the start
// of the record area.
struct DamagedRecord {
    const char* what;
    unsigned head, tail;
    unsigned offset;  // where a length is stored
    uint16_t length;
};

void PrintTo(const DamagedRecord& d, std::ostream* os) { *os << d.what; }

class DamagedQueueTest : public ::testing::TestWithParam<DamagedRecord> {};

TEST_P(DamagedQueueTest, StoredLengthBeyondTheRecordsInUseEmptiesTheQueue) {
    TestClock clock(kStart);
    std::vector<char> buffer(kBufferSize);
    CCircleQueue queue(buffer.data(), buffer.size(), 1);
    const DamagedRecord& d = GetParam();
    // Setting the positions by hand makes the queue believe it holds records that were never
    // appended, so the planted length is what get must judge.
    ASSERT_EQ(queue.set_boundary(d.head, d.tail), QUEUE_DONE);
    std::memcpy(buffer.data() + 128 + d.offset, &d.length, 2);
    unsigned len = 0;
    EXPECT_EQ(queue.get(len), nullptr);
    EXPECT_TRUE(queue.empty());
    // Recovery puts the head back to 0 and does not merely move it up to the tail, which leaves
    // the whole area free again.
    EXPECT_EQ(queue.get_long(CCircleQueue::HDR_HEAD), 0);
    EXPECT_EQ(queue.append("ok", 2), QUEUE_DONE) << "usable again";
}

// In the first row 0 + 2 + 9 = 11 passes the tail at 10, and in the second 3,900 + 2 + 200 = 4,102
// passes the area end. In the third the zero at 3,960 is read as a marker, and the record at 0
// would then end at 22, past the tail at 10. In the last a zero at 100 looks like a marker, but
// the tail lies ahead of the head, so the 5 at offset 0 is no waiting record.
INSTANTIATE_TEST_SUITE_P(CircleQueue, DamagedQueueTest,
    ::testing::Values(DamagedRecord{"length past the tail", 0, 10, 0, 9},
                      DamagedRecord{"length past the area end", 3900, 10, 3900, 200},
                      DamagedRecord{"wrapped length past the tail", 3960, 10, 0, 20},
                      DamagedRecord{"zero length", 0, 10, 0, 0},
                      DamagedRecord{"marker with nothing wrapped", 100, 200, 0, 5}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& c : name) if (c == ' ') c = '_';
        return name;
    });

TEST_F(CircleQueueTest, PositionSettersStayInsideTheArea) {
    // The area size itself is accepted, since a record may end exactly there.
    EXPECT_EQ(queue.set_head(kArea), QUEUE_DONE);
    EXPECT_EQ(queue.set_head(kArea + 1), QUEUE_BAD_ARGUMENT);
    EXPECT_EQ(queue.set_tail(kArea + 1), QUEUE_BAD_ARGUMENT);
    EXPECT_EQ(queue.set_boundary(0, kArea + 1), QUEUE_BAD_ARGUMENT);
    unsigned head, tail;
    // The refused calls must change nothing, including the one whose head value of 0 was valid by
    // itself.
    queue.get_boundary(head, tail);
    EXPECT_EQ(head, kArea);
    EXPECT_EQ(tail, 0u);
}

TEST_F(CircleQueueTest, DumpNeedsRoomAndListsTheHeader) {
    // Three sizes behave differently: 63 bytes are left untouched, 64 are enough for a short
    // notice, and 1,024 take the full listing.
    std::string out(63, '#');
    queue.get_queue_descript(out.data(), 63);
    EXPECT_EQ(out, std::string(63, '#'));

    std::vector<char> small(64, '#');
    queue.get_queue_descript(small.data(), 64);
    EXPECT_STREQ(small.data(), "buffer not enough! please use buffer len 1024");

    std::vector<char> text(1024);
    CCircleQueue none;
    none.get_queue_descript(text.data(), text.size());
    EXPECT_STREQ(text.data(), "=== queue not init  ===\n");

    ASSERT_EQ(queue.append("abc", 3), QUEUE_DONE);
    ::testing::internal::CaptureStdout();
    queue.get_queue_descript(text.data(), text.size());
    const std::string printed = ::testing::internal::GetCapturedStdout();
    char address[32];
    // The address differs from run to run, so the expected text is put together here.
    std::snprintf(address, sizeof address, "%p", static_cast<void*>(buffer.data()));
    const std::string expected = std::string("=== queue info ===\naddress         ") + address +
        "\nlength          4096\nversion         1000000\nsystem reverse  128\nflag            1\n"
        "head            0\ntail            5\nread count      0\nwrite count     1\nread bytes h    0\n"
        "read bytes l    0\nwrite bytes h   0\nwrite bytes l   3\nlast read       0\nlast write      1700000000\n"
        "full count      0\ncreate time     1700000000\nmax cached      3\nmax package     3\n===    end     ===\n";
    EXPECT_EQ(std::string(text.data()), expected);
    EXPECT_EQ(printed, "buffer len " + std::to_string(expected.size()) + "\n");
}

TEST(CircleQueueStatistics, ByteCountsCarryIntoTheHighWord) {
    TestClock clock(kStart);
    std::vector<char> buffer(kBufferSize);
    CCircleQueue queue(buffer.data(), buffer.size(), 1);
    // 0xFFFFFFF0 is 16 below 2^32. Adding 32 gives 0x100000010, so the low word becomes 0x10 and 1
    // is carried into the high word. Both byte counters start there so that the pop is tested for
    // the same carry.
    uint32_t near_wrap = 0xFFFFFFF0u;
    std::memcpy(buffer.data() + 4 * CCircleQueue::HDR_WRITE_BYTES_LOW, &near_wrap, 4);
    std::memcpy(buffer.data() + 4 * CCircleQueue::HDR_READ_BYTES_LOW, &near_wrap, 4);
    std::vector<char> data(32, 'c');
    ASSERT_EQ(queue.append(data.data(), 32), QUEUE_DONE);
    EXPECT_EQ(queue.get_long(CCircleQueue::HDR_WRITE_BYTES_HIGH), 1);
    EXPECT_EQ(queue.get_long(CCircleQueue::HDR_WRITE_BYTES_LOW), 0x10);
    // The waiting bytes across the wrap: modulo 2^32, less one, as the format has it.
    EXPECT_EQ(queue.get_long(CCircleQueue::HDR_MAX_CACHED), 31);
    char out[64];
    unsigned len = sizeof out;
    ASSERT_EQ(queue.pop(out, len), QUEUE_DONE);
    EXPECT_EQ(queue.get_long(CCircleQueue::HDR_READ_BYTES_HIGH), 1);
    EXPECT_EQ(queue.get_long(CCircleQueue::HDR_READ_BYTES_LOW), 0x10);
}

TEST(CircleQueueBuffers, ForceFreeBufferReleasesAnArrayAllocation) {
    CCircleQueue queue;
    // Allocated with new[] and not deleted in the test, because force_freebuffer takes over the
    // release. After it the queue must forget the pointer.
    char* owned = new char[1024];
    queue.reset(owned, 1024, 1);
    queue.force_freebuffer();  // the sanitizer build checks the release
    EXPECT_EQ(queue.buffer(), nullptr);
    EXPECT_EQ(queue.append("x", 1), QUEUE_NO_BUFFER);
}

} // namespace
