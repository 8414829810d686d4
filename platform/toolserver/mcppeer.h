#pragma once

// Who is at the other end of an accepted loopback connection. The loopback bind keeps other
// machines out, and the Host and Origin checks keep web pages out, but any local user can reach
// the port: the tools read and write the user's files, so only the user who runs the server may
// talk to it. The system's socket table names the owner of the peer's end.

#include <QByteArray>
#include <QHostAddress>
#include <QString>

namespace McpPeer {

struct Identity
{
    bool known = false; // the peer's user was found
    bool sameUser = false;
    QString user;       // the peer's user as the log names it (a uid, a SID); empty when unknown
    QString why;        // when unknown: the reason
};

// The peer of an accepted TCP socket, by its descriptor; nothing is read from the socket.
Identity IdentifyPeer(qintptr descriptor);

// The owning uid of the socket whose own end is `local` and whose far end is `remote`, from the
// text of /proc/net/tcp or /proc/net/tcp6; -1 when no full socket has that pair (a socket that
// no process holds any more shows uid 0 and no inode, and counts as none).
qint64 SocketOwnerInTable(const QByteArray &table, const QHostAddress &localAddress, quint16 localPort,
                          const QHostAddress &remoteAddress, quint16 remotePort);

} // namespace McpPeer
