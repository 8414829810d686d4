/*
 * Checks which driver paths are offered for loading, and in what order: Keil folder, SEGGER
 * folder, fixed install location, then the executable's own folder. Each row of
 * candidateOrder_data fills a DriverSearchInputs, and candidateOrder compares the list from
 * DriverCandidates with the expected one. File existence is answered from a set of strings in the
 * row, so these rows do not depend on what is installed. The remaining tests look at the real
 * values of this platform and process.
 */
#include "driverpaths.h"
#include "pwtest.h"

#include <QSet>

namespace {

// The Keil folder holds the driver under ARM/Segger, the SEGGER folder holds it directly. The file
// paths are written out in full, so a change in how folder and file name are joined shows up as a
// mismatch.
const QString kKeil = QStringLiteral("/tools/keil");
const QString kSegger = QStringLiteral("/tools/segger");
const QString kKeilFile = QStringLiteral("/tools/keil/ARM/Segger/libjlinkarm.so");
const QString kSeggerFile = QStringLiteral("/tools/segger/libjlinkarm.so");
const QString kOptFile = QStringLiteral("/opt/SEGGER/JLink/libjlinkarm.so");
const QString kApp = QStringLiteral("/usr/lib/pinwright");
const QString kAppFile = QStringLiteral("/usr/lib/pinwright/libjlinkarm.so");

} // namespace

class TestDriverPaths : public QObject
{
    Q_OBJECT
private slots:
    // The values in a row are matched to the columns by position, so a new column needs a value at
    // the same place in every row.
    void candidateOrder_data()
    {
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<bool>("secure");
        QTest::addColumn<QString>("keil");
        QTest::addColumn<QString>("segger");
        QTest::addColumn<QString>("appDir");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QStringList>("expected");

        const QStringList all = {kKeilFile, kSeggerFile, kOptFile, kAppFile};
        QTest::newRow("unset, all present") << QByteArray() << false << kKeil << kSegger << kApp << all
                                            << QStringList{kKeilFile, kSeggerFile, kOptFile, kAppFile};
        // The copy beside the executable is listed without asking fileExists, so a failed load can
        // still name a path. The other places are listed just when their file exists.
        QTest::newRow("unset, nothing present: app dir still tried")
            << QByteArray() << false << kKeil << kSegger << kApp << QStringList() << QStringList{kAppFile};
        QTest::newRow("keil unknown") << QByteArray() << false << QString() << kSegger << kApp << all
                                      << QStringList{kSeggerFile, kOptFile, kAppFile};
        // Two ways to drop out: the Keil folder is known but its file is not in the existing list,
        // and the SEGGER folder is not known at all.
        QTest::newRow("segger unknown, keil file missing")
            << QByteArray() << false << kKeil << QString() << kApp << QStringList{kOptFile}
            << QStringList{kOptFile, kAppFile};
        QTest::newRow("trailing slashes are cleaned")
            << QByteArray() << false << kKeil + "/" << kSegger + "//" << kApp << all
            << QStringList{kKeilFile, kSeggerFile, kOptFile, kAppFile};
        // The relative files are in the existing list, so they are left out for being relative and
        // not for being absent.
        QTest::newRow("relative tool dirs are ignored")
            << QByteArray() << false << "tools/keil" << "segger" << kApp
            << QStringList{"tools/keil/ARM/Segger/libjlinkarm.so", "segger/libjlinkarm.so"} << QStringList{kAppFile};
        QTest::newRow("variable 1: app dir only") << QByteArray("1") << false << kKeil << kSegger << kApp << all
                                                  << QStringList{kAppFile};
        // The value is read as an integer with its base prefix, so 01 and 0x1 both count as 1. The
        // rows with 0, 2 and "yes" keep the full search.
        QTest::newRow("variable 01 is the integer 1") << QByteArray("01") << false << kKeil << kSegger << kApp << all
                                                      << QStringList{kAppFile};
        QTest::newRow("variable 0x1 is the integer 1") << QByteArray("0x1") << false << kKeil << kSegger << kApp
                                                       << all << QStringList{kAppFile};
        QTest::newRow("variable 0") << QByteArray("0") << false << kKeil << kSegger << kApp << all
                                    << QStringList{kKeilFile, kSeggerFile, kOptFile, kAppFile};
        QTest::newRow("variable 2") << QByteArray("2") << false << kKeil << kSegger << kApp << all
                                    << QStringList{kKeilFile, kSeggerFile, kOptFile, kAppFile};
        QTest::newRow("variable not a number") << QByteArray("yes") << false << kKeil << kSegger << kApp << all
                                               << QStringList{kKeilFile, kSeggerFile, kOptFile, kAppFile};
        QTest::newRow("variable empty") << QByteArray("") << false << kKeil << kSegger << kApp << all
                                        << QStringList{kKeilFile, kSeggerFile, kOptFile, kAppFile};
        // Keil and SEGGER folders come from the user's settings, which must not choose a library
        // for a process with raised rights. The fixed location and the application folder stay.
        QTest::newRow("secure execution drops the user's tool dirs (fault guard)")
            << QByteArray() << true << kKeil << kSegger << kApp << all << QStringList{kOptFile, kAppFile};
        QTest::newRow("secure execution with variable 0 (fault guard)")
            << QByteArray("0") << true << kKeil << kSegger << kApp << all << QStringList{kOptFile, kAppFile};
        QTest::newRow("secure execution with variable 1")
            << QByteArray("1") << true << kKeil << kSegger << kApp << all << QStringList{kAppFile};
        // Joining an empty folder with the file name would give /libjlinkarm.so in the root
        // directory, so the entry has to be left out.
        QTest::newRow("unknown app dir gives no root path (fault guard)")
            << QByteArray() << false << kKeil << kSegger << QString() << all
            << QStringList{kKeilFile, kSeggerFile, kOptFile};
        QTest::newRow("unknown app dir, variable 1: empty list (fault guard)")
            << QByteArray("1") << false << kKeil << kSegger << QString() << all << QStringList();
        // /tools/segger/../keil cleans to /tools/keil, whose driver is in ARM/Segger, the very
        // folder given as SEGGER. Both lead to kKeilFile, which keeps its first place. kSeggerFile
        // exists but no setting names its folder, so it is not expected.
        QTest::newRow("keil and segger naming one file: listed once")
            << QByteArray() << false << kSegger + "/../keil" << "/tools/keil/ARM/Segger" << kApp << all
            << QStringList{kKeilFile, kOptFile, kAppFile};
    }
    void candidateOrder()
    {
        QFETCH(QByteArray, variable);
        QFETCH(bool, secure);
        QFETCH(QString, keil);
        QFETCH(QString, segger);
        QFETCH(QString, appDir);
        QFETCH(QStringList, existing);
        QFETCH(QStringList, expected);

        DriverSearchInputs in;
        in.bundledOnlyVariable = variable;
        in.secureExecution = secure;
        in.keilDir = keil;
        in.seggerDir = segger;
        in.fixedLocations = FixedDriverLocations();
        in.applicationDir = appDir;
        const QSet<QString> present(existing.begin(), existing.end());
        // The lambda holds present by reference, so the set must outlive the call to
        // DriverCandidates.
        in.fileExists = [&](const QString &path) { return present.contains(path); };

        const QStringList got = DriverCandidates(in);
        QCOMPARE(got, expected);
        // Holds for each row whatever it expects: no relative path and no driver in the root
        // directory.
        for (const QString &path : got)
            QVERIFY2(QDir::isAbsolutePath(path) && path != QLatin1String("/libjlinkarm.so"), qPrintable(path));
    }

    void fixedLocationIsTheStandardInstall()
    {
        QCOMPARE(FixedDriverLocations(), QStringList{kOptFile});
        QCOMPARE(DriverFileName(), QStringLiteral("libjlinkarm.so"));
    }

    void executableDirectoryMatchesApplication()
    {
        // An application object exists here, so Qt's own answer can serve as the reference.
        QCOMPARE(ExecutableDirectory(), QCoreApplication::applicationDirPath());
        QVERIFY(!RunningSecureExecution());
    }
};

PW_TEST_CORE_MAIN(TestDriverPaths)
#include "tst_driverpaths.moc"
