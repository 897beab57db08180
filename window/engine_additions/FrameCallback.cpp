#include "window/FrameCallback.h"

#include "engine/app/Application.h"
#include "engine/director/Director.h"
#include "window/WndExports.h"

namespace engine {

void runFrame() {
    if (Application* application = Application::sharedApplication()) application->pump_message();
    WndTimerManagerUpdate();
    Director::getInstance()->mainLoop();
}

} // namespace engine
