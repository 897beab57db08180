#pragma once

#include <vector>

namespace engine {

class Touch;

// What receives touches from the touch dispatcher. A targeted delegate gets one touch at a time
// and claims it by returning true from onTouchBegan; only claimed touches reach its other three
// operations. A standard delegate gets every unswallowed touch of a report at once.
class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;

    virtual bool onTouchBegan(Touch* touch) {
        (void)touch;
        return false;
    }
    virtual void onTouchMoved(Touch* touch) { (void)touch; }
    virtual void onTouchEnded(Touch* touch) { (void)touch; }
    virtual void onTouchCancelled(Touch* touch) { (void)touch; }

    virtual void onTouchesBegan(const std::vector<Touch*>& touches) { (void)touches; }
    virtual void onTouchesMoved(const std::vector<Touch*>& touches) { (void)touches; }
    virtual void onTouchesEnded(const std::vector<Touch*>& touches) { (void)touches; }
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches) { (void)touches; }
};

} // namespace engine
