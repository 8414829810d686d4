/*
 * Drives one MainWindow through its project life in Qt Test: save, load, open, new, close, plus
 * the help, language, settings and MCP actions. The window is built in initTestCase and shared by
 * the tests; init closes its project and resets the edit settings and the recent list before each
 * function and data row. MakeProject fills the window with pins, peripherals and generator
 * settings, and Snapshot with Dump turns that state into text that can be compared after a save
 * and a load. Answers for dialogs are queued in a ScriptedPrompt or a PwTest::ModalAnswer before
 * the action runs, because a modal dialog blocks the call that opens it. Results are checked in
 * the window's fields, the bytes on disk, the settings file and the log.
 */
#include "app/appsetdlg.h"
#include "app/formhome.h"
#include "app/formmcusel.h"
#include "app/mainwindow.h"
#include "generate/formgenerate.h"
#include "mcp/mcpconfig.h"
#include "mcp/mcpsetdlg.h"
#include "pages/framework/cmytreewidget.h"
#include "pages/framework/formgpio.h"
#include "pages/framework/formperiph.h"
#include "pages/framework/mainclock.h"
#include "pages/framework/pindiagram.h"
#include "modalanswer.h"
#include "pwtest.h"
#include "scriptedprompt.h"


#include "chipmodel.h"
#include "customdockwidget.h"
#include "pubactions.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QJsonObject>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStringListModel>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>


#include <sys/stat.h>

namespace {

const QString kSeries = QStringLiteral("zqv3m41x");
// The ampersand in the name matters: a project file has to carry it as &amp;, which newAction
// checks and which logNamesTheFile writes by hand.
const QString kMcu48 = QStringLiteral("ZQV3M415C8T6(T&R)");

// A file that cannot be opened gives the text <missing>, not empty bytes, so a comparison cannot
// mistake it for an empty file.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Creates the parent folders first. A failing QVERIFY marks the test as failed but returns only
// from this helper, so the caller runs on.
void WriteFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Writes one line for each pin, peripheral and middleware in the snapshot's own order, so a change
// of order shows as a difference too. A pin with a label ends up as "gpio <name> GPIO_Output PUE
// DEFAULT_1 LED". Generator settings and editConfig are not part of the text; roundTrip compares
// them one by one.
QString Dump(const ProjectSnapshot &s)
{
    QStringList lines;
    for (const GpioConfig &g : s.gpios)
        lines << QStringLiteral("gpio %1 %2 %3 %4 %5").arg(g.name, g.af, g.mode, g.initValue, g.userLabel);
    for (const PeriphConfig &p : s.periphs) {
        QStringList params;
        for (const ParamValue &v : p.params)
            params << v.name + "=" + v.value;
        lines << QStringLiteral("periph %1 %2 %3 %4").arg(p.name, p.periphType).arg(p.activated).arg(params.join(','));
    }
    for (const MidwareConfig &m : s.midwares) {
        QStringList params;
        for (const ParamValue &v : m.params)
            params << v.name + "=" + v.value;
        lines << QStringLiteral("midware %1 %2 %3 %4").arg(m.name, m.midwareType).arg(m.activated).arg(params.join(','));
    }
    return lines.join('\n');
}

// Listening on port 0 lets the system pick an unused port. The probe closes when the function
// returns, which frees the number for the caller, but it also means that two calls in a row may
// give the same one.
int FreePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

} // namespace

// The main window's project document, menus and the pages around it, over the fixture database.
class TestMainWindowProject : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase first, init before each test function and each data row, and
    // cleanupTestCase last. A slot named with the suffix _data supplies the rows for the test of
    // the same name.
    void initTestCase();
    void init();
    void cleanupTestCase();

    void roundTrip();
    void sameBytesTwice();
    void failures_data();
    void failures();
    void saveIntoMissingTree();
    void failedWriteKeepsOldFile();
    void foreignXmlIsNeverWritten();
    void savesTheFileThatWasOpened();
    void logNamesTheFile();
    void saveAction_data();
    void saveAction();
    void saveAsAction();
    void openAndCloseActions();
    void newAction();
    void unsavedChangesAsked_data();
    void unsavedChangesAsked();
    void unsavedChangesBoxInEnglish();
    void saveNeedsAnMcu();
    void mcpRule_data();
    void mcpRule();
    void otherActions();
    void helpActionOpensTheManual_data();
    void helpActionOpensTheManual();
    void toolBarAndMenuReachTheActions();
    void screenshots();

private:
    void MakeProject();
    // Ticks a peripheral in the pin page's list as a click on its box does.
    void Tick(const QString &desc);
    // Asks the peripheral's page whether it is enabled, not the list whether its box is ticked, so
    // it sees what the click led to.
    bool Ticked(const QString &desc) const;
    ProjectSnapshot Snapshot() const;

    QString conflictGpio;
    // Looks the action up by its object name; an unknown name gives a null pointer.
    QAction *Act(const char *name) const { return w->findChild<QAction *>(QLatin1String(name)); }

    // Shared by all tests, so whatever a test changes beyond what init resets, such as the
    // language or the headless flag, must be put back by that test.
    MainWindow *w = nullptr;
    // One temporary folder for the whole run, which is why each test uses file names or subfolders
    // of its own.
    QTemporaryDir dir;
};

// The selector form is checked after InitPages because newAction and unsavedChangesAsked use
// g_formMcuSel without testing it for null.
void TestMainWindowProject::initTestCase()
{
    QVERIFY(dir.isValid());
    w = new MainWindow;
    g_mainWindow = w;
    w->noRecent = true;
    w->InitPages(QString());
    w->resize(1400, 900);
    QVERIFY(g_formMcuSel);
}

// Runs ahead of data rows as well, so no row inherits the project of the row before it. The stored
// language and the MCP settings are not reset here.
void TestMainWindowProject::init()
{
    w->CloseProject();
    w->editConfig.link = 0;
    w->editConfig.clock = 0;
    w->editConfig.eraseAll = false;
    // Starts with an empty recent list, so a test may take any entry it finds there as the result
    // of its own actions.
    CPubActions(false).WriteStringList(QStringLiteral("RECENT"), QStringLiteral("PROJECTS"), {}, QStringLiteral("pinwright.ini"));
}

// A failed check in mcpRule returns before that test stops the server itself, so it is stopped
// here as well.
void TestMainWindowProject::cleanupTestCase()
{
    w->mcpServer->Stop();
}

// An MCU with assigned pins, a label, a conflict, switched pages and settings. The pins are
// picked from what the fixture's 48-pin MCU offers.
void TestMainWindowProject::MakeProject()
{
    // The checks in this helper return from the helper alone; after a failure here the calling
    // test still continues with a half-made project.
    QVERIFY(w->SelectMcu(kSeries, kMcu48));
    FormGPIO *page = w->GetFormGPIO();
    QList<QPair<QString, QStringList>> ports; // one-GPIO port pins and their peripheral functions
    for (int slot = 0; slot < page->VisiblePinCount(); ++slot) {
        const PinItem *pin = page->PinAt(slot);
        // Pins that carry several GPIOs or no port GPIO are passed over, so each entry in ports
        // stands for exactly one pin name.
        if (pin->gpios.size() != 1 || !pin->HasPortGPIO())
            continue;
        QStringList functions;
        // Leaves out the unassigned value and the plain GPIO modes. A function found on two pins
        // further down is therefore a peripheral function and not ordinary port use.
        for (const QString &af : pin->gpios.first().GetAFs()) {
            if (af != QLatin1String("NULL") && !af.startsWith(QLatin1String("GPIO_")))
                functions << af;
        }
        ports.append({pin->gpios.first().name, functions});
    }
    // Five of these pins are used below: two for the conflict and three from rest.
    QVERIFY(ports.size() >= 6);
    QString shared;
    int first = -1, second = -1;
    // Finds the first pair of pins that offer the same function. Setting shared also ends both
    // outer loops, as their conditions test it. With functions {A,B}, {C} and {B} on pins 0, 1 and
    // 2, pair 0 and 1 gives nothing and pair 0 and 2 gives shared = B, first = 0, second = 2.
    for (int i = 0; i < ports.size() && shared.isEmpty(); ++i) {
        for (int j = i + 1; j < ports.size() && shared.isEmpty(); ++j) {
            for (const QString &af : ports[i].second) {
                if (ports[j].second.contains(af)) {
                    shared = af;
                    first = i;
                    second = j;
                    break;
                }
            }
        }
    }
    QVERIFY2(!shared.isEmpty(), "no function on two pins");
    // Holds indexes into ports. Pins without any peripheral function are left out because rest[0]
    // takes the first function of its pin.
    QList<int> rest;
    for (int i = 0; i < ports.size(); ++i) {
        if (i != first && i != second && !ports[i].second.isEmpty())
            rest << i;
    }
    QVERIFY(rest.size() >= 3);

    QMap<QString, GpioConfig> pins;
    // The argument order follows the fields of GpioConfig: function, mode, initial value and user
    // label, with the pin's name put in front.
    auto put = [&](int i, const QString &af, const QString &mode, const QString &init, const QString &label) {
        pins.insert(ports[i].first, {ports[i].first, af, mode, init, label});
    };
    // The same function goes to two pins on purpose. roundTrip later expects exactly these two to
    // be shown in red.
    put(first, shared, "NULL", "NULL", "");
    put(second, shared, "NULL", "NULL", ""); // the conflict
    // The Chinese label makes the round trip cover text outside ASCII.
    put(rest[0], ports[rest[0]].second.first(), "PUE", "NULL", "串口发送");
    put(rest[1], "GPIO_Output", "PUE", "DEFAULT_1", "LED");
    // Two modes joined by a comma test that such a list comes back from the file as one value.
    put(rest[2], "GPIO_InOut", "PUE,PODE", "NULL", "");
    page->LoadPins(pins);
    conflictGpio = ports[first].first;

    QList<PeriphConfig> periphs;
    // Takes the page's own records, changes them and loads them back, so the names and parameters
    // are ones the page knows.
    page->GetPeriphRecords(periphs);
    QVERIFY(periphs.size() >= 3);
    periphs[2].activated = true;
    // Each parameter of this peripheral that holds "0" is set to "1", so the saved file carries
    // changed values and not just the activation.
    for (ParamValue &v : periphs[2].params) {
        if (v.value == QLatin1String("0"))
            v.value = QStringLiteral("1");
    }
    page->LoadPeriphs(periphs);
    QList<MidwareConfig> midwares;
    page->GetMidwareRecords(midwares);
    // Assigns the result of the comparison to every record: RTT becomes active, and any other
    // middleware is switched off.
    for (MidwareConfig &m : midwares)
        m.activated = m.name == QLatin1String("RTT");
    page->LoadMidwares(midwares);

    GenSettings gen;
    gen.projName = QStringLiteral("motor");
    gen.projDir = dir.path() + QStringLiteral("/gen/");
    gen.ide = QStringLiteral("iar");
    gen.copyLib = false;
    gen.genExample = true;
    w->GetFormGenerate()->ShowSettings(gen);
    // These three values differ from the 0, 0 and false that init sets, so roundTrip does not
    // compare them with the reset state.
    w->editConfig.link = 1;
    w->editConfig.clock = 4000;
    w->editConfig.eraseAll = true;
}

// Collects the state at the moment of the call and returns it by value; the tests rely on it
// staying usable after the project is closed.
ProjectSnapshot TestMainWindowProject::Snapshot() const
{
    ProjectSnapshot s;
    s.Collect();
    return s;
}

// Saves, closes and loads, then compares the state with the one from before. The close in between
// matters: without it the pages would still hold the old state and the comparison would prove
// little.
void TestMainWindowProject::roundTrip()
{
    MakeProject();
    const ProjectSnapshot before = Snapshot();
    // The snapshot has a record for each of the 48 pins, though MakeProject assigns a function to
    // only five of them.
    QVERIFY(before.gpios.size() == 48);
    const QString path = dir.path() + QStringLiteral("/round.pinproj");
    QVERIFY2(w->SaveProj(path), qPrintable(w->saveError));
    QCOMPARE(w->projPath, path);
    QVERIFY(w->windowTitle().endsWith(path));

    w->CloseProject();
    // Confirms that the old MCU is gone, so the one found after LoadProj comes from the file.
    QVERIFY(!w->GetCurrentMcu());
    QVERIFY(w->LoadProj(path));
    QCOMPARE(w->projPath, path);
    QCOMPARE(w->GetCurrentMcu()->name, kMcu48);
    // Compares text instead of structures, so a failure prints the lines that differ.
    QCOMPARE(Dump(Snapshot()), Dump(before));

    GenSettings gen;
    w->GetFormGenerate()->ReadSettings(gen);
    QCOMPARE(gen.projName, QStringLiteral("motor"));
    QCOMPARE(gen.ide, QStringLiteral("iar"));
    QCOMPARE(gen.copyLib, false);
    QCOMPARE(gen.genExample, true);
    QCOMPARE(w->editConfig.link, 1);
    QCOMPARE(w->editConfig.clock, 4000);
    QCOMPARE(w->editConfig.eraseAll, true);
    // The conflict is marked again after loading.
    int red = 0;
    // Counts the pins by their colour text; the two that share one function must be the only red
    // ones.
    for (int slot = 0; slot < 48; ++slot)
        red += w->GetFormGPIO()->PinAt(slot)->color == QLatin1String("rgb(255, 0, 0)") ? 1 : 0;
    QCOMPARE(red, 2);
}

// The saved bytes must depend on the project alone. A time stamp or an unstable order of elements
// or attributes would make the second save differ.
void TestMainWindowProject::sameBytesTwice()
{
    MakeProject();
    const QString path = dir.path() + QStringLiteral("/twice.pinproj");
    QVERIFY(w->SaveProj(path));
    const QByteArray first = ReadAll(path);
    QVERIFY(w->SaveProj(path));
    QCOMPARE(ReadAll(path), first);
    // Loading and saving again changes nothing either.
    QVERIFY(w->LoadProj(path));
    // An empty path means the current projPath, which LoadProj has just set to the same file.
    QVERIFY(w->SaveProj(QString()));
    QCOMPARE(ReadAll(path), first);
}

// The expected error is only the start of the message, since some messages go on with a reason
// from the system or the parser. failures() replaces %D with the row's folder and %P with the path
// used. The last column separates files refused while the open project is still in place from
// those whose MCU turns out unusable after it was closed.
void TestMainWindowProject::failures_data()
{
    QTest::addColumn<QString>("op");   // "save" or "load"
    QTest::addColumn<QString>("file"); // content written first (load rows); "@dir" makes a directory
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("projectStays");

    QTest::newRow("save without any path") << "save-nopath" << "" << "No project path available; create or load a "
                                                                      "project first, or pass an explicit path"
                                           << true;
    QTest::newRow("save where a file blocks the directory") << "save-blocked" << ""
                                                             << "Cannot create directory: %D/blocker/sub" << true;
    // The text stops at the opening bracket because the system's own reason follows there.
    QTest::newRow("save onto a directory") << "save-isdir" << "" << "Cannot open file for writing: %P (" << true;
    QTest::newRow("load a missing file: open project untouched") << "load-missing" << ""
                                                                 << "Cannot open file: %P" << true;
    QTest::newRow("load a FIFO: refused, open project untouched (once hung in the read)")
        << "load-fifo" << "" << "Cannot open file: %P (not a regular file)" << true;
    QTest::newRow("load a folder: refused, open project untouched") << "load-dir" << ""
                                                                    << "Cannot open file: %P (not a regular file)" << true;
    QTest::newRow("load broken XML: open project untouched") << "load" << "<pinwright><mcu></pinwright>"
                                                             << "Invalid XML: " << true;
    QTest::newRow("load foreign XML, guards overwriting it: open project untouched")
        << "load" << "<config><value>8</value></config>" << "Not a Pinwright project: %P" << true;
    QTest::newRow("load foreign root with foreign children: open project untouched")
        << "load" << "<settings><item name=\"a\"/></settings>" << "Not a Pinwright project: %P" << true;
    // The file column is empty here; failures() fills it with the bytes of a saved project and
    // later checks that they are still on disk.
    QTest::newRow("save a value XML cannot carry: old file kept (once wrote a broken file)")
        << "save-badchar" << ""
        << "Cannot write file: %P (the attribute \"projName\" of <gen> holds the character U+0001, which XML cannot carry)"
        << true;
    QTest::newRow("load an entity declaration: refused, open project untouched (once expanded without bound)")
        << "load" << "<!DOCTYPE pinwright [<!ENTITY e \"x\">]><pinwright><gen projName=\"&e;\"/></pinwright>"
        << "Project file refused: %P (line 1: a document type or entity declaration, which a project file never has)"
        << true;
    // The root and 12 nested elements make 13 levels, which is over the limit of 8.
    QTest::newRow("load nesting deeper than the format: refused, open project untouched (once overflowed the stack)")
        << "load" << QStringLiteral("<pinwright>%1</pinwright>").arg(QString("<a>").repeated(12) + QString("</a>").repeated(12))
        << "Project file refused: %P (line 1: elements nested deeper than 8 levels)" << true;
    // The comment alone holds 16 * 1024 * 1024 = 16777216 characters, and the 30 characters of
    // markup around it push the file just past the limit.
    QTest::newRow("load over 16 MiB: refused, open project untouched")
        << "load" << QStringLiteral("<pinwright><!--%1--></pinwright>").arg(QString(16 * 1024 * 1024, 'x'))
        << "Project file refused: %P (the file is larger than 16 MiB)" << true;
    // This file and the next are well-formed and have the right root, so they pass the checks that
    // protect the open project. The error appears only when the MCU is looked up, and by then the
    // old project is closed.
    QTest::newRow("load mcu without attributes: project closed")
        << "load" << "<pinwright><mcu/></pinwright>" << "Project file is missing <mcu series=... name=...>: %P" << false;
    QTest::newRow("load unknown MCU: project closed")
        << "load" << "<pinwright><mcu series=\"zqv3m41x\" name=\"NOPE\"/></pinwright>"
        << "MCU not found: series=zqv3m41x, name=NOPE" << false;
}

void TestMainWindowProject::failures()
{
    QFETCH(QString, op);
    QFETCH(QString, file);
    QFETCH(QString, error);
    QFETCH(bool, projectStays);

    // The row's name contains spaces and punctuation, so its hash serves as the folder name. A
    // folder for each row keeps one row's blockers and directories away from the others.
    const QString d = dir.path() + "/fail-" + QString::number(qHash(QString(QTest::currentDataTag())));
    QDir().mkpath(d);
    QString path = d + QStringLiteral("/p.pinproj");
    // An open project to see what each failure leaves of it.
    const QString open = d + QStringLiteral("/open.pinproj");
    // The row without a path needs projPath to be empty, so it keeps the closed state that init
    // left behind.
    if (op != QLatin1String("save-nopath")) {
        QVERIFY(w->SelectMcu(kSeries, kMcu48));
        QVERIFY(w->SaveProj(open));
    }
    const QString before = w->projPath;
    // Kept as a pointer: a refused load has to leave the very same MCU object in place, not merely
    // one with an equal name.
    const MCUModel *mcuBefore = w->GetCurrentMcu();

    bool ok = true;
    if (op == QLatin1String("save-nopath")) {
        ok = w->SaveProj(QString());
    } else if (op == QLatin1String("save-blocked")) {
        // An ordinary file stands where a folder is needed, so blocker/sub cannot be created. This
        // works for root as well, unlike a folder without write permission.
        WriteFile(d + "/blocker", "x");
        path = d + QStringLiteral("/blocker/sub/p.pinproj");
        ok = w->SaveProj(path);
    } else if (op == QLatin1String("save-isdir")) {
        QDir().mkpath(path);
        ok = w->SaveProj(path);
    } else if (op == QLatin1String("save-badchar")) {
        // From here on file holds the expected content: a valid project is put at the target path,
        // and the refused save must leave it byte for byte.
        file = QString::fromUtf8(ReadAll(open));
        WriteFile(path, file.toUtf8());
        GenSettings gen;
        w->GetFormGenerate()->ReadSettings(gen);
        gen.projName = QStringLiteral("motor\x01");
        w->GetFormGenerate()->ShowSettings(gen);
        ok = w->SaveProj(path);
    } else if (op == QLatin1String("load-missing")) {
        ok = w->LoadProj(path);
    } else if (op == QLatin1String("load-fifo")) {
        // Opening a FIFO for reading waits until something opens it for writing, so the loader has
        // to look at the kind of file before it reads.
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        ok = w->LoadProj(path);
    } else if (op == QLatin1String("load-dir")) {
        QVERIFY(QDir().mkpath(path));
        ok = w->LoadProj(path);
    } else {
        WriteFile(path, file.toUtf8());
        ok = w->LoadProj(path);
    }
    QVERIFY(!ok);
    // Done after the operation because the save-blocked row changes path on the way.
    error.replace("%D", d).replace("%P", path);
    // Saving and loading report through separate fields, and the prefix of op tells which one to
    // read.
    const QString got = op.startsWith(QLatin1String("save")) ? w->saveError : w->loadError;
    QVERIFY2(got.startsWith(error), qPrintable(got));
    if (op == QLatin1String("save-badchar")) {
        QCOMPARE(QString::fromUtf8(ReadAll(path)), file);
    } else if (op.startsWith(QLatin1String("save"))) {
        // The test is for a regular file, not for mere existence, because in the save-isdir row a
        // directory stands at this path.
        QCOMPARE(w->projPath, before);
        QVERIFY(!QFileInfo(path).isFile());
    }
    if (projectStays) {
        QCOMPARE(w->projPath, before);
        // In the save-nopath row both sides are null, so this also shows that the failed save did
        // not create an MCU.
        QCOMPARE(w->GetCurrentMcu(), mcuBefore);
    } else {
        QCOMPARE(w->projPath, QString());
        QVERIFY(!w->GetCurrentMcu());
    }
}

// Covers paths and files that are unusual but accepted: folders that do not exist yet, back
// slashes, and project files without an MCU.
void TestMainWindowProject::saveIntoMissingTree()
{
    MakeProject();
    const QString path = dir.path() + QStringLiteral("/deep/er/tree.pinproj");
    QVERIFY2(w->SaveProj(path), qPrintable(w->saveError));
    QVERIFY(QFileInfo(path).isFile());

    // Back slashes name the same folders; the path is kept with forward slashes.
    QString backslashed = dir.path() + QStringLiteral("/deep/er/slash.pinproj");
    // Replaces the separators of the whole absolute path, not only of its last part. Where a back
    // slash is an ordinary character in a file name, SaveProj has to convert it itself.
    backslashed.replace('/', '\\');
    QVERIFY2(w->SaveProj(backslashed), qPrintable(w->saveError));
    QCOMPARE(w->projPath, dir.path() + QStringLiteral("/deep/er/slash.pinproj"));
    QVERIFY(QFileInfo(w->projPath).isFile());

    // A file without MCU element loads without an MCU; one holding only a comment as well.
    WriteFile(dir.path() + "/nomcu.pinproj", "<anything><gen ide=\"gcc\"/></anything>");
    // The root has a foreign name, yet the gen child is enough for the file to be accepted. In
    // failures() a foreign root with foreign children is refused.
    QVERIFY(w->LoadProj(dir.path() + "/nomcu.pinproj"));
    QVERIFY(!w->GetCurrentMcu());
    // Here it is the other way round: there is no known child, and the root name alone makes it a
    // project.
    WriteFile(dir.path() + "/comment.pinproj", "<pinwright><!-- nothing --></pinwright>");
    QVERIFY(w->LoadProj(dir.path() + "/comment.pinproj"));
    QCOMPARE(w->projPath, dir.path() + "/comment.pinproj");
}

void TestMainWindowProject::failedWriteKeepsOldFile()
{
    MakeProject();
    const QString path = dir.path() + QStringLiteral("/keep.pinproj");
    QVERIFY(w->SaveProj(path));
    const QByteArray old = ReadAll(path);
    w->GetFormGPIO()->SetSelectAll(); // a change the failed save would have written

    // Root ignores permissions: the child lowers its file-size limit so the write fails (EFBIG).
    const int code = PwTest::ExitCodeWithFileLimit(512, [&]() {
        // Runs in the child, where a failed QVERIFY would not reach the parent's test result, so
        // the outcome travels as the exit code: 0 for the expected refusal, 1 if the save claimed
        // success, 2 for a different message.
        const bool ok = w->SaveProj(path);
        int result = 0;
        if (ok)
            result = 1;
        else if (!w->saveError.startsWith(QStringLiteral("Cannot write file: %1 (").arg(path)))
            result = 2;
        return result;
    });
    QCOMPARE(code, 0);
    // The child wrote to the same path on the same disk, so the parent can judge the file even
    // though the child's window state is lost.
    QCOMPARE(ReadAll(path), old);
}

// The files of other programs: refused with a message, never the current project, never written.
void TestMainWindowProject::foreignXmlIsNeverWritten()
{
    const QString path = dir.path() + QStringLiteral("/foreign.xml");
    const QByteArray foreign = "<config><value>12</value></config>\n";
    WriteFile(path, foreign);
    ScriptedPrompt prompt;
    // The answer must be queued before OpenProj, which shows its failure in a message box; the
    // LoadProj tests read loadError instead.
    prompt.AnswerMessage(QMessageBox::Ok);
    QVERIFY(!w->OpenProj(path));
    QCOMPARE(prompt.Messages().size(), 1);
    QCOMPARE(prompt.Messages().at(0).text,
             QStringLiteral("打开项目配置文件失败！\nNot a Pinwright project: %1").arg(path));
    // A refused file must not become the current project, or a later save without a path would
    // write over it.
    QCOMPARE(w->projPath, QString());
    QVERIFY(!w->windowTitle().contains(path));
    // The save at exit finds no project to write.
    QVERIFY(!w->SaveProj(QString()));
    QCOMPARE(ReadAll(path), foreign);
}

// The system resolves a link before "..": "lnk/../p" is "real/p" when lnk is real/deep.
void TestMainWindowProject::savesTheFileThatWasOpened()
{
    const QString d = dir.path() + QStringLiteral("/linked");
    QVERIFY(QDir().mkpath(d + "/real/deep"));
    QVERIFY(QFile::link(d + "/real/deep", d + "/lnk"));
    QVERIFY(w->SelectMcu(kSeries, kMcu48));
    QVERIFY(w->SaveProj(d + "/real/p.pinproj"));
    const QByteArray other = "<pinwright><!-- another project --></pinwright>\n";
    // Plants a decoy. Shortening lnk/../p.pinproj as plain text gives this file, while the system
    // follows the link and arrives at real/p.pinproj. Both exist, so a wrong resolution would open
    // or overwrite the decoy without any error.
    WriteFile(d + "/p.pinproj", other);

    const QString viaLink = d + QStringLiteral("/lnk/../p.pinproj");
    QVERIFY2(w->OpenProj(viaLink), qPrintable(w->loadError));
    QVERIFY(w->GetCurrentMcu());
    w->GetFormGPIO()->SetSelectAll();
    // Saves without a path, so the target comes from the path kept by OpenProj, link and dots
    // included.
    QVERIFY2(w->SaveProj(QString()), qPrintable(w->saveError));
    QCOMPARE(ReadAll(d + "/p.pinproj"), other);
    // The activated peripherals come from the SetSelectAll above, so finding one here shows that
    // the save reached the file that was opened.
    QVERIFY(ReadAll(d + "/real/p.pinproj").contains("activated=\"1\""));
    // The path stays as the user gave it, so the title and the recent list name what was opened.
    QCOMPARE(w->projPath, viaLink);
}

namespace {
// Points to a list on the stack of logNamesTheFile while that test runs and is null otherwise.
QStringList *g_captured = nullptr;
QtMessageHandler g_previous = nullptr;
// Keeps a copy of each message and passes it on to the handler that was installed before, so the
// normal test output goes on unchanged.
void Capture(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (g_captured)
        g_captured->append(text);
    g_previous(type, context, text);
}
} // namespace

void TestMainWindowProject::logNamesTheFile()
{
    QStringList lines;
    g_captured = &lines;
    g_previous = qInstallMessageHandler(Capture);
    // The destructor also runs when a failed check returns early. It is declared after lines, so
    // it is destroyed first and clears g_captured while the list still exists.
    struct Restore
    {
        ~Restore()
        {
            qInstallMessageHandler(g_previous);
            g_captured = nullptr;
        }
    } restore;

    const QString broken = dir.path() + QStringLiteral("/broken.pinproj");
    WriteFile(broken, "<pinwright><mcu></pinwright>");
    QVERIFY(!w->LoadProj(broken));
    // value(0) gives an empty string when no line matches, so a missing message fails the check
    // instead of reading past the end of the list.
    QVERIFY2(lines.filter(QStringLiteral("打开工程文件失败")).value(0).endsWith(QStringLiteral("file=") + broken),
             qPrintable(lines.join('\n')));

    QVERIFY(w->SelectMcu(kSeries, kMcu48));
    const MCUModel *mcu = w->GetCurrentMcu();
    QString pin;
    // Takes the first pin of type IO; the isEmpty test keeps later ones from replacing it.
    for (const GPIOModel &gpio : mcu->gpios) {
        if (gpio.type == QLatin1String("IO") && pin.isEmpty())
            pin = gpio.name;
    }
    QVERIFY(!pin.isEmpty());
    const QString path = dir.path() + QStringLiteral("/odd.pinproj");
    // One file with six different mismatches: an unknown pin, a function the pin lacks, an unknown
    // option value, an unknown parameter, an unknown peripheral and an unknown middleware. The
    // load must still succeed and log one line for each. The MCU name is escaped because its bare
    // ampersand would make the XML invalid.
    WriteFile(path, QStringLiteral("<pinwright><mcu series=\"%1\" name=\"%2\"/>"
                                   "<gpios><gpio name=\"P9_99\" af=\"GPIO_Output\"/><gpio name=\"%3\" af=\"UART9_TXD\"/></gpios>"
                                   "<periphs><periph activated=\"1\" name=\"CLK\" periphType=\"CLK\">"
                                   "<param name=\"mclk\" value=\"HAL_CLK_MCLK_7MHZ\"/><param name=\"nope\" value=\"1\"/></periph>"
                                   "<periph activated=\"1\" name=\"HAL_NOPE\" periphType=\"UART\"/></periphs>"
                                   "<midwares><midware activated=\"1\" name=\"NOPE\" midwareType=\"RTOS\"/></midwares>"
                                   "</pinwright>")
                        .arg(kSeries, kMcu48.toHtmlEscaped(), pin)
                        .toUtf8());
    // Drops what was logged by the failed load above, so the lines checked next belong to this
    // load.
    lines.clear();
    QVERIFY2(w->LoadProj(path), qPrintable(w->loadError));
    const QString prefix = QStringLiteral("Project file %1: ").arg(path);
    const QStringList expected{
        prefix + QStringLiteral("pin P9_99 passed over: %1 has no such pin").arg(kMcu48),
        prefix + QStringLiteral("pin %1: function UART9_TXD is not one of the pin's").arg(pin),
        prefix + QStringLiteral("parameter mclk of CLK: value HAL_CLK_MCLK_7MHZ is not one of its options"),
        prefix + QStringLiteral("parameter nope of CLK passed over: no such parameter"),
        prefix + QStringLiteral("peripheral HAL_NOPE passed over: no such page"),
        prefix + QStringLiteral("middleware NOPE passed over: no such page"),
        QStringLiteral("Project opened: %1").arg(path)};
    // Looks for each whole line. Neither their order nor additional lines are checked.
    for (const QString &line : expected)
        QVERIFY2(lines.contains(line), qPrintable(line + "\n--- logged:\n" + lines.join('\n')));
    // What is loaded stays: the value is shown as stored.
    QCOMPARE(w->GetFormGPIO()->GetPeriphParam(QStringLiteral("CLK"), QStringLiteral("mclk")), QStringLiteral("HAL_CLK_MCLK_7MHZ"));

    // Every save names its file; a project made in the program passes nothing over.
    MakeProject();
    const QString made = dir.path() + QStringLiteral("/made.pinproj");
    lines.clear();
    QVERIFY(w->SaveProj(made));
    QVERIFY(lines.contains(QStringLiteral("Project saved: %1").arg(made)));
    lines.clear();
    QVERIFY(w->LoadProj(made));
    // Matches the start of the mismatch lines only; the line "Project opened" does not contain
    // this text.
    QCOMPARE(lines.filter(QStringLiteral("Project file ")), QStringList());
}

// The box column holds the full expected message, or is empty when no box may appear. A third
// start value, open-broken, stands for an open project whose folder can no longer be written to.
void TestMainWindowProject::saveAction_data()
{
    QTest::addColumn<QString>("start");  // "none" or "open"
    QTest::addColumn<QString>("chosen"); // Save-As answer for "none"; "" cancels
    QTest::addColumn<bool>("written");
    QTest::addColumn<QString>("box");

    QTest::newRow("MCU without a path, Save As cancelled") << "none" << "" << false << "";
    QTest::newRow("MCU without a path, Save As written") << "none" << "%D/saved.pinproj" << true << "";
    QTest::newRow("MCU without a path, Save As fails: box with the reason (once the path alone), no title or recent") << "none" << "%D/blocker/x.pinproj" << false
                                                                        << "配置保存失败-%D/blocker/x.pinproj\n"
                                                                           "Cannot create directory: %D/blocker";
    QTest::newRow("open project saved") << "open" << "" << true << "";
    QTest::newRow("open project, save fails: box with the reason (once the path alone), recent unchanged") << "open-broken" << "" << false
                                                                     << "配置保存失败-%D/blocker/open.pinproj\n"
                                                                        "Cannot create directory: %D/blocker";
}

void TestMainWindowProject::saveAction()
{
    QFETCH(QString, start);
    QFETCH(QString, chosen);
    QFETCH(bool, written);
    QFETCH(QString, box);
    const QString d = dir.path() + "/save-" + QString::number(qHash(QString(QTest::currentDataTag())));
    QDir().mkpath(d);
    // Written for every row, but only the rows with a path below blocker run into it.
    WriteFile(d + "/blocker", "x");
    chosen.replace("%D", d);
    box.replace("%D", d);

    ScriptedPrompt prompt;
    if (start == QLatin1String("open")) {
        MakeProject();
        QVERIFY(w->SaveProj(d + "/open.pinproj"));
    } else if (start == QLatin1String("open-broken")) {
        MakeProject();
        QVERIFY(w->SaveProj(d + "/open.pinproj"));
        // Set directly, since saving to such a path would fail and leave projPath as it was.
        w->projPath = d + "/blocker/open.pinproj"; // its folder became a file meanwhile
    } else {
        QVERIFY(w->SelectMcu(kSeries, kMcu48));
        prompt.AnswerFile(chosen);
    }
    if (!box.isEmpty())
        prompt.AnswerMessage(QMessageBox::Ok);
    const QString titleBefore = w->windowTitle();
    const QString pathBefore = w->projPath;

    // Calls the slot directly; toolBarAndMenuReachTheActions checks the way from a click to this
    // slot.
    w->actionTriggered(Act("actionsave"));

    const QStringList recent = CPubActions(false).GetStringList("RECENT", "PROJECTS", {}, "pinwright.ini");
    // The recent list is empty here even though the open-broken row saved successfully earlier:
    // SaveProj by itself does not add an entry, the action does so after a save that worked.
    if (!box.isEmpty()) {
        QCOMPARE(prompt.MessageTexts(), QStringList{box});
        QCOMPARE(prompt.Messages().first().title, QStringLiteral("提示"));
        QCOMPARE(w->windowTitle(), titleBefore);
        QVERIFY(recent.isEmpty());
        QCOMPARE(w->projPath, pathBefore);
        return;
    }
    QVERIFY(prompt.MessageTexts().isEmpty());
    if (!written) {
        // Without a project file the title ends after the version and a space; with one, the path
        // follows at that place.
        QCOMPARE(w->windowTitle(), QStringLiteral("pinwright v1.0.8 "));
        QVERIFY(w->projPath.isEmpty());
        QVERIFY(recent.isEmpty());
        return;
    }
    // Save As decides the path for an MCU without a file, while an open project goes back to its
    // own file.
    const QString expected = start == QLatin1String("none") ? chosen : d + "/open.pinproj";
    QCOMPARE(w->projPath, expected);
    QVERIFY(QFileInfo(expected).isFile());
    QCOMPARE(w->windowTitle(), QStringLiteral("pinwright v1.0.8 ") + expected);
    QCOMPARE(recent.value(0), expected);
}

void TestMainWindowProject::saveAsAction()
{
    MakeProject();
    const QString first = dir.path() + "/as-first.pinproj";
    QVERIFY(w->SaveProj(first));
    // SaveProj does not touch the recent list, so the first path is entered by hand to have
    // something to compare with.
    w->AddRecentProject();
    ScriptedPrompt prompt;
    prompt.AnswerFile(dir.path() + "/as-second"); // the extension is added
    w->actionTriggered(Act("actionsaveas"));
    const QString second = dir.path() + "/as-second.pinproj";
    QVERIFY(QFileInfo(second).isFile());
    QCOMPARE(w->windowTitle(), QStringLiteral("pinwright v1.0.8 ") + second);
    // It enters the recent list only at the next save, open or close.
    QCOMPARE(CPubActions(false).GetStringList("RECENT", "PROJECTS", {}, "pinwright.ini"), QStringList{first});
}

// Follows one project through the open action, then checks that a failed open leaves it in place,
// and finally closes it.
void TestMainWindowProject::openAndCloseActions()
{
    MakeProject();
    const QString path = dir.path() + "/opened.pinproj";
    QVERIFY(w->SaveProj(path));
    const ProjectSnapshot saved = Snapshot();
    w->CloseProject();

    ScriptedPrompt prompt;
    prompt.AnswerFile(path);
    w->actionTriggered(Act("actionopen"));
    // The first dialog recorded must be the file dialog; opening from a closed state asks nothing
    // before it.
    QCOMPARE(prompt.All().first().title, QStringLiteral("打开配置文件"));
    QCOMPARE(w->projPath, path);
    QCOMPARE(Dump(Snapshot()), Dump(saved));
    QCOMPARE(CPubActions(false).GetStringList("RECENT", "PROJECTS", {}, "pinwright.ini").value(0), path);
    // The home page's list follows at once (it once waited for the next save).
    QCOMPARE(w->GetFormHome()->Records().value(0).path, path);

    // A broken file: the box, and the open project stays.
    WriteFile(dir.path() + "/broken.pinproj", "<pinwright>");
    // Answers are queued in the order in which the dialogs appear: first the file dialog, then the
    // box that reports the failure.
    prompt.AnswerFile(dir.path() + "/broken.pinproj");
    prompt.AnswerMessage(QMessageBox::Ok);
    w->actionTriggered(Act("actionopen"));
    QCOMPARE(prompt.MessageTexts().size(), 1);
    QVERIFY2(prompt.MessageTexts().first().startsWith(QStringLiteral("配置加载失败!\nInvalid XML: ")),
             qPrintable(prompt.MessageTexts().first()));
    QCOMPARE(w->projPath, path);
    QVERIFY(w->GetCurrentMcu());

    w->actionTriggered(Act("actionclose"));
    QVERIFY(w->projPath.isEmpty());
    QVERIFY(!w->GetCurrentMcu());
    // Closing must empty the pin page as well, not only forget the MCU.
    QCOMPARE(w->GetFormGPIO()->VisiblePinCount(), 0);
}

void TestMainWindowProject::newAction()
{
    w->show();
    // A small window away from the screen's corner, so a selector placed at a default position
    // would not be centred over it by chance.
    w->setGeometry(100, 50, 600, 500);
    w->actionTriggered(Act("actionnew"));
    QVERIFY(g_formMcuSel->isVisible());
    // Centred over the main window, not wherever the system puts a new window; on a screen too
    // low for it (the test screen is 800 x 600) its title bar stays on the screen.
    const QRect room = w->screen()->availableGeometry();
    // One pixel of difference is allowed because the centre of a rectangle is rounded to whole
    // pixels, which differs between even and odd widths.
    QVERIFY2(qAbs(g_formMcuSel->frameGeometry().center().x() - w->frameGeometry().center().x()) <= 1,
             qPrintable(QStringLiteral("selector at x %1 width %2, window at x %3 width %4")
                            .arg(g_formMcuSel->frameGeometry().x())
                            .arg(g_formMcuSel->frameGeometry().width())
                            .arg(w->frameGeometry().x())
                            .arg(w->frameGeometry().width())));
    QVERIFY(g_formMcuSel->frameGeometry().top() >= room.top());
    g_formMcuSel->SelectMcu(kSeries, kMcu48);
    ScriptedPrompt prompt;
    // Queued before the click on OK, since that click leads to the file dialog. The folder new
    // does not exist yet, so this also covers its creation.
    prompt.AnswerFile(dir.path() + "/new/fresh.pinproj");
    QTest::mouseClick(g_formMcuSel->findChild<QPushButton *>("btnOK"), Qt::LeftButton);
    QVERIFY(!g_formMcuSel->isVisible());
    QCOMPARE(w->projPath, dir.path() + "/new/fresh.pinproj");
    QCOMPARE(w->GetCurrentMcu()->name, kMcu48);
    // Only the ampersand of the name is escaped; the brackets stay as they are.
    QVERIFY(ReadAll(w->projPath).contains("name=\"ZQV3M415C8T6(T&amp;R)\""));
    w->hide();
}

void TestMainWindowProject::Tick(const QString &desc)
{
    QTreeWidget *list = w->GetFormGPIO()->PeriphList();
    const QList<QTreeWidgetItem *> found = list->findItems(desc, Qt::MatchExactly);
    // The description has to be unique, as only the first match is ticked.
    QCOMPARE(found.size(), 1);
    // Setting the check state does not emit itemClicked, so the signal is sent by hand. The box is
    // ticked first so that a slot reading it sees the new state, as after a real click.
    found.first()->setCheckState(0, Qt::Checked);
    emit list->itemClicked(found.first(), 0);
}

// Returns false when no page has this description too, so the check for an absent tick also holds
// when no project is open.
bool TestMainWindowProject::Ticked(const QString &desc) const
{
    for (const FormPeriph *page : w->GetFormGPIO()->GetPeriphForms()) {
        if (page->periph.desc == desc)
            return page->enabled;
    }
    return false;
}

// An empty answer together with edited = true marks the cases in which the change is dropped
// without a question: headless mode and the MCP tool.
void TestMainWindowProject::unsavedChangesAsked_data()
{
    QTest::addColumn<QString>("door");   // close, open, new, recent, home, mcp
    QTest::addColumn<bool>("edited");    // IWDG0 ticked after the save
    QTest::addColumn<QString>("answer"); // "" = no question expected; cancel, discard, save, save-fails
    QTest::addColumn<bool>("headless");

    QTest::newRow("close, nothing changed: not asked") << "close" << false << "" << false;
    QTest::newRow("close, IWDG0 ticked, Cancel: stays open and ticked (once closed without a word)")
        << "close" << true << "cancel" << false;
    QTest::newRow("close, Discard: closed, the file keeps its bytes") << "close" << true << "discard" << false;
    QTest::newRow("close, Save: the tick is in the file") << "close" << true << "save" << false;
    QTest::newRow("close, Save fails: stays open and says why") << "close" << true << "save-fails" << false;
    QTest::newRow("open, Cancel: no file dialog, nothing opened") << "open" << true << "cancel" << false;
    QTest::newRow("open, Discard: the other project opens") << "open" << true << "discard" << false;
    QTest::newRow("new project, Cancel: the open project stays") << "new" << true << "cancel" << false;
    QTest::newRow("new project, Save: saved, then the new one is made") << "new" << true << "save" << false;
    QTest::newRow("recent project, Discard: it opens") << "recent" << true << "discard" << false;
    QTest::newRow("home page, Cancel: nothing opened") << "home" << true << "cancel" << false;
    QTest::newRow("home page, nothing changed: opens at once") << "home" << false << "" << false;
    QTest::newRow("headless: never asked") << "close" << true << "" << true;
    QTest::newRow("MCP close-project: never asked") << "mcp" << true << "" << false;
}

// Every way of putting the open project aside asks first when it holds what its file does not.
void TestMainWindowProject::unsavedChangesAsked()
{
    QFETCH(QString, door);
    QFETCH(bool, edited);
    QFETCH(QString, answer);
    QFETCH(bool, headless);
    const QString d = dir.path() + "/aside-" + QString::number(qHash(QString(QTest::currentDataTag())));
    QVERIFY(QDir().mkpath(d));
    const QString other = d + "/other.pinproj";
    // Two projects are saved: other.pinproj as the one to go to, then p.pinproj as the one being
    // put aside.
    QVERIFY(w->SelectMcu(kSeries, kMcu48));
    QVERIFY(w->SaveProj(other));
    QVERIFY(w->SelectMcu(kSeries, kMcu48));
    const QString path = d + "/p.pinproj";
    QVERIFY(w->SaveProj(path));
    // Delivers a MainClockChangedEvent that is still queued for the window now, not in the middle
    // of the test. The second save takes in whatever it changed, so the file and the state agree
    // before the edit.
    QCoreApplication::sendPostedEvents(w, MainClockChangedEvent);
    QVERIFY(w->SaveProj(path));
    QVERIFY(!w->HasUnsavedChanges());
    const QByteArray saved = ReadAll(path);
    if (edited)
        Tick(QStringLiteral("IWDG0"));
    // Guards the rest of the test: the tick alone must count as a change, and without it there
    // must be none.
    QCOMPARE(w->HasUnsavedChanges(), edited);
    if (answer == QLatin1String("save-fails")) {
        WriteFile(d + "/blocker", "x");
        w->projPath = d + "/blocker/p.pinproj"; // its folder became a file meanwhile
    }
    // Read after the save-fails branch has moved projPath, since the project must stay at that
    // changed path.
    const QString pathBefore = w->projPath;
    // The list is written straight to the settings file, so the menu entries have to be updated
    // before the first one can be triggered.
    CPubActions(false).WriteStringList("RECENT", "PROJECTS", {other}, "pinwright.ini");
    w->updateRecentFileActions();

    ScriptedPrompt prompt;
    const QMap<QString, QMessageBox::StandardButton> buttons{{"cancel", QMessageBox::Cancel},
                                                              {"discard", QMessageBox::Discard},
                                                              {"save", QMessageBox::Save},
                                                              {"save-fails", QMessageBox::Save}};
    // The order matters: the question comes first, and in the save-fails case the box with the
    // reason follows it.
    if (!answer.isEmpty())
        prompt.AnswerMessage(buttons.value(answer));
    if (answer == QLatin1String("save-fails"))
        prompt.AnswerMessage(QMessageBox::Ok);
    // True for Discard, for Save and for the rows without a question. A file answer is queued only
    // then; after Cancel an unexpected file dialog would find no answer prepared.
    const bool goesOn = answer != QLatin1String("cancel") && answer != QLatin1String("save-fails");
    if (goesOn && door == QLatin1String("open"))
        prompt.AnswerFile(other);
    if (goesOn && door == QLatin1String("new"))
        prompt.AnswerFile(d + "/fresh.pinproj");
    w->headless = headless;

    // Each branch takes one way out of the open project. The last one is the MCP tool, run
    // directly on the server object without a network connection.
    if (door == QLatin1String("close"))
        w->actionTriggered(Act("actionclose"));
    else if (door == QLatin1String("open"))
        w->actionTriggered(Act("actionopen"));
    else if (door == QLatin1String("new"))
        emit g_formMcuSel->sig_selected(kSeries, kMcu48);
    else if (door == QLatin1String("recent"))
        const_cast<QAction *>(w->RecentAction(0))->trigger();
    else if (door == QLatin1String("home"))
        emit w->GetFormHome()->sig_openProj(other);
    else
        w->mcpServer->ExecuteTool(1, QStringLiteral("close-project"), QJsonObject(), false);
    // Reset before the checks, because a failed check returns at once and the window is shared
    // with the tests that follow.
    w->headless = false;

    // An answer left over means that an expected dialog did not appear, which the other checks
    // might miss.
    QVERIFY2(prompt.AllUsed(), qPrintable(prompt.Unused()));
    const QList<ScriptedPrompt::Shown> boxes = prompt.Messages();
    QCOMPARE(boxes.isEmpty(), answer.isEmpty());
    if (!answer.isEmpty()) {
        QCOMPARE(boxes.first().title, QStringLiteral("提示"));
        // The question names the file without its folder, so the text is the same in the
        // save-fails row, where the folder was changed.
        QCOMPARE(boxes.first().text, QStringLiteral("是否保存对 p.pinproj 的更改？"));
        QCOMPARE(boxes.first().icon, QMessageBox::Question);
    }
    if (answer == QLatin1String("save-fails")) {
        QCOMPARE(boxes.size(), 2);
        QVERIFY2(boxes.at(1).text.startsWith(QStringLiteral("配置保存失败-%1\nCannot create directory: ").arg(pathBefore)),
                 qPrintable(boxes.at(1).text));
    }
    // After Cancel or a failed save nothing may have moved: the same path, the MCU still there,
    // the tick kept and the file as it was.
    if (!goesOn) {
        QCOMPARE(w->projPath, pathBefore);
        QVERIFY(w->GetCurrentMcu());
        QVERIFY(Ticked(QStringLiteral("IWDG0")));
        QCOMPARE(ReadAll(path), saved);
        return;
    }
    const QByteArray now = ReadAll(path);
    // The file may change only if the answer was Save; for Discard and for the rows without a
    // question the two sides are both false.
    QCOMPARE(now != saved, answer == QLatin1String("save"));
    if (answer == QLatin1String("save"))
        QVERIFY(now.contains("activated=\"1\" name=\"HAL_IWDG_0\""));
    // A new project has its fresh path, close and the MCP tool leave none, and open, recent and
    // home lead to other.pinproj.
    const QString expected = door == QLatin1String("new") ? d + "/fresh.pinproj"
                             : (door == QLatin1String("close") || door == QLatin1String("mcp")) ? QString()
                                                                                                 : other;
    QCOMPARE(w->projPath, expected);
    QVERIFY(!Ticked(QStringLiteral("IWDG0")));
}

// The box itself, in the English interface: its words and its three buttons.
void TestMainWindowProject::unsavedChangesBoxInEnglish()
{
    QVERIFY(w->SelectMcu(kSeries, kMcu48));
    const QString path = dir.path() + "/english.pinproj";
    QVERIFY(w->SaveProj(path));
    Tick(QStringLiteral("IWDG0"));
    CPubActions(false).WriteInt("LANGUAGE", "LANGUAGE", 1, "pinwright.ini");
    w->SetLanguage(1);
    QString text;
    QStringList buttons;
    // Uses ModalAnswer because the real box is needed here, with its translated text and buttons.
    PwTest::ModalAnswer box([&](QWidget *dialog) {
        auto *message = qobject_cast<QMessageBox *>(dialog);
        QVERIFY(message);
        text = message->text();
        // Button texts may carry an ampersand that marks the shortcut key; it is removed so that
        // only the word is compared.
        for (QAbstractButton *button : message->buttons())
            buttons << button->text().remove('&');
        PwTest::ClickButton(dialog, QMessageBox::Cancel);
    });
    w->actionTriggered(Act("actionclose"));
    QVERIFY2(box.Wait(), qPrintable(box.Error()));
    // The language goes back before the comparisons, since a failed one would return and leave the
    // shared window in English.
    CPubActions(false).WriteInt("LANGUAGE", "LANGUAGE", 0, "pinwright.ini");
    w->SetLanguage(0);
    QCOMPARE(text, QStringLiteral("Save changes to english.pinproj?"));
    // The order of the buttons depends on the platform's style, so they are sorted before
    // comparing.
    buttons.sort();
    QCOMPARE(buttons, (QStringList{"Cancel", "Discard", "Save"}));
    QCOMPARE(w->projPath, path);
    QVERIFY(Ticked(QStringLiteral("IWDG0")));
}

// A project without an MCU cannot be read back, so it is never written.
void TestMainWindowProject::saveNeedsAnMcu()
{
    QAction *save = Act("actionsave");
    QAction *saveAs = Act("actionsaveas");
    QVERIFY(!save->isEnabled() && !saveAs->isEnabled());
    ScriptedPrompt prompt; // any dialog would fail the test
    // The direct call bypasses the disabled state of the action, so the slot itself has to refuse
    // when there is no MCU.
    w->actionTriggered(save);
    w->actionTriggered(saveAs);
    QVERIFY(prompt.All().isEmpty());

    QVERIFY(w->SelectMcu(kSeries, kMcu48));
    QVERIFY(save->isEnabled() && saveAs->isEnabled());
    const QString path = dir.path() + "/needsmcu.pinproj";
    QVERIFY(w->SaveProj(path));
    // The actions must be disabled again by the close, not only start out that way.
    w->CloseProject();
    QVERIFY(!save->isEnabled() && !saveAs->isEnabled());

    // A file without an MCU element opens; leaving the program does not write <mcu/> over it.
    const QByteArray bare = "<pinwright><gen ide=\"gcc\"/></pinwright>\n";
    WriteFile(path, bare);
    QVERIFY(w->OpenProj(path));
    QVERIFY(!save->isEnabled());
    // In a child: an accepted close quits the application's event loops.
    const int code = PwTest::ExitCodeWithFileLimit(1 << 20, [&]() {
        w->quitRequested = true; // no exit question
        QCloseEvent quitting;
        QCoreApplication::sendEvent(w, &quitting);
        return quitting.isAccepted() ? 0 : 1;
    });
    QCOMPARE(code, 0);
    // Checked in the parent: the accepted close in the child must not have touched the file on
    // disk.
    QCOMPARE(ReadAll(path), bare);
}

// The first four columns set up the case; listening and onNewPort are what is expected afterwards,
// and onNewPort counts only while the server listens. The cancelled row unticks the box and enters
// a new port as well, so a dialog that stored its fields anyway would be noticed.
void TestMainWindowProject::mcpRule_data()
{
    QTest::addColumn<bool>("running");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<bool>("enable");
    QTest::addColumn<bool>("newPort");
    QTest::addColumn<bool>("listening");
    QTest::addColumn<bool>("onNewPort");

    QTest::newRow("unchanged while running keeps it") << true << true << true << false << true << false;
    QTest::newRow("unticked stops it") << true << true << false << false << false << false;
    QTest::newRow("new port restarts it there") << true << true << true << true << true << true;
    QTest::newRow("enabled while stopped starts it") << false << true << true << false << true << false;
    QTest::newRow("cancelled changes nothing") << true << false << false << true << true << false;
}

void TestMainWindowProject::mcpRule()
{
    QFETCH(bool, running);
    QFETCH(bool, accept);
    QFETCH(bool, enable);
    QFETCH(bool, newPort);
    QFETCH(bool, listening);
    QFETCH(bool, onNewPort);

    const int port = FreePort();
    // The first probe is already closed, so the system may hand out the same number again; the
    // loop makes sure that the two ports differ.
    int other = FreePort();
    while (other == port)
        other = FreePort();
    CPubActions settings(false);
    // The stored settings are made to match the real state of the server, so any restart comes
    // from what the dialog changed.
    settings.WriteInt("MCP", "ENA", running ? 1 : 0, "pinwright.ini");
    settings.WriteInt("MCP", "PORT", port, "pinwright.ini");
    w->mcpServer->Stop();
    if (running)
        QVERIFY(w->mcpServer->Start(port));

    bool statusShown = false;
    // Set up before the action because the dialog blocks actionTriggered until it is answered.
    PwTest::ModalAnswer answer([&](QWidget *widget) {
        auto *dialog = qobject_cast<MCPSetDlg *>(widget);
        if (!dialog)
            return;
        // Read before any field is changed, so the label shows the state of the server when the
        // dialog opened. The result is checked outside, since a check in this callback would
        // return only from the callback.
        statusShown = dialog->findChild<QLabel *>("lblStatus")->text() == (running ? QStringLiteral("已启动") : QStringLiteral("未启动"));
        dialog->findChild<QCheckBox *>("chkEnable")->setChecked(enable);
        if (newPort)
            dialog->findChild<QSpinBox *>("spinPort")->setValue(other);
        QTest::mouseClick(dialog->findChild<QPushButton *>(accept ? "btnOK" : "btnCancel"), Qt::LeftButton);
    });
    w->actionTriggered(Act("actionmcp"));
    QVERIFY2(answer.Wait(), qPrintable(answer.Error()));
    QVERIFY(statusShown);

    QCOMPARE(w->mcpServer->isListening(), listening);
    if (!accept) {
        // A stored port out of range shows as the nearest bound.
        MCPSetDlg dialog(w);
        // Port 80 lies below the lowest port the field takes and is shown as 1024.
        dialog.SetState(true, 80, false);
        QCOMPARE(dialog.Port(), 1024);
        // 70000 is above the highest port and is shown as 65535. The service is unticked but the
        // third argument is true, and the label is still green, so the status follows the third
        // argument and not the tick box.
        dialog.SetState(false, 70000, true);
        QCOMPARE(dialog.Port(), 65535);
        QVERIFY(!dialog.IsMcpEnabled());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("MCP设置"));
        QCOMPARE(dialog.findChild<QLabel *>("lblStatus")->styleSheet(), QStringLiteral("color: green;"));
    }
    if (listening)
        QCOMPARE(int(w->mcpServer->serverPort()), onNewPort ? other : port);
    if (accept) {
        // Accepting stores both values, even when the server is stopped; after a cancel the old
        // port must still be stored.
        QCOMPARE(settings.GetInt("MCP", "ENA", 1, "pinwright.ini"), enable ? 1 : 0);
        QCOMPARE(settings.GetInt("MCP", "PORT", 0, "pinwright.ini"), newPort ? other : port);
    } else {
        QCOMPARE(settings.GetInt("MCP", "PORT", 0, "pinwright.ini"), port);
    }
    w->mcpServer->Stop();
}

namespace {
// Stands in for the desktop's file viewer. QDesktopServices calls the handler by its slot name, so
// open has to be a slot of a QObject with the signature it expects.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls.append(url); }
};
} // namespace

// The paths of the rendered manuals come from two environment variables. If one is not set, the
// path is empty and the test fails when it opens the file.
void TestMainWindowProject::helpActionOpensTheManual_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("built");
    QTest::addColumn<QString>("name");
    QTest::newRow("Chinese") << 0 << qEnvironmentVariable("PW_MANUAL_PDF") << QStringLiteral("pinwright使用说明.pdf");
    QTest::newRow("English, guards the Chinese manual in English")
        << 1 << qEnvironmentVariable("PW_MANUAL_PDF_EN") << QStringLiteral("pinwright-manual-en.pdf");
}

void TestMainWindowProject::helpActionOpensTheManual()
{
    QFETCH(int, language);
    QFETCH(QString, built);
    QFETCH(QString, name);
    // The build renders the manuals into the folder beside the program.
    QFile pdf(built);
    QVERIFY2(pdf.open(QIODevice::ReadOnly), qPrintable(pdf.fileName()));
    // A PDF file begins with this mark, so an empty or wrongly built file is noticed before it is
    // used as the manual.
    QVERIFY(pdf.readAll().startsWith("%PDF-"));
    CPubActions(false).WriteInt("LANGUAGE", "LANGUAGE", language, "pinwright.ini");
    w->SetLanguage(language);

    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/pinwright使用说明");
    const QString manual = folder + QLatin1Char('/') + name;
    // Removes a folder that may already be there, so the first half really meets a missing manual.
    QDir(folder).removeRecursively();
    UrlCatcher catcher;
    // Routes file URLs to the catcher, so the action is observed without starting a viewer.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    {
        // Missing: the action says so, guards the action doing nothing visible.
        ScriptedPrompt prompt;
        prompt.AnswerMessage(QMessageBox::Ok);
        w->actionTriggered(Act("actionhelp"));
        QCOMPARE(prompt.MessageTexts(), QStringList{QCoreApplication::translate("MainWindow", "找不到使用说明：") + manual});
        QVERIFY(catcher.urls.isEmpty());
    }
    // Puts the manual where the action looks for it; the second trigger must then open it without
    // a box.
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::copy(built, manual));
    {
        ScriptedPrompt prompt; // no box when the manual is there
        w->actionTriggered(Act("actionhelp"));
        QCOMPARE(prompt.Messages().size(), 0);
    }
    // The handler is removed while the catcher still exists, and folder and language are restored
    // before the last comparison, so a failure there leaves nothing behind.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QDir(folder).removeRecursively();
    CPubActions(false).WriteInt("LANGUAGE", "LANGUAGE", 0, "pinwright.ini");
    w->SetLanguage(0);
    // Exactly one URL is expected, from the second trigger; the first one must not have opened
    // anything.
    QCOMPARE(catcher.urls, QList<QUrl>{QUrl::fromLocalFile(manual)});
}

void TestMainWindowProject::otherActions()
{
    MakeProject();
    {
        ScriptedPrompt prompt;
        prompt.AnswerMessage(QMessageBox::Ok);
        w->actionTriggered(Act("actionabout"));
        QCOMPARE(prompt.Messages().first().title, QStringLiteral("关于"));
        // Only the first line with the version and the blank line after it are fixed here; the
        // rest of the text is free.
        QVERIFY(prompt.MessageTexts().first().startsWith(QStringLiteral("pinwright v1.0.8\n\n")));
    }
    // The language dialog cancelled changes nothing.
    PwTest::ModalAnswer language([](QWidget *dialog) { PwTest::ClickButton(dialog, QMessageBox::Cancel); });
    w->actionTriggered(Act("actionlanguage"));
    QVERIFY2(language.Wait(), qPrintable(language.Error()));
    // The tool-bar text is checked together with the language value, so a half-applied change
    // would show up too.
    QCOMPARE(w->language, 0);
    QCOMPARE(Act("actionsave")->iconText(), QStringLiteral("保存"));

    // Interface settings: the font dialog cancelled, then OK; the pin fonts are set again.
    QFont tiny = w->GetFormGPIO()->PinButton(0)->font();
    // A size of 30 serves as a marker: if it is gone after the dialog's OK, the fonts of the pin
    // page were set again.
    tiny.setPointSize(30);
    w->GetFormGPIO()->PinButton(0)->setFont(tiny);
    PwTest::ModalAnswer settings([](QWidget *dialog) {
        // Allocated on the heap because it has to outlive this callback; the timer below deletes
        // it after its Wait.
        PwTest::ModalAnswer *font = new PwTest::ModalAnswer([](QWidget *fontDialog) {
            QMetaObject::invokeMethod(fontDialog, "reject", Qt::QueuedConnection);
        });
        // The click is queued so that this callback can return before the font dialog blocks. The
        // zero timer then waits until the font dialog has been rejected and clicks OK in the
        // settings dialog. A direct click would not return until the font dialog was closed.
        QMetaObject::invokeMethod(dialog->findChild<QPushButton *>("btnFont"), "click", Qt::QueuedConnection);
        QTimer::singleShot(0, dialog, [dialog, font] {
            font->Wait();
            delete font;
            QTest::mouseClick(dialog->findChild<QPushButton *>("btnOK"), Qt::LeftButton);
        });
    });
    w->actionTriggered(Act("actionsetup"));
    QVERIFY2(settings.Wait(), qPrintable(settings.Error()));
    QVERIFY(w->GetFormGPIO()->PinButton(0)->font().pointSize() != 30);

    // Select All reaches the pin page even though the action is hidden.
    QVERIFY(!Act("actionselectAll")->isVisible());
    // Calls the slot directly, as a hidden action offers nothing to click on.
    w->actionTriggered(Act("actionselectAll"));
    for (FormPeriph *p : w->GetFormGPIO()->GetPeriphForms())
        QVERIFY(p->enabled);
}

// The dispatch hangs on the menu bar's signal: a tool-bar click and a menu action reach it.
void TestMainWindowProject::toolBarAndMenuReachTheActions()
{
    MakeProject();
    // Saved first, so the close has no unsaved changes and asks no question.
    QVERIFY(w->SaveProj(dir.path() + "/toolbar.pinproj"));
    // A simulated click needs a laid-out and visible button, so the window is shown and its
    // exposure awaited.
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    auto *bar = w->findChild<QToolBar *>(QStringLiteral("toolBar"));
    QVERIFY(bar);
    // Gives the button that the tool bar made for the action; it is null if the action is not on
    // the bar.
    QWidget *closeButton = bar->widgetForAction(Act("actionclose"));
    QVERIFY(closeButton);
    QTest::mouseClick(closeButton, Qt::LeftButton);
    QVERIFY(w->projPath.isEmpty());
    QVERIFY(!w->GetCurrentMcu());

    ScriptedPrompt prompt;
    prompt.AnswerMessage(QMessageBox::Ok);
    // trigger() sends the action's own signal, so this covers the connection that the direct calls
    // in the other tests leave out.
    Act("actionabout")->trigger();
    QCOMPARE(prompt.Messages().size(), 1);
    QCOMPARE(prompt.Messages().first().title, QStringLiteral("关于"));
    w->hide();
}

// Saves pictures of the main window and two settings dialogs in both languages and checks a few of
// the texts, so a picture with the wrong language also fails the test.
void TestMainWindowProject::screenshots()
{
    MakeProject();
    w->show();
    w->Dock(1)->raise();
    QTest::qWait(0);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // 0 is Chinese and 1 is English, here as in the stored setting.
    for (int language : {0, 1}) {
        // Stored as the language dialog stores it, so the chip-database texts follow too.
        CPubActions(false).WriteInt("LANGUAGE", "LANGUAGE", language, "pinwright.ini");
        w->SetLanguage(language);
        // Texts of another length change the layout, so it has to settle before the window is
        // grabbed.
        PwTest::SettleLayouts();
        const QString file = PwTest::OutputDir() + (language ? "/mainwindow_48pin_en.png" : "/mainwindow_48pin_zh.png");
        QVERIFY(w->grab().save(file));
        QCOMPARE(Act("actionsave")->iconText(), language ? QStringLiteral("Save") : QStringLiteral("保存"));
        QCOMPARE(w->GetFormGPIO()->PeriphList()->headerItem()->text(0),
                 language ? QStringLiteral("Peripheral list") : QStringLiteral("外设列表"));
        // The two settings dialogs in the same language.
        MCPSetDlg mcp(w);
        mcp.SetState(true, 9125, true);
        QVERIFY(mcp.grab().save(PwTest::OutputDir() + (language ? "/mcpsetdlg_en.png" : "/mcpsetdlg_zh.png")));
        QCOMPARE(mcp.findChild<QCheckBox *>("chkEnable")->text(),
                 language ? QStringLiteral("Enable MCP service") : QStringLiteral("启用MCP服务"));
        // Like the MCP dialog, it is built anew in each pass, after the language has been
        // switched.
        AppsetDlg appset(w);
        QVERIFY(appset.grab().save(PwTest::OutputDir() + (language ? "/appsetdlg_en.png" : "/appsetdlg_zh.png")));
        QCOMPARE(appset.windowTitle(), language ? QStringLiteral("Settings") : QStringLiteral("设置"));
        QCOMPARE(appset.findChild<QPushButton *>("btnFont")->text(),
                 language ? QStringLiteral("Choose Font") : QStringLiteral("选择字体"));
    }
    CPubActions(false).WriteInt("LANGUAGE", "LANGUAGE", 0, "pinwright.ini");
    w->SetLanguage(0);
    // Retries for a while before it fails, so the window is back in Chinese before it is hidden.
    QTRY_COMPARE(Act("actionsave")->iconText(), QStringLiteral("保存"));
    w->hide();
}

// The moc output is included below because classes with Q_OBJECT are defined in this source file
// and not in a header.
PW_TEST_MAIN(TestMainWindowProject)
#include "tst_mainwindow_project.moc"
