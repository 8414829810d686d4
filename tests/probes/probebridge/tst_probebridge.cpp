// ProbeBridge against the test driver, found through the Keil directory of the settings.

#include "bridgetestsupport.h"
#include "fakejlinkclient.h"
#include "jlinkhandle.h"
#include "probebridge.h"
#include "pwtest.h"

#include <QTemporaryDir>

using namespace BridgeTest;

// One bridge and one loaded driver serve the whole run. initTestCase opens the bridge and attaches
// the client to the same module; after that a test scripts the driver through fake, calls bridge,
// and compares the driver's call log and the captured messages. Results and exceptions forced by
// one test must not reach the next, which is why init resets the driver each time.
class TestProbeBridge : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp;
    QString driverPath;
    FakeJLinkClient fake;
    // Declared after tmp and so destroyed before it: the bridge is gone by the time the folder
    // with the driver file is removed.
    ProbeBridge bridge;

    // For tests where the open is expected to work and its error text does not matter. It does not
    // close the bridge first.
    bool Reopen(unsigned serial = 0)
    {
        QString error;
        return bridge.OpenJLink(serial, 0, error);
    }

private slots:
    void initTestCase()
    {
        CaptureMessages();
        qunsetenv("TESSARIN_VIZMORA_BUNDLED_RUNTIME_ONLY");
        QVERIFY(tmp.isValid());
        const QString keil = tmp.filePath(QStringLiteral("Keil_v5"));
        // The file has to be in place before the open below, because a folder without a driver
        // adds no candidate.
        driverPath = KeilDriver(keil);
        QVERIFY(Place(FakeDriver(), driverPath));
        SetToolDirs(keil, QString());

        QString error;
        QVERIFY2(bridge.OpenJLink(0, 0, error), qPrintable(error));
        // Attach comes after the open, so that it picks up the module the bridge has already
        // loaded.
        QVERIFY(fake.Attach(driverPath));
    }

    // QTest runs this before each test function and before each data row, so call lists can be
    // compared in full from the first call on.
    void init()
    {
        fake.Reset();
        Messages().clear();
    }

    void loadLogsPathAndEntries()
    {
        // A system-wide install may sit in between; the ends are this test's own.
        const QStringList candidates = JLinkHandle::instance()->CandidateDriverPaths();
        QCOMPARE(candidates.first(), driverPath);
        QCOMPARE(candidates.last(), QCoreApplication::applicationDirPath() + QStringLiteral("/libjlinkarm.so"));

        Messages().clear();
        JLinkHandle *h = JLinkHandle::instance();
        // LoadDriver can be called again on a handle that is already loaded, and it logs the path
        // and the entries again.
        QVERIFY(h->LoadDriver());
        QVERIFY(HasMessage(QStringLiteral("加载JLink驱动成功: ") + driverPath));
        QVERIFY(HasMessage(QStringLiteral("resolve functions for %1:").arg(driverPath)));
        // An entry that the driver does not export is logged as zero and its pointer stays null.
        // The load still counts as a success.
        QVERIFY(HasMessage(QStringLiteral("    m_fun_JLINK_SelDevice = 0x00000000")));
        QVERIFY(IndexOfMessageStarting(QStringLiteral("    m_fun_JLINK_RTTERMINAL_Write = 0x")) >= 0);
        // These two get no line in the list, although connectSpeed shows that JLINK_Configure is
        // called. The space at the end keeps the prefix from matching a longer name.
        QCOMPARE(IndexOfMessageStarting(QStringLiteral("    m_fun_JLINK_Configure ")), -1);
        QCOMPARE(IndexOfMessageStarting(QStringLiteral("    m_fun_JLINK_CORESIGHT_Configure ")), -1);
        QVERIFY(h->m_fun_JLINK_RTTERMINAL_Write && h->m_fun_JLINK_GetDLLVersion && h->m_fun_JLINK_WaitForHalt);
        QVERIFY(!h->m_fun_JLINK_SelDevice);
    }

    void openSequence_data()
    {
        QTest::addColumn<unsigned>("serial");
        QTest::addColumn<QString>("select");
        QTest::newRow("serial 0 selects no probe") << 0u << QString();
        QTest::newRow("serial selects by USB") << 600111222u << QStringLiteral("JLINK_EMU_SelectByUSBSN(600111222)");
    }
    // Pins the complete order of driver calls for an open. The bridge is already open at this
    // point, yet no JLINK_Close is expected before the new sequence.
    void openSequence()
    {
        QFETCH(unsigned, serial);
        QFETCH(QString, select);
        QVERIFY(Reopen(serial));
        QStringList expected{QStringLiteral("JLINK_SetLogFile()")};
        // The probe has to be selected before JLINK_Open. With serial 0 the step is left out and
        // the choice is the driver's.
        if (!select.isEmpty())
            expected << select;
        expected << QStringLiteral("JLINK_Open()") << QStringLiteral("JLINK_GetDLLVersion()")
                 << QStringLiteral("JLINK_GetHardwareVersion()") << QStringLiteral("JLINK_GetSN()");
        // Each command is passed with a null output buffer of length 0, so the bridge gets no
        // reply text from them.
        for (const char *command : {"DisableAutoUpdateFW", "SuppressPopup", "DisableDialogs", "SuppressWarning",
                                    "SuppressError", "device = CORTEX-M0"})
            expected << QStringLiteral("JLINK_ExecCommand(%1,null,0)").arg(QLatin1String(command));
        expected << QStringLiteral("JLINK_TIF_Select(1)");
        QCOMPARE(fake.Calls(), expected);
        QVERIFY(HasMessage(QStringLiteral("DLL Version:  79401")));
        // This is the serial the driver reports, not the one asked for: it is 600123456 in the row
        // that selects 600111222 too.
        QVERIFY(HasMessage(QStringLiteral("SerialNumber: 600123456")));
        QVERIFY(HasMessage(QStringLiteral("-----------------------------\n")));
    }

    void openFailures_data()
    {
        QTest::addColumn<unsigned>("serial");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("lastCall");
        // 4000000001 is above 2147483647, the largest signed 32-bit value, so a signed conversion
        // on the way would show as a negative number in the text or in the call.
        QTest::newRow("unknown serial gives text and code")
            << 4000000001u << "JLINK_EMU_SelectByUSBSN" << QStringLiteral("选择设备SN失败：4000000001, ret=-257")
            << QStringLiteral("JLINK_EMU_SelectByUSBSN(4000000001)");
        QTest::newRow("open refused") << 0u << "JLINK_Open" << QStringLiteral("打开JLink失败")
                                      << QStringLiteral("JLINK_Open()");
    }
    void openFailures()
    {
        QFETCH(unsigned, serial);
        QFETCH(QString, entry);
        QFETCH(QString, error);
        QFETCH(QString, lastCall);
        fake.SetResult(qPrintable(entry), -257);
        QString got;
        QVERIFY(!bridge.OpenJLink(serial, 0, got));
        QCOMPARE(got, error);
        // The failed step is the last call: no later step of the open and no JLINK_Close follows
        // it.
        QCOMPARE(fake.Calls().last(), lastCall);
    }

    // The number splits into major, two-digit minor and revision letter: 79401 gives 7, 94 and 01,
    // so v7.94a. Revision 26 is z, and 00 as in 68000 adds no letter.
    void versionText_data()
    {
        QTest::addColumn<unsigned>("version");
        QTest::addColumn<QString>("text");
        QTest::newRow("79401") << 79401u << "v7.94a";
        QTest::newRow("68000 has no letter") << 68000u << "v6.80";
        QTest::newRow("79426") << 79426u << "v7.94z";
        QTest::newRow("two digits keep the previous text") << 12u << "v6.32b";
    }
    void versionText()
    {
        QFETCH(unsigned, version);
        QFETCH(QString, text);
        // Opening with 63202 first gives a known earlier text, v6.32b. The row with 12 needs it,
        // since a number that short leaves the text as it was.
        fake.SetVersions(63202, 1, 2);
        QVERIFY(Reopen());
        QCOMPARE(bridge.GetDllVersion(), QStringLiteral("v6.32b"));
        fake.SetVersions(version, 1, 2);
        QVERIFY(Reopen());
        QCOMPARE(bridge.GetDllVersion(), text);
        // The raw number is not held back: for 12 it reads 12 while the text is still v6.32b.
        QCOMPARE(bridge.ReadDllVersion(), version);
    }

    // Speeds come in Hz and go to the driver in whole kHz, so 4000000 becomes 4000. The test for
    // automatic speed looks at the value in Hz, which is why 999 ends as JLINK_SetSpeed(0) and not
    // as automatic.
    void connectSpeed_data()
    {
        QTest::addColumn<int>("speed");
        QTest::addColumn<QString>("call");
        QTest::newRow("4 MHz") << 4000000 << "JLINK_SetSpeed(4000)";
        QTest::newRow("999 Hz rounds down to 0 kHz") << 999 << "JLINK_SetSpeed(0)";
        QTest::newRow("0 is automatic") << 0 << "JLINK_Configure(Speed=Auto)";
        QTest::newRow("negative is automatic") << -1 << "JLINK_Configure(Speed=Auto)";
    }
    void connectSpeed()
    {
        QFETCH(int, speed);
        QFETCH(QString, call);
        QString error;
        QVERIFY(bridge.Connect(speed, error));
        // Speed first, then connect, and nothing else.
        QCOMPARE(fake.Calls(), (QStringList{call, QStringLiteral("JLINK_Connect()")}));
        QVERIFY(error.isEmpty());
    }

    void connectFailure()
    {
        // 1 is not negative and still has to count as a failed connect.
        fake.SetResult("JLINK_Connect", 1);
        QString error;
        QVERIFY(!bridge.Connect(4000000, error));
        QCOMPARE(error, QStringLiteral("连接目标板失败"));
    }

    void identity()
    {
        fake.SetIdCode(0x0BC11477);
        QCOMPARE(bridge.ReadIdCode(), 0x0BC11477u);
        // The ID code takes a single register read, with no connect before it.
        QCOMPARE(fake.Calls(), QStringList{QStringLiteral("JLINK_CORESIGHT_ReadAPDPReg(0,0)")});
        QVERIFY(HasMessage(QStringLiteral("CPU ID:       0x0BC11477\n")));
        // The new values show up without another open, so both reads ask the driver again. The
        // serial is shown as unsigned: -2 becomes 4294967296 - 2 = 4294967294.
        fake.SetVersions(79401, 90000, -2);
        QCOMPARE(bridge.ReadSerial(), QStringLiteral("4294967294"));
        QCOMPARE(bridge.ReadHWVersion(), 90000u);
        QCOMPARE(bridge.ReadReg(15), 0xC0DE000Fu);
        QVERIFY(Reopen());
        QVERIFY(bridge.IsOpen());
        // The bridge stays closed from here on. The tests below do not reopen it in a full run, so
        // their calls have to work on the loaded driver without an open probe.
        QVERIFY(bridge.CloseJLink());
        QVERIFY(!bridge.IsOpen());
    }

    void memory()
    {
        // Stored in rising address order and read as little-endian: four bytes from 0x20000000
        // give 0x44332211, and two bytes from 0x20000002 give 0x4433.
        const quint8 bytes[] = {0x11, 0x22, 0x33, 0x44};
        fake.Poke(0x20000000, 4, bytes);

        // A read of length 0 succeeds without a driver call and leaves the buffer alone, which the
        // 0x5A shows.
        quint8 none[1] = {0x5A};
        QVERIFY(bridge.ReadMem(0x20000000, 0, none));
        QVERIFY(fake.Calls().isEmpty());
        QCOMPARE(none[0], quint8(0x5A));

        bool ok = false;
        QCOMPARE(bridge.ReadU32(0x20000000, &ok), 0x44332211u);
        QVERIFY(ok);
        QCOMPARE(bridge.ReadU16(0x20000002, &ok), quint16(0x4433));
        QCOMPARE(bridge.ReadU8(0x20000001), quint8(0x22));
        QCOMPARE(fake.Calls(), (QStringList{"JLINK_ReadMem(0x20000000,4)", "JLINK_ReadMem(0x20000002,2)",
                                            "JLINK_ReadMem(0x20000001,1)"}));

        fake.SetResult("JLINK_ReadMem", -1);
        // Set to true again, so the false below must come from the failed read, whose value is 0.
        ok = true;
        QCOMPARE(bridge.ReadU32(0x20000000, &ok), 0u);
        QVERIFY(!ok);

        fake.ClearLog();
        // Writes of 8 and 16 bits go through JLINK_WriteMem with their length, while 32 bits have
        // an entry of their own.
        QVERIFY(bridge.WriteU16(0x20000010, 0xBEEF));
        QVERIFY(bridge.WriteU8(0x20000013, 0x7E));
        QVERIFY(bridge.WriteU32(0x20000020, 0xCAFEF00D));
        QCOMPARE(fake.Calls(), (QStringList{"JLINK_WriteMem(0x20000010,2)", "JLINK_WriteMem(0x20000013,1)",
                                            "JLINK_WriteU32(0x20000020,0xCAFEF00D)"}));
        quint8 written[4] = {};
        // Peek looks straight into the driver's memory, since JLINK_ReadMem was set to fail above.
        fake.Peek(0x20000010, 4, written);
        // 0xBEEF is stored as EF BE, the byte at offset 2 was not written, and 7E is at offset 3.
        // The length has to be given because the zero byte would end the literal early.
        QCOMPARE(QByteArray(reinterpret_cast<char *>(written), 4), QByteArray("\xEF\xBE\x00\x7E", 4));

        // The two write entries are made to fail with different signs, 1 here and -1 below, and
        // both must come back as false.
        fake.SetResult("JLINK_WriteMem", 1);
        QVERIFY(!bridge.WriteU16(0x20000010, 1));
        fake.SetResult("JLINK_WriteU32", -1);
        QVERIFY(!bridge.WriteU32(0x20000020, 1));
    }

    // Passed on as an unsigned 32-bit count, -1 would become 4294967295 bytes, so the length has
    // to be checked before the call. Memory calls answer false, RTT calls -1.
    void negativeLengthNeverReachesDriver()
    {
        char buffer[4] = {};
        QVERIFY(!bridge.ReadMem(0x20000000, -1, buffer));
        QVERIFY(!bridge.WriteMem(0x20000000, -4, buffer));
        QCOMPARE(bridge.RTTRead(0, -1, buffer), -1);
        QCOMPARE(bridge.RTTWrite(0, -1, buffer), -1);
        QVERIFY(fake.Calls().isEmpty());
    }

    void resetAndRegisters()
    {
        // The reset is one 32-bit memory write, as the call list below shows, and not a reset
        // entry of the driver.
        QVERIFY(bridge.ResetTarget());
        QVERIFY(bridge.WaitForHalt(250));
        QVERIFY(bridge.WriteConfigReg(3, 0x1234));
        // The values written are read back through the bridge, so this covers both directions and
        // the output parameter.
        unsigned value = 0;
        QVERIFY(bridge.ReadConfigReg(3, value));
        QCOMPARE(value, 0x1234u);
        QVERIFY(bridge.WriteControlReg(5, 0xABCD));
        QVERIFY(bridge.ReadControlReg(5, value));
        QCOMPARE(value, 0xABCDu);
        bridge.ClrError();
        QCOMPARE(fake.Calls(),
                 (QStringList{"JLINK_WriteU32(0xE000ED0C,0x05FA0004)", "JLINK_WaitForHalt(250)",
                              "JLINK_WriteConfigReg(3,0x00001234)", "JLINK_ReadConfigReg(3)",
                              "JLINK_WriteControlReg(5,0x0000ABCD)", "JLINK_ReadControlReg(5)", "JLINK_ClrError()"}));
        fake.SetResult("JLINK_WaitForHalt", 1);
        QVERIFY(!bridge.WaitForHalt(10));
        fake.SetResult("JLINK_ReadControlReg", -1);
        QVERIFY(!bridge.ReadControlReg(5, value));
    }

    // Walks through a session in order: start, count, describe, read, write, stop. Direction 0 is
    // up, towards the host, and 1 is down; each direction numbers its channels from 0.
    void rttSession()
    {
        const int up = fake.AddRttChannel(0, "Terminal", 1024);
        fake.AddRttChannel(0, "0123456789abcdef0123456789ABCDEF", 256); // fills the field, no NUL
        fake.AddRttChannel(1, "Terminal", 16);

        QVERIFY(bridge.RTTStart(0x20000400));
        QVERIFY(HasMessage(QStringLiteral("rtt start, ret = success")));
        QCOMPARE(bridge.RTTUpNum(), 2);
        QCOMPARE(bridge.RTTDownNum(), 1);

        QString name;
        int size = 0;
        QVERIFY(bridge.RTTDesc(up, name, size));
        QCOMPARE(name, QStringLiteral("Terminal"));
        QCOMPARE(size, 1024);
        // The name has 32 characters and no terminator, so the bridge must stop at the end of the
        // field instead of looking for a NUL.
        QVERIFY(bridge.RTTDesc(1, name, size));
        QCOMPARE(name, QStringLiteral("0123456789abcdef0123456789ABCDEF"));
        QCOMPARE(size, 256);

        // Marker values: a failed RTTDesc must leave both outputs as they were.
        name = QStringLiteral("kept");
        size = 7;
        QVERIFY(!bridge.RTTDesc(9, name, size));
        QCOMPARE(name, QStringLiteral("kept"));
        QCOMPARE(size, 7);

        fake.SetRttToHost(up, "hello");
        char in[16] = {};
        // 16 bytes are asked for and 5 are waiting, so the result is the number read. The buffer
        // starts zeroed, which ends the text for the comparison below.
        QCOMPARE(bridge.RTTRead(up, sizeof in, in), 5);
        QCOMPARE(QByteArray(in), QByteArray("hello"));
        QCOMPARE(bridge.RTTWrite(0, 3, "abc"), 3);
        QCOMPARE(QByteArray(fake.RttFromHost(0)), QByteArray("abc"));

        QVERIFY(bridge.RTTStop());
        QVERIFY(HasMessage(QStringLiteral("rtt stop, ret = success")));
        // The counts and descriptions each cost a driver call of their own, so the bridge does not
        // answer them from values kept since the start.
        QCOMPARE(fake.Calls(),
                 (QStringList{"JLINK_RTTERMINAL_Control(START,0x20000400,0,0,0)", "JLINK_RTTERMINAL_Control(GETNUMBUF,0)",
                              "JLINK_RTTERMINAL_Control(GETNUMBUF,1)", "JLINK_RTTERMINAL_Control(GETDESC,0,0)",
                              "JLINK_RTTERMINAL_Control(GETDESC,1,0)", "JLINK_RTTERMINAL_Control(GETDESC,9,0)",
                              "JLINK_RTTERMINAL_Read(0,16)", "JLINK_RTTERMINAL_Write(0,3)",
                              "JLINK_RTTERMINAL_Control(STOP,0x00000000,0,0,0)"}));
    }

    void rttFailures()
    {
        // With 1 the return value is false while the message says success; with -1 both say
        // failure. The message goes by the sign, the return value does not.
        fake.SetResult("RTT_START", 1);
        QVERIFY(!bridge.RTTStart(0x20000400));
        QVERIFY(HasMessage(QStringLiteral("rtt start, ret = success")));
        fake.SetResult("RTT_START", -1);
        QVERIFY(!bridge.RTTStart(0x20000400));
        QVERIFY(HasMessage(QStringLiteral("rtt start, ret = failed")));
        // A negative count comes back unchanged, so callers have to expect values other than -1.
        fake.SetResult("RTT_GETNUMBUF", -3);
        QCOMPARE(bridge.RTTUpNum(), -3);
        fake.SetResult("RTT_STOP", -1);
        QVERIFY(!bridge.RTTStop());
        QVERIFY(HasMessage(QStringLiteral("rtt stop, ret = failed")));
    }

    // Going by the expected messages, a plain entry name makes the driver throw a std exception
    // with the text "driver fault", and the suffix ":unknown" makes it throw something else. Each
    // kind needs its own catch.
    void driverExceptionsAreContained_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("message");
        QTest::newRow("close, std") << "JLINK_Close" << "JLinkHandle::Close: catch std exception - driver fault";
        QTest::newRow("close, other") << "JLINK_Close:unknown" << "JLinkHandle::Close: catch unknown exception";
        QTest::newRow("rtt stop, std") << "JLINK_RTTERMINAL_Control" << "RTTStop: catch std exception - driver fault";
        QTest::newRow("rtt stop, other") << "JLINK_RTTERMINAL_Control:unknown" << "RTTStop: catch unknown exception";
    }
    void driverExceptionsAreContained()
    {
        QFETCH(QString, entry);
        QFETCH(QString, message);
        fake.SetThrow(qPrintable(entry));
        // Compared by prefix, because the entry may carry the ":unknown" suffix.
        const bool ok = entry.startsWith(QLatin1String("JLINK_Close")) ? bridge.CloseJLink() : bridge.RTTStop();
        // The exception must end inside the bridge and turn into false. If it got through, it
        // would end this test here.
        QVERIFY(!ok);
        QVERIFY2(HasMessage(message), qPrintable(Messages().join('|')));
    }
};

PW_TEST_CORE_MAIN(TestProbeBridge)
#include "tst_probebridge.moc"
