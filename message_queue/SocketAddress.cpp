/*
 * Converts IPv4 addresses between dotted text, 32-bit network-order values and socket address
 * structures. Each function works on its arguments alone and reports failure through its result;
 * socket_address_to_string builds on ip_addr_to_string for the address part.
 */
#include "message_queue/SocketAddress.h"

#include <arpa/inet.h>
#include <cstdio>
#include <cstring>

char* inet_ntop4(int, const unsigned char* address, char* text, unsigned size) {
    if (!address || !text) return nullptr;
    char formatted[sizeof "255.255.255.255"];
    const int n = std::snprintf(formatted, sizeof formatted, "%u.%u.%u.%u", address[0], address[1], address[2], address[3]);
    if (n < 0 || static_cast<unsigned>(n) >= size) return nullptr;
    std::memcpy(text, formatted, static_cast<size_t>(n) + 1);
    return text;
}

in_addr_t inet_p4ton(int, const char* text, struct in_addr* out) {
    const in_addr_t value = text ? inet_addr(text) : INADDR_NONE;
    if (out) out->s_addr = value;
    return value;
}

int ip_string_to_addr(const char* text, unsigned* out) {
    if (!text || !out) return -1;
    // Parsing into a local keeps *out unchanged when the text is rejected.
    struct in_addr parsed;
    // inet_pton takes only the four-part dotted form, and tells the all-ones address apart from
    // a failure, which inet_addr cannot.
    if (inet_pton(AF_INET, text, &parsed) != 1) return -1;
    *out = parsed.s_addr;
    return 0;
}

int ip_addr_to_string(unsigned address, char* buffer, int size) {
    if (!buffer || size < INET_ADDRSTRLEN) return -1;
    struct in_addr value;
    value.s_addr = address;
    return inet_ntop(AF_INET, &value, buffer, static_cast<socklen_t>(size)) ? 0 : -1;
}

int socket_address_to_string(const struct sockaddr_in* address, char* buffer, int size) {
    if (!address || !buffer || size < 1) return -1;
    char ip[INET_ADDRSTRLEN];
    if (ip_addr_to_string(address->sin_addr.s_addr, ip, sizeof ip) != 0) return -1;
    // The longest result is 15 address characters, a colon and 5 port digits, so 22 bytes with the
    // terminator avoid any cut.
    std::snprintf(buffer, static_cast<size_t>(size), "%s:%d", ip, ntohs(address->sin_port));
    return 0;
}

struct sockaddr_in make_socket_address(unsigned address, unsigned short port) {
    struct sockaddr_in result;
    std::memset(&result, 0, sizeof result);
    result.sin_family = AF_INET;
    result.sin_port = htons(port);
    // The address is already in network order and is stored as it is; only the port needed
    // swapping.
    result.sin_addr.s_addr = address;
    return result;
}
