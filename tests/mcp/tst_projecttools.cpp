// The project and window tools on a real main window: new, save, load and close round trips,
// the argument and failure answers, clearing the configuration and showing the window.

#include "mcp/configviews.h"

#include "generate/formgenerate.h"

#include "toolcall.h"

#include "pwtest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

// The codes keep the order of the answer, so comparing them with an expected list checks the order
// as well. An answer without "warnings" gives an empty list, and a warning without a code adds an
// empty text, which makes the comparison fail instead of hiding it.
QStringList WarningCodes(const QJsonObject &answer)
{
    QStringList codes;
    for (const QJsonValue &warning : answer.value("warnings").toArray())
        codes << warning.toObject().value("code").toString();
    return codes;
}

} // namespace

// All tests share one window and one folder, and Qt Test runs the slots in the order declared, so
// a project left open by one test is still open when the next begins. A test that needs an open
// project therefore makes its own first and does not count on what came before.
class TstProjectTools : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void newProject_data();
    void newProject();
    void newProjectRefusals_data();
    void newProjectRefusals();
    void saveAndLoadRoundTrip();
    void loadRefusals_data();
    void loadRefusals();
    void controlCharactersInPaths_data();
    void controlCharactersInPaths();
    void closeProject();
    void clearConfig();
    void failedSaves();
    void showWindow_data();
    void showWindow();

private:
    // Returns the tool's whole answer unchecked, so callers must test "success" themselves. The
    // path is taken below the temporary folder and may lack the extension, which the tool adds.
    // The default name is a full model name, so it gives no MCU_NAME_NORMALIZED warning.
    QJsonObject NewProject(const QString &relative, const QString &mcuName = QStringLiteral("ZQV3M412F6S8-XY"));

    // Removed with its contents when the test object is destroyed, which is after cleanupTestCase
    // has deleted the window.
    QTemporaryDir dir;
    // Owned by this class: made in initTestCase and deleted in cleanupTestCase. It stays null if
    // the folder check fails first, and deleting null does nothing.
    MainWindow *window = nullptr;
};

void TstProjectTools::initTestCase()
{
    QVERIFY(dir.isValid());
    window = new MainWindow(nullptr);
    // CallTool and ProjectConfigToJson are given no window, while the tests compare their answers
    // with the member, so the global and the member must name the same object.
    g_mainWindow = window;
    window->noRecent = true;
    window->InitPages(QString());
}

void TstProjectTools::cleanupTestCase()
{
    // Cleared before the delete, so that the global never points to a window that is being
    // destroyed or is already gone.
    g_mainWindow = nullptr;
    delete window;
}

QJsonObject TstProjectTools::NewProject(const QString &relative, const QString &mcuName)
{
    return CallTool("new-project", {{"seriesName", "zqv3m41x"}, {"mcuName", mcuName}, {"path", dir.filePath(relative)}});
}

// "relative" is the path handed to the tool and "saved" the file expected from it, both below the
// temporary folder. The project name expected is the file name up to its first dot, unless gen
// names one: "a.b.pinproj" is saved under that very name, but its project is called "a".
void TstProjectTools::newProject_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("mcuName");
    QTest::addColumn<QJsonObject>("gen");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("projName");
    QTest::addColumn<QStringList>("warnings");
    QTest::newRow("plain") << "plain" << "ZQV3M412F6S8-XY" << QJsonObject() << "plain.pinproj" << "plain" << QStringList();
    // The C++ literal holds one back slash, which the tool must read as a folder separator. No
    // other row makes the folder "sub", so this row also gets the warning about a created folder.
    QTest::newRow("back slashes") << "sub\\win" << "ZQV3M412F6S8-XY" << QJsonObject() << "sub/win.pinproj" << "win"
                                  << QStringList{"PARENT_DIR_CREATED"};
    // Only the extension in small letters counts as present, so "caps.PINPROJ" gets a second one
    // and becomes "caps.PINPROJ.pinproj".
    QTest::newRow("extension in capitals kept, one appended")
        << "caps.PINPROJ" << "ZQV3M412F6S8-XY" << QJsonObject() << "caps.PINPROJ.pinproj" << "caps" << QStringList();
    QTest::newRow("name with a dot") << "a.b.pinproj" << "ZQV3M412F6S8-XY" << QJsonObject() << "a.b.pinproj" << "a"
                                     << QStringList();
    // The name given has blanks around it, small letters and no "-XY", and must still find
    // ZQV3M412F6S8-XY. Both warnings are due here, with the one about the name first; newProject
    // relies on that order.
    QTest::newRow("normalised name, then a new folder")
        << "new/deep/n" << " zqv3m412f6s8 " << QJsonObject() << "new/deep/n.pinproj" << "n"
        << QStringList{"MCU_NAME_NORMALIZED", "PARENT_DIR_CREATED"};
    // The name in gen wins over the file name "g", genPlatform being true must come back as
    // copyLib being false, and the unknown key is passed over without a warning.
    QTest::newRow("gen given, platform normalised")
        << "g" << "ZQV3M412F6S8-XY"
        << QJsonObject{{"projName", "given"}, {"ide", "iar"}, {"genPlatform", true}, {"unknown", 1}}
        << "g.pinproj" << "given" << QStringList();
}

void TstProjectTools::newProject()
{
    QFETCH(QString, relative);
    QFETCH(QString, mcuName);
    QFETCH(QJsonObject, gen);
    QFETCH(QString, saved);
    QFETCH(QString, projName);
    QFETCH(QStringList, warnings);
    QJsonObject args{{"seriesName", "zqv3m41x"}, {"mcuName", mcuName}, {"path", dir.filePath(relative)}};
    // Rows without gen leave the key out altogether, so they test the defaults of a call that
    // never mentions it, not those of an empty object.
    if (!gen.isEmpty())
        args.insert("gen", gen);
    const QJsonObject answer = CallTool("new-project", args);
    QVERIFY2(answer.value("success").toBool(), qPrintable(ToolError(answer)));
    // QJsonObject gives its keys sorted, so the expected list must be sorted too, and one key too
    // many fails just like a missing one. The parentheses are needed because the commas inside the
    // braces would otherwise split the macro's arguments.
    QCOMPARE(answer.keys(), (QStringList{"config", "mcu", "path", "success", "warnings"}));
    QCOMPARE(answer.value("path").toString(), dir.filePath(saved));
    QVERIFY(QFileInfo(dir.filePath(saved)).isFile());
    QCOMPARE(WarningCodes(answer), warnings);
    // The message must quote the name as it was sent, blanks included, next to the model it was
    // matched to.
    if (warnings.contains("MCU_NAME_NORMALIZED"))
        QCOMPARE(answer.value("warnings").toArray().at(0).toObject().value("message").toString(),
                 QStringLiteral("mcuName ' zqv3m412f6s8 ' matched model 'ZQV3M412F6S8-XY'"));
    // This warning is read from the end because the one about the name, when present, stands
    // before it. For "sub\win" the message must name the absolute folder that ends in "sub".
    if (warnings.contains("PARENT_DIR_CREATED"))
        QCOMPARE(answer.value("warnings").toArray().last().toObject().value("message").toString(),
                 QStringLiteral("Parent directory created: %1").arg(QFileInfo(dir.filePath(saved)).absolutePath()));
    QCOMPARE(answer.value("mcu").toObject().value("name").toString(), QStringLiteral("ZQV3M412F6S8-XY"));

    const QJsonObject shown = answer.value("config").toObject().value("gen").toObject();
    QCOMPARE(shown.value("projName").toString(), projName);
    QCOMPARE(shown.value("projDir").toString(), QFileInfo(dir.filePath(saved)).absolutePath() + '/');
    QCOMPARE(shown.value("ide").toString(), gen.contains("ide") ? QStringLiteral("iar") : QStringLiteral("keil_v5"));
    // Testing for the key alone is enough, because the one row that has genPlatform sets it to
    // true. A row that set it to false would need another expectation here.
    QCOMPARE(shown.value("copyLib").toBool(), !gen.contains("genPlatform"));
    // The form keeps the series that selecting the MCU put into it.
    QCOMPARE(shown.value("mcu").toString(), QStringLiteral("zqv3m41x"));

    // The file on disk is the project now open.
    const QJsonObject loaded = CallTool("load-project", {{"path", answer.value("path").toString()}});
    QVERIFY2(loaded.value("success").toBool(), qPrintable(ToolError(loaded)));
    QCOMPARE(loaded.value("config"), answer.value("config"));
}

// Each expected text is the error number, a blank and the message. In JSON-RPC -32602 means
// invalid parameters; the failures of valid calls elsewhere in these tests carry -32000.
void TstProjectTools::newProjectRefusals_data()
{
    QTest::addColumn<QJsonObject>("args");
    QTest::addColumn<QString>("error");
    const QString series = QStringLiteral("zqv3m41x");
    QTest::newRow("no path") << QJsonObject{{"seriesName", series}, {"mcuName", "X"}}
                             << "-32602 Missing required parameters: seriesName, mcuName, path";
    // A value of the wrong type is answered like a missing one, with the same message naming all
    // three parameters.
    QTest::newRow("path not text") << QJsonObject{{"seriesName", series}, {"mcuName", "X"}, {"path", 5}}
                                   << "-32602 Missing required parameters: seriesName, mcuName, path";
    // The series must match letter for letter, unlike the MCU name, which newProject sends in
    // small letters with success.
    QTest::newRow("series in capitals") << QJsonObject{{"seriesName", "ZQV3M41X"}, {"mcuName", "X"}, {"path", "p"}}
                                        << "-32602 Series not found: ZQV3M41X; candidates: zqv3m41x, zqv3m73x, zqv3m95x";
    QTest::newRow("no such MCU")
        << QJsonObject{{"seriesName", series}, {"mcuName", "ZQV3M999"}, {"path", "p"}}
        << "-32602 MCU not found: series=zqv3m41x, name=ZQV3M999; candidates: ZQV3M410F6P7, ZQV3M411E6Q6-X, "
           "ZQV3M412F6S8-XY, ZQV3M413E6Q7-ABC, ZQV3M415C8T6(T&R)";
    // This row and the three after it name an existing series and MCU, so the only thing left to
    // refuse is the value in gen.
    QTest::newRow("gen text of the wrong type, guards the early refusal")
        << QJsonObject{{"seriesName", series}, {"mcuName", "ZQV3M410F6P7"}, {"path", "p"}, {"gen", QJsonObject{{"projName", 3}}}}
        << "-32602 Invalid gen.projName: expected string";
    QTest::newRow("gen flag of the wrong type, guards the early refusal")
        << QJsonObject{{"seriesName", series}, {"mcuName", "ZQV3M410F6P7"}, {"path", "p"}, {"gen", QJsonObject{{"copyLib", "no"}}}}
        << "-32602 Invalid gen.copyLib: expected boolean";
    QTest::newRow("an IDE the generator does not know, guards the early refusal")
        << QJsonObject{{"seriesName", series}, {"mcuName", "ZQV3M410F6P7"}, {"path", "p"}, {"gen", QJsonObject{{"ide", "eclipse"}}}}
        << "-32602 Invalid gen.ide: 'eclipse' is not a supported IDE (keil_v5, iar, gcc)";
    QTest::newRow("a project name make cannot take, guards the early refusal")
        << QJsonObject{{"seriesName", series}, {"mcuName", "ZQV3M410F6P7"}, {"path", "p"}, {"gen", QJsonObject{{"projName", "semi;colon"}}}}
        << "-32602 Invalid gen.projName: a project name cannot hold ';': only letters, digits, '_', '-' and '.'";
}

void TstProjectTools::newProjectRefusals()
{
    QFETCH(QJsonObject, args);
    QFETCH(QString, error);
    // Each row starts from the same open project, so a refused call that closed, replaced or
    // changed it would show in the path or in the configuration compared below.
    QVERIFY(NewProject("kept").value("success").toBool());
    const QJsonObject before = ProjectConfigToJson();
    QCOMPARE(ToolError(CallTool("new-project", args)), error);
    // Refused before anything was closed.
    QCOMPARE(window->projPath, dir.filePath("kept.pinproj"));
    QCOMPARE(ProjectConfigToJson(), before);
}

void TstProjectTools::saveAndLoadRoundTrip()
{
    QVERIFY(NewProject("first").value("success").toBool());
    // The pin, the link and the clock are moved away from the values of a new project. Without
    // that, a load that merely gave a fresh project would pass the comparison further down.
    const QJsonObject applied = CallTool(
        "apply-config", {{"patch", QJsonObject{{"gpios", QJsonArray{QJsonObject{{"name", "P0_3"}, {"af", "UART0_TXD"}}}},
                                               {"edit", QJsonObject{{"link", 1}, {"clock", 2000}}}}}});
    QVERIFY(applied.value("applied").toBool());
    // Compared as a JSON value because toBool() also reads a missing key as false; this way the
    // key must be there.
    QCOMPARE(applied.value("saved"), QJsonValue(false));
    const QJsonObject config = applied.value("config").toObject();

    // Save as: back slashes and no extension give the absolute file with its extension.
    const QJsonObject savedAs = CallTool("save-project", {{"path", dir.filePath("copies\\second")}});
    QVERIFY2(savedAs.value("success").toBool(), qPrintable(ToolError(savedAs)));
    const QString second = dir.filePath("copies/second.pinproj");
    QCOMPARE(savedAs, (QJsonObject{{"success", true}, {"path", second}, {"savedAs", true}}));
    QCOMPARE(window->projPath, second);

    // A plain save writes the current file again.
    QVERIFY(QFile::remove(second));
    // The file was removed just before, so finding it again proves that this call wrote it.
    // Without a path the tool uses the current one and reports "savedAs" as false.
    QCOMPARE(CallTool("save-project"), (QJsonObject{{"success", true}, {"path", second}, {"savedAs", false}}));
    QVERIFY(QFileInfo(second).isFile());

    // Closing first makes sure that the configuration compared below comes from the file and not
    // from what the window still held.
    QVERIFY(CallTool("close-project").value("success").toBool());
    const QJsonObject loaded = CallTool("load-project", {{"path", second}});
    QCOMPARE(loaded.keys(), (QStringList{"config", "mcu", "path", "success"}));
    QCOMPARE(loaded.value("path").toString(), second);
    QCOMPARE(loaded.value("config").toObject(), config);
    QCOMPARE(loaded.value("mcu").toObject(), McuToJson(window->GetCurrentMcu()));

    // The first file still holds the project as created.
    const QJsonObject first = CallTool("load-project", {{"path", dir.filePath("first.pinproj")}});
    QVERIFY(first.value("success").toBool());
    // The clock was set to 2000 only after this file was written, and both later saves went to the
    // second file, so 0 must still be read here.
    QCOMPARE(first.value("config").toObject().value("edit").toObject().value("clock").toInt(), 0);
}

// "content" also selects what is put at the path: "dir" makes a folder, "fifo" a named pipe, empty
// bytes nothing, and anything else becomes the text of a file. The %1 in an error stands for the
// full path.
void TstProjectTools::loadRefusals_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("closesProject");
    QTest::newRow("empty path") << "" << QByteArray() << "-32602 Missing required parameter: path" << false;
    QTest::newRow("missing file") << "none.pinproj" << QByteArray() << "-32602 File not found: %1" << false;
    QTest::newRow("folder") << "folder" << QByteArray("dir") << "-32602 File not found: %1" << false;
    // Opening a pipe for reading waits until somebody opens it for writing, which never happens
    // here. The tool must therefore refuse it by its kind, before opening it.
    QTest::newRow("FIFO, guards the hang") << "pipe.pinproj" << QByteArray("fifo") << "-32602 File not found: %1" << false;
    // This row and the next name real files, so they get past the path check and fail only while
    // loading. By then the earlier project is gone, hence the true in the last column.
    QTest::newRow("no MCU in it")
        << "nomcu.pinproj" << QByteArray("<?xml version=\"1.0\"?><pinwright><gen projName=\"x\"/></pinwright>")
        << "-32000 Failed to load project: MCU not found" << true;
    QTest::newRow("MCU unknown")
        << "unknown.pinproj" << QByteArray("<?xml version=\"1.0\"?><pinwright><mcu series=\"zqv3m41x\" name=\"NOPE\"/></pinwright>")
        << "-32000 Failed to load project: MCU not found: series=zqv3m41x, name=NOPE" << true;
}

void TstProjectTools::loadRefusals()
{
    QFETCH(QString, relative);
    QFETCH(QByteArray, content);
    QFETCH(QString, error);
    QFETCH(bool, closesProject);
    QVERIFY(NewProject("open").value("success").toBool());
    // An empty path is passed on as it is, because joining it to the folder would give the
    // folder's own path and test a different answer.
    const QString target = relative.isEmpty() ? QString() : dir.filePath(relative);
    if (content == "dir") {
        QVERIFY(QDir().mkpath(target));
    } else if (content == "fifo") {
        // mkfifo fails when the name is already taken, so a leftover is removed first; whether
        // there was one does not matter.
        QFile::remove(target);
        QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
    } else if (!content.isEmpty()) {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file object ends with this block, which writes out and closes the file before the
        // tool reads it.
        file.write(content);
    }
    QCOMPARE(ToolError(CallTool("load-project", {{"path", target}})), error.arg(target));
    // Compares two truth values: the window must have no MCU exactly when the row says that the
    // project gets closed.
    QCOMPARE(window->GetCurrentMcu() == nullptr, closesProject);
    if (!closesProject)
        QCOMPARE(window->projPath, dir.filePath("open.pinproj"));
}

// In "path" and "projDir", "{dir}" stands for the test's folder; "bad" is the character refused.
void TstProjectTools::controlCharactersInPaths_data()
{
    // "argument" is the parameter name the error must give, and "bad" the code of the character,
    // from which the test builds the rest of the message.
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("projDir");
    QTest::addColumn<ushort>("bad");
    // Joined in as a QString, because a NUL written inside a plain literal would end the text when
    // it is converted.
    const QString nul(QChar(0));
    // System calls end a path at the NUL, so this one would open the existing "open.pinproj"
    // although the text given ends in ".txt".
    QTest::newRow("load: a NUL after an existing project's name, guards loading that project")
        << "load-project" << "path" << "{dir}/open.pinproj" + nul + ".txt" << "" << ushort(0);
    QTest::newRow("save: a NUL, guards a file saved without its extension")
        << "save-project" << "path" << "{dir}/copy" + nul + "x" << "" << ushort(0);
    QTest::newRow("new: a line break") << "new-project" << "path" << "{dir}/two\nlines" << "" << ushort(10);
    // The path itself holds no control character here, so the answer must name gen.projDir.
    QTest::newRow("new: a tab in gen.projDir") << "new-project" << "gen.projDir" << "{dir}/fine" << "{dir}/out\t/"
                                              << ushort(9);
}

// Refused before anything happens: the open project stays, no file appears.
void TstProjectTools::controlCharactersInPaths()
{
    QFETCH(QString, tool);
    QFETCH(QString, argument);
    QFETCH(QString, path);
    QFETCH(QString, projDir);
    QFETCH(ushort, bad);
    QVERIFY(NewProject("open").value("success").toBool());
    // Taken after the project is made, so its file is part of the list and any further entry comes
    // from the refused call. Only the top level of the folder is listed.
    const QStringList listing = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    path.replace("{dir}", dir.path());
    projDir.replace("{dir}", dir.path());
    QJsonObject args{{"path", path}};
    if (tool == "new-project") {
        args.insert("seriesName", "zqv3m41x");
        args.insert("mcuName", "ZQV3M410F6P7");
    }
    if (!projDir.isEmpty())
        args.insert("gen", QJsonObject{{"projDir", projDir}});
    // The position is counted from 1 in the text after {dir} has been replaced, so it has to be
    // worked out here and cannot stand in the row. The code is written with four hexadecimal
    // digits in capitals: 10 gives "000a" and then U+000A.
    const QString checked = projDir.isEmpty() ? path : projDir;
    QCOMPARE(ToolError(CallTool(tool, args)),
             QStringLiteral("-32602 Invalid %1: holds the control character U+%2 (character %3)")
                 .arg(argument)
                 .arg(QStringLiteral("%1").arg(bad, 4, 16, QLatin1Char('0')).toUpper())
                 .arg(checked.indexOf(QChar(bad)) + 1));
    QCOMPARE(window->projPath, dir.filePath("open.pinproj"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), listing);
}

void TstProjectTools::closeProject()
{
    QVERIFY(NewProject("toclose").value("success").toBool());
    const QJsonObject closed{{"success", true}, {"message", "Project closed"}};
    QCOMPARE(CallTool("close-project"), closed);
    // Both the MCU and the path must be gone; a path left behind would still name the closed
    // project.
    QVERIFY(!window->GetCurrentMcu());
    QVERIFY(window->projPath.isEmpty());
    // Closing with nothing open is no error.
    QCOMPARE(CallTool("close-project"), closed);
    QCOMPARE(ToolError(CallTool("save-project")), QStringLiteral("-32000 No project loaded"));
    QCOMPARE(ToolError(CallTool("clear-config")), QStringLiteral("-32000 No project loaded"));
}

void TstProjectTools::clearConfig()
{
    QVERIFY(NewProject("clear", "ZQV3M410F6P7").value("success").toBool());
    // Taken before the patch, as the measure for what the pins, the pages and the project folder
    // must be after clearing.
    const QJsonObject fresh = ProjectConfigToJson();
    // Each section gets a change, so a section that clearing forgets will show. The name "kept"
    // differs from "clear", which the file name would give, and so proves that the name is
    // preserved rather than made anew.
    const QJsonObject patch{{"gen", QJsonObject{{"ide", "iar"}, {"genExample", true}, {"projName", "kept"}}},
                            {"edit", QJsonObject{{"link", 2}, {"clock", 4000}, {"eraseAll", 1}}},
                            {"gpios", QJsonArray{QJsonObject{{"name", "P0_3"}, {"af", "UART0_TXD"}}}},
                            {"periphs", QJsonArray{QJsonObject{{"name", "HAL_UART_0"}, {"activated", true}}}}};
    QVERIFY(CallTool("apply-config", {{"patch", patch}}).value("applied").toBool());
    // The settings are read from the form first and only fileOptions is changed, so showing them
    // again does not undo what the patch has just set.
    window->GetFormGenerate()->ShowSettings([this] {
        GenSettings gen;
        window->GetFormGenerate()->ReadSettings(gen);
        gen.fileOptions = 5;
        return gen;
    }());

    const QJsonObject cleared = CallTool("clear-config", {{"save", true}});
    // "saveError" is part of the answer even when the save succeeds, and is then an empty text.
    QCOMPARE(cleared.keys(), (QStringList{"config", "mcu", "path", "saveError", "saved", "success"}));
    QCOMPARE(cleared.value("saved"), QJsonValue(true));
    QCOMPARE(cleared.value("saveError"), QJsonValue(QString()));
    QCOMPARE(cleared.value("path").toString(), dir.filePath("clear.pinproj"));
    QCOMPARE(cleared.value("mcu").toObject().value("name").toString(), QStringLiteral("ZQV3M410F6P7"));
    const QJsonObject config = cleared.value("config").toObject();
    QCOMPARE(config.value("edit").toObject(), (QJsonObject{{"link", 0}, {"clock", 0}, {"eraseAll", 0}}));
    QCOMPARE(config.value("gpios"), fresh.value("gpios"));
    QCOMPARE(config.value("periphs"), fresh.value("periphs"));
    const QJsonObject gen = config.value("gen").toObject();
    QCOMPARE(gen.value("projName").toString(), QStringLiteral("kept"));
    QCOMPARE(gen.value("projDir"), fresh.value("gen").toObject().value("projDir"));
    // Of the gen values checked, only the project's name and folder outlive clearing. The IDE goes
    // from "iar" back to keil_v5, the value a new project starts with.
    QCOMPARE(gen.value("ide").toString(), QStringLiteral("keil_v5"));
    QCOMPARE(gen.value("genExample"), QJsonValue(false));
    QCOMPARE(gen.value("genEna"), QJsonValue(0));
    // Saved as asked: the file loads back to the same.
    QCOMPARE(CallTool("load-project", {{"path", dir.filePath("clear.pinproj")}}).value("config").toObject(), config);
}

void TstProjectTools::failedSaves()
{
    QVERIFY(NewProject("failing").value("success").toBool());
    // A folder cannot be made inside a file: every save to this path fails.
    QFile blocker(dir.filePath("blocker"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Set directly, because new-project with such a path fails and leaves the window without any
    // path, as the last part of this test shows.
    window->projPath = dir.filePath("blocker/p.pinproj");

    const QJsonObject patch{{"edit", QJsonObject{{"link", 3}}}};
    const QString applyError = ToolError(CallTool("apply-config", {{"patch", patch}, {"save", true}}));
    QVERIFY2(applyError.startsWith("-32000 SAVE_FAILED: config applied in memory but not persisted: "), qPrintable(applyError));
    // The error concerns only the file: the patched value is already in the window and is not
    // rolled back.
    QCOMPARE(window->editConfig.link, 3);

    // Unlike apply-config, this tool answers a failed save with success and puts the reason into
    // "saveError", so a caller has to look at "saved".
    const QJsonObject cleared = CallTool("clear-config", {{"save", true}});
    QCOMPARE(cleared.value("success"), QJsonValue(true));
    QCOMPARE(cleared.value("saved"), QJsonValue(false));
    QCOMPARE(cleared.value("saveError").toString(), window->saveError);
    QVERIFY(!window->saveError.isEmpty());
    // Each section call drops the text up to the first ": ". The first removes "-32000
    // SAVE_FAILED", the second the words about the configuration in memory, and what remains is
    // the reason, even if it contains ": " itself.
    QCOMPARE(applyError.section(": ", 1, -1).section(": ", 1, -1), window->saveError);

    // A new project whose save fails keeps its MCU selected with no path; saving then needs one.
    const QJsonObject created = CallTool("new-project", {{"seriesName", "zqv3m41x"},
                                                         {"mcuName", "ZQV3M410F6P7"},
                                                         {"path", dir.filePath("blocker/new")}});
    // The message names the file with its extension, although the path was given without one.
    QVERIFY2(ToolError(created).startsWith(QStringLiteral("-32000 Failed to save new project to %1: ")
                                               .arg(dir.filePath("blocker/new.pinproj"))),
             qPrintable(ToolError(created)));
    QVERIFY(window->GetCurrentMcu());
    QVERIFY(window->projPath.isEmpty());
    QCOMPARE(ToolError(CallTool("save-project")),
             QStringLiteral("-32000 Failed to save project: No project path available; create or load a project first, "
                            "or pass an explicit path"));
}

void TstProjectTools::showWindow_data()
{
    QTest::addColumn<QJsonValue>("state");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("minimized");
    // The state is trimmed and put into small letters before it is compared, which is also why "
    // Big " is reported as "big". The next row finds the window minimized by this one and has to
    // bring it back.
    QTest::newRow("mixed case and blanks") << QJsonValue("  MiniMized ") << "minimized" << true;
    QTest::newRow("back to normal") << QJsonValue("normal") << "normal" << false;
    QTest::newRow("not text reads as normal") << QJsonValue(7) << "normal" << false;
    QTest::newRow("unknown state") << QJsonValue(" Big ") << "big" << false;
}

void TstProjectTools::showWindow()
{
    QFETCH(QJsonValue, state);
    QFETCH(QString, shown);
    QFETCH(bool, minimized);
    // Set again for each row, so that the false expected after a successful call, and the true
    // kept after a refused one, both come from this call.
    window->headless = true;
    const QJsonObject answer = CallTool("show-window", {{"state", state}});
    if (shown == QLatin1String("big")) {
        QCOMPARE(ToolError(answer), QStringLiteral("-32602 Invalid state: big; allowed: normal, minimized"));
        QVERIFY(window->headless);
        return;
    }
    // "wasVisible" and "wasMinimized" are checked only for being there, since their values depend
    // on the row that ran before.
    QCOMPARE(answer.keys(), (QStringList{"headless", "minimized", "state", "success", "visible", "wasMinimized", "wasVisible"}));
    QCOMPARE(answer.value("state").toString(), shown);
    QCOMPARE(answer.value("headless"), QJsonValue(false));
    QCOMPARE(answer.value("visible"), QJsonValue(true));
    QCOMPARE(answer.value("minimized").toBool(), minimized);
    QCOMPARE(window->isMinimized(), minimized);
    QVERIFY(!window->headless);
}

PW_TEST_MAIN(TstProjectTools)
#include "tst_projecttools.moc"
