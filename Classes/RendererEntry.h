#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What the platform's renderer calls, behind the JNI natives of libvorlap. Everything here runs
// on the render thread, except hostRequestStop and hostExitNow.
namespace vorlap {

// One touch in screen pixels, as the platform reports it.
struct TouchPoint {
    int id;
    float x;
    float y;
};

// Only when the director has no GL view yet: sets the frame size, creates the application object
// and runs its start-up. Later calls (a new GL surface) change nothing.
void rendererInit(int width, int height);
// The frame callback: posted message, window timers, then the engine's main loop.
void rendererFrame();
void rendererPause();
// Returns to the foreground; nothing before the first init.
void rendererResume();
// True when the Android key is one of the game's eight and was dispatched.
bool rendererKeyDown(int androidKeyCode);
void rendererTouchesBegin(const TouchPoint& touch);
void rendererTouchesMove(const std::vector<TouchPoint>& touches);
void rendererTouchesEnd(const TouchPoint& touch);
void rendererTouchesCancel(const std::vector<TouchPoint>& touches);

// Desktop host only: the package root (the folder the search paths start from) and the writable
// folder, which becomes the working folder; call before the first init.
void hostSetPaths(const std::string& packageDir, const std::string& writableDir);
// Desktop host only: each frame advances the director's clock by exactly the frame interval.
void hostSetVirtualClock(bool on);
// Desktop host only: saves what the screen shows as a PNG.
bool hostSaveScreen(const std::string& pngPath);
// Desktop host only: what the screen shows, as GL reads it: RGBA bytes, bottom row first, into
// `rgba` of `bytes` bytes. False, writing nothing, when there is no screen or `bytes` is not
// width x height x 4.
bool hostReadScreen(void* rgba, std::size_t bytes);
// Desktop host only: after the first init, the longest side of a surface that GL can give a
// screen; 0 when init made no GL context. A larger init size leaves the game without a screen.
int hostLargestScreenSide();
// Desktop host only: true once the boot script was missing or unreadable, did not compile, or threw.
bool hostBootScriptFailed();
// Desktop host only: stops every script from now on, a running one too. Any thread may call it;
// the frame in progress then ends soon, and the render thread calls hostShutdown.
void hostRequestStop();
// Desktop host only: ends the script host and the engine before the process exits.
void hostShutdown();
// Desktop host only, any thread: ends the process at once with `status`, running no exit
// handler, when the render thread has not ended in time; `line` goes to standard error only if
// that cannot wait (engine::exitNow).
[[noreturn]] void hostExitNow(int status, const std::string& line);

} // namespace vorlap
