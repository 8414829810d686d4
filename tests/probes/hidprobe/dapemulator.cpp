/*
 * Stands in for the hidapi library: its C functions work on an in-memory CMSIS-DAP adapter and SWD
 * target instead of real USB. hid_write records the report, runs the command against the target
 * and queues the reply, which a later hid_read_timeout takes out; nothing runs between calls. All
 * of this shares the one State behind S(), which the DapEmulator functions prepare and inspect.
 * The device list starts out empty, so Reset or SetDevices has to come before anything can be
 * enumerated or opened. Faults are keyed by the index of the write they spoil.
 */
#include "dapemulator.h"

#include <QHash>
#include <QMap>

#include <hidapi/hidapi.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>

// hidapi only declares this type, so the emulator defines it. A handle carries just its path; the
// string getters find the device again through it.
struct hid_device_
{
    QByteArray path;
};

namespace DapEmulator {
namespace {

enum : quint8 { AckOk = 1, AckWait = 2, AckFault = 4, AckNone = 7 };

// DP CTRL/STAT bits
constexpr quint32 StickyOrun = 1u << 1;
constexpr quint32 StickyCmp = 1u << 4;
constexpr quint32 StickyErr = 1u << 5;
constexpr quint32 WDataErr = 1u << 7;
constexpr quint32 CSysPwrUpReq = 1u << 28;
constexpr quint32 CDbgPwrUpReq = 1u << 30;
constexpr quint32 CDbgPwrUpAck = 1u << 31;
// StickyCmp is left out, so a set compare flag doesn't block transfers.
constexpr quint32 ErrorFlags = StickyOrun | StickyErr | WDataErr;

constexpr quint32 ApBase = 0xE00FF003;
constexpr quint32 ApIdr = 0x24770011;

struct Target
{
    bool swd = false;
    quint32 ctrlStat = 0;
    quint32 select = 0;
    quint32 csw = 0;
    quint32 tar = 0;
    // Holds just the words that were written; Word fills in the others from Pattern.
    QHash<quint32, quint32> written;
};

struct State
{
    QList<Device> devices;
    Target target;
    QList<QByteArray> writes;
    // Keyed by index into writes, so a key at or above writes.size() is still pending.
    QMap<int, Fault> faults;
    QList<QByteArray> input;  // what each coming read returns
    QList<QByteArray> held;   // replies that arrive after the next time-out
    // Zero time-outs are not recorded; a blocking hid_read shows up as -1.
    QList<int> readTimeouts;
    QByteArray openedPath;
    int openHandles = 0;
    bool blocking = true;
};

State &S()
{
    static State state;
    return state;
}

quint32 Le32(const quint8 *at)
{
    return quint32(at[0]) | quint32(at[1]) << 8 | quint32(at[2]) << 16 | quint32(at[3]) << 24;
}

void AppendLe32(QByteArray &to, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        to.append(char(value >> (8 * i)));
}

// Testing the lower bound first keeps the subtraction from wrapping, and subtracting avoids
// computing an end address that might overflow.
bool Mapped(quint32 address)
{
    return address >= RamBase && address - RamBase < RamSize;
}

// One SWD transfer against the SW-DP and its MEM-AP, following ADIv5.
quint8 DoTransfer(quint8 request, quint32 writeValue, quint32 *readValue)
{
    // Until the switch sequence has set swd, every transfer goes unanswered. readValue may be null
    // for a write, since it is touched on reads alone.
    Target &t = S().target;
    if (!t.swd)
        return AckNone;
    const bool ap = request & 0x01;
    const bool read = request & 0x02;
    const quint32 a = request & 0x0C;

    // While an error flag is set, only DP reads of 0x0 and 0x4 and the DP write to 0x0 get
    // through. That write is the way to clear the flags, so refusing it too would leave the target
    // stuck.
    if (t.ctrlStat & ErrorFlags) {
        const bool allowed = !ap && (read ? (a == 0x0 || a == 0x4) : a == 0x0);
        if (!allowed)
            return AckFault;
    }

    if (!ap) {
        if (read) {
            *readValue = a == 0x0 ? IdCode : a == 0x4 ? t.ctrlStat : 0;
            return AckOk;
        }
        switch (a) {
        case 0x0:
            if (writeValue & (1u << 1))
                t.ctrlStat &= ~StickyCmp;
            if (writeValue & (1u << 2))
                t.ctrlStat &= ~StickyErr;
            if (writeValue & (1u << 3))
                t.ctrlStat &= ~WDataErr;
            if (writeValue & (1u << 4))
                t.ctrlStat &= ~StickyOrun;
            break;
        case 0x4: {
            // Each acknowledge bit sits one above its request bit and is granted at once: writing
            // 0x50000000 reads back as 0xF0000000.
            const quint32 acks = (writeValue & (CSysPwrUpReq | CDbgPwrUpReq)) << 1;
            // The sticky flags are carried over from the old value, so writing this register can't
            // clear them.
            t.ctrlStat = (writeValue & (CSysPwrUpReq | CDbgPwrUpReq | 0x1)) | acks
                | (t.ctrlStat & (ErrorFlags | StickyCmp));
            break;
        }
        case 0x8:
            t.select = writeValue;
            break;
        default:
            break;
        }
        return AckOk;
    }

    // An AP access before debug power-up also raises StickyErr, so powering up afterwards is not
    // enough: the flag has to be cleared through DP address 0x0 first.
    if (!(t.ctrlStat & CDbgPwrUpAck)) {
        t.ctrlStat |= StickyErr;
        return AckFault;
    }
    // SELECT supplies the bank and the request the low bits: bank 0xF0 with address 0x0C gives
    // register 0xFC.
    const quint32 reg = (t.select & 0xF0) | a;
    // Just AP 0 exists. Others read as zero and ignore writes, yet still answer OK, so a scan over
    // APs doesn't fault.
    if ((t.select >> 24) != 0) {
        if (read)
            *readValue = 0;
        return AckOk;
    }
    switch (reg) {
    case 0x00:
        if (read)
            *readValue = t.csw;
        else
            t.csw = writeValue;
        return AckOk;
    case 0x04:
        if (read)
            *readValue = t.tar;
        else
            t.tar = writeValue;
        return AckOk;
    // The low two TAR bits are dropped, so access is by whole words. A failed access leaves TAR
    // where it was. With auto-increment on, TAR 0x7FC moves to 0x400, not 0x800, so a longer run
    // must set TAR again at each 1 KiB boundary.
    case 0x0C: {
        const quint32 address = t.tar & ~3u;
        if (!Mapped(address)) {
            t.ctrlStat |= StickyErr;
            return AckFault;
        }
        if (read)
            *readValue = Word(address);
        else
            t.written.insert(address, writeValue);
        // Auto-increment wraps inside the 1 KiB block, as ADIv5 allows.
        if ((t.csw & 0x30) == 0x10)
            t.tar = (t.tar & ~0x3FFu) | ((t.tar + 4) & 0x3FFu);
        return AckOk;
    }
    case 0xF8:
        if (read)
            *readValue = ApBase;
        return AckOk;
    case 0xFC:
        if (read)
            *readValue = ApIdr;
        return AckOk;
    default:
        if (read)
            *readValue = 0;
        return AckOk;
    }
}

// The ack forced onto the first transfer of a request, or 0.
quint8 ForcedAck(const Fault *fault)
{
    // TargetFault also raises StickyErr, so later transfers keep faulting until the flag is
    // cleared. Callers call this once per request, before their loop, so that happens once.
    if (!fault)
        return 0;
    switch (*fault) {
    case Fault::Wait:
        return AckWait;
    case Fault::TargetFault:
        S().target.ctrlStat |= StickyErr;
        return AckFault;
    case Fault::NoAck:
        return AckNone;
    default:
        return 0;
    }
}

// One transfer of a request: reads append their word to data, writes take theirs at `at`.
quint8 Step(quint8 request, const quint8 *cmd, int &at, quint8 forced, QByteArray &data)
{
    quint32 value = 0;
    // The write word is consumed even when the ack is forced, which keeps `at` in step with the
    // request.
    if (!(request & 0x02)) {
        value = Le32(cmd + at);
        at += 4;
    }
    // A forced ack skips DoTransfer, so the transfer has no effect on the target's registers or
    // memory.
    const quint8 ack = forced ? forced : DoTransfer(request, value, &value);
    if (ack == AckOk && (request & 0x02))
        AppendLe32(data, value);
    return ack;
}

QByteArray Transfer(const quint8 *cmd, const Fault *fault)
{
    // A read takes one request byte and a write five. The loop leaves before counting a transfer
    // that wasn't acknowledged, so executed is the number that succeeded while ack belongs to the
    // one that stopped it.
    const int count = cmd[2];
    const quint8 forced = ForcedAck(fault);
    QByteArray data;
    int executed = 0;
    quint8 ack = AckOk;
    for (int at = 3; executed < count && at < 64; ++executed) {
        const quint8 request = cmd[at++];
        // Step reads four bytes without a check of its own, so a write whose word would run past
        // the 64-byte command must stop here.
        if (!(request & 0x02) && at + 4 > 64)
            break;
        ack = Step(request, cmd, at, executed == 0 ? forced : 0, data);
        if (ack != AckOk)
            break;
    }
    return QByteArray(1, char(0x05)) + char(executed) + char(ack) + data;
}

QByteArray TransferBlock(const quint8 *cmd, const Fault *fault)
{
    const int count = cmd[2] | (cmd[3] << 8);
    // One request byte serves the whole block, so the direction is fixed and one loop bound
    // matters at a time: `at` stands still for reads, and data stays empty for writes.
    const quint8 request = cmd[4];
    const quint8 forced = ForcedAck(fault);
    QByteArray data;
    int executed = 0;
    quint8 ack = AckOk;
    // A reply holds at most 15 words, a request at most 14 to write.
    for (int at = 5; executed < count && at + 4 <= 64 && data.size() + 4 <= 60; ++executed) {
        ack = Step(request, cmd, at, executed == 0 ? forced : 0, data);
        if (ack != AckOk)
            break;
    }
    return QByteArray(1, char(0x06)) + char(executed & 0xFF) + char(executed >> 8) + char(ack) + data;
}

// The length byte counts the terminating zero: "1.10" is sent as 5, the four characters, then 0.
QByteArray InfoString(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    bytes.append('\0');
    return char(bytes.size()) + bytes;
}

QByteArray Info(quint8 id)
{
    QByteArray reply(1, char(0x00));
    switch (id) {
    case 0x01:
        reply += InfoString(QStringLiteral("Keil Software"));
        break;
    case 0x02:
        reply += InfoString(QStringLiteral("CMSIS-DAP"));
        break;
    case 0x03:
        reply += InfoString(QStringLiteral("E0001234"));
        break;
    case 0x04:
        reply += InfoString(QStringLiteral("1.10"));
        break;
    case 0xFE:
        reply += QByteArray::fromHex("0101");
        break;
    // A length byte comes first, then the value in little-endian order: 0x0040 is 64, the frame
    // size that Deliver produces.
    case 0xFF:
        reply += QByteArray::fromHex("024000");
        break;
    // An unknown id gets a length of zero rather than an error.
    default:
        reply += char(0);
        break;
    }
    return reply;
}

QByteArray Status(quint8 command, bool refuse)
{
    QByteArray reply;
    reply.append(char(command));
    reply.append(char(refuse ? 0xFF : 0x00));
    return reply;
}

QByteArray Execute(const quint8 *cmd, const Fault *fault)
{
    // Refuse shows just in commands that reply with a status; Info and the two transfer commands
    // run as usual.
    const bool refuse = fault && *fault == Fault::Refuse;
    Target &t = S().target;
    switch (cmd[0]) {
    case 0x00:
        return Info(cmd[1]);
    case 0x02: {
        QByteArray reply(1, char(0x02));
        // Ports 0 and 1 both answer 1, and higher ones 0 for failure. Connecting doesn't select
        // SWD on the target; the switch sequence below does.
        reply.append(char(refuse || cmd[1] > 1 ? 0 : 1));
        return reply;
    }
    case 0x05:
        return Transfer(cmd, fault);
    case 0x06:
        return TransferBlock(cmd, fault);
    case 0x08:
        // Request 0x00 is a DP write to address 0x0, which never touches readValue, so null is
        // fine. The ack is dropped: the reply reports success even if the target isn't in SWD
        // mode.
        if (!refuse)
            DoTransfer(0x00, Le32(cmd + 2), nullptr);
        return Status(0x08, refuse);
    case 0x0A: {
        QByteArray reply = Status(0x0A, refuse);
        reply.append(char(0));
        return reply;
    }
    case 0x11:
        // A clock of zero is turned down even without a fault.
        return Status(0x11, refuse || Le32(cmd + 1) == 0);
    // Other sequences are acknowledged but change nothing. Once selected, SWD stays so until
    // Reset.
    case 0x12:
        // The JTAG-to-SWD switch sequence selects SWD.
        if (!refuse && cmd[1] == 16 && cmd[2] == 0x9E && cmd[3] == 0xE7)
            t.swd = true;
        return Status(0x12, refuse);
    case 0x01:
    case 0x03:
    case 0x04:
    case 0x13:
        return Status(cmd[0], refuse);
    default:
        return QByteArray(1, char(0xFF));
    }
}

void Deliver(QByteArray reply, const Fault *fault)
{
    State &s = S();
    // Pads or cuts to exactly 64 bytes, so the fixed offsets below exist for even a one-byte
    // reply.
    QByteArray frame = reply.leftJustified(64, '\0', true);
    // The transfers have already run and their data stays in the frame; only the count is false.
    // With three executed, ShortCount claims two. CountTooLarge claims 0xFFFF for a block, but
    // 0xFF where the count is a single byte.
    if (fault && (*fault == Fault::ShortCount || *fault == Fault::CountTooLarge)) {
        const bool block = frame[0] == char(0x06);
        const int executed = block ? quint8(frame[1]) | (quint8(frame[2]) << 8) : quint8(frame[1]);
        const int claimed = *fault == Fault::ShortCount ? std::max(executed - 1, 0) : 0xFFFF;
        frame[1] = char(claimed & 0xFF);
        if (block)
            frame[2] = char(claimed >> 8);
    }
    // A frame of some other command, its data bytes garbled so that taking it shows.
    QByteArray foreign = frame;
    foreign[0] = char(0xFF);
    for (int i = 1; i < foreign.size(); ++i)
        foreign[i] = char(~quint8(foreign[i]));

    // No fault is mapped to Wait, which has no case here, so both take the default and deliver the
    // frame unchanged.
    switch (fault ? *fault : Fault::Wait) {
    // The command has taken effect by now; the reply alone is lost.
    case Fault::NoReply:
        return;
    case Fault::LateReply:
        s.held.append(frame);
        return;
    case Fault::NonEcho:
        s.input.append(foreign);
        return;
    case Fault::NonEchoThenEcho:
        s.input.append(foreign);
        s.input.append(frame);
        return;
    // Becomes two reads, of 20 and 44 bytes.
    case Fault::SplitFrame:
        s.input.append(frame.left(20));
        s.input.append(frame.mid(20));
        return;
    // Both frames form one 128-byte entry. A read with a 64-byte buffer gets the foreign frame,
    // and the real reply is dropped with the rest of the entry.
    case Fault::TwoFrames:
        s.input.append(foreign + frame);
        return;
    default:
        s.input.append(frame);
        return;
    }
}

// The copy is allocated by the C library, so it must be released with free, as
// hid_free_enumeration does.
wchar_t *WideCopy(const QString &text)
{
    const std::wstring wide = text.toStdWString();
    return wcsdup(wide.c_str());
}

int CopyWide(const QString &text, wchar_t *to, size_t maxlen)
{
    if (!to || maxlen == 0)
        return -1;
    const std::wstring wide = text.toStdWString();
    // wcsncpy writes no terminator when the text fills the buffer, hence the explicit one; longer
    // text is cut to maxlen - 1 characters.
    wcsncpy(to, wide.c_str(), maxlen);
    to[maxlen - 1] = L'\0';
    return 0;
}

// The pointer leads into the shared device list, so it must not be kept across SetDevices or
// Reset.
const Device *DeviceAt(const QByteArray &path)
{
    for (const Device &d : S().devices) {
        if (d.path == path)
            return &d;
    }
    return nullptr;
}

// The caller owns the handle and gives it back through hid_close. The path is remembered even
// after closing.
hid_device *OpenDevice(const Device &device)
{
    S().openedPath = device.path;
    ++S().openHandles;
    return new hid_device_{device.path};
}

} // namespace

void Reset()
{
    State &s = S();
    // Handles opened earlier outlive the reset and will still be closed. Starting again from zero
    // would make the count negative and hide leaks.
    const int handles = s.openHandles;
    s = State();
    s.openHandles = handles;
    Device adapter;
    adapter.path = "/dev/hidraw0";
    adapter.serial = QStringLiteral("E0001234");
    adapter.manufacturer = QStringLiteral("Keil Software");
    s.devices = {adapter};
}

void SetDevices(const QList<Device> &devices)
{
    S().devices = devices;
}

// Builds a report as hid_write receives it, with a zero report id in front: "02 01" becomes 00 02
// 01 and 62 zeros, which can be compared directly with an entry of Writes().
QByteArray Report(const char *hex)
{
    return (QByteArray(1, '\0') + QByteArray::fromHex(hex)).leftJustified(65, '\0', true);
}

QList<QByteArray> Reports(const QStringList &hex)
{
    QList<QByteArray> reports;
    for (const QString &h : hex)
        reports.append(Report(h.toLatin1().constData()));
    return reports;
}

// Gives the bytes in the order they travel: 0x12345678 becomes "78 56 34 12".
QString Le32Hex(quint32 value)
{
    QByteArray bytes;
    AppendLe32(bytes, value);
    return QString::fromLatin1(bytes.toHex(' '));
}

QList<QByteArray> Writes()
{
    return S().writes;
}

void ClearWrites()
{
    // Keeps the indexes of pending faults meaningful.
    State &s = S();
    QMap<int, Fault> shifted;
    for (auto it = s.faults.cbegin(); it != s.faults.cend(); ++it) {
        // With five writes recorded, a fault at index 7 moves to 2; those below 5 have had their
        // turn and are dropped.
        if (it.key() >= s.writes.size())
            shifted.insert(it.key() - s.writes.size(), it.value());
    }
    s.faults = shifted;
    s.writes.clear();
}

// The index counts writes since the last Reset or ClearWrites, from zero. A second fault at the
// same index replaces the first.
void InjectAt(int writeIndex, Fault fault)
{
    S().faults.insert(writeIndex, fault);
}

void InjectNext(Fault fault)
{
    InjectAt(S().writes.size(), fault);
}

// Multiplying by an odd number and then XORing maps different addresses to different values, so
// reading the wrong unwritten word gives a visibly wrong result.
quint32 Pattern(quint32 address)
{
    return (address * 0x9E3779B1u) ^ 0x5AA5C33Cu;
}

quint32 Word(quint32 address)
{
    return S().target.written.value(address, Pattern(address));
}

// Use a word-aligned address: transfers look words up by aligned address and would not find
// another key.
void SetWord(quint32 address, quint32 value)
{
    S().target.written.insert(address, value);
}

bool StickyError()
{
    return S().target.ctrlStat & ErrorFlags;
}

QByteArray OpenedPath()
{
    return S().openedPath;
}

int OpenHandles()
{
    return S().openHandles;
}

bool Blocking()
{
    return S().blocking;
}

QList<int> ReadTimeouts()
{
    return S().readTimeouts;
}

} // namespace DapEmulator

using namespace DapEmulator;

extern "C" {

int hid_init(void)
{
    return 0;
}

int hid_exit(void)
{
    return 0;
}

hid_device_info *hid_enumerate(unsigned short vendor_id, unsigned short product_id)
{
    hid_device_info *first = nullptr;
    // Points at the link to fill next, which keeps the list in device order without a special case
    // for the first entry.
    hid_device_info **next = &first;
    for (const Device &d : S().devices) {
        if ((vendor_id && d.vendorId != vendor_id) || (product_id && d.productId != product_id))
            continue;
        // Zeroed memory leaves the last entry's next null and the fields not set below empty.
        auto *info = static_cast<hid_device_info *>(calloc(1, sizeof(hid_device_info)));
        info->path = strdup(d.path.constData());
        info->vendor_id = d.vendorId;
        info->product_id = d.productId;
        info->serial_number = WideCopy(d.serial);
        info->manufacturer_string = WideCopy(d.manufacturer);
        info->product_string = WideCopy(d.product);
        *next = info;
        next = &info->next;
    }
    return first;
}

void hid_free_enumeration(hid_device_info *devs)
{
    while (devs) {
        // The link must be read before its entry is freed.
        hid_device_info *next = devs->next;
        free(devs->path);
        free(devs->serial_number);
        free(devs->manufacturer_string);
        free(devs->product_string);
        free(devs);
        devs = next;
    }
}

// Ids must match exactly here; zero is not a wildcard as in hid_enumerate. A null serial number
// accepts the first device with matching ids.
hid_device *hid_open(unsigned short vendor_id, unsigned short product_id, const wchar_t *serial_number)
{
    for (const Device &d : S().devices) {
        if (d.vendorId != vendor_id || d.productId != product_id)
            continue;
        if (serial_number && d.serial != QString::fromWCharArray(serial_number))
            continue;
        return OpenDevice(d);
    }
    return nullptr;
}

hid_device *hid_open_path(const char *path)
{
    const Device *d = path ? DeviceAt(path) : nullptr;
    return d ? OpenDevice(*d) : nullptr;
}

int hid_write(hid_device *dev, const unsigned char *data, size_t length)
{
    State &s = S();
    // A report needs its id byte and at least a command byte. Shorter ones are rejected before
    // being recorded, so they use up no fault index.
    if (!dev || !data || length < 2)
        return -1;
    // Taken before appending, so it is this write's own index. Writes that are made to fail are
    // recorded and counted too.
    const int index = s.writes.size();
    s.writes.append(QByteArray(reinterpret_cast<const char *>(data), int(length)));
    const Fault *fault = s.faults.contains(index) ? &s.faults[index] : nullptr;
    if (fault && *fault == Fault::WriteFails)
        return -1;
    // The report id is dropped, short reports are zero-filled and long ones cut, so Execute can
    // read its fixed offsets without knowing the length.
    quint8 command[64] = {};
    std::memcpy(command, data + 1, std::min<size_t>(length - 1, sizeof command));
    Deliver(Execute(command, fault), fault);
    return int(length);
}

int hid_read_timeout(hid_device *dev, unsigned char *data, size_t length, int milliseconds)
{
    State &s = S();
    if (!dev || !data)
        return -1;
    // Polls with a zero time-out are left out of the record, and they don't release held replies
    // either.
    if (milliseconds != 0)
        s.readTimeouts.append(milliseconds);
    if (s.input.isEmpty()) {
        // Time passes at once here; what was late is there for the next read.
        if (milliseconds != 0) {
            s.input += s.held;
            s.held.clear();
        }
        // Returns at once even for a time-out of -1, so a blocking read with nothing queued yields
        // 0 instead of hanging.
        return 0;
    }
    const QByteArray chunk = s.input.takeFirst();
    // Each call uses up one whole queue entry; whatever doesn't fit the buffer is lost.
    const size_t n = std::min<size_t>(length, size_t(chunk.size()));
    std::memcpy(data, chunk.constData(), n);
    return int(n);
}

int hid_read(hid_device *dev, unsigned char *data, size_t length)
{
    return hid_read_timeout(dev, data, length, S().blocking ? -1 : 0);
}

int hid_set_nonblocking(hid_device *dev, int nonblock)
{
    if (!dev)
        return -1;
    // The mode is shared by all handles, and closing a handle doesn't restore it.
    S().blocking = !nonblock;
    return 0;
}

int hid_send_feature_report(hid_device *, const unsigned char *, size_t)
{
    return -1;
}

int hid_get_feature_report(hid_device *, unsigned char *, size_t)
{
    return -1;
}

void hid_close(hid_device *dev)
{
    if (!dev)
        return;
    // Undoes the count made in OpenDevice. Queued replies are not discarded, so a handle opened
    // later can still read them.
    --S().openHandles;
    delete dev;
}

int hid_get_manufacturer_string(hid_device *dev, wchar_t *string, size_t maxlen)
{
    // The lookup fails once the device has left the list, so even an open handle then gets -1.
    const Device *d = dev ? DeviceAt(dev->path) : nullptr;
    return d ? CopyWide(d->manufacturer, string, maxlen) : -1;
}

int hid_get_product_string(hid_device *dev, wchar_t *string, size_t maxlen)
{
    const Device *d = dev ? DeviceAt(dev->path) : nullptr;
    return d ? CopyWide(d->product, string, maxlen) : -1;
}

int hid_get_serial_number_string(hid_device *dev, wchar_t *string, size_t maxlen)
{
    const Device *d = dev ? DeviceAt(dev->path) : nullptr;
    return d ? CopyWide(d->serial, string, maxlen) : -1;
}

int hid_get_indexed_string(hid_device *, int, wchar_t *, size_t)
{
    return -1;
}

const wchar_t *hid_error(hid_device *)
{
    return L"emulated adapter";
}

} // extern "C"
