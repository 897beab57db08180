// Long randomised runs of the record queue in both modes against a plain model of a FIFO of
// byte strings: every accepted record must come back intact and in order, the header's counters
// must agree with the run, and refusals must only happen when the queue is really short of room.
#include "message_queue/CircleQueue.h"
#include "message_queue/QueueResult.h"
#include "tests/message_queue/TestClock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <random>
#include <string>
#include <vector>

namespace {

// Running sums of what the queue should have counted. The byte sums leave out the length prefixes,
// as the header's own byte counters do.
struct Totals {
    uint64_t appended = 0, removed = 0, refused = 0, bytes_in = 0, bytes_out = 0;
};

// Lengths start at 1 because a record-mode append refuses an empty record. Zero bytes can occur,
// so contents must be compared by length and not as C strings.
std::string random_record(std::mt19937& rng, unsigned max_len) {
    std::uniform_int_distribution<unsigned> length(1, max_len);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string r(length(rng), '\0');
    for (char& c : r) c = static_cast<char>(byte(rng));
    return r;
}

// Room the queued records take with one length prefix each: records of 10 and 3 bytes with a
// 2-byte prefix make 17.
uint64_t queued_bytes(const std::deque<std::string>& model, unsigned prefix) {
    uint64_t n = 0;
    for (const std::string& r : model) n += prefix + r.size();
    return n;
}

void check_counters(const CCircleQueue& queue, const Totals& t, bool record_mode) {
    EXPECT_EQ(queue.get_long(CCircleQueue::HDR_WRITE_COUNT), static_cast<long>(t.appended));
    EXPECT_EQ(queue.get_long(CCircleQueue::HDR_READ_COUNT), static_cast<long>(t.removed));
    // The low word holds the sum modulo 2^32. A run moves at most 60,000 * 900 = 54,000,000 bytes,
    // so the mask changes nothing at these sizes.
    EXPECT_EQ(queue.get_long(CCircleQueue::HDR_WRITE_BYTES_LOW), static_cast<long>(t.bytes_in & 0xFFFFFFFF));
    EXPECT_EQ(queue.get_long(CCircleQueue::HDR_READ_BYTES_LOW), static_cast<long>(t.bytes_out & 0xFFFFFFFF));
    if (record_mode) {
        EXPECT_EQ(queue.get_long(CCircleQueue::HDR_FULL_COUNT), static_cast<long>(t.refused));
    }
}

struct ModelRun {
    const char* name;
    unsigned flag;
    unsigned buffer_size;
    unsigned max_record;
    uint32_t seed;
};

void PrintTo(const ModelRun& run, std::ostream* os) { *os << run.name; }

class CircleQueueModelTest : public ::testing::TestWithParam<ModelRun> {};

// The model changes only after the queue has reported success for the same operation, so the two
// can be compared at the end of a step.
TEST_P(CircleQueueModelTest, AgreesWithAFifoModel) {
    const ModelRun& run = GetParam();
    const bool record_mode = run.flag & CCircleQueue::kFlagRecordMode;
    const unsigned prefix = record_mode ? CCircleQueue::kRecordPrefixSize : CCircleQueue::kStreamPrefixSize;
    TestClock clock;
    std::vector<char> buffer(run.buffer_size);
    CCircleQueue queue(buffer.data(), run.buffer_size, run.flag);
    const unsigned S = queue.area_size();
    std::mt19937 rng(run.seed);
    // Slightly more appends than pops push the queue towards full, so refusals and wraps keep
    // coming up during the run.
    std::bernoulli_distribution write_more(0.55);
    std::deque<std::string> model;
    Totals totals;
    // Longer than the longest record, since a record-mode pop into a buffer of exactly the
    // record's length returns QUEUE_CUT.
    std::vector<char> out(run.max_record + 8);

    for (int step = 0; step < 60000; ++step) {
        if (write_more(rng)) {
            const std::string r = random_record(rng, run.max_record);
            // Measured before the append, so it leaves out the record being offered.
            const uint64_t used = queued_bytes(model, prefix);
            const int result = queue.append(r.data(), r.size());
            if (result == QUEUE_DONE) {
                model.push_back(r);
                ++totals.appended;
                totals.bytes_in += r.size();
            } else {
                ASSERT_EQ(result, QUEUE_FULL) << "step " << step;
                ++totals.refused;
                // For 900-byte records the record-mode bound is 2 * 902 = 1,804 unused bytes out
                // of 3,968. For the 1,001-byte buffer the stream area is 873 bytes, so a refusal
                // is accepted only if the new record would bring the total above 872.
                if (record_mode) {
                    // Records never wrap, so up to one record's worth of room can be lost at
                    // the end of the area; beyond that a refusal is a fault.
                    ASSERT_LT(S - used, 2 * (prefix + run.max_record)) << "step " << step;
                } else {
                    // Stream records wrap: the room accounting is exact (one byte kept free).
                    ASSERT_GT(used + prefix + r.size(), S - 1) << "step " << step;
                }
            }
        } else {
            // len goes in as the room in out and comes back as the record's length, so it is set
            // afresh before each pop.
            unsigned len = out.size();
            const int result = queue.pop(out.data(), len);
            if (model.empty()) {
                ASSERT_EQ(result, QUEUE_EMPTY) << "step " << step;
                continue;
            }
            ASSERT_EQ(result, QUEUE_DONE) << "step " << step;
            ASSERT_EQ(std::string(out.data(), len), model.front()) << "step " << step;
            totals.bytes_out += len;
            ++totals.removed;
            model.pop_front();
        }
        ASSERT_EQ(queue.empty(), model.empty()) << "step " << step;
        if (!record_mode) {
            ASSERT_EQ(queue.get_codesize(), queued_bytes(model, prefix)) << "step " << step;
        }
    }
    check_counters(queue, totals, record_mode);
    // These two floors keep the run from passing without having tested much: it must have met a
    // full queue and still moved many records.
    EXPECT_GT(totals.refused, 0u) << "the run should have filled the queue";
    EXPECT_GT(totals.appended, 20000u);
}

INSTANTIATE_TEST_SUITE_P(BothModes, CircleQueueModelTest,
    ::testing::Values(ModelRun{"RecordSmallRecords", 1, 4096, 40, 1},
                      ModelRun{"RecordLargeRecords", 1, 4096, 900, 2},
                      ModelRun{"RecordOddSizedBuffer", 1, 1001, 100, 3},
                      ModelRun{"StreamSmallRecords", 0, 4096, 40, 4},
                      ModelRun{"StreamLargeRecords", 0, 4096, 900, 5},
                      ModelRun{"StreamOddSizedBuffer", 0, 1001, 100, 6}),
    [](const auto& info) { return std::string(info.param.name); });

// A stream-mode pop does not cut. The 10-byte record does not fit in 4 bytes, so it is dropped
// with an error and len keeps its value, which the second pop then uses as its capacity.
TEST(CircleQueueStreamMode, SkipsARecordLongerThanTheCallersBuffer) {
    TestClock clock;
    std::vector<char> buffer(512);
    CCircleQueue queue(buffer.data(), buffer.size(), 0);
    ASSERT_EQ(queue.append("0123456789", 10), QUEUE_DONE);
    ASSERT_EQ(queue.append("ok", 2), QUEUE_DONE);
    char out[4];
    unsigned len = sizeof out;
    EXPECT_EQ(queue.pop(out, len), QUEUE_BAD_ARGUMENT);
    EXPECT_EQ(len, 4u);
    EXPECT_EQ(queue.pop(out, len), QUEUE_DONE);
    EXPECT_EQ(std::string(out, len), "ok");
    unsigned peek_len;
    EXPECT_EQ(queue.get(peek_len), nullptr) << "peeking is for record mode only";
    EXPECT_EQ(queue.pop(), QUEUE_BAD_ARGUMENT);
}

TEST(CircleQueueStreamMode, ImpossibleStoredLengthEmptiesTheQueue) {
    TestClock clock;
    std::vector<char> buffer(512);
    CCircleQueue queue(buffer.data(), buffer.size(), 0);
    ASSERT_EQ(queue.append("abcdef", 6), QUEUE_DONE);
    const uint32_t huge = 1000;
    // Offset 128 is the first byte after the header, where the first record's 4-byte length sits.
    // 1,000 cannot fit in the 384-byte area, so no later record boundary can be found and the
    // queue is emptied.
    std::memcpy(buffer.data() + 128, &huge, 4);
    char out[64];
    unsigned len = sizeof out;
    EXPECT_EQ(queue.pop(out, len), QUEUE_BAD_ARGUMENT);
    EXPECT_EQ(len, 0u);
    EXPECT_TRUE(queue.empty());
}

} // namespace
