// The window layer's additions to the application object: the inner queue that every posted
// window message goes into, the per-frame pump, and the render thread's processor and logger.
#include "engine/app/Application.h"

#include "message_queue/MessageQueue.h"
#include "message_queue/processor_base.h"
#include "message_queue/QueueResult.h"
#include "message_queue/ThreadRegistry.h"
#include "window/InnerQueuePump.h"
#include "window/WndExports.h"

namespace engine {

namespace {

constexpr unsigned kInnerQueueBytes = 4096;

// Where WndPostMessage hands its records: the shared application's inner queue.
int post_to_shared_application(const __INNER_MSG* msg) {
    Application* application = Application::sharedApplication();
    if (!application) return QUEUE_NO_BUFFER;
    return application->PostInnerQueueMessage(const_cast<__INNER_MSG*>(msg));
}

} // namespace

Application::WindowLayerPart::WindowLayerPart() {
    ExtStartup();
    innerQueue = new CMessageQueue();
    innerQueue->InstallDefaultInner(kInnerQueueBytes);
    WndSetInnerQueueSink(&post_to_shared_application);
    mainThreadProcessor = new CProcessorBase();
    add_thread(mainThreadProcessor);
    mainThreadProcessor->init_log("log/mainthread", 0, 1, "WARN");
}

Application::WindowLayerPart::~WindowLayerPart() {
    // Released with the object rather than left for the process's end: the registry forgets the
    // processor first, so that nothing can reach it through the render thread afterwards.
    remove_thread(mainThreadProcessor);
    delete mainThreadProcessor;
    delete innerQueue;
}

int Application::pump_message() { return WndPumpOneMessage(m_windowLayer.innerQueue); }

int Application::pre_quit() { return 0; }

int Application::PostInnerQueueMessage(__INNER_MSG* msg) { return WndPostToInnerQueue(m_windowLayer.innerQueue, msg); }

int Application::init_log(const std::string& name, int print_file, int print_screen, const std::string& level) {
    return m_windowLayer.mainThreadProcessor->init_log(name, print_file, print_screen, level);
}

} // namespace engine
