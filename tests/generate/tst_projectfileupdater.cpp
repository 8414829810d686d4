/*
 * Exercises ProjectFileUpdater against real files in temporary directories: dated backups and
 * their pruning, template copying, XML loading, and the name helpers that need no disk. The tests
 * that touch the disk own a QTemporaryDir, lay out input with Put, call one static function, or an
 * instance for the backup list, and check the resulting bytes with Read. No state passes from one
 * test to another, so they can run alone or in any order. The table-driven tests take their rows
 * from the slot of the same name ending in _data.
 */
#include "generate/projectfileupdater.h"

#include "pwtest.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Creates the parent folders first, because opening a file for writing does not make them. The
// bytes are on disk once the function returns, as the QFile closes in its destructor. A failed
// QVERIFY records the failure but leaves only this helper, so the calling test runs on.
void Put(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened reads as an empty array, so a comparison with expected non-empty
// bytes also proves that the file exists.
QByteArray Read(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

// Qt Test runs the private slots as tests, except those ending in _data, which only supply rows. A
// new test has to be declared here as a private slot or it is not run.
class TstProjectFileUpdater : public QObject
{
    Q_OBJECT

private slots:
    void backupPrunesTheOldestDatedCopies();
    void backupsWithinOneSecondAreAllKept();
    void backupOfMissingFileCreatesNothing();
    void backupProjectFileGoesBesideTheIdeFolder();
    void copyDirKeepsInterruptAndSkipsHidden();
    void copyFileOverwriteRule();
    void bareLowerName_data();
    void bareLowerName();
    void portableGroup_data();
    void portableGroup();
    void knownGeneratedNames();
    void loadXml();
};

void TstProjectFileUpdater::backupPrunesTheOldestDatedCopies()
{
    QTemporaryDir dir;
    const QString backupDir = dir.filePath(QStringLiteral(".backup/"));
    const QString file = dir.filePath(QStringLiteral("keil_v5/demo.uvprojx"));
    Put(file, "current");
    QStringList dated;
    // Gives ten names from 20200100 to 20200109, written oldest first, so name order and age order
    // agree and index 0 is the oldest copy.
    for (int i = 0; i < 10; ++i) {
        dated << QStringLiteral("demo.uvprojx.2020010%1-000000.bak").arg(i);
        Put(backupDir + dated.last(), "old");
    }
    // Has the prefix and suffix of a backup but no date in the middle, so pruning has to leave it
    // alone, however many dated copies there are.
    Put(backupDir + "demo.uvprojx.manual.bak", "manual");
    Put(backupDir + "other.txt", "unrelated");

    // With the new copy there are twelve files named demo.uvprojx.*.bak: ten dated, one manual and
    // the new one. Dropping dated copies 0 and 1 leaves ten, the limit passed in. The manual copy
    // therefore takes up a place in the count though it is not itself removed, and other.txt does
    // not count.
    const QString backup = ProjectFileUpdater::BackupFile(file, backupDir, 10);
    QVERIFY(!backup.isEmpty());
    QCOMPARE(Read(backup), QByteArray("current"));
    QVERIFY(!QFile::exists(backupDir + dated.at(0)));
    QVERIFY(!QFile::exists(backupDir + dated.at(1)));
    for (int i = 2; i < 10; ++i)
        QVERIFY(QFile::exists(backupDir + dated.at(i)));
    QVERIFY(QFile::exists(backupDir + "demo.uvprojx.manual.bak"));
    QVERIFY(QFile::exists(backupDir + "other.txt"));
}

void TstProjectFileUpdater::backupsWithinOneSecondAreAllKept()
{
    QTemporaryDir dir;
    const QString backupDir = dir.filePath(QStringLiteral(".backup/"));
    const QString file = dir.filePath(QStringLiteral("main.c"));
    QStringList made;
    // The loop runs fast enough for several backups to share one second, where a name made from
    // the time alone would collide. Different content in each round shows if one copy has
    // overwritten another.
    for (int i = 0; i < 3; ++i) {
        Put(file, QByteArray::number(i));
        made << ProjectFileUpdater::BackupFile(file, backupDir, 10);
    }
    // Three copies, each with its own bytes, whatever seconds they fell in; name order is time order.
    QCOMPARE(QSet<QString>(made.begin(), made.end()).size(), 3);
    // Sorting a copy of the list must change nothing, so a name made later in the same second has
    // to compare greater than the earlier one.
    QStringList sorted = made;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(sorted, made);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(Read(made.at(i)), QByteArray::number(i));
}

void TstProjectFileUpdater::backupOfMissingFileCreatesNothing()
{
    QTemporaryDir dir;
    const QString backupDir = dir.filePath(QStringLiteral(".backup/"));
    // A missing source is reported by an empty path, and the call must return before it creates
    // the backup folder.
    QVERIFY(ProjectFileUpdater::BackupFile(dir.filePath("none.c"), backupDir, 10).isEmpty());
    QVERIFY(!QFileInfo::exists(backupDir));
}

void TstProjectFileUpdater::backupProjectFileGoesBesideTheIdeFolder()
{
    QTemporaryDir dir;
    Put(dir.filePath("keil_v5/demo.uvprojx"), "x");
    ProjectFileUpdater updater;
    updater.BackupProjectFile(dir.filePath("keil_v5/demo.uvprojx"));
    // The missing file must add no entry, so the list holds just the one path from the call
    // before.
    updater.BackupProjectFile(dir.filePath("keil_v5/missing.uvoptx"));
    QCOMPARE(updater.backups.size(), 1);
    // The file lies in keil_v5, yet its copy goes to .backup one level up, next to keil_v5. The
    // trailing dot in the expected prefix marks where the variable part of the name begins.
    QVERIFY(updater.backups.first().startsWith(QDir(dir.path()).absolutePath() + "/.backup/demo.uvprojx."));
}

void TstProjectFileUpdater::copyDirKeepsInterruptAndSkipsHidden()
{
    QTemporaryDir dir;
    Put(dir.filePath("tpl/Source/interrupt.c"), "template");
    Put(dir.filePath("tpl/Source/main.c"), "template");
    Put(dir.filePath("tpl/Source/sub/deep.c"), "deep");
    Put(dir.filePath("tpl/Source/.hidden"), "hidden");
    // Both target files exist beforehand with the user's bytes, so the checks can tell a file that
    // was kept from one that was replaced.
    Put(dir.filePath("proj/Source/interrupt.c"), "user");
    Put(dir.filePath("proj/Source/main.c"), "user");

    // Of the two existing targets only interrupt.c keeps its content, while main.c is overwritten.
    // The folder sub does not exist in the target, so the copy has to descend and create it.
    QVERIFY(ProjectFileUpdater::CopyDir(dir.filePath("tpl/Source"), dir.filePath("proj/Source")));
    QCOMPARE(Read(dir.filePath("proj/Source/interrupt.c")), QByteArray("user"));
    // Copied sources land in the clean form of the run's clean-up.
    QCOMPARE(Read(dir.filePath("proj/Source/main.c")), QByteArray("template\r\n"));
    QCOMPARE(Read(dir.filePath("proj/Source/sub/deep.c")), QByteArray("deep\r\n"));
    QVERIFY(!QFile::exists(dir.filePath("proj/Source/.hidden")));
    // A source folder that does not exist makes the call return false.
    QVERIFY(!ProjectFileUpdater::CopyDir(dir.filePath("tpl/none"), dir.filePath("proj/none")));
}

void TstProjectFileUpdater::copyFileOverwriteRule()
{
    QTemporaryDir dir;
    Put(dir.filePath("a.c"), "new");
    Put(dir.filePath("b.c"), "old");
    // Three cases of the last argument: false with an existing target leaves it as it was, false
    // with no target copies, and true replaces. A copy is not byte for byte: the three bytes of
    // new arrive as five, with CRLF added.
    ProjectFileUpdater::CopyFile(dir.filePath("a.c"), dir.filePath("b.c"), false);
    QCOMPARE(Read(dir.filePath("b.c")), QByteArray("old"));
    ProjectFileUpdater::CopyFile(dir.filePath("a.c"), dir.filePath("c.c"), false);
    QCOMPARE(Read(dir.filePath("c.c")), QByteArray("new\r\n"));
    ProjectFileUpdater::CopyFile(dir.filePath("a.c"), dir.filePath("b.c"), true);
    QCOMPARE(Read(dir.filePath("b.c")), QByteArray("new\r\n"));
}

void TstProjectFileUpdater::bareLowerName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::newRow("IAR path") << "$PROJ_DIR$\\..\\SEGGER_RTT\\SEGGER_RTT.c" << "segger_rtt.c";
    QTest::newRow("bare") << "main.c" << "main.c";
    // Both separators count wherever the path comes from. In a/b\C.H the last one is the
    // backslash, which leaves C.H, and lower-casing gives c.h.
    QTest::newRow("mixed separators") << "a/b\\C.H" << "c.h";
}

void TstProjectFileUpdater::bareLowerName()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QCOMPARE(ProjectFileUpdater::BareLowerName(path), name);
}

void TstProjectFileUpdater::portableGroup_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("core");
    QTest::addColumn<QStringList>("files");
    // The heap file comes first in the expected list of every row, and the lists are compared in
    // order.
    const QString heap = "..\\FreeRTOS\\portable\\MemMang\\heap_4.c";
    QTest::newRow("RVDS M4F") << "RVDS" << 2 << QStringList{heap, "..\\FreeRTOS\\portable\\RVDS\\ARM_CM4F\\port.c"};
    QTest::newRow("IAR M4F") << "IAR" << 2
                             << QStringList{heap, "..\\FreeRTOS\\portable\\IAR\\ARM_CM4F\\port.c",
                                            "..\\FreeRTOS\\portable\\IAR\\ARM_CM4F\\portasm.s"};
    QTest::newRow("IAR M0") << "IAR" << 1
                            << QStringList{heap, "..\\FreeRTOS\\portable\\IAR\\ARM_CM0\\port.c",
                                           "..\\FreeRTOS\\portable\\IAR\\ARM_CM0\\portasm.s"};
    // Core 0 matches no port folder, so the group holds the heap file alone instead of a path with
    // a gap in it.
    QTest::newRow("unknown core") << "RVDS" << 0 << QStringList{heap};
}

void TstProjectFileUpdater::portableGroup()
{
    QFETCH(QString, folder);
    QFETCH(int, core);
    QFETCH(QStringList, files);
    QString name;
    // The list starts with an entry so that the comparison fails if the function appends to the
    // caller's list and does not replace it.
    QStringList got{"stale"};
    ProjectFileUpdater::FreeRtosPortableGroup(name, got, folder, core);
    QCOMPARE(name, QStringLiteral("FreeRTOS_PORTABLE"));
    QCOMPARE(got, files);
}

void TstProjectFileUpdater::knownGeneratedNames()
{
    // The names are in lower case, the form BareLowerName returns. Comparing whole sets means that
    // a name added to or removed from the function has to be changed here too.
    const QSet<QString> expected{"rtt_debug.h", "segger_rtt.c", "segger_rtt.h", "segger_rtt_conf.h",
                                 "segger_rtt_printf.c", "kfifo.h", "kfifo.c", "croutine.c", "event_groups.c",
                                 "list.c", "queue.c", "tasks.c", "timers.c", "freertosconfig.h", "heap_4.c",
                                 "port.c", "portasm.s", "example.h", "example.c"};
    QCOMPARE(ProjectFileUpdater::KnownGeneratedNames(), expected);
}

void TstProjectFileUpdater::loadXml()
{
    QTemporaryDir dir;
    QDomDocument doc;
    QVERIFY(!ProjectFileUpdater::LoadXml(dir.filePath("missing.xml"), doc));
    Put(dir.filePath("bad.xml"), "<a>\n<b></a>");
    // Must be set before the call that logs. It also makes the test fail if no such warning comes.
    // The line is fixed at 2, where the closing tag of a meets the open b, while the column may be
    // any number.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^解析xml文件失败, err=.* line=2 column=\\d+$"));
    QVERIFY(!ProjectFileUpdater::LoadXml(dir.filePath("bad.xml"), doc));
    Put(dir.filePath("good.xml"), "<a><b/></a>");
    // The same document object is used again after two failed loads, so a failure must not stop a
    // later load from filling it.
    QVERIFY(ProjectFileUpdater::LoadXml(dir.filePath("good.xml"), doc));
    QCOMPARE(doc.documentElement().firstChildElement().tagName(), QStringLiteral("b"));
}

PW_TEST_CORE_MAIN(TstProjectFileUpdater)
#include "tst_projectfileupdater.moc"
