#include "message_queue/ProcessorSettings.h"

#include <mutex>

namespace {
// Processor threads that start together all ask for the record: one of them creates it, and the
// others must see it whole.
std::mutex g_settings_lock;
CProcessorSettings* g_settings = nullptr;
} // namespace

CProcessorSettings* CProcessorSettings::shareSettings() {
    std::lock_guard<std::mutex> lock(g_settings_lock);
    if (!g_settings) g_settings = new CProcessorSettings();
    return g_settings;
}

void CProcessorSettings::shutDown() {
    std::lock_guard<std::mutex> lock(g_settings_lock);
    delete g_settings;
    g_settings = nullptr;
}
