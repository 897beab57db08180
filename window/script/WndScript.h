#pragma once

#include <jsapi.h>

// The window layer's script glue: the script class `Wnd` on the `engine` namespace, and the window
// methods of the engine's script classes (the node's getParentFrame, the menu item's getCommand
// and setCommand, the menu's getChildByCmd, the layer's doModal and EndDialog).

// Has register_engine_classes define all of it after the engine's own classes. Call once before
// the script host starts; later calls add nothing.
void addWndScriptClass();

// What that registration runs, in this order; each returns false with an exception pending.
// Defines `Wnd` on `ns`: no parent prototype, a constructor that refuses, no properties.
bool defineWndScriptClass(JSContext* cx, JS::HandleObject ns);
// Adds the six window methods to the engine's node, menu item, menu and layer classes.
bool addWindowMethodsToEngineClasses(JSContext* cx);
