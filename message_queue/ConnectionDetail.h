#pragma once

#include "message_queue/TCPConnection.h"

#include <ctime>
#include <memory>

// One server entry of the connection manager.
struct stConnectionDetail {
    // The connection, owned: removing the entry deletes it and so closes its socket.
    std::unique_ptr<CTCPConnection> connection;
    // Server address, network byte order.
    unsigned server_ip = 0;
    // Server port, host order.
    unsigned short server_port = 0;
    // Local address to bind, network byte order; 0: none.
    unsigned local_ip = 0;
    // Local port, host order; 0: any.
    unsigned short local_port = 0;
    // 1: the idle time-out applies to this entry.
    unsigned char keep_alive = 1;
    // Time of the last successful connect or receive, seconds since the epoch; 0 at first.
    time_t last_active = 0;
};
