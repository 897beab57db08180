#pragma once

// The game's store pages that follow the two share texts. Settings of the build: a build for
// another store defines them on the compiler's command line.
#ifndef VORLAP_INVITE_STORE_LINK
#define VORLAP_INVITE_STORE_LINK "https://play.google.com/store/apps/details?id=com.vorlap.quenmoor&referrer=invite"
#endif
#ifndef VORLAP_SCORE_STORE_LINK
#define VORLAP_SCORE_STORE_LINK "https://play.google.com/store/apps/details?id=com.vorlap.quenmoor&referrer=score"
#endif
