/*
 * Turns each C++ call into one static Java call. A temporary JavaStaticCall takes the bridge
 * class, the method name and the JNI type descriptor, collects the arguments through arg(), and
 * ends in callVoid, callInt or callString. JNI finds a method by name and descriptor together and
 * the C++ compiler checks neither string, so a method renamed or retyped on the Java side still
 * builds and only misses at run time.
 */
#include "Classes/sns_jni.h"

#include "Classes/JavaStaticCall.h"

namespace vorlap {

namespace {
// JNI class names are written with slashes where Java source has dots.
constexpr const char* kBridge = "com/sdk/sns_bridge";
// Four String parameters and a void result; shared by the wrappers that send four texts.
constexpr const char* kFourTexts = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
}

std::string get_versionJNI() {
    return JavaStaticCall(kBridge, "get_version", "()Ljava/lang/String;").callString();
}

int can_shareJNI() { return JavaStaticCall(kBridge, "can_share", "()I").callInt(); }

// The Java name has a get_ prefix that the C++ name lacks.
int ad_offsetJNI() { return JavaStaticCall(kBridge, "get_ad_offset", "()I").callInt(); }

void end_gameJNI() { JavaStaticCall(kBridge, "end_game", "()V").callVoid(); }

void more_gameJNI() { JavaStaticCall(kBridge, "more_game", "()V").callVoid(); }

void report_scoreJNI(int category, int value) {
    JavaStaticCall(kBridge, "report_score", "(II)V").arg(category).arg(value).callVoid();
}

void open_snsJNI() { JavaStaticCall(kBridge, "open_sns", "()V").callVoid(); }

void add_notifyJNI(int type, int seconds) {
    JavaStaticCall(kBridge, "add_notify", "(II)V").arg(type).arg(seconds).callVoid();
}

// Only the C++ name has the capital A; the string must keep the Java spelling with underscores.
void show_interstitialAdJNI() { JavaStaticCall(kBridge, "show_interstitial_ad", "()V").callVoid(); }

void show_offer_wallJNI() { JavaStaticCall(kBridge, "show_offer_wall", "()V").callVoid(); }

void show_ad_by_indexJNI(int index) {
    JavaStaticCall(kBridge, "show_ad_by_index", "(I)V").arg(index).callVoid();
}

void hide_ad_by_indexJNI(int index) {
    JavaStaticCall(kBridge, "hide_ad_by_index", "(I)V").arg(index).callVoid();
}

void show_web_viewJNI(int index) { JavaStaticCall(kBridge, "show_web_view", "(I)V").arg(index).callVoid(); }

void share_continueJNI() { JavaStaticCall(kBridge, "share_continue", "()V").callVoid(); }

void watch_ad_continueJNI() { JavaStaticCall(kBridge, "watch_ad_continue", "()V").callVoid(); }

void watch_ad_continue2JNI() { JavaStaticCall(kBridge, "watch_ad_continue2", "()V").callVoid(); }

void share_get_gemJNI() { JavaStaticCall(kBridge, "share_get_gem", "()V").callVoid(); }

void wxsendTextContentJNI(const char* text) {
    JavaStaticCall(kBridge, "wxsendTextContent", "(Ljava/lang/String;)V").arg(text).callVoid();
}

void wxsendImageContentJNI(const char* text) {
    JavaStaticCall(kBridge, "wxsendImageContent", "(Ljava/lang/String;)V").arg(text).callVoid();
}

void wxsendLinkContentJNI(const char* a, const char* b, const char* c, const char* d) {
    JavaStaticCall(kBridge, "wxsendLinkContent", kFourTexts)
        .arg(a).arg(b).arg(c).arg(d).callVoid();
}

void wbloginJNI() { JavaStaticCall(kBridge, "wblogin", "()V").callVoid(); }

void wbshare_textJNI(const char* text) {
    JavaStaticCall(kBridge, "wbshare_text", "(Ljava/lang/String;)V").arg(text).callVoid();
}

void wbshare_imageJNI(const char* text) {
    JavaStaticCall(kBridge, "wbshare_image", "(Ljava/lang/String;)V").arg(text).callVoid();
}

void wbshare_mediaJNI(const char* a, const char* b, const char* c, const char* d) {
    JavaStaticCall(kBridge, "wbshare_media", kFourTexts)
        .arg(a).arg(b).arg(c).arg(d).callVoid();
}

void fbloginJNI() { JavaStaticCall(kBridge, "fblogin", "()V").callVoid(); }

void fbshare_textJNI(const char* text) {
    JavaStaticCall(kBridge, "fbshare_text", "(Ljava/lang/String;)V").arg(text).callVoid();
}

void fbshare_imageJNI(const char* text, const char* path) {
    // Two String parameters need exactly two arg() calls, the text before the path.
    JavaStaticCall(kBridge, "fbshare_image", "(Ljava/lang/String;Ljava/lang/String;)V")
        .arg(text).arg(path).callVoid();
}

void fbshare_linkJNI(const char* a, const char* b, const char* c, const char* d) {
    // The Java method ends in _media, not _link; a name made from the C++ one would not be found.
    JavaStaticCall(kBridge, "fbshare_media", kFourTexts)
        .arg(a).arg(b).arg(c).arg(d).callVoid();
}

void twloginJNI() { JavaStaticCall(kBridge, "twlogin", "()V").callVoid(); }

void twshare_textJNI(const char* text) {
    JavaStaticCall(kBridge, "twshare_text", "(Ljava/lang/String;)V").arg(text).callVoid();
}

void twshare_imageJNI(const char* a, const char* b) {
    JavaStaticCall(kBridge, "twshare_image", "(Ljava/lang/String;Ljava/lang/String;)V")
        .arg(a).arg(b).callVoid();
}

void twshare_linkJNI(const char* a, const char* b, const char* c, const char* d) {
    // As with fbshare_linkJNI, the Java name ends in _media.
    JavaStaticCall(kBridge, "twshare_media", kFourTexts)
        .arg(a).arg(b).arg(c).arg(d).callVoid();
}

} // namespace vorlap
