/*
 * Finds out which user owns the other end of a TCP connection on this machine, and whether that is
 * the user running this process. IdentifyPeer reads both addresses of the socket and then looks up
 * the peer's own socket in the system's TCP table, where local and remote are swapped. On Windows
 * the table gives a process id, and the user comes from that process's token. Elsewhere the kernel
 * is asked for the one socket over netlink, with the text tables under /proc/net as the fallback.
 * A step that cannot be completed ends in Unknown() with the reason in why; known is set only once
 * a user was found.
 */
#include "mcppeer.h"

#include <QFile>
#include <QList>
#include <QtEndian>

#include <cstring>

#ifdef Q_OS_WIN
#include <winsock2.h>
#include <ws2tcpip.h>
#include <iphlpapi.h>
#include <sddl.h>
#include <memory>
#include <vector>
#else
#include <arpa/inet.h>
#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>
#endif

namespace McpPeer {

namespace {

// One word of an address as the table prints it: the four bytes in memory order, read as a
// number of this machine's byte order.
bool ParseWord(const QByteArray &hex, uchar *bytes)
{
    // On a little-endian machine "0100007F" is the number 0x0100007F, which lies in memory as 7F
    // 00 00 01, that is 127.0.0.1. Copying the number's bytes undoes the printing on either byte
    // order.
    bool ok = false;
    const quint32 word = hex.toUInt(&ok, 16);
    if (!ok)
        return false;
    std::memcpy(bytes, &word, 4);
    return true;
}

// "0100007F:1F90" or the IPv6 form with 32 digits before the colon.
bool ParseEndpoint(const QByteArray &text, QHostAddress *address, quint16 *port)
{
    // The colon's position tells the family: 8 digits for IPv4, 32 for IPv6.
    const int colon = text.indexOf(':');
    if (colon != 8 && colon != 32)
        return false;
    // The port is printed as an ordinary number, so it needs no byte swap: "1F90" is 8080.
    bool ok = false;
    *port = quint16(text.mid(colon + 1).toUInt(&ok, 16));
    if (!ok)
        return false;
    if (colon == 8) {
        // The bytes are now in network order, while QHostAddress takes a host-order number: 7F 00
        // 00 01 becomes 0x7F000001.
        uchar bytes[4];
        if (!ParseWord(text.left(8), bytes))
            return false;
        *address = QHostAddress(qFromBigEndian<quint32>(bytes));
        return true;
    }
    Q_IPV6ADDR bytes;
    // Each group of eight digits is a word of its own and is converted separately; treating the 32
    // digits as one number would put the bytes in the wrong order.
    for (int i = 0; i < 4; ++i) {
        if (!ParseWord(text.mid(i * 8, 8), bytes.c + i * 4))
            return false;
    }
    *address = QHostAddress(bytes);
    return true;
}

// A client's socket of either family reaches the IPv4 listener; the tables then show the
// address in its IPv4-mapped form.
bool SameAddress(const QHostAddress &a, const QHostAddress &b)
{
    return a.isEqual(b, QHostAddress::ConvertV4MappedToIPv4);
}

Identity Unknown(const QString &why)
{
    Identity identity;
    identity.why = why;
    return identity;
}

} // namespace

// Returns the uid of the first matching row that still has an inode, or -1. The caller decides
// whose end is sought: to find the peer's socket, it passes the peer's address as the local one.
qint64 SocketOwnerInTable(const QByteArray &table, const QHostAddress &localAddress, quint16 localPort,
                          const QHostAddress &remoteAddress, quint16 remotePort)
{
    // sl local_address rem_address st tx_queue:rx_queue tr:tm->when retrnsmt uid timeout inode ...
    for (const QByteArray &line : table.split('\n')) {
        // simplified() folds the padding between columns into single spaces, which gives fixed
        // positions: the uid is field 7 and the inode field 9. The heading line is skipped because
        // its first field has no colon at the end.
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 10 || !fields.at(0).endsWith(':'))
            continue;
        QHostAddress local;
        QHostAddress remote;
        quint16 localAt = 0;
        quint16 remoteAt = 0;
        if (!ParseEndpoint(fields.at(1), &local, &localAt) || !ParseEndpoint(fields.at(2), &remote, &remoteAt))
            continue;
        if (localAt != localPort || remoteAt != remotePort || !SameAddress(local, localAddress)
            || !SameAddress(remote, remoteAddress))
            continue;
        bool uidOk = false;
        bool inodeOk = false;
        const qint64 uid = fields.at(7).toLongLong(&uidOk);
        const quint64 inode = fields.at(9).toULongLong(&inodeOk);
        // A row with inode 0 belongs to a socket that no process holds any more. Its uid column
        // reads 0, and accepting it would name root as the owner.
        if (uidOk && inodeOk && inode != 0)
            return uid;
    }
    return -1;
}

#ifdef Q_OS_WIN

namespace {

using UserInfo = std::unique_ptr<BYTE[]>;

// The first call is expected to fail and only reports the size needed. The SID lies in the same
// buffer as the TOKEN_USER that points to it, so it is valid only while the returned buffer lives.
UserInfo UserOfToken(HANDLE token)
{
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    if (size == 0)
        return nullptr;
    UserInfo buffer(new BYTE[size]);
    if (!GetTokenInformation(token, TokenUser, buffer.get(), size, &size))
        return nullptr;
    return buffer;
}

// Closes the token it opens but leaves the process handle to the caller.
UserInfo UserOfProcess(HANDLE process)
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(process, TOKEN_QUERY, &token))
        return nullptr;
    UserInfo user = UserOfToken(token);
    CloseHandle(token);
    return user;
}

// The result points into the given buffer, which must not be null and must outlive it.
PSID Sid(const UserInfo &user)
{
    return reinterpret_cast<TOKEN_USER *>(user.get())->User.Sid;
}

QString SidText(PSID sid)
{
    LPWSTR text = nullptr;
    if (!ConvertSidToStringSidW(sid, &text))
        return QStringLiteral("?");
    const QString result = QString::fromWCharArray(text);
    // The converted string is allocated by the system and must be released with LocalFree.
    LocalFree(text);
    return result;
}

} // namespace

Identity IdentifyPeer(qintptr descriptor)
{
    const SOCKET socket = SOCKET(descriptor);
    sockaddr_in ours{};
    sockaddr_in theirs{};
    int size = sizeof ours;
    // Only IPv4 sockets are handled here, because the table requested below is the AF_INET one.
    if (getsockname(socket, reinterpret_cast<sockaddr *>(&ours), &size) != 0 || ours.sin_family != AF_INET)
        return Unknown(QStringLiteral("the socket's own address is not IPv4"));
    // The call above may have changed size, so it is set again before its next use.
    size = sizeof theirs;
    if (getpeername(socket, reinterpret_cast<sockaddr *>(&theirs), &size) != 0)
        return Unknown(QStringLiteral("the peer's address is unknown"));

    ULONG bytes = 0;
    std::vector<BYTE> buffer;
    DWORD status = ERROR_INSUFFICIENT_BUFFER;
    // The first pass offers one byte and learns the size needed. The table may grow before the
    // next call, which then reports a new size, so up to three more passes follow. If it still
    // does not fit, the status check below gives up.
    for (int attempt = 0; attempt < 4 && status == ERROR_INSUFFICIENT_BUFFER; ++attempt) {
        buffer.resize(bytes ? bytes : 1);
        status = GetExtendedTcpTable(buffer.data(), &bytes, FALSE, AF_INET, TCP_TABLE_OWNER_PID_CONNECTIONS, 0);
    }
    if (status != NO_ERROR)
        return Unknown(QStringLiteral("the TCP table cannot be read (error %1)").arg(status));
    const auto *table = reinterpret_cast<const MIB_TCPTABLE_OWNER_PID *>(buffer.data());
    DWORD pid = 0;
    bool found = false;
    for (DWORD i = 0; i < table->dwNumEntries && !found; ++i) {
        // The table keeps a port in the low 16 bits in network order, just as sin_port does.
        // Cutting to u_short drops the upper bits, and no conversion is needed.
        const MIB_TCPROW_OWNER_PID &row = table->table[i];
        // The peer's own end: its local side is our far side and the other way round.
        found = row.dwLocalAddr == theirs.sin_addr.s_addr && u_short(row.dwLocalPort) == theirs.sin_port
                && row.dwRemoteAddr == ours.sin_addr.s_addr && u_short(row.dwRemotePort) == ours.sin_port;
        // Assigned on every pass, but the loop ends at the match, so pid is that row's owner.
        pid = row.dwOwningPid;
    }
    if (!found)
        return Unknown(QStringLiteral("no socket of the TCP table is the peer's end"));

    // This limited right is enough to open the token and is granted for more processes than full
    // query access.
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!process)
        return Unknown(QStringLiteral("process %1 cannot be queried").arg(pid));
    const UserInfo peer = UserOfProcess(process);
    // Closed before any check, so that no return below leaks the handle. The pseudo handle from
    // GetCurrentProcess needs no closing.
    CloseHandle(process);
    const UserInfo self = UserOfProcess(GetCurrentProcess());
    if (!peer || !self)
        return Unknown(QStringLiteral("the user of process %1 is unknown").arg(pid));
    Identity identity;
    identity.known = true;
    // The SIDs themselves are compared; the text form is only for the caller to show.
    identity.sameUser = EqualSid(Sid(peer), Sid(self)) != FALSE;
    identity.user = SidText(Sid(peer));
    return identity;
}

#else

namespace {

// The answer of the kernel's socket table for one connection, asked by its exact address pair
// (the same table /proc/net/tcp prints, but one socket instead of all of them: printing the whole
// table walks every hash bucket and costs milliseconds a connection).
enum class Lookup { Found, Gone, Unavailable };

// Looks up one socket whose own side is local, so the caller passes the peer's address first.
// Found and Gone are definite answers from the kernel, while Unavailable means that it could not
// be asked or gave no usable reply. uid counts only with Found.
Lookup OwnerByNetlink(int family, const sockaddr_storage &local, const sockaddr_storage &remote, quint32 *uid)
{
    struct Request
    {
        nlmsghdr header;
        inet_diag_req_v2 body;
    } request{};
    request.header.nlmsg_len = sizeof request;
    request.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    // Without a dump flag the kernel looks up just the socket named in the body.
    request.header.nlmsg_flags = NLM_F_REQUEST;
    request.body.sdiag_family = quint8(family);
    request.body.sdiag_protocol = IPPROTO_TCP;
    request.body.idiag_states = ~0u;
    // These values tell the kernel not to compare the socket's cookie, which is not known here.
    request.body.id.idiag_cookie[0] = INET_DIAG_NOCOOKIE;
    request.body.id.idiag_cookie[1] = INET_DIAG_NOCOOKIE;
    // The ports and addresses of an IPv4 pair, as an IPv6 socket holds them when asked so.
    const auto &l4 = reinterpret_cast<const sockaddr_in &>(local);
    const auto &r4 = reinterpret_cast<const sockaddr_in &>(remote);
    // Ports and addresses are copied unconverted, as both structures keep them in network order.
    request.body.id.idiag_sport = l4.sin_port;
    request.body.id.idiag_dport = r4.sin_port;
    if (family == AF_INET) {
        std::memcpy(request.body.id.idiag_src, &l4.sin_addr, 4);
        std::memcpy(request.body.id.idiag_dst, &r4.sin_addr, 4);
    } else {
        const uchar mapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
        auto *src = reinterpret_cast<uchar *>(request.body.id.idiag_src);
        auto *dst = reinterpret_cast<uchar *>(request.body.id.idiag_dst);
        std::memcpy(src, mapped, 12);
        std::memcpy(src + 12, &l4.sin_addr, 4);
        std::memcpy(dst, mapped, 12);
        std::memcpy(dst + 12, &r4.sin_addr, 4);
    }

    const int fd = ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
    if (fd < 0)
        return Lookup::Unavailable;
    // Without an answer within one second recv fails and the result stays Unavailable, so the
    // caller is not blocked for good.
    timeval timeout{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    Lookup result = Lookup::Unavailable;
    if (::sendto(fd, &request, sizeof request, 0, reinterpret_cast<sockaddr *>(&kernel), sizeof kernel)
        == ssize_t(sizeof request)) {
        // Aligned because the header is read in place through a pointer.
        alignas(nlmsghdr) char buffer[8192];
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        const auto *message = reinterpret_cast<const nlmsghdr *>(buffer);
        // The message must fit within the bytes received, and each branch checks the length again
        // before it reads its own payload.
        if (got >= ssize_t(sizeof(nlmsghdr)) && NLMSG_OK(message, size_t(got))) {
            if (message->nlmsg_type == SOCK_DIAG_BY_FAMILY
                && message->nlmsg_len >= NLMSG_LENGTH(sizeof(inet_diag_msg))) {
                const auto *diag = static_cast<const inet_diag_msg *>(NLMSG_DATA(message));
                // A socket no process holds any more shows no inode and uid 0.
                result = diag->idiag_inode != 0 ? Lookup::Found : Lookup::Gone;
                *uid = diag->idiag_uid;
            } else if (message->nlmsg_type == NLMSG_ERROR
                       && message->nlmsg_len >= NLMSG_LENGTH(sizeof(nlmsgerr))) {
                const auto *error = static_cast<const nlmsgerr *>(NLMSG_DATA(message));
                // ENOENT means that the kernel searched and found no such socket. Other errors may
                // only mean that it cannot answer, so they stay Unavailable and lead to the text
                // tables.
                if (error->error == -ENOENT)
                    result = Lookup::Gone;
            }
        }
    }
    ::close(fd);
    return result;
}

// Returns false for families other than IPv4 and IPv6, and then leaves both outputs untouched.
bool Endpoint(const sockaddr_storage &storage, QHostAddress *address, quint16 *port)
{
    if (storage.ss_family == AF_INET)
        *port = ntohs(reinterpret_cast<const sockaddr_in &>(storage).sin_port);
    else if (storage.ss_family == AF_INET6)
        *port = ntohs(reinterpret_cast<const sockaddr_in6 &>(storage).sin6_port);
    else
        return false;
    *address = QHostAddress(reinterpret_cast<const sockaddr *>(&storage));
    return true;
}

} // namespace

// Tries netlink for an IPv4 pair first and falls back to the text tables. A pair with an IPv6 side
// goes straight to the text.
Identity IdentifyPeer(qintptr descriptor)
{
    sockaddr_storage ours{};
    sockaddr_storage theirs{};
    socklen_t size = sizeof ours;
    QHostAddress ourAddress;
    QHostAddress theirAddress;
    quint16 ourPort = 0;
    quint16 theirPort = 0;
    if (getsockname(int(descriptor), reinterpret_cast<sockaddr *>(&ours), &size) != 0
        || !Endpoint(ours, &ourAddress, &ourPort))
        return Unknown(QStringLiteral("the socket's own address is unknown"));
    size = sizeof theirs;
    if (getpeername(int(descriptor), reinterpret_cast<sockaddr *>(&theirs), &size) != 0
        || !Endpoint(theirs, &theirAddress, &theirPort))
        return Unknown(QStringLiteral("the peer's address is unknown"));

    const QString gone = QStringLiteral("no socket of the system's TCP table is the peer's end");
    Identity identity;
    if (ours.ss_family == AF_INET && theirs.ss_family == AF_INET) {
        // The peer's own end: its local side is our far side and the other way round. A client's
        // IPv6 socket through the IPv4-mapped address is asked for in its own family too.
        Lookup lookup = Lookup::Unavailable;
        // The second family is tried only after Gone. Unavailable ends the loop and leaves the
        // matter to the text tables below.
        for (const int family : {AF_INET, AF_INET6}) {
            quint32 uid = 0;
            lookup = OwnerByNetlink(family, theirs, ours, &uid);
            if (lookup == Lookup::Found) {
                identity.known = true;
                // Compared with the effective uid, so a process running under a changed identity
                // is judged by the one it acts with.
                identity.sameUser = uid == quint32(geteuid());
                identity.user = QString::number(uid);
                return identity;
            }
            if (lookup == Lookup::Unavailable)
                break;
        }
        // Here the kernel has denied the socket in both families, so reading the same table as
        // text would add nothing.
        if (lookup == Lookup::Gone)
            return Unknown(gone);
    }

    // Without the kernel's socket diagnostics: the same table as text.
    for (const char *name : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile file(QString::fromLatin1(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // The peer's own end: its local side is our far side and the other way round.
        const qint64 uid = SocketOwnerInTable(file.readAll(), theirAddress, theirPort, ourAddress, ourPort);
        // A miss in one file is not final, so the next one is tried before giving up.
        if (uid < 0)
            continue;
        identity.known = true;
        identity.sameUser = uid == qint64(geteuid());
        identity.user = QString::number(uid);
        return identity;
    }
    return Unknown(gone);
}

#endif

} // namespace McpPeer
