/*
 * Keeps one function pointer for the whole process and calls it only while it is set.
 */
#include "Classes/ScreenshotHook.h"

namespace vorlap {

namespace {
ScreenshotFunction g_screenshot = nullptr;
}

void setScreenshotFunction(ScreenshotFunction function) { g_screenshot = function; }

void takeScreenshot(const std::string& name) {
    if (g_screenshot) g_screenshot(name);
}

} // namespace vorlap
