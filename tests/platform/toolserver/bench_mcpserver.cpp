// Round-trip latency of a trivial tools/call on loopback, and 50 clients calling at once.
// Not a ctest: run it by hand, it prints its figures.

#include "mcpserver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QJsonDocument>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

class TrivialHandler : public IToolHandler
{
public:
    void OnToolCall(const QJsonValue &id, const QString &tool, const QJsonObject &args, bool cacheMiss,
                    const RizArevCancellationHandle &cancellation) override
    {
        if (cancellation && !cancellation->TryStartExecution())
            return;
        const QJsonObject response = ExecuteTool(id, tool, args, cacheMiss);
        if (cancellation)
            cancellation->FinishExecution();
        server->PostToolResult(response);
    }

    QJsonObject ExecuteTool(const QJsonValue &id, const QString &, const QJsonObject &, bool) override
    {
        const QJsonObject item{{"type", "text"}, {"text", "ok"}};
        return QJsonObject{{"jsonrpc", "2.0"}, {"id", id}, {"result", QJsonObject{{"content", QJsonArray{item}}}}};
    }

    McpServer *server = nullptr;
};

QByteArray CallLine(int id)
{
    const QJsonObject call{{"jsonrpc", "2.0"},
                           {"id", id},
                           {"method", "tools/call"},
                           {"params", QJsonObject{{"name", "noop"}, {"arguments", QJsonObject()}}}};
    return QJsonDocument(call).toJson(QJsonDocument::Compact) + '\n';
}

QByteArray HttpCall(quint16 port, const QByteArray &session, int id)
{
    const QByteArray body = CallLine(id).trimmed();
    return "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port)
        + "\r\nContent-Type: application/json\r\nMcp-Session-Id: " + session
        + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// Reads one HTTP response off a blocking socket; returns its headers.
QByteArray ReadHttpResponse(QTcpSocket &socket, QByteArray &buffer)
{
    for (;;) {
        const int end = buffer.indexOf("\r\n\r\n");
        if (end >= 0) {
            const QByteArray head = buffer.left(end);
            const int at = head.toLower().indexOf("content-length: ");
            const int length = head.mid(at + 16, head.indexOf('\r', at) - at - 16).toInt();
            if (buffer.size() >= end + 4 + length) {
                buffer.remove(0, end + 4 + length);
                return head;
            }
        }
        if (!socket.waitForReadyRead(5000))
            return QByteArray();
        buffer += socket.readAll();
    }
}

void Report(const char *what, std::vector<double> micros)
{
    std::sort(micros.begin(), micros.end());
    const auto at = [&](double q) { return micros[size_t(q * (micros.size() - 1))]; };
    std::printf("%-34s n=%zu  median %.0f us  p90 %.0f us  p99 %.0f us  max %.0f us\n", what, micros.size(), at(0.5),
                at(0.9), at(0.99), micros.back());
}

void LineRoundTrips(quint16 port, int count)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    socket.waitForConnected(3000);
    socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    std::vector<double> micros;
    QElapsedTimer timer;
    for (int i = 0; i < count; ++i) {
        timer.start();
        socket.write(CallLine(i));
        while (!socket.canReadLine())
            socket.waitForReadyRead(5000);
        socket.readLine();
        micros.push_back(timer.nsecsElapsed() / 1000.0);
    }
    Report("tools/call round trip, lines", micros);
}

void HttpRoundTrips(quint16 port, int count)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    socket.waitForConnected(3000);
    socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    const QByteArray init = R"({"jsonrpc":"2.0","id":0,"method":"initialize","params":{}})";
    socket.write("POST /mcp HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port)
                 + "\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(init.size())
                 + "\r\n\r\n" + init);
    QByteArray buffer;
    const QByteArray head = ReadHttpResponse(socket, buffer);
    const int at = head.toLower().indexOf("mcp-session-id: ");
    const QByteArray session = head.mid(at + 16, head.indexOf('\r', at) - at - 16);

    std::vector<double> micros;
    QElapsedTimer timer;
    for (int i = 1; i <= count; ++i) {
        timer.start();
        socket.write(HttpCall(port, session, i));
        ReadHttpResponse(socket, buffer);
        micros.push_back(timer.nsecsElapsed() / 1000.0);
    }
    Report("tools/call round trip, HTTP", micros);
}

// Every client keeps one call in flight and sends its next when the answer comes.
void ManyClients(quint16 port, int clients, int callsEach)
{
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    std::vector<int> answers(size_t(clients), 0);
    int total = 0;
    int errors = 0;
    QEventLoop loop;
    QElapsedTimer timer;
    timer.start();
    for (int c = 0; c < clients; ++c) {
        auto socket = std::make_unique<QTcpSocket>();
        QTcpSocket *raw = socket.get();
        QObject::connect(raw, &QTcpSocket::readyRead, raw, [&, raw, c] {
            while (raw->canReadLine()) {
                errors += raw->readLine().contains("\"error\"") ? 1 : 0;
                if (++answers[size_t(c)] < callsEach)
                    raw->write(CallLine(answers[size_t(c)]));
                if (++total == clients * callsEach)
                    loop.quit();
            }
        });
        QObject::connect(raw, &QTcpSocket::connected, raw, [raw] { raw->write(CallLine(0)); });
        raw->connectToHost(QHostAddress::LocalHost, port);
        sockets.push_back(std::move(socket));
    }
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    const double ms = timer.nsecsElapsed() / 1e6;
    const int complete = int(std::count(answers.begin(), answers.end(), callsEach));
    std::printf("%d clients x %d calls at once: %d/%d answers (%d errors), %d clients complete, %.1f ms, %.0f calls/s\n",
                clients, callsEach, total, clients * callsEach, errors, complete, ms, total / ms * 1000.0);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QThread thread;
    thread.start();
    QObject host;
    host.moveToThread(&thread);

    TrivialHandler handler;
    McpServer *server = nullptr;
    quint16 port = 0;
    QMetaObject::invokeMethod(
        &host,
        [&] {
            server = new McpServer;
            handler.server = server;
            server->SetServiceName("bench");
            server->SetToolHandler(&handler, nullptr);
            server->Start(0);
            port = server->serverPort();
        },
        Qt::BlockingQueuedConnection);

    LineRoundTrips(port, 200); // warm-up
    LineRoundTrips(port, 5000);
    HttpRoundTrips(port, 5000);
    for (int round = 0; round < 3; ++round)
        ManyClients(port, 50, 200);

    QMetaObject::invokeMethod(&host, [&] { delete server; }, Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();
    return 0;
}
