#pragma once

#include "ScriptFixture.h"
#include "TempFolder.h"

#include "engine/director/Director.h"

// A started script host with the engine's bindings, installed as the engine's script engine, a
// director on the virtual clock (1/60 s a frame) and a temporary writable folder.
class EngineScriptFixture : public ScriptFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    void registerBindings(engine::ScriptHost& h) override;

    // Runs `count` frames of the director's main loop.
    void frames(int count);
    // Makes `object`'s script object the global `name`.
    void defineGlobal(const char* name, engine::Ref* object);

    engine::Director* director = nullptr;
    vorlap_test::TempFolder writable;
};
