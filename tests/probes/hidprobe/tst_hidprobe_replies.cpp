/*
 * Checks how HidProbe treats odd, late, short and failing replies in single word reads, small
 * memory reads, IDCODE reads and block reads. Most tests first do a good read, then inject one
 * fault and read again, so that data left over from the first exchange would show up as a wrong
 * result. Failures must give 0 or an untouched buffer, and replies that can still be matched to
 * their request must succeed. The fault signal is only counted here, not wired to the replay.
 */
#include "probefixture.h"
#include "pwtest.h"
#include "ulinkhandle.h"

#include <QSignalSpy>

#include <cstring>

using DapEmulator::Fault;

namespace {

// Two different addresses, so a word left over from the first read can be told from the one asked
// for.
constexpr quint32 Primed = DapEmulator::RamBase + 0x40;
constexpr quint32 Target = DapEmulator::RamBase + 0x80;

// Must run before the exchange, because QTest only matches messages that come after the call. It
// also fails a test whose announced message never comes, so only the faults that log something are
// listed.
void ExpectLog(Fault fault)
{
    if (fault == Fault::NoReply || fault == Fault::NonEcho || fault == Fault::LateReply)
        QTest::ignoreMessage(QtDebugMsg, "ULink读取数据失败!");
    if (fault == Fault::WriteFails)
        QTest::ignoreMessage(QtDebugMsg, "ULink发送数据失败!");
}

} // namespace

class TestHidProbeReplies : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        PROBE_START_CONNECTED(probe);
    }
    void cleanup() { probe.CloseULink(); }

    // Shared by three tests; those that have no use for faultSignals simply do not fetch it.
    void replyTable_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("faultSignals");
        QTest::newRow("frame split over two reads") << Fault::SplitFrame << true << 0;
        QTest::newRow("foreign frame and reply in one read") << Fault::TwoFrames << true << 0;
        // A reply that does not echo the request is skipped and reading goes on. If no echo
        // follows, as in the NonEcho row, the exchange ends with the same message as a time-out.
        QTest::newRow("non-echo then late echo") << Fault::NonEchoThenEcho << true << 0;
        QTest::newRow("count beyond the frame is clamped") << Fault::CountTooLarge << true << 0;
        QTest::newRow("non-echo only fails (guards stale success)") << Fault::NonEcho << false << 0;
        QTest::newRow("short count fails (guards aborted transfer)") << Fault::ShortCount << false << 0;
        QTest::newRow("final WAIT fails without fault signal") << Fault::Wait << false << 0;
        QTest::newRow("FAULT fails and signals") << Fault::TargetFault << false << 1;
        QTest::newRow("no acknowledge fails and signals") << Fault::NoAck << false << 1;
        QTest::newRow("time-out") << Fault::NoReply << false << 0;
        QTest::newRow("write failure") << Fault::WriteFails << false << 0;
    }
    // A word read after a good one: a failure must not hand back the earlier word.
    void replyTable()
    {
        QFETCH(Fault, fault);
        QFETCH(bool, ok);
        QFETCH(int, faultSignals);
        QSignalSpy faults(ULinkHandle::instance(), &ULinkHandle::faultDetected);

        QCOMPARE(probe.ReadU32(Primed), DapEmulator::Word(Primed));
        DapEmulator::InjectNext(fault);
        ExpectLog(fault);
        // Starts as the opposite of the expected value, so a flag that ReadU32 leaves unset fails
        // the check.
        bool done = !ok;
        QCOMPARE(probe.ReadU32(Target, &done), ok ? DapEmulator::Word(Target) : 0u);
        QCOMPARE(done, ok);
        QCOMPARE(faults.count(), faultSignals);
        // One report for each read: neither a bad reply nor a signalled fault leads to a retry or
        // a replay.
        QCOMPARE(DapEmulator::Writes().size(), 2);
    }

    void readMemUpToFourBytes_data() { replyTable_data(); }
    void readMemUpToFourBytes()
    {
        QFETCH(Fault, fault);
        QFETCH(bool, ok);
        QCOMPARE(probe.ReadU32(Primed), DapEmulator::Word(Primed));
        DapEmulator::InjectNext(fault);
        ExpectLog(fault);
        // The filler shows which bytes were written. Three bytes are asked for, so the fourth must
        // keep 0xCC in every row, and on failure all four must. The low byte comes first: a word
        // 0x44332211 gives 11 22 33 CC.
        quint8 bytes[4] = {0xCC, 0xCC, 0xCC, 0xCC};
        QCOMPARE(probe.ReadMem(Target, 3, bytes), ok);
        const quint32 word = DapEmulator::Word(Target);
        const quint8 expected[4] = {ok ? quint8(word) : quint8(0xCC), ok ? quint8(word >> 8) : quint8(0xCC),
                                    ok ? quint8(word >> 16) : quint8(0xCC), 0xCC};
        QCOMPARE(QByteArray(reinterpret_cast<char *>(bytes), 4),
                 QByteArray(reinterpret_cast<const char *>(expected), 4));
    }

    void readIdCode_data() { replyTable_data(); }
    void readIdCode()
    {
        QFETCH(Fault, fault);
        QFETCH(bool, ok);
        // Both reads would give the same value, so only the 0 expected on failure shows that the
        // earlier IDCODE was not handed back.
        QCOMPARE(probe.ReadIdCode(), DapEmulator::IdCode);
        DapEmulator::InjectNext(fault);
        ExpectLog(fault);
        QCOMPARE(probe.ReadIdCode(), ok ? DapEmulator::IdCode : 0u);
    }

    // 64 bytes: TAR write, a block of 15 words, a block of 1 word; a fault in any of them.
    void blockRead_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("sent");
        QTest::newRow("TAR write fails") << 0 << Fault::NoReply << false << 1;
        QTest::newRow("first block times out") << 1 << Fault::NoReply << false << 2;
        QTest::newRow("second block times out") << 2 << Fault::NoReply << false << 3;
        QTest::newRow("second block without echo (guards stale payload)") << 2 << Fault::NonEcho << false << 3;
        QTest::newRow("first block short (guards short copy)") << 1 << Fault::ShortCount << false << 2;
        QTest::newRow("first block WAIT") << 1 << Fault::Wait << false << 2;
        QTest::newRow("second block FAULT") << 2 << Fault::TargetFault << false << 3;
        QTest::newRow("second block write refused") << 2 << Fault::WriteFails << false << 3;
        QTest::newRow("first block claims too much") << 1 << Fault::CountTooLarge << true << 3;
        QTest::newRow("second block split") << 2 << Fault::SplitFrame << true << 3;
        QTest::newRow("second block after a foreign frame") << 2 << Fault::TwoFrames << true << 3;
    }
    void blockRead()
    {
        QFETCH(int, index);
        QFETCH(Fault, fault);
        QFETCH(bool, ok);
        QFETCH(int, sent);
        const quint32 address = DapEmulator::RamBase + 0x200;
        // Fills any reply buffer with a block from another address, so a stale payload cannot pass
        // for the right data. Clearing the log afterwards makes the TAR write of the tested read
        // report 0.
        QByteArray primed(64, '\0');
        QVERIFY(probe.ReadMem(address + 0x100, primed.size(), primed.data()));
        DapEmulator::ClearWrites();

        DapEmulator::InjectAt(index, fault);
        ExpectLog(fault);
        QByteArray buffer(64, char(0xCC));
        QCOMPARE(probe.ReadMem(address, buffer.size(), buffer.data()), ok);
        QCOMPARE(DapEmulator::Writes().size(), sent);
        // On failure the whole buffer must keep its filler. When the second block fails, the 60
        // bytes already received in the first must not have been copied out.
        QByteArray expected(64, char(0xCC));
        if (ok) {
            for (int i = 0; i < 16; ++i) {
                // 64 bytes are 16 words, so i = 15 checks the single word of the second block, at
                // offset 60.
                const quint32 w = DapEmulator::Word(address + quint32(4 * i));
                std::memcpy(expected.data() + 4 * i, &w, 4);
            }
        }
        QCOMPARE(buffer, expected);
    }

    // A reply that arrives after its exchange gave up must not answer the next one.
    void lateReplyIsNotTakenForTheNext()
    {
        // The first read gives up and its reply turns up afterwards. The second read must pass
        // over that reply and return the word at Target, not the one at Primed.
        DapEmulator::InjectNext(Fault::LateReply);
        ExpectLog(Fault::LateReply);
        bool ok = true;
        QCOMPARE(probe.ReadU32(Primed, &ok), 0u);
        QVERIFY(!ok);
        QCOMPARE(probe.ReadU32(Target, &ok), DapEmulator::Word(Target));
        QVERIFY(ok);
    }

    void readTimeOutIsFiveSeconds()
    {
        DapEmulator::InjectNext(Fault::NoReply);
        ExpectLog(Fault::NoReply);
        QCOMPARE(probe.ReadU32(Primed), 0u);
        const QList<int> timeouts = DapEmulator::ReadTimeouts();
        QVERIFY(!timeouts.isEmpty());
        // The check is a range, not an exact value: 4990 ms passes, while 4000 or 5001 fails.
        QVERIFY2(timeouts.last() > 4000 && timeouts.last() <= 5000, qPrintable(QString::number(timeouts.last())));
    }

private:
    // Shared by all tests; init connects it and cleanup closes it, so each row gets a fresh
    // connection.
    HidProbe probe;
};

PW_TEST_CORE_MAIN(TestHidProbeReplies)
#include "tst_hidprobe_replies.moc"
