// The script class Wnd: messages, the frame, the style word and timers of a window. Window script
// objects come from Wnd.FromHandle and GetParentFrame, each with the script class of the native
// object's own class (a layer comes back as a layer).
#include "window/script/WndScript.h"

#include "engine/script/BindingThunks.h"
#include "engine/script/ClassBinder.h"
#include "window/Wnd.h"

#include <cstdint>

namespace {

using namespace engine::script;

int sendParentFrameMessage(Wnd* self, uint32_t msg, int32_t wparam, int32_t lparam) {
    self->SendParentFrameMessage(msg, wparam, lparam);
    return 0;
}
// Scripts hand the style word as a signed 32-bit value: -1 sets every bit.
void setStyle(Wnd* self, int32_t style) { self->SetStyle(static_cast<uint32_t>(style)); }
// ...and read it back signed: a word with bit 31 set reads negative.
int32_t getStyle(Wnd* self) { return static_cast<int32_t>(self->GetStyle()); }

const FunctionEntry kWndMethods[] = {
    {"PostMessage", method<&Wnd::PostMessage>, 3},
    {"GetParentFrame", method<&Wnd::GetParentFrame>, 0},
    {"SendParentFrameMessage", methodOf<&sendParentFrameMessage>, 3},
    {"SetStyle", methodOf<&setStyle>, 1},
    {"KillTimer", method<&Wnd::KillTimer>, 1},
    {"GetStyle", methodOf<&getStyle>, 0},
    {"SendMessage", method<&Wnd::SendMessage>, 3},
    // The window's own handler only: no default processing follows.
    {"OnWndMsg", method<&Wnd::OnWndMsg>, 3},
};
const FunctionEntry kWndStatics[] = {
    {"FromHandle", staticFunction<&Wnd::FromHandle>, 1},
};

} // namespace

bool defineWndScriptClass(JSContext* cx, JS::HandleObject ns) {
    // A native window exists only as part of a node: `new Wnd` ends the script without making one.
    return ClassBinder<Wnd>("Wnd", "window")
        .constructor(refusingConstructor)
        .methods(kWndMethods)
        .statics(kWndStatics)
        .define(cx, ns) != nullptr;
}
