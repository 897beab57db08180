#pragma once

#include "message_queue/TCPSocket.h"

// A client TCP socket that remembers the server it connects to. The connection manager owns one
// per server. Its connect_to forms take the local address and connect to the stored server; the
// socket's own forms stay reachable through get_socket().
class CTCPConnection : public CTCPSocket {
public:
    // Closed socket, server address 0:0.
    CTCPConnection();
    // Adopts a connected descriptor; the address becomes the descriptor's local address (for an
    // accepted connection, the server's own), 0:0 when it cannot be read.
    explicit CTCPConnection(int fd);

    // Stores the server address: ip in network byte order, port in host order. Returns 0; -1 for
    // an ip wider than 32 bits (nothing stored).
    int initialize(unsigned long ip, unsigned short port);

    // The socket part.
    CTCPSocket* get_socket() { return this; }
    // Server address, network byte order.
    unsigned get_ip() const { return m_ip; }
    // Server port, host order.
    unsigned short get_port() const { return m_port; }

    // Opens a client socket (bound to local_ip when given, any port) and connects it to the
    // stored server: 0, or -1 when either step fails.
    int connect_to(const char* local_ip, bool nonblocking, int timeout_ms);
    // The same, bound to local_ip:local_port.
    int connect_to(const char* local_ip, unsigned short local_port, bool nonblocking, int timeout_ms);
    // Opens a listening socket on ip:port (CTCPSocket::open_as_server).
    int listen_on(unsigned short port, const char* ip);

private:
    unsigned m_ip = 0;
    unsigned short m_port = 0;
};
