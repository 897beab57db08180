#pragma once

#include <string>

namespace vorlap {

// The platform facade: what the game host asks of the platform's social, advertising,
// notification and score services. Stateless; each method calls its wrapper (sns_jni.h) and
// returns what it returns. Always called on the instance that get_instance() gives.
class sns_cpp {
public:
    // The one instance, for the whole run.
    static sns_cpp* get_instance();

    // The platform's version text; "" when there is none.
    std::string get_version();
    // Non-zero when sharing is possible.
    int can_share();
    // Reaches the Java method get_ad_offset.
    int ad_offset();
    void end_game();
    void more_game();
    // Score report: the category first, then the value.
    void report_score(int category, int value);
    void open_sns();
    // A local notification of `type` after `seconds` (type 1: lives full).
    void add_notify(int type, int seconds);
    void show_interstitial_ad();
    void show_offer_wall();
    void show_ad_by_index(int index);
    void hide_ad_by_index(int index);
    void show_web_view(int index);
    // Asks for a share; success comes back through share_back.
    void share_continue();
    // Shows a rewarded advert; its reward comes back through free_continue_back.
    void watch_ad_continue();
    // Shows a rewarded advert; its reward comes back through free_continue_back.
    void watch_ad_continue2();
    // Asks for a share; success comes back through share_back.
    void share_get_gem();
    void wxsendTextContent(const char* text);
    void wxsendImageContent(const char* text);
    void wxsendLinkContent(const char* a, const char* b, const char* c, const char* d);
    void wblogin();
    void wbshare_text(const char* text);
    void wbshare_image(const char* text);
    void wbshare_media(const char* a, const char* b, const char* c, const char* d);
    void fblogin();
    void fbshare_text(const char* text);
    // Shares `text` with the image at `path`.
    void fbshare_image(const char* text, const char* path);
    // Reaches the Java method fbshare_media.
    void fbshare_link(const char* a, const char* b, const char* c, const char* d);
    void twlogin();
    void twshare_text(const char* text);
    void twshare_image(const char* a, const char* b);
    // Reaches the Java method twshare_media.
    void twshare_link(const char* a, const char* b, const char* c, const char* d);
};

} // namespace vorlap
