#pragma once

#include "engine/app/Application.h"

#include <string>

// The game's application object. The platform's renderer-init native creates the one instance
// and runs it; it lives until the process ends.
class GameApplication : public engine::Application {
public:
    GameApplication() = default;
    // Never called in practice: purges the script-engine manager and ends the audio engine.
    ~GameApplication() override;

    // Configures the engine, creates the always-running node and the game state, registers the
    // script bindings, starts the script host and runs the splash scene. Always true.
    bool onStartup() override;
    // Stops the frame loop, schedules the lives-full notification, pauses music and effects.
    void onEnterBackground() override;
    // Restarts the frame loop and the music (not the effects), reseeds the random generator and
    // calls the scripts' resume callback.
    void onEnterForeground() override;

    // Draws the running scene into "name" in the writable folder as a PNG; an empty name
    // becomes "screenshot.png".
    void save_to_screen(const std::string& name);
    void show_interstitial_ad();
    // Nothing: the last step of start-up.
    void check();
    // Nothing.
    void ThreadSleep(int milliseconds);
    // Loops forever calling ThreadSleep(3000); nothing calls it.
    void run(void* unused);

    // The boot script, the first script that runs.
    static std::string m_script_file;
};

// Pops to the root scene when a scene runs; otherwise drains the autorelease pool and, turn
// about, starts the script host or runs the boot script. Nothing installs or calls it.
extern "C" void handle_signal(int signal);
