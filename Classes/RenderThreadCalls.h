#pragma once

#include <cstddef>
#include <functional>

namespace vorlap {

// Brings work from other threads to the render thread. The platform may answer (share_back,
// free_continue_back) from any thread, but the game state lives on the render thread without
// locks; such a call waits in a small queue that the frame loop empties at its next frame.
class RenderThreadCalls {
public:
    // The calling thread becomes the render thread (the game state's construction claims it).
    static void claimCurrentThread();

    // Runs `call` at once when on the render thread, else queues it for the next frame. Before
    // the render thread is known (the game has not started) every call waits for the first frame,
    // so nothing builds the game state on the platform's thread.
    static void run(std::function<void()> call);
    // Runs the queued calls in the order they came; calls queued meanwhile wait for the next
    // drain. Render thread only.
    static void drain();
    // Calls waiting in the queue.
    static std::size_t pending();

    // Makes the director's scheduler drain the queue every frame (once per scheduler).
    static void installFrameDrain();
};

} // namespace vorlap
