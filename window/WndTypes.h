#pragma once

#include <cstdint>

// Message ids of the window layer.
constexpr unsigned WNDMSG_SHOW = 0x18;         // wparam non-zero shows, 0 hides (posted only)
constexpr unsigned WNDMSG_COMMAND = 0x111;     // wparam command id, lparam the menu item's handle
constexpr unsigned WNDMSG_TIMER = 0x113;       // wparam timer id, lparam interval in ms
constexpr unsigned WNDMSG_ACTION_DONE = 0x400; // wparam the action's tag, lparam its target's handle

// Style bits; the rest of the style word is the caller's.
constexpr unsigned WNDSTYLE_FRAME = 0x400000;
constexpr unsigned WNDSTYLE_DISABLED = 0x40000000;

// A posted window message as the inner queue stores it: 16 bytes, four int32.
struct __INNER_MSG {
    int32_t handle;
    int32_t msg;
    int32_t wparam;
    int32_t lparam;
};
static_assert(sizeof(__INNER_MSG) == 16, "a posted message is 16 bytes");

// A window timer's function: handle, timer id, interval in ms, reserved (always 0).
typedef void (*timer_callback)(int handle, unsigned id, unsigned elapse_ms, int reserved);
