/*
 * Shows the splash picture and then starts the game's script. scene() wraps a layer from create(),
 * whose init() builds the picture and runs a timed action sequence. The last action of that
 * sequence calls waitCallback(), which runs the boot script and then check_new_version().
 */
#include "Classes/SplashLayer.h"

#include "Classes/BootScriptOutcome.h"
#include "Classes/GameApplication.h"
#include "Classes/GameManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/script/ScriptHost.h"
#include "engine/script_support/ScriptEngineManager.h"

namespace vorlap {

namespace {
const char* const kLogoFile = "res/new_ui/telvane_logo.png";
}

engine::Scene* SplashLayer::scene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(SplashLayer::create());
    return scene;
}

SplashLayer* SplashLayer::create() {
    auto* layer = new SplashLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    // From here the autorelease pool owns the layer; before this point a failed init() has to
    // delete it by hand.
    layer->autorelease();
    return layer;
}

bool SplashLayer::init() {
    engine::Layer::init();
    addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 255)));
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::CallFunc* call = engine::CallFunc::create(this, &SplashLayer::waitCallback);

    engine::Sprite* logo = engine::Sprite::create(kLogoFile);
    if (!logo) {
        // Without the logo the black layer shows alone for the same 0.8 s, so the boot script
        // starts when it would have.
        engine::log("splash: no logo \"%s\"; showing the black layer alone", kLogoFile);
        // The layer runs the sequence itself, since there is no logo to carry it.
        runAction(engine::Sequence::create({engine::DelayTime::create(0.8f), call}));
        return true;
    }
    logo->setPosition(engine::Point(win.width * 0.5f, win.height * 0.5f));
    addChild(logo);
    if (GameManager::is_ios()) {
        logo->runAction(engine::Sequence::create({engine::DelayTime::create(0.5f), call}));
    } else {
        // The fade starts from invisible; 0.3 s of fade and 0.5 s of rest make 0.8 s. The iOS
        // branch has no fade and waits only 0.5 s.
        logo->setOpacity(0);
        logo->runAction(
            engine::Sequence::create({engine::FadeIn::create(0.3f), engine::DelayTime::create(0.5f), call}));
    }
    return true;
}

void SplashLayer::waitCallback() {
    engine::ScriptHost* host = engine::ScriptHost::getInstance();
    // The host is registered first, so it is already the engine's script engine while the boot
    // script runs.
    engine::ScriptEngineManager::sharedManager()->setScriptEngine(host);
    const bool ran = host->runScript(GameApplication::m_script_file.c_str(), nullptr, nullptr);
    // The game goes on whatever the result; the desktop host's exit status reports a failure.
    noteBootScriptRun(GameApplication::m_script_file, ran);
    GameManager::check_new_version();
}

} // namespace vorlap
