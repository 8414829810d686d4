/*
 * Drives a real server over loopback connections and checks its message handling, HTTP rules, call
 * queue, limits, restart and choice of whom to answer. For each test row init() builds a fresh
 * server on a second thread and cleanup() takes it down, so no session, queue or connection
 * carries over. Tests judge by the replies their clients collect, by the events the handler
 * recorded, and by what was appended to the log since a remembered position. Holding the "block"
 * tool open is the usual way to get calls queued; setting the handler's release flag lets them go
 * on.
 */
#include "mcppeer.h"
#include "mcpserver.h"
#include "mcpserver_p.h"
#include "mcptestclient.h"
#include "pwtest.h"

#include "razaruz.h"

#include <QDialog>
#include <QThread>
#include <QTcpServer>

#include <QScopeGuard>

#include <functional>
#include <memory>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using Header = QPair<QByteArray, QByteArray>;
using HeaderList = QList<Header>;
// Lets the list be a test data column. The alias is needed because the macro would take the comma
// inside QPair<QByteArray, QByteArray> as a separator between arguments.
Q_DECLARE_METATYPE(HeaderList)

namespace {

// Given to InitTools() and expected back unchanged from tools/list. The handler also answers names
// that are not listed here, such as "silent" and "fail", and the server passes those on to it as
// well.
const QJsonArray kTools{
    QJsonObject{{"name", "echo"},
                {"description", "Echo."},
                {"inputSchema", QJsonObject{{"type", "object"}, {"properties", QJsonObject()}}}},
    QJsonObject{{"name", "block"}, {"description", "Block."}, {"inputSchema", QJsonObject{{"type", "object"}}}},
};

// QJsonObject returns its keys sorted, so expected lists are written alphabetically, as in
// {"error", "id", "jsonrpc"}, whatever the order on the wire.
QStringList Keys(const QJsonObject &object)
{
    return object.keys();
}

// Yields 0 for a response without an error, which matches none of the codes the tests expect.
int ErrorCode(const QJsonObject &response)
{
    return response["error"].toObject()["code"].toInt();
}

// A port nobody listens on right now.
quint16 FreePort()
{
    // The system picks the number, and the probe's destructor gives the port up on return so that
    // the server can bind it. Another process could take it in between.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Relies on the sockets being descendants of the server object. Call it on the server's thread,
// because it reads objects that live there.
int OpenSocketsOf(const McpServer *server)
{
    int open = 0;
    // Sockets that are closing or waiting for deletion are still children, so the state is checked
    // as well.
    for (const QTcpSocket *socket : server->findChildren<QTcpSocket *>())
        open += socket->state() == QAbstractSocket::ConnectedState ? 1 : 0;
    return open;
}

} // namespace

class TestMcpServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void lifecycle_data();
    void lifecycle();
    void responseNormalized_data();
    void responseNormalized();
    void resultKeptReadyIsEncodedAlike_data();
    void resultKeptReadyIsEncodedAlike();
    void versionNegotiation_data();
    void versionNegotiation();
    void errorTable_data();
    void errorTable();
    void lineFraming();
    void firstBytes_data();
    void firstBytes();
    void httpStatus_data();
    void httpStatus();
    void httpSession();
    void httpBodyForms_data();
    void httpBodyForms();
    void nestedEventLoopDefersNextCall_data();
    void nestedEventLoopDefersNextCall();
    void modalDialogDefersDispatch();
    void sameIdOnTwoConnections();
    void disconnectDuringCall();
    void cancelQueuedCall_data();
    void cancelQueuedCall();
    void oneResponsePerCall();
    void answersOfOneTurnLeaveInOneWrite();
    void longToolNameCutInLog();
    void oversizedInput_data();
    void oversizedInput();
    void queueAndConnectionLimits();
    void unreadRepliesCloseConnection_data();
    void unreadRepliesCloseConnection();
    void idleHttpConnectionTimesOut();
    void stopAndRestart();
    void socketOwnerInTable_data();
    void socketOwnerInTable();
    void onlyTheServersUserIsAnswered_data();
    void onlyTheServersUserIsAnswered();
    void peerGoneBeforeAcceptIsRefused();

private:
    // Reads the current row's "framing" column, so the test using it needs that column in its
    // data.
    TestClient::Framing FramingRow() const;
    // The server runs on its own thread, so that a tool's nested event loop does not stall the
    // test's clients; everything that touches it goes through here.
    void OnServer(const std::function<void()> &work);
    int OpenSockets();
    int QueuedCalls();

    QTemporaryDir m_logDir;
    QThread m_thread;
    // Lives in m_thread and serves as the address for work that is to run there.
    QObject *m_host = nullptr;
    // Created, used and deleted on m_thread; the test's thread only holds the pointer.
    McpServer *m_server = nullptr;
    std::unique_ptr<RecordingHandler> m_handler;
    // Chosen by the system anew for each row, and therefore unknown while data functions build
    // their rows.
    quint16 m_port = 0;
};

void TestMcpServer::initTestCase()
{
    // Set before a server exists, since lifecycle() expects this version in the answer to
    // initialize.
    QCoreApplication::setApplicationVersion("9.8.7");
    QVERIFY(m_logDir.isValid());
    // Must come before InitLog(), so that the log the tests read back lies in the temporary
    // directory.
    RazAruz::SetLogDirOverride(m_logDir.path());
    QVERIFY(RazAruz::Instance()->InitLog(33));
    m_thread.start();
    // Has no parent, because Qt refuses to move an object with a parent to another thread.
    m_host = new QObject;
    m_host->moveToThread(&m_thread);
}

void TestMcpServer::cleanupTestCase()
{
    // The order matters: m_host belongs to the thread, so it is deleted from here only after that
    // thread's loop has ended and can deliver nothing more to it.
    m_thread.quit();
    m_thread.wait();
    delete m_host;
}

void TestMcpServer::init()
{
    m_handler = std::make_unique<RecordingHandler>();
    // Results go into locals and are checked after the block. QVERIFY leaves only the function it
    // stands in, so inside the lambda a failure would let init() carry on.
    bool started = false;
    QHostAddress address;
    OnServer([&] {
        // Built on the server's thread, so the server and the sockets it creates belong to that
        // thread and get their events from its loop.
        m_server = new McpServer;
        m_handler->server = m_server;
        m_server->SetServiceName("pinwright-test");
        m_server->SetToolHandler(m_handler.get(), nullptr);
        m_server->InitTools(kTools);
        // Port 0 lets the system choose a free one, which serverPort() then tells.
        started = m_server->Start(0) && m_server->isListening();
        address = m_server->serverAddress();
        m_port = m_server->serverPort();
    });
    QVERIFY(started);
    // Listening on the loopback address alone keeps other machines from connecting.
    QCOMPARE(address, QHostAddress(QHostAddress::LocalHost));
}

// Releases first, then waits, then deletes. A held "block" call spins a nested event loop on the
// server's thread, and that loop would run the deletion below while the call is still on the
// stack, pulling the server away under it.
void TestMcpServer::cleanup()
{
    m_handler->release = true;
    QTRY_VERIFY(!m_handler->busy);
    OnServer([&] {
        delete m_server;
        m_server = nullptr;
    });
    // Comes last because the server keeps a plain pointer to the handler.
    m_handler.reset();
}

// Returns only when the work is done, so a lambda may capture the caller's locals by reference.
// Calling it from the server's own thread would deadlock. It gets through even while a tool is
// blocked, because the nested loop there handles events too.
void TestMcpServer::OnServer(const std::function<void()> &work)
{
    QMetaObject::invokeMethod(m_host, work, Qt::BlockingQueuedConnection);
}

int TestMcpServer::QueuedCalls()
{
    int queued = 0;
    OnServer([&] { queued = McpConnection::QueuedCalls(m_server); });
    return queued;
}

int TestMcpServer::OpenSockets()
{
    int open = 0;
    OnServer([&] { open = OpenSocketsOf(m_server); });
    return open;
}

// A value other than "http" counts as lines.
TestClient::Framing TestMcpServer::FramingRow() const
{
    QFETCH(QString, framing);
    return framing == "http" ? TestClient::Http : TestClient::Lines;
}

// Also called by other data functions whose tests run once per framing.
void TestMcpServer::lifecycle_data()
{
    QTest::addColumn<QString>("framing");
    QTest::newRow("lines") << "lines";
    QTest::newRow("http") << "http";
}

void TestMcpServer::lifecycle()
{
    TestClient client(m_port, FramingRow());
    QVERIFY(client.connected);

    const QJsonObject init = client.Initialize();
    // Exactly these three members: an extra one or a missing one fails.
    QCOMPARE(Keys(init), QStringList({"id", "jsonrpc", "result"}));
    QCOMPARE(init["id"], QJsonValue(0));
    const QJsonObject expected{
        {"protocolVersion", "2025-06-18"},
        {"capabilities", QJsonObject{{"tools", QJsonObject{{"listChanged", false}}}}},
        {"serverInfo", QJsonObject{{"name", "pinwright-test"}, {"version", "9.8.7"}}},
    };
    QCOMPARE(init["result"].toObject(), expected);

    const int before = client.Count();
    // Without an id this is a notification. HTTP must still answer the request, with an empty 202,
    // whereas on a line connection nothing may come back.
    client.Send(Rpc(QJsonValue::Undefined, "notifications/initialized"));
    if (FramingRow() == TestClient::Http) {
        QVERIFY(client.WaitCount(before + 1));
        QCOMPARE(client.replies.last().status, 202);
        QVERIFY(client.replies.last().body.isEmpty());
    }

    const QJsonObject ping = client.Request(Rpc("p", "ping"));
    QCOMPARE(ping["id"], QJsonValue("p"));
    QCOMPARE(ping["result"].toObject(), QJsonObject());
    if (FramingRow() == TestClient::Lines)
        QCOMPARE(client.Count(), 2); // nothing answered the notification

    const QJsonObject list = client.Request(Rpc(2, "tools/list"));
    QCOMPARE(list["result"].toObject(), QJsonObject({{"tools", kTools}}));

    const QJsonObject call = client.Request(ToolCall(3, "echo", {{"x", 1}}));
    QCOMPARE(Keys(call), QStringList({"id", "jsonrpc", "result"})); // handler's extra member dropped
    QCOMPARE(call["id"], QJsonValue(3));
    QCOMPARE(ResultText(call), QJsonObject({{"tool", "echo"}, {"args", QJsonObject{{"x", 1}}}}));

    // Absent arguments reach the tool as an empty object.
    const QJsonObject bare = client.Request(Rpc(4, "tools/call", QJsonObject{{"name", "echo"}}));
    QCOMPARE(ResultText(bare)["args"].toObject(), QJsonObject());
    // One entry for each of the two tool calls above; the ping and the tool list never reach the
    // handler. Both calls came with a cancellation handle and without the cache-miss flag.
    QCOMPARE(m_handler->CacheMissFlags(), QList<bool>({false, false}));
    QCOMPARE(m_handler->HadCancellation(), QList<bool>({true, true}));
}

// Each row pairs what a tool might return with what must go out for a call whose id is 5. A
// success or an error already in the right form is left as it is; other forms are rebuilt.
void TestMcpServer::responseNormalized_data()
{
    QTest::addColumn<QJsonObject>("response");
    QTest::addColumn<QJsonObject>("sent");
    const QJsonObject result{{"content", QJsonArray()}};
    const QJsonObject error{{"code", -1}, {"message", "m"}};
    const QJsonObject ok{{"jsonrpc", "2.0"}, {"id", 5}, {"result", result}};
    const QJsonObject failed{{"jsonrpc", "2.0"}, {"id", 5}, {"error", error}};
    QTest::newRow("a result in the one form") << ok << ok;
    QTest::newRow("an error in the one form") << failed << failed;
    // Well formed apart from the id: 6 must go out as 5, or the client could not match the answer
    // to its request.
    QTest::newRow("the call's id, guards the form that passes as it is")
        << QJsonObject{{"jsonrpc", "2.0"}, {"id", 6}, {"result", result}} << ok;
    QTest::newRow("id of another type") << QJsonObject{{"jsonrpc", "2.0"}, {"id", "5"}, {"result", result}} << ok;
    QTest::newRow("another version") << QJsonObject{{"jsonrpc", "1.0"}, {"id", 5}, {"result", result}} << ok;
    QTest::newRow("an extra member") << QJsonObject{{"jsonrpc", "2.0"}, {"id", 5}, {"result", result}, {"x", 1}} << ok;
    // The only payload is an error that is no object, so nothing usable remains and an internal
    // error is sent in its place. With a usable result present, as in the next row, the result is
    // sent and the bad error dropped.
    QTest::newRow("an error that is no object, beside a result")
        << QJsonObject{{"jsonrpc", "2.0"}, {"id", 5}, {"error", 1}} << McpProtocol::MakeError(5, McpProtocol::InternalError,
                                                                                                "Internal error: the tool returned a malformed response");
    QTest::newRow("an error that is no object, and a result") << QJsonObject{{"id", 5}, {"error", 1}, {"result", result}} << ok;
}

void TestMcpServer::responseNormalized()
{
    QFETCH(QJsonObject, response);
    QFETCH(QJsonObject, sent);
    QCOMPARE(McpProtocol::NormalizeResponse(response, 5), sent);
}

// Ids whose text form is easy to get wrong when spliced in by hand: signs, fractions, quotes,
// escapes and non-ASCII text. The large integer is 2^53 - 1, the top of the range in which a
// double holds each integer exactly.
void TestMcpServer::resultKeptReadyIsEncodedAlike_data()
{
    QTest::addColumn<QJsonValue>("id");
    QTest::newRow("integer") << QJsonValue(7);
    QTest::newRow("negative") << QJsonValue(-12);
    QTest::newRow("large integer") << QJsonValue(9007199254740991.0);
    QTest::newRow("fraction") << QJsonValue(2.5);
    QTest::newRow("text with quotes and escapes") << QJsonValue("a\"b\\c\n");
    QTest::newRow("text not ASCII") << QJsonValue(QStringLiteral("调用-1"));
}

void TestMcpServer::resultKeptReadyIsEncodedAlike()
{
    // The tool list is encoded once; each answer splices its id in. A client must not tell.
    QFETCH(QJsonValue, id);
    const QJsonObject result{{"tools", kTools}};
    // Compares encoded bytes, not parsed objects, so a difference in member order, spacing or
    // number format fails too.
    QCOMPARE(McpProtocol::EncodeResult(id, McpProtocol::Encode(result)),
             McpProtocol::Encode(McpProtocol::MakeResult(id, result)));
}

void TestMcpServer::versionNegotiation_data()
{
    QTest::addColumn<QJsonValue>("requested");
    QTest::addColumn<QString>("answered");
    // These four are echoed back as asked; anything else gets the newest one, not an error.
    for (const char *version : {"2025-11-25", "2025-06-18", "2025-03-26", "2024-11-05"})
        QTest::newRow(version) << QJsonValue(version) << version;
    QTest::newRow("unknown version gets the latest") << QJsonValue("2099-01-01") << "2025-11-25";
    QTest::newRow("missing version gets the latest") << QJsonValue(QJsonValue::Undefined) << "2025-11-25";
    QTest::newRow("numeric version gets the latest") << QJsonValue(20250618) << "2025-11-25";
}

void TestMcpServer::versionNegotiation()
{
    QFETCH(QJsonValue, requested);
    QFETCH(QString, answered);
    QJsonObject params{{"capabilities", QJsonObject()}};
    // Inserted only when given, so the missing-version row sends params without that member.
    if (!requested.isUndefined())
        params.insert("protocolVersion", requested);
    TestClient client(m_port, TestClient::Lines);
    const QJsonObject reply = client.Request(Rpc(1, "initialize", params));
    QCOMPARE(reply["result"].toObject()["protocolVersion"], QJsonValue(answered));
}

// Each row is one raw line with the error code and id expected back. The id is null where none can
// be taken from the message: broken JSON, something that is not an object, or an id of a type that
// is not allowed.
void TestMcpServer::errorTable_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("code"); // 0: no reply at all
    QTest::addColumn<QJsonValue>("id");

    const QJsonValue null(QJsonValue::Null);
    QTest::newRow("malformed JSON") << QByteArray(R"({"jsonrpc":"2.0","id":1,)") << -32700 << null;
    // Batches are refused as a whole: the id inside the array is not used and the ping in it goes
    // unanswered.
    QTest::newRow("batch") << QByteArray(R"([{"jsonrpc":"2.0","id":1,"method":"ping"}])") << -32600 << null;
    QTest::newRow("empty batch") << QByteArray("[]") << -32600 << null;
    QTest::newRow("bare scalar") << QByteArray("42") << -32600 << null;
    QTest::newRow("scalar list is malformed, not a scalar (fault)") << QByteArray("1,2") << -32700 << null;
    QTest::newRow("missing jsonrpc") << QByteArray(R"({"id":3,"method":"ping"})") << -32600 << QJsonValue(3);
    QTest::newRow("jsonrpc 1.0") << QByteArray(R"({"jsonrpc":"1.0","id":4,"method":"ping"})") << -32600
                                 << QJsonValue(4);
    QTest::newRow("method not a string") << QByteArray(R"({"jsonrpc":"2.0","id":5,"method":7})") << -32600
                                         << QJsonValue(5);
    QTest::newRow("object id") << QByteArray(R"({"jsonrpc":"2.0","id":{},"method":"ping"})") << -32600 << null;
    QTest::newRow("no method, no result") << QByteArray(R"({"jsonrpc":"2.0","id":6})") << -32600 << QJsonValue(6);
    QTest::newRow("unknown method") << QByteArray(R"({"jsonrpc":"2.0","id":7,"method":"resources/list"})")
                                    << -32601 << QJsonValue(7);
    // The id must come back with its JSON type, "7" and not 7, or a strict client would not
    // recognise it.
    QTest::newRow("string id stays a string")
        << QByteArray(R"({"jsonrpc":"2.0","id":"7","method":"nope"})") << -32601 << QJsonValue("7");
    QTest::newRow("call without params") << QByteArray(R"({"jsonrpc":"2.0","id":8,"method":"tools/call"})")
                                         << -32602 << QJsonValue(8);
    QTest::newRow("call without name")
        << QByteArray(R"({"jsonrpc":"2.0","id":9,"method":"tools/call","params":{"arguments":{}}})") << -32602
        << QJsonValue(9);
    QTest::newRow("call with numeric name")
        << QByteArray(R"({"jsonrpc":"2.0","id":10,"method":"tools/call","params":{"name":1}})") << -32602
        << QJsonValue(10);
    // Arguments have to be an object if present. An array or null is refused, whereas leaving them
    // out is allowed, as lifecycle() shows.
    QTest::newRow("call with array arguments")
        << QByteArray(R"({"jsonrpc":"2.0","id":11,"method":"tools/call","params":{"name":"echo","arguments":[1]}})")
        << -32602 << QJsonValue(11);
    QTest::newRow("call with null arguments")
        << QByteArray(R"({"jsonrpc":"2.0","id":12,"method":"tools/call","params":{"name":"echo","arguments":null}})")
        << -32602 << QJsonValue(12);
    // No id means nobody waits for an answer, so even an unknown method or an invalid call stays
    // silent.
    QTest::newRow("unknown notification gets no reply") << QByteArray(R"({"jsonrpc":"2.0","method":"nope"})") << 0
                                                        << null;
    QTest::newRow("invalid call as notification gets no reply")
        << QByteArray(R"({"jsonrpc":"2.0","method":"tools/call"})") << 0 << null;
    QTest::newRow("client response is ignored") << QByteArray(R"({"jsonrpc":"2.0","id":13,"result":{}})") << 0
                                                << null;
}

void TestMcpServer::errorTable()
{
    QFETCH(QByteArray, line);
    QFETCH(int, code);
    QFETCH(QJsonValue, id);

    // Pings around the row show that the server answered it in order, or not at all.
    TestClient client(m_port, TestClient::Lines);
    // All three lines go out in one write, so the row's line also has to be separated properly
    // from its neighbours.
    client.SendRaw(R"({"jsonrpc":"2.0","id":"before","method":"ping"})"
                   "\n"
                   + line + "\n" + R"({"jsonrpc":"2.0","id":"after","method":"ping"})" "\n");
    // Two pings, plus the error if the row expects one. The short second wait catches a surplus
    // answer that arrives late.
    const int expected = code ? 3 : 2;
    QVERIFY(client.WaitCount(expected));
    QVERIFY(!client.WaitCount(expected + 1, 50));
    QCOMPARE(client.messages.last()["id"], QJsonValue("after"));
    // None of these lines may get as far as the handler, including the malformed tool calls.
    QVERIFY(m_handler->Events().isEmpty());
    if (!code)
        return;
    // Index 1 lies between the two pings, so the error was sent in its turn.
    const QJsonObject reply = client.messages.at(1);
    QCOMPARE(Keys(reply), QStringList({"error", "id", "jsonrpc"}));
    QCOMPARE(reply["jsonrpc"], QJsonValue("2.0"));
    QCOMPARE(reply["id"], id);
    QCOMPARE(ErrorCode(reply), code);
    QVERIFY(!reply["error"].toObject()["message"].toString().isEmpty());
}

void TestMcpServer::lineFraming()
{
    TestClient client(m_port, TestClient::Lines);
    const QByteArray first = Compact(Rpc(1, "ping"));

    // One message over two segments.
    client.SendRaw(first.left(10));
    QTest::qWait(30); // let the first half arrive on its own
    QCOMPARE(client.Count(), 0);
    client.SendRaw(first.mid(10) + "\n");
    QVERIFY(client.WaitCount(1));
    QCOMPARE(client.messages.at(0)["id"], QJsonValue(1));

    // Two messages in one segment, CRLF and blank lines tolerated, replies compact with "\n".
    client.SendRaw(Compact(Rpc(2, "ping")) + "\r\n\r\n  \n" + Compact(Rpc(3, "ping")) + "\n");
    QVERIFY(client.WaitCount(3));
    QCOMPARE(client.messages.at(1)["id"], QJsonValue(2));
    QCOMPARE(client.messages.at(2)["id"], QJsonValue(3));
}

// One port serves both framings, told apart by how the connection starts. "{" or "[" begins a line
// connection, a known method word an HTTP one, and anything else is closed.
void TestMcpServer::firstBytes_data()
{
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<bool>("closes");
    QTest::newRow("lower-case word closes") << QByteArray("hello\n") << true;
    // The length is given because the data contains a zero byte, at which a plain C string would
    // end.
    QTest::newRow("TLS hello closes") << QByteArray("\x16\x03\x01\x02\x00", 5) << true;
    QTest::newRow("leading blank closes") << QByteArray(" {}\n") << true;
    QTest::newRow("unknown method word closes") << QByteArray("BREW /mcp HTTP/1.1\r\n") << true;
    // Recognised as a line connection, so it gets the usual error for a batch and stays open.
    QTest::newRow("array starts a line connection") << QByteArray("[]\n") << false;
    // "PO" fits POST but is not yet a whole method, so the server may neither close nor decide.
    QTest::newRow("method split over segments") << QByteArray("PO") << false;
}

void TestMcpServer::firstBytes()
{
    QFETCH(QByteArray, start);
    QFETCH(bool, closes);
    TestClient client(m_port, start.startsWith("PO") ? TestClient::Http : TestClient::Lines);
    client.SendRaw(start);
    if (closes) {
        QVERIFY(client.WaitDisconnected());
        return;
    }
    if (start == "PO") {
        QTest::qWait(30); // the server must wait for the rest of the method
        // Builds the whole request and drops its first two bytes, which were sent above.
        // Initialize is used because it needs no session.
        const QByteArray rest = client.HttpBytes("POST", "/mcp", Compact(Rpc(1, "initialize"))).mid(2);
        client.SendRaw(rest);
        QVERIFY(client.WaitCount(1));
        QCOMPARE(client.replies.at(0).status, 200);
    } else {
        QVERIFY(client.WaitCount(1));
        QCOMPARE(ErrorCode(client.messages.at(0)), -32600);
    }
    QCOMPARE(client.socket.state(), QAbstractSocket::ConnectedState);
}

// One request per row, sent after a successful initialize on the same connection, with the status
// expected for it. PORT in a header stands for the server's port, which is not known until the row
// runs.
void TestMcpServer::httpStatus_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<HeaderList>("headers");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("session"); // "valid", "none" or "unknown"
    QTest::addColumn<int>("status");

    const QByteArray ping = Compact(Rpc(1, "ping"));
    // The lambda gives the braced header lists a type; "{}" cannot be streamed into a row
    // directly.
    const auto row = [&](const char *name, const QByteArray &method, const QByteArray &path, HeaderList headers,
                         const QByteArray &body, const QString &session, int status) {
        QTest::newRow(name) << method << path << headers << body << session << status;
    };
    row("ping answers 200", "POST", "/mcp", {}, ping, "valid", 200);
    row("query string on /mcp", "POST", "/mcp?x=1", {}, ping, "valid", 200);
    row("other path 404", "POST", "/other", {}, ping, "valid", 404);
    row("root path 404", "POST", "/", {}, ping, "valid", 404);
    // Only POST and DELETE are served on this path. The refusal has to name them in an Allow
    // header, which the test checks.
    row("GET 405", "GET", "/mcp", {}, QByteArray(), "valid", 405);
    row("PUT 405", "PUT", "/mcp", {}, ping, "valid", 405);
    row("OPTIONS 405", "OPTIONS", "/mcp", {}, QByteArray(), "valid", 405);
    row("text/plain 415", "POST", "/mcp", {{"Content-Type", "text/plain"}}, ping, "valid", 415);
    // A null value makes HttpBytes() leave the header out instead of adding its default.
    row("missing content type 415", "POST", "/mcp", {{"Content-Type", QByteArray()}}, ping, "valid", 415);
    // The media type is compared without regard to case, and parameters after ";" are ignored.
    row("json with charset passes", "POST", "/mcp", {{"Content-Type", "Application/JSON; charset=utf-8"}}, ping,
        "valid", 200);
    row("unsupported protocol version 400", "POST", "/mcp", {{"MCP-Protocol-Version", "1999-01-01"}}, ping, "valid",
        400);
    row("supported protocol version passes", "POST", "/mcp", {{"MCP-Protocol-Version", "2024-11-05"}}, ping,
        "valid", 200);
    row("foreign Host 403", "POST", "/mcp", {{"Host", "evil.example:PORT"}}, ping, "valid", 403);
    row("Host without port 403", "POST", "/mcp", {{"Host", "127.0.0.1"}}, ping, "valid", 403);
    row("Host with another port 403", "POST", "/mcp", {{"Host", "127.0.0.1:1"}}, ping, "valid", 403);
    row("missing Host 403", "POST", "/mcp", {{"Host", QByteArray()}}, ping, "valid", 403);
    row("localhost Host passes", "POST", "/mcp", {{"Host", "LocalHost:PORT"}}, ping, "valid", 200);
    row("foreign Origin 403", "POST", "/mcp", {{"Origin", "http://evil.example"}}, ping, "valid", 403);
    // Begins like an allowed origin but belongs to another host, so comparing only the start of
    // the name would let it in.
    row("look-alike Origin 403", "POST", "/mcp", {{"Origin", "http://localhost.evil.example"}}, ping, "valid", 403);
    row("null Origin 403", "POST", "/mcp", {{"Origin", "null"}}, ping, "valid", 403);
    // An Origin may carry any port, as the local page comes from a different server than this one.
    row("loopback Origin passes", "POST", "/mcp", {{"Origin", "http://localhost:6274"}}, ping, "valid", 200);
    // Both the method and the path are wrong here too, so a 405 or 404 would show that they were
    // judged before the Host.
    row("Host checked before path", "GET", "/other", {{"Host", "evil.example:PORT"}}, QByteArray(), "valid", 403);
    row("notification 202", "POST", "/mcp", {}, Compact(Rpc(QJsonValue::Undefined, "notifications/initialized")),
        "valid", 202);
    row("client response 202", "POST", "/mcp", {}, R"({"jsonrpc":"2.0","id":5,"result":{}})", "valid", 202);
    // An unknown session gives 404, which tells a client to initialize again; sending none at all
    // is a plain 400.
    row("unknown session 404", "POST", "/mcp", {}, ping, "unknown", 404);
    row("missing session 400", "POST", "/mcp", {}, ping, "none", 400);
    row("malformed body 400", "POST", "/mcp", {}, "{nope", "valid", 400);
    row("batch body 400", "POST", "/mcp", {}, "[" + ping + "]", "valid", 400);
    // The HTTP exchange itself succeeded, so the status is 200 and the error travels in the JSON
    // body.
    row("unknown method answers 200", "POST", "/mcp", {}, Compact(Rpc(1, "nope")), "valid", 200);
    row("DELETE without session 400", "DELETE", "/mcp", {}, QByteArray(), "none", 400);
    row("DELETE unknown session 404", "DELETE", "/mcp", {}, QByteArray(), "unknown", 404);
    row("DELETE session 200", "DELETE", "/mcp", {}, QByteArray(), "valid", 200);
}

void TestMcpServer::httpStatus()
{
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, path);
    QFETCH(HeaderList, headers);
    QFETCH(QByteArray, body);
    QFETCH(QString, session);
    QFETCH(int, status);

    TestClient client(m_port, TestClient::Http);
    // Uses up reply number one and provides the session, so the row's own reply is the second.
    QVERIFY(client.Initialize().contains("result"));
    QVERIFY(!client.session.isEmpty());
    // Replaces the session just received with one the server never gave out.
    if (session == "unknown")
        client.session = "0123456789abcdef0123456789abcdef";
    for (Header &header : headers)
        header.second.replace("PORT", QByteArray::number(m_port));

    client.SendRaw(client.HttpBytes(method, path, body, headers, session != "none"));
    QVERIFY(client.WaitCount(2));
    const HttpReply reply = client.replies.last();
    QCOMPARE(reply.status, status);
    if (status == 405)
        QCOMPARE(reply.headers.value("allow"), QByteArray("POST, DELETE"));
    // The rows with status 200 and a body all send id 1. DELETE also gives 200 but has no body,
    // and so no JSON answer to check.
    if (status == 200 && !body.isEmpty()) {
        QCOMPARE(reply.headers.value("content-type"), QByteArray("application/json"));
        QCOMPARE(reply.Json()["id"], QJsonValue(1));
    }
    if (status == 202)
        QVERIFY(reply.body.isEmpty());
    // Both rows give status 400, so only the code in the body tells broken JSON from a refused
    // batch.
    if (QTest::currentDataTag() == QLatin1String("malformed body 400"))
        QCOMPARE(ErrorCode(reply.Json()), -32700);
    if (QTest::currentDataTag() == QLatin1String("batch body 400"))
        QCOMPARE(ErrorCode(reply.Json()), -32600);
    // Refusals keep the connection usable.
    QCOMPARE(client.socket.state(), QAbstractSocket::ConnectedState);
}

void TestMcpServer::httpSession()
{
    TestClient client(m_port, TestClient::Http);
    client.Initialize();
    const QByteArray session = client.session;
    QVERIFY(session.size() >= 16);
    // The id is sent back in a header, where blanks and control characters would not survive or
    // would break the head.
    for (char c : session)
        QVERIFY2(c >= 0x21 && c <= 0x7e, "session ids are visible ASCII");

    TestClient other(m_port, TestClient::Http);
    other.Initialize();
    QVERIFY(other.session != session);

    // A session works from any connection.
    other.session = session;
    QCOMPARE(other.Request(Rpc(1, "ping"))["result"].toObject(), QJsonObject());

    // Ends the session that both clients now use, so the other connection has to lose it too.
    client.SendRaw(client.HttpBytes("DELETE", "/mcp", QByteArray()));
    QVERIFY(client.WaitCount(2));
    QCOMPARE(client.replies.last().status, 200);
    other.Send(Rpc(2, "ping"));
    // The third reply on this connection, after its initialize and the ping above.
    QVERIFY(other.WaitCount(3));
    QCOMPARE(other.replies.last().status, 404);
}

// Raw requests, written out by hand because HttpBytes() always sends one correct Content-Length. A
// status of 400 here means that the connection is closed too, unlike the refusals in httpStatus().
void TestMcpServer::httpBodyForms_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("continues");
    QTest::addColumn<int>("status"); // 400: refused and the connection closed

    // Initialize needs no session, so each row can be the first request on its connection.
    const QByteArray body = Compact(Rpc(7, "initialize"));
    const QByteArray length = "Content-Length: " + QByteArray::number(body.size());
    const QByteArray head = "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1:PORT\r\nContent-Type: application/json\r\n";
    QTest::newRow("content length") << head + length + "\r\n\r\n" + body << 0 << 200;
    // Two chunks: five bytes, then the remainder with its size in hexadecimal and an extension
    // that has to be skipped. The zero-size chunk ends the body.
    QTest::newRow("chunked") << head + "Transfer-Encoding: chunked\r\n\r\n5\r\n" + body.left(5) + "\r\n"
                                    + QByteArray::number(body.size() - 5, 16) + ";ext=1\r\n" + body.mid(5)
                                    + "\r\n0\r\n\r\n"
                             << 0 << 200;
    QTest::newRow("bare LF head") << QByteArray(head).replace("\r\n", "\n") + length + "\n\n" + body << 0 << 200;
    // The "|" is not sent. It marks where the client stops until the server has answered 100.
    QTest::newRow("expect 100-continue") << head + "Expect: 100-continue\r\n" + length + "\r\n\r\n|" + body << 1
                                         << 200;
    // With both given, the end of the body depends on which one is believed, and bytes after it
    // could be taken for another request.
    QTest::newRow("length and chunked together refused")
        << head + length + "\r\nTransfer-Encoding: chunked\r\n\r\n" + body << 0 << 400;
    QTest::newRow("conflicting lengths refused") << head + length + "\r\nContent-Length: 3\r\n\r\n" + body << 0
                                                 << 400;
    QTest::newRow("bad chunk size refused") << head + "Transfer-Encoding: chunked\r\n\r\nzz\r\n" + body << 0 << 400;
    const QByteArray chunked = head + "Transfer-Encoding: chunked\r\n\r\n";
    const QByteArray firstChunk = "5\r\n" + body.left(5) + "\r\n";
    const QByteArray rest = body.mid(5) + "\r\n0\r\n\r\n";
    const QByteArray restSize = QByteArray::number(body.size() - 5, 16);
    QTest::newRow("blank before chunk extension passes")
        << chunked + firstChunk + restSize + " \t;ext\r\n" + rest << 0 << 200;
    // A lenient number parser accepts a leading "+" or blanks, but a chunk size may consist of
    // hexadecimal digits only.
    QTest::newRow("chunk size with a sign refused (once read)") << chunked + firstChunk + "+" + restSize + "\r\n" + rest
                                                                << 0 << 400;
    QTest::newRow("chunk size between blanks refused (once read)")
        << chunked + firstChunk + " " + restSize + " \r\n" + rest << 0 << 400;
    // The largest signed 64-bit value. Added to the five bytes already received it would wrap to a
    // negative total, which passes a simple check against the limit.
    QTest::newRow("chunk size that overflows the body limit refused (once wrapped around)")
        << chunked + firstChunk + "7fffffffffffffff\r\n" + body << 0 << 400;
    // The limit is 16 MiB: 5 bytes read plus 16 MiB - 4 makes one byte too many. No data follows
    // this size line, so the server must refuse on the announced size alone.
    QTest::newRow("chunk size past the body limit refused at once")
        << chunked + firstChunk + QByteArray::number(16 * 1024 * 1024 - 4, 16) + "\r\n" << 0 << 400;
    // The value counts, not the number of digits: forty zeros in front do not make the chunk
    // larger.
    QTest::newRow("chunk size with many leading zeros passes")
        << chunked + firstChunk + QByteArray(40, '0') + restSize + "\r\n" + rest << 0 << 200;
    // With two, this server and a proxy in front of it could each judge by a different one.
    const QByteArray host = "Host: 127.0.0.1:PORT\r\n";
    QTest::newRow("second Host refused (once judged by the first)") << head + host + length + "\r\n\r\n" + body
                                                                    << 0 << 400;
    QTest::newRow("second, foreign Origin refused (once judged by the first)")
        << head + "Origin: http://localhost\r\nOrigin: http://evil.example\r\n" + length + "\r\n\r\n" + body << 0
        << 400;
    // Even two lengths that agree are refused, so there is no case in which one of them has to be
    // picked.
    QTest::newRow("equal lengths twice refused") << head + length + "\r\n" + length + "\r\n\r\n" + body << 0 << 400;
    // Cutting the last two bytes removes the blank line that ends the head, which leaves room for
    // a second header line.
    QTest::newRow("chunked twice refused")
        << chunked.left(chunked.size() - 2) + "Transfer-Encoding: chunked\r\n\r\n" + firstChunk + restSize + "\r\n"
               + rest
        << 0 << 400;
    QTest::newRow("other HTTP version refused") << QByteArray(head).replace("HTTP/1.1", "HTTP/2.0") + length
                                                       + "\r\n\r\n" + body
                                                << 0 << 400;
}

void TestMcpServer::httpBodyForms()
{
    QFETCH(QByteArray, request);
    QFETCH(int, continues);
    QFETCH(int, status);
    request.replace("PORT", QByteArray::number(m_port));

    TestClient client(m_port, TestClient::Http);
    // A refused request is sent in one piece; the answer must still arrive before the connection
    // closes.
    if (status != 200) {
        client.SendRaw(request);
        QVERIFY(client.WaitCount(1));
        QCOMPARE(client.replies.at(0).status, status);
        QVERIFY(client.WaitDisconnected());
        return;
    }
    // The head arrives first, the body after it ("|" marks where a client waits for 100).
    int split = request.indexOf('|');
    // Without a mark the split falls just after the blank line, which is four bytes long with CRLF
    // and two with bare LF.
    if (split < 0)
        split = request.contains("\r\n\r\n") ? request.indexOf("\r\n\r\n") + 4 : request.indexOf("\n\n") + 2;
    client.SendRaw(request.left(split));
    // The body is held back until the 100 has arrived. In the other rows a short pause makes it
    // likely that the server sees the head on its own.
    if (continues)
        QTRY_COMPARE(client.continues, continues);
    else
        QTest::qWait(30);
    client.SendRaw(request.mid(split).replace("|", ""));
    QVERIFY(client.WaitCount(1));
    QCOMPARE(client.replies.at(0).status, 200);
    QCOMPARE(client.replies.at(0).Json()["id"], QJsonValue(7));
}

void TestMcpServer::nestedEventLoopDefersNextCall_data()
{
    lifecycle_data();
}

void TestMcpServer::nestedEventLoopDefersNextCall()
{
    const bool http = FramingRow() == TestClient::Http;
    TestClient first(m_port, FramingRow());
    TestClient second(m_port, FramingRow());
    first.Initialize();
    second.Initialize();

    // From here the server's thread sits in the tool's nested loop. That loop still delivers
    // socket events, so without a guard the next call would start inside this one.
    first.Send(ToolCall(1, "block"));
    QTRY_COMPARE(m_handler->Events(), QStringList({"begin:block"}));
    // The block tool spins its own event loop; the server still reads and answers.
    second.Send(ToolCall(2, "echo"));
    // An HTTP connection answers its requests one after the other, so a ping behind the waiting
    // call would wait too. There the queue length shows that the call was read; on a line
    // connection an answered ping shows it.
    if (http)
        QTRY_COMPARE(QueuedCalls(), 1); // the held request cannot carry a ping behind it
    else
        QCOMPARE(second.Request(Rpc(3, "ping"))["id"], QJsonValue(3));
    QCOMPARE(m_handler->Events(), QStringList({"begin:block"}));

    m_handler->release = true;
    QVERIFY(first.WaitCount(2));
    // Initialize and the echo, plus the ping on a line connection.
    QVERIFY(second.WaitCount(http ? 2 : 3));
    // "begin:echo" after "end:block" is the point: the second call waited for the first to finish
    // instead of running inside it.
    QCOMPARE(m_handler->Events(), QStringList({"begin:block", "end:block", "begin:echo", "end:echo"}));
    QCOMPARE(ResultText(first.Last())["tool"], QJsonValue("block"));
    QCOMPARE(second.Last()["id"], QJsonValue(2));
    QCOMPARE(ResultText(second.Last())["tool"], QJsonValue("echo"));
}

void TestMcpServer::modalDialogDefersDispatch()
{
    // Modal dialogs live on the GUI thread, and so must this server.
    RecordingHandler handler;
    McpServer server;
    handler.server = &server;
    server.SetToolHandler(&handler, nullptr);
    QVERIFY(server.Start(0));

    QDialog dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    // The modal state takes effect only once the window is up, and a call sent before that could
    // run at once.
    QTRY_VERIFY(QApplication::activeModalWidget() == &dialog);

    TestClient client(server.serverPort(), TestClient::Lines);
    client.Send(ToolCall(1, "echo"));
    // The ping is sent after the call but answered first, so only tool calls are held back, not
    // the connection.
    QCOMPARE(client.Request(Rpc(2, "ping"))["id"], QJsonValue(2));
    QTest::qWait(200); // several retry periods: the call must stay queued while the dialog is up
    QVERIFY(handler.Events().isEmpty());

    dialog.close();
    // Nothing more is sent: closing the dialog alone must let the queued call run.
    QVERIFY(client.WaitCount(2));
    QCOMPARE(client.messages.last()["id"], QJsonValue(1));
    QCOMPARE(handler.Events(), QStringList({"begin:echo", "end:echo"}));
}

void TestMcpServer::sameIdOnTwoConnections()
{
    TestClient a(m_port, TestClient::Lines);
    TestClient b(m_port, TestClient::Http);
    // Accounts for one reply on b, which is why b waits for two below and a only for one.
    b.Initialize();
    a.Send(ToolCall(1, "block", {{"who", "a"}}));
    QTRY_COMPARE(m_handler->Events().size(), 1);
    b.Send(ToolCall(1, "echo", {{"who", "b"}}));
    QTRY_COMPARE(QueuedCalls(), 1); // b's call is read while a's is in flight
    m_handler->release = true;

    QVERIFY(a.WaitCount(1));
    QVERIFY(b.WaitCount(2));
    // Both calls have id 1, so only the echoed "who" shows whether each answer went to the right
    // connection.
    QCOMPARE(ResultText(a.Last())["args"].toObject()["who"], QJsonValue("a"));
    QCOMPARE(ResultText(b.Last())["args"].toObject()["who"], QJsonValue("b"));
    QVERIFY(!a.WaitCount(2, 50));
}

void TestMcpServer::disconnectDuringCall()
{
    auto a = std::make_unique<TestClient>(m_port, TestClient::Lines);
    TestClient b(m_port, TestClient::Lines);
    a->Send(ToolCall(1, "block"));
    // Queued behind the block call on the same connection, and expected to vanish together with
    // it.
    a->Send(ToolCall(2, "echo"));
    QTRY_COMPARE(m_handler->Events(), QStringList({"begin:block"}));
    QCOMPARE(b.Request(Rpc(1, "ping"))["id"], QJsonValue(1));
    // Both connections must be counted before one is dropped, or the drop to one below would prove
    // nothing.
    QTRY_COMPARE(OpenSockets(), 2);

    // Destroying the client closes its socket while its first call is still running. The server
    // has to notice within the nested loop and keep that call's later result from going to a
    // connection that is gone.
    a.reset();
    QTRY_COMPARE(OpenSockets(), 1);
    m_handler->release = true;
    QTRY_COMPARE(m_handler->Events(), QStringList({"begin:block", "end:block"}));

    // The dropped connection's queued call never runs; the server goes on serving.
    b.Send(ToolCall(3, "echo"));
    QVERIFY(b.WaitCount(2));
    QCOMPARE(b.Last()["id"], QJsonValue(3));
    // Contains a single echo, the one b sent; the one queued by the lost connection would have
    // shown up before it.
    QCOMPARE(m_handler->Events(), QStringList({"begin:block", "end:block", "begin:echo", "end:echo"}));
}

void TestMcpServer::cancelQueuedCall_data()
{
    lifecycle_data();
}

void TestMcpServer::cancelQueuedCall()
{
    const bool http = FramingRow() == TestClient::Http;
    TestClient blocker(m_port, FramingRow());
    TestClient a(m_port, FramingRow());
    TestClient b(m_port, FramingRow());
    blocker.Initialize();
    a.Initialize();
    b.Initialize();

    blocker.Send(ToolCall(1, "block"));
    QTRY_COMPARE(m_handler->Events(), QStringList({"begin:block"}));
    // Both calls use id 2 on purpose, so a cancellation that looks at the id alone would hit the
    // wrong client as well.
    a.Send(ToolCall(2, "echo", {{"who", "a"}}));
    b.Send(ToolCall(2, "echo", {{"who", "b"}}));
    QTRY_COMPARE(QueuedCalls(), 2);
    // Cancels a's call 2 only: ids belong to their client (HTTP: to the session, on any connection).
    const QJsonObject cancel = Rpc(QJsonValue::Undefined, "notifications/cancelled",
                                   QJsonObject{{"requestId", 2}, {"reason", "user"}});
    TestClient canceller(m_port, FramingRow());
    if (http) {
        // The canceller borrows a's session over a connection of its own, because a's connection
        // is waiting for its answer. On line connections the cancellation has to come from a
        // itself.
        canceller.session = a.session;
        canceller.Request(cancel);
        QCOMPARE(canceller.replies.last().status, 202);
    } else {
        a.Send(cancel);
        // Lines are read in order, so an answered ping shows that the cancellation before it was
        // handled. Only then may the blocker be released.
        QCOMPARE(a.Request(Rpc(9, "ping"))["id"], QJsonValue(9));
    }
    m_handler->release = true;

    QVERIFY(b.WaitCount(2));
    // Over HTTP a has its initialize and the cancelled answer; on a line connection the ping comes
    // on top.
    QVERIFY(a.WaitCount(http ? 2 : 3));
    const QJsonObject cancelled = a.Last();
    QCOMPARE(cancelled["id"], QJsonValue(2));
    QCOMPARE(ErrorCode(cancelled), -32049);
    QCOMPARE(ResultText(b.Last())["args"].toObject()["who"], QJsonValue("b"));
    // A cancelled call still reaches the handler, which sees it on trying to start and answers
    // with the error. It never begins, hence no "begin" for it.
    QCOMPARE(m_handler->Events(), QStringList({"begin:block", "end:block", "cancelled:echo", "begin:echo", "end:echo"}));
}

void TestMcpServer::answersOfOneTurnLeaveInOneWrite()
{
    TestClient client(m_port, TestClient::Lines);
    QVERIFY(client.connected);
    // Makes sure the server has accepted the connection, as the search for its sockets below would
    // otherwise find none to count on.
    QCOMPARE(client.Request(Rpc(0, "ping"))["id"], QJsonValue(0));
    std::atomic<int> writes{0};
    OnServer([&] {
        // The socket is also the context object, so the counter runs on the server's thread; that
        // is why it is atomic.
        for (QTcpSocket *socket : m_server->findChildren<QTcpSocket *>())
            connect(socket, &QTcpSocket::bytesWritten, socket, [&writes] { ++writes; });
    });
    // Twenty requests in one packet are read and answered in one turn of the server's loop.
    QByteArray burst;
    for (int id = 1; id <= 20; ++id)
        burst += Compact(Rpc(id, "ping")) + '\n';
    client.SendRaw(burst);
    // The first ping and the twenty of the burst.
    QVERIFY(client.WaitCount(21));
    QCOMPARE(client.messages.last()["id"], QJsonValue(20));
    // One write, two should the packet arrive in two reads; one per answer before.
    QVERIFY2(writes <= 2, qPrintable(QString::number(writes)));
}

void TestMcpServer::oneResponsePerCall()
{
    TestClient client(m_port, TestClient::Lines);
    // The tool returns without posting, and the server must then answer in its place, or the
    // client would wait forever.
    const QJsonObject silent = client.Request(ToolCall(1, "silent"));
    QCOMPARE(ErrorCode(silent), -32000);
    QCOMPARE(silent["error"].toObject()["message"], QJsonValue("NO_RESPONSE: the tool returned no result"));
    QCOMPARE(silent["id"], QJsonValue(1));

    QCOMPARE(client.Request(ToolCall("t", "twice"))["id"], QJsonValue("t"));
    QCOMPARE(client.Request(Rpc(3, "ping"))["id"], QJsonValue(3)); // the second post went nowhere
    // Silent, twice and ping: one answer each, although "twice" posted two.
    QCOMPARE(client.Count(), 3);

    const QJsonObject failed = client.Request(ToolCall(4, "fail"));
    QCOMPARE(Keys(failed), QStringList({"error", "id", "jsonrpc"}));
    QCOMPARE(ErrorCode(failed), -32603);
    QCOMPARE(failed["error"].toObject()["message"], QJsonValue(QStringLiteral("MainWindow 尚未就绪")));

    // A post with no call in flight is dropped.
    OnServer([&] { m_server->PostToolResult(RecordingHandler::Error(5, -32000, "stray")); });
    // Four answers have come so far, so a fifth would be the stray one.
    QVERIFY(!client.WaitCount(5, 50));

    // A handler bound to a context object stops receiving calls when the context goes.
    OnServer([&] {
        // The context dies at the end of this block, while the handler itself lives on. The server
        // must go by the context, since it cannot tell from a plain pointer whether a handler
        // still exists.
        auto context = std::make_unique<QObject>();
        m_server->SetToolHandler(m_handler.get(), context.get());
    });
    const QJsonObject orphan = client.Request(ToolCall(6, "echo"));
    QCOMPARE(ErrorCode(orphan), -32000);
    QVERIFY(orphan["error"].toObject()["message"].toString().startsWith("NO_HANDLER: "));
}

void TestMcpServer::longToolNameCutInLog()
{
    // The log is shared by all tests of the run, so reading starts at the size it has now.
    const qint64 mark = QFileInfo(RazAruz::Instance()->FilePath()).size();
    TestClient client(m_port, TestClient::Lines);
    // The prefix makes the handler post nothing, which leads to the log line with the tool's name.
    // The name is 6 + 1048576 = 1048582 characters long.
    const QString tool = QStringLiteral("silent") + QString(1024 * 1024, QLatin1Char('x'));
    const QJsonObject reply = client.Request(ToolCall(1, tool));
    QCOMPARE(ErrorCode(reply), -32000);

    QFile log(RazAruz::Instance()->FilePath());
    QVERIFY(log.open(QIODevice::ReadOnly));
    log.seek(mark);
    const QByteArray written = log.readAll();
    QVERIFY2(written.size() < 4096, "the name once went into the log whole");
    // The first 256 characters stay, followed by the full length: "...(truncated, len=1048582)".
    QVERIFY2(written.contains(("MCP tool returned no result tool=" + tool.left(256)
                               + QStringLiteral("...(truncated, len=%1)").arg(tool.size()))
                                  .toUtf8()),
             written.constData());
}

void TestMcpServer::oversizedInput_data()
{
    QTest::addColumn<QString>("framing");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("closes");

    const int limit = 16 * 1024 * 1024;
    const QByteArray prefix = R"({"jsonrpc":"2.0","id":1,"method":"ping","params":{"pad":")";
    const QByteArray suffix = "\"}}";
    // The padding fills what prefix and suffix leave over, so the line is exactly as long as the
    // limit.
    const QByteArray exact = prefix + QByteArray(limit - prefix.size() - suffix.size(), 'x') + suffix;
    // The line end does not count towards the limit, otherwise this row would be two bytes over.
    QTest::newRow("line of exactly 16 MiB is read") << "lines" << exact + "\r\n" << false;
    // One byte more and no newline: the server must close as soon as the limit is passed, without
    // waiting for the line to end.
    QTest::newRow("line over 16 MiB closes") << "lines" << exact + "x" << true;
    QTest::newRow("headers over 16 KiB close")
        << "http" << "POST /mcp HTTP/1.1\r\nX-Pad: " + QByteArray(16 * 1024, 'x') << true;
    // Only the announced length is too large. No body is sent, so the decision rests on the head
    // alone.
    QTest::newRow("body over 16 MiB closes")
        << "http" << "POST /mcp HTTP/1.1\r\nHost: h\r\nContent-Length: " + QByteArray::number(limit + 1) + "\r\n\r\n"
        << true;
}

void TestMcpServer::oversizedInput()
{
    QFETCH(QByteArray, input);
    QFETCH(bool, closes);
    TestClient client(m_port, FramingRow());
    client.SendRaw(input);
    if (closes) {
        QVERIFY(client.WaitDisconnected(10000));
        // The connection closes without any reply.
        QCOMPARE(client.Count(), 0);
    } else {
        QVERIFY(client.WaitCount(1, 10000));
        QCOMPARE(client.Last()["id"], QJsonValue(1));
    }
}

void TestMcpServer::queueAndConnectionLimits()
{
    TestClient client(m_port, TestClient::Lines);
    client.Send(ToolCall(0, "block"));
    QTRY_COMPARE(m_handler->Events().size(), 1);
    QByteArray many;
    // Call 0 is running and takes no place in the queue. Calls 1 to 64 fill it, and number 65 is
    // refused.
    for (int i = 1; i <= 65; ++i)
        many += Compact(ToolCall(i, "echo")) + '\n';
    client.SendRaw(many);
    QVERIFY(client.WaitCount(1));
    const QJsonObject busy = client.messages.at(0);
    // The refusal is the first reply of all, since the other calls are still waiting behind the
    // held one.
    QCOMPARE(busy["id"], QJsonValue(65));
    QCOMPARE(busy["error"].toObject()["message"], QJsonValue("SERVER_BUSY: too many queued calls"));

    std::vector<std::unique_ptr<TestClient>> others;
    // Together with the first client this makes 64 open connections, the most the server keeps;
    // the next one is closed.
    for (int i = 0; i < 63; ++i)
        others.push_back(std::make_unique<TestClient>(m_port, TestClient::Lines));
    QTRY_COMPARE(OpenSockets(), 64);
    TestClient refused(m_port, TestClient::Lines);
    QVERIFY(refused.WaitDisconnected());

    m_handler->release = true;
    // One refusal, the held call and 64 queued echoes make 66. The last id is 64, as the queue
    // runs in the order received.
    QVERIFY(client.WaitCount(66));
    QCOMPARE(client.messages.last()["id"], QJsonValue(64));
}

void TestMcpServer::unreadRepliesCloseConnection_data()
{
    QTest::addColumn<QString>("framing");
    QTest::newRow("lines") << "lines";
    QTest::newRow("http keep-alive (once unbounded)") << "http";
}

void TestMcpServer::unreadRepliesCloseConnection()
{
    // The limit is shared by all connections. The guard puts it back even when a failed check
    // leaves the function early, so later tests run with the usual value.
    const qint64 saved = McpConnection::s_maxUnreadBytes;
    McpConnection::s_maxUnreadBytes = 1024 * 1024;
    const auto restore = qScopeGuard([saved] { McpConnection::s_maxUnreadBytes = saved; });
    TestClient client(m_port, FramingRow());
    client.Initialize();
    QTRY_COMPARE(OpenSockets(), 1);
    // From here on the client reads nothing: the system's buffers fill, then the server's.
    client.socket.disconnect(&client);
    // With its own buffer capped at one byte the socket stops taking data from the system, so the
    // system's buffers fill up and the server's writes get stuck.
    client.socket.setReadBufferSize(1);
    QByteArray burst;
    // A ping's answer repeats its id. 512 ids of 64 KiB therefore bring about 32 MiB of replies,
    // far beyond the 1 MiB allowed here.
    for (int i = 0; i < 512; ++i) {
        const QJsonObject ping = Rpc(QString(64 * 1024, QLatin1Char('a' + i % 26)), "ping");
        burst += FramingRow() == TestClient::Lines ? Compact(ping) + '\n' : client.HttpBytes("POST", "/mcp", Compact(ping));
    }
    client.SendRaw(burst);
    QTRY_COMPARE_WITH_TIMEOUT(OpenSockets(), 0, 20000);
}

void TestMcpServer::idleHttpConnectionTimesOut()
{
    // Shortened before the clients connect, and restored by the guard below.
    const int saved = McpConnection::s_httpIdleTimeoutMs;
    McpConnection::s_httpIdleTimeoutMs = 300;
    const auto restore = qScopeGuard([saved] { McpConnection::s_httpIdleTimeoutMs = saved; });
    TestClient waiting(m_port, TestClient::Http);
    waiting.Initialize();
    // Sent before the idle client even connects, so this connection has been quiet for longer by
    // the time the other one is closed.
    waiting.Send(ToolCall(1, "block"));
    TestClient idle(m_port, TestClient::Http);
    idle.Initialize();
    QVERIFY(idle.WaitDisconnected());
    // A connection held open for its answer is not idle.
    QCOMPARE(waiting.socket.state(), QAbstractSocket::ConnectedState);
    m_handler->release = true;
    QVERIFY(waiting.WaitCount(2));
}

void TestMcpServer::stopAndRestart()
{
    TestClient lines(m_port, TestClient::Lines);
    TestClient http(m_port, TestClient::Http);
    QCOMPARE(lines.Request(Rpc(1, "ping"))["id"], QJsonValue(1));
    http.Initialize();

    // These start at values opposite to the expected ones, so the checks cannot pass unless the
    // block really assigned them.
    bool listening = true;
    quint16 stoppedPort = 1;
    OnServer([&] {
        m_server->Stop();
        listening = m_server->isListening();
        stoppedPort = m_server->serverPort();
        m_server->Stop(); // harmless when not listening
    });
    QVERIFY(!listening);
    QCOMPARE(stoppedPort, quint16(0));
    QVERIFY(lines.WaitDisconnected());
    QVERIFY(http.WaitDisconnected());

    const quint16 port = FreePort();
    // On the old port, a client could not tell a restart from a server that never stopped.
    QVERIFY(port != m_port);
    bool started = false;
    bool again = false;
    quint16 newPort = 0;
    OnServer([&] {
        started = m_server->Start(port);
        newPort = m_server->serverPort();
        again = m_server->Start(port); // already listening there
    });
    QVERIFY(started);
    QVERIFY(again);
    QCOMPARE(newPort, port);

    TestClient fresh(port, TestClient::Http);
    // Uses the session from before the stop on the new connection.
    fresh.session = http.session;
    fresh.Send(Rpc(2, "ping"));
    QVERIFY(fresh.WaitCount(1));
    QCOMPARE(fresh.replies.at(0).status, 404); // sessions ended with the stop
    QVERIFY(fresh.Initialize().contains("result"));

    OnServer([&] {
        // Beyond the highest port number, 65535. The failed start must leave the server listening
        // where it was.
        started = m_server->Start(70000);
        listening = m_server->isListening();
    });
    QVERIFY(!started);
    QVERIFY(listening);

    TestClient old(m_port, TestClient::Lines);
    // Nothing should serve the first port any more: either the connect fails or the connection is
    // closed.
    QVERIFY(!old.connected || old.WaitDisconnected());
}

// A socket table as this machine's kernel prints it (addresses in memory order, little endian):
// the listener on 8080, both ends of one connection from port 50000, a closed socket no process
// holds any more, and an IPv6 client's end through the IPv4-mapped address.
void TestMcpServer::socketOwnerInTable_data()
{
    QTest::addColumn<quint16>("localPort");
    QTest::addColumn<quint16>("remotePort");
    QTest::addColumn<qint64>("owner");
    // Ports stand in hexadecimal in the table: C350 is 50000 and 1F90 is 8080. The line with local
    // C350 and remote 1F90 shows uid 65534.
    QTest::newRow("the peer's end") << quint16(50000) << quint16(8080) << qint64(65534);
    // Both ends of a loopback connection are in the table. With the ports swapped, the search
    // finds the server's line and its uid 0 instead.
    QTest::newRow("the server's own end, guards reading the pair the wrong way round") << quint16(8080)
                                                                                       << quint16(50000) << qint64(0);
    // C351 is 50001. The pair is there, but as a closed socket whose uid 0 names no owner, so the
    // result is -1, the same as for a missing pair.
    QTest::newRow("a closed socket shows uid 0, guards taking it for root's") << quint16(50001) << quint16(8080)
                                                                             << qint64(-1);
    // The search is given IPv4 addresses, while the table has the 32-digit mapped form, so both
    // have to be recognised as the same address.
    QTest::newRow("an IPv6 socket through the mapped address") << quint16(50002) << quint16(8080) << qint64(1000);
    QTest::newRow("no such pair") << quint16(50003) << quint16(8080) << qint64(-1);
}

void TestMcpServer::socketOwnerInTable()
{
    if (QSysInfo::ByteOrder != QSysInfo::LittleEndian)
        QSKIP("the table is written as a little-endian kernel prints it");
    QFETCH(quint16, localPort);
    QFETCH(quint16, remotePort);
    QFETCH(qint64, owner);
    const QByteArray table =
        "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n"
        "   0: 0100007F:1F90 00000000:0000 0A 00000000:00000000 00:00000000 00000000     0        0 1111 1 0 100 0 0 10 0\n"
        "   1: 0100007F:1F90 0100007F:C350 01 00000000:00000000 00:00000000 00000000     0        0 2222 1 0 20 4 30 10 -1\n"
        "   2: 0100007F:C350 0100007F:1F90 01 00000000:00000000 00:00000000 00000000 65534        0 3333 1 0 20 4 30 10 -1\n"
        "   3: 0100007F:C351 0100007F:1F90 06 00000000:00000000 03:00000BA7 00000000     0        0 0 3 0\n"
        "   4: 0000000000000000FFFF00000100007F:C352 0000000000000000FFFF00000100007F:1F90 01 00000000:00000000 "
        "00:00000000 00000000  1000        0 4444 1 0 20 4 30 10 -1\n";
    const QHostAddress loopback(QHostAddress::LocalHost);
    // Both addresses are the same, so the ports alone decide which end is found.
    QCOMPARE(McpPeer::SocketOwnerInTable(table, loopback, localPort, loopback, remotePort), owner);
}

void TestMcpServer::onlyTheServersUserIsAnswered_data()
{
    QTest::addColumn<bool>("otherUser");
    QTest::addColumn<bool>("mapped");
    QTest::addColumn<int>("outcome");
    QTest::newRow("the same user") << false << false << int(PwTest::Exchange::Answered);
    QTest::newRow("the same user from an IPv6 socket") << false << true << int(PwTest::Exchange::Answered);
    QTest::newRow("another user, guards other users reading the user's files")
        << true << false << int(PwTest::Exchange::ClosedUnanswered);
    QTest::newRow("another user from an IPv6 socket") << true << true << int(PwTest::Exchange::ClosedUnanswered);
}

// A client of another user is closed before anything it sent is read: no answer, no tool run,
// one log line however often it tries.
void TestMcpServer::onlyTheServersUserIsAnswered()
{
    QFETCH(bool, otherUser);
    QFETCH(bool, mapped);
    QFETCH(int, outcome);
    const qint64 mark = QFileInfo(RazAruz::Instance()->FilePath()).size();
    // Copied so that the lambda needs nothing from the test object.
    const quint16 port = m_port;
    const char *call = "{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"tools/call\",\"params\":{\"name\":\"echo\"}}\n";
    const auto exchange = [port, call, mapped] { return PwTest::LoopbackExchange(port, call, mapped); };
    // The second attempt is there for the log: being refused twice must still leave one line.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int got = otherUser ? PwTest::ExitCodeUnprivileged(exchange) : exchange();
        if (got == 125)
            QSKIP("cannot give up root here");
        if (got == int(PwTest::Exchange::NotConnected) && mapped)
            QSKIP("no IPv6 sockets here");
        QCOMPARE(got, outcome);
    }
    // The tool ran exactly when the client belongs to the server's own user.
    QCOMPARE(m_handler->Events().contains("begin:echo"), !otherUser);

    QFile log(RazAruz::Instance()->FilePath());
    QVERIFY(log.open(QIODevice::ReadOnly));
    log.seek(mark);
    const QByteArray written = log.readAll();
    const QByteArray refusal = "MCP connection refused: peer uid 65534";
    // Once per peer user and server: the IPv6 row's refusal was logged by its own server object.
    QCOMPARE(written.count(refusal), otherUser ? 1 : 0);
}

// A peer that closed before the server took its connection: its end belongs to no process any
// more, so its user cannot be told, and the connection is refused with the reason in the log.
void TestMcpServer::peerGoneBeforeAcceptIsRefused()
{
    const qint64 mark = QFileInfo(RazAruz::Instance()->FilePath()).size();
    const quint16 port = m_port;
    // While the server's thread runs this, it accepts nothing.
    OnServer([port] {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // MSG_NOSIGNAL keeps a broken connection from raising SIGPIPE, which would end the whole
        // test program.
        if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0)
            ::send(fd, "{}\n", 3, MSG_NOSIGNAL);
        ::close(fd);
    });
    // Opens the log afresh on each poll and reads from the mark. A failure gives empty data, which
    // simply lets the polling go on.
    const auto written = [mark] {
        QFile log(RazAruz::Instance()->FilePath());
        if (!log.open(QIODevice::ReadOnly) || !log.seek(mark))
            return QByteArray();
        return log.readAll();
    };
    QTRY_VERIFY2(written().contains("MCP connection refused: the peer's user cannot be identified (no socket of "
                                    "the system's TCP table is the peer's end)"),
                 written().constData());
    // Being refused also means being closed: no connection may be left over after the log line.
    QCOMPARE(OpenSockets(), 0);
}

PW_TEST_MAIN(TestMcpServer)
#include "tst_mcpserver.moc"
