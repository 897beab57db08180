#pragma once

#include <string>

namespace vorlap {

// How the game state takes the screenshot that goes with a share: the application's
// save_to_screen, which draws the running scene into the writable folder under `name` ("" means
// "screenshot.png"). The application installs it at start-up; until then a share goes out with
// whatever screenshot file is there.
using ScreenshotFunction = void (*)(const std::string& name);

// Installs the function; null removes it.
void setScreenshotFunction(ScreenshotFunction function);
// Calls the installed function; nothing when there is none.
void takeScreenshot(const std::string& name);

} // namespace vorlap
