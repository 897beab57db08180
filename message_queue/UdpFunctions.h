#pragma once

// The UDP functions of the network layer (IPv4). Ports are in host order. Nothing here logs:
// every failure is the result.

// A new UDP socket bound to `port` on `ip` (dotted text) or on any address when `ip` is null,
// made non-blocking first when `nonblocking` is 1: its descriptor, or -1 for port 0, an ip text
// that is not an address, or a failure to create, configure or bind it (the socket is then
// closed).
int create_udp_socket(unsigned short port, int nonblocking, const char* ip);
// Receives one datagram of at most `size` bytes: the byte count, with the sender's dotted address
// in `ip` (cut to ip_size - 1 characters and terminated) and its port in `*port` (when port is
// not null). A receive that would block writes the all-zero address "0.0.0.0" and port 0 and
// returns -1. -1 with nothing written for a null buffer or ip, a negative fd, a size or ip_size
// below 1, or any other failure.
int recv_data_from(int fd, void* buffer, int size, char* ip, int ip_size, unsigned short* port);
// Sends `length` bytes as one datagram to ip:port: the byte count; -1 for null data or ip, a
// negative fd, a length below 1, an ip text that is not an address, or a failed send.
int send_data_to(int fd, const void* data, int length, const char* ip, unsigned short port);
