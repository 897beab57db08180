#include "VlScriptFixture.h"

#include "Classes/GameClock.h"
#include "Classes/GameManager.h"
#include "Classes/gen/vorlap/jsb_vorlap_auto.h"
#include "engine/base/Log.h"
#include "engine/script/bindings/EngineBindings.h"

void VlScriptFixture::registerBindings(engine::ScriptHost& h) {
    engine::script::addEngineRegisterCallbacks(&h);
    h.addRegisterCallback(vorlap::register_all_vorlap);
}

void VlScriptFixture::SetUp() {
    vorlap::GameClock::setSystemSecondsSource([this] { return systemSeconds; });
    EngineScriptFixture::SetUp();
    // The manager's state is static and outlives each test: every test starts a fresh player.
    using vorlap::GameManager;
    GameManager::m_first_in_game = false;
    GameManager::mGameLayer = nullptr;
    GameManager::mTarget = nullptr;
    GameManager::mFreeContinueTarget = nullptr;
    GameManager::m_kill_dragon_cur = 0;
    GameManager::getInstance();
    // A further construction reads the (missing) save file of this test's folder; it keeps a
    // reference to itself, given back here, as the state it fills is static.
    auto* manager = new GameManager();
    manager->release();
    manager->release();
    GameManager::set_first_false();
}

void VlScriptFixture::TearDown() {
    EngineScriptFixture::TearDown();
    vorlap::GameManager::mGameLayer = nullptr;
    vorlap::GameManager::mTarget = nullptr;
    vorlap::GameManager::mFreeContinueTarget = nullptr;
    vorlap::GameClock::setSystemSecondsSource(nullptr);
}

bool VlScriptFixture::packAndRun(const std::string& path) {
    std::string error;
    if (!package.pack(error)) {
        engine::log("%s", error.c_str());
        return false;
    }
    return host->runScript(path.c_str());
}
