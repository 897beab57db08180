/*
 * Gives the game tests a fresh folder, hand-built save files and a controlled start and end for
 * the program's shared state. SetUp points the clocks, the files and the director at the running
 * test, startGame then loads the state as a program start would, and TearDown takes it all apart
 * again. HandWrittenSave and int32At use the same low-byte-first layout, so tests can build and
 * check saves without the game's own code.
 */
#include "tests/game/GameTestSupport.h"

#include "Classes/GameClock.h"
#include "Classes/GameManager.h"
#include "Classes/RenderThreadCalls.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/files/UserDefault.h"
#include "engine/nodes/Node.h"
#include "engine/script_support/ScriptEngineManager.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace vorlap::test {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vorlap-game-XXXXXX").string();
    // mkdtemp writes the chosen name over the X letters, so it needs a writable buffer with an
    // ending null.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) std::abort();
    // The path ends in "/" so that file names can be appended directly, as savePath does.
    m_path = std::string(buffer.data()) + "/";
}

TempFolder::~TempFolder() {
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

// A file that cannot be opened gives an empty vector, just as an empty file does; fileExists tells
// them apart.
std::vector<unsigned char> readFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFileBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

bool fileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

namespace {

// Writes the low byte first and grows the vector with zeros when needed: -3 becomes FD FF FF FF.
// Shifting the unsigned copy keeps the sign out of it.
void putInt32(std::vector<unsigned char>& bytes, std::size_t offset, int32_t value) {
    if (bytes.size() < offset + 4) bytes.resize(offset + 4, 0);
    const auto bits = static_cast<uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i) bytes[offset + i] = static_cast<unsigned char>(bits >> (8 * i));
}

} // namespace

// The head is the 4-byte version followed by a block of 2288 zero bytes.
HandWrittenSave::HandWrittenSave(int32_t version) : m_head(4 + 2288, 0) { putInt32(m_head, 0, version); }

// Offsets count from the block, not the file: field(120, 12) fills file bytes 124 to 127.
HandWrittenSave& HandWrittenSave::field(std::size_t blockOffset, int32_t value) {
    putInt32(m_head, 4 + blockOffset, value);
    return *this;
}

// The stated length is written as given and not compared with the bytes, so a test can make the
// two disagree.
HandWrittenSave& HandWrittenSave::deviceId(int32_t statedLength, const std::string& bytes) {
    m_deviceId.clear();
    putInt32(m_deviceId, 0, statedLength);
    m_deviceId.insert(m_deviceId.end(), bytes.begin(), bytes.end());
    return *this;
}

HandWrittenSave& HandWrittenSave::tail(int32_t mainVersion, int32_t singleVersion, int32_t coins, int32_t gems,
                                       int32_t lives) {
    m_tail.clear();
    const int32_t values[] = {mainVersion, singleVersion, coins, gems, lives};
    for (std::size_t i = 0; i < 5; ++i) putInt32(m_tail, 4 * i, values[i]);
    return *this;
}

// The parts are joined in file order, whatever order the setters were called in.
std::vector<unsigned char> HandWrittenSave::bytes() const {
    std::vector<unsigned char> all = m_head;
    all.insert(all.end(), m_deviceId.begin(), m_deviceId.end());
    all.insert(all.end(), m_tail.begin(), m_tail.end());
    return all;
}

int32_t int32At(const std::vector<unsigned char>& bytes, std::size_t offset) {
    if (bytes.size() < offset + 4) {
        // A short file fails the test here instead of being read past its end; the 0 returned
        // merely lets the test go on.
        ADD_FAILURE() << "no int32 at offset " << offset << " of " << bytes.size() << " bytes";
        return 0;
    }
    uint32_t bits = 0;
    for (int i = 3; i >= 0; --i) bits = (bits << 8) | bytes[offset + static_cast<std::size_t>(i)];
    return static_cast<int32_t>(bits);
}

void GameStateTest::SetUp() {
    // The sources read the fixture's members at each call, so a test moves time by assigning to
    // them.
    GameClock::setSystemSecondsSource([this] { return systemSeconds; });
    GameClock::setMonotonicMillisSource([this] { return monotonicMillis; });
    engine::FileUtils::getInstance()->setWritablePath(folder.path());
    engine::UserDefault::purgeSharedUserDefault();

    // The manager's state is static and outlives each test; start every test from program start.
    GameManager::m_first_in_game = false;
    GameManager::m_udid[0] = '\0';
    GameManager::mGameLayer = nullptr;
    GameManager::mResumeFunc.clear();
    GameManager::mTarget = nullptr;
    GameManager::mSuccessFunc.clear();
    GameManager::mFailFunc.clear();
    GameManager::mFreeContinueTarget = nullptr;
    GameManager::mFreeContinueFunc.clear();
    GameManager::m_is_shared_get_gem = false;
    GameManager::m_is_shared_free_continue = false;
    GameManager::m_is_watchad_free_continue = false;
    GameManager::m_watch_ad_reward_type = 3;
    GameManager::m_first_show_ad = true;
    GameManager::m_kill_dragon_cur = 0;

    engine::Director* director = engine::Director::getInstance();
    director->setVirtualClock(true);
    engine::Node* alwaysRunning = engine::Node::create();
    director->setNotificationNode(alwaysRunning);
    alwaysRunning->onEnter();
    // The test's own thread plays the render thread, because runFrames turns the main loop on it.
    RenderThreadCalls::claimCurrentThread();
    RenderThreadCalls::installFrameDrain();
}

void GameStateTest::TearDown() {
    engine::ScriptEngineManager::sharedManager()->removeScriptEngine();
    engine::Director::purgeDirector();
    engine::UserDefault::purgeSharedUserDefault();
    // Both sources hold a pointer to this fixture and must be gone before it is destroyed.
    GameClock::setSystemSecondsSource(nullptr);
    GameClock::setMonotonicMillisSource(nullptr);
}

void GameStateTest::startGame() {
    // The singleton exists once a game has started; made first, so that a later getInstance (the
    // natives make one) does not read the save file again in the middle of a test.
    GameManager::getInstance();
    // The constructor keeps a reference to itself; the state it fills is static, so the object
    // itself can go.
    auto* manager = new GameManager();
    // One release gives up the reference from new, the other the one the constructor took; with a
    // single release the object would stay alive.
    manager->release();
    manager->release();
}

std::string GameStateTest::savePath() const { return folder.path() + "vorlap_qz_en.dat"; }

std::vector<unsigned char> GameStateTest::saveBytes() const { return readFileBytes(savePath()); }

void GameStateTest::runFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine::Director::getInstance()->mainLoop();
}

// The returned pointer is for setting the script type and reading events during the test; TearDown
// removes the engine, so it must not be used later.
RecordingScriptEngine* GameStateTest::installRecordingScripts() {
    auto* scripts = new RecordingScriptEngine();
    engine::ScriptEngineManager::sharedManager()->setScriptEngine(scripts);
    return scripts;
}

} // namespace vorlap::test
