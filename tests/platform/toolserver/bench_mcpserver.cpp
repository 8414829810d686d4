// Round-trip latency of a tools/call on loopback, and 50 clients calling at once, each beside the
// floor of a bare Qt server that echoes every line (the ceiling of any server on this machine's
// loopback), the two measured in alternation. Not a ctest: run it by hand, it prints its figures.
//
//   bench_mcpserver [path to pinwright [tool name, default "get-capabilities"]]
//
// Without a path the figures are those of the transport alone, with a handler that answers at
// once; with one, those of the real program started headless (its standard error into a file,
// its log in a private folder).

#include "mcpserver.h"

#include "benchfigures.h"
#include "headlessprogram.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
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

QString g_toolName = QStringLiteral("get-capabilities");

QByteArray CallLine(int id)
{
    const QJsonObject call{{"jsonrpc", "2.0"},
                           {"id", id},
                           {"method", "tools/call"},
                           {"params", QJsonObject{{"name", g_toolName}, {"arguments", QJsonObject()}}}};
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

// Prints the spread and returns the median.
double Report(const char *what, std::vector<double> micros)
{
    std::sort(micros.begin(), micros.end());
    const auto at = [&](double q) { return micros[size_t(q * (micros.size() - 1))]; };
    if (what)
        std::printf("%-34s n=%zu  median %.0f us  p90 %.0f us  p99 %.0f us  max %.0f us\n", what, micros.size(),
                    at(0.5), at(0.9), at(0.99), micros.back());
    return at(0.5);
}

// The median round trip in us; `what` null prints nothing.
double LineRoundTrips(quint16 port, int count, const char *what = "tools/call round trip, lines")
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
    return Report(what, micros);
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

// Every client keeps one call in flight and sends its next when the answer comes; the calls
// answered per second. The clocks starts once every client has its first answer, so that
// setting up the connections (the server's check of each peer included) is told apart.
double ManyClients(quint16 port, int clients, int callsEach, const char *what = "")
{
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    std::vector<int> answers(size_t(clients), 0);
    int first = 0;
    int total = 0;
    int errors = 0;
    QEventLoop loop;
    QElapsedTimer setup;
    QElapsedTimer timer;
    double setupMs = 0;
    setup.start();
    for (int c = 0; c < clients; ++c) {
        auto socket = std::make_unique<QTcpSocket>();
        QTcpSocket *raw = socket.get();
        QObject::connect(raw, &QTcpSocket::readyRead, raw, [&, raw, c] {
            while (raw->canReadLine()) {
                errors += raw->readLine().contains("\"error\"") ? 1 : 0;
                if (answers[size_t(c)]++ == 0) {
                    // The calls start together once the last client has been answered.
                    if (++first == clients) {
                        setupMs = setup.nsecsElapsed() / 1e6;
                        timer.start();
                        for (const auto &each : sockets)
                            each->write(CallLine(1));
                    }
                    continue;
                }
                ++total;
                if (answers[size_t(c)] <= callsEach)
                    raw->write(CallLine(answers[size_t(c)]));
                if (total == clients * callsEach)
                    loop.quit();
            }
        });
        QObject::connect(raw, &QTcpSocket::connected, raw, [raw] { raw->write(CallLine(0)); });
        raw->connectToHost(QHostAddress::LocalHost, port);
        sockets.push_back(std::move(socket));
    }
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    const double ms = timer.isValid() ? timer.nsecsElapsed() / 1e6 : 0;
    const int complete = int(std::count(answers.begin(), answers.end(), callsEach + 1));
    sockets.clear();
    // The server counts a connection until it has seen it close; the next round must not find
    // the last round's 50 still open against its connection limit.
    QThread::msleep(300);
    std::printf("%s%d clients x %d calls at once: %d/%d answers (%d errors), %d clients complete, %.1f ms "
                "(connections set up and first answered in %.1f ms), %.0f calls/s\n",
                what, clients, callsEach, total, clients * callsEach, errors, complete, ms, setupMs,
                ms > 0 ? total / ms * 1000.0 : 0.0);
    return ms > 0 ? total / ms * 1000.0 : 0.0;
}

// Answers every line with the same line: no parsing, no handler, no log.
class EchoServer : public QTcpServer
{
protected:
    void incomingConnection(qintptr handle) override
    {
        auto *socket = new QTcpSocket(this);
        socket->setSocketDescriptor(handle);
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        connect(socket, &QTcpSocket::readyRead, socket, [socket] {
            while (socket->canReadLine())
                socket->write(socket->readLine());
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
};

// The floor, on a thread of its own as the server under test has one.
class EchoHost
{
public:
    EchoHost()
    {
        thread.start();
        host.moveToThread(&thread);
        QMetaObject::invokeMethod(
            &host,
            [this] {
                echo = new EchoServer;
                echo->listen(QHostAddress::LocalHost, 0);
                port = echo->serverPort();
            },
            Qt::BlockingQueuedConnection);
    }
    ~EchoHost()
    {
        QMetaObject::invokeMethod(&host, [this] { delete echo; }, Qt::BlockingQueuedConnection);
        thread.quit();
        thread.wait();
    }

    quint16 port = 0;

private:
    QThread thread;
    QObject host;
    EchoServer *echo = nullptr;
};

// The server under test beside the echo floor, in alternating rounds.
void Compare(const char *who, quint16 port, quint16 echoPort)
{
    LineRoundTrips(port, 200, nullptr); // warm-up
    LineRoundTrips(echoPort, 200, nullptr);
    QList<double> program, floor;
    for (int round = 0; round < 5; ++round) {
        program << LineRoundTrips(port, 1000, nullptr);
        floor << LineRoundTrips(echoPort, 1000, nullptr);
    }
    const QByteArray what = QByteArray(who) + ": " + g_toolName.toUtf8() + " round trip";
    BenchFigures::Time(what.constData(), BenchFigures::Median(program), "bare Qt echo server",
                       BenchFigures::Median(floor), "us", "<= 1.3x");
    QList<double> programRate, floorRate;
    for (int round = 0; round < 3; ++round) {
        programRate << ManyClients(port, 50, 200, "  ");
        floorRate << ManyClients(echoPort, 50, 200, "  echo: ");
    }
    const QByteArray many = QByteArray(who) + ": 50 clients x 200 calls";
    BenchFigures::Rate(many.constData(), BenchFigures::Median(programRate), "bare Qt echo server",
                       BenchFigures::Median(floorRate), "calls/s", ">= 40%");
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc > 2)
        g_toolName = QString::fromLocal8Bit(argv[2]);
    EchoHost echo;

    if (argc > 1) {
        QTemporaryDir dir;
        QProcess program;
        const quint16 port = HeadlessProgram::Start(program, QString::fromLocal8Bit(argv[1]), dir.path());
        if (port == 0) {
            std::printf("the program did not start: %s\n", argv[1]);
            return 1;
        }
        Compare("program", port, echo.port);
        program.kill();
        program.waitForFinished(5000);
        return 0;
    }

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
    HttpRoundTrips(port, 2000);
    Compare("transport", port, echo.port);
    QMetaObject::invokeMethod(&host, [&] { delete server; }, Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();
    return 0;
}
