/*
 * Checks which reports Connect, Disconnect and ResetTarget send and what they return when the
 * adapter does not cooperate. One table of 25 reports serves both the success test, which compares
 * the whole log, and the failure test, which breaks one report per row. Every test starts with a
 * reset emulator and an open but unconnected probe, so write indexes count from the first report
 * of the call under test.
 */
#include "probefixture.h"
#include "pwtest.h"

using DapEmulator::Fault;

namespace {

QStringList ConnectReports(const QString &clock)
{
    // Port and clock come before the SWJ sequences: a line reset of 51 high clocks, the 16-bit
    // switch from JTAG to SWD, another reset, then 8 idle clocks. Only then can the first recovery
    // report read the IDCODE.
    return QStringList{
               "00 02", "00 03", "00 04", "00 01", "00 02", "00 FF", "00 FE",
               "02 01",
               "11 " + clock,
               "04 00 64 00 00 00",
               "13 00",
               "01 00 01",
               "12 33 FF FF FF FF FF FF FF",
               "12 10 9E E7",
               "12 33 FF FF FF FF FF FF FF",
               "12 08 00",
           }
        + ProbeReports::Recover();
}

} // namespace

class TestHidProbeConnect : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        DapEmulator::Reset();
        QVERIFY(probe.OpenULink());
    }
    void cleanup() { probe.CloseULink(); }

    void connectSendsTabledReports_data()
    {
        QTest::addColumn<int>("clock");
        QTest::addColumn<QString>("clockBytes");
        // 4000000 is 0x3D0900, sent low byte first.
        QTest::newRow("4 MHz") << 4000000 << "00 09 3D 00";
        QTest::newRow("100 kHz as tabled") << 100000 << "A0 86 01 00";
    }
    void connectSendsTabledReports()
    {
        QFETCH(int, clock);
        QFETCH(QString, clockBytes);
        QVERIFY(probe.Connect(clock));
        QCOMPARE(DapEmulator::Writes(), DapEmulator::Reports(ConnectReports(clockBytes)));
        for (int timeout : DapEmulator::ReadTimeouts())
            QVERIFY2(timeout > 4000 && timeout <= 5000, qPrintable(QString::number(timeout)));
        // Comes after the log comparison because it writes a report of its own.
        QCOMPARE(probe.ReadIdCode(), DapEmulator::IdCode);
    }

    // Each report in turn fails the way its command can fail; Connect stops right there.
    void connectStopsAtFailure_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<Fault>("fault");
        const QStringList reports = ConnectReports("00 09 3D 00");
        for (int i = 0; i < reports.size(); ++i) {
            // The first hex pair is the command byte, which picks the fault: "05 00 01 02" gives
            // 0x05 and so TargetFault, while 0x12 keeps the default Refuse.
            const quint8 command = quint8(QByteArray::fromHex(reports[i].left(2).toLatin1())[0]);
            Fault fault = Fault::Refuse;
            const char *how = "DAP_ERROR";
            if (command == 0x00) {
                fault = Fault::NoReply;
                how = "no reply";
            } else if (command == 0x02) {
                how = "port 0 (guards success on a refused connect)";
            } else if (command == 0x05) {
                fault = Fault::TargetFault;
                how = "FAULT";
            } else if (command == 0x11 || command == 0x04 || command == 0x13) {
                how = "DAP_ERROR (guards success on a refused setting)";
            }
            QTest::addRow("report %d %s: %s", i + 1, qPrintable(reports[i].left(5)), how) << i << fault;
        }
        QTest::newRow("report 13 write refused") << 12 << Fault::WriteFails;
        QTest::newRow("report 17 final WAIT fails, not retried (guards WAIT as success)") << 16 << Fault::Wait;
    }
    void connectStopsAtFailure()
    {
        QFETCH(int, index);
        QFETCH(Fault, fault);
        DapEmulator::InjectAt(index, fault);
        // An expected message that never arrives fails the test, so each one is announced only for
        // the fault that causes it.
        if (fault == Fault::NoReply)
            QTest::ignoreMessage(QtDebugMsg, "ULink读取数据失败!");
        if (fault == Fault::WriteFails)
            QTest::ignoreMessage(QtDebugMsg, "ULink发送数据失败!");
        QVERIFY(!probe.Connect(4000000));
        // The log includes the failing report, even a refused one, so index 12 leaves 13 writes.
        QCOMPARE(DapEmulator::Writes().size(), index + 1);
    }

    // cleanup() closes the probe again afterwards, so CloseULink has to accept one that is already
    // closed.
    void connectWithoutDeviceSendsNothing()
    {
        probe.CloseULink();
        QVERIFY(!probe.Connect(4000000));
        QVERIFY(DapEmulator::Writes().isEmpty());
    }

    void disconnectAndResetAlwaysSucceed_data()
    {
        QTest::addColumn<bool>("answering");
        QTest::newRow("adapter answers") << true;
        QTest::newRow("adapter silent") << false;
    }
    void disconnectAndResetAlwaysSucceed()
    {
        QFETCH(bool, answering);
        if (!answering) {
            // One fault for each of the three reports the two calls send: a silent adapter must
            // not hold back the later ones.
            for (int i = 0; i < 3; ++i)
                DapEmulator::InjectAt(i, Fault::NoReply);
            QTest::ignoreMessage(QtDebugMsg, "ULink读取数据失败!");
            QTest::ignoreMessage(QtDebugMsg, "ULink读取数据失败!");
            QTest::ignoreMessage(QtDebugMsg, "ULink读取数据失败!");
        }
        QVERIFY(probe.Disconnect());
        QVERIFY(probe.ResetTarget());
        QCOMPARE(DapEmulator::Writes(), DapEmulator::Reports({"03", "01 00 00", "0A"}));
    }

private:
    HidProbe probe;
};

PW_TEST_CORE_MAIN(TestHidProbeConnect)
#include "tst_hidprobe_connect.moc"
