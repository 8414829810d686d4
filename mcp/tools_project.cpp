// Project and window tools: they drive the main window's own project operations, the generate
// page's settings form, the patch validator and applier, and answer with the project views.

#include "mcp/mcpconfig.h"

#include "app/formmcusel.h"
#include "app/mainwindow.h"
#include "generate/formgenerate.h"
#include "mcp/configpatch.h"
#include "mcp/configviews.h"
#include "mcp/namecandidates.h"
#include "project/configrules.h"

#include "chipmodel.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

namespace {

// Opens, closes, saves, creates, edits and resets the project, and shows or shuts down the
// application, by driving g_mainWindow and answering in JSON. Arguments are checked before the
// first change, so a request refused for its arguments leaves the open project alone. The window
// holds the state the handlers share: the project path, the current MCU, the edit settings, and
// loadError and saveError, which are read right after the call that failed. Generation settings
// live in the generate page instead and are moved with ReadSettings and ShowSettings.
const QString kExtension = QStringLiteral(".pinproj");

QString ProjectPath()
{
    return g_mainWindow ? g_mainWindow->projPath : QString();
}

// {"success", "path", "mcu", "config"} of the project now open.
QJsonObject ProjectResult()
{
    // Uses g_mainWindow without a null test, so a caller must have checked it first.
    return QJsonObject{{QStringLiteral("success"), true},
                       {QStringLiteral("path"), ProjectPath()},
                       {QStringLiteral("mcu"), McuToJson(g_mainWindow->GetCurrentMcu())},
                       {QStringLiteral("config"), ProjectConfigToJson()}};
}

// The "gen" argument of new-project over the settings; "" when every member fits, else the
// argument error. Checked before anything is closed.
QString GenArgumentError(const QJsonObject &gen)
{
    // These names must stay in step with OverrideGen: a member added there but not here would be
    // applied without a type check.
    static const char *const kTexts[] = {"projName", "projDir", "ide"};
    static const char *const kFlags[] = {"copyLib", "copyProj", "genExample", "genPlatform"};
    for (const char *key : kTexts) {
        // An absent member is undefined and passes; an explicit JSON null is not undefined and is
        // refused.
        const QJsonValue value = gen.value(QLatin1String(key));
        if (!value.isUndefined() && !value.isString())
            return QStringLiteral("Invalid gen.%1: expected string").arg(QLatin1String(key));
    }
    for (const char *key : kFlags) {
        const QJsonValue value = gen.value(QLatin1String(key));
        if (!value.isUndefined() && !value.isBool())
            return QStringLiteral("Invalid gen.%1: expected boolean").arg(QLatin1String(key));
    }
    // What the generation run would refuse is refused before the project is made.
    if (gen.contains(QLatin1String("projName"))) {
        // A refusal that tests true means the name was turned down, and English() gives the
        // reason. An absent name is not checked here, because the handler then derives one from
        // the path.
        if (const ConfigRules::Refusal refusal = ConfigRules::CheckProjectName(TextArg(gen, "projName")))
            return QStringLiteral("Invalid gen.projName: %1").arg(refusal.English());
    }
    if (gen.contains(QLatin1String("ide"))) {
        if (const ConfigRules::Refusal refusal = ConfigRules::CheckIde(TextArg(gen, "ide")))
            return QStringLiteral("Invalid gen.ide: %1").arg(refusal.English());
    }
    // The last check gives the answer of the whole function: an error text, or empty when the path
    // is accepted. An absent projDir goes in as empty text.
    return PathArgumentError(QStringLiteral("gen.projDir"), gen.value(QLatin1String("projDir")).toString());
}

// Replaces just the members the client sent; the others keep what settings already held.
// GenArgumentError has to run first, since a value of the wrong type would quietly become empty
// text or false here.
void OverrideGen(GenSettings &settings, const QJsonObject &gen)
{
    const auto text = [&gen](QString &field, const char *key) {
        if (gen.contains(QLatin1String(key)))
            field = gen.value(QLatin1String(key)).toString();
    };
    const auto flag = [&gen](bool &field, const char *key) {
        if (gen.contains(QLatin1String(key)))
            field = gen.value(QLatin1String(key)).toBool(false);
    };
    text(settings.projName, "projName");
    text(settings.projDir, "projDir");
    text(settings.ide, "ide");
    flag(settings.copyLib, "copyLib");
    flag(settings.copyProj, "copyProj");
    flag(settings.genExample, "genExample");
    flag(settings.genPlatform, "genPlatform");
}

// Resolves a relative path against the current directory and drops the file name: "a/b/x.pinproj"
// under /work gives "/work/a/b". There is no slash at the end of such a result, so a caller that
// needs one adds it.
QString AbsoluteDirOf(const QString &path)
{
    return QFileInfo(path).absolutePath().replace(QLatin1Char('\\'), QLatin1Char('/'));
}

} // namespace

QJsonObject McpConfig::HandleLoadProject(const QJsonValue &id, const QJsonObject &args)
{
    const QString path = TextArg(args, "path");
    if (path.isEmpty())
        return MakeErrorResponse(id, -32602, QStringLiteral("Missing required parameter: path"));
    const QString pathError = PathArgumentError(QStringLiteral("path"), path);
    if (!pathError.isEmpty())
        return MakeErrorResponse(id, -32602, pathError);
    // Only a regular file: opening a FIFO or a device would wait for ever on the GUI thread.
    if (!QFileInfo(path).isFile())
        return MakeErrorResponse(id, -32602, QStringLiteral("File not found: %1").arg(path));
    if (!g_mainWindow)
        return MakeErrorResponse(id, -32603, QStringLiteral("MainWindow 尚未就绪"));
    // An opened file is not enough: without a current MCU there is no project to describe.
    // loadError may be empty in that case, so a text of its own fills the message.
    if (!g_mainWindow->OpenProj(path) || !g_mainWindow->GetCurrentMcu()) {
        const QString reason = g_mainWindow->loadError.isEmpty() ? QStringLiteral("MCU not found") : g_mainWindow->loadError;
        return MakeErrorResponse(id, -32000, QStringLiteral("Failed to load project: %1").arg(reason));
    }
    return MakeTextResult(id, JsonObjectToText(ProjectResult()));
}

QJsonObject McpConfig::HandleCloseProject(const QJsonValue &id, const QJsonObject &args)
{
    Q_UNUSED(args);
    if (!g_mainWindow)
        return MakeErrorResponse(id, -32603, QStringLiteral("MainWindow 尚未就绪"));
    g_mainWindow->CloseProject();
    // Success is judged by the state left behind, since CloseProject is called without reading a
    // result: a current MCU still there means the project did not close.
    if (g_mainWindow->GetCurrentMcu())
        return MakeErrorResponse(id, -32000, QStringLiteral("Failed to close project: project state is still loaded"));
    return MakeTextResult(id, JsonObjectToText(QJsonObject{{QStringLiteral("success"), true},
                                                           {QStringLiteral("message"), QStringLiteral("Project closed")}}));
}

QJsonObject McpConfig::HandleSaveProject(const QJsonValue &id, const QJsonObject &args)
{
    if (!g_mainWindow || !g_mainWindow->GetCurrentMcu())
        return MakeErrorResponse(id, -32000, QStringLiteral("No project loaded"));
    QString path = TextArg(args, "path");
    const QString pathError = PathArgumentError(QStringLiteral("path"), path);
    if (!pathError.isEmpty())
        return MakeErrorResponse(id, -32602, pathError);
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Decided before the extension is added. An empty path has to reach SaveProj empty; with the
    // extension it would name a file called ".pinproj".
    const bool savedAs = !path.isEmpty();
    // The comparison is case-sensitive: "demo" becomes "demo.pinproj", and "demo.PINPROJ" becomes
    // "demo.PINPROJ.pinproj".
    if (savedAs && !path.endsWith(kExtension))
        path += kExtension;
    if (!g_mainWindow->SaveProj(path))
        return MakeErrorResponse(id, -32000, QStringLiteral("Failed to save project: %1").arg(g_mainWindow->saveError));
    // The path comes from the window, because the argument is empty when the project is not saved
    // under a new name.
    return MakeTextResult(id, JsonObjectToText(QJsonObject{{QStringLiteral("success"), true},
                                                           {QStringLiteral("path"), g_mainWindow->projPath},
                                                           {QStringLiteral("savedAs"), savedAs}}));
}

// All arguments, the MCU name and the gen members are checked before CloseProject, so a typing
// error does not cost the client its open project. After that the order is: select the MCU, fill
// the generate page, save. A failure in that second half is reported with the former project
// already closed.
QJsonObject McpConfig::HandleNewProject(const QJsonValue &id, const QJsonObject &args)
{
    const QString seriesName = TextArg(args, "seriesName");
    const QString mcuName = TextArg(args, "mcuName");
    QString path = TextArg(args, "path");
    if (seriesName.isEmpty() || mcuName.isEmpty() || path.isEmpty())
        return MakeErrorResponse(id, -32602, QStringLiteral("Missing required parameters: seriesName, mcuName, path"));
    const QString pathError = PathArgumentError(QStringLiteral("path"), path);
    if (!pathError.isEmpty())
        return MakeErrorResponse(id, -32602, pathError);
    if (!g_mainWindow)
        return MakeErrorResponse(id, -32603, QStringLiteral("MainWindow 尚未就绪"));

    const MCUModel *mcu = g_mainWindow->FindMcu(seriesName, mcuName);
    if (!mcu) {
        // Tells an unknown MCU in a known series from an unknown series, and offers up to eight
        // names of the kind that was wrong.
        if (const SeriesModel *series = g_mainWindow->FindSeries(seriesName))
            return MakeErrorResponse(id, -32602, QStringLiteral("MCU not found: series=%1, name=%2; candidates: %3")
                                                     .arg(seriesName, mcuName,
                                                          McuNameCandidates(series, mcuName, 8).join(QStringLiteral(", "))));
        return MakeErrorResponse(id, -32602, QStringLiteral("Series not found: %1; candidates: %2")
                                                 .arg(seriesName, SeriesNameCandidates(8).join(QStringLiteral(", "))));
    }
    // A gen that is not an object counts as absent: it is neither checked nor applied.
    const QJsonValue genArg = args.value(QLatin1String("gen"));
    const QString genError = genArg.isObject() ? GenArgumentError(genArg.toObject()) : QString();
    if (!genError.isEmpty())
        return MakeErrorResponse(id, -32602, genError);

    QJsonArray warnings;
    // The model's own spelling is used from here on. The lookup may accept a name written
    // differently, and the warning below tells the client which model it got. The text is a copy,
    // so it does not depend on the model after the close.
    const QString modelName = mcu->name;
    if (modelName != mcuName)
        warnings.append(QJsonObject{{QStringLiteral("code"), QStringLiteral("MCU_NAME_NORMALIZED")},
                                    {QStringLiteral("message"),
                                     QStringLiteral("mcuName '%1' matched model '%2'").arg(mcuName, modelName)}});

    g_mainWindow->CloseProject();
    if (!path.endsWith(kExtension))
        path += kExtension;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Has to be asked before the save, because afterwards the directory exists in both cases and
    // the warning about creating it could not be decided.
    const bool dirExisted = QDir(AbsoluteDirOf(path)).exists();

    // The selection form is optional and its result is not read; the window's own SelectMcu
    // decides whether the call fails.
    if (g_formMcuSel)
        g_formMcuSel->SelectMcu(seriesName, modelName);
    if (!g_mainWindow->SelectMcu(seriesName, modelName))
        return MakeErrorResponse(id, -32000, QStringLiteral("Failed to select MCU"));

    GenSettings gen;
    // Takes the text up to the first dot, not just without the extension: "/work/demo.v2.pinproj"
    // gives the name "demo" and the directory "/work/".
    gen.projName = QFileInfo(path).fileName().section(QLatin1Char('.'), 0, 0);
    gen.projDir = AbsoluteDirOf(path) + QLatin1Char('/');
    // The form's MCU text is the series that selecting the MCU just put there; keep it.
    gen.mcu = g_mainWindow->CurrentSeriesName();
    // Comes after the values derived from the path, so the client's members win, and before
    // Normalize, so that it covers both.
    if (genArg.isObject())
        OverrideGen(gen, genArg.toObject());
    gen.Normalize();
    if (FormGenerate *page = g_mainWindow->GetFormGenerate())
        page->ShowSettings(gen);

    if (!g_mainWindow->SaveProj(path))
        return MakeErrorResponse(id, -32000, QStringLiteral("Failed to save new project to %1: %2")
                                                 .arg(path, g_mainWindow->saveError));
    if (!dirExisted)
        warnings.append(QJsonObject{{QStringLiteral("code"), QStringLiteral("PARENT_DIR_CREATED")},
                                    {QStringLiteral("message"), QStringLiteral("Parent directory created: %1")
                                                                    .arg(AbsoluteDirOf(g_mainWindow->projPath))}});
    QJsonObject result = ProjectResult();
    result.insert(QStringLiteral("warnings"), warnings);
    return MakeTextResult(id, JsonObjectToText(result));
}

QJsonObject McpConfig::HandleApplyConfig(const QJsonValue &id, const QJsonObject &args)
{
    const QJsonValue patch = args.value(QLatin1String("patch"));
    if (!patch.isObject())
        return MakeErrorResponse(id, -32602, QStringLiteral("Missing required object parameter: patch"));
    // The report of the check is also the answer. For a patch with errors it goes back as an
    // ordinary tool result, not as an error response; for a valid one it is extended below with
    // what was done.
    QJsonObject report = ValidateConfigPatch(patch.toObject());
    // Nothing is applied, nor saved, from a patch with errors; the report says why.
    if (!report.value(QLatin1String("valid")).toBool())
        return MakeTextResult(id, JsonObjectToText(report));

    ApplyConfigPatch(patch.toObject());
    bool saved = false;
    if (FlagArg(args, "save")) {
        // The patch is already in force at this point and is not rolled back, so the error has to
        // say that just the file is behind the configuration in memory.
        if (!g_mainWindow->SaveProj(QString()))
            return MakeErrorResponse(id, -32000, QStringLiteral("SAVE_FAILED: config applied in memory but not persisted: %1")
                                                     .arg(g_mainWindow->saveError));
        saved = true;
    }
    report.insert(QStringLiteral("applied"), true);
    report.insert(QStringLiteral("saved"), saved);
    report.insert(QStringLiteral("config"), ProjectConfigToJson());
    return MakeTextResult(id, JsonObjectToText(report));
}

QJsonObject McpConfig::HandleClearConfig(const QJsonValue &id, const QJsonObject &args)
{
    const MCUModel *mcu = g_mainWindow ? g_mainWindow->GetCurrentMcu() : nullptr;
    if (!mcu)
        return MakeErrorResponse(id, -32000, QStringLiteral("No project loaded"));
    // Both names are copied before SelectMcu puts new state in place. An MCU without a series
    // gives an empty name, which the next test refuses.
    const QString seriesName = mcu->series ? mcu->series->name : QString();
    const QString mcuName = mcu->name;
    if (seriesName.isEmpty() || mcuName.isEmpty())
        return MakeErrorResponse(id, -32000, QStringLiteral("Cannot determine current MCU"));
    // Selecting the same MCU again puts every pin and page back to its defaults.
    if (!g_mainWindow->SelectMcu(seriesName, mcuName))
        return MakeErrorResponse(id, -32000, QStringLiteral("Failed to reset MCU configuration"));

    if (FormGenerate *page = g_mainWindow->GetFormGenerate()) {
        // The current settings are read first so that members not reset below, such as projName
        // and projDir, keep their values.
        GenSettings gen;
        page->ReadSettings(gen);
        // A fresh GenSettings supplies the defaults, so a changed initial value in that struct
        // takes effect here without an edit.
        const GenSettings defaults;
        gen.ide = defaults.ide;
        gen.copyLib = defaults.copyLib;
        gen.copyProj = defaults.copyProj;
        gen.genExample = defaults.genExample;
        gen.genPlatform = defaults.genPlatform;
        gen.fileOptions = 0;
        gen.Normalize();
        page->ShowSettings(gen);
    }
    // The edit settings are held by the window, outside the generate page, and need a reset of
    // their own, also when there is no page.
    g_mainWindow->editConfig.link = 0;
    g_mainWindow->editConfig.clock = 0;
    g_mainWindow->editConfig.eraseAll = false;

    // A failed save is no error response here, unlike in HandleApplyConfig: the reset has
    // happened, so the answer reports saved as false with the reason. Without a save request saved
    // is false too, but saveError stays empty.
    bool saved = false;
    QString saveError;
    if (FlagArg(args, "save")) {
        saved = g_mainWindow->SaveProj(QString());
        if (!saved)
            saveError = g_mainWindow->saveError;
    }
    QJsonObject result = ProjectResult();
    result.insert(QStringLiteral("saved"), saved);
    result.insert(QStringLiteral("saveError"), saveError);
    return MakeTextResult(id, JsonObjectToText(result));
}

QJsonObject McpConfig::HandleShowWindow(const QJsonValue &id, const QJsonObject &args)
{
    MainWindow *window = g_mainWindow;
    if (!window)
        return MakeErrorResponse(id, -32603, QStringLiteral("MainWindow 尚未就绪"));
    QString state = TextArg(args, "state");
    if (state.isEmpty())
        state = QStringLiteral("normal");
    // Case and outer blanks do not count: " Minimized " is accepted, and the answer carries
    // "minimized".
    state = state.trimmed().toLower();
    if (state != QLatin1String("normal") && state != QLatin1String("minimized"))
        return MakeErrorResponse(id, -32602, QStringLiteral("Invalid state: %1; allowed: normal, minimized").arg(state));

    // Read before anything is shown, so the answer can set the former state beside the new one.
    const bool wasVisible = window->isVisible();
    const bool wasMinimized = window->isMinimized();
    // Cleared for both states: a minimized window also ends headless mode.
    window->headless = false;
    if (state == QLatin1String("minimized")) {
        window->showMinimized();
    } else {
        // Takes away just the minimized bit and asks for activation; other bits, such as
        // maximized, are kept.
        if (window->isMinimized())
            window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        // The state called "normal" shows the window maximized, not at its restored size.
        window->showMaximized();
        // Showing a window does not by itself put it above the others or give it the keyboard, so
        // both are requested.
        window->raise();
        window->activateWindow();
    }
    qInfo("MCP show-window done state=%s wasVisible=%d wasMinimized=%d", state.toLocal8Bit().constData(),
          wasVisible ? 1 : 0, wasMinimized ? 1 : 0);
    return MakeTextResult(id, JsonObjectToText(QJsonObject{{QStringLiteral("success"), true},
                                                           {QStringLiteral("state"), state},
                                                           {QStringLiteral("wasVisible"), wasVisible},
                                                           {QStringLiteral("wasMinimized"), wasMinimized},
                                                           {QStringLiteral("visible"), window->isVisible()},
                                                           {QStringLiteral("minimized"), window->isMinimized()},
                                                           {QStringLiteral("headless"), window->headless}}));
}

QJsonObject McpConfig::HandleShutdown(const QJsonValue &id, const QJsonObject &args)
{
    // Like every flag: only a JSON boolean counts, anything else is the default, which saves.
    const bool save = args.value(QLatin1String("save")).toBool(true);
    qInfo("MCP shutdown requested save=%d", save ? 1 : 0);

    // Stays true when no project is open, as there is nothing to lose. It turns false when the
    // client declined the save or the save failed, and saveSkipped tells those two apart.
    bool saved = true;
    bool saveSkipped = false;
    QString saveError;
    if (!save) {
        saved = false;
        saveSkipped = true;
    } else if (g_mainWindow && g_mainWindow->GetCurrentMcu()) {
        saved = g_mainWindow->SaveProj(QString());
        // A failed save does not stop the shutdown: the reason is logged and returned, success
        // stays true and the window is still closed.
        if (!saved) {
            saveError = g_mainWindow->saveError;
            qWarning("MCP shutdown save failed: %s", saveError.toLocal8Bit().constData());
        }
    }

    QJsonObject result;
    result.insert(QStringLiteral("success"), true);
    result.insert(QStringLiteral("message"), QStringLiteral("Shutting down"));
    result.insert(QStringLiteral("saved"), saved);
    result.insert(QStringLiteral("saveSkipped"), saveSkipped);
    result.insert(QStringLiteral("saveError"), saveError);

    if (g_mainWindow) {
        MainWindow *window = g_mainWindow;
        // Both flags are set before the close is scheduled, so they are in place when it runs. The
        // window is also the timer's context object: if it is destroyed within the 200 ms, Qt
        // drops the call and the captured pointer is not used.
        window->quitRequested = true;
        window->skipSaveOnClose = !save;
        // The response is posted before the window closes.
        QTimer::singleShot(200, window, [window] { window->close(); });
    }
    return MakeTextResult(id, JsonObjectToText(result));
}
