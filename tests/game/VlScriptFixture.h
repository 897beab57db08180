#pragma once

// A started script host with the engine's bindings and `vl`, over the game state of a fresh
// player in a temporary writable folder, with the game clock set by the test. Scripts come from
// a package packed at test time.

#include "EngineScriptFixture.h"
#include "PackedPackage.h"

#include <cstdint>
#include <string>

class VlScriptFixture : public EngineScriptFixture {
protected:
    // 2024-03-05 12:00:00 UTC as system time.
    static constexpr int64_t kNoon = 1709640000;

    void SetUp() override;
    void TearDown() override;
    void registerBindings(engine::ScriptHost& h) override;

    // Packs the package and runs its script `path`; false (with the reason logged) when either
    // fails.
    bool packAndRun(const std::string& path);

    vorlap_test::PackedPackage package;
    int64_t systemSeconds = kNoon;
};
