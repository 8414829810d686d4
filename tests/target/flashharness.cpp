/*
 * Runs routines of an ARM image in Unicorn and models the four flash-controller blocks they talk
 * to. The constructor maps code, a return page, RAM and the register pages; Call() starts a
 * routine, whose loads and stores on the register pages arrive through MmioRead() and MmioWrite()
 * in Read() and Write(). Those log to trace and keep the register state, from which DataWord()
 * decides whether a data read earns the real word or kMarker. Register state and RAM carry over
 * between calls, while the trace and the pending address writes start empty.
 */
#include "flashharness.h"

#include <elf.h>
#include <unicorn/unicorn.h>

#include <algorithm>

namespace {

struct BlockRegs {
    char name;
    quint32 cfg, addr, data;
};
// The position is the index into config and addressWrites, so the order A to D must stay.
const BlockRegs kBlocks[4] = {
    {'A', 0x00010000, 0x00010004, 0x0001000C},
    {'B', 0x40000400, 0x40000404, 0x4000040C},
    {'C', 0x00020000, 0x00020004, 0x0002000C},
    {'D', 0x4001A080, 0x4001A084, 0x4001A08C},
};
// The mode words are inputs set by the test: a routine's write to them is traced but changes
// nothing.
constexpr quint32 kModeB = 0x400000A8;
constexpr quint32 kModeC = 0x400000A0;
constexpr quint32 kUidKey = 0x4001A0A8;
constexpr quint32 kInfoBit = 0x800;
constexpr quint32 kUidBit = 0x80;
const quint32 kUidTable[7] = {0x0003FC30, 0x0003FC34, 0x0003FC38, 0x0003FC3C, 0x0003FF20, 0x0003FF10, 0x0003FF00};

// The 4 KiB pages that hold the modelled registers.
const quint32 kMmioPages[] = {0x00010000, 0x00020000, 0x40000000, 0x4001A000};

} // namespace

// Unicorn hands the callbacks an offset within a mapping, so each page needs its base, and the
// static functions need the harness.
struct FlashHarness::Region {
    FlashHarness *harness;
    quint32 base;
};

// A four-byte write reads "W32 0x40000404 = 0x12345678". The interrupt mask is left out, so
// comparing texts does not check it.
QString FlashAccess::Text() const
{
    return QString::asprintf("%c%u 0x%08X = 0x%08X", write ? 'W' : 'R', size * 8, address, value);
}

// Keeps a reference to image, which must outlive the harness. Failures do not throw: they leave a
// text in error, and Call() then refuses to run.
FlashHarness::FlashHarness(const ElfFile &image, const Guards &guards)
    : image(image)
    , guards(guards)
{
    uc_engine *engine = nullptr;
    if (uc_open(UC_ARCH_ARM, uc_mode(UC_MODE_THUMB | UC_MODE_MCLASS), &engine) != UC_ERR_OK) {
        error = QStringLiteral("unicorn: cannot open an ARM M-class engine");
        return;
    }
    uc = engine;
    uc_ctl_set_cpu_model(uc, UC_CPU_ARM_CORTEX_M0);

    // err holds the first failure; the later steps run only while it is UC_ERR_OK, and the end
    // turns it into one message.
    uc_err err = uc_mem_map(uc, kCodeBase, 0x10000, UC_PROT_READ | UC_PROT_EXEC);
    for (const ElfSegment &seg : image.segments) {
        if (seg.address < kCodeBase || seg.address + seg.memorySize > kCodeBase + 0x10000) {
            error = QStringLiteral("image segment outside the code area");
            return;
        }
        if (err == UC_ERR_OK)
            err = uc_mem_write(uc, seg.address, seg.bytes.constData(), size_t(seg.bytes.size()));
    }
    const quint16 spin = 0xE7FE; // b .
    if (err == UC_ERR_OK)
        err = uc_mem_map(uc, kReturn, 0x1000, UC_PROT_READ | UC_PROT_EXEC);
    if (err == UC_ERR_OK)
        err = uc_mem_write(uc, kReturn, &spin, sizeof spin);
    if (err == UC_ERR_OK)
        err = uc_mem_map(uc, kRam, kRamSize, UC_PROT_READ | UC_PROT_WRITE);
    for (quint32 page : kMmioPages) {
        auto *region = new Region{this, page};
        // Stored whether or not the mapping works, because the destructor frees the regions from
        // this list.
        regions << region;
        if (err == UC_ERR_OK)
            err = uc_mmio_map(uc, page, 0x1000, &FlashHarness::MmioRead, region, &FlashHarness::MmioWrite, region);
    }
    if (err != UC_ERR_OK)
        error = QStringLiteral("unicorn: ") + QString::fromUtf8(uc_strerror(err));
}

FlashHarness::~FlashHarness()
{
    // The engine goes first, since its mappings still hold the Region pointers.
    if (uc)
        uc_close(uc);
    qDeleteAll(regions);
}

uint64_t FlashHarness::MmioRead(uc_struct *, uint64_t offset, unsigned size, void *region)
{
    auto *r = static_cast<Region *>(region);
    return r->harness->Read(r->base + quint32(offset), size);
}

void FlashHarness::MmioWrite(uc_struct *, uint64_t offset, unsigned size, uint64_t value, void *region)
{
    auto *r = static_cast<Region *>(region);
    r->harness->Write(r->base + quint32(offset), size, quint32(value));
}

bool FlashHarness::Primask() const
{
    quint32 value = 0;
    uc_reg_read(uc, UC_ARM_REG_PRIMASK, &value);
    return value & 1;
}

// Registers that are not modelled read as 0. Reading a data register has a side effect: it uses up
// the block's address writes.
quint32 FlashHarness::Read(quint32 address, unsigned size)
{
    quint32 value = 0;
    if (address == kModeB) {
        value = modeWordB;
    } else if (address == kModeC) {
        value = modeWordC;
    } else if (address == kUidKey) {
        value = keyRegister;
    } else {
        for (int b = 0; b < 4; ++b) {
            if (address == kBlocks[b].cfg)
                value = config[b];
            else if (address == kBlocks[b].data)
                value = DataWord(b);
        }
    }
    // Primask() is sampled during the access itself, so the trace shows whether interrupts were
    // masked at that moment.
    trace << FlashAccess{false, address, size, value, Primask()};
    return value;
}

void FlashHarness::Write(quint32 address, unsigned size, quint32 value)
{
    trace << FlashAccess{true, address, size, value, Primask()};
    if (size != 4)
        return; // the controller ignores narrow stores; the trace shows them
    if (address == kUidKey)
        keyRegister = value;
    for (int b = 0; b < 4; ++b) {
        if (address == kBlocks[b].cfg)
            config[b] = value;
        else if (address == kBlocks[b].addr)
            addressWrites[b] << value;
    }
}

// Judges the block's address writes since its last data read. Keyed wants exactly two, the unlock
// word and then the address; Plain wants the address alone. On block B, unlock followed by
// 0x0003F810 answers 0xA103F810.
quint32 FlashHarness::DataWord(int b)
{
    const QList<quint32> writes = addressWrites[b];
    // Emptied even if the read is refused. A relock word written after the read therefore counts
    // towards the block's next read, until Call() empties the list.
    addressWrites[b].clear();
    const quint32 cfg = config[b];
    // Bit 11 must be set for the read, or clear where the block's mode word reads 1.
    bool wantClear = false;
    if (kBlocks[b].name == 'B')
        wantClear = modeWordB == 1;
    if (kBlocks[b].name == 'C')
        wantClear = modeWordC == 1;
    const bool bit11Right = wantClear ? !(cfg & kInfoBit) : (cfg & kInfoBit);

    switch (protocol) {
    case Protocol::Keyed:
        if (bit11Right && writes.size() == 2 && writes[0] == guards.unlock)
            return InfoWord(kBlocks[b].name, writes[1]);
        break;
    case Protocol::Plain:
        if (bit11Right && writes.size() == 1)
            return InfoWord(kBlocks[b].name, writes[0]);
        break;
    case Protocol::Uid:
        // Bit 11 plays no part here; bit 7, the key and an address from the table decide.
        if (kBlocks[b].name == 'D' && (cfg & kUidBit) && keyRegister == guards.uidKey && writes.size() == 1 &&
            std::find(std::begin(kUidTable), std::end(kUidTable), writes[0]) != std::end(kUidTable))
            return UidWord(writes[0]);
        break;
    }
    return kMarker;
}

bool FlashHarness::Call(const QString &routine, quint32 argument, bool primask, quint32 *result)
{
    trace.clear();
    for (auto &w : addressWrites)
        w.clear();
    // error is not reset between calls, so one failure stops the later calls too.
    if (!ok())
        return false;
    const ElfSymbol *sym = image.Symbol(routine);
    if (!sym || sym->type != STT_FUNC) {
        error = QStringLiteral("no function ") + routine;
        return false;
    }
    // The stack grows down from the end of RAM; the first push lands just below it.
    quint32 sp = kRam + kRamSize;
    // Bit 0 keeps the core in Thumb state on return.
    quint32 lr = kReturn | 1;
    quint32 mask = primask ? 1 : 0;
    uc_reg_write(uc, UC_ARM_REG_R0, &argument);
    uc_reg_write(uc, UC_ARM_REG_SP, &sp);
    uc_reg_write(uc, UC_ARM_REG_LR, &lr);
    uc_reg_write(uc, UC_ARM_REG_PRIMASK, &mask);
    // Thumb entry; one second and 10000 instructions are far more than any routine needs.
    const uc_err err = uc_emu_start(uc, sym->value | 1, kReturn, 1000000, 10000);
    quint32 pc = 0;
    uc_reg_read(uc, UC_ARM_REG_PC, &pc);
    // Running into the time or instruction limit also reports UC_ERR_OK, so only the PC tells a
    // return from an endless loop.
    if (err != UC_ERR_OK || pc != kReturn) {
        error = QString::asprintf("%s did not return (pc 0x%08X): ", qPrintable(routine), pc) +
                QString::fromUtf8(uc_strerror(err));
        return false;
    }
    primaskAfter = Primask();
    if (result)
        uc_reg_read(uc, UC_ARM_REG_R0, result);
    return true;
}

quint32 FlashHarness::ReadRam(quint32 address) const
{
    quint32 value = 0;
    uc_mem_read(uc, address, &value, sizeof value);
    return value;
}

void FlashHarness::WriteRam(quint32 address, quint32 value)
{
    uc_mem_write(uc, address, &value, sizeof value);
}

QStringList FlashHarness::TraceText() const
{
    QStringList lines;
    for (const FlashAccess &a : trace)
        lines << a.Text();
    return lines;
}
