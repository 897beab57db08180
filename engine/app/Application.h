#pragma once

namespace engine {

enum LanguageType {
    kLanguageEnglish = 0,
    kLanguageChinese,
    kLanguageFrench,
    kLanguageItalian,
    kLanguageGerman,
    kLanguageSpanish,
    kLanguageRussian,
    kLanguageKorean,
    kLanguageJapanese,
    kLanguageHungarian,
    kLanguagePortuguese,
    kLanguageArabic,
};

enum TargetPlatform { kTargetLinux = 0, kTargetAndroid = 1 };

// The application object: the game derives from it and fills in the three lifecycle hooks. The
// one that exists is the shared application.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The start-up hook: called once by run(); true when the game is ready.
    virtual bool onStartup() = 0;
    // The platform paused the renderer.
    virtual void onEnterBackground() = 0;
    // The platform resumed the renderer.
    virtual void onEnterForeground() = 0;

    // The director's frame interval, in seconds.
    virtual void setAnimationInterval(double seconds);
    // The user's language, from the locale (LANG); English when it is unknown.
    virtual LanguageType getCurrentLanguage();
    virtual TargetPlatform getTargetPlatform();

    // Calls the start-up hook; 0 when it succeeded, 1 when it did not.
    int run();

    // The application object, or null when none exists.
    static Application* sharedApplication();
};

} // namespace engine
