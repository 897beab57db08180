/*
 * Checks conversions between times, field structs and fixed text layouts, carry and borrow on
 * timeval values, and the trimming, case folding and integer parsing of C strings. The fixture
 * pins the time zone to UTC and the clock to one instant, so the expected texts are constants; the
 * remaining tests need neither. Several functions change their text in place, so those tests pass
 * writable arrays instead of literals.
 */
#include "message_queue/DateTime.h"
#include "message_queue/TextFunctions.h"
#include "tests/message_queue/TestClock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr long kMarch5 = 1709622489;  // 2024-03-05 07:08:09 UTC

class DateTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Local time follows TZ, and tzset makes the C library take up the change. In another zone
        // the expected hour 07 would be wrong.
        setenv("TZ", "UTC", 1);
        tzset();
    }
    // The second value is the microseconds, seen as .000042 in the long layout.
    TestClock clock{kMarch5, 42};
};

TEST_F(DateTimeTest, FormatsTheFixedLayouts) {
    char text[64];
    EXPECT_EQ(get_string_datetime(kMarch5, text), 19);
    EXPECT_STREQ(text, "2024-03-05 07:08:09");
    EXPECT_EQ(get_current_datetime_string(text), 19);
    EXPECT_STREQ(text, "2024-03-05 07:08:09");
    EXPECT_EQ(get_current_datetime_string_ex(text), 24);
    EXPECT_STREQ(text, "20240305 07:08:09.000042");
    // Gives a status, 0 for success, where the functions around it give the length of the text.
    EXPECT_EQ(get_current_hour_string(text), 0);
    EXPECT_STREQ(text, "2024-03-05-07");
    EXPECT_EQ(get_current_date_string(text), 10);
    EXPECT_STREQ(text, "2024-03-05");
    EXPECT_EQ(get_current_time_string(text), 8);
    EXPECT_STREQ(text, "07:08:09");
    EXPECT_EQ(get_string_now_date(text), 10);
    EXPECT_STREQ(text, "2024-03-05");
    // 86400 seconds are one day, so 5 March becomes 6 March.
    EXPECT_EQ(get_string_date_from_time_t(kMarch5 + 86400, text), 10);
    EXPECT_STREQ(text, "2024-03-06");
    const datetime_fields fields{1999, 12, 31, 23, 59, 58, 0};
    EXPECT_EQ(get_string_from_struct_datetime(&fields, text), 19);
    EXPECT_STREQ(text, "1999-12-31 23:59:58");
}

// A refusal is 0 from the functions that return a length and 1 from those that return a status.
TEST_F(DateTimeTest, NullBuffersAreRefused) {
    EXPECT_EQ(get_string_datetime(kMarch5, nullptr), 0);
    EXPECT_EQ(get_current_date_string(nullptr), 0);
    EXPECT_EQ(get_current_time_string(nullptr), 0);
    EXPECT_EQ(get_current_hour_string(nullptr), 1);
    EXPECT_EQ(get_string_date_from_time_t(kMarch5, nullptr), 0);
    EXPECT_EQ(get_string_from_struct_datetime(nullptr, nullptr), 0);
    EXPECT_EQ(get_struct_datetime(kMarch5, nullptr), 1);
    EXPECT_EQ(get_struct_datetime_from_string(nullptr, nullptr), 1);
    EXPECT_EQ(get_time_t_from_datetime_string(nullptr, "2024-03-05 07:08:09"), 1);
}

TEST_F(DateTimeTest, ConvertsToFieldsAndBack) {
    datetime_fields fields{};
    // Preset to show the difference: filling from the clock clears this field, while the parser
    // below leaves its 5 in place.
    fields.reserved = 77;
    ASSERT_EQ(get_current_datetime_struct(&fields), 0);
    EXPECT_EQ(fields.year, 2024);
    EXPECT_EQ(fields.month, 3);
    EXPECT_EQ(fields.day, 5);
    EXPECT_EQ(fields.hour, 7);
    EXPECT_EQ(fields.minute, 8);
    EXPECT_EQ(fields.second, 9);
    EXPECT_EQ(fields.reserved, 0);

    char text[] = "1987-06-05 04:03:02 and more";
    datetime_fields parsed{};
    parsed.reserved = 5;
    ASSERT_EQ(get_struct_datetime_from_string(text, &parsed), 0);
    EXPECT_EQ(parsed.year, 1987);
    EXPECT_EQ(parsed.month, 6);
    EXPECT_EQ(parsed.second, 2);
    EXPECT_EQ(parsed.reserved, 5) << "the parser leaves the reserved int alone";
    EXPECT_STREQ(text, "1987") << "the text is cut in place";
    // The date and time take up indexes 0 to 18, so the blank before "and more" is the one
    // replaced here.
    EXPECT_EQ(text[19], '\0');

    time_t t = 0;
    ASSERT_EQ(get_time_t_from_datetime_string(&t, "2024-03-05 07:08:09"), 0);
    EXPECT_EQ(t, kMarch5);
}

// The full layout has 19 characters and these texts have 18 or fewer. The tm struct starts filled
// with 0x5A, so the comparison with zeros proves that the refusal cleared all of its bytes.
TEST_F(DateTimeTest, ShortTextsAreRefusedWithTheStructCleared) {
    struct tm tm;
    std::memset(&tm, 0x5A, sizeof tm);
    EXPECT_EQ(get_struct_tm_from_datetime_string(&tm, "2024-03-05 07:08:0"), 1);
    struct tm zero;
    std::memset(&zero, 0, sizeof zero);
    EXPECT_EQ(std::memcmp(&tm, &zero, sizeof tm), 0);
    char shortText[] = "2024-03-05 07:08:0";
    datetime_fields fields{};
    EXPECT_EQ(get_struct_datetime_from_string(shortText, &fields), 1);
    EXPECT_STREQ(shortText, "2024-03-05 07:08:0") << "a refused text stays whole";
    time_t t = 123;
    EXPECT_EQ(get_time_t_from_datetime_string(&t, "2024-03-05"), 1);
    // A refused text must not touch the caller's time value.
    EXPECT_EQ(t, 123);
}

TEST(TimeValues, AddAndSubtractWithCarryAndBorrow) {
    struct timeval a {1, 900000}, b {2, 300000};
    plus_timevalue(&a, &b);
    EXPECT_EQ(a.tv_sec, 4);
    EXPECT_EQ(a.tv_usec, 200000);
    struct timeval c {1, 900000};
    minus_timevalue(&a, &c);
    EXPECT_EQ(a.tv_sec, 2);
    EXPECT_EQ(a.tv_usec, 300000);
}

// Blanks, tabs and line ends go from both ends only; the blank inside stays, and a text of nothing
// else becomes empty.
TEST(TextFunctions, TrimStringMovesTheInsideToTheStart) {
    char text[] = "\t  hi there \r\n";
    TrimString(text);
    EXPECT_STREQ(text, "hi there");
    char blanks[] = " \t\r\n ";
    TrimString(blanks);
    EXPECT_STREQ(blanks, "");
    char empty[] = "";
    TrimString(empty);
    EXPECT_STREQ(empty, "");
}

TEST(TextFunctions, LowerCasing) {
    char text[] = "MiXeD 123";
    EXPECT_EQ(StringToLowerCase(text), 9);
    EXPECT_STREQ(text, "mixed 123");
    EXPECT_EQ(StringToLowerCase(nullptr), 0);
}

TEST(TextFunctions, TrimAndLowerCaseFoldsFullWidthFormsAndDropsSpacesEverywhere) {
    // The full-width letter takes three bytes and folds to one, so 5 + 3 = 8 bytes go in and 4 are
    // left.
    char text[] = " Ab\tC\xEF\xBC\xB8";  // blank, A, b, tab, C, full-width X: 8 bytes
    EXPECT_EQ(StringTrimAndToLowerCase(text), 8) << "the length before the call";
    EXPECT_STREQ(text, "abcx");

    // Full-width lower-case a (EF BD 81), an ideographic space, full-width "!" (EF BC 81).
    char mixed[] = "\xEF\xBD\x81\xE3\x80\x80z y\xEF\xBC\x81";
    // 3 + 3 + 1 + 1 + 1 + 3 = 12 bytes go in; the ideographic space and the plain one are both
    // dropped.
    EXPECT_EQ(StringTrimAndToLowerCase(mixed), 12);
    EXPECT_STREQ(mixed, "azy!");

    // Bytes that start no recognised sequence pass unchanged, also at the end of the text.
    char lone[] = "\xE3\x80x\xEF";
    // E3 80 is followed by x where a third byte would be needed, and EF by the terminator, so
    // matching must not run past the end.
    EXPECT_EQ(StringTrimAndToLowerCase(lone), 4);
    EXPECT_STREQ(lone, "\xE3\x80x\xEF");
    char empty[] = "";
    EXPECT_EQ(StringTrimAndToLowerCase(empty), 0);
    EXPECT_EQ(StringTrimAndToLowerCase(nullptr), 0);
}

struct IntCase {
    const char* text;
    int value;
};

TEST(TextFunctions, ToIntReadsLikePercentI) {
    // The prefix picks the base: 0x1F is 16 + 15 = 31 and 017 is 8 + 7 = 15. Reading stops at the
    // first foreign character, a text without digits gives 0, and a number too large is held at
    // the int maximum.
    const IntCase cases[] = {{"0x1F", 31}, {"017", 15}, {"-42", -42}, {"  +7x", 7}, {"letters", 0},
                             {"99999999999", 2147483647}};
    for (const IntCase& c : cases) {
        // Starts at -1 so that the 0 expected for "letters" must really have been written.
        int out = -1;
        EXPECT_EQ(toint(c.text, &out), 0) << c.text;
        EXPECT_EQ(out, c.value) << c.text;
    }
    int untouched = 5;
    EXPECT_EQ(toint(nullptr, &untouched), 1);
    EXPECT_EQ(untouched, 5);
}

} // namespace
