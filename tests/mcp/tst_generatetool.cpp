// The generate-code tool on a fixture project in a real main window: the run in MCP mode, the
// project-file fingerprints of first and repeated generations, backups, candidate interrupts,
// and the refusals that leave the disk as it was.

#include "mcp/tools_generate.h"

#include "generate/formgenerate.h"
#include "project/projectfile.h"

#include "toolcall.h"

#include "pwtest.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <utility>

namespace {

// An unreadable file and an empty one both come back as empty bytes. AddKeilFile relies on this,
// because parsing empty bytes as XML fails and it then returns false.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opening with WriteOnly truncates what was there, so a shorter text leaves no tail of the old
// one. The directory must already exist, as QFile does not create it.
bool WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The Hidden flag matters: without it dot entries such as .editorconfig or .backup would be
// missed, and a refused run could write one unnoticed. A directory that does not exist gives an
// empty list, the same as an empty directory.
QStringList Listing(const QString &dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Keeps the order of the warnings. A warning without a code still adds an empty string, so
// comparing the result with a fixed list also checks how many warnings there are.
QStringList Codes(const QJsonArray &warnings)
{
    QStringList codes;
    for (const QJsonValue &warning : warnings)
        codes << warning.toObject().value("code").toString();
    return codes;
}

// Adds one File element to the Keil project's group of that name.
bool AddKeilFile(const QString &path, const QString &group, const QString &name, const QString &filePath)
{
    QDomDocument document;
    if (!document.setContent(ReadAll(path)))
        return false;
    const QDomNodeList groups = document.elementsByTagName("Group");
    for (int i = 0; i < groups.size(); ++i) {
        QDomElement element = groups.at(i).toElement();
        if (element.firstChildElement("GroupName").text() != group)
            continue;
        QDomElement file = document.createElement("File");
        // An empty name still creates a FileName element, with empty text. The fingerprint reads
        // such an entry as "|path", which regenerationKeepsUserEntries uses for its lost.c case.
        for (const auto &child : {std::make_pair("FileName", name), std::make_pair("FileType", QString("1")),
                                  std::make_pair("FilePath", filePath)}) {
            QDomElement e = document.createElement(child.first);
            e.appendChild(document.createTextNode(child.second));
            file.appendChild(e);
        }
        element.firstChildElement("Files").appendChild(file);
        // Returning here means that the first group with a matching name gets the file, even if a
        // later target has a group of the same name.
        return WriteAll(path, document.toByteArray(4));
    }
    return false;
}

// Builds an activated peripheral directly, without the window's pages; the parameters are stored
// as given and not checked here.
PeriphConfig Periph(const QString &name, const QString &type, const QList<ParamValue> &params = {})
{
    PeriphConfig periph;
    periph.activated = true;
    periph.name = name;
    periph.periphType = type;
    periph.params = params;
    return periph;
}

} // namespace

// Lets candidateIsrs keep this list type in a test data column, which stores its values as
// QVariant. It has to stand at global scope, outside the anonymous namespace, and before the first
// use of the type as a column.
Q_DECLARE_METATYPE(QList<PeriphConfig>)

class TstGenerateTool : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void fingerprints_data();
    void fingerprints();
    void firstGeneration_data();
    void firstGeneration();
    void regenerationKeepsUserEntries();
    void makefileEditKeptInItsBackup();
    void generatedFilesAreWhatTheRunWrote_data();
    void generatedFilesAreWhatTheRunWrote();
    void forceArgument_data();
    void forceArgument();
    void refusalsWriteNothing_data();
    void refusalsWriteNothing();
    void candidateIsrs_data();
    void candidateIsrs();
    void fifosInTheTreeDoNotStopTheRun_data();
    void fifosInTheTreeDoNotStopTheRun();
    void projectSavedOnce();

private:
    // The defaults give an empty project, which is what init() opens before a test function adds
    // anything of its own.
    void Open(const QList<PeriphConfig> &periphs = {}, const QList<MidwareConfig> &midwares = {});
    void Settings(const QString &name, const QString &dir, const QString &ide, bool example = true);

    // Holds demo.pinproj, the project that Open rewrites and a run saves. As a member it outlives
    // the window, which is deleted in cleanupTestCase. Generated trees go into separate temporary
    // directories local to the tests.
    QTemporaryDir work;
    // Owned by this class through a raw pointer: made in initTestCase, deleted in cleanupTestCase.
    MainWindow *window = nullptr;
    // Borrowed from the window and not deleted here. The tests put settings on it before a call
    // and read mcpMode from it afterwards.
    FormGenerate *page = nullptr;
};

// One window serves the whole test class. CallTool takes just a tool name and arguments, so
// project and settings reach the run through the state of this window and its page, not through
// the call.
void TstGenerateTool::initTestCase()
{
    QVERIFY(work.isValid());
    window = new MainWindow(nullptr);
    g_mainWindow = window;
    window->noRecent = true;
    window->InitPages(QString());
    page = window->GetFormGenerate();
    QVERIFY(page);
}

// The global pointer is cleared first, so nothing can reach a window that is being destroyed
// through it. If initTestCase stopped before creating the window, the pointer is still null and
// the delete does nothing.
void TstGenerateTool::cleanupTestCase()
{
    g_mainWindow = nullptr;
    delete window;
}

// Qt Test calls this before each test function and again before each data row. Reopening an empty
// project stops peripherals or middleware of one row from leaking into the next, and brings a
// project back after the row that closes it.
void TstGenerateTool::init()
{
    Open();
}

// Goes through a file on disk, so the window loads the project as it would a user's. The path is
// the same for each call, which overwrites what an earlier run saved there. A failed check returns
// from Open alone: the calling test goes on, but is already marked as failed.
void TstGenerateTool::Open(const QList<PeriphConfig> &periphs, const QList<MidwareConfig> &midwares)
{
    ProjectFileContent content;
    content.series = QStringLiteral("zqv3m41x");
    content.mcuName = QStringLiteral("ZQV3M410F6P7");
    content.periphs = periphs;
    content.midwares = midwares;
    const QString path = work.filePath("demo.pinproj");
    QString error;
    QVERIFY2(WriteProjectFile(path, WriteProjectDocument(content), &error), qPrintable(error));
    QVERIFY2(window->OpenProj(path), qPrintable(window->loadError));
}

// Puts fresh settings on the page, so fields not named here fall back to the GenSettings defaults.
// The tests call it after Open, since the settings belong to the page of the project now loaded.
void TstGenerateTool::Settings(const QString &name, const QString &dir, const QString &ide, bool example)
{
    GenSettings settings;
    settings.projName = name;
    settings.projDir = dir;
    settings.ide = ide;
    settings.genExample = example;
    page->ShowSettings(settings);
}

// The entries column holds the raw strings of a fingerprint, the json column the form the tool
// answers with. A Keil string splits at the bar into fileName and filePath. With nothing before
// the bar the whole string goes under name instead, as IAR paths do.
void TstGenerateTool::fingerprints_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("lineEnding");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QJsonArray>("json");

    // Four entries, one per odd shape. The last has a nested element inside FileName: its text "a"
    // and the inner "c" join to "ac", giving "ac|p".
    const QByteArray keil = "<?xml version=\"1.0\"?>\r\n<Project><Targets><Target><Groups><Group><Files>\r\n"
                            "<File><FileName>main.c</FileName><FilePath>..\\Source\\main.c</FilePath></File>\r\n"
                            "<File><FileName>main.c</FileName></File>\r\n"
                            "<File><FileName/><FilePath>..\\x.c</FilePath></File>\r\n"
                            "<File><FileName>a<b>c</b></FileName><FilePath>p</FilePath></File>\r\n"
                            "</Files></Group></Groups></Target></Targets></Project>\r\n";
    QTest::newRow("Keil entries: name|path, a missing path, an empty name, nested text")
        << "demo.uvprojx" << keil << "CRLF" << QStringList{"main.c|..\\Source\\main.c", "main.c|", "|..\\x.c", "ac|p"}
        << QJsonArray{QJsonObject{{"fileName", "main.c"}, {"filePath", "..\\Source\\main.c"}},
                      QJsonObject{{"fileName", "main.c"}, {"filePath", ""}}, QJsonObject{{"name", "|..\\x.c"}},
                      QJsonObject{{"fileName", "ac"}, {"filePath", "p"}}};
    // Two line ends are CRLF and the one after the closing group tag is a bare LF, hence "mixed".
    // The File element with a capital F is not an entry: element names are matched by case here,
    // though the file suffix in the next row is not.
    QTest::newRow("IAR entries, one LF among CRLF")
        << "demo.ewp" << QByteArray("<project>\r\n<group><file><name>$PROJ_DIR$\\..\\a.c</name></file></group>\n"
                                    "<File><name>ignored</name></File></project>\r\n")
        << "mixed" << QStringList{"$PROJ_DIR$\\..\\a.c"} << QJsonArray{QJsonObject{{"name", "$PROJ_DIR$\\..\\a.c"}}};
    QTest::newRow("IAR template file, suffix in capitals")
        << "demo.EWT" << QByteArray("<project><file><name>b.c</name></file></project>\n") << "LF" << QStringList{"b.c"}
        << QJsonArray{QJsonObject{{"name", "b.c"}}};
    // The content has a File element that would count in a .uvprojx. The empty result shows that
    // the file name, not the content, decides whether entries are read.
    QTest::newRow("Keil options file has no entries")
        << "demo.uvoptx" << QByteArray("<File><FileName>x</FileName></File>\n") << "LF" << QStringList() << QJsonArray();
    QTest::newRow("makefile, no line end") << "makefile" << QByteArray("all:") << "NONE" << QStringList() << QJsonArray();
    // An empty file is still readable and has the digest of zero bytes. The missing file at the
    // end of the test differs: not readable, and its digest is an empty string.
    QTest::newRow("empty file") << "demo.uvprojx" << QByteArray("") << "NONE" << QStringList() << QJsonArray();
    // The Project tag is not closed, so parsing fails and the File element before the failure does
    // not count either. Digest and line ending come from the raw bytes and are still expected.
    QTest::newRow("Keil file not well-formed")
        << "demo.uvprojx" << QByteArray("<Project><File><FileName>x</FileName></File>\r\n") << "CRLF" << QStringList()
        << QJsonArray();
    // The text has one CR without an LF and one LF without a CR. If the CR counted as a line end
    // of its own, the result would be "mixed".
    QTest::newRow("a lone CR counts for nothing") << "makefile" << QByteArray("a\rb\n") << "LF" << QStringList()
                                                  << QJsonArray();
}

void TstGenerateTool::fingerprints()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, lineEnding);
    QFETCH(QStringList, entries);
    QFETCH(QJsonArray, json);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QVERIFY(WriteAll(path, bytes));
    const ProjectFileFingerprint print = FingerprintProjectFile(path);
    QCOMPARE(print.path, path);
    QVERIFY(print.readable);
    // The digest is worked out from the bytes the test wrote, so it also shows that the
    // fingerprint reads the file without any line end translation.
    QCOMPARE(print.sha256, QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));
    QCOMPARE(print.lineEnding, lineEnding);
    QCOMPARE(print.entries, entries);
    QCOMPARE(ReadProjectFileEntries(path), entries);
    // The first argument lists entries to leave out. Empty here, it turns the whole list into JSON
    // in the same order.
    QCOMPARE(EntriesToJson({}, entries), json);
    // Each entry of exclude takes out every equal entry, duplicates included.
    QCOMPARE(EntriesToJson(entries, entries + entries), QJsonArray());

    const ProjectFileFingerprint missing = FingerprintProjectFile(dir.filePath("none.uvprojx"));
    QVERIFY(!missing.readable);
    QVERIFY(missing.sha256.isEmpty() && missing.lineEnding.isEmpty() && missing.entries.isEmpty());
}

// The names stand in the order in which the answer must list the project files. withEntries runs
// parallel to names: of the two Keil files just the .uvprojx has entries, while both IAR files
// have them.
void TstGenerateTool::firstGeneration_data()
{
    QTest::addColumn<QString>("ide");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<bool>>("withEntries");
    QTest::addColumn<bool>("example");
    QTest::newRow("keil_v5") << "keil_v5" << QStringList{"demo.uvprojx", "demo.uvoptx"} << QList<bool>{true, false}
                             << true;
    QTest::newRow("iar") << "iar" << QStringList{"demo.ewp", "demo.ewt"} << QList<bool>{true, true} << true;
    QTest::newRow("gcc, no examples") << "gcc" << QStringList{"makefile"} << QList<bool>{true} << false;
}

void TstGenerateTool::firstGeneration()
{
    QFETCH(QString, ide);
    QFETCH(QStringList, names);
    QFETCH(QList<bool>, withEntries);
    QFETCH(bool, example);
    QTemporaryDir parent;
    // The setting is given without a trailing slash, while the answer is expected to carry one.
    // Paths below are joined by plain concatenation and need it.
    const QString projDir = parent.filePath("proj") + "/";
    Settings("demo", parent.filePath("proj"), ide, example);

    const QJsonObject answer = CallTool("generate-code", {});
    QVERIFY2(answer.value("success").toBool(), qPrintable(ToolError(answer)));
    // QJsonObject returns its keys sorted, so this list must stay in alphabetical order. A key
    // added to the answer has to be added here too.
    QCOMPARE(answer.keys(), (QStringList{"addedProjectEntries", "backupDir", "candidateIsrs", "errors",
                                         "generatedFiles", "ide", "preservedUserCode", "projDir", "projName",
                                         "projectFileIntegrity", "projectFiles", "removedProjectEntries", "success",
                                         "warnings"}));
    QCOMPARE(answer.value("projName").toString(), QStringLiteral("demo"));
    QCOMPARE(answer.value("projDir").toString(), projDir);
    QCOMPARE(answer.value("ide").toString(), ide);
    QCOMPARE(answer.value("backupDir").toString(), projDir + ".backup/");
    QCOMPARE(answer.value("errors").toArray(), QJsonArray());
    QCOMPARE(answer.value("warnings").toArray(), QJsonArray());
    QVERIFY(answer.value("preservedUserCode").toBool());
    // The list is compared as an array, so order counts: sources first, then the example pair if
    // wanted, then the two files in the project root.
    QStringList generated{"Include/hardware_init.h", "Source/hardware_init.c", "Source/interrupt.c", "Source/main.c"};
    if (example)
        generated << "Include/example.h" << "Source/example.c";
    generated << ".editorconfig" << "README_ENCODING.md";
    QJsonArray generatedFiles;
    for (const QString &name : generated)
        generatedFiles.append(projDir + name);
    QCOMPARE(answer.value("generatedFiles").toArray(), generatedFiles);

    // Nothing was there before: every entry is new, no backup was made.
    const QJsonObject integrity = answer.value("projectFileIntegrity").toObject();
    const QJsonArray files = integrity.value("files").toArray();
    QCOMPARE(files.size(), names.size());
    QJsonArray projectFiles;
    QJsonArray added;
    for (int i = 0; i < names.size(); ++i) {
        const QJsonObject file = files.at(i).toObject();
        const QString path = projDir + ide + "/" + names.at(i);
        projectFiles.append(path);
        // Fingerprints the file as it now lies on disk, so the "after" values in the answer are
        // checked against the real result and not just against each other.
        const ProjectFileFingerprint print = FingerprintProjectFile(path);
        QCOMPARE(file.value("file").toString(), path);
        QCOMPARE(file.value("backupFile").toString(), QString());
        QCOMPARE(file.value("sha256Before").toString(), QString());
        QCOMPARE(file.value("sha256After").toString(), print.sha256);
        QCOMPARE(file.value("changed").toBool(), true);
        QCOMPARE(file.value("entryCountBefore").toInt(), 0);
        QCOMPARE(file.value("entryCountAfter").toInt(), print.entries.size());
        // Guards against an empty match: without it, a template that yields no entries would pass
        // the count and list comparisons with zeros and empty arrays.
        QCOMPARE(print.entries.isEmpty(), !withEntries.at(i));
        QCOMPARE(file.value("lineEnding").toString(), print.lineEnding);
        QCOMPARE(file.value("removedEntries").toArray(), QJsonArray());
        QCOMPARE(file.value("addedEntries").toArray(), EntriesToJson({}, print.entries));
        // The combined list is the per-file lists joined in file order. For IAR an entry found in
        // both the .ewp and the .ewt therefore appears twice.
        for (const QJsonValue &entry : EntriesToJson({}, print.entries))
            added.append(entry);
    }
    QCOMPARE(answer.value("projectFiles").toArray(), projectFiles);
    QCOMPARE(integrity.value("addedEntries").toArray(), added);
    QCOMPARE(answer.value("addedProjectEntries").toArray(), added);
    QCOMPARE(answer.value("removedProjectEntries").toArray(), QJsonArray());
    // The page is shared by the tests, so MCP mode left on after a run would carry over into
    // whatever uses the page next.
    QVERIFY(!page->mcpMode);
}

// Each step starts from the tree the step before left behind, so their order matters. In the files
// array index 0 is the .uvprojx and index 1 the .uvoptx.
void TstGenerateTool::regenerationKeepsUserEntries()
{
    QTemporaryDir parent;
    const QString projDir = parent.filePath("proj") + "/";
    const QString uvprojx = projDir + "keil_v5/demo.uvprojx";
    Settings("demo", projDir, "keil_v5");
    QVERIFY(CallTool("generate-code", {}).value("success").toBool());
    // The baseline for the counts below. With n entries here, an unchanged rerun reports n before
    // and n after, and after mylib.c is added both are n + 1.
    const QStringList firstEntries = FingerprintProjectFile(uvprojx).entries;

    // Unchanged: the same bytes again, no entry gone or new; nothing replaced, nothing backed up.
    QJsonObject answer = CallTool("generate-code", {});
    QVERIFY2(answer.value("success").toBool(), qPrintable(ToolError(answer)));
    QJsonObject file = answer.value("projectFileIntegrity").toObject().value("files").toArray().at(0).toObject();
    QCOMPARE(file.value("changed").toBool(), false);
    QCOMPARE(file.value("sha256Before").toString(), file.value("sha256After").toString());
    QCOMPARE(file.value("entryCountBefore").toInt(), firstEntries.size());
    QCOMPARE(file.value("entryCountAfter").toInt(), firstEntries.size());
    QCOMPARE(answer.value("removedProjectEntries").toArray(), QJsonArray());
    QCOMPARE(answer.value("addedProjectEntries").toArray(), QJsonArray());
    QCOMPARE(answer.value("warnings").toArray(), QJsonArray());
    QCOMPARE(file.value("backupFile").toString(), QString());
    // backupDir is filled in even when this run made no backup; backupFile of the single file
    // tells whether one exists for it.
    QCOMPARE(answer.value("backupDir").toString(), projDir + ".backup/");

    // The user's options file is replaced by the template's, and kept in a backup first.
    QVERIFY(WriteAll(projDir + "keil_v5/demo.uvoptx", "<mine/>"));
    answer = CallTool("generate-code", {});
    const QJsonObject options = answer.value("projectFileIntegrity").toObject().value("files").toArray().at(1).toObject();
    const QString backup = options.value("backupFile").toString();
    QVERIFY2(backup.startsWith(projDir + ".backup/demo.uvoptx."), qPrintable(backup));
    QCOMPARE(ReadAll(backup), QByteArray("<mine/>"));

    // A file the user added to the Keil project is kept by the merge: neither removed nor added.
    QVERIFY(AddKeilFile(uvprojx, "User", "mylib.c", "..\\User\\mylib.c"));
    answer = CallTool("generate-code", {});
    file = answer.value("projectFileIntegrity").toObject().value("files").toArray().at(0).toObject();
    QCOMPARE(file.value("entryCountBefore").toInt(), firstEntries.size() + 1);
    QCOMPARE(file.value("entryCountAfter").toInt(), firstEntries.size() + 1);
    QCOMPARE(answer.value("removedProjectEntries").toArray(), QJsonArray());
    QCOMPARE(answer.value("addedProjectEntries").toArray(), QJsonArray());
    QVERIFY(FingerprintProjectFile(uvprojx).entries.contains("mylib.c|..\\User\\mylib.c"));

    // An entry without a file name is one the merge drops: reported, and warned about.
    QVERIFY(AddKeilFile(uvprojx, "User", "", "..\\User\\lost.c"));
    answer = CallTool("generate-code", {});
    // The name before the bar is empty, so the entry is reported as one name string and not as
    // fileName and filePath. The array holds lost.c alone, so mylib.c from the step before must
    // have survived this merge too.
    const QJsonArray removed{QJsonObject{{"name", "|..\\User\\lost.c"}}};
    QCOMPARE(answer.value("removedProjectEntries").toArray(), removed);
    QCOMPARE(answer.value("projectFileIntegrity").toObject().value("removedEntries").toArray(), removed);
    QCOMPARE(answer.value("warnings").toArray(),
             (QJsonArray{QJsonObject{{"code", "PROJECT_ENTRIES_REMOVED"},
                                     {"message", "1 project file entry(ies) were removed during generation, see "
                                                 "projectFileIntegrity.removedEntries"}}}));
}

void TstGenerateTool::makefileEditKeptInItsBackup()
{
    QTemporaryDir parent;
    const QString projDir = parent.filePath("proj") + "/";
    const QString makefile = projDir + "gcc/makefile";
    Settings("demo", projDir, "gcc", false);
    QVERIFY(CallTool("generate-code", {}).value("success").toBool());

    // The user adds a source and an include directory; the merge rebuilds the makefile from the
    // template, so both go, and the answer says so and where they are kept.
    QByteArray edited = ReadAll(makefile);
    // Depends on the exact text of this line in the template. If that changes, replace() does
    // nothing and the comparison of the removed entries below fails for want of "-I../User".
    edited.replace("C_INCLUDES = \\\n", "C_INCLUDES = \\\n-I../User \\\n");
    edited += "C_SOURCES += ../User/app.c\n";
    QVERIFY(WriteAll(makefile, edited));
    QJsonObject answer = CallTool("generate-code", {});
    QVERIFY2(answer.value("success").toBool(), qPrintable(ToolError(answer)));
    // The include directory comes first because it was inserted further up in the makefile than
    // the source line appended at its end. The array is compared in order.
    const QJsonArray removed{QJsonObject{{"name", "-I../User"}}, QJsonObject{{"name", "../User/app.c"}}};
    QCOMPARE(answer.value("removedProjectEntries").toArray(), removed);
    QCOMPARE(Codes(answer.value("warnings").toArray()), QStringList{"PROJECT_ENTRIES_REMOVED"});
    const QString backup =
        answer.value("projectFileIntegrity").toObject().value("files").toArray().at(0).toObject().value("backupFile").toString();
    QVERIFY2(backup.startsWith(projDir + ".backup/makefile."), qPrintable(backup));
    // Compares the whole file, so the backup must be the edited makefile byte for byte, taken
    // before the merge replaced it.
    QCOMPARE(ReadAll(backup), edited);

    // Ten regenerations of the unchanged makefile back nothing up: the user's edit stays kept.
    for (int run = 0; run < 10; ++run) {
        answer = CallTool("generate-code", {});
        const QJsonObject file = answer.value("projectFileIntegrity").toObject().value("files").toArray().at(0).toObject();
        QCOMPARE(file.value("backupFile").toString(), QString());
        QCOMPARE(file.value("changed").toBool(), false);
    }
    // Compares the full listing, so one needless copy from any of the ten runs would show as an
    // extra name.
    QCOMPARE(Listing(projDir + ".backup"), QStringList{QFileInfo(backup).fileName()});

    // The same edit again is already in the newest backup: that one is named, no copy is made.
    QVERIFY(WriteAll(makefile, edited));
    // The makefile does differ from the template here, so unlike in the loop above backupFile is
    // not empty. It gives the path of the copy made at the first edit.
    answer = CallTool("generate-code", {});
    QCOMPARE(answer.value("projectFileIntegrity").toObject().value("files").toArray().at(0).toObject().value("backupFile"),
             QJsonValue(backup));
    QCOMPARE(Listing(projDir + ".backup"), QStringList{QFileInfo(backup).fileName()});
}

// The files are listed in the order expected in the answer: the sources, what the middleware or
// platform adds, then the root files.
void TstGenerateTool::generatedFilesAreWhatTheRunWrote_data()
{
    QTest::addColumn<QString>("project");
    QTest::addColumn<QStringList>("files");
    const QStringList sources{"Include/hardware_init.h", "Source/hardware_init.c", "Source/interrupt.c", "Source/main.c"};
    QTest::newRow("the middleware headers are listed")
        << "middleware"
        << sources + QStringList{"SEGGER_RTT/rtt_debug.h", "FreeRTOS/include/FreeRTOSConfig.h", ".editorconfig",
                                 "README_ENCODING.md"};
    QTest::newRow("the platform's interface header is listed")
        << "platform" << sources + QStringList{"ZQVconfig_interface.h", ".editorconfig", "README_ENCODING.md"};
    QTest::newRow("an earlier run's examples and the user's own .editorconfig are not: this run wrote neither")
        << "kept" << sources + QStringList{"README_ENCODING.md"};
}

void TstGenerateTool::generatedFilesAreWhatTheRunWrote()
{
    QFETCH(QString, project);
    QFETCH(QStringList, files);
    // Uses the same word for name and type. The RTOS entry also gets one task, so that project is
    // generated with a task in it.
    const auto midware = [](const char *name) {
        MidwareConfig m;
        m.activated = true;
        m.name = m.midwareType = QLatin1String(name);
        if (m.name == "RTOS")
            m.tasks << TaskConfig{"TaskA", 1, 128};
        return m;
    };
    QTemporaryDir parent;
    const QString projDir = parent.filePath("proj") + "/";
    // Replaces the empty project from init(). The "kept" row needs no middleware and stays with
    // that empty project.
    if (project == "middleware")
        Open({}, {midware("RTT"), midware("RTOS")});
    else if (project == "platform")
        Open({}, {midware("PLATFORM")});
    // The first run leaves the example files behind, and the user's .editorconfig then replaces
    // the generated one. The second run has examples switched off, so the old example files still
    // lie in the tree but must not be listed.
    if (project == "kept") {
        Settings("demo", projDir, "gcc", true);
        QVERIFY(CallTool("generate-code", {}).value("success").toBool());
        QVERIFY(WriteAll(projDir + ".editorconfig", "root = true\n"));
    }
    Settings("demo", projDir, "gcc", false);
    // Reads the settings back before changing one flag, so that the name, directory and IDE just
    // set are kept when the whole structure is shown again.
    if (project == "platform") {
        GenSettings settings;
        page->ReadSettings(settings);
        settings.genPlatform = true;
        page->ShowSettings(settings);
    }
    const QJsonObject answer = CallTool("generate-code", {});
    QVERIFY2(answer.value("success").toBool(), qPrintable(ToolError(answer)));
    QJsonArray expected;
    for (const QString &file : files)
        expected.append(projDir + file);
    QCOMPARE(answer.value("generatedFiles").toArray(), expected);
    // Checks the other direction: a path in the answer must also be a real file, not just a name
    // the run meant to write.
    for (const QString &file : files)
        QVERIFY2(QFileInfo(projDir + file).isFile(), qPrintable(file));
}

// Overwriting is the default, and nothing but a JSON boolean false turns it off. A value of
// another type is not converted: the string "false" and the number 0 both still overwrite.
void TstGenerateTool::forceArgument_data()
{
    QTest::addColumn<QJsonObject>("args");
    QTest::addColumn<bool>("overwrites");
    QTest::newRow("absent") << QJsonObject() << true;
    QTest::newRow("the string false reads as the default") << QJsonObject{{"force", "false"}} << true;
    QTest::newRow("the number 0 reads as the default") << QJsonObject{{"force", 0}} << true;
    QTest::newRow("false") << QJsonObject{{"force", false}} << false;
}

void TstGenerateTool::forceArgument()
{
    QFETCH(QJsonObject, args);
    QFETCH(bool, overwrites);
    QTemporaryDir parent;
    const QString projDir = parent.filePath("proj") + "/";
    // The directory has to exist before the call, as the refusal is about its existence. It is
    // empty, so the refusal does not depend on files being in it.
    QVERIFY(QDir().mkpath(projDir));
    Settings("demo", projDir, "gcc", false);
    const QJsonObject answer = CallTool("generate-code", args);
    if (overwrites) {
        QVERIFY2(answer.value("success").toBool(), qPrintable(ToolError(answer)));
        QVERIFY(QFileInfo(projDir + "Source/main.c").isFile());
    } else {
        QCOMPARE(ToolError(answer),
                 QStringLiteral("-32000 TARGET_DIR_EXISTS: 目标目录已存在: %1；如需覆盖请传 force=true").arg(projDir));
        QCOMPARE(Listing(projDir), QStringList());
    }
    QVERIFY(!page->mcpMode);
}

// Two placeholders are filled in by the test because their values differ from run to run: "@" is a
// project directory in a temporary tree, "~" the home directory. Other values are used as they
// stand.
void TstGenerateTool::refusalsWriteNothing_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QJsonObject>("expected");
    QTest::newRow("no project") << "close" << "demo" << "@"
                                << QJsonObject{{"error", QJsonObject{{"code", -32000}, {"message", "No project loaded"}}}};
    // Both fields are missing on purpose: one answer must report both errors, not stop at the
    // first.
    QTest::newRow("no name, no directory")
        << "-" << "" << ""
        << QJsonObject{{"success", false},
                       {"errors", QJsonArray{QJsonObject{{"level", "error"}, {"path", "gen.projName"},
                                                         {"code", "MISSING_FIELD"}, {"message", "Project name is empty"}},
                                             QJsonObject{{"level", "error"}, {"path", "gen.projDir"},
                                                         {"code", "MISSING_FIELD"},
                                                         {"message", "Project directory is empty"}}}}};
    QTest::newRow("root directory")
        << "-" << "demo" << "/"
        << QJsonObject{{"error", QJsonObject{{"code", -32000}, {"message", "PROJ_DIR_UNSAFE: 工程目录不能是根目录或用户主目录: /"}}}};
    QTest::newRow("home directory")
        << "-" << "demo" << "~"
        << QJsonObject{{"error", QJsonObject{{"code", -32000}, {"message", "PROJ_DIR_UNSAFE: 工程目录不能是根目录或用户主目录: ~"}}}};
}

void TstGenerateTool::refusalsWriteNothing()
{
    QFETCH(QString, setup);
    QFETCH(QString, name);
    QFETCH(QString, dir);
    QFETCH(QJsonObject, expected);
    QTemporaryDir parent;
    QString projDir = dir;
    if (dir == "@")
        projDir = parent.filePath("proj") + "/";
    else if (dir == "~")
        projDir = QDir::homePath() + "/";
    // Puts the real home path into the expected message by way of its JSON text. With a home of
    // /home/u the message ends in ": /home/u/". Rows without ": ~" come through unchanged.
    expected = QJsonDocument::fromJson(JsonObjectToText(expected).replace(": ~", ": " + projDir).toUtf8()).object();
    Settings(name, projDir, "keil_v5");
    if (setup == "close")
        window->CloseProject();
    // Taken right before the call, so the comparison afterwards covers the call alone. These are
    // names at the top level: another program creating a file there in the meantime would fail the
    // test as well.
    const QStringList root = Listing("/");
    const QStringList home = Listing(QDir::homePath());

    // force is true so that an existing directory cannot be the reason for refusing. The root and
    // home directories do exist, and they must be refused even when overwriting is allowed.
    QCOMPARE(CallTool("generate-code", {{"force", true}}), expected);
    QCOMPARE(Listing("/"), root);
    QCOMPARE(Listing(QDir::homePath()), home);
    // Matters for the "@" row, where the directory would have been created under parent; the run
    // must stop before that.
    QVERIFY(!QFileInfo::exists(parent.filePath("proj")));
    QVERIFY(!page->mcpMode);
}

// A timer is a candidate when its "ie" parameter names an interrupt and the project also has an
// ADC. HAL_TIMER_1 has "0" there and must be missing from the first row's result. The second row
// has the same timer without an ADC and expects nothing.
void TstGenerateTool::candidateIsrs_data()
{
    QTest::addColumn<QList<PeriphConfig>>("periphs");
    QTest::addColumn<QJsonArray>("candidates");
    const PeriphConfig timer0 = Periph("HAL_TIMER_0", "TIMER", {{"ie", "TIMER_IrqOverflow"}});
    const PeriphConfig quiet = Periph("HAL_TIMER_1", "TIMER", {{"ie", "0"}});
    const PeriphConfig adc = Periph("HAL_ADC_0", "ADC");
    const QString note = QStringLiteral("该TIMER已使能中断，可作为ADC/MCPWM采样节拍（用户回调生成在 Source/interrupt.c）");
    // The ADC stands before the timer in the list, so the result must not depend on the timer
    // coming first.
    QTest::newRow("timer interrupt and an ADC")
        << QList<PeriphConfig>{adc, timer0, quiet}
        << QJsonArray{QJsonObject{{"periph", "HAL_TIMER_0"}, {"isrCallback", "TIMER0_IRQHandler"}, {"note", note}}};
    QTest::newRow("timer interrupt without ADC or MCPWM") << QList<PeriphConfig>{timer0} << QJsonArray();
}

void TstGenerateTool::candidateIsrs()
{
    QFETCH(QList<PeriphConfig>, periphs);
    QFETCH(QJsonArray, candidates);
    Open(periphs);
    QTemporaryDir parent;
    Settings("demo", parent.filePath("proj"), "gcc", false);
    const QJsonObject answer = CallTool("generate-code", {});
    QVERIFY2(answer.value("success").toBool(), qPrintable(ToolError(answer)));
    QCOMPARE(answer.value("candidateIsrs").toArray(), candidates);
    // Compares the full list of codes: one warning when there are candidates, none when there are
    // not.
    QCOMPARE(Codes(answer.value("warnings").toArray()),
             candidates.isEmpty() ? QStringList() : QStringList{"CANDIDATE_ISRS"});
    if (!candidates.isEmpty()) {
        QCOMPARE(answer.value("warnings").toArray().at(0).toObject().value("message").toString(),
                 QStringLiteral("TIMER中断已使能且存在ADC/MCPWM外设，请确认采样节拍由哪个ISR承担（见candidateIsrs）"));
    }
}

// Opening a FIFO for reading blocks until someone opens it for writing, and here nobody does. A
// run that opened one would therefore hang, not fail a comparison.
void TstGenerateTool::fifosInTheTreeDoNotStopTheRun_data()
{
    QTest::addColumn<QString>("ide");
    QTest::addColumn<QString>("fifo");
    QTest::newRow("previous main.c, guards the hang") << "gcc" << "Source/main.c";
    QTest::newRow("previous hardware_init.h, guards the hang") << "keil_v5" << "Include/hardware_init.h";
    QTest::newRow("Keil project file, guards the hang") << "keil_v5" << "keil_v5/demo.uvprojx";
    QTest::newRow("IAR project file, guards the hang") << "iar" << "iar/demo.ewp";
    QTest::newRow("makefile, guards the hang") << "gcc" << "gcc/makefile";
}

// A FIFO where the run reads a previous version: nothing waits on it. The run either writes its
// file in the FIFO's place or says that it could not, naming the FIFO.
void TstGenerateTool::fifosInTheTreeDoNotStopTheRun()
{
    QFETCH(QString, ide);
    QFETCH(QString, fifo);
    QTemporaryDir parent;
    const QString projDir = parent.filePath("proj") + "/";
    const QString path = projDir + fifo;
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    // Returns 0 on success. mkfifo creates no parent directories, which is why mkpath comes first.
    // The project directory exists by then, and the run goes on because force defaults to true.
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    Settings("demo", projDir, ide, false);

    const QJsonObject answer = CallTool("generate-code", {});
    // A refusal is accepted if it names the FIFO and says why. Which of the two outcomes a row
    // gets is left open, so this test does not have to change when one becomes the other.
    if (answer.contains("error")) {
        const QString error = ToolError(answer);
        QVERIFY2(error.contains(path) && error.contains("not a regular file"), qPrintable(error));
        return;
    }
    QVERIFY(answer.value("success").toBool());
    // A project file that was a FIFO before counts as unreadable then: no digest, no backup.
    for (const QJsonValue &file : answer.value("projectFileIntegrity").toObject().value("files").toArray()) {
        if (file.toObject().value("file").toString() != path)
            continue;
        QCOMPARE(file.toObject().value("sha256Before").toString(), QString());
        QCOMPARE(file.toObject().value("backupFile").toString(), QString());
    }
}

namespace {

// Global, because a Qt message handler is a plain function pointer and cannot carry state of its
// own.
QStringList g_saves;
QtMessageHandler g_before = nullptr;

// Counts saves by the log line that reports them, so the prefix must match the text logged on
// saving. Every message is passed on to the handler that was there before, so test output stays as
// it was.
void CountSaves(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("Project saved: ")))
        g_saves << message;
    g_before(type, context, message);
}

} // namespace

void TstGenerateTool::projectSavedOnce()
{
    // Each save syncs the file to disk; one call saves the project once, as the run does first.
    QTemporaryDir parent;
    // The name "once" differs from the "demo" of the other tests and of the file name, so finding
    // it in the saved file below shows that this run's settings were written.
    Settings("once", parent.filePath("proj"), "gcc");
    g_saves.clear();
    g_before = qInstallMessageHandler(CountSaves);
    const QJsonObject answer = CallTool("generate-code", {});
    // Restored before the first check. A failing QVERIFY2 returns from the function at once and
    // would otherwise leave CountSaves installed for the rest of the program.
    qInstallMessageHandler(g_before);
    QVERIFY2(answer.value("success").toBool(), qPrintable(ToolError(answer)));
    // Comparing the whole list checks the number of saves and the path together: a second save, or
    // one to another file, fails here.
    QCOMPARE(g_saves, QStringList{"Project saved: " + work.filePath("demo.pinproj")});
    QFile saved(work.filePath("demo.pinproj"));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll().contains("once"));
}

// The class with Q_OBJECT is defined in this .cpp and not in a header, so its moc output has to be
// included at the end, after the class definition.
PW_TEST_MAIN(TstGenerateTool)
#include "tst_generatetool.moc"
