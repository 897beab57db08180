/*
 * Looks up the calling thread's registered object on each call and hands the arguments to its
 * logger; an object of another class gives -1, as none does.
 */
#include "message_queue/ThreadLog.h"

#include "message_queue/processor_base.h"
#include "message_queue/ThreadRegistry.h"

int mq_thread_log(unsigned level, const char* source_file, unsigned source_line, const char* format, ...) {
    CProcessorBase* processor = dynamic_cast<CProcessorBase*>(get_thread());
    if (!processor) return -1;
    va_list args;
    va_start(args, format);
    const int r = processor->logger().log_v(level, source_file, source_line, format, args);
    va_end(args);
    return r;
}
