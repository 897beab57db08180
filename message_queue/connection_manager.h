#pragma once

#include "message_queue/ConnectionDetail.h"

#include <map>
#include <poll.h>
#include <vector>

// Receives the waiting bytes of a server's connection: a copy of the server id, the connection's
// receive buffer and its count of waiting bytes. It sets `consumed` (0 on entry) to the number of
// bytes it used; the rest stay waiting and are offered again with the next data. The result is
// not used.
typedef int (*recv_callback)(void* context, unsigned& server_id, char* data, unsigned length, unsigned& consumed);
// Called with each server id in ascending order; a non-zero result stops the walk.
typedef int (*enum_server_callback)(void* context, int server_id);

// A table of client connections to servers, each under a server id (type << 24) | index. It
// connects them, polls them all for incoming bytes in one short wait and hands each one's waiting
// bytes to a callback, sends to a server by id, and reconnects connections that dropped or stayed
// idle longer than the time-out. It starts no thread: one thread owns it and calls everything
// (typically a processor thread's loop calling recv and refresh), and its events are logged
// through the logger of the processor registered for that thread (none registered: no lines).
//
// A callback may add, remove or send to servers while recv or enum_server walks the table.
class CConnectionManager {
public:
    static constexpr int kDefaultTimeOutSeconds = 18;
    static constexpr int kConnectTimeoutMs = 5000;
    static constexpr int kReconnectTimeoutMs = 100;
    static constexpr long kPollWaitNanoseconds = 100000;

    // The server id of a type and an index.
    static unsigned server_id(unsigned char type, unsigned short index) { return (static_cast<unsigned>(type) << 24) | index; }

    // An empty table, time-out 18 s.
    CConnectionManager();
    // shut_down().
    ~CConnectionManager();

    CConnectionManager(const CConnectionManager&) = delete;
    CConnectionManager& operator=(const CConnectionManager&) = delete;

    // The connection of `id`, entered unconnected (addresses 0, keep-alive on, never active) when
    // the id is new.
    CTCPConnection* add_server(unsigned id);
    // Connects the server (type, index) to server_ip:server_port (network order, host order),
    // from local_ip:local_port when local_ip is given, waiting up to 5 s: 0, or -1 for an id not
    // in the table or a failure. The addresses are stored for later reconnects.
    int connect_server(unsigned char type, unsigned short index, unsigned long server_ip, unsigned short server_port,
                       const char* local_ip, unsigned short local_port);
    // Reconnects a server whose connection is down, waiting up to 100 ms: 0 only when it
    // reconnected now; -1 for an id not in the table, a connection that is up (nothing done), or
    // a failed reconnect.
    int ensure_connection(unsigned id);
    int ensure_connection(unsigned char type, unsigned short index);
    // Reconnects, in ascending id order, every connection that is down or idle for the time-out
    // (keep-alive entries). Attempt i writes reconnected[i] and either ok[i] or failed[i] (each
    // list when given); the caller sizes and clears them. Returns 0.
    int refresh(unsigned* reconnected, unsigned* ok, unsigned* failed);
    // One poll of all connected connections with a wait of at most 100 µs; each ready one is read
    // until it would block and its waiting bytes are offered to `callback`, also after a receive
    // error (the bytes that came before it). Returns 0.
    int recv(recv_callback callback, void* context);
    // The connection's send_data result (tcp_result); TCP_NOT_CONNECTED for an id not in the
    // table.
    int send(unsigned id, const char* data, unsigned length);
    int send(unsigned char type, unsigned short index, const char* data, unsigned length);
    // The connection of an id, or null.
    CTCPConnection* get_connection(unsigned id);
    CTCPConnection* get_connection(unsigned char type, unsigned short index);
    // Calls `callback` with each id in ascending order until it returns non-zero. Returns 0.
    int enum_server(enum_server_callback callback, void* context);
    // Idle time-out in seconds; 0 or below: only dropped connections are reconnected. Returns 0.
    int set_time_out(int seconds);
    // Idle time-out in seconds.
    int get_time_out() const { return m_timeOut; }
    // Deletes the connection (closing its socket) and the entry; nothing for an unknown id.
    void remove_server(unsigned id);
    // Deletes every connection and empties the table. Returns 0.
    int shut_down();

private:
    // Reconnects an entry from its stored local address, waiting up to 100 ms: true on success.
    bool reconnect(stConnectionDetail& detail);
    // Reads the connection of `id`, when it still has descriptor `fd`, and offers its bytes.
    void receive_from(unsigned id, int fd, recv_callback callback, void* context);

    std::map<unsigned, stConnectionDetail> m_table;
    int m_timeOut = kDefaultTimeOutSeconds;
    // The poll set of recv and the ids it stands for, kept between calls to spare an allocation.
    std::vector<struct pollfd> m_pollSet;
    std::vector<unsigned> m_pollIds;
};
