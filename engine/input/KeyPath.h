#pragma once

namespace engine {

// The platform keys the game listens to (Android key codes).
enum PlatformKey {
    kPlatformKeyBack = 4,
    kPlatformKeyMenu = 82,
    kPlatformKeyDpadCenter = 23,
    kPlatformKeyEnter = 66,
    kPlatformKeyDpadLeft = 21,
    kPlatformKeyDpadUp = 19,
    kPlatformKeyDpadRight = 22,
    kPlatformKeyDpadDown = 20,
};

// The game's key codes, as the key dispatcher and the script engine take them.
enum KeyCode {
    kKeyBack = 1,
    kKeyMenu = 2,
    kKeyCentre = 3,
    kKeyEnter = 4,
    kKeyLeft = 5,
    kKeyUp = 6,
    kKeyRight = 7,
    kKeyDown = 8,
};

// The key code of a platform key, 0 for a key the game does not take.
int keyCodeForPlatformKey(int androidKeyCode);
// The renderer's key native: maps the key and hands it to the director's key dispatcher. True
// when the key is one of the eight (whether or not any delegate listens); false otherwise.
bool dispatchPlatformKey(int androidKeyCode);

} // namespace engine
