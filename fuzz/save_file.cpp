// The save file, in both versions (with and without the share fields): a file read into the player
// record, the device id and the manager's tail, which load saves again; the saved file read by a
// second record gives back everything the first one read.
//
// Input: the save file.
#include "FuzzSupport.h"

#include "Classes/GameInfo.h"
#include "Classes/GameManager.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

#include <cstring>
#include <filesystem>
#include <string>

namespace {

using vorlap::GameManager;

// What a load leaves in the manager besides the record.
struct ManagerState {
    std::string deviceId;
    int32_t tail[5];
    bool operator==(const ManagerState& o) const { return deviceId == o.deviceId && std::memcmp(tail, o.tail, sizeof tail) == 0; }
};

void clearManager() {
    GameManager::m_first_in_game = false;
    GameManager::m_udid[0] = '\0';
    GameManager::m_main_version = GameManager::m_single_version = 0;
    GameManager::m_add_coin = GameManager::m_add_gem = GameManager::m_add_life = 0;
}

ManagerState managerState() {
    return ManagerState{GameManager::m_udid,
                        {GameManager::m_main_version, GameManager::m_single_version, GameManager::m_add_coin,
                         GameManager::m_add_gem, GameManager::m_add_life}};
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](const std::string&) {});
    engine::FileUtils::getInstance()->setWritablePath(fuzz::scratchFolder());
    GameManager::mSavedFileName = fuzz::scratchFolder() + "save.dat";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (64u << 10)) return -1;
    const std::string path = GameManager::mSavedFileName;
    fuzz::writeFile(path, std::string_view(reinterpret_cast<const char*>(data), size));

    clearManager();
    auto* first = new vorlap::GameInfo();
    first->load(path);
    FUZZ_CHECK(!GameManager::m_first_in_game);
    const ManagerState firstState = managerState();
    FUZZ_CHECK(firstState.deviceId.size() <= static_cast<std::size_t>(vorlap::GameInfo::kMaxDeviceIdLength));

    // The file load saved: the current version, the block, the device id when there is one, the tail.
    const auto written = std::filesystem::file_size(path);
    FUZZ_CHECK(written == static_cast<std::uintmax_t>(vorlap::GameInfo::kPlainFileLength) +
                              (firstState.deviceId.empty() ? 0 : 4 + firstState.deviceId.size()));

    clearManager();
    auto* second = new vorlap::GameInfo();
    second->load(path);
    FUZZ_CHECK(std::memcmp(&first->block(), &second->block(), sizeof(vorlap::PlayerBlock)) == 0);
    FUZZ_CHECK(managerState() == firstState);
    first->release();
    second->release();
    return 0;
}
