// The natives of the Java class com.sdk.sns_bridge: the platform's answers to a share and to a
// rewarded advert. The platform may call them from any thread; they reach the game state on the
// render thread.
#include "Classes/GameManager.h"
#include "Classes/RenderThreadCalls.h"

#include <jni.h>

extern "C" {

JNIEXPORT void JNICALL Java_com_sdk_sns_1bridge_share_1back(JNIEnv*, jclass) {
    vorlap::RenderThreadCalls::run([] {
        vorlap::GameManager::getInstance();
        vorlap::GameManager::onWechatResp();
    });
}

JNIEXPORT void JNICALL Java_com_sdk_sns_1bridge_free_1continue_1back(JNIEnv*, jclass) {
    vorlap::RenderThreadCalls::run([] {
        vorlap::GameManager::getInstance();
        vorlap::GameManager::free_continue_back();
    });
}

} // extern "C"
