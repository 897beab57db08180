#pragma once

#include "engine/nodes/Layer.h"

namespace engine {
class Scene;
}

namespace vorlap {

// The first scene: a black layer with the logo fading in; 0.8 s after it starts it installs the
// script host and runs the boot script.
class SplashLayer : public engine::Layer {
public:
    // A new scene holding one splash layer (autoreleased).
    static engine::Scene* scene();
    // A set-up splash layer (autoreleased), or null when the set-up fails.
    static SplashLayer* create();

    bool init() override;
    // Installs the script host as the engine's script engine and runs the boot script.
    void waitCallback();
};

} // namespace vorlap
