#pragma once

// A small running scene on the surfaceless GL view, for the targets that draw what they read.

namespace engine {
class Scene;
}

namespace fuzz {

// Makes the scratch folder the package root, search path and writable folder, gives the shared
// GL view a 64 × 64 frame and runs an empty scene on the director's virtual clock. Once per process.
engine::Scene* startGLStage();

// Runs `count` frames of the director's main loop (each one draws and drains the autorelease pool).
void runFrames(int count);

} // namespace fuzz
