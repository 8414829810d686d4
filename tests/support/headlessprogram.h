#pragma once

// The real program started headless for a benchmark, and a line client for its MCP port.

#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include "toolresult.h"

namespace HeadlessProgram {

// Starts exe headless on a free port, offscreen, with its settings, log and standard error in
// dir; the port it reports, 0 when it did not come up.
inline quint16 Start(QProcess &process, const QString &exe, const QString &dir)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PINWRIGHT_INI"), dir + QStringLiteral("/pinwright.ini"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir + QStringLiteral("/data"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    const QString errFile = dir + QStringLiteral("/stderr.txt");
    process.setStandardErrorFile(errFile);
    process.setStandardOutputFile(QProcess::nullDevice());
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    process.start(exe, {QStringLiteral("--headless"), QStringLiteral("--no-recent"),
                        QStringLiteral("--mcp-port=%1").arg(port)});
    const QRegularExpression line(QStringLiteral("MCP_PORT=(\\d+)\n"));
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 20000 && process.state() != QProcess::NotRunning) {
        QFile file(errFile);
        if (file.open(QIODevice::ReadOnly)) {
            const auto m = line.match(QString::fromUtf8(file.readAll()));
            if (m.hasMatch())
                return quint16(m.captured(1).toUInt());
        }
        QThread::msleep(20);
    }
    return 0;
}

inline QByteArray CallLine(int id, const QString &tool, const QJsonObject &args = QJsonObject())
{
    const QJsonObject call{{"jsonrpc", "2.0"},
                           {"id", id},
                           {"method", "tools/call"},
                           {"params", QJsonObject{{"name", tool}, {"arguments", args}}}};
    return QJsonDocument(call).toJson(QJsonDocument::Compact) + '\n';
}

// A blocking line client on one connection.
class Client
{
public:
    explicit Client(quint16 port)
    {
        socket.connectToHost(QHostAddress::LocalHost, port);
        socket.waitForConnected(5000);
        socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    }

    bool IsConnected() const { return socket.state() == QAbstractSocket::ConnectedState; }

    // The answer line of one tools/call; empty when none came within the time.
    QByteArray CallRaw(const QString &tool, const QJsonObject &args = QJsonObject(), int timeoutMs = 60000)
    {
        socket.write(CallLine(++id, tool, args));
        QElapsedTimer timer;
        timer.start();
        while (!socket.canReadLine()) {
            if (timer.elapsed() > timeoutMs || socket.state() != QAbstractSocket::ConnectedState)
                return QByteArray();
            socket.waitForReadyRead(1000);
        }
        return socket.readLine();
    }

    // The result object its text carries, or {"error": ...}.
    QJsonObject Call(const QString &tool, const QJsonObject &args = QJsonObject())
    {
        const QJsonObject answer = QJsonDocument::fromJson(CallRaw(tool, args)).object();
        if (answer.contains(QLatin1String("error")))
            return QJsonObject{{QStringLiteral("error"), answer.value(QLatin1String("error"))}};
        const QString text = ResultText(answer);
        return QJsonDocument::fromJson(text.toUtf8()).object();
    }

    QTcpSocket socket;

private:
    int id = 0;
};

} // namespace HeadlessProgram
