#include "engine/audio/AudioEngine.h"

#include <algorithm>

namespace engine {

namespace {
AudioEngine* g_audioEngine = nullptr;

float clampVolume(float volume) { return std::min(1.0f, std::max(0.0f, volume)); }
} // namespace

AudioEngine* AudioEngine::sharedEngine() {
    if (!g_audioEngine) g_audioEngine = new AudioEngine();
    return g_audioEngine;
}

void AudioEngine::end() {
    delete g_audioEngine;
    g_audioEngine = nullptr;
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    m_musicPath = path;
    m_musicLoop = loop;
    m_musicState = kPlaying;
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    m_musicState = kStopped;
    if (releaseData) m_musicPath.clear();
}

void AudioEngine::pauseBackgroundMusic() {
    if (m_musicState == kPlaying) m_musicState = kPaused;
}

void AudioEngine::resumeBackgroundMusic() {
    if (m_musicState == kPaused) m_musicState = kPlaying;
}

void AudioEngine::rewindBackgroundMusic() {
    if (!m_musicPath.empty()) m_musicState = kPlaying;
}

void AudioEngine::setBackgroundMusicVolume(float volume) { m_musicVolume = clampVolume(volume); }

unsigned AudioEngine::playEffect(const std::string& path, bool loop) {
    unsigned id = m_nextEffectId++;
    if (m_nextEffectId == 0) m_nextEffectId = 1;
    m_effects[id] = Effect{path, loop, kPlaying};
    if (!loop) forgetOldOneShots();
    return id;
}

void AudioEngine::forgetOldOneShots() {
    std::size_t oneShots = 0;
    for (const auto& entry : m_effects) oneShots += entry.second.loop ? 0 : 1;
    for (auto it = m_effects.begin(); it != m_effects.end() && oneShots > kMaxOneShotEffects;) {
        if (it->second.loop) {
            ++it;
            continue;
        }
        it = m_effects.erase(it);
        --oneShots;
    }
}

void AudioEngine::pauseEffect(unsigned id) {
    auto found = m_effects.find(id);
    if (found != m_effects.end() && found->second.state == kPlaying) found->second.state = kPaused;
}

void AudioEngine::pauseAllEffects() {
    for (auto& entry : m_effects) {
        if (entry.second.state == kPlaying) entry.second.state = kPaused;
    }
}

void AudioEngine::resumeEffect(unsigned id) {
    auto found = m_effects.find(id);
    if (found != m_effects.end() && found->second.state == kPaused) found->second.state = kPlaying;
}

void AudioEngine::resumeAllEffects() {
    for (auto& entry : m_effects) {
        if (entry.second.state == kPaused) entry.second.state = kPlaying;
    }
}

void AudioEngine::stopEffect(unsigned id) { m_effects.erase(id); }

void AudioEngine::stopAllEffects() { m_effects.clear(); }

void AudioEngine::unloadEffect(const std::string& path) {
    for (auto it = m_effects.begin(); it != m_effects.end();) {
        if (it->second.path == path)
            it = m_effects.erase(it);
        else
            ++it;
    }
}

AudioEngine::State AudioEngine::getEffectState(unsigned id) const {
    auto found = m_effects.find(id);
    return found == m_effects.end() ? kStopped : found->second.state;
}

std::size_t AudioEngine::countEffects(State state) const {
    return static_cast<std::size_t>(std::count_if(m_effects.begin(), m_effects.end(),
                                                  [state](const auto& entry) { return entry.second.state == state; }));
}

void AudioEngine::setEffectsVolume(float volume) { m_effectsVolume = clampVolume(volume); }

} // namespace engine
