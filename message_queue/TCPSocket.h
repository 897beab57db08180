#pragma once

#include "message_queue/TcpResult.h"

#include <sys/select.h>

// One IPv4 TCP socket with a receive buffer and a send buffer inside the object, so that a
// single-threaded caller can poll many sockets without blocking: recv_data drains the socket into
// the receive buffer until it would block, and a send that would block parks the unsent bytes in
// the send buffer, which the next send_data flushes first. Nothing is allocated per read or
// write. Framing of the byte stream is the caller's (PacketHeader.h gives the headers).
//
// No lock: one thread at a time uses a socket. Nothing here logs; results are tcp_result codes
// (TcpResult.h) or 0 / -1. A descriptor is valid from 0 up; -1 means none.
class CTCPSocket {
public:
    static constexpr int kRecvBufferSize = 65537;
    static constexpr int kSendBufferSize = 65536;
    static constexpr int kListenBacklog = 15;

    enum socket_type : int { TYPE_SERVER = 0, TYPE_CLIENT = 1 };
    enum socket_status : int { STATUS_CLOSED = 0, STATUS_OPENED = 1, STATUS_CONNECTED = 2, STATUS_SEND_ERROR = 3 };

    // A server-type socket without descriptor, closed.
    CTCPSocket();
    // Adopts a connected descriptor: a client-type socket, connected. The descriptor is used in
    // the blocking mode it has.
    explicit CTCPSocket(int fd);
    // Closes the descriptor.
    virtual ~CTCPSocket();

    CTCPSocket(const CTCPSocket&) = delete;
    CTCPSocket& operator=(const CTCPSocket&) = delete;

    // Closes the descriptor when there is one; fd -1, status closed. The buffers keep their bytes.
    void close_socket();
    // The descriptor, -1 when none.
    int get_fd() const { return m_fd; }
    // STATUS_CLOSED, STATUS_OPENED (created, maybe bound or listening, not connected),
    // STATUS_CONNECTED or STATUS_SEND_ERROR.
    int get_status() const { return m_status; }
    // TYPE_SERVER (listening) or TYPE_CLIENT (client or accepted connection).
    int get_type() const { return m_type; }

    // Closes what was open, then creates a listening socket on `ip` (dotted text; any address
    // when null) and `port` with address reuse, a backlog of 15, non-blocking: 0, or -1 (closed).
    int open_as_server(unsigned short port, const char* ip);
    // Closes what was open, then creates a client socket, bound to local_ip:local_port (port 0:
    // the system chooses) only when `local_ip` is given: 0, or -1 (closed).
    int open_as_client(const char* local_ip, unsigned short local_port);
    // Connects an opened client socket to ip:port, waiting at most timeout_ms, and leaves it
    // non-blocking when `nonblocking` (else in the mode it had): 0, or -1. Refused without any
    // change for a null or malformed ip, a socket that is not an opened client, or one without
    // descriptor; a failed connect closes the socket (its descriptor exactly once).
    int connect_to(const char* ip, unsigned short port, bool nonblocking, int timeout_ms);
    // The same with the address as a 32-bit value in network byte order.
    int connect_to(unsigned long ip, unsigned short port, bool nonblocking, int timeout_ms);
    // Adopts an accepted descriptor: closes the one held before, client type, connected, buffers
    // reset, made non-blocking. 0, or -1 for a negative fd or one that cannot be made
    // non-blocking (nothing changed).
    int accept_fd(int fd);

    // Adds a connected socket's descriptor to `set`: 0. A socket with a descriptor that is not
    // connected is closed: -1. No descriptor: 0. -1 for a null set, and for a descriptor at or
    // above the set's limit (FD_SETSIZE), which is left open and not added.
    int add_fd_set(fd_set* set);
    // 1 when `set` is given and the socket is connected with its descriptor in the set; else 0.
    int is_fd_ready(fd_set* set) const;

    // Reads what the socket has until it would block, compacting the buffer when its end is
    // reached: TCP_DONE, TCP_NOT_CONNECTED, TCP_RECV_FULL (the bytes read so far are kept),
    // TCP_PEER_CLOSED or TCP_SOCKET_ERROR (both close the socket; the bytes read before stay
    // waiting).
    int recv_data();
    // Sends pending bytes first, then `data`; what would block is kept in the send buffer.
    // TCP_DONE when the data was sent or queued; TCP_BAD_ARGUMENT, TCP_NOT_CONNECTED,
    // TCP_SEND_FULL (nothing of the data sent or queued), TCP_SOCKET_ERROR (status send error;
    // also when only a part of a message longer than the send buffer could go out, as the stream
    // then holds a cut message).
    int send_data(const char* data, unsigned length);

    // The waiting received bytes (get_recv_length() of them).
    char* get_recv_buffer() { return m_recvBuffer + m_recvHead; }
    // Number of received bytes waiting.
    int get_recv_length() const { return m_recvTail - m_recvHead; }
    // Number of bytes waiting in the send buffer for the next send_data.
    int get_send_length() const { return m_sendTail - m_sendHead; }
    // Removes the first n waiting bytes (all when fewer wait), copying them to `out` when it is
    // not null; the rest moves to the start of the buffer.
    void fetch(char* out, unsigned n);

protected:
    void reset_buffers();

private:
    // Creates a TCP socket, closing what was open: true, or false with fd -1 and status closed.
    bool create_socket();
    // Queues `data` behind the pending bytes: TCP_DONE or TCP_SEND_FULL.
    int queue_behind(const char* data, unsigned length);

    int m_type = TYPE_SERVER;
    int m_fd = -1;
    int m_status = STATUS_CLOSED;
    int m_recvHead = 0;
    int m_recvTail = 0;
    // One byte over 64 KiB, as the layout has always had it.
    char m_recvBuffer[kRecvBufferSize];
    int m_sendHead = 0;
    int m_sendTail = 0;
    char m_sendBuffer[kSendBufferSize];
};
