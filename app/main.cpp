#include "app/mainwindow.h"
#include "app/startup.h"
#include "app/version.h"
#include "mcp/mcpconfig.h"

#include "ctranslations.h"
#include "skindlg.h"
#include "razaruz.h"

#include <QApplication>
#include <QHash>
#include <QIcon>
#include <QStandardPaths>

#include <cstdio>

int main(int argc, char *argv[])
{
    // The IDE project files, which users keep in version control, are written through Qt's DOM,
    // whose attribute order follows the hash seed: a fixed seed keeps them stable.
    qSetGlobalQHashSeed(0);
    ChooseHeadlessPlatform(argc, argv);

    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication app(argc, argv);
    // The MCP server's serverInfo reports it.
    QCoreApplication::setApplicationVersion(PinwrightVersion());

    QApplication::setWindowIcon(QIcon(QStringLiteral(":images/sparvane.ico")));

    RazAruz::SetLogDirOverride(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                               + QStringLiteral("/zqv-data"));
    RazAruz::Instance()->InitLog(33);
    RazAruz::Instance()->AddLog(RazAruz::Info, QStringLiteral("pinwright start"));

    qInstallMessageHandler(LogMessageHandler);

    StartupOptions options = ParseStartupArgs(QCoreApplication::arguments().mid(1));
    // The recent list must hold a path that works from any working directory.
    if (!options.projectPath.isEmpty())
        options.projectPath = AbsolutePathAsGiven(options.projectPath);

    CTranslations::LoadTranslations(0);
    skindlg::LoadAppFont(QStringLiteral("pinwright.ini"), QString());

    auto *window = new MainWindow(nullptr);
    g_mainWindow = window;
    window->mcpPort = options.mcpPort;
    window->headless = options.headless;
    window->noRecent = options.noRecent;

    window->InitPages(options.projectPath);

    if (options.headless) {
        QGuiApplication::setQuitOnLastWindowClosed(false);
        if (options.minimized)
            qWarning("--minimized 与 --headless 同时指定：--headless 优先，忽略 --minimized");
    } else if (options.minimized) {
        window->showMinimized();
    } else {
        window->showMaximized();
    }

    window->StartMcpServer();

    if (options.headless) {
        std::fprintf(stderr, "MCP_PORT=%d\n", int(window->mcpServer->serverPort()));
        std::fflush(stderr);
    }
    // The launcher has what it waited for; a reader that stops reading must not stall the program.
    LetStderrEchoDrop();

    const int code = app.exec();

    ReportDroppedEcho();
    RazAruz::Instance()->AddLog(RazAruz::Info, QStringLiteral("pinwright exit"));
    // Messages from here on (Qt's own clean-up included) must not reach a closing log.
    qInstallMessageHandler(nullptr);
    RazAruz::Instance()->EndLog();
    RazAruz::Exitance();
    return code;
}
