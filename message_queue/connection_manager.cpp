/*
 * Keeps the server connections in an ordered map and finds them by id on each call. An entry must
 * be added before it can be connected; connecting stores the addresses that reconnect, shared by
 * ensure_connection and refresh, uses later. recv collects the descriptors first and reads
 * afterwards, so callbacks can change the map, and receive_from looks each entry up again.
 * Successful connects and reads that bring the connection forward stamp last_active, from which
 * refresh measures idleness; sending does not.
 */
#include "message_queue/connection_manager.h"

#include "message_queue/SocketAddress.h"
#include "message_queue/SystemClock.h"
#include "message_queue/ThreadLog.h"

#include <netinet/in.h>

namespace {

// The dotted text of an address for the log lines.
struct IpText {
    // Falls back to empty text, so that the log lines get a terminated string even when the
    // conversion fails.
    explicit IpText(unsigned address) {
        if (ip_addr_to_string(address, text, sizeof text) != 0) text[0] = '\0';
    }
    char text[INET_ADDRSTRLEN];
};

} // namespace

CConnectionManager::CConnectionManager() = default;

CConnectionManager::~CConnectionManager() {
    shut_down();
}

CTCPConnection* CConnectionManager::add_server(unsigned id) {
    auto found = m_table.find(id);
    // An id already in the table keeps its connection and addresses; adding it again changes
    // nothing.
    if (found != m_table.end()) return found->second.connection.get();
    stConnectionDetail& detail = m_table[id];
    detail.connection = std::make_unique<CTCPConnection>();
    MQ_LOG_INFO("add server id(0x%x) ok!", id);
    return detail.connection.get();
}

int CConnectionManager::connect_server(unsigned char type, unsigned short index, unsigned long server_ip,
                                       unsigned short server_port, const char* local_ip, unsigned short local_port) {
    // Type 2 and index 5 give the id 0x02000005. The entry must already have been made by
    // add_server.
    auto found = m_table.find(server_id(type, index));
    if (found == m_table.end()) return -1;
    stConnectionDetail& detail = found->second;
    if (detail.connection->initialize(server_ip, server_port) != 0) return -1;
    // 0 stands for no local address, also when the text cannot be converted; reconnect then passes
    // null. The connect below still gets the caller's own text.
    unsigned local = 0;
    if (!local_ip || ip_string_to_addr(local_ip, &local) != 0) local = 0;
    // Stored before the attempt, so that after a failed connect the entry can still be retried by
    // ensure_connection or refresh.
    detail.local_ip = local;
    detail.local_port = local_port;
    detail.server_ip = static_cast<unsigned>(server_ip);
    detail.server_port = server_port;

    const IpText ip(detail.server_ip);
    if (detail.connection->connect_to(local_ip, local_port, true, kConnectTimeoutMs) != 0) {
        MQ_LOG_ERROR("connect to server(%s:%d) fail!", ip.text, detail.server_port);
        return -1;
    }
    MQ_LOG_INFO("connect to server(%s:%d) ok!", ip.text, detail.server_port);
    detail.last_active = mq::current_time();
    return 0;
}

bool CConnectionManager::reconnect(stConnectionDetail& detail) {
    char local[INET_ADDRSTRLEN];
    // The address is kept as a number and turned back into text for connect_to. The local port is
    // passed on even when no address is.
    const bool bind_local = detail.local_ip != 0 && ip_addr_to_string(detail.local_ip, local, sizeof local) == 0;
    return detail.connection->connect_to(bind_local ? local : nullptr, detail.local_port, true, kReconnectTimeoutMs) == 0;
}

int CConnectionManager::ensure_connection(unsigned id) {
    auto found = m_table.find(id);
    if (found == m_table.end()) return -1;
    stConnectionDetail& detail = found->second;
    CTCPConnection& connection = *detail.connection;
    // Both tests are needed for a connection to count as up: the connected status and a valid
    // descriptor. -1 therefore does not by itself mean that the server is unreachable.
    if (connection.get_status() == CTCPSocket::STATUS_CONNECTED && connection.get_fd() >= 0) return -1;

    const IpText ip(detail.server_ip);
    MQ_LOG_WARN("connection to (%d) ip(%s) port(%d) status(%d), so reconnect!", static_cast<int>(id), ip.text,
                detail.server_port, connection.get_status());
    if (!reconnect(detail)) {
        MQ_LOG_WARN("connect to server(%s:%d) fail!", ip.text, detail.server_port);
        return -1;
    }
    MQ_LOG_INFO("connect to server(%s:%d) ok!", ip.text, detail.server_port);
    detail.last_active = mq::current_time();
    return 0;
}

int CConnectionManager::ensure_connection(unsigned char type, unsigned short index) {
    return ensure_connection(server_id(type, index));
}

int CConnectionManager::refresh(unsigned* reconnected, unsigned* ok, unsigned* failed) {
    // Read once for the whole walk, so each entry is measured against, and stamped with, the time
    // at which the walk began, however long the reconnects take.
    const time_t now = mq::current_time();
    unsigned attempt = 0;
    for (auto& [id, detail] : m_table) {
        const CTCPConnection& connection = *detail.connection;
        // Without keep-alive the idle time is 0, which never reaches a time-out above 0, so such
        // an entry is reconnected only when it is down. With the time-out at 18, an entry last
        // active at 100 is left alone at 117 and reconnected at 118.
        const time_t idle = detail.keep_alive ? now - detail.last_active : 0;
        const bool down = connection.get_status() != CTCPSocket::STATUS_CONNECTED || connection.get_fd() < 0;
        if (!down && !(m_timeOut > 0 && idle >= m_timeOut)) continue;

        // The same line whether the connection dropped or went idle.
        MQ_LOG_INFO("server id(h[%d],l[%d]) timeout! reconnecting...", static_cast<int>(id & 0xFFFF0000u),
                    static_cast<int>(id & 0xFFFFu));
        // The three lists share one index, which leaves gaps in ok and failed. If 3 and 9 are due,
        // 3 succeeds and 9 fails, then reconnected is {3, 9}, ok[0] is 3 and failed[1] is 9, while
        // ok[1] and failed[0] are not written. Each list given needs room for as many entries as
        // the table has.
        if (reconnected) reconnected[attempt] = id;
        const IpText ip(detail.server_ip);
        if (reconnect(detail)) {
            MQ_LOG_INFO("connect to server(%s:%d) ok!", ip.text, detail.server_port);
            // Only a success restarts the idle time; a failed entry keeps its old stamp.
            detail.last_active = now;
            if (ok) ok[attempt] = id;
        } else {
            MQ_LOG_WARN("connect to server(%s:%d) failed!", ip.text, detail.server_port);
            if (failed) failed[attempt] = id;
        }
        ++attempt;
    }
    return 0;
}

int CConnectionManager::recv(recv_callback callback, void* context) {
    // The kept vectors are taken for this call, so that a callback that calls recv again works on
    // vectors of its own.
    std::vector<struct pollfd> poll_set = std::move(m_pollSet);
    std::vector<unsigned> poll_ids = std::move(m_pollIds);
    // The vectors still hold the previous call's entries; clearing them keeps their capacity for
    // reuse.
    poll_set.clear();
    poll_ids.clear();
    for (const auto& [id, detail] : m_table) {
        const CTCPConnection& connection = *detail.connection;
        if (connection.get_status() != CTCPSocket::STATUS_CONNECTED || connection.get_fd() < 0) continue;
        // Both vectors grow together, so poll_ids[i] is the server of poll_set[i].
        poll_set.push_back({connection.get_fd(), POLLIN, 0});
        poll_ids.push_back(id);
    }
    // ppoll rather than select: no limit on descriptor numbers, and a wait finer than a millisecond.
    const struct timespec wait = {0, kPollWaitNanoseconds};
    // With nothing connected there is no wait at all, so a loop around recv needs a pause of its
    // own. A failed ppoll is treated like one that timed out.
    if (!poll_set.empty() && ppoll(poll_set.data(), poll_set.size(), &wait, nullptr) > 0) {
        for (size_t i = 0; i < poll_set.size(); ++i) {
            // POLLERR and POLLHUP are reported without being asked for; reading on them lets the
            // connection notice the error or close and yield its last bytes.
            if (poll_set[i].revents & (POLLIN | POLLERR | POLLHUP)) receive_from(poll_ids[i], poll_set[i].fd, callback, context);
        }
    }
    // Handed back only after the callbacks are done, replacing whatever a nested recv left in the
    // members.
    m_pollSet = std::move(poll_set);
    m_pollIds = std::move(poll_ids);
    return 0;
}

void CConnectionManager::receive_from(unsigned id, int fd, recv_callback callback, void* context) {
    // An earlier callback may have removed or reconnected this entry.
    auto found = m_table.find(id);
    if (found == m_table.end()) return;
    CTCPConnection* connection = found->second.connection.get();
    if (connection->get_fd() != fd || connection->get_status() != CTCPSocket::STATUS_CONNECTED) return;

    const int code = connection->recv_data();
    if (code < 0) {
        const IpText ip(found->second.server_ip);
        MQ_LOG_WARN("connection recv data occur a error, server(%s:%d) code (%d)!", ip.text, found->second.server_port, code);
    }
    // A full buffer counts as activity too, since the peer did send.
    if (code >= 0 || code == TCP_RECV_FULL) found->second.last_active = mq::current_time();
    // The bytes of a full buffer, and those that came before a close or an error, are handed on
    // all the same: otherwise a full buffer would never be drained and the last bytes of a peer
    // that closed would be lost.
    if (!callback || (code < 0 && connection->get_recv_length() == 0)) return;

    // The callback gets a reference it may write to; the copy keeps `id` intact for the lookup
    // after it.
    unsigned id_copy = id;
    unsigned consumed = 0;
    callback(context, id_copy, connection->get_recv_buffer(), static_cast<unsigned>(connection->get_recv_length()), consumed);
    // The callback may have removed this server, which frees the connection. The old pointer is
    // therefore only compared, and used again only when the entry still holds it.
    found = m_table.find(id);
    if (found == m_table.end() || found->second.connection.get() != connection) return;
    // Takes the used bytes out of the buffer: with 10 waiting and 6 consumed, 4 stay for the next
    // offer.
    if (consumed != 0) connection->fetch(nullptr, consumed);
}

int CConnectionManager::send(unsigned id, const char* data, unsigned length) {
    CTCPConnection* connection = get_connection(id);
    return connection ? connection->send_data(data, length) : TCP_NOT_CONNECTED;
}

int CConnectionManager::send(unsigned char type, unsigned short index, const char* data, unsigned length) {
    return send(server_id(type, index), data, length);
}

CTCPConnection* CConnectionManager::get_connection(unsigned id) {
    auto found = m_table.find(id);
    // The table keeps ownership: the pointer is valid until remove_server or shut_down deletes the
    // entry.
    return found == m_table.end() ? nullptr : found->second.connection.get();
}

CTCPConnection* CConnectionManager::get_connection(unsigned char type, unsigned short index) {
    return get_connection(server_id(type, index));
}

int CConnectionManager::enum_server(enum_server_callback callback, void* context) {
    if (!callback) return 0;
    for (auto it = m_table.begin(); it != m_table.end();) {
        const unsigned id = it->first;
        // Ids of a type of 128 or more arrive as negative numbers; converting back to unsigned
        // restores them.
        if (callback(context, static_cast<int>(id)) != 0) break;
        // Found again by id: the callback may have changed the table.
        it = m_table.upper_bound(id);
    }
    return 0;
}

int CConnectionManager::set_time_out(int seconds) {
    m_timeOut = seconds;
    return 0;
}

void CConnectionManager::remove_server(unsigned id) {
    m_table.erase(id);
}

int CConnectionManager::shut_down() {
    // The time-out setting is kept, and servers can be added again afterwards.
    m_table.clear();
    return 0;
}
