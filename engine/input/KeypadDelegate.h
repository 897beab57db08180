#pragma once

namespace engine {

// What receives the game's keys from the key dispatcher. Codes (see dispatchPlatformKey): 1 back,
// 2 menu, 3 centre and 4 enter (both enter), 5 left, 6 up, 7 right, 8 down.
class KeypadDelegate {
public:
    virtual ~KeypadDelegate() = default;

    virtual void keyBackClicked() {}
    virtual void keyMenuClicked() {}
    virtual void keyEnterClicked() {}
    // `code` is 5 (left), 6 (up), 7 (right) or 8 (down).
    virtual void keyArrowClicked(int code) { (void)code; }
};

} // namespace engine
