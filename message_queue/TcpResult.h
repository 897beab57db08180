#pragma once

// Result codes of a TCP socket's data operations (TCPSocket.h). Nothing in the network layer
// throws; every outcome is one of these.
enum tcp_result : int {
    TCP_DONE = 0,
    TCP_NOT_CONNECTED = -1,  // status not connected, or no descriptor; nothing changed
    TCP_RECV_FULL = -2,      // the receive buffer is full and nothing can be compacted; socket open
    TCP_PEER_CLOSED = -3,    // the peer closed the connection; the socket is closed
    TCP_SEND_FULL = -4,      // the send buffer has no room for the data; nothing queued
    TCP_BAD_ARGUMENT = -5,   // null data or a length of 0
    TCP_SOCKET_ERROR = -6,   // receive: the socket is closed; send: status send error
};
