/*
 * Passes the game's requests on to the free functions of sns_jni.h, with the arguments in the
 * order given and unchecked, and hands the version text and the int answers back to the caller.
 * Methods that start a share, a login or an advert are void, so their return says nothing about
 * the outcome. A new service needs a method here, a wrapper there and a Java method behind it.
 */
#include "Classes/sns_cpp.h"

#include "Classes/sns_jni.h"

namespace vorlap {

namespace {
// Has no data members, so it needs no construction at run time and can be used even from another
// file's static initialiser. It has static storage: callers must not delete the pointer they get.
sns_cpp g_instance;
}

sns_cpp* sns_cpp::get_instance() { return &g_instance; }

std::string sns_cpp::get_version() { return get_versionJNI(); }

int sns_cpp::can_share() { return can_shareJNI(); }

int sns_cpp::ad_offset() { return ad_offsetJNI(); }

void sns_cpp::end_game() { end_gameJNI(); }

void sns_cpp::more_game() { more_gameJNI(); }

void sns_cpp::report_score(int category, int value) { report_scoreJNI(category, value); }

void sns_cpp::open_sns() { open_snsJNI(); }

void sns_cpp::add_notify(int type, int seconds) { add_notifyJNI(type, seconds); }

void sns_cpp::show_interstitial_ad() { show_interstitialAdJNI(); }

void sns_cpp::show_offer_wall() { show_offer_wallJNI(); }

void sns_cpp::show_ad_by_index(int index) { show_ad_by_indexJNI(index); }

void sns_cpp::hide_ad_by_index(int index) { hide_ad_by_indexJNI(index); }

void sns_cpp::show_web_view(int index) { show_web_viewJNI(index); }

void sns_cpp::share_continue() { share_continueJNI(); }

void sns_cpp::watch_ad_continue() { watch_ad_continueJNI(); }

// Stays apart from watch_ad_continue down to a Java method of its own, although both rewards
// return through the same callback.
void sns_cpp::watch_ad_continue2() { watch_ad_continue2JNI(); }

void sns_cpp::share_get_gem() { share_get_gemJNI(); }

void sns_cpp::wxsendTextContent(const char* text) { wxsendTextContentJNI(text); }

void sns_cpp::wxsendImageContent(const char* text) { wxsendImageContentJNI(text); }

void sns_cpp::wxsendLinkContent(const char* a, const char* b, const char* c, const char* d) {
    wxsendLinkContentJNI(a, b, c, d);
}

void sns_cpp::wblogin() { wbloginJNI(); }

void sns_cpp::wbshare_text(const char* text) { wbshare_textJNI(text); }

void sns_cpp::wbshare_image(const char* text) { wbshare_imageJNI(text); }

void sns_cpp::wbshare_media(const char* a, const char* b, const char* c, const char* d) {
    wbshare_mediaJNI(a, b, c, d);
}

void sns_cpp::fblogin() { fbloginJNI(); }

void sns_cpp::fbshare_text(const char* text) { fbshare_textJNI(text); }

// Both parameters have the same type, so swapped arguments would compile without a warning.
void sns_cpp::fbshare_image(const char* text, const char* path) { fbshare_imageJNI(text, path); }

void sns_cpp::fbshare_link(const char* a, const char* b, const char* c, const char* d) {
    fbshare_linkJNI(a, b, c, d);
}

void sns_cpp::twlogin() { twloginJNI(); }

void sns_cpp::twshare_text(const char* text) { twshare_textJNI(text); }

void sns_cpp::twshare_image(const char* a, const char* b) { twshare_imageJNI(a, b); }

void sns_cpp::twshare_link(const char* a, const char* b, const char* c, const char* d) {
    twshare_linkJNI(a, b, c, d);
}

} // namespace vorlap
