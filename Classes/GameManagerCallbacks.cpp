// How the manager calls a requesting script back: at once, or half a second later on the
// always-running node.
#include "Classes/GameManager.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/nodes/Node.h"
#include "engine/script_support/ScriptEngineManager.h"
#include "engine/script_support/ScriptEngineProtocol.h"

namespace vorlap {

namespace {
constexpr float kCallbackDelaySeconds = 0.5f;
}

// A null target, no script engine or one that is not Javascript makes this a silent no-op, so
// callers need no checks of their own.
void GameManager::callScript(engine::Ref* target, const std::string& name) {
    if (!target) return;
    engine::ScriptEngineProtocol* scripts = engine::ScriptEngineManager::sharedManager()->getScriptEngine();
    if (!scripts || scripts->getScriptType() != engine::kScriptTypeJavascript) return;
    scripts->executeObjectEvent(target, name.c_str());
}

// Takes a plain function pointer, so the waiting action holds no object that could die first. The
// step reads its target and name only when it runs.
void GameManager::runDelayed(void (*step)()) {
    engine::Node* alwaysRunning = engine::Director::getInstance()->getNotificationNode();
    // Without the notification node the step is dropped, not run at once.
    if (!alwaysRunning) return;
    auto* call = engine::CallFunc::create([step] {
        getInstance();
        step();
    });
    alwaysRunning->runAction(engine::Sequence::create({engine::DelayTime::create(kCallbackDelaySeconds), call}));
}

} // namespace vorlap
