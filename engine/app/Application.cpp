#include "engine/app/Application.h"

#include "engine/director/Director.h"

#include <cstdlib>
#include <cstring>

namespace engine {

namespace {
Application* g_sharedApplication = nullptr;
}

Application::Application() { g_sharedApplication = this; }

Application::~Application() {
    if (g_sharedApplication == this) g_sharedApplication = nullptr;
}

Application* Application::sharedApplication() { return g_sharedApplication; }

int Application::run() { return onStartup() ? 0 : 1; }

void Application::setAnimationInterval(double seconds) { Director::getInstance()->setAnimationInterval(seconds); }

LanguageType Application::getCurrentLanguage() {
    const char* locale = std::getenv("LC_ALL");
    if (!locale || !*locale) locale = std::getenv("LANG");
    if (!locale || std::strlen(locale) < 2) return kLanguageEnglish;
    struct Entry {
        const char* code;
        LanguageType language;
    };
    static const Entry kLanguages[] = {
        {"zh", kLanguageChinese},   {"fr", kLanguageFrench},    {"it", kLanguageItalian},
        {"de", kLanguageGerman},    {"es", kLanguageSpanish},   {"ru", kLanguageRussian},
        {"ko", kLanguageKorean},    {"ja", kLanguageJapanese},  {"hu", kLanguageHungarian},
        {"pt", kLanguagePortuguese}, {"ar", kLanguageArabic},
    };
    for (const Entry& entry : kLanguages) {
        if (std::strncmp(locale, entry.code, 2) == 0) return entry.language;
    }
    return kLanguageEnglish;
}

TargetPlatform Application::getTargetPlatform() { return kTargetLinux; }

} // namespace engine
