/*
 * Gives a thread object its own log, named after the shared settings and the processor id.
 * InitInstance builds the path and passes it to init_log, which splits it and sets up the logger.
 * An id set after InitInstance does not change the log name.
 */
#include "message_queue/processor_base.h"

#include "message_queue/ProcessorSettings.h"
#include "message_queue/ThreadLog.h"
#include "message_queue/ThreadRegistry.h"

#include <cstdio>
#include <cstring>

CProcessorBase::CProcessorBase() : CProcessorBase(-1) {}

CProcessorBase::CProcessorBase(int id) : m_id(id) {}

CProcessorBase::~CProcessorBase() = default;

int CProcessorBase::init_log(const std::string& path, int file, int screen, const std::string& level) {
    // The last slash divides the path: "logs/game_03" gives the directory "logs" and the name
    // "game_03".
    const size_t slash = path.rfind('/');
    std::string directory, name;
    if (slash == std::string::npos) {
        if (path.empty()) {
            std::printf("init_log: path is empty\n");
            std::fflush(stdout);
            return -1;
        }
        directory = "./";
        name = path;
    } else {
        directory = path.substr(0, slash);
        name = path.substr(slash + 1);
    }
    // A directory that cannot be created shows when the file is opened; a name that does not fit
    // is refused here.
    m_log.set_path(directory.c_str());
    const int named = m_log.set_filename(name.c_str());
    m_log.enable_print_file(file != 0);
    m_log.enable_print_screen(screen != 0);
    m_log.enable_log_levels_from_text(level.c_str());
    return named == 0 ? 0 : -1;
}

int CProcessorBase::InitInstance() {
    // Must come first: it registers the calling thread, without which the MQ_LOG_INFO below would
    // find no logger.
    CThreadBase::InitInstance();
    const CProcessorSettings* settings = CProcessorSettings::shareSettings();
    // Room for the longest suffix, "_-2147483648", so suffix_length is the length really stored.
    char suffix[16];
    const int suffix_length = std::snprintf(suffix, sizeof suffix, "_%02d", m_id);
    // The name is cut rather than the suffix, so ids stay distinguishable: id 3 gives "_03" and
    // leaves 128 - 1 - 3 = 124 characters.
    const int name_room = static_cast<int>(kLogPathCapacity) - 1 - suffix_length;
    // The length is bounded by the array, so a name that fills it without a terminator is not read
    // past its end; the level below is treated alike.
    const int name_length = static_cast<int>(strnlen(settings->name, sizeof settings->name));
    char path[kLogPathCapacity];
    std::snprintf(path, sizeof path, "%.*s%s", name_length < name_room ? name_length : name_room, settings->name, suffix);
    const size_t level_length = strnlen(settings->level, sizeof settings->level);
    // Bit 0 of the flags turns on file output and bit 1 screen output: 2 means screen only, 3
    // both.
    init_log(path, settings->flags & 1, (settings->flags >> 1) & 1, std::string(settings->level, level_length));
    MQ_LOG_INFO("set log path %s", path);
    return 0;
}
