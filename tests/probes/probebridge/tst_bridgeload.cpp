// One way of finding the driver per process: the driver stays loaded once found, so each
// scenario needs a fresh process. PW_LOAD_SCENARIO names the test function to run.

#include "bridgetestsupport.h"
#include "driverpaths.h"
#include "fakejlinkclient.h"
#include "jlinkhandle.h"
#include "probebridge.h"
#include "pwtest.h"

#include <QTemporaryDir>

#include <vector>

using namespace BridgeTest;

// Each scenario lays out driver files under tmp, names the folders with SetToolDirs, opens through
// a ProbeBridge and then reads the captured messages to learn which candidate was tried and which
// one loaded. The bridge asks the JLinkHandle singleton for the candidates, so some scenarios
// check that list directly as well.
class TestBridgeLoad : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp;
    // initTestCase sets just the two path strings and puts no driver under them. A scenario can
    // therefore name a folder in the settings while it still holds no driver.
    QString keil;
    QString segger;

    // Canonical, so symbolic links are resolved. Comparing it with a candidate path also checks
    // that the candidate is spelled in its resolved form.
    static QString Bundled()
    {
        return QFileInfo(FakeDriver()).canonicalFilePath();
    }

private slots:
    // The variable is removed because a value inherited from the shell would cut the search down
    // to the bundled copy. The scenarios that need it set it themselves.
    void initTestCase()
    {
        CaptureMessages();
        QVERIFY(tmp.isValid());
        keil = tmp.filePath(QStringLiteral("Keil_v5"));
        segger = tmp.filePath(QStringLiteral("SEGGER/JLink"));
        qunsetenv("TESSARIN_VIZMORA_BUNDLED_RUNTIME_ONLY");
    }

    // With no Keil folder in the settings, the SEGGER file has to be the first candidate, ahead of
    // any fixed location that may exist on the machine.
    void seggerDirectory()
    {
        QVERIFY(Place(FakeDriver(), SeggerDriver(segger)));
        SetToolDirs(QString(), segger);
        QString error;
        QVERIFY2(ProbeBridge().OpenJLink(0, 0, error), qPrintable(error));
        QVERIFY(HasMessage(QStringLiteral("加载JLink驱动成功: ") + SeggerDriver(segger)));
        QCOMPARE(JLinkHandle::instance()->CandidateDriverPaths().first(), SeggerDriver(segger));
    }

    // A candidate that exists but cannot be loaded must not end the search: the failure is logged
    // and the next one is tried. Keil comes before SEGGER, so the garbage goes in the Keil folder.
    void garbageCandidateThenNext()
    {
        QVERIFY(PlaceGarbage(KeilDriver(keil)));
        QVERIFY(Place(FakeDriver(), SeggerDriver(segger)));
        SetToolDirs(keil, segger);
        QString error;
        QVERIFY2(ProbeBridge().OpenJLink(0, 0, error), qPrintable(error));
        const int failed = IndexOfMessageStarting(QStringLiteral("加载JLink驱动失败: %1, err=").arg(KeilDriver(keil)));
        QVERIFY2(failed >= 0, qPrintable(Messages().join('|')));
        // Longer than the bare prefix means that some error text from the loader follows "err=".
        QVERIFY(Messages().at(failed).size() > QStringLiteral("加载JLink驱动失败: %1, err=").arg(KeilDriver(keil)).size());
        const int loaded = Messages().indexOf(QStringLiteral("加载JLink驱动成功: ") + SeggerDriver(segger));
        // The order of the two messages shows that the search went on after the failure.
        QVERIFY(loaded > failed);
    }

    void nothingLoadsThenRetry()
    {
        // The fixed locations are searched whatever the settings say, so an installed driver would
        // make the first open succeed.
        for (const QString &fixed : FixedDriverLocations())
            if (QFileInfo::exists(fixed))
                QSKIP("a driver is installed on this machine, so something always loads");
        SetToolDirs(keil, segger);
        ProbeBridge bridge;
        QString error;
        QVERIFY(!bridge.OpenJLink(0, 0, error));
        QCOMPARE(error, QStringLiteral("加载JLink驱动失败"));
        // The copy beside the executable is tried even if no such file exists, so its path shows
        // up in a failure message. This scenario needs that load to fail.
        const QString appCandidate = QCoreApplication::applicationDirPath() + QStringLiteral("/libjlinkarm.so");
        QVERIFY(IndexOfMessageStarting(QStringLiteral("加载JLink驱动失败: %1, err=").arg(appCandidate)) >= 0);
        QVERIFY(HasMessage(QStringLiteral("所有候选JLinkARM.dll均加载失败")));
        QVERIFY(HasMessage(QStringLiteral("JLinkARM.dll加载失败!")));
        QVERIFY(!bridge.IsOpen());
        // With no driver loaded there are no entry points to call, and the bridge must answer with
        // its failure values: false, or 0 for a register.
        QVERIFY(!bridge.CloseJLink());
        QCOMPARE(bridge.ReadReg(0), 0u);
        QVERIFY(!bridge.RTTStop());

        // A driver installed later is found by the next open.
        QVERIFY(Place(FakeDriver(), SeggerDriver(segger)));
        // The same bridge object is used again, so a failed load must not be remembered as final.
        QVERIFY2(bridge.OpenJLink(0, 0, error), qPrintable(error));
        QVERIFY(HasMessage(QStringLiteral("加载JLink驱动成功: ") + SeggerDriver(segger)));
    }

    void minimalDriverIsNeverCalledThroughMissingEntries()
    {
        QVERIFY(Place(FakeDriver("FAKE_JLINK_MINIMAL"), KeilDriver(keil)));
        SetToolDirs(keil, QString());
        ProbeBridge bridge;
        QString error;
        QVERIFY2(bridge.OpenJLink(0, 0, error), qPrintable(error));
        QCOMPARE(bridge.GetDllVersion(), QStringLiteral("v7.94a"));
        FakeJLinkClient fake;
        QVERIFY(fake.Attach(KeilDriver(keil)));
        // The open succeeds although the log file, hardware version, serial number, command and
        // interface steps of a full open are absent from the log. The log then has to be cleared,
        // so that the last check covers just the calls below.
        QCOMPARE(fake.Calls(), (QStringList{"JLINK_Open()", "JLINK_GetDLLVersion()"}));
        fake.ClearLog();

        // A serial other than 0 needs the select entry. Without it the open stops with -1 in the
        // text and does not go on to JLINK_Open, which this driver does have.
        QVERIFY(!bridge.OpenJLink(1234, 0, error));
        QCOMPARE(error, QStringLiteral("选择设备SN失败：1234, ret=-1"));
        QVERIFY(!bridge.IsOpen());
        QVERIFY(!bridge.Connect(4000000, error));
        QCOMPARE(error, QStringLiteral("连接目标板失败"));
        QVERIFY(!bridge.Connect(0, error));
        // Disconnect reports success here, unlike the calls around it that return bool.
        QVERIFY(bridge.Disconnect());
        bridge.ClrError();
        QCOMPARE(bridge.ReadHWVersion(), 0u);
        QCOMPARE(bridge.ReadSerial(), QStringLiteral("0"));
        QCOMPARE(bridge.ReadIdCode(), 0u);
        QCOMPARE(bridge.ReadReg(1), 0u);
        char buffer[8] = {};
        // Starts as true, so the false below proves that ReadU32 wrote the flag.
        bool ok = true;
        QVERIFY(!bridge.ReadMem(0x20000000, 4, buffer));
        QCOMPARE(bridge.ReadU32(0x20000000, &ok), 0u);
        QVERIFY(!ok);
        QVERIFY(!bridge.WriteMem(0x20000000, 4, buffer));
        QVERIFY(!bridge.WriteU16(0x20000000, 1));
        QVERIFY(!bridge.WriteU32(0x20000000, 1));
        QVERIFY(!bridge.ResetTarget());
        QVERIFY(!bridge.WaitForHalt(10));
        unsigned value = 0;
        QVERIFY(!bridge.ReadConfigReg(1, value));
        QVERIFY(!bridge.WriteConfigReg(1, 1));
        QVERIFY(!bridge.ReadControlReg(1, value));
        QVERIFY(!bridge.WriteControlReg(1, 1));
        QVERIFY(!bridge.RTTStart(0x20000000));
        QVERIFY(!bridge.RTTStop());
        // -1 rather than 0, which would read as a target with no channels.
        QCOMPARE(bridge.RTTUpNum(), -1);
        QCOMPARE(bridge.RTTDownNum(), -1);
        QString name;
        int size = 0;
        QVERIFY(!bridge.RTTDesc(0, name, size));
        QCOMPARE(bridge.RTTRead(0, 8, buffer), -1);
        QCOMPARE(bridge.RTTWrite(0, 8, buffer), -1);
        QVERIFY(!bridge.CloseJLink());
        QVERIFY(fake.Calls().isEmpty());
    }

    void bundledOnlyIgnoresInstalledDrivers()
    {
        QVERIFY(Place(FakeDriver(), KeilDriver(keil)));
        QVERIFY(Place(FakeDriver(), SeggerDriver(segger)));
        SetToolDirs(keil, segger);
        qputenv("TESSARIN_VIZMORA_BUNDLED_RUNTIME_ONLY", "1");
        // Checks the setup first: the file beside the executable must resolve to the test driver,
        // or the comparisons with Bundled() would mean nothing.
        QCOMPARE(QFileInfo(QCoreApplication::applicationDirPath() + QStringLiteral("/libjlinkarm.so")).canonicalFilePath(),
                 Bundled());
        QCOMPARE(JLinkHandle::instance()->CandidateDriverPaths(), QStringList{Bundled()});
        QString error;
        QVERIFY2(ProbeBridge().OpenJLink(0, 0, error), qPrintable(error));
        QVERIFY(HasMessage(QStringLiteral("加载JLink驱动成功: ") + Bundled()));
        // No failure was logged, so the first candidate tried was the one that loaded.
        QCOMPARE(IndexOfMessageStarting(QStringLiteral("加载JLink驱动失败")), -1);
    }

    // Without the variable, the copy beside the executable is the last resort once the
    // configured folders hold no driver.
    void applicationDirectoryLast()
    {
        for (const QString &fixed : FixedDriverLocations())
            if (QFileInfo::exists(fixed))
                QSKIP("a driver is installed on this machine and comes before the bundled copy");
        SetToolDirs(keil, segger);
        QCOMPARE(JLinkHandle::instance()->CandidateDriverPaths(), QStringList{Bundled()});
        QString error;
        QVERIFY2(ProbeBridge().OpenJLink(0, 0, error), qPrintable(error));
        QVERIFY(HasMessage(QStringLiteral("加载JLink驱动成功: ") + Bundled()));
    }

    // Runs without a Qt application object: the bundled candidate must still be the
    // executable's own directory, not the file-system root.
    void noApplicationObject()
    {
        // main returns through qExec before it creates the application object for this scenario.
        QVERIFY(!QCoreApplication::instance());
        qputenv("TESSARIN_VIZMORA_BUNDLED_RUNTIME_ONLY", "1");
        QCOMPARE(JLinkHandle::instance()->CandidateDriverPaths(), QStringList{Bundled()});
        QString error;
        QVERIFY2(ProbeBridge().OpenJLink(0, 0, error), qPrintable(error));
        QVERIFY(HasMessage(QStringLiteral("加载JLink驱动成功: ") + Bundled()));
    }
};

// The scenario name is handed to QTest as its one argument, which limits the run to that function.
// Other command-line arguments are not passed on to QTest. With no scenario set the program fails
// with 2 instead of running them all in one process.
int main(int argc, char *argv[])
{
    PwTest::PrepareEnvironment();
    QByteArray scenario = qgetenv("PW_LOAD_SCENARIO");
    if (scenario.isEmpty()) {
        std::fprintf(stderr, "set PW_LOAD_SCENARIO to one test function\n");
        return 2;
    }
    // args points into the scenario buffer, so that array must stay alive and unchanged until
    // qExec returns.
    std::vector<char *> args{argv[0], scenario.data()};
    TestBridgeLoad tc;
    if (scenario == "noApplicationObject")
        return QTest::qExec(&tc, int(args.size()), args.data());
    QCoreApplication app(argc, argv);
    return QTest::qExec(&tc, int(args.size()), args.data());
}

#include "tst_bridgeload.moc"
