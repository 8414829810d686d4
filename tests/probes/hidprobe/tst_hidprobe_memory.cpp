/*
 * Checks memory access at both ends: the exact reports sent, and the bytes that reach the caller's
 * buffer or the target's RAM. Data rows pair a call with the reports it should cause, spelled with
 * the ProbeReports helpers, and the test functions make the call and compare. Every test starts
 * just after Connect with an empty log, because the expected lists hold only the reports of the
 * call under test.
 */
#include "probefixture.h"
#include "pwtest.h"

#include <QVector>

#include <cstring>

using namespace ProbeReports;

namespace {

// 0x20000100 is far enough from a 1 KiB boundary that the 64-byte read from it needs a single TAR
// write.
constexpr quint32 Base = DapEmulator::RamBase + 0x100;

QByteArray TargetBytes(quint32 address, int length)
{
    QByteArray bytes;
    // Gathers whole words from the aligned address, low byte first, until offset and length are
    // covered; mid() then drops the offset. Base + 1 with length 4 needs 5 bytes, so two words are
    // read and bytes 1 to 4 kept.
    for (quint32 a = address & ~3u; bytes.size() < length + int(address & 3); a += 4) {
        const quint32 w = DapEmulator::Word(a);
        for (int i = 0; i < 4; ++i)
            bytes.append(char(w >> (8 * i)));
    }
    return bytes.mid(int(address & 3), length);
}

} // namespace

class TestHidProbeMemory : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        PROBE_START_CONNECTED(probe);
    }
    void cleanup() { probe.CloseULink(); }

    // The report lists show how ReadMem picks its path: up to 4 bytes take one report that sets
    // TAR and reads DRW, while longer reads set TAR and then fetch blocks. Lengths round up to
    // whole words, so 5 bytes ask for 2, and length 0 still reads one.
    void readMem_data()
    {
        QTest::addColumn<quint32>("address");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QStringList>("reports");
        QTest::newRow("length -1 sends and copies nothing") << Base << -1 << false << QStringList();
        QTest::newRow("length 0") << Base << 0 << true << QStringList{WordRead(Base)};
        QTest::newRow("length 1") << Base << 1 << true << QStringList{WordRead(Base)};
        QTest::newRow("length 4") << Base << 4 << true << QStringList{WordRead(Base)};
        QTest::newRow("length 5") << Base << 5 << true << QStringList{TarWrite(Base), BlockRead(2)};
        QTest::newRow("length 60") << Base << 60 << true << QStringList{TarWrite(Base), BlockRead(15)};
        // 64 bytes are 16 words, one more than fit in a 64-byte reply behind its 4 header bytes.
        QTest::newRow("length 64") << Base << 64 << true
                                   << QStringList{TarWrite(Base), BlockRead(15), BlockRead(1)};
        const quint32 nearEdge = DapEmulator::RamBase + 0x3F0;
        // TAR is only sure to increment within its low 10 bits, so a block must end at a 1 KiB
        // boundary. From 0x200003F0 that leaves 4 words before 0x20000400 and 12 after it.
        QTest::newRow("across 1 KiB rewrites TAR (guards auto-increment wrap)")
            << nearEdge << 64 << true
            << QStringList{TarWrite(nearEdge), BlockRead(4), TarWrite(nearEdge + 0x10), BlockRead(12)};
        const quint32 longStart = DapEmulator::RamBase + 0x7F8;
        QTest::newRow("1 KiB plus, two boundaries") << longStart << 1040 << true
            << [&] {
                   // 1040 bytes are 260 words: 2 up to 0x20000800, then 256 as 17 blocks of 15
                   // plus 1, then 2 from 0x20000C00.
                   QStringList r{TarWrite(longStart), BlockRead(2), TarWrite(longStart + 8)};
                   for (int i = 0; i < 17; ++i)
                       r << BlockRead(15);
                   r << BlockRead(1) << TarWrite(longStart + 0x408) << BlockRead(2);
                   return r;
               }();
        QTest::newRow("unmapped word fails") << 0x10000000u << 4 << false << QStringList{WordRead(0x10000000)};
        QTest::newRow("unmapped block fails") << 0x10000000u << 8 << false
                                              << QStringList{TarWrite(0x10000000), BlockRead(2)};
    }
    void readMem()
    {
        QFETCH(quint32, address);
        QFETCH(int, length);
        QFETCH(bool, result);
        QFETCH(QStringList, reports);

        const int guard = 8;
        // The 0xCC bytes on either side catch stray writes: a 5-byte read fetches 8 bytes from the
        // target, and the last 3 must not spill past the length.
        QByteArray buffer(qMax(length, 0) + 2 * guard, char(0xCC));
        QCOMPARE(probe.ReadMem(address, length, buffer.data() + guard), result);
        QCOMPARE(DapEmulator::Writes(), DapEmulator::Reports(reports));

        // A failed read must leave the buffer untouched, so nothing counts as copied and all of it
        // is checked for 0xCC.
        const int copied = result ? qMax(length, 0) : 0;
        QCOMPARE(buffer.mid(guard, copied), TargetBytes(address, copied));
        QCOMPARE(buffer.mid(guard + copied), QByteArray(buffer.size() - guard - copied, char(0xCC)));
        QCOMPARE(buffer.left(guard), QByteArray(guard, char(0xCC)));
    }

    void narrowReadsReturnLowPart()
    {
        DapEmulator::SetWord(Base, 0x11223344);
        bool ok = false;
        QCOMPARE(probe.ReadU8(Base, &ok), quint8(0x44));
        QVERIFY(ok);
        QCOMPARE(probe.ReadU16(Base, &ok), quint16(0x3344));
        QVERIFY(ok);
        QCOMPARE(probe.ReadU32(Base, &ok), 0x11223344u);
        QVERIFY(ok);
        QCOMPARE(probe.ReadU32(Base), 0x11223344u);
        // Each call costs one full word read, whatever its width.
        QCOMPARE(DapEmulator::Writes().size(), 4);
        QCOMPARE(DapEmulator::Writes().first(), DapEmulator::Report(WordRead(Base).toLatin1()));
    }

    void failedReadGivesZero()
    {
        QCOMPARE(probe.ReadU32(Base), DapEmulator::Word(Base));
        bool ok = true;
        QCOMPARE(probe.ReadU32(0x10000000, &ok), 0u);
        QVERIFY(!ok);
        QCOMPARE(probe.ReadU8(0x10000000), quint8(0));
    }

    void writes_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<quint32>("address");
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QStringList>("reports");
        QTest::addColumn<QVector<quint32>>("words");
        // Narrow writes replace all four bytes: 0xA5 leaves 0x000000A5, and the neighbouring bytes
        // are lost.
        QTest::newRow("WriteU8 writes the whole word")
            << "u8" << Base << QByteArray::fromHex("A5") << true << QStringList{WordWrite(Base, 0xA5)}
            << QVector<quint32>{0xA5};
        QTest::newRow("WriteU16") << "u16" << Base << QByteArray::fromHex("3412") << true
                                  << QStringList{WordWrite(Base, 0x1234)} << QVector<quint32>{0x1234};
        QTest::newRow("WriteU32") << "u32" << Base << QByteArray::fromHex("78563412") << true
                                  << QStringList{WordWrite(Base, 0x12345678)} << QVector<quint32>{0x12345678};
        QTest::newRow("WriteMem 10 bytes, last word zero-filled")
            << "mem" << Base << QByteArray::fromHex("00112233445566778899") << true
            << QStringList{WordWrite(Base, 0x33221100), WordWrite(Base + 4, 0x77665544),
                           WordWrite(Base + 8, 0x00009988)}
            << QVector<quint32>{0x33221100, 0x77665544, 0x00009988};
        QTest::newRow("WriteMem 0 bytes") << "mem" << Base << QByteArray() << true << QStringList()
                                          << QVector<quint32>();
        // The first word lands at 0x20003FFC, the last in RAM; the second, at 0x20004000, fails
        // and the third is never sent. The word already written stays.
        QTest::newRow("WriteMem stops at the first failure")
            << "mem" << DapEmulator::RamBase + DapEmulator::RamSize - 4 << QByteArray(12, 'x') << false
            << QStringList{WordWrite(DapEmulator::RamBase + DapEmulator::RamSize - 4, 0x78787878),
                           WordWrite(DapEmulator::RamBase + DapEmulator::RamSize, 0x78787878)}
            << QVector<quint32>{0x78787878};
        QTest::newRow("WriteU32 unmapped") << "u32" << 0x10000000u << QByteArray(4, '\0') << false
                                           << QStringList{WordWrite(0x10000000, 0)} << QVector<quint32>();
    }
    void writes()
    {
        QFETCH(QString, call);
        QFETCH(quint32, address);
        QFETCH(QByteArray, source);
        QFETCH(bool, result);
        QFETCH(QStringList, reports);
        QFETCH(QVector<quint32>, words);

        quint32 value = 0;
        // value starts at zero, so a short source is zero-extended; on a little-endian host the
        // bytes 34 12 become 0x1234.
        std::memcpy(&value, source.constData(), size_t(qMin(source.size(), 4)));
        bool done = false;
        if (call == "u8")
            done = probe.WriteU8(address, quint8(value));
        else if (call == "u16")
            done = probe.WriteU16(address, quint16(value));
        else if (call == "u32")
            done = probe.WriteU32(address, value);
        else
            done = probe.WriteMem(address, source.size(), source.data());
        QCOMPARE(done, result);
        QCOMPARE(DapEmulator::Writes(), DapEmulator::Reports(reports));
        for (int i = 0; i < words.size(); ++i)
            QCOMPARE(DapEmulator::Word(address + quint32(4 * i)), words[i]);
    }

    void badArgumentsSendNothing()
    {
        char buffer[8] = {};
        QVERIFY(!probe.WriteMem(Base, -4, buffer));
        QVERIFY(!probe.WriteMem(Base, 4, nullptr));
        QVERIFY(!probe.ReadMem(Base, 4, nullptr));
        // 64 bytes would take the block path, so a null buffer has to be refused on both read
        // paths.
        QVERIFY(!probe.ReadMem(Base, 64, nullptr));
        QVERIFY(DapEmulator::Writes().isEmpty());
    }

    void readIdCodeAndDoTest()
    {
        QCOMPARE(probe.ReadIdCode(), DapEmulator::IdCode);
        QTest::ignoreMessage(QtDebugMsg, "ULinkHandle::DoTest()");
        probe.DoTest();
        // The first report comes from ReadIdCode, the other two from DoTest.
        QCOMPARE(DapEmulator::Writes(),
                 DapEmulator::Reports({"05 00 01 02", TarWrite(0x20000018), BlockRead(10)}));
    }

private:
    HidProbe probe;
};

PW_TEST_CORE_MAIN(TestHidProbeMemory)
#include "tst_hidprobe_memory.moc"
