#pragma once

#include <cstdint>

// How the loggers of processors started as threads are set up. A plain record: the application
// writes the fields directly before it starts processor threads. All zero when created.
class CProcessorSettings {
public:
    // The singleton, created zeroed on first use; any thread may call it.
    static CProcessorSettings* shareSettings();
    // Deletes the singleton; the next shareSettings() creates a fresh one. No thread may still
    // be using the record.
    static void shutDown();

    // Base of the processors' log paths ("<name>_<id>"); zero-terminated within the field.
    char name[128] = {};
    // Level text for the processors' loggers ("WARN", "DEBUG", ...).
    char level[36] = {};
    // Bit 0: file output, bit 1: screen output.
    uint32_t flags = 0;
};
