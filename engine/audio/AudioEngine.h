#pragma once

#include <map>
#include <string>

namespace engine {

// The audio engine without a sound device: it keeps the state that playing would have (the
// background music, the effects, the volumes) so the game behaves the same and tests can read it.
class AudioEngine {
public:
    enum State { kStopped = 0, kPlaying = 1, kPaused = 2 };
    // One-shot effects have no end without a device: the oldest ones beyond this many count as
    // finished, so a long game does not grow the table.
    static constexpr std::size_t kMaxOneShotEffects = 64;

    static AudioEngine* sharedEngine();
    // Stops everything and destroys the shared engine; the next sharedEngine() starts afresh.
    static void end();

    // ---- background music ----
    void preloadBackgroundMusic(const std::string& path) { (void)path; }
    void playBackgroundMusic(const std::string& path, bool loop = false);
    void stopBackgroundMusic(bool releaseData = false);
    // Pauses music that is playing; nothing otherwise.
    void pauseBackgroundMusic();
    // Resumes music that is paused; nothing otherwise.
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool isBackgroundMusicPlaying() const { return m_musicState == kPlaying; }
    State getBackgroundMusicState() const { return m_musicState; }
    // The music last played; "" when none.
    const std::string& getBackgroundMusicPath() const { return m_musicPath; }
    bool isBackgroundMusicLooping() const { return m_musicLoop; }
    // Music volume from 0 to 1; values outside are clamped.
    float getBackgroundMusicVolume() const { return m_musicVolume; }
    void setBackgroundMusicVolume(float volume);

    // ---- effects ----
    // Starts an effect; its id (never 0).
    unsigned playEffect(const std::string& path, bool loop = false);
    void pauseEffect(unsigned id);
    void pauseAllEffects();
    void resumeEffect(unsigned id);
    void resumeAllEffects();
    void stopEffect(unsigned id);
    void stopAllEffects();
    void preloadEffect(const std::string& path) { (void)path; }
    void unloadEffect(const std::string& path);
    // The state of an effect; kStopped for an id that is not playing or paused.
    State getEffectState(unsigned id) const;
    // Number of effects in the given state.
    std::size_t countEffects(State state) const;
    // Effects volume from 0 to 1; values outside are clamped.
    float getEffectsVolume() const { return m_effectsVolume; }
    void setEffectsVolume(float volume);

private:
    AudioEngine() = default;
    struct Effect {
        std::string path;
        bool loop;
        State state;
    };
    void forgetOldOneShots();

    State m_musicState = kStopped;
    std::string m_musicPath;
    bool m_musicLoop = false;
    float m_musicVolume = 1;
    float m_effectsVolume = 1;
    unsigned m_nextEffectId = 1;
    std::map<unsigned, Effect> m_effects; // ordered by id, so by age
};

} // namespace engine
