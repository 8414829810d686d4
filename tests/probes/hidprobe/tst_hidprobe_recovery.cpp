/*
 * Checks what follows a target fault: the fault signal runs a replay of fixed reports that clears
 * the sticky error, while the failed read itself still returns 0. The signal is wired once, then
 * every test starts with a connected probe and compares the emulator's list of written reports
 * with the expected sequence. Faults are injected by the index of the written report, so the tests
 * can break any chosen step of the replay or of the connect sequence.
 */
#include "probefixture.h"
#include "pwtest.h"
#include "ulinkhandle.h"

#include <QSignalSpy>

using DapEmulator::Fault;
using ProbeReports::WordRead;

namespace {

// Reading here makes the emulator fault by itself, with no injection.
constexpr quint32 Unmapped = 0x10000000;
constexpr quint32 Mapped = DapEmulator::RamBase + 0x20;

// The replay: sticky flags cleared first, then the tabled recovery reports.
const QStringList ReplayReports = QStringList{"08 00 1E 00 00 00"} + ProbeReports::Recover();

} // namespace

// The host wires the fault signal to the replay, once for the whole process.
class TestHidProbeRecovery : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, not per test: each further connect would add another call of the slot, and one
    // fault would then be replayed several times.
    void initTestCase()
    {
        ULinkHandle *handle = ULinkHandle::instance();
        connect(handle, &ULinkHandle::faultDetected, handle, &ULinkHandle::slotFaultDetected);
    }

    void init()
    {
        PROBE_START_CONNECTED(probe);
    }
    void cleanup() { probe.CloseULink(); }

    // The log holds the read and the replay but no second read: recovery repairs the link and does
    // not retry the access.
    void faultIsRecovered()
    {
        QSignalSpy faults(ULinkHandle::instance(), &ULinkHandle::faultDetected);
        QCOMPARE(probe.ReadU32(Unmapped), 0u);
        QCOMPARE(faults.count(), 1);
        QCOMPARE(DapEmulator::Writes(), DapEmulator::Reports(QStringList{WordRead(Unmapped)} + ReplayReports));
        QVERIFY(!DapEmulator::StickyError());
        QVERIFY(!ULinkHandle::instance()->recovering);

        // Starts as false, so the true checked below must have come from ReadU32.
        bool ok = false;
        QCOMPARE(probe.ReadU32(Mapped, &ok), DapEmulator::Word(Mapped));
        QVERIFY(ok);
    }

    // WAIT fails the read, but only its own report is sent.
    void waitIsNotReplayed()
    {
        DapEmulator::InjectNext(Fault::Wait);
        QCOMPARE(probe.ReadU32(Mapped), 0u);
        QCOMPARE(DapEmulator::Writes(), DapEmulator::Reports({WordRead(Mapped)}));
    }

    // A failure inside the replay ends it there; a fault in it does not start another.
    void failureInsideReplay_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<Fault>("fault");
        QTest::newRow("clearing ABORT refused") << 0 << Fault::Refuse;
        QTest::newRow("IDCODE times out") << 1 << Fault::NoReply;
        QTest::newRow("SELECT faults (no nested replay)") << 2 << Fault::TargetFault;
        QTest::newRow("CTRL/STAT read WAIT") << 4 << Fault::Wait;
        QTest::newRow("BASE read faults (no nested replay)") << 8 << Fault::TargetFault;
        QTest::newRow("last SELECT write refused") << 9 << Fault::WriteFails;
    }
    void failureInsideReplay()
    {
        QFETCH(int, step);
        QFETCH(Fault, fault);
        // Report 0 is the faulting read, so replay step n is report n + 1. For step 4 the fault
        // hits report 5, and six reports are expected: the read and replay steps 0 to 4. The
        // failing report counts as written, even when the write is refused.
        DapEmulator::InjectAt(1 + step, fault);
        if (fault == Fault::NoReply)
            QTest::ignoreMessage(QtDebugMsg, "ULink读取数据失败!");
        if (fault == Fault::WriteFails)
            QTest::ignoreMessage(QtDebugMsg, "ULink发送数据失败!");
        QCOMPARE(probe.ReadU32(Unmapped), 0u);
        QCOMPARE(DapEmulator::Writes(),
                 DapEmulator::Reports(QStringList{WordRead(Unmapped)} + ReplayReports.mid(0, step + 1)));
        QVERIFY(!ULinkHandle::instance()->recovering);

        // The guard is released: the next fault gets a whole replay.
        DapEmulator::ClearWrites();
        DapEmulator::InjectNext(Fault::TargetFault);
        QCOMPARE(probe.ReadU32(Mapped), 0u);
        QCOMPARE(DapEmulator::Writes(), DapEmulator::Reports(QStringList{WordRead(Mapped)} + ReplayReports));
        QVERIFY(!DapEmulator::StickyError());
    }

    // A fault in the connect sequence's own recovery part is replayed, and Connect still fails.
    void faultDuringConnect()
    {
        // Drops the connection made by init and empties the log, so that report indexes count from
        // the start of this connect.
        probe.CloseULink();
        DapEmulator::Reset();
        QVERIFY(probe.OpenULink());
        // Indexes start at 0, so reports 0 to 22 are the 23 sent by Connect. The replay begins at
        // 23 and nothing follows it, which shows that Connect stops at the fault.
        DapEmulator::InjectAt(22, Fault::TargetFault);
        QVERIFY(!probe.Connect(4000000));
        QCOMPARE(DapEmulator::Writes().size(), 23 + ReplayReports.size());
        QCOMPARE(DapEmulator::Writes().mid(23), DapEmulator::Reports(ReplayReports));
        QVERIFY(!DapEmulator::StickyError());
    }

private:
    HidProbe probe;
};

PW_TEST_CORE_MAIN(TestHidProbeRecovery)
#include "tst_hidprobe_recovery.moc"
