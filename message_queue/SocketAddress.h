#pragma once

#include <netinet/in.h>

// IPv4 address conversions of the network layer. Addresses are 32-bit values in network byte
// order, as the system's address structures hold them; ports are 16-bit values in host order.
// Nothing here logs: every failure is the result.

// Writes "%u.%u.%u.%u" of the four address bytes into `text`: `text`, or null when the text would
// not fit in `size` bytes with its terminator (or an argument is null). The first argument (an
// address family) is not used.
char* inet_ntop4(int family, const unsigned char* address, char* text, unsigned size);
// out := the system's dotted-text conversion of `text` (the all-ones address for a text that is
// not an address, or a null text); returns that value. The first argument is not used.
in_addr_t inet_p4ton(int family, const char* text, struct in_addr* out);
// 0 and out := the address of a dotted IPv4 text; -1 for a null text or out, or a text that is
// not a dotted IPv4 address (out untouched). "255.255.255.255" is an address like any other.
int ip_string_to_addr(const char* text, unsigned* out);
// 0 and the dotted text of `address` in `buffer`; -1 for a null buffer or a size below 16.
int ip_addr_to_string(unsigned address, char* buffer, int size);
// 0 and "<dotted address>:<port>" in `buffer`, cut to size - 1 characters and terminated; -1 for
// a null address or buffer, or a size below 1.
int socket_address_to_string(const struct sockaddr_in* address, char* buffer, int size);

// A cleared IPv4 socket address for `address` (network order) and `port` (host order).
struct sockaddr_in make_socket_address(unsigned address, unsigned short port);
