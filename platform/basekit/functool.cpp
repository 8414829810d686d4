/*
 * Helpers for normalising directory paths, waiting without freezing the window, and reading tool
 * directories from the settings.
 */
#include "functool.h"
#include "pubactions.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QThread>

void FuncTool::AdjustPath(QString &path)
{
    if (path.isEmpty())
        return;
    QString cleaned = path;
    cleaned.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A network path (\\server\share) keeps its leading pair, which cleanPath would fold.
    const bool network = cleaned.startsWith(QLatin1String("//")) && !cleaned.startsWith(QLatin1String("///"));
    cleaned = QDir::cleanPath(cleaned);
    // For \\srv\share the text is //srv/share before cleaning; if cleaning leaves /srv/share, one
    // slash is put back, and the step below makes it //srv/share/.
    if (network && !cleaned.startsWith(QLatin1String("//")))
        cleaned.prepend(QLatin1Char('/'));
    if (!cleaned.endsWith(QLatin1Char('/')))
        cleaned += QLatin1Char('/');
    path = cleaned;
}

void FuncTool::DoDelay(int ms)
{
    // Negative times become 0, because QDeadlineTimer takes -1 as never expiring.
    QDeadlineTimer deadline(qMax(0, ms));
    while (!deadline.hasExpired()) {
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
        // Sleeps at most 5 ms, and less near the end: with 3 ms left it sleeps 3, so the wait is
        // not stretched by a full step.
        QThread::msleep(qMin<qint64>(5, qMax<qint64>(0, deadline.remainingTime())));
    }
}

QString FuncTool::GetKeilDir()
{
    return CPubActions().GetString(QStringLiteral("TOOLS"), QStringLiteral("KEIL_DIR"), QString());
}

QString FuncTool::GetSeggerDir()
{
    return CPubActions().GetString(QStringLiteral("TOOLS"), QStringLiteral("SEGGER_DIR"), QString());
}
