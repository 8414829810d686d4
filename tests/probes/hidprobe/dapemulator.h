#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

// A CMSIS-DAP v1 adapter on USB HID, emulated behind the hid_* functions: the probe code
// linked against this library talks to an SW-DP with one MEM-AP and a little target memory.
namespace DapEmulator {

enum class Fault {
    Wait,            // first transfer of the request answers WAIT
    TargetFault,     // first transfer answers FAULT and sets the sticky error flag
    NoAck,           // first transfer gets no acknowledge
    Refuse,          // DAP_ERROR status, or port 0 for DAP_Connect
    ShortCount,      // transfers all done, but the reply reports one fewer
    CountTooLarge,   // the reply claims more transfers than its frame holds
    NoReply,         // nothing comes back
    LateReply,       // the reply arrives only after the reader has timed out
    WriteFails,      // the output report is refused
    NonEcho,         // the only frame that comes back answers another command
    NonEchoThenEcho, // a frame of another command, then the reply in a later read
    SplitFrame,      // the reply arrives in two reads
    TwoFrames,       // a frame of another command and the reply in one read
};

struct Device
{
    QByteArray path;
    quint16 vendorId = 0xC251;
    quint16 productId = 0xF001;
    QString serial;
    QString manufacturer;
    QString product = QStringLiteral("CMSIS-DAP");
};

constexpr quint32 IdCode = 0x2BA01477;
constexpr quint32 RamBase = 0x20000000;
constexpr quint32 RamSize = 0x4000;

// One adapter ("/dev/hidraw0", made by "Keil Software"), a powered-down target whose RAM
// holds Pattern(address), no faults, empty logs.
void Reset();
void SetDevices(const QList<Device> &devices);

// Builds a 65-byte output report from the hex bytes after the report id ("05 00 01 02").
QByteArray Report(const char *hex);
// The same for a list, and an address or value as the four little-endian hex bytes of a report.
QList<QByteArray> Reports(const QStringList &hex);
QString Le32Hex(quint32 value);
// Every report written since Reset, 65 bytes each, refused ones included.
QList<QByteArray> Writes();
void ClearWrites();
// Applies a fault to the report that will be written with this index into Writes().
void InjectAt(int writeIndex, Fault fault);
void InjectNext(Fault fault);

quint32 Pattern(quint32 address);
quint32 Word(quint32 address);
void SetWord(quint32 address, quint32 value);
bool StickyError();

QByteArray OpenedPath();
int OpenHandles();
bool Blocking();
// The time-out of every read with a non-zero time-out, in order.
QList<int> ReadTimeouts();

} // namespace DapEmulator

Q_DECLARE_METATYPE(DapEmulator::Fault)
