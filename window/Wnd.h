#pragma once

#include "engine/base/Ref.h"
#include "window/WndTypes.h"

// A window: every scene node is one. It holds a handle from the process-wide handle table for
// its lifetime, a style word and one message handler.
class Wnd : public engine::Ref {
public:
    Wnd();
    ~Wnd() override = 0;

    // The message handler; 0 means "not handled".
    virtual int OnWndMsg(unsigned msg, int wparam, int lparam);

    // Calls this window's OnWndMsg at once; no default processing follows. Returns 0.
    int SendMessage(unsigned msg, int wparam, int lparam);
    // Posts to the inner queue under this window's handle. Returns 0.
    int PostMessage(unsigned msg, int wparam, int lparam);
    // The nearest ancestor (never this window) whose style has WNDSTYLE_FRAME, or null.
    Wnd* GetParentFrame() const;
    // SendMessage on GetParentFrame() when there is one; nothing otherwise.
    void SendParentFrameMessage(unsigned msg, int wparam, int lparam);
    // Sets (or replaces) this window's timer `id`, firing every `elapse_ms` milliseconds; with no
    // callback it posts WNDMSG_TIMER to the window. Nothing for an unregistered window. Returns 0.
    int SetTimer(unsigned id, unsigned elapse_ms, timer_callback callback);
    // Removes this window's timer `id` if it has one. Returns 0.
    int KillTimer(unsigned id);
    // Registers this window for broadcasts (WndAddToMessageWnd). Returns 0.
    int AddToMessageWnd();

    // Replaces the whole style word (WNDSTYLE_* bits and the caller's own).
    void SetStyle(unsigned style) { m_style = style; }
    // The style word.
    unsigned GetStyle() const { return m_style; }
    // The window's handle, 0 when the table had none free.
    int GetHandle() const { return m_handle; }
    // Whether the handle table maps this window's handle to it (false for handle 0, and after
    // ExtShutdown for windows constructed before it).
    bool IsRegistered() const;

    // The window registered under `handle`, or null.
    static Wnd* FromHandle(int handle);

protected:
    // The window's parent in the scene, for the frame walk; a node answers its scene parent.
    virtual Wnd* GetParentWnd() const { return nullptr; }
    // Default processing of a posted WNDMSG_SHOW; a node shows or hides itself.
    virtual void OnDefaultShow(bool visible) { (void)visible; }

    friend int WndDefault(int handle, unsigned msg, int wparam, int lparam);

private:
    int m_handle;
    unsigned m_style = 0;
};
