#pragma once

#include <string>

namespace vorlap {

// One wrapper per static Java method of "com/sdk/sns_bridge" that the platform facade calls.
// Each is complete in itself: a missing class or method makes it a no-op that returns 0 or "",
// and a Java exception is logged and cleared. Texts are NUL-terminated (null is sent as "").

std::string get_versionJNI();
int can_shareJNI();
int ad_offsetJNI();
void end_gameJNI();
void more_gameJNI();
void report_scoreJNI(int category, int value);
void open_snsJNI();
void add_notifyJNI(int type, int seconds);
void show_interstitialAdJNI();
void show_offer_wallJNI();
void show_ad_by_indexJNI(int index);
void hide_ad_by_indexJNI(int index);
void show_web_viewJNI(int index);
void share_continueJNI();
void watch_ad_continueJNI();
void watch_ad_continue2JNI();
void share_get_gemJNI();
void wxsendTextContentJNI(const char* text);
void wxsendImageContentJNI(const char* text);
void wxsendLinkContentJNI(const char* a, const char* b, const char* c, const char* d);
void wbloginJNI();
void wbshare_textJNI(const char* text);
void wbshare_imageJNI(const char* text);
void wbshare_mediaJNI(const char* a, const char* b, const char* c, const char* d);
void fbloginJNI();
void fbshare_textJNI(const char* text);
void fbshare_imageJNI(const char* text, const char* path);
void fbshare_linkJNI(const char* a, const char* b, const char* c, const char* d);
void twloginJNI();
void twshare_textJNI(const char* text);
void twshare_imageJNI(const char* a, const char* b);
void twshare_linkJNI(const char* a, const char* b, const char* c, const char* d);

} // namespace vorlap
