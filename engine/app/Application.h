#pragma once

#include <string>

class CMessageQueue;
class CProcessorBase;
struct __INNER_MSG;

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

    // ---- the window layer's additions (window/engine_additions/ApplicationInnerQueue.cpp) ----
    // Dispatches at most one posted window message from the inner queue. Returns 0.
    virtual int pump_message();
    // The quit hook; nothing calls it. Returns 0.
    virtual int pre_quit();
    // Appends a posted window message (16 bytes) to the inner queue: 0, or 2 when it is full.
    int PostInnerQueueMessage(__INNER_MSG* msg);
    // Configures the main-thread processor's logger (CProcessorBase::init_log). Exported for the host.
    int init_log(const std::string& name, int print_file, int print_screen, const std::string& level);
    // The inner queue of posted window messages (4,096 bytes), owned.
    CMessageQueue* getInnerQueue() const { return m_windowLayer.innerQueue; }
    // The render thread's processor, registered in the thread registry, owned.
    CProcessorBase* getMainThreadProcessor() const { return m_windowLayer.mainThreadProcessor; }

    // Calls the start-up hook; 0 when it succeeded, 1 when it did not.
    int run();

    // The application object, or null when none exists.
    static Application* sharedApplication();

private:
    // The window layer's part of the application object, set up before the constructor's body
    // and torn down after the destructor's: the window layer's start-up, the inner queue with its
    // 4,096-byte buffer, and the main-thread processor with its "log/mainthread" logger.
    struct WindowLayerPart {
        WindowLayerPart();
        ~WindowLayerPart();
        WindowLayerPart(const WindowLayerPart&) = delete;
        WindowLayerPart& operator=(const WindowLayerPart&) = delete;
        CMessageQueue* innerQueue = nullptr;
        CProcessorBase* mainThreadProcessor = nullptr;
    };
    WindowLayerPart m_windowLayer;
};

} // namespace engine
