#pragma once

namespace engine {

// The renderer's frame callback, once per frame on the render thread, in this order: the shared
// application's pump_message() (at most one posted window message), the window timers, then the
// director's main loop. A message posted during the timers or the main loop is therefore
// dispatched in a later frame, never in the same one.
void runFrame();

} // namespace engine
