// Platform and engine services the scripts reach through the manager: the resume callback,
// analytics, asynchronous image loads, the two shares with a screenshot and the plain calls.
#include "Classes/GameManager.h"

#include "Classes/ScreenshotHook.h"
#include "Classes/StoreLinks.h"
#include "Classes/Transfer.h"
#include "Classes/sns_cpp.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/TextureCache.h"

#include <string>

namespace vorlap {

namespace {

constexpr const char* kScreenshotName = "screenshot.png";

// Draws the running scene into the writable folder's screenshot and shares it with `text`.
void shareWithScreenshot(const std::string& text) {
    // The picture has to be taken before the share call, which is given only a path to it.
    takeScreenshot("");
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + kScreenshotName;
    // The path string ends with this function, so its pointer is good only for the length of this
    // call.
    sns_cpp::get_instance()->fbshare_image(text.c_str(), path.c_str());
}

} // namespace

engine::Ref* GameManager::mGameLayer = nullptr;
std::string GameManager::mResumeFunc;

// There is one resume callback: a second call replaces the first, and an empty name or a null
// target turns it off.
void GameManager::setResume(engine::Ref* target, const std::string& name) {
    mGameLayer = target;
    mResumeFunc = name;
}

void GameManager::onResume() {
    if (mGameLayer && !mResumeFunc.empty()) callScript(mGameLayer, mResumeFunc);
}

void GameManager::log_event(const char* name, const char* value) {
    // Both nulls are replaced first, because the value is dereferenced below and both go to a %s.
    if (!name) name = "";
    if (!value) value = "";
    // An empty value is sent as "-", while the log line keeps it empty: "start" with "" sends "-"
    // and logs "start:".
    Transfer::logEvent(name, *value ? value : "-");
    engine::log("%s:%s", name, value);
}

void GameManager::load_image_async(const char* path) {
    if (!path) return;
    // With no target and no selector nobody is told when the load ends; the image is simply in the
    // cache for later use.
    engine::TextureCache::sharedTextureCache()->addImageAsync(path, nullptr, nullptr);
}

void GameManager::wechat() {
    shareWithScreenshot(std::string("I am playing [Quenmoor], play with me - ") + VORLAP_INVITE_STORE_LINK);
}

void GameManager::wechat2() {
    shareWithScreenshot("My score in [Quenmoor - Vantrel] is " + std::to_string(mGameInfo.getBestScore()) +
                        " right now, come and beat my high score!! - " + VORLAP_SCORE_STORE_LINK);
}

void GameManager::end_game() { sns_cpp::get_instance()->end_game(); }

void GameManager::more_game() { sns_cpp::get_instance()->more_game(); }

void GameManager::open_sns() {}
void GameManager::game_rank() {}
void GameManager::mailme() {}
void GameManager::mailme2() {}

int GameManager::can_show_icon() { return 1; }
int GameManager::is_zh() { return 0; }
int GameManager::is_ios() { return 0; }

// Empty pieces at the start or in the middle are dropped, but a separator at the end adds one
// empty piece: "a,,b," gives "a", "b" and "", and "," gives a single "". An empty text gives no
// pieces.
std::vector<std::string> GameManager::split(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::string::size_type start = 0;
    while (start < text.size()) {
        const std::string::size_type end = text.find(separator, start);
        if (end == std::string::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        if (end > start) pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // Reached only when the text is empty or ends in the separator, since a last piece without one
    // returns inside the loop. The empty test guards back().
    if (!text.empty() && text.back() == separator) pieces.emplace_back();
    return pieces;
}

} // namespace vorlap
