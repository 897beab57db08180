#pragma once

#include "EngineScriptFixture.h"

#include "Classes/script_additions/LabelTTFExBindings.h"
#include "window/script/WndScript.h"

// The engine's script classes with the system's own on the `engine` namespace: Wnd with the window
// methods, and LabelTTFEx.
class ExtrasScriptFixture : public EngineScriptFixture {
protected:
    void registerBindings(engine::ScriptHost& h) override {
        addWndScriptClass();
        vorlap::addLabelTTFExScriptClass();
        EngineScriptFixture::registerBindings(h);
    }
};
