#include "message_queue/ProcessorSettings.h"

namespace {
CProcessorSettings* g_settings = nullptr;
}

CProcessorSettings* CProcessorSettings::shareSettings() {
    if (!g_settings) g_settings = new CProcessorSettings();
    return g_settings;
}

void CProcessorSettings::shutDown() {
    delete g_settings;
    g_settings = nullptr;
}
