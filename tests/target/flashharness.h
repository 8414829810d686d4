#pragma once

// Runs one routine of a linked target image on an emulated Cortex-M0 whose flash-controller
// blocks record every access. A data register answers the information-area (or UID) word only
// when the routine went through the protocol the test expects of it; otherwise kMarker.

#include "elffile.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

struct uc_struct;

struct FlashAccess {
    bool write = false;
    quint32 address = 0;
    unsigned size = 0;
    quint32 value = 0;
    bool primask = false;
    QString Text() const; // "W 0x40000404 = 0x12345678"
};

class FlashHarness
{
public:
    enum class Protocol { Keyed, Plain, Uid };
    struct Guards {
        quint32 unlock = 0;
        quint32 relock = 0;
        quint32 uidKey = 0;
    };

    static constexpr quint32 kMarker = 0xDEADBEEF;
    static constexpr quint32 kCodeBase = 0x10000000;
    static constexpr quint32 kReturn = 0x10F00000;
    static constexpr quint32 kRam = 0x20000000;
    static constexpr quint32 kRamSize = 0x10000;

    // What a correct read answers.
    static quint32 InfoWord(char block, quint32 address) { return 0xA0000000u | quint32(block - 'A') << 24 | (address & 0xFFFFFF); }
    static quint32 UidWord(quint32 address) { return 0x55000000u | address; }

    FlashHarness(const ElfFile &image, const Guards &guards);
    ~FlashHarness();
    FlashHarness(const FlashHarness &) = delete;
    FlashHarness &operator=(const FlashHarness &) = delete;

    bool ok() const { return error.isEmpty(); }

    // Register state before the call.
    quint32 config[4] = {};     // blocks A to D
    quint32 modeWordB = 0;      // 0x400000A8
    quint32 modeWordC = 0;      // 0x400000A0
    Protocol protocol = Protocol::Keyed;

    // Calls routine(argument) with PRIMASK preset; false with error set when it did not return.
    bool Call(const QString &routine, quint32 argument, bool primask, quint32 *result);
    quint32 ReadRam(quint32 address) const;
    void WriteRam(quint32 address, quint32 value);

    QList<FlashAccess> trace;
    QStringList TraceText() const;
    bool primaskAfter = false;
    quint32 keyRegister = 0;
    QString error;

private:
    struct Region;
    static uint64_t MmioRead(uc_struct *uc, uint64_t offset, unsigned size, void *region);
    static void MmioWrite(uc_struct *uc, uint64_t offset, unsigned size, uint64_t value, void *region);
    quint32 Read(quint32 address, unsigned size);
    void Write(quint32 address, unsigned size, quint32 value);
    bool Primask() const;
    quint32 DataWord(int block);

    const ElfFile &image;
    Guards guards;
    uc_struct *uc = nullptr;
    QList<Region *> regions;
    QList<quint32> addressWrites[4]; // since the block's last data read
};
