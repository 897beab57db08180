#pragma once

#include "armature/datas/Node.h"

#include <string>

namespace Kelvra::KvArmature {

// One key frame of a bone's track: the pose (relative to the bone's rest pose, in the parent
// bone's space), how long it lasts and which display the bone shows from it on.
class FrameData : public Node {
public:
    // A frame with the defaults below, autoreleased.
    static FrameData* create();

    // Frames until the next key frame.
    int duration = 1;
    // Easing toward the next key frame; 10000 holds this frame (the reader's value when the file
    // gives none).
    float tweenEasing = 0;
    // The display the bone shows from this frame on; -1 shows none.
    int displayIndex = 0;
    // A movement that a child armature shown by the bone plays from this frame; may be empty.
    std::string movement;
    // Texts the exporter attaches to a frame.
    std::string event;
    std::string sound;
    std::string soundEffect;
};

} // namespace Kelvra::KvArmature
