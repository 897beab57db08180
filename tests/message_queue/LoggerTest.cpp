/*
 * Exercises a levelled logger that writes to the screen and to one file a day, and the simpler
 * logger beneath it, inside a scratch working directory. Clock and time zone are fixed, so whole
 * lines can be compared byte for byte. Screen tests go through screen_of, which captures one
 * call's output; file tests prepare files of chosen sizes in the log folder, log a few lines and
 * then look at which file holds what. The rotation tests cover the size limit, the estimated line
 * count, numbered names already taken and the change of day.
 */
#include "message_queue/LogImp.h"
#include "tests/message_queue/ScratchDir.h"
#include "tests/message_queue/TestClock.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr long kMarch5 = 1709622489;  // 2024-03-05 07:08:09 UTC

// A file that can't be opened gives an empty text, so a search in it finds nothing.
std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces earlier content. The stream is closed on return, so the full size is on disk before the
// logger measures the file.
void write_file(const fs::path& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary);
    out << content;
}

class LoggerTest : public ::testing::Test {
protected:
    // Runs after the members are built, so the logger already exists; the zone only has to be
    // right before a test asks for a line.
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        tzset();
    }
    ScratchDir scratch;
    TestClock clock{kMarch5, 42};
    log_imp_t log;  // constructed in the scratch folder, so its "log" folder goes there

    // Screen output only, every level on; what one call printed.
    template <typename Call>
    std::string screen_of(Call call) {
        // These switches stay as set after the call, so a test that wants file output afterwards
        // must turn it on again.
        log.enable_print_file(false);
        log.enable_print_screen(true);
        ::testing::internal::CaptureStdout();
        call();
        return ::testing::internal::GetCapturedStdout();
    }
};

TEST_F(LoggerTest, ConstructorDefaultsAndCreatesTheLogFolder) {
    EXPECT_TRUE(fs::is_directory(scratch.path() / "log"));
    EXPECT_STREQ(log.path(), "log");
    EXPECT_STREQ(log.filename(), "unname");
    EXPECT_STREQ(log.fileext(), "log");
    EXPECT_TRUE(log.print_file());
    EXPECT_FALSE(log.print_screen());
    // No bit is set at first, so nothing is logged until a test enables a level.
    EXPECT_EQ(log.level_mask(), 0u);
    EXPECT_EQ(log.get_max_file_size(), 2147483647);
    EXPECT_EQ(log.get_max_file_line(), 500000);
}

using Entry = int (log_imp_t::*)(const char*, unsigned, const char*, ...);
// The log methods share one signature, so a pointer to member lets a single loop call each of
// them.
struct LevelLine {
    Entry entry;
    unsigned level;
    // The text between the brackets, padded to five characters; NOTICE has six and is not cut.
    const char* name;
};

TEST_F(LoggerTest, EveryLevelPrintsTheExactHead) {
    const LevelLine levels[] = {
        {&log_imp_t::_logtrace, 2, "TRACE"}, {&log_imp_t::_logdebug, 3, "DEBUG"},
        {&log_imp_t::_loginfo, 4, "INFO "},  {&log_imp_t::_lognotice, 5, "NOTICE"},
        {&log_imp_t::_logwarn, 6, "WARN "},  {&log_imp_t::_logerror, 7, "ERROR"},
        {&log_imp_t::_logfatal, 8, "FATAL"}};
    log.enable_log_levels_from_text("HEX");
    for (const LevelLine& l : levels) {
        const std::string out = screen_of([&] {
            // The parentheses are needed, because a call binds more tightly than the .* operator.
            EXPECT_EQ((log.*l.entry)("src/net/conn.cpp", 12, "value %d of %s", 5, "five"), 0);
        });
        EXPECT_EQ(out, std::string("[20240305 07:08:09.000042][") + l.name + "][conn.cpp:12] value 5 of five\n");
    }
}

// Refused calls return -1 and print nothing. The hex dump has a level of its own, which ERROR does
// not turn on.
TEST_F(LoggerTest, DisabledLevelsPrintNothing) {
    log.enable_log_levels_from_text("ERROR");
    const std::string out = screen_of([&] {
        EXPECT_EQ(log._logwarn("a.cpp", 1, "hidden"), -1);
        EXPECT_EQ(log._logbuffer("a.cpp", 1, "xy", 2), -1);
        EXPECT_EQ(log._logerror("a.cpp", 2, "shown"), 0);
    });
    EXPECT_EQ(out, "[20240305 07:08:09.000042][ERROR][a.cpp:2] shown\n");
}

// The message brings percent signs in through a %s argument. If the finished line were used as a
// format again, its %d would read an argument that nobody passed.
TEST_F(LoggerTest, PercentSignsInTheExpandedMessageStayLiteral) {
    log.enable_log_levels_from_text("WARN");
    log.enable_print_screen(true);
    const std::string out = screen_of([&] { log._logwarn("p.cpp", 3, "%s", "50%d done %s"); });
    EXPECT_EQ(out, "[20240305 07:08:09.000042][WARN ][p.cpp:3] 50%d done %s\n");
    // screen_of switched file output off, so it has to come back on before the file can be
    // checked.
    log.enable_print_file(true);
    log._logwarn("p.cpp", 4, "%s", "100%x");
    EXPECT_NE(read_file(scratch.path() / "log/unname-2024-03-05.log").find("] 100%x\n"), std::string::npos);
}

// Bit n stands for level n, and a text enables its level and those above. ERROR sets bits 7 and 8,
// 0x80 + 0x100 = 0x180; DEBUG adds bits 3 to 6, 0x78, which makes 0x1F8.
TEST_F(LoggerTest, LevelTextsAddLevelsAndUnknownTextsEnableNone) {
    // Level texts are matched by case, so the small letters count as unknown.
    EXPECT_EQ(log.enable_log_levels_from_text("warn"), -1);
    EXPECT_EQ(log.level_mask(), 0u);
    log.enable_log_levels_from_text("ERROR");
    EXPECT_EQ(log.level_mask(), 0x180u);
    log.enable_log_levels_from_text("DEBUG");
    EXPECT_EQ(log.level_mask(), 0x1F8u);
    log.enable_log_levels_from_text("FATAL");
    EXPECT_EQ(log.level_mask(), 0x1F8u) << "nothing is ever disabled by a text";
    EXPECT_EQ(log.check_log_level(3), 0);
    EXPECT_EQ(log.check_log_level(2), -1);
    // 259 modulo 256 is 3, a level that is on.
    EXPECT_EQ(log.check_log_level(256 + 3), 0) << "levels are taken modulo 256";
    // Level 40 has no bit in a 32-bit mask, so enabling it must change nothing.
    log.enable_log_level(40, true);
    EXPECT_EQ(log.level_mask(), 0x1F8u);
    EXPECT_EQ(log.check_log_level(40), -1);
    log.enable_log_level(3, false);
    EXPECT_EQ(log.check_log_level(3), -1);
}

// Passes variable arguments on to log_v, which takes the level as a number and so also reaches
// level 0. The result is kept in a variable because va_end must run before the return.
int log_at(log_imp_t& log, unsigned level, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int r = log.log_v(level, "u.cpp", 7, format, args);
    va_end(args);
    return r;
}

// Setting bit 0 is not enough: level 0 is refused with -1 all the same. The INFO line shows that
// the logger was otherwise ready to write.
TEST_F(LoggerTest, LevelZeroIsNeverWrittenEvenWithItsBitSet) {
    log.enable_log_level(LOG_LEVEL_UNDEF, true);
    log.enable_log_level(LOG_LEVEL_INFO, true);
    const std::string out = screen_of([&] {
        EXPECT_EQ(log_at(log, LOG_LEVEL_UNDEF, "undefined %d", 0), -1);
        EXPECT_EQ(log_at(log, LOG_LEVEL_INFO, "info %d", 4), 0);
    });
    EXPECT_EQ(out, "[20240305 07:08:09.000042][INFO ][u.cpp:7] info 4\n");
}

TEST_F(LoggerTest, SourcePathsPrintTheirLastComponent) {
    log.truncate_file_name("deep/er/path/file.cpp");
    EXPECT_STREQ(log.source_file(), "file.cpp");
    log.truncate_file_name("plain.cpp");
    EXPECT_STREQ(log.source_file(), "plain.cpp");
    // 400 characters without a slash are cut to 255.
    log.truncate_file_name(std::string(400, 'n').c_str());
    EXPECT_EQ(std::string(log.source_file()), std::string(255, 'n'));
}

TEST_F(LoggerTest, LinesGoToTheDaysFileAndStayInIt) {
    log.enable_log_levels_from_text("INFO");
    log._loginfo("x.cpp", 1, "first");
    TestClock::advance_ms(1500);
    log._loginfo("x.cpp", 2, "second");
    // Read while the logger still holds the file open, so each line must have been flushed by the
    // time its call returned. The clock's 1500 ms turn 09.000042 into 10.500042.
    EXPECT_EQ(read_file(scratch.path() / "log/unname-2024-03-05.log"),
              "[20240305 07:08:09.000042][INFO ][x.cpp:1] first\n"
              "[20240305 07:08:10.500042][INFO ][x.cpp:2] second\n");
    EXPECT_TRUE(log.is_file_open());
}

TEST_F(LoggerTest, TheDayChangeComparesTheWholeDate) {
    log.enable_log_levels_from_text("INFO");
    log._loginfo("x.cpp", 1, "march");
    // March has 31 days, so both dates have day number 5. A check of that number alone would put
    // the April line into the March file.
    TestClock::set(kMarch5 + 31L * 86400);  // 5 April: the same day of the month
    log._loginfo("x.cpp", 2, "april");
    TestClock::set(kMarch5 + 32L * 86400);
    log._loginfo("x.cpp", 3, "next day");
    EXPECT_NE(read_file(scratch.path() / "log/unname-2024-03-05.log").find("march"), std::string::npos);
    EXPECT_EQ(read_file(scratch.path() / "log/unname-2024-03-05.log").find("april"), std::string::npos);
    EXPECT_NE(read_file(scratch.path() / "log/unname-2024-04-05.log").find("april"), std::string::npos);
    EXPECT_NE(read_file(scratch.path() / "log/unname-2024-04-06.log").find("next day"), std::string::npos);
}

// The estimate divides the size by 128: 64,000,128 / 128 = 500,001, one over the default limit of
// 500,000. Number 001 is taken and must not be overwritten, so the old file becomes 002.
TEST_F(LoggerTest, ADaysFileOverTheLineEstimateIsMovedToTheFirstFreeNumber) {
    log.enable_log_levels_from_text("INFO");
    const fs::path day = scratch.path() / "log/unname-2024-03-05.log";
    // 500,001 estimated lines: over the limit, held by a sparse file.
    { std::ofstream create(day); }
    // resize_file needs an existing file, which the block above creates and closes first.
    fs::resize_file(day, 64000128);
    write_file(scratch.path() / "log/unname-2024-03-05_001.log", "taken");
    log._loginfo("x.cpp", 1, "fresh");
    EXPECT_EQ(fs::file_size(scratch.path() / "log/unname-2024-03-05_002.log"), 64000128u);
    EXPECT_EQ(read_file(scratch.path() / "log/unname-2024-03-05_001.log"), "taken");
    // The line whose call found the old file too long goes into the new one.
    EXPECT_EQ(read_file(day), "[20240305 07:08:09.000042][INFO ][x.cpp:1] fresh\n");
    log._loginfo("x.cpp", 2, "again");  // reopens and measures the fresh file, which stays
    EXPECT_EQ(read_file(day).find("again") != std::string::npos, true);
    EXPECT_FALSE(fs::exists(scratch.path() / "log/unname-2024-03-05_003.log"));
}

TEST_F(LoggerTest, AFileJustAtTheLimitIsKept) {
    log.enable_log_levels_from_text("INFO");
    const fs::path day = scratch.path() / "log/unname-2024-03-05.log";
    { std::ofstream create(day); }
    // 64,000,127 / 128 rounds down to 500,000, and a file equal to the limit is not yet over it.
    fs::resize_file(day, 64000000 + 127);  // an estimate of exactly 500,000 lines
    log._loginfo("x.cpp", 1, "appended");
    EXPECT_FALSE(fs::exists(scratch.path() / "log/unname-2024-03-05_001.log"));
    EXPECT_GT(fs::file_size(day), 64000127u);
}

TEST_F(LoggerTest, SizeLimitRotatesAndAFullSetOfNamesAppendsInPlace) {
    log.enable_log_levels_from_text("INFO");
    log.set_max_file_size(100);
    const fs::path day = scratch.path() / "log/unname-2024-03-05.log";
    // One byte over the limit of 100, so the next line moves it away.
    write_file(day, std::string(101, 'o'));
    log._loginfo("x.cpp", 1, "new");
    EXPECT_EQ(fs::file_size(scratch.path() / "log/unname-2024-03-05_001.log"), 101u);
    // Makes the next line open and measure the file again, after the test has rewritten it below.
    log.close();

    // Takes up each of the three-digit numbers, so the 200-byte file has nowhere to go and must be
    // appended to.
    for (int k = 1; k <= 999; ++k) {
        char name[64];
        std::snprintf(name, sizeof name, "log/unname-2024-03-05_%03d.log", k);
        write_file(scratch.path() / name, "x");
    }
    write_file(day, std::string(200, 'p'));
    log._loginfo("x.cpp", 2, "kept");
    const std::string content = read_file(day);
    EXPECT_EQ(content.substr(0, 200), std::string(200, 'p'));
    EXPECT_NE(content.find("kept"), std::string::npos);
}

// A line is 58 bytes. Under the size limit of 300, five lines make 290 and the sixth brings 348,
// so files rotate at six lines. Under the estimate limit, six lines are still within 383 bytes and
// the seventh brings 406. Either way 20 lines fill at least two files.
TEST_F(LoggerTest, LimitsAreCheckedAsLinesAreWrittenAndEachFileEndsWithTheLineThatCrossedThem) {
    log.enable_log_levels_from_text("INFO");
    const std::string line = "[20240305 07:08:09.000042][INFO ][x.cpp:1] a line of text\n";
    struct Limits {
        const char* what;
        int size;
        int lines;
        // More than 2 estimated lines means at least 3 full units of kLineEstimateBytes, so the
        // last size still allowed is one byte less.
        size_t crossing_at;  // a file is over its limit once it holds more bytes than this
    } cases[] = {
        {"size limit", 300, 500000, 300},
        {"line-estimate limit", 2147483647, 2, 3 * log_imp_t::kLineEstimateBytes - 1},
    };
    for (const Limits& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(scratch.path() / "log");
        fs::create_directory(scratch.path() / "log");
        // Drops the handle to the file just deleted; otherwise the new lines would go on into a
        // file that no longer has a name.
        log.close();
        log.set_max_file_size(c.size);
        log.set_max_file_line(c.lines);
        for (int i = 0; i < 20; ++i) log._loginfo("x.cpp", 1, "a line of text");

        std::string all;
        int rotated = 0;
        // Ends at the first number without a file, so the rotated files must be numbered without
        // gaps from 001.
        for (int k = 1;; ++k) {
            char name[64];
            std::snprintf(name, sizeof name, "log/unname-2024-03-05_%03d.log", k);
            if (!fs::exists(scratch.path() / name)) break;
            ++rotated;
            const std::string content = read_file(scratch.path() / name);
            EXPECT_GT(content.size(), c.crossing_at) << name << " was moved only once over the limit";
            EXPECT_LE(content.size(), c.crossing_at + line.size()) << name << " by one line at most";
            all += content;
        }
        const std::string day = read_file(scratch.path() / "log/unname-2024-03-05.log");
        // The current file may have crossed its limit with the last line, so it gets the same
        // allowance.
        EXPECT_LE(day.size(), c.crossing_at + line.size());
        all += day;
        EXPECT_GE(rotated, 2);
        std::string expected;
        for (int i = 0; i < 20; ++i) expected += line;
        // Joining the files by number, with the day's file last, gives the order of writing.
        EXPECT_EQ(all, expected) << "every line once, in order, across the files";
    }
}

TEST_F(LoggerTest, WithEveryNumberedNameTakenTheNamesAreScannedOnceAndTheDaysFileWrittenOn) {
    log.enable_log_levels_from_text("INFO");
    log.set_max_file_size(100);
    for (int k = 1; k <= 999; ++k) {
        char name[64];
        std::snprintf(name, sizeof name, "log/unname-2024-03-05_%03d.log", k);
        write_file(scratch.path() / name, "x");
    }
    const fs::path day = scratch.path() / "log/unname-2024-03-05.log";
    write_file(day, std::string(200, 'p'));
    // Finds the file over its limit and all 999 names taken, so the notice goes in first and then
    // the line itself.
    log._loginfo("x.cpp", 1, "first");
    // A name comes free, but the scan is not run again: the lines go on into the day's file.
    fs::remove(scratch.path() / "log/unname-2024-03-05_001.log");
    log._loginfo("x.cpp", 2, "second");
    // Closing and reopening must not bring the scan back: number 001 is free by now and would be
    // used.
    log.close();
    log._loginfo("x.cpp", 3, "third");
    EXPECT_FALSE(fs::exists(scratch.path() / "log/unname-2024-03-05_001.log"));
    const std::string content = read_file(day);
    EXPECT_EQ(content.substr(0, 200), std::string(200, 'p'));
    // The notice comes from the logger's own source, so its line number is left open here.
    const std::string notice = "[20240305 07:08:09.000042][WARN ][LogImp.cpp:";
    const size_t at = content.find(notice);
    ASSERT_NE(at, std::string::npos) << content;
    EXPECT_EQ(content.find(notice, at + 1), std::string::npos) << "said once";
    EXPECT_NE(content.find("log file log/unname-2024-03-05.log is over its limits and cannot be rotated"),
              std::string::npos);
    const size_t first = content.find("] first\n"), second = content.find("] second\n"), third = content.find("] third\n");
    EXPECT_LT(at, first);
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
    // Needed beside the order checks: npos is the largest value, so a missing third line would
    // pass the comparison above.
    EXPECT_NE(third, std::string::npos);

    TestClock::set(kMarch5 + 86400);  // the next day starts a fresh file, rotated as usual
    log._loginfo("x.cpp", 4, "next day");
    EXPECT_EQ(read_file(scratch.path() / "log/unname-2024-03-06.log").find("cannot be rotated"), std::string::npos);
}

TEST_F(LoggerTest, HexDumpPrintsRowsOfFourGroups) {
    log.enable_log_levels_from_text("HEX");
    unsigned char data[20];
    // Values from 0xA0 up are negative where plain char is signed, and they must still print as
    // two hex digits.
    for (int i = 0; i < 20; ++i) data[i] = static_cast<unsigned char>(0xA0 + i);
    const std::string out = screen_of([&] {
        EXPECT_EQ(log._logbuffer("dump.cpp", 9, reinterpret_cast<char*>(data), 20), 0);
    });
    char address[32];
    // The address differs from run to run, so it is formatted here with %p and put into the
    // expected text.
    std::snprintf(address, sizeof address, "%p", static_cast<void*>(data));
    const std::string head = "[20240305 07:08:09.000042][HEX  ][dump.cpp:9]";
    // The number in front counts rows and not bytes: the second row is 0001 although it starts at
    // byte 16. The 20 bytes fill one row of 16 and leave 4.
    EXPECT_EQ(out, head + "  trace memory address:" + address + " length 20...\n" + head +
                       "  0000:    A0 A1 A2 A3    A4 A5 A6 A7    A8 A9 AA AB    AC AD AE AF\n" + head +
                       "  0001:    B0 B1 B2 B3\n");

    // Six bytes end the row inside the second group, with no blanks to fill it up.
    const std::string partial = screen_of([&] { log._logbuffer("dump.cpp", 9, reinterpret_cast<char*>(data), 6); });
    EXPECT_NE(partial.find(" 0000:    A0 A1 A2 A3    A4 A5\n"), std::string::npos) << partial;
    const std::string none = screen_of([&] { log._logbuffer("dump.cpp", 9, reinterpret_cast<char*>(data), 0); });
    // The single line end belongs to the heading with the address.
    EXPECT_EQ(std::count(none.begin(), none.end(), '\n'), 1) << "no data row for no data";
}

TEST_F(LoggerTest, OverlongMessagesAreCutToTheLineBuffer) {
    log.enable_log_levels_from_text("WARN");
    const std::string huge(20000, 'm');
    const std::string out = screen_of([&] { log._logwarn("x.cpp", 1, "%s", huge.c_str()); });
    // One byte of the buffer goes to the terminator. The line end is kept although the message is
    // cut, so the next line can't run on from this one.
    EXPECT_EQ(out.size(), static_cast<size_t>(log_base_t::kLineBufferSize - 1));
    EXPECT_EQ(out.back(), '\n');
}

// 63 characters fit a file name and 7 an extension; one more is refused with -1 and the earlier
// value stays.
TEST_F(LoggerTest, NamesTooLongForTheirFieldsAreRefused) {
    EXPECT_EQ(log.set_filename(std::string(63, 'f').c_str()), 0);
    EXPECT_EQ(log.set_filename(std::string(64, 'g').c_str()), -1);
    EXPECT_EQ(std::string(log.filename()), std::string(63, 'f'));
    EXPECT_EQ(log.set_fileext("longext"), 0);
    EXPECT_EQ(log.set_fileext("toolongx"), -1);
    EXPECT_STREQ(log.fileext(), "longext");
    EXPECT_EQ(log.set_path(std::string(256, 'd').c_str()), -1);
    EXPECT_STREQ(log.path(), "log");
}

TEST_F(LoggerTest, AFileThatCannotBeOpenedLeavesTheScreenLine) {
    log.enable_log_levels_from_text("WARN");
    // With a plain file where the folder should be, opening fails for any user, whereas missing
    // permissions would not stop root.
    write_file(scratch.path() / "blocked", "a file, not a folder");
    EXPECT_EQ(log.set_path("blocked/"), 0) << "it exists (as a file)";
    EXPECT_STREQ(log.path(), "blocked");
    // screen_of would turn file output off, and this test needs the failing file attempt, so it
    // captures by hand.
    log.enable_print_screen(true);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(log._logwarn("x.cpp", 1, "still on screen"), 0);
    EXPECT_NE(::testing::internal::GetCapturedStdout().find("still on screen"), std::string::npos);
    EXPECT_FALSE(log.is_file_open());
}

// The plain logger has no levels and no source position: each line is the time stamp followed
// directly by the message, in a .txt file without a date in its name.
TEST(PlainLogger, WritesStampedLinesToItsPlainFile) {
    setenv("TZ", "UTC", 1);
    tzset();
    // Must come before the logger, whose relative path starts from the scratch folder; the logger
    // is then also destroyed first.
    ScratchDir scratch;
    TestClock clock(kMarch5, 7);
    log_base_t log;
    ASSERT_EQ(log.set_path("plain/"), 0);
    log.set_filename("base");
    // log_i takes a va_list, so this wrapper turns ordinary arguments into one, afresh for each
    // call.
    auto write = [&](const char* format, ...) {
        va_list args;
        va_start(args, format);
        log.log_i(format, args);
        va_end(args);
    };
    write("n=%d", 1);
    write("n=%d", 2);
    EXPECT_EQ(read_file(scratch.path() / "plain/base.txt"), "20240305 07:08:09.000007n=1\n20240305 07:08:09.000007n=2\n");
}

} // namespace
