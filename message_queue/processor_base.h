#pragma once

#include "message_queue/LogImp.h"
#include "message_queue/ThreadBase.h"

#include <string>

// A thread object with a logger and an id. Library code on a thread registered with a processor
// logs through that processor's logger (ThreadLog.h).
class CProcessorBase : public CThreadBase {
public:
    // id -1.
    CProcessorBase();
    explicit CProcessorBase(int id);
    ~CProcessorBase() override;

    // Configures the logger from a path "<dir>/<name>" ("<name>" alone means the directory "./"):
    // file and screen output on when non-zero, and the levels of the level text. 0, or -1 for an
    // empty path (with a line on standard output) or a name too long for the logger.
    int init_log(const std::string& path, int file, int screen, const std::string& level);
    // Registers the calling thread, then configures the logger from CProcessorSettings with the
    // path "<settings name>_<id as %02d>" and logs the path at INFO. Returns 0.
    int InitInstance() override;

    int GetID() const { return m_id; }
    int SetID(int id) {
        m_id = id;
        return 0;
    }
    // The processor's logger.
    log_imp_t& logger() { return m_log; }

    // Capacity of the log path that InitInstance builds; a longer settings name is cut.
    static constexpr unsigned kLogPathCapacity = 128;

private:
    log_imp_t m_log;
    int m_id;
};
