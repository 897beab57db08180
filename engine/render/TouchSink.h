#pragma once

#include <vector>

namespace engine {

class Touch;

// Where the GL view hands the touches it has converted to design points; the director's touch
// dispatcher is the one sink in the engine.
class TouchSink {
public:
    virtual ~TouchSink() = default;
    virtual void touchesBegan(const std::vector<Touch*>& touches) = 0;
    virtual void touchesMoved(const std::vector<Touch*>& touches) = 0;
    virtual void touchesEnded(const std::vector<Touch*>& touches) = 0;
    virtual void touchesCancelled(const std::vector<Touch*>& touches) = 0;
};

} // namespace engine
