#pragma once

#include "message_queue/LogImp.h"

// Library code logs through the logger of the processor registered for the calling thread, with
// its own source file and line. A thread without a registered processor logs nothing.
int mq_thread_log(unsigned level, const char* source_file, unsigned source_line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

#define MQ_LOG_FATAL(...) mq_thread_log(LOG_LEVEL_FATAL, __FILE__, __LINE__, __VA_ARGS__)
#define MQ_LOG_ERROR(...) mq_thread_log(LOG_LEVEL_ERROR, __FILE__, __LINE__, __VA_ARGS__)
#define MQ_LOG_WARN(...) mq_thread_log(LOG_LEVEL_WARN, __FILE__, __LINE__, __VA_ARGS__)
#define MQ_LOG_NOTICE(...) mq_thread_log(LOG_LEVEL_NOTICE, __FILE__, __LINE__, __VA_ARGS__)
#define MQ_LOG_INFO(...) mq_thread_log(LOG_LEVEL_INFO, __FILE__, __LINE__, __VA_ARGS__)
#define MQ_LOG_DEBUG(...) mq_thread_log(LOG_LEVEL_DEBUG, __FILE__, __LINE__, __VA_ARGS__)
#define MQ_LOG_TRACE(...) mq_thread_log(LOG_LEVEL_TRACE, __FILE__, __LINE__, __VA_ARGS__)
