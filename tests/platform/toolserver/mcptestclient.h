/*
 * Builds JSON-RPC messages, sends them as newline-terminated lines or as HTTP POSTs, and cuts the
 * returning byte stream back into whole replies. Replies pile up in arrival order in one list per
 * framing, so a test waits for a count and then looks at the last entry. That works only while the
 * test's event loop runs, since reading is driven by the socket's signal. On the other side the
 * handler runs tool calls, logs their begin and end, and can hold one open until a flag set from
 * another thread releases it.
 */
#pragma once

// A test client that speaks either framing of the tool server over a real socket, and a
// handler that records what the server hands it.

#include "mcpserver.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QMap>
#include <QMutex>
#include <QTcpSocket>
#include <QtTest>

#include <atomic>

inline QByteArray Compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Undefined and null differ here: an Undefined id leaves the member out, which makes the message a
// notification, while a Null id is sent as "id":null. Params follow the same rule.
inline QJsonObject Rpc(const QJsonValue &id, const QString &method, const QJsonValue &params = QJsonValue::Undefined)
{
    QJsonObject message{{"jsonrpc", "2.0"}, {"method", method}};
    if (!id.isUndefined())
        message.insert("id", id);
    if (!params.isUndefined())
        message.insert("params", params);
    return message;
}

// Sends "arguments" even when args is empty, so a test of absent arguments has to build its
// message with Rpc().
inline QJsonObject ToolCall(const QJsonValue &id, const QString &tool, const QJsonObject &args = {})
{
    return Rpc(id, "tools/call", QJsonObject{{"name", tool}, {"arguments", args}});
}

struct HttpReply
{
    int status = 0;
    QMap<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;

    // An empty or malformed body yields an empty object, so a later comparison fails instead of
    // crashing.
    QJsonObject Json() const { return QJsonDocument::fromJson(body).object(); }
};

class TestClient : public QObject
{
public:
    enum Framing { Lines, Http };

    // Blocks for up to three seconds and leaves the outcome in `connected` for the test to check.
    // The kernel completes the handshake for a listening socket, so this also works when the
    // server shares this thread.
    TestClient(quint16 port, Framing framing) : m_port(port), m_framing(framing)
    {
        connect(&socket, &QTcpSocket::readyRead, this, &TestClient::OnRead);
        socket.connectToHost(QHostAddress::LocalHost, port);
        connected = socket.waitForConnected(3000);
    }

    void SendRaw(const QByteArray &bytes)
    {
        socket.write(bytes);
        socket.flush();
    }

    // Adds Host, Content-Type and the session unless told otherwise. A header in `extra` replaces
    // its default, and one with a null value suppresses it: {"Host", QByteArray()} sends no Host
    // line at all, because hasHost is set but nothing is written.
    QByteArray HttpBytes(const QByteArray &method, const QByteArray &path, const QByteArray &body,
                         const QList<QPair<QByteArray, QByteArray>> &extra = {}, bool withSession = true) const
    {
        QByteArray out = method + ' ' + path + " HTTP/1.1\r\n";
        bool hasHost = false;
        bool hasType = false;
        for (const auto &header : extra) {
            hasHost = hasHost || header.first.toLower() == "host";
            hasType = hasType || header.first.toLower() == "content-type";
            if (!header.second.isNull())
                out += header.first + ": " + header.second + "\r\n";
        }
        if (!hasHost)
            out += "Host: 127.0.0.1:" + QByteArray::number(m_port) + "\r\n";
        if (!hasType && method == "POST")
            out += "Content-Type: application/json\r\n";
        if (withSession && !session.isEmpty())
            out += "Mcp-Session-Id: " + session + "\r\n";
        out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
        return out;
    }

    // Sends one message in this client's framing.
    void Send(const QJsonObject &message)
    {
        if (m_framing == Lines)
            SendRaw(Compact(message) + '\n');
        else
            SendRaw(HttpBytes("POST", "/mcp", Compact(message)));
    }

    int Count() const { return m_framing == Lines ? messages.size() : replies.size(); }
    // Spins the event loop, which lets OnRead() run meanwhile. Tests also use it negated with a
    // short timeout to show that no further reply comes.
    bool WaitCount(int count, int ms = 5000)
    {
        return QTest::qWaitFor([&] { return Count() >= count; }, ms);
    }
    // Needs at least one reply; wait for the count first.
    QJsonObject Last() const { return m_framing == Lines ? messages.last() : replies.last().Json(); }

    // Sends a request and waits for its answer; remembers the HTTP session from initialize.
    QJsonObject Request(const QJsonObject &message)
    {
        // Counted before sending, so that a fast reply is not missed. The next reply to arrive is
        // taken as the answer, whatever its id, so no earlier request may be answered in between.
        const int before = Count();
        Send(message);
        // A timeout gives an empty object, on which the caller's comparison of id or result then
        // fails.
        if (!WaitCount(before + 1))
            return QJsonObject();
        if (m_framing == Http && replies.last().headers.contains("mcp-session-id"))
            session = replies.last().headers.value("mcp-session-id");
        return Last();
    }

    QJsonObject Initialize()
    {
        return Request(Rpc(0, "initialize", QJsonObject{{"protocolVersion", "2025-06-18"}}));
    }

    bool WaitDisconnected(int ms = 5000)
    {
        return QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::UnconnectedState; }, ms);
    }

    QTcpSocket socket;
    // Outcome of the connect in the constructor; a later disconnect does not reset it.
    bool connected = false;
    // Sent with HTTP requests while not empty; tests overwrite it to borrow or fake a session.
    QByteArray session;
    QList<QJsonObject> messages;
    QList<HttpReply> replies;
    // Interim 100 replies, kept apart so that Count() sees final answers only.
    int continues = 0;

private:
    void OnRead()
    {
        // TCP keeps no message borders: one read may hold half a reply or several, so an
        // unfinished tail stays in the buffer for the next call.
        m_buffer += socket.readAll();
        if (m_framing == Lines) {
            int newline;
            while ((newline = m_buffer.indexOf('\n')) >= 0) {
                messages.append(QJsonDocument::fromJson(m_buffer.left(newline)).object());
                m_buffer.remove(0, newline + 1);
            }
            return;
        }
        for (;;) {
            const int end = m_buffer.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            HttpReply reply;
            // Splitting at "\n" leaves a "\r" on each line, which trimmed() removes. From
            // "HTTP/1.1 200 OK" the second word gives status 200.
            const QList<QByteArray> lines = m_buffer.left(end).split('\n');
            reply.status = lines.first().split(' ').value(1).toInt();
            for (int i = 1; i < lines.size(); ++i) {
                const int colon = lines[i].indexOf(':');
                reply.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
            }
            const int length = reply.headers.value("content-length").toInt();
            // The 4 is the blank line's "\r\n\r\n". With the head ending at 90 and a length of 40,
            // 134 bytes must be there; until then nothing is consumed and the head is parsed again
            // on the next read.
            if (m_buffer.size() < end + 4 + length)
                return;
            reply.body = m_buffer.mid(end + 4, length);
            m_buffer.remove(0, end + 4 + length);
            if (reply.status == 100)
                ++continues;
            else
                replies.append(reply);
        }
    }

    quint16 m_port;
    Framing m_framing;
    QByteArray m_buffer;
};

// Tools: "echo" answers its name and arguments; "block" spins a nested event loop until
// `release`; names starting with "silent" post nothing; "twice" posts twice; "fail" answers an error of its own.
// The server may run on another thread than the test, so what it records is locked.
class RecordingHandler : public IToolHandler
{
public:
    // Runs on the server's thread. TryStartExecution() decides between running and cancelled; a
    // cancelled call still posts an error, so its client gets an answer.
    void OnToolCall(const QJsonValue &id, const QString &tool, const QJsonObject &args, bool cacheMiss,
                    const RizArevCancellationHandle &cancellation) override
    {
        busy = true;
        // An empty event name makes Record() store the two flags instead of an event.
        Record(QString(), cacheMiss, cancellation != nullptr);
        if (cancellation && !cancellation->TryStartExecution()) {
            Record("cancelled:" + tool);
            server->PostToolResult(Error(id, -32049, "MCP_TOOL_CALL_CANCELLED"));
            busy = false;
            return;
        }
        Record("begin:" + tool);
        const QJsonObject response = ExecuteTool(id, tool, args, false);
        if (cancellation)
            cancellation->FinishExecution();
        Record("end:" + tool);
        if (!tool.startsWith("silent"))
            server->PostToolResult(response);
        if (tool == "twice")
            server->PostToolResult(response);
        busy = false;
    }

    QJsonObject ExecuteTool(const QJsonValue &id, const QString &tool, const QJsonObject &args, bool) override
    {
        if (tool == "block" && !release) {
            QEventLoop loop;
            QTimer poll;
            // The flag is set from the test's thread without an event to wake this loop, hence the
            // polling every 2 ms. The single shot below ends the wait after ten seconds even if
            // nobody releases it.
            QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
                if (release)
                    loop.quit();
            });
            QTimer::singleShot(10000, &loop, &QEventLoop::quit);
            poll.start(2);
            loop.exec();
        }
        if (tool == "fail")
            return Error(id, -32603, QStringLiteral("MainWindow 尚未就绪"));
        const QJsonObject text{{"tool", tool}, {"args", args}};
        // The text member is itself encoded JSON; ResultText() parses it back.
        const QJsonObject item{{"type", "text"}, {"text", QString::fromUtf8(Compact(text))}};
        // The extra member must not reach the client.
        return QJsonObject{{"jsonrpc", "2.0"},
                           {"id", id},
                           {"result", QJsonObject{{"content", QJsonArray{item}}}},
                           {"extra", 1}};
    }

    static QJsonObject Error(const QJsonValue &id, int code, const QString &message)
    {
        return QJsonObject{{"jsonrpc", "2.0"}, {"id", id}, {"error", QJsonObject{{"code", code}, {"message", message}}}};
    }

    QStringList Events() const
    {
        QMutexLocker lock(&m_mutex);
        return m_events;
    }
    QList<bool> CacheMissFlags() const
    {
        QMutexLocker lock(&m_mutex);
        return m_cacheMiss;
    }
    QList<bool> HadCancellation() const
    {
        QMutexLocker lock(&m_mutex);
        return m_hadCancellation;
    }

    // Not owned, and must be set before the first call arrives, since OnToolCall() posts through
    // it.
    McpServer *server = nullptr;
    std::atomic<bool> release{false};
    std::atomic<bool> busy{false};

private:
    void Record(const QString &event, bool cacheMiss = false, bool hadCancellation = false)
    {
        QMutexLocker lock(&m_mutex);
        if (!event.isEmpty()) {
            m_events << event;
            return;
        }
        m_cacheMiss << cacheMiss;
        m_hadCancellation << hadCancellation;
    }

    mutable QMutex m_mutex;
    QStringList m_events;
    QList<bool> m_cacheMiss;
    QList<bool> m_hadCancellation;
};

// The tool result text of a success response, parsed.
inline QJsonObject ResultText(const QJsonObject &response)
{
    // A missing member anywhere along this path, as in an error response, ends in an empty text
    // and so an empty object.
    const QString text = response["result"].toObject()["content"].toArray().at(0).toObject()["text"].toString();
    return QJsonDocument::fromJson(text.toUtf8()).object();
}
