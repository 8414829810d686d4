// The tool handler over a real socket: one response per call on every path, the id as sent,
// the two log lines of a call, the silent mode, and the announced catalogue.

#include "mcp/mcpconfig.h"

#include "edittool.h"
#include "razaruz.h"

#include "mcptestclient.h"
#include "pwtest.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// The catalogue as clients must see it: name, "argument:type" list, required names in order.
struct CatalogueRow
{
    const char *name;
    const char *properties;
    const char *required;
};

const CatalogueRow kCatalogue[] = {
    {"get-capabilities", "", ""},
    {"get-status", "", ""},
    {"show-window", "state:string", ""},
    {"list-mcu-series", "", ""},
    {"list-mcus", "seriesName:string offset:integer limit:integer fields:array", ""},
    {"load-project", "path:string", "path"},
    {"close-project", "", ""},
    {"save-project", "path:string", ""},
    {"new-project", "seriesName:string mcuName:string path:string gen:object", "seriesName mcuName path"},
    {"get-project-config", "slim:boolean sections:string", ""},
    {"get-config-object", "objectPath:string", "objectPath"},
    {"get-config-schema", "section:string path:string offset:integer limit:integer", ""},
    {"get-pinmux-table", "seriesName:string mcuName:string pin:integer offset:integer limit:integer detail:boolean af:string filter:string", ""},
    {"list-series-periphs", "seriesName:string", "seriesName"},
    {"get-series-periph", "seriesName:string periphName:string", "seriesName periphName"},
    {"list-series-midwares", "seriesName:string", "seriesName"},
    {"get-series-midware", "seriesName:string midwareName:string", "seriesName midwareName"},
    {"get-gpio-config", "filter:string", ""},
    {"validate-config", "patch:object", "patch"},
    {"apply-config", "patch:object save:boolean", "patch"},
    {"clear-config", "save:boolean", ""},
    {"generate-code", "force:boolean", ""},
    {"inject-user-code", "file:string block:string code:string codePath:string position:string idempotentKey:string mode:string", "file"},
    {"get-hal-api-summary", "seriesName:string module:string keyword:string limit:integer", ""},
    {"list-blocks", "file:string", "file"},
    {"export-diagnostics", "", ""},
    {"export-config-summary", "", ""},
    {"shutdown", "save:boolean", ""},
};

QStringList g_messages;
QtMessageHandler g_previousHandler = nullptr;

void Capture(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    g_messages << message;
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

int ErrorCode(const QJsonObject &response)
{
    return response.value("error").toObject().value("code").toInt();
}

QString ErrorMessage(const QJsonObject &response)
{
    return response.value("error").toObject().value("message").toString();
}

// Passes every call on to the handler as a call the server flagged.
class FlaggingHandler : public IToolHandler
{
public:
    explicit FlaggingHandler(McpConfig *target) : target(target) {}
    void OnToolCall(const QJsonValue &id, const QString &tool, const QJsonObject &args, bool,
                    const RizArevCancellationHandle &cancellation) override
    {
        state = cancellation;
        target->OnToolCall(id, tool, args, true, cancellation);
    }
    QJsonObject ExecuteTool(const QJsonValue &id, const QString &tool, const QJsonObject &args, bool) override
    {
        return target->ExecuteTool(id, tool, args, true);
    }

    McpConfig *target;
    RizArevCancellationHandle state;
};

} // namespace

class TstMcpDispatch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void catalogueMatchesTable();
    void oneResponsePerCall_data();
    void oneResponsePerCall();
    void cancelledCallRunsNoTool();
    void flaggedCallRunsNoTool();
    void listBlocksLeavesCallerArguments();
    void argumentLogLimit_data();
    void argumentLogLimit();
    void longToolNameCutInLog();

private:
    // Sends the call and then a ping; the ping's answer arriving second shows that nothing
    // else came for the call.
    QJsonObject CallOnce(const QJsonValue &id, const QString &tool, const QJsonObject &args = {});
    QStringList LogSinceMark() const;

    QTemporaryDir logDir;
    McpConfig *server = nullptr;
    TestClient *client = nullptr;
    qint64 logMark = 0;
};

void TstMcpDispatch::initTestCase()
{
    QVERIFY(logDir.isValid());
    RazAruz::SetLogDirOverride(logDir.path());
    QVERIFY(RazAruz::Instance()->InitLog(33));
    server = new McpConfig(nullptr);
    QVERIFY(server->Start(0));
    client = new TestClient(server->serverPort(), TestClient::Lines);
    QVERIFY(client->connected);
    QVERIFY(client->Initialize().value("result").isObject());
    g_previousHandler = qInstallMessageHandler(Capture);
}

void TstMcpDispatch::cleanupTestCase()
{
    qInstallMessageHandler(g_previousHandler);
    delete client;
    server->Stop();
    delete server;
}

void TstMcpDispatch::init()
{
    g_messages.clear();
    // Lines of the case before may still wait in the log's buffer.
    RazAruz::Instance()->Flush();
    logMark = QFileInfo(RazAruz::Instance()->FilePath()).size();
}

QJsonObject TstMcpDispatch::CallOnce(const QJsonValue &id, const QString &tool, const QJsonObject &args)
{
    client->messages.clear();
    client->Send(ToolCall(id, tool, args));
    if (!client->WaitCount(1))
        return QJsonObject();
    client->Send(Rpc("after", "ping"));
    if (!client->WaitCount(2))
        return QJsonObject();
    if (client->messages.size() != 2 || client->messages.at(1).value("id") != QJsonValue("after"))
        return QJsonObject{{"unexpected", QJsonArray{client->messages.at(1)}}};
    return client->messages.first();
}

QStringList TstMcpDispatch::LogSinceMark() const
{
    RazAruz::Instance()->Flush();
    QFile file(RazAruz::Instance()->FilePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    file.seek(logMark);
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

void TstMcpDispatch::catalogueMatchesTable()
{
    const QJsonObject listed = client->Request(Rpc(2, "tools/list"));
    const QJsonArray tools = listed.value("result").toObject().value("tools").toArray();
    QCOMPARE(tools.size(), int(sizeof kCatalogue / sizeof kCatalogue[0]));
    QSet<QString> descriptions;
    for (int i = 0; i < tools.size(); ++i) {
        const CatalogueRow &row = kCatalogue[i];
        const QJsonObject tool = tools.at(i).toObject();
        QCOMPARE(tool.keys(), (QStringList{"description", "inputSchema", "name"}));
        QCOMPARE(tool.value("name").toString(), QLatin1String(row.name));
        QJsonObject properties;
        for (const QString &property : QString::fromLatin1(row.properties).split(' ', Qt::SkipEmptyParts)) {
            QJsonObject schema{{"type", property.section(':', 1)}};
            // Guards the array without "items" that several clients refuse.
            if (property.section(':', 1) == QLatin1String("array"))
                schema.insert("items", QJsonObject{{"type", "string"}});
            properties.insert(property.section(':', 0, 0), schema);
        }
        QJsonObject schema{{"type", "object"}, {"properties", properties}};
        const QStringList required = QString::fromLatin1(row.required).split(' ', Qt::SkipEmptyParts);
        if (!required.isEmpty())
            schema.insert("required", QJsonArray::fromStringList(required));
        QCOMPARE(JsonObjectToText(tool.value("inputSchema").toObject()), JsonObjectToText(schema));
        descriptions.insert(tool.value("description").toString());
    }
    QCOMPARE(descriptions.size(), tools.size());
    QVERIFY(!descriptions.contains(QString()));

    // Every announced name is dispatched: none answers "Unknown tool".
    for (const QJsonValue &tool : tools) {
        const QString name = tool.toObject().value("name").toString();
        if (name == QLatin1String("shutdown"))
            continue; // answered below, with and without a window
        const QJsonObject response = server->ExecuteTool(1, name, QJsonObject(), false);
        QVERIFY2(ErrorCode(response) != -32601, qPrintable(name));
    }
}

void TstMcpDispatch::oneResponsePerCall_data()
{
    QTest::addColumn<QJsonValue>("id");
    QTest::addColumn<QString>("tool");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("known tool, string id") << QJsonValue("s-1") << "shutdown" << 0 << "";
    QTest::newRow("known tool, number id") << QJsonValue(7) << "shutdown" << 0 << "";
    QTest::newRow("unknown tool") << QJsonValue(8) << "nope" << -32601 << "Unknown tool: nope";
    QTest::newRow("name in capitals") << QJsonValue("c") << "Load-Project" << -32601 << "Unknown tool: Load-Project";
    QTest::newRow("name with a blank") << QJsonValue(9) << "shutdown " << -32601 << "Unknown tool: shutdown ";
    QTest::newRow("percent in the name, guards the log line")
        << QJsonValue(10) << "a%1b" << -32601 << "Unknown tool: a%1b";
    QTest::newRow("generate-code without a main window") << QJsonValue("n") << "generate-code" << -32603
                                                         << "MainWindow 尚未就绪";
    QTest::newRow("list-blocks without a file") << QJsonValue(0.5) << "list-blocks" << -32602
                                                << "Missing required parameter: file";
}

void TstMcpDispatch::oneResponsePerCall()
{
    QFETCH(QJsonValue, id);
    QFETCH(QString, tool);
    QFETCH(int, code);
    QFETCH(QString, message);

    const QJsonObject response = CallOnce(id, tool, QJsonObject{{"save", false}});
    QVERIFY2(!response.contains("unexpected") && !response.isEmpty(), JsonObjectToText(response).toUtf8());
    QCOMPARE(response.value("id"), id);
    QVERIFY(!EditTool::IsSilentMode());
    const QStringList log = LogSinceMark();
    QCOMPARE(log.filter("MCP call begin").size(), 1);
    QVERIFY2(log.first().endsWith(QStringLiteral("MCP call begin tool=%1 args={\"save\":false}").arg(tool)),
             qPrintable(log.first()));
    QCOMPARE(log.filter("MCP call end").size(), 1);
    const QString end = log.filter("MCP call end").first();
    QVERIFY2(end.contains(QRegularExpression(QStringLiteral("MCP call end tool=%1 elapsed=\\d+ms result=")
                                                 .arg(QRegularExpression::escape(tool)))),
             qPrintable(end));

    if (code == 0) {
        QVERIFY(response.value("result").isObject());
        QCOMPARE(ResultText(response).value("saveSkipped").toBool(), true);
        QVERIFY(end.contains("result=ok text={"));
        QVERIFY(!g_messages.join('\n').contains("MCP tool error"));
    } else {
        QCOMPARE(ErrorCode(response), code);
        QCOMPARE(ErrorMessage(response), message);
        QVERIFY2(end.endsWith(QStringLiteral("result=error code=%1 message=%2").arg(code).arg(message)),
                 qPrintable(end));
        QStringList expected;
        if (code == -32601)
            expected << QStringLiteral("MCP tool unknown tool=%1").arg(tool);
        expected << QStringLiteral("MCP tool error code=%1 msg=%2").arg(code).arg(message);
        QCOMPARE(g_messages.filter("MCP tool "), expected);
    }
    // The handler itself keeps the id as given too, not only the server.
    QCOMPARE(server->ExecuteTool(id, tool, QJsonObject{{"save", false}}, false).value("id"), id);
}

void TstMcpDispatch::cancelledCallRunsNoTool()
{
    client->messages.clear();
    // Both lines arrive in one read: the call is cancelled before it is dispatched.
    client->SendRaw(Compact(ToolCall(11, "shutdown")) + '\n'
                    + Compact(Rpc(QJsonValue::Undefined, "notifications/cancelled",
                                  QJsonObject{{"requestId", 11}}))
                    + '\n');
    QVERIFY(client->WaitCount(1));
    client->Send(Rpc("after", "ping"));
    QVERIFY(client->WaitCount(2));
    QCOMPARE(client->messages.size(), 2);
    const QJsonObject response = client->messages.first();
    QCOMPARE(response.value("id"), QJsonValue(11));
    QCOMPARE(ErrorCode(response), -32049);
    QCOMPARE(ErrorMessage(response), QStringLiteral("MCP_TOOL_CALL_CANCELLED"));
    QVERIFY(!g_messages.join('\n').contains("MCP shutdown requested"));
    QCOMPARE(g_messages.filter("MCP tool "), QStringList{"MCP tool error code=-32049 msg=MCP_TOOL_CALL_CANCELLED"});
    QVERIFY(LogSinceMark().filter("MCP call").isEmpty());
}

void TstMcpDispatch::flaggedCallRunsNoTool()
{
    FlaggingHandler flagging(server);
    server->SetToolHandler(&flagging, nullptr);
    const QJsonObject response = CallOnce("f", "nope");
    server->SetToolHandler(server, nullptr);

    QVERIFY2(!response.contains("unexpected") && !response.isEmpty(), JsonObjectToText(response).toUtf8());
    QCOMPARE(response.value("id"), QJsonValue("f"));
    QCOMPARE(ErrorCode(response), -32047);
    QCOMPARE(ErrorMessage(response), QStringLiteral("MCP_RECONCILIATION_CACHE_MISS"));
    QCOMPARE(g_messages.filter("MCP tool "),
             QStringList{"MCP tool error code=-32047 msg=MCP_RECONCILIATION_CACHE_MISS"});
    QVERIFY(LogSinceMark().filter("MCP call").isEmpty());
    // The cancellation state was neither started nor finished: it can still be cancelled.
    QVERIFY(flagging.state);
    QVERIFY(!flagging.state->IsFinished());
    QVERIFY(flagging.state->RequestCancel());

    // The synchronous entry answers a flagged call before it touches the silent mode.
    g_messages.clear();
    EditTool::SetSilentMode(true);
    const QJsonObject direct = server->ExecuteTool(3, "shutdown", QJsonObject(), true);
    QVERIFY(EditTool::IsSilentMode());
    EditTool::SetSilentMode(false);
    QCOMPARE(ErrorCode(direct), -32047);
    QVERIFY(!g_messages.join('\n').contains("MCP shutdown requested"));
}

void TstMcpDispatch::listBlocksLeavesCallerArguments()
{
    // The block tool lists although the client asked to append; the caller's object is passed
    // by value, so the forced list mode never reaches it.
    const QString path = logDir.filePath("blocks.c");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("/* USER CODE BEGIN Includes */\n/* USER CODE END Includes */\n");
    file.close();
    const QJsonObject args{{"file", path}, {"mode", "append"}, {"block", "Includes"}, {"code", "int x;"}};
    const QJsonObject response = server->ExecuteTool(4, "list-blocks", args, false);
    QCOMPARE(ResultText(response).value("blocks").toArray().size(), 1);
    QCOMPARE(args.value("mode").toString(), QStringLiteral("append"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("/* USER CODE BEGIN Includes */\n/* USER CODE END Includes */\n"));
}

void TstMcpDispatch::argumentLogLimit_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("cut");
    QTest::newRow("2048 stay whole") << 2048 << false;
    QTest::newRow("2049 are cut") << 2049 << true;
}

void TstMcpDispatch::argumentLogLimit()
{
    QFETCH(int, length);
    QFETCH(bool, cut);
    // {"a":"..."} is 8 characters around the value.
    const QJsonObject args{{"a", QString(length - 8, QLatin1Char('x'))}};
    const QString text = JsonObjectToText(args);
    QCOMPARE(text.size(), length);
    const QJsonObject response = CallOnce(12, "nope", args);
    QCOMPARE(ErrorCode(response), -32601);
    const QString begin = LogSinceMark().filter("MCP call begin").value(0);
    const QString logged = cut ? text.left(2048) + QStringLiteral("...(truncated, len=%1)").arg(length) : text;
    QVERIFY2(begin.endsWith(QStringLiteral("MCP call begin tool=nope args=") + logged), qPrintable(begin.right(80)));
}

void TstMcpDispatch::longToolNameCutInLog()
{
    // An unknown name is echoed by four lines: begin, the unknown-tool and error warnings, end.
    const QString tool = QString(1024 * 1024, QLatin1Char('n'));
    const QJsonObject response = CallOnce(13, tool);
    QCOMPARE(ErrorCode(response), -32601);
    QCOMPARE(ErrorMessage(response), QStringLiteral("Unknown tool: ") + tool);

    const QStringList lines = LogSinceMark();
    int total = 0;
    for (const QString &line : lines)
        total += line.size();
    QVERIFY2(total < 16 * 1024, "the name once went into the log whole, four times");
    const QString cut = tool.left(256) + QStringLiteral("...(truncated, len=%1)").arg(tool.size());
    QVERIFY(lines.filter(QStringLiteral("MCP call begin tool=") + cut + QStringLiteral(" args={}")).size() == 1);
    QVERIFY(lines.filter(QStringLiteral("MCP call end tool=") + cut + QStringLiteral(" elapsed=")).size() == 1);
    QVERIFY(g_messages.filter(QStringLiteral("MCP tool unknown tool=") + cut).size() == 1);
    int echoed = 0;
    for (const QString &message : qAsConst(g_messages))
        echoed += message.size();
    QVERIFY2(echoed < 16 * 1024, "standard error once got the name whole, twice");
}

PW_TEST_MAIN(TstMcpDispatch)
#include "tst_mcpdispatch.moc"
