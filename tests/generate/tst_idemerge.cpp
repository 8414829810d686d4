/*
 * Runs the IDE project updater end to end on small Keil, IAR and makefile templates written into a
 * temporary directory, then reads back what it generated. Each generation test builds its own
 * fixture, writes template files under tpl/, enables some middleware and calls one update method
 * with proj/ide/ as the output. Later runs in the same test use a fresh updater on the same
 * output, so the backups list they check belongs to that run alone. Results are reduced to lists
 * of "group:file,file" strings or compared as raw bytes, so order and duplicates count. The
 * makefile parser is also tested directly, from table rows.
 */
#include "generate/projectfileupdater.h"
#include "project/records.h"

#include "chipmodel.h"
#include "pwtest.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Creates missing parent directories first, so tests can write into tpl/ or proj/ide/ without
// setting them up. WriteOnly truncates, so a second Put on the same path replaces the content. The
// file is closed when the function returns, which flushes the bytes before an updater reads them.
void Put(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened reads as an empty array, so a comparison with non-empty expected
// content fails when the file is missing.
QByteArray Read(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

QDomDocument Xml(const QString &path)
{
    QDomDocument document;
    document.setContent(Read(path));
    return document;
}

// The smallest Keil project the tests need: an output name to replace, one include path to extend
// and one group holding one file. Further groups found in the generated project come from
// middleware or from the simulated user edits.
const QByteArray kUvprojx = R"(<?xml version="1.0" encoding="UTF-8" standalone="no" ?>
<Project>
  <Targets>
    <Target>
      <TargetName>Target 1</TargetName>
      <TargetOption>
        <TargetCommonOption><OutputName>Template</OutputName></TargetCommonOption>
        <TargetArmAds><Cads><VariousControls><IncludePath>..\Include</IncludePath></VariousControls></Cads></TargetArmAds>
      </TargetOption>
      <Groups>
        <Group><GroupName>User</GroupName><Files>
          <File><FileName>main.c</FileName><FileType>1</FileType><FilePath>..\Source\main.c</FilePath></File>
        </Files></Group>
      </Groups>
    </Target>
  </Targets>
</Project>
)";

// The two configurations differ on purpose. Debug starts its CCIncludePath2 with an empty state
// and has an assembler section, while Release has neither, yet both must end up with the same
// compiler include list.
const QByteArray kEwp = R"(<?xml version="1.0" encoding="UTF-8"?>
<project>
  <configuration><name>Debug</name>
    <settings><name>OBJCOPY</name><data><option><name>OOCOutputFile</name><state>Template.bin</state></option></data></settings>
    <settings><name>ILINK</name><data><option><name>IlinkOutputFile</name><state>Template.out</state></option></data></settings>
    <settings><name>ICCARM</name><data><option><name>CCIncludePath2</name><state></state><state>$PROJ_DIR$\..\Include</state></option></data></settings>
    <settings><name>AARM</name><data><option><name>AUserIncludes</name><state></state></option></data></settings>
  </configuration>
  <configuration><name>Release</name>
    <settings><name>OBJCOPY</name><data><option><name>OOCOutputFile</name><state>Template.bin</state></option></data></settings>
    <settings><name>ICCARM</name><data><option><name>CCIncludePath2</name><state>$PROJ_DIR$\..\Include</state></option></data></settings>
  </configuration>
  <group><name>User</name><file><name>$PROJ_DIR$\..\Source\main.c</name></file></group>
</project>
)";

const QByteArray kEww = R"(<?xml version="1.0" encoding="UTF-8"?>
<workspace><project><path>$WS_DIR$\Template.ewp</path></project></workspace>
)";

// Holds the state one test passes to the updater. The project points at the fixture's own mcu
// member, so both must live equally long; QTemporaryDir cannot be copied, which keeps the whole
// fixture from being copied and that pointer from going astray. The directory is removed on
// destruction.
struct Fixture
{
    QTemporaryDir dir;
    MCUModel mcu;
    ProjectSnapshot project;
    GenSettings settings;

    Fixture()
    {
        // The core number selects the FreeRTOS port directory: the Keil test expects ARM_CM0 with
        // this value, and the makefile test sets 2 and expects ARM_CM4F.
        mcu.armCore = 1;
        project.mcu = &mcu;
        settings.projName = QStringLiteral("demo");
    }
    QString Tpl() const { return dir.path() + QStringLiteral("/tpl/"); }
    // Only the path is built here; the directory is not created. The rejected-name test depends on
    // that when it checks that the output directory does not exist. The trailing slash is needed
    // because callers append file names directly.
    QString Out() const { return dir.path() + QStringLiteral("/proj/ide/"); }
    // Switches an existing entry in place and appends one only for a new name. Enabling RTOS and
    // later disabling it therefore leaves a single entry, with no stale activated one beside it.
    void Enable(const QString &name, bool on)
    {
        for (MidwareConfig &m : project.midwares) {
            if (m.name == name) {
                m.activated = on;
                return;
            }
        }
        MidwareConfig m;
        m.name = name;
        m.activated = on;
        project.midwares << m;
    }
};

// Walks direct children in document order, giving strings such as "User:main.c". A group without
// files gives "Name:", and a missing element along the path gives an empty list, because lookups
// on a null element return null.
QStringList KeilGroups(const QString &path)
{
    QStringList out;
    const QDomElement groups = Xml(path).documentElement().firstChildElement("Targets").firstChildElement("Target")
                                   .firstChildElement("Groups");
    for (QDomElement g = groups.firstChildElement("Group"); !g.isNull(); g = g.nextSiblingElement("Group")) {
        QStringList files;
        for (QDomElement f = g.firstChildElement("Files").firstChildElement("File"); !f.isNull();
             f = f.nextSiblingElement("File"))
            files << f.firstChildElement("FileName").text();
        out << g.firstChildElement("GroupName").text() + ":" + files.join(",");
    }
    return out;
}

QStringList IarGroups(const QString &path)
{
    QStringList out;
    // Finds groups at any depth in document order, so nested groups come out as separate entries.
    // The inner loop takes only a group's direct files, so a nested file is listed under its own
    // group and not under the parent as well.
    const QDomNodeList groups = Xml(path).documentElement().elementsByTagName("group");
    for (int i = 0; i < groups.size(); ++i) {
        const QDomElement g = groups.at(i).toElement();
        QStringList files;
        for (QDomElement f = g.firstChildElement("file"); !f.isNull(); f = f.nextSiblingElement("file"))
            files << ProjectFileUpdater::BareName(f.firstChildElement("name").text());
        out << g.firstChildElement("name").text() + ":" + files.join(",");
    }
    return out;
}

} // namespace

class TstIdeMerge : public QObject
{
    Q_OBJECT

private slots:
    void keilFirstGeneration();
    void keilKeepsUserEntries();
    void iarConfigurationsAndNestedGroups();
    void makefileLines();
    void makefileEntries_data();
    void makefileEntries();
    void namesThatAreNotPlainFileNames_data();
    void namesThatAreNotPlainFileNames();
};

void TstIdeMerge::keilFirstGeneration()
{
    Fixture f;
    Put(f.Tpl() + "Template.uvprojx", kUvprojx);
    Put(f.Tpl() + "Template.uvoptx", "<opt/>");
    Put(f.Tpl() + "JLinkSettings.ini", "tpl");
    Put(f.Tpl() + "project_clean.bat", "tpl");
    // This file already exists in the output with different content and must survive, while
    // project_clean.bat, absent there, is copied from the template. Since nothing existing is
    // replaced, the backup list stays empty.
    Put(f.Out() + "JLinkSettings.ini", "mine");
    f.Enable("RTT", true);
    f.Enable("RTOS", true);
    ProjectFileUpdater updater;
    QVERIFY(updater.UpdateKeilProject(f.Tpl(), f.Out(), f.settings, f.project));
    QVERIFY(updater.backups.isEmpty());
    QCOMPARE(Read(f.Out() + "JLinkSettings.ini"), QByteArray("mine"));
    QCOMPARE(Read(f.Out() + "project_clean.bat"), QByteArray("tpl"));
    QCOMPARE(Read(f.Out() + "demo.uvoptx"), QByteArray("<opt/>"));
    // The project is written under the configured name, and no copy under the template's name may
    // be left beside it.
    QVERIFY(!QFile::exists(f.Out() + "Template.uvprojx"));

    const QDomElement target = Xml(f.Out() + "demo.uvprojx").documentElement().firstChildElement("Targets")
                                   .firstChildElement("Target");
    const QDomElement option = target.firstChildElement("TargetOption");
    QCOMPARE(option.firstChildElement("TargetCommonOption").firstChildElement("OutputName").text(), QString("demo"));
    // The template's own include path stays first; the RTT path and then the two RTOS paths
    // follow, joined with semicolons.
    QCOMPARE(option.firstChildElement("TargetArmAds").firstChildElement("Cads").firstChildElement("VariousControls")
                 .firstChildElement("IncludePath").text(),
             QString("..\\Include;..\\SEGGER_RTT;..\\FreeRTOS\\include;..\\FreeRTOS\\portable\\RVDS\\ARM_CM0"));
    QCOMPARE(KeilGroups(f.Out() + "demo.uvprojx"),
             (QStringList{"User:main.c",
                          "SEGGER_RTT:rtt_debug.h,SEGGER_RTT.c,SEGGER_RTT.h,SEGGER_RTT_Conf.h,SEGGER_RTT_printf.c",
                          "FreeRTOS_CORE:croutine.c,event_groups.c,list.c,queue.c,tasks.c,timers.c,FreeRTOSConfig.h",
                          "FreeRTOS_PORTABLE:heap_4.c,port.c"}));
    // The second group is SEGGER_RTT and its first file is a header, so this checks that headers
    // get file type 5 and that paths use backslashes.
    const QDomElement rttFirst = target.firstChildElement("Groups").firstChildElement("Group").nextSiblingElement("Group")
                                     .firstChildElement("Files").firstChildElement("File");
    QCOMPARE(rttFirst.firstChildElement("FileType").text(), QString("5"));
    QCOMPARE(rttFirst.firstChildElement("FilePath").text(), QString("..\\SEGGER_RTT\\rtt_debug.h"));
}

void TstIdeMerge::keilKeepsUserEntries()
{
    Fixture f;
    Put(f.Tpl() + "Template.uvprojx", kUvprojx);
    f.Enable("RTOS", true);
    ProjectFileUpdater first;
    QVERIFY(first.UpdateKeilProject(f.Tpl(), f.Out(), f.settings, f.project));

    // The user adds files to the project, in the template's group, a managed group and one of their own.
    QDomDocument doc = Xml(f.Out() + "demo.uvprojx");
    QDomElement groups = doc.documentElement().firstChildElement("Targets").firstChildElement("Target")
                             .firstChildElement("Groups");
    // QDomElement is a handle to a shared node, so passing it by value still changes doc. The new
    // elements are created by that same document.
    auto addFile = [&doc](QDomElement files, const QString &name, const QString &type) {
        QDomElement file = doc.createElement("File");
        for (const auto &[tag, text] : {std::pair<QString, QString>{"FileName", name}, {"FileType", type},
                                        {"FilePath", "..\\User\\" + name}}) {
            QDomElement e = doc.createElement(tag);
            e.appendChild(doc.createTextNode(text));
            file.appendChild(e);
        }
        files.appendChild(file);
    };
    for (QDomElement g = groups.firstChildElement("Group"); !g.isNull(); g = g.nextSiblingElement("Group")) {
        if (g.firstChildElement("GroupName").text() == "User") {
            addFile(g.firstChildElement("Files"), "app.c", "1");
            // Differs from the template's main.c only in letter case: not put back twice.
            addFile(g.firstChildElement("Files"), "MAIN.C", "1");
        }
        // The file type is left empty here to check that the next run fills it in: my_hooks.c must
        // come back with type 1.
        if (g.firstChildElement("GroupName").text() == "FreeRTOS_CORE")
            addFile(g.firstChildElement("Files"), "my_hooks.c", "");
    }
    QDomElement own = doc.createElement("Group");
    QDomElement ownName = doc.createElement("GroupName");
    ownName.appendChild(doc.createTextNode("Drivers2"));
    own.appendChild(ownName);
    // Files must be attached before addFile looks it up, or the lookup would give a null element
    // and drv.c would be lost.
    own.appendChild(doc.createElement("Files"));
    addFile(own.firstChildElement("Files"), "drv.c", "1");
    groups.appendChild(own);
    QVERIFY(ProjectFileUpdater::SaveXml(f.Out() + "demo.uvprojx", doc));

    // With RTOS off, the managed files must go but the user's must stay. FreeRTOS_CORE survives
    // with only my_hooks.c, and FreeRTOS_PORTABLE, which held no user file, disappears.
    f.Enable("RTOS", false);
    ProjectFileUpdater second;
    QVERIFY(second.UpdateKeilProject(f.Tpl(), f.Out(), f.settings, f.project));
    QCOMPARE(second.backups.size(), 1);
    QCOMPARE(KeilGroups(f.Out() + "demo.uvprojx"),
             (QStringList{"User:main.c,app.c", "FreeRTOS_CORE:my_hooks.c", "Drivers2:drv.c"}));
    const QDomNodeList files = Xml(f.Out() + "demo.uvprojx").elementsByTagName("File");
    for (int i = 0; i < files.size(); ++i) {
        if (files.at(i).firstChildElement("FileName").text() == "my_hooks.c")
            QCOMPARE(files.at(i).firstChildElement("FileType").text(), QString("1"));
    }

    // Nothing changed: no file written again, none backed up.
    const QByteArray before = Read(f.Out() + "demo.uvprojx");
    // Comparing content alone would miss a file rewritten with identical bytes, so the file times
    // taken before the third run must also match those after it.
    const QMap<QString, QDateTime> stamps = PwTest::AgeFiles(f.dir.path());
    ProjectFileUpdater third;
    QVERIFY(third.UpdateKeilProject(f.Tpl(), f.Out(), f.settings, f.project));
    QCOMPARE(Read(f.Out() + "demo.uvprojx"), before);
    QCOMPARE(PwTest::FileTimes(f.dir.path()), stamps);
    QCOMPARE(third.backups, QStringList());
}

void TstIdeMerge::iarConfigurationsAndNestedGroups()
{
    Fixture f;
    f.mcu.armCore = 2;
    Put(f.Tpl() + "Template.ewp", kEwp);
    Put(f.Tpl() + "Template.ewt", "<?xml version=\"1.0\"?>\n<project><group><name>User</name></group></project>\n");
    Put(f.Tpl() + "Template.eww", kEww);
    // The name does not contain "Template", so this file must arrive in the output unrenamed.
    Put(f.Tpl() + "startup_zqv.s", "; start-up");
    f.Enable("KFIFO", true);
    ProjectFileUpdater first;
    QVERIFY(first.UpdateIarProject(f.Tpl(), f.Out(), f.settings, f.project));
    QCOMPARE(Read(f.Out() + "startup_zqv.s"), QByteArray("; start-up"));
    QCOMPARE(Xml(f.Out() + "demo.eww").documentElement().firstChildElement("project").firstChildElement("path").text(),
             QString("$WS_DIR$\\demo.ewp"));

    const QDomNodeList configurations = Xml(f.Out() + "demo.ewp").elementsByTagName("configuration");
    QCOMPARE(configurations.size(), 2);
    for (int c = 0; c < configurations.size(); ++c) {
        const QDomNodeList options = configurations.at(c).toElement().elementsByTagName("option");
        for (int o = 0; o < options.size(); ++o) {
            const QString name = options.at(o).firstChildElement("name").text();
            QStringList states;
            for (QDomElement s = options.at(o).firstChildElement("state"); !s.isNull(); s = s.nextSiblingElement("state"))
                states << s.text();
            if (name == "OOCOutputFile")
                QCOMPARE(states, QStringList{"demo.bin"});
            // Both configurations must give this list. Debug's leading empty state is dropped, and
            // the kfifo path is added after the existing one.
            if (name == "CCIncludePath2")
                QCOMPARE(states, (QStringList{"$PROJ_DIR$\\..\\Include", "$PROJ_DIR$\\..\\kfifo"}));
            if (name == "AUserIncludes")
                QCOMPARE(states, QStringList{"$PROJ_DIR$\\..\\FreeRTOS\\include"});
        }
    }
    QCOMPARE(IarGroups(f.Out() + "demo.ewp"), (QStringList{"User:main.c", "KFIFO:kfifo.h,kfifo.c"}));

    // A user file inside a nested group, and one in a group of the user's own.
    QByteArray edited = Read(f.Out() + "demo.ewp");
    // Plain text replacement imitates a user edit. It relies on the exact tags in the saved file,
    // and the nested group lands inside User, just after its name.
    edited.replace("<name>User</name>", "<name>User</name><group><name>Inner</name><file><name>$PROJ_DIR$\\..\\User\\deep.c</name></file></group>");
    edited.replace("</project>", "<group><name>Lib</name><file><name>$PROJ_DIR$\\..\\Lib\\lib.c</name></file></group></project>");
    Put(f.Out() + "demo.ewp", edited);
    ProjectFileUpdater second;
    QVERIFY(second.UpdateIarProject(f.Tpl(), f.Out(), f.settings, f.project));
    // Only the file the user changed is backed up: the .ewt, .eww and .s are as the run left them.
    QCOMPARE(second.backups.size(), 1);
    QVERIFY(second.backups.first().contains("/.backup/demo.ewp."));
    // In document order a group still nested in User would come right after it. Inner is expected
    // after KFIFO, so the user's nested group is brought back behind the managed ones.
    QCOMPARE(IarGroups(f.Out() + "demo.ewp"),
             (QStringList{"User:main.c", "KFIFO:kfifo.h,kfifo.c", "Inner:deep.c", "Lib:lib.c"}));
    // Counts the raw text, so a second copy of the entry anywhere in the file would show.
    QCOMPARE(Read(f.Out() + "demo.ewp").count("deep.c"), 1);

    const QByteArray before = Read(f.Out() + "demo.ewp");
    const QMap<QString, QDateTime> stamps = PwTest::AgeFiles(f.dir.path());
    ProjectFileUpdater third;
    QVERIFY(third.UpdateIarProject(f.Tpl(), f.Out(), f.settings, f.project));
    QCOMPARE(Read(f.Out() + "demo.ewp"), before);
    QCOMPARE(PwTest::FileTimes(f.dir.path()), stamps);
    QCOMPARE(third.backups, QStringList());
}

void TstIdeMerge::makefileLines()
{
    Fixture f;
    f.mcu.armCore = 2;
    // The input uses CRLF while the expected output has plain LF. C_SOURCES_EXTRA shares a prefix
    // with C_SOURCES and must keep its value.
    Put(f.Tpl() + "makefile", "PROJECT_NAME = Template\r\nPROJECT_NAME_SUFFIX = x\r\n"
                              "C_SOURCES = $(wildcard ../Source/*.c)\r\nC_SOURCES_EXTRA = main.c\r\n"
                              "C_INCLUDES = \\\r\n-I../Include\r\n");
    Put(f.Tpl() + "gcc.ld", "ld");
    f.Enable("RTT", true);
    f.Enable("RTOS", true);
    ProjectFileUpdater updater;
    QVERIFY(updater.UpdateMakefileProject(f.Tpl(), f.Out(), f.settings, f.project));
    QCOMPARE(Read(f.Out() + "gcc.ld"), QByteArray("ld"));
    // Sources are appended to the end of their line. Include paths go in front of the existing
    // ones, each with its own backslash, so the last line, -I../Include, still ends the list
    // without one. For example, RTT adds one wildcard and one -I line, and RTOS adds three
    // wildcards and two -I lines.
    QCOMPARE(QString::fromUtf8(Read(f.Out() + "makefile")),
             QString("PROJECT_NAME = demo\nPROJECT_NAME = demo\n"
                     "C_SOURCES = $(wildcard ../Source/*.c) $(wildcard ../SEGGER_RTT/*.c) $(wildcard ../FreeRTOS/*.c)"
                     " $(wildcard ../FreeRTOS/portable/MemMang/heap_4.c) $(wildcard ../FreeRTOS/portable/GCC/ARM_CM4F/port.c)\n"
                     "C_SOURCES_EXTRA = main.c\n"
                     "C_INCLUDES = \\\n-I../SEGGER_RTT \\\n-I../FreeRTOS/include \\\n-I../FreeRTOS/portable/GCC/ARM_CM4F \\\n"
                     "-I../Include\n"));
    // Unchanged: neither the makefile nor the template's other files are written again.
    const QMap<QString, QDateTime> stamps = PwTest::AgeFiles(f.dir.path());
    ProjectFileUpdater again;
    QVERIFY(again.UpdateMakefileProject(f.Tpl(), f.Out(), f.settings, f.project));
    QCOMPARE(again.backups, QStringList());
    QCOMPARE(PwTest::FileTimes(f.dir.path()), stamps);
}

void TstIdeMerge::makefileEntries_data()
{
    QTest::addColumn<QByteArray>("makefile");
    QTest::addColumn<QStringList>("entries");
    // Entries from both variables come back in file order. The lone backslash after C_INCLUDES and
    // the carriage returns give no entry, and the later += line adds to the result.
    QTest::newRow("continued lines, an appended source, CRLF")
        << QByteArray("C_SOURCES = $(wildcard ../Source/*.c) main.c\r\nC_INCLUDES = \\\r\n-I../Include \\\r\n-I..\r\n"
                      "\r\nC_SOURCES += ../User/app.c\r\n")
        << QStringList{"$(wildcard ../Source/*.c)", "main.c", "-I../Include", "-I..", "../User/app.c"};
    // Blanks inside nested parentheses do not split a word: only after the second closing
    // parenthesis does the entry end. The two blanks before b.c must not give an empty entry.
    QTest::newRow("a reference with blanks is one word")
        << QByteArray("C_SOURCES := $(filter-out a.c, $(wildcard *.c))  b.c\n")
        << QStringList{"$(filter-out a.c, $(wildcard *.c))", "b.c"};
    // The backslash sits inside the comment, so c.c on the next line is not read as a source
    // either.
    QTest::newRow("a comment ends the value and its continuation")
        << QByteArray("C_SOURCES = a.c # b.c \\\nc.c\n") << QStringList{"a.c"};
    // The variable name must match in full on the left of the assignment; mentioning C_SOURCES or
    // C_INCLUDES on the right does not count.
    QTest::newRow("other variables and uses are no entries")
        << QByteArray("C_SOURCES_EXTRA = x.c\nCFLAGS = $(C_INCLUDES)\nOBJECTS = $(C_SOURCES:.c=.o)\n") << QStringList{};
}

void TstIdeMerge::makefileEntries()
{
    QFETCH(QByteArray, makefile);
    QFETCH(QStringList, entries);
    QCOMPARE(ProjectFileUpdater::MakefileEntries(makefile), entries);
}

// Each row is a project name that would be empty, point to another directory or hold a control
// character once used as a file name.
void TstIdeMerge::namesThatAreNotPlainFileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << "";
    QTest::newRow("slash") << "a/b";
    QTest::newRow("backslash") << "a\\b";
    QTest::newRow("dot") << ".";
    QTest::newRow("dot dot") << "..";
    QTest::newRow("control character") << "a\tb";
}

// All three templates are present, so the name is the reason each update returns false. The
// missing output directory shows that the name is checked before anything is created there. The
// last check guards against a rule that rejects everything: letters, digits, hyphen and underscore
// must pass.
void TstIdeMerge::namesThatAreNotPlainFileNames()
{
    QFETCH(QString, name);
    Fixture f;
    Put(f.Tpl() + "Template.uvprojx", kUvprojx);
    Put(f.Tpl() + "Template.ewp", kEwp);
    Put(f.Tpl() + "makefile", "PROJECT_NAME = x\n");
    f.settings.projName = name;
    ProjectFileUpdater updater;
    QVERIFY(!updater.UpdateKeilProject(f.Tpl(), f.Out(), f.settings, f.project));
    QVERIFY(!updater.UpdateIarProject(f.Tpl(), f.Out(), f.settings, f.project));
    QVERIFY(!updater.UpdateMakefileProject(f.Tpl(), f.Out(), f.settings, f.project));
    QVERIFY(!QFileInfo::exists(f.Out()));
    QVERIFY(ProjectFileUpdater::IsPlainFileName("demo-1_x"));
}

// The moc include that follows is needed because the Q_OBJECT class is defined in this .cpp, and
// it must come after the class definition.
PW_TEST_MAIN(TstIdeMerge)
#include "tst_idemerge.moc"
