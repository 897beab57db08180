// Makes this test program a built-in native library of the Java VM: the VM then binds the natives
// of com.sdk.sns_bridge by their exported names in this program, as it does in libvorlap.
#include <jni.h>

extern "C" {

void Java_com_sdk_sns_1bridge_share_1back(JNIEnv*, jclass);
void Java_com_sdk_sns_1bridge_free_1continue_1back(JNIEnv*, jclass);

// Built-in libraries must ask for JNI 1.8 or later.
JNIEXPORT jint JNI_OnLoad_vorlap_game_natives(JavaVM*, void*) { return JNI_VERSION_1_8; }

}

// Keeps the game host's natives in the program, so the VM finds them.
__attribute__((used)) void (*const g_keptNatives[])(JNIEnv*, jclass) = {
    &Java_com_sdk_sns_1bridge_share_1back,
    &Java_com_sdk_sns_1bridge_free_1continue_1back,
};
