#pragma once

#include "engine/base/Ref.h"

#include <string>

namespace Kelvra::KvArmature {

// A movement-level frame: a span of the movement that raises an event, plays a sound or starts
// another movement when playback reaches it. Data files hold none; code adds them.
class MovementFrameData : public engine::Ref {
public:
    // A frame with the defaults below, autoreleased.
    static MovementFrameData* create();

    // First frame of the span.
    int start = 0;
    // Length of the span, in frames.
    int duration = 1;
    // A movement to play when the span is reached; may be empty.
    std::string movement;
    // An event text raised when the span is reached; may be empty.
    std::string event;
    // A sound text raised when the span is reached; may be empty.
    std::string sound;
    std::string soundEffect;
};

} // namespace Kelvra::KvArmature
