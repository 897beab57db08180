#pragma once

#include <sys/socket.h>

// Descriptor settings and the timed connect of the network layer (IPv4, BSD sockets). Descriptors
// are ints; a negative one is invalid. Nothing here logs: every failure is the result.

// Adds the non-blocking flag to the descriptor's status flags: 0, or -1 when reading or writing
// the flags fails.
int set_non_block(int fd);
// Sets the receive and then the send buffer size to `size` bytes: 0, or -1 for a negative fd or
// when either setting fails.
int set_socket_buffer_size(int fd, int size);
// Kept for callers of the interface; there is nothing to list. Returns 0.
int get_nic_addrs();

// Connects `fd` to `address`, waiting at most `timeout_ms` milliseconds for the connection to
// complete: 0 when connected, -1 otherwise. The descriptor is made non-blocking for the attempt
// and its earlier status flags are restored once it is connected.
//
// On failure the descriptor is sometimes closed and sometimes not: it is left open for a negative
// time-out or a null address, when its flags cannot be read or set, and when the connect fails at
// once (the descriptor then stays non-blocking); it is closed when the wait runs out or fails,
// when the socket reports a connect error, or when its pending error or earlier flags cannot be
// read back or restored. `closed`, when given, says which happened, so that a
// caller closes each descriptor exactly once.
int connect_nonblock(int fd, const struct sockaddr* address, socklen_t length, int timeout_ms, bool* closed = nullptr);
