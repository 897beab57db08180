// The Java-call utility against a real Java VM.
#include "engine/platform/JniHelper.h"
#include "tests/platform/JvmTestEnvironment.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// Exercises the Java-call helper's method lookup, text conversion, exception handling and thread
// attachment through a Java probe class in a live VM. A test looks a static method up into a
// JniMethodInfo, calls it through the plain JNI environment and then releases the info, which
// holds a local class reference. The two conversion tests have Java spell UTF-16 units as hex
// text, so each direction is checked without leaning on the other. Tests that count log lines put
// a LogCapture in scope around the calls they judge.
constexpr const char* kProbe = "com/vorlap/test/JavaProbe";

// Collects the engine log while a test runs.
class LogCapture {
public:
    // The sink captures this object's address, so the capture has to stay where it was built and
    // the sink must be removed before the object dies.
    LogCapture() {
        engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    // Installs no sink rather than the one set before, so captures don't nest: when an inner one
    // ends, an outer one stops receiving lines.
    ~LogCapture() { engine::setLogSink(nullptr); }
    bool contains(const std::string& text) const {
        for (const auto& line : lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;
};

// Returns -1 when the lookup fails, which the caller's check for a positive count turns into a
// test failure. The environment must be the calling thread's own, because the class reference in
// the info is local to that thread.
int liveThreads(JNIEnv* env) {
    engine::JniMethodInfo info;
    if (!engine::JniHelper::getStaticMethodInfo(info, kProbe, "liveThreads", "()I")) return -1;
    int count = env->CallStaticIntMethod(info.classID, info.methodID);
    info.release();
    return count;
}

TEST(JniHelper, FindsStaticMethodAndHandsBackALocalClassReference) {
    engine::JniMethodInfo info;
    ASSERT_TRUE(engine::JniHelper::getStaticMethodInfo(info, kProbe, "twice", "(I)I"));
    EXPECT_EQ(info.env, vorlap::test::testEnv());
    EXPECT_EQ(info.env->GetObjectRefType(info.classID), JNILocalRefType);
    EXPECT_EQ(info.env->CallStaticIntMethod(info.classID, info.methodID, 21), 42);
    info.release();
    // Release must also reset the field, so that the info can be filled again by the next lookup
    // without carrying a dead class reference.
    EXPECT_EQ(info.classID, nullptr);

    // The second lookup comes from what the first kept and still works.
    ASSERT_TRUE(engine::JniHelper::getStaticMethodInfo(info, kProbe, "twice", "(I)I"));
    EXPECT_EQ(info.env->CallStaticIntMethod(info.classID, info.methodID, 5), 10);
    info.release();
}

// Each case is looked up twice under one capture: both attempts must fail with null results, yet
// together they may leave a single log line, so the second failure is silent.
TEST(JniHelper, MissingClassOrMethodFailsWithoutPendingExceptionAndLogsOnce) {
    struct Case {
        const char* className;
        const char* method;
        const char* signature;
    };
    const Case cases[] = {
        {"com/vorlap/test/NoSuchClass", "twice", "(I)I"},
        {kProbe, "noSuchMethod", "()V"},
        {kProbe, "twice", "(J)I"},  // right name, wrong signature
        {kProbe, "echo", "(Ljava/lang/String;)Ljava/lang/String"},  // malformed signature
    };
    JNIEnv* env = vorlap::test::testEnv();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.className) + "." + c.method + c.signature);
        // Built per case and outside the attempt loop, so the count of one below covers both
        // attempts of this case and nothing from the case before.
        LogCapture log;
        for (int attempt = 0; attempt < 2; ++attempt) {
            engine::JniMethodInfo info;
            EXPECT_FALSE(engine::JniHelper::getStaticMethodInfo(info, c.className, c.method, c.signature));
            EXPECT_EQ(info.classID, nullptr);
            EXPECT_EQ(info.methodID, nullptr);
            // A failed FindClass or GetStaticMethodID leaves a Java error pending, and most JNI
            // calls are illegal until it is cleared. The helper has to clear it, since its caller
            // just sees false.
            EXPECT_FALSE(env->ExceptionCheck());
        }
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_TRUE(log.contains("not found"));
    }
}

TEST(JniHelper, NullJavaStringBecomesEmptyAndTextRoundTrips) {
    EXPECT_EQ(engine::JniHelper::jstring2string(nullptr), "");

    engine::JniMethodInfo info;
    ASSERT_TRUE(engine::JniHelper::getStaticMethodInfo(info, kProbe, "nullText", "()Ljava/lang/String;"));
    auto nothing = static_cast<jstring>(info.env->CallStaticObjectMethod(info.classID, info.methodID));
    // Separates a method that really returned null from one that threw, before the null is taken
    // as an answer.
    ASSERT_FALSE(info.env->ExceptionCheck());
    EXPECT_EQ(nothing, nullptr);
    EXPECT_EQ(engine::JniHelper::jstring2string(nothing), "");
    info.release();

    ASSERT_TRUE(engine::JniHelper::getStaticMethodInfo(info, kProbe, "echo", "(Ljava/lang/String;)Ljava/lang/String;"));
    for (const char* text : {"", "plain", "caf\xc3\xa9 \xe4\xb8\xad"}) {
        jstring in = engine::JniHelper::newStringUTF(info.env, text);
        ASSERT_NE(in, nullptr);
        auto out = static_cast<jstring>(info.env->CallStaticObjectMethod(info.classID, info.methodID, in));
        ASSERT_FALSE(info.env->ExceptionCheck());
        EXPECT_EQ(engine::JniHelper::jstring2string(info.env, out), text);
        // The loop deletes its references itself: the main thread has no Java caller whose return
        // would free them, so they would pile up.
        info.env->DeleteLocalRef(out);
        info.env->DeleteLocalRef(in);
    }
    // A null native text is sent as the empty Java string, never as a null reference.
    jstring empty = engine::JniHelper::newStringUTF(info.env, nullptr);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(info.env->GetStringLength(empty), 0);
    info.env->DeleteLocalRef(empty);
    info.release();
}

// Calls a JavaProbe method "(Ljava/lang/String;)Ljava/lang/String;" on a Java string; the result
// as a local reference.
jstring probeText(JNIEnv* env, const char* method, jstring text) {
    engine::JniMethodInfo info;
    // A null result means either that the lookup failed or that Java returned null, so callers
    // check it before use.
    if (!engine::JniHelper::getStaticMethodInfo(info, kProbe, method, "(Ljava/lang/String;)Ljava/lang/String;"))
        return nullptr;
    auto result = static_cast<jstring>(env->CallStaticObjectMethod(info.classID, info.methodID, text));
    // EXPECT and not ASSERT, because the ASSERT macros return without a value and can't be used in
    // a function that returns one.
    EXPECT_FALSE(env->ExceptionCheck());
    info.release();
    return result;
}

// The UTF-16 units that Java holds, as Java writes them out (plain ASCII, which reads back the
// same whatever the conversion).
std::string javaUnits(JNIEnv* env, jstring text) {
    jstring units = probeText(env, "units", text);
    const char* chars = units ? env->GetStringUTFChars(units, nullptr) : nullptr;
    // The placeholder equals none of the expected unit lists. An empty string here would let the
    // "empty" case pass even when no text came back.
    std::string result = chars ? chars : "(no text)";
    if (chars) env->ReleaseStringUTFChars(units, chars);
    if (units) env->DeleteLocalRef(units);
    return result;
}

TEST(JniHelper, NativeTextReachesJavaWithEveryCharacterAndBrokenBytesAsReplacements) {
    struct Case {
        const char* name;
        const char* text;
        const char* units;
    };
    // U+1F600 minus 0x10000 is 0xF600; its upper ten bits are 0x3D and its lower ten 0x200, giving
    // d83d de00. A cut sequence yields one fffd for the bytes that could still have begun a
    // character, as in F0 9F 98. In ED A0 80 the second byte can't follow the first, so each byte
    // gets its own. Literals are split before "B" and "b" because a hex escape would swallow those
    // letters as digits.
    const Case cases[] = {
        {"outside the BMP", "A\xF0\x9F\x98\x80" "B", "41 d83d de00 42"},
        {"two and three bytes", "\xC3\xA9\xE4\xB8\xAD", "e9 4e2d"},
        {"the last character", "\xF4\x8F\xBF\xBF", "dbff dfff"},
        {"empty", "", ""},
        {"stray continuation byte", "a\x80" "b", "61 fffd 62"},
        {"sequence cut by a letter", "\xF0\x9F\x98" "B", "fffd 42"},
        {"sequence cut by the end", "x\xE4\xB8", "78 fffd"},
        {"overlong NUL, as modified UTF-8 writes it", "\xC0\x80", "fffd fffd"},
        {"overlong three bytes", "\xE0\x80\xAF", "fffd fffd fffd"},
        {"encoded surrogate", "\xED\xA0\x80", "fffd fffd fffd"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", "fffd fffd fffd fffd"},
        {"bytes never in UTF-8", "\xF5\xFF", "fffd fffd"},
    };
    JNIEnv* env = vorlap::test::testEnv();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        jstring text = engine::JniHelper::newStringUTF(env, c.text);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(javaUnits(env, text), c.units);
        env->DeleteLocalRef(text);
    }
}

TEST(JniHelper, JavaTextReachesNativeCodeWithEveryCharacterAndLoneSurrogatesAsReplacements) {
    struct Case {
        const char* name;
        const char* units;
        std::string text;
    };
    // The text is a std::string so that the embedded NUL survives; it needs the explicit length 3,
    // as a plain literal would end after "A". A lone d800 before 41 must become one replacement
    // (EF BF BD) without consuming the "A" that follows.
    const Case cases[] = {
        {"outside the BMP", "41 d83d de00 42", "A\xF0\x9F\x98\x80" "B"},
        {"embedded NUL", "41 0 42", std::string("A\0B", 3)},
        {"the last character", "dbff dfff", "\xF4\x8F\xBF\xBF"},
        {"two and three bytes", "e9 4e2d", "\xC3\xA9\xE4\xB8\xAD"},
        {"lone high surrogate", "d800 41", "\xEF\xBF\xBD" "A"},
        {"lone low surrogate at the end", "41 dc00", "A\xEF\xBF\xBD"},
        {"pair in the wrong order", "de00 d83d", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"empty", "", ""},
    };
    JNIEnv* env = vorlap::test::testEnv();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Uses JNI's own call instead of the helper's newStringUTF, so a mistake in the opposite
        // conversion can't disturb this test's input.
        jstring hex = env->NewStringUTF(c.units);  // plain ASCII
        jstring text = probeText(env, "fromUnits", hex);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(engine::JniHelper::jstring2string(env, text), c.text);
        env->DeleteLocalRef(text);
        env->DeleteLocalRef(hex);
    }
}

TEST(JniHelper, CheckExceptionClearsAndLogsWhatJavaThrew) {
    JNIEnv* env = vorlap::test::testEnv();
    EXPECT_FALSE(engine::JniHelper::checkException(env, "nothing"));

    engine::JniMethodInfo info;
    ASSERT_TRUE(engine::JniHelper::getStaticMethodInfo(info, kProbe, "fail", "(I)I"));
    LogCapture log;
    env->CallStaticIntMethod(info.classID, info.methodID, 7);
    // Runs while the exception is still pending; dropping a local reference is among the few
    // things JNI allows in that state.
    info.release();
    EXPECT_TRUE(engine::JniHelper::checkException(env, "JavaProbe.fail"));
    EXPECT_FALSE(env->ExceptionCheck());
    // One line has to carry both the caller's label and the Java exception's class and message,
    // which the next two checks look for.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("JavaProbe.fail"), std::string::npos);
    EXPECT_NE(log.lines[0].find("java.lang.IllegalStateException: probe refused 7"), std::string::npos);
}

TEST(JniHelper, LookupAfterAnUncheckedExceptionLogsItInsteadOfFailing) {
    JNIEnv* env = vorlap::test::testEnv();
    engine::JniMethodInfo info;
    ASSERT_TRUE(engine::JniHelper::getStaticMethodInfo(info, kProbe, "fail", "(I)I"));
    env->CallStaticIntMethod(info.classID, info.methodID, 1);
    info.release();
    // Makes sure the release above did not clear the exception, so the next lookup really starts
    // with one pending.
    ASSERT_TRUE(env->ExceptionCheck());

    LogCapture log;
    ASSERT_TRUE(engine::JniHelper::getStaticMethodInfo(info, kProbe, "twice", "(I)I"));
    EXPECT_EQ(env->CallStaticIntMethod(info.classID, info.methodID, 2), 4);
    info.release();
    EXPECT_TRUE(log.contains("probe refused 1"));
}

TEST(JniHelper, OtherThreadsAreAttachedAndDetachedWhenTheyEnd) {
    JNIEnv* mainEnv = vorlap::test::testEnv();
    const int before = liveThreads(mainEnv);
    ASSERT_GT(before, 0);

    // Repeating the round shows that nothing accumulates: a worker left attached would push the
    // count above its starting value.
    for (int round = 0; round < 3; ++round) {
        int seenInside = 0;
        int answer = 0;
        JNIEnv* workerEnv = nullptr;
        // The worker just records what it saw. If it returns early, the zeros or the null stay in
        // place and the checks after the join fail.
        std::thread worker([&] {
            workerEnv = engine::JniHelper::getEnv();
            if (!workerEnv) return;
            // The same thread gets the same environment without attaching again.
            if (engine::JniHelper::getEnv() != workerEnv) return;
            seenInside = liveThreads(workerEnv);
            engine::JniMethodInfo info;
            if (engine::JniHelper::getStaticMethodInfo(info, kProbe, "twice", "(I)I")) {
                answer = workerEnv->CallStaticIntMethod(info.classID, info.methodID, 8);
                info.release();
            }
        });
        // The worker doesn't detach itself, so detaching hangs on the thread's end. The count is
        // back to its old value only after the join.
        worker.join();
        ASSERT_NE(workerEnv, nullptr);
        EXPECT_NE(workerEnv, mainEnv);
        EXPECT_EQ(answer, 16);
        // The worker counts itself while attached, hence exactly one more than before.
        EXPECT_EQ(seenInside, before + 1);
        EXPECT_EQ(liveThreads(mainEnv), before);
    }
}

} // namespace
