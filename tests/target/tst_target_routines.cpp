// Every routine run on an emulated Cortex-M0 against modelled flash controllers: the exact
// register trace, the word returned and the interrupt mask around the accesses.

#include "flashharness.h"
#include "pwtest.h"
#include "targettest.h"

#include <QMap>
#include <memory>

using Protocol = FlashHarness::Protocol;

namespace {

// The test's own register map, separate from the one in the harness. The two must agree, or the
// expected traces would name registers that the model does not answer.
struct Block {
    char name;
    quint32 cfg, addr, data, mode; // mode 0: none
};
// Indexed by the block letter minus 'A', the same order as FlashHarness::config.
const Block kBlocks[4] = {
    {'A', 0x00010000, 0x00010004, 0x0001000C, 0},
    {'B', 0x40000400, 0x40000404, 0x4000040C, 0x400000A8},
    {'C', 0x00020000, 0x00020004, 0x0002000C, 0x400000A0},
    {'D', 0x4001A080, 0x4001A084, 0x4001A08C, 0},
};
constexpr quint32 kUidKeyReg = 0x4001A0A8;
// The order counts: index i of a UID read, and word i of the TRIM_ReadUid output, must come from
// entry i.
const quint32 kUidTable[7] = {0x0003FC30, 0x0003FC34, 0x0003FC38, 0x0003FC3C, 0x0003FF20, 0x0003FF10, 0x0003FF00};

// What sets one routine's expected behaviour apart from another's. masked means that PRIMASK is
// set during every register access, aligned that the two low address bits are dropped before use,
// and protocol which address writes must precede the data read.
struct Routine {
    const char *object;
    const char *name;
    char block;
    bool masked;
    bool aligned;
    Protocol protocol;
    bool clearsKey; // writes 0 to the UID key register before returning
};
// informationRead() runs each row with two mode words, two addresses and two mask states, so a new
// row adds eight cases. masked and aligned are independent: HAL_TRIM_ReadMcu26 has only the first,
// Read_Trim of trim_a only the second.
const Routine kRoutines[] = {
    {"hal_trim", "HAL_TRIM_ReadMcu41", 'A', true, true, Protocol::Keyed, false},
    {"hal_trim", "HAL_TRIM_ReadMcu17", 'B', true, true, Protocol::Keyed, false},
    {"hal_trim", "HAL_TRIM_ReadMcu38", 'C', true, true, Protocol::Keyed, false},
    {"hal_trim", "HAL_TRIM_ReadMcu84", 'B', true, true, Protocol::Keyed, false},
    {"hal_trim", "HAL_TRIM_ReadMcu26", 'C', true, false, Protocol::Keyed, false},
    {"hal_trim", "HAL_TRIM_ReadMcu73", 'D', true, true, Protocol::Keyed, true},
    {"trim_uid", "TRIM_Read", 'D', true, true, Protocol::Keyed, false},
    {"nvr_trim_b", "Read_Trim", 'B', false, false, Protocol::Keyed, false},
    {"nvr_trim_b", "Read_NVR", 'B', false, false, Protocol::Plain, false},
    {"nvr_trim_c", "Read_NVR", 'C', false, false, Protocol::Plain, false},
    {"nvr_trim_c", "Read_Trim", 'C', false, false, Protocol::Keyed, false},
    {"trim_c", "TRIM_Read", 'C', false, false, Protocol::Keyed, false},
    {"trim_a", "Read_Trim", 'A', false, true, Protocol::Keyed, false},
};

// Uses the same Text() as the trace, so the two formats cannot drift apart. The size is fixed at
// 4, so a byte or halfword access gives a different text and fails; the mask is not in the text
// and needs CheckPrimask().
QString R(quint32 address, quint32 value)
{
    return FlashAccess{false, address, 4, value, false}.Text();
}

// The counterpart of R() for a store.
QString W(quint32 address, quint32 value)
{
    return FlashAccess{true, address, 4, value, false}.Text();
}

// Configuration values before a call: distinct per block, so a stray access shows.
quint32 InitialConfig(int block, bool bit11, bool bit7)
{
    // The block number changes the top digit: block 0 starts from 0x5A5A2073, block 3 from
    // 0x6A5A2073. Bits 11 and 7 are clear in all four, so they are set only on request.
    quint32 value = 0x5A5A2073u ^ (quint32(block) << 28);
    if (bit11)
        value |= 0x800;
    if (bit7)
        value |= 0x80;
    return value;
}

} // namespace

class TestTargetRoutines : public QObject
{
    Q_OBJECT

    FlashHarness::Guards guards;
    // Parsed images, shared by the rows of all tests. A FlashHarness refers to its ElfFile, so
    // entries must stay here while a harness is in use.
    QMap<QString, std::shared_ptr<ElfFile>> images;

    // Gives each caller a new harness, with fresh registers and RAM, on the cached image.
    std::unique_ptr<FlashHarness> Harness(const QString &object, const FlashHarness::Guards &g)
    {
        if (!images.contains(object)) {
            auto elf = std::make_shared<ElfFile>();
            QString error;
            // A failed load only warns, and its result is cached too. A file that cannot be opened
            // leaves an empty image: the harness still starts, and Call() then reports that the
            // function is missing.
            if (!elf->Load(TargetTest::ImagePath(object), &error))
                qWarning("%s", qPrintable(error));
            images.insert(object, elf);
        }
        return std::make_unique<FlashHarness>(*images.value(object), g);
    }

    // The interrupt mask at every access: set throughout for masked routines, else as called.
    static void CheckPrimask(const FlashHarness &h, bool masked, bool initial)
    {
        for (const FlashAccess &a : h.trace)
            QVERIFY2(a.primask == (masked || initial), qPrintable(QStringLiteral("PRIMASK wrong at ") + a.Text()));
        // The mask must come back as the caller had it; a routine that simply enabled interrupts
        // at its end would fail the rows with primask set.
        QCOMPARE(h.primaskAfter, initial);
    }

private slots:
    void initTestCase()
    {
        guards.unlock = TargetTest::BuildValue("PW_TRIM_UNLOCK_WORD");
        guards.relock = TargetTest::BuildValue("PW_TRIM_RELOCK_WORD");
        guards.uidKey = TargetTest::BuildValue("PW_TRIM_UID_KEY");
        // BuildValue() answers 0 for a variable that is unset or malformed. Failing here keeps the
        // tests from running with guards that the images were not built with.
        QVERIFY(guards.unlock != 0 && guards.relock != 0 && guards.uidKey != 0);
    }

    void informationRead_data()
    {
        QTest::addColumn<int>("routine");
        QTest::addColumn<quint32>("modeWord");
        QTest::addColumn<quint32>("address");
        QTest::addColumn<bool>("primask");
        for (int i = 0; i < int(std::size(kRoutines)); ++i) {
            // 1 is the one mode word that asks for a clear bit 11. 0x5A stands for the others, and
            // shows that the routine compares with 1 and not merely with zero.
            for (quint32 mode : {1u, 0x5Au}) {
                // 0x0003F813 becomes 0x0003F810 in an aligning routine and is passed on unchanged
                // by the others.
                for (quint32 address : {0x0003F810u, 0x0003F813u}) {
                    for (bool primask : {false, true}) {
                        QTest::addRow("%s %s mode=%u %s primask=%d", kRoutines[i].object, kRoutines[i].name, mode,
                                      address & 3 ? "unaligned" : "aligned", int(primask))
                            << i << mode << address << primask;
                    }
                }
            }
        }
    }
    // Builds the complete register trace that the routine's table row calls for and compares it
    // with the recorded one. The sequence is: mode word if the block has one, configuration set
    // for the read, unlock, address, data, relock, configuration restored with bit 11 clear.
    void informationRead()
    {
        QFETCH(int, routine);
        QFETCH(quint32, modeWord);
        QFETCH(quint32, address);
        QFETCH(bool, primask);
        const Routine &r = kRoutines[routine];
        const int b = r.block - 'A';
        const Block &blk = kBlocks[b];

        auto h = Harness(QString::fromLatin1(r.object), guards);
        QVERIFY2(h->ok(), qPrintable(h->error));
        // Bit 11 starts out equal to primask, which covers both starting states without doubling
        // the rows.
        for (int i = 0; i < 4; ++i)
            h->config[i] = InitialConfig(i, primask, true);
        h->modeWordB = modeWord;
        h->modeWordC = modeWord;
        h->protocol = r.protocol;

        quint32 result = 0;
        QVERIFY2(h->Call(QString::fromLatin1(r.name), address, primask, &result), qPrintable(h->error));

        const quint32 used = r.aligned ? address & ~3u : address;
        const quint32 c0 = InitialConfig(b, primask, true);
        // For block B with primask set, c0 is 0x4A5A28F3. Mode word 1 makes c1 0x4A5A20F3; with
        // 0x5A, c1 equals c0 because bit 11 was already set.
        const quint32 c1 = (blk.mode && modeWord == 1) ? c0 & ~0x800u : c0 | 0x800u;
        QStringList expected;
        if (blk.mode)
            expected << R(blk.mode, modeWord);
        expected << R(blk.cfg, c0) << W(blk.cfg, c1);
        if (r.protocol == Protocol::Keyed)
            expected << W(blk.addr, guards.unlock);
        // The model answers this word only if the steps before it followed the protocol; otherwise
        // the line would show kMarker.
        expected << W(blk.addr, used) << R(blk.data, FlashHarness::InfoWord(r.block, used));
        if (r.protocol == Protocol::Keyed)
            expected << W(blk.addr, guards.relock);
        // The register is read afresh before the final write. That write happens even when c1
        // already has bit 11 clear.
        expected << R(blk.cfg, c1) << W(blk.cfg, c1 & ~0x800u);
        if (r.clearsKey)
            expected << W(kUidKeyReg, 0);

        QCOMPARE(h->TraceText(), expected);
        QCOMPARE(result, FlashHarness::InfoWord(r.block, used));
        // Bit 11 ends clear even if it was set before the call; the other bits return to their
        // starting values.
        QCOMPARE(h->config[b], c0 & ~0x800u);
        // The other blocks must keep their starting values.
        for (int i = 0; i < 4; ++i)
            if (i != b)
                QCOMPARE(h->config[i], InitialConfig(i, primask, true));
        CheckPrimask(*h, r.masked, primask);
    }

    // These arguments have bit 31 set and carry the table index in the low three bits. Index 7
    // fits those bits but lies past the seven entries; the other refused rows each set one stray
    // bit in between (3, 17 or 30).
    void mcu73Uid_data()
    {
        QTest::addColumn<quint32>("argument");
        QTest::addColumn<int>("index"); // -1: refused
        QTest::addColumn<bool>("bit11");
        QTest::addColumn<bool>("primask");
        for (bool primask : {false, true}) {
            const char *p = primask ? "primask=1" : "primask=0";
            QTest::addRow("index 0, %s", p) << 0x80000000u << 0 << true << primask;
            QTest::addRow("index 6, %s", p) << 0x80000006u << 6 << false << primask;
            QTest::addRow("index 3, bit 11 clear, %s", p) << 0x80000003u << 3 << false << primask;
            QTest::addRow("index 7 refused, %s", p) << 0x80000007u << -1 << true << primask;
            QTest::addRow("bit 3 set refused, %s", p) << 0x80000008u << -1 << true << primask;
            QTest::addRow("bit 30 set refused, %s", p) << 0xC0000001u << -1 << false << primask;
            QTest::addRow("bit 17 set refused, %s", p) << 0x80020002u << -1 << true << primask;
        }
    }
    // Covers the UID branch of HAL_TRIM_ReadMcu73, the routine that informationRead() runs with
    // plain addresses.
    void mcu73Uid()
    {
        QFETCH(quint32, argument);
        QFETCH(int, index);
        QFETCH(bool, bit11);
        QFETCH(bool, primask);
        const Block &d = kBlocks[3];
        auto h = Harness(QStringLiteral("hal_trim"), guards);
        QVERIFY2(h->ok(), qPrintable(h->error));
        for (int i = 0; i < 4; ++i)
            h->config[i] = InitialConfig(i, bit11, false);
        h->protocol = Protocol::Uid;

        // Starts as 1, so the 0 expected of a refused argument must come from the routine.
        quint32 result = 1;
        QVERIFY2(h->Call(QStringLiteral("HAL_TRIM_ReadMcu73"), argument, primask, &result), qPrintable(h->error));

        const quint32 c0 = InitialConfig(3, bit11, false);
        QStringList expected;
        // A refused argument must not touch block D at all: its trace is the key register write
        // below and nothing else.
        if (index >= 0) {
            const quint32 at = kUidTable[index];
            expected << R(d.cfg, c0) << W(d.cfg, c0 | 0x80) << W(kUidKeyReg, guards.uidKey) << W(d.addr, at)
                     << R(d.data, FlashHarness::UidWord(at)) << R(d.cfg, c0 | 0x80) << W(d.cfg, c0);
        }
        // Expected on both paths, so the key does not stay in the register after a refusal either.
        expected << W(kUidKeyReg, 0);
        QCOMPARE(h->TraceText(), expected);
        QCOMPARE(result, index >= 0 ? FlashHarness::UidWord(kUidTable[index]) : 0u);
        QCOMPARE(h->config[3], c0); // bit 11 as found, bit 7 clear
        QCOMPARE(h->keyRegister, 0u);
        CheckPrimask(*h, true, primask);
    }

    void readUid_data()
    {
        QTest::addColumn<bool>("primask");
        QTest::addColumn<bool>("bit11");
        QTest::newRow("primask=0, bit 11 clear") << false << false;
        QTest::newRow("primask=1, bit 11 set") << true << true;
    }
    // Checks that TRIM_ReadUid stores the seven UID words at the address it is given, and nothing
    // in the word behind them.
    void readUid()
    {
        QFETCH(bool, primask);
        QFETCH(bool, bit11);
        const Block &d = kBlocks[3];
        auto h = Harness(QStringLiteral("trim_uid"), guards);
        QVERIFY2(h->ok(), qPrintable(h->error));
        // Bit 7 starts out set here, unlike in mcu73Uid(), so the test sees the routine clear it
        // rather than put it back.
        for (int i = 0; i < 4; ++i)
            h->config[i] = InitialConfig(i, bit11, true);
        h->protocol = Protocol::Uid;
        // Near the bottom of RAM, far from the stack, which starts at the top.
        const quint32 out = FlashHarness::kRam + 0x100;
        // Eight words are filled for seven results; the last one is the guard checked further
        // down.
        for (int i = 0; i < 8; ++i)
            h->WriteRam(out + 4 * quint32(i), 0xCCCCCCCC);

        QVERIFY2(h->Call(QStringLiteral("TRIM_ReadUid"), out, primask, nullptr), qPrintable(h->error));

        const quint32 c0 = InitialConfig(3, bit11, true);
        const quint32 cleared = c0 & ~0x80u;
        QStringList expected;
        // Only the first pass finds bit 7 set. With bit 11 clear the register reads 0x6A5A20F3 at
        // first and 0x6A5A2073 in the six later passes.
        quint32 before = c0;
        for (quint32 at : kUidTable) {
            expected << R(d.cfg, before) << W(d.cfg, before | 0x80) << W(kUidKeyReg, guards.uidKey) << W(d.addr, at)
                     << R(d.data, FlashHarness::UidWord(at)) << R(d.cfg, before | 0x80) << W(d.cfg, cleared);
            before = cleared;
        }
        // The key is written for each word but cleared only once, after the last.
        expected << W(kUidKeyReg, 0);
        QCOMPARE(h->TraceText(), expected);
        for (int i = 0; i < 7; ++i)
            QCOMPARE(h->ReadRam(out + 4 * quint32(i)), FlashHarness::UidWord(kUidTable[i]));
        // 28 bytes is the offset of the eighth word, which must still hold its fill pattern.
        QCOMPARE(h->ReadRam(out + 28), 0xCCCCCCCCu);
        QCOMPARE(h->config[3], cleared);
        CheckPrimask(*h, true, primask);
    }

    // The model must refuse a read whose guards differ, or the tables above would prove nothing.
    void harnessRefusesWrongGuards()
    {
        // Only the model gets the altered guards; the routine still sends the ones it was built
        // with. Flipping one bit makes sure that they differ.
        FlashHarness::Guards wrong = guards;
        wrong.unlock ^= 1;
        wrong.uidKey ^= 1;
        auto h = Harness(QStringLiteral("hal_trim"), wrong);
        QVERIFY2(h->ok(), qPrintable(h->error));
        quint32 result = 0;
        // A refused read is not a failed call: the routine returns normally and hands on the
        // marker it found in the data register.
        QVERIFY(h->Call(QStringLiteral("HAL_TRIM_ReadMcu41"), 0x0003F810, false, &result));
        QCOMPARE(result, FlashHarness::kMarker);
        // The same harness can be used again because Call() empties the address writes left by the
        // first routine.
        h->protocol = Protocol::Uid;
        QVERIFY(h->Call(QStringLiteral("HAL_TRIM_ReadMcu73"), 0x80000001, false, &result));
        QCOMPARE(result, FlashHarness::kMarker);
    }
};

PW_TEST_CORE_MAIN(TestTargetRoutines)
#include "tst_target_routines.moc"
