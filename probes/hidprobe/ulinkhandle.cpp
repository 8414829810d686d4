/*
 * Turns target memory and debug port operations into CMSIS-DAP requests, sends them over HID and
 * evaluates the replies. Callers build a 65-byte report and hand it to DapExchange, which drops
 * stale input, writes the report and feeds what it reads to DapParseReply until a frame answers
 * the command. Read data comes back through the global lastPayload, which is meaningful only right
 * after a successful exchange with capture set. OpenDevice must succeed before an exchange can,
 * and Connect must have run before memory accesses, because it sets the access size and address
 * increment they rely on.
 */
#include "ulinkhandle.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QList>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

hid_device *g_hidDevice = nullptr;
// Keeps its old content when an exchange times out or runs without capture, so a reader checks the
// result of DapExchange first.
QByteArray lastPayload;

namespace {

// A request as tabled: the bytes from the command on; the rest of the report is zero.
struct DapCommand
{
    // Nine bytes hold the longest tabled request; shorter entries are zero-filled by the aggregate
    // initialisation.
    quint8 bytes[9];
};

// Brings the debug port back to a known state: power-up, sticky flags cleared, MEM-AP set
// to 32-bit accesses with address increment, AP bank 0 selected.
const DapCommand DapRecoverSequence[] = {
    {{0x05, 0x00, 0x01, 0x02}},
    {{0x05, 0x00, 0x01, 0x08, 0x00, 0x00, 0x00, 0x00}},
    {{0x05, 0x00, 0x01, 0x04, 0x00, 0x00, 0x00, 0x50}},
    {{0x05, 0x00, 0x01, 0x06}},
    {{0x08, 0x00, 0x1E, 0x00, 0x00, 0x00}},
    {{0x05, 0x00, 0x01, 0x01, 0x52, 0x00, 0x00, 0x23}},
    {{0x05, 0x00, 0x01, 0x08, 0xF0, 0x00, 0x00, 0x00}},
    {{0x05, 0x00, 0x01, 0x0B}},
    {{0x05, 0x00, 0x01, 0x08, 0x00, 0x00, 0x00, 0x00}},
};

// Clears the sticky error flags before a recovery replay: while one is set the debug port
// answers FAULT to everything but IDCODE and CTRL/STAT reads and ABORT writes.
const DapCommand DapClearStickyFlags = {{0x08, 0x00, 0x1E, 0x00, 0x00, 0x00}};

// Built once, on first use: 16 set-up commands followed by the 9 of the recovery sequence, 25 in
// all. Sharing that tail means a fresh connection and a recovered one end in the same debug port
// state, so a change to the recovery table also changes Connect.
const std::vector<DapCommand> &DapConnectSequence()
{
    static const std::vector<DapCommand> sequence = [] {
        std::vector<DapCommand> s = {
            {{0x00, 0x02}},
            {{0x00, 0x03}},
            {{0x00, 0x04}},
            {{0x00, 0x01}},
            {{0x00, 0x02}},
            {{0x00, 0xFF}},
            {{0x00, 0xFE}},
            {{0x02, 0x01}},
            {{0x11, 0xA0, 0x86, 0x01, 0x00}},
            {{0x04, 0x00, 0x64, 0x00, 0x00, 0x00}},
            {{0x13, 0x00}},
            {{0x01, 0x00, 0x01}},
            {{0x12, 0x33, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
            {{0x12, 0x10, 0x9E, 0xE7}},
            {{0x12, 0x33, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
            {{0x12, 0x08, 0x00}},
        };
        s.insert(s.end(), std::begin(DapRecoverSequence), std::end(DapRecoverSequence));
        return s;
    }();
    return sequence;
}

// CMSIS-DAP command codes. The adapter repeats the code as the first byte of its reply, which is
// how DapParseReply matches a frame to its request.
enum : quint8 {
    CmdInfo = 0x00,
    CmdHostStatus = 0x01,
    CmdConnect = 0x02,
    CmdDisconnect = 0x03,
    CmdTransferConfigure = 0x04,
    CmdTransfer = 0x05,
    CmdTransferBlock = 0x06,
    CmdWriteAbort = 0x08,
    CmdResetTarget = 0x0A,
    CmdSwjClock = 0x11,
    CmdSwjSequence = 0x12,
    CmdSwdConfigure = 0x13,
};

constexpr quint8 DapError = 0xFF;
// Draining stops after this many stale reports, so a chattering device cannot hang a call.
constexpr int MaxStaleReports = 64;

using Report = std::array<quint8, ULinkHandle::ReportSize>;

Report MakeReport(std::initializer_list<quint8> bytes)
{
    // Byte 0 is the HID report number, 0 for a device without numbered reports, so the command
    // starts at index 1. This explains the offsets used on reports elsewhere: request[1] is the
    // command and request[3] the transfer count.
    Report report{};
    std::copy(bytes.begin(), bytes.end(), report.begin() + 1);
    return report;
}

Report MakeReport(const DapCommand &command)
{
    Report report{};
    std::copy(std::begin(command.bytes), std::end(command.bytes), report.begin() + 1);
    return report;
}

void PutLe32(quint8 *at, quint32 value)
{
    // Lowest byte first: 0x20000018 is stored as 18 00 00 20.
    for (int i = 0; i < 4; ++i)
        at[i] = quint8(value >> (8 * i));
}

quint32 Le32(const char *at)
{
    // Starts at the highest byte and shifts down to the lowest. The cast to quint8 matters where
    // char is signed, as a byte of 0x80 or more would otherwise set all the higher bits.
    quint32 value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | quint8(at[i]);
    return value;
}

// DAP_Transfer, 2 transfers: TAR = address, then read DRW (0x0F) or write DRW (0x0D).
Report WordReport(quint32 address, bool write, quint32 value = 0)
{
    // Bytes 1 to 4 are command, DAP index, transfer count and the TAR write request. The address
    // fills bytes 5 to 8, the DRW request is byte 9 and a value to write fills bytes 10 to 13.
    // Keeping both transfers in one report spares a second round trip for each word.
    Report report = MakeReport({CmdTransfer, 0x00, 0x02, 0x05});
    PutLe32(&report[5], address);
    report[9] = write ? 0x0D : 0x0F;
    if (write)
        PutLe32(&report[10], value);
    return report;
}

// Commands whose first reply byte is DAP_OK (0) or DAP_ERROR.
bool HasStatusByte(quint8 command)
{
    // CmdConnect is left out because it answers with the selected port, where 0 means failure, and
    // CmdInfo because it answers with a length. Treating either as a status would misjudge the
    // reply.
    switch (command) {
    case CmdHostStatus:
    case CmdDisconnect:
    case CmdTransferConfigure:
    case CmdWriteAbort:
    case CmdResetTarget:
    case CmdSwjClock:
    case CmdSwjSequence:
    case CmdSwdConfigure:
        return true;
    default:
        return false;
    }
}

} // namespace

ULinkHandle *ULinkHandle::instance()
{
    // Never freed: callers may reach it from their own static destructors.
    static ULinkHandle *handle = new ULinkHandle;
    return handle;
}

void ULinkHandle::DrainInput()
{
    // Every memory exchange uses the same command byte, so a late reply to an exchange that
    // timed out would pass for the answer to this one.
    rxBuffer.clear();
    quint8 scratch[ReadBufferSize];
    for (int i = 0; i < MaxStaleReports; ++i) {
        // A timeout of 0 only polls, so the loop ends as soon as nothing is waiting or the read
        // fails.
        if (hid_read_timeout(g_hidDevice, scratch, sizeof scratch, 0) <= 0)
            break;
    }
}

// Runs one request to its end and returns true only for DapOk. A closed device, a failed write, a
// timeout, WAIT, a refusal and a fault all give false, and the request is not sent again. With
// capture false, lastPayload is left alone.
bool ULinkHandle::DapExchange(const quint8 *request, int length, bool capture)
{
    if (!g_hidDevice)
        return false;
    DrainInput();
    if (hid_write(g_hidDevice, request, size_t(length)) < 0) {
        qDebug().noquote() << QStringLiteral("ULink发送数据失败!");
        return false;
    }

    // Frames that answer another command are dropped; keep reading until one answers this.
    QElapsedTimer timer;
    // One time budget covers the whole exchange, not each read. If an unrelated frame arrives
    // after 2000 ms, the next read may wait at most 3000 ms, so a stream of foreign frames cannot
    // extend the call without end.
    timer.start();
    int status = DapNoEcho;
    while (status == DapNoEcho) {
        const qint64 left = ReplyTimeoutMs - timer.elapsed();
        quint8 buffer[ReadBufferSize] = {};
        const int got = left > 0 ? hid_read_timeout(g_hidDevice, buffer, sizeof buffer, int(left)) : 0;
        if (got <= 0) {
            qDebug().noquote() << QStringLiteral("ULink读取数据失败!");
            return false;
        }
        status = DapParseReply(request, buffer, got, capture);
    }

    // Emitted only after the reply is fully evaluated, since a directly connected handler may run
    // exchanges of its own and these clear rxBuffer. The call that met the fault still returns
    // false, whatever the handler achieves.
    if (status == DapFault)
        emit faultDetected();
    return status == DapOk;
}

// Appends the received bytes to rxBuffer and evaluates each complete 64-byte frame; a shorter rest
// stays for the next read. Frames with another command byte are discarded, and DapNoEcho tells the
// caller to read on. If several frames match, the last one decides both status and payload.
int ULinkHandle::DapParseReply(const quint8 *request, const quint8 *received, int count, bool capture)
{
    rxBuffer.append(reinterpret_cast<const char *>(received), count);
    const quint8 command = request[1];
    int status = DapNoEcho;
    while (rxBuffer.size() >= FrameSize) {
        const QByteArray frame = rxBuffer.left(FrameSize);
        rxBuffer.remove(0, FrameSize);
        if (quint8(frame[0]) != command)
            continue;

        if (command == CmdTransfer || command == CmdTransferBlock) {
            const bool block = command == CmdTransferBlock;
            // The block command carries a 16-bit count, low byte first, where the plain transfer
            // has a single byte. That extra byte moves the response from index 2 to 3 and the data
            // from index 3 to 4.
            const int executed = block ? quint8(frame[1]) | (quint8(frame[2]) << 8) : quint8(frame[1]);
            const int requested = block ? request[3] | (request[4] << 8) : request[3];
            const quint8 response = quint8(frame[block ? 3 : 2]);
            const int dataStart = block ? 4 : 3;
            // An OK response is not enough: if 15 words were requested and 10 executed, the result
            // is DapRefused. Values other than OK (1) and WAIT (2) count as a fault, which
            // includes a missing acknowledge.
            if (response == 1)
                status = executed < requested ? DapRefused : DapOk;
            else if (response == 2)
                status = DapWait;
            else
                status = DapFault;
            // The length is an upper bound, as executed also counts writes. ReadWord runs two
            // transfers, so 8 bytes are kept although only the first 4 are the word read.
            if (capture)
                lastPayload = frame.mid(dataStart, std::min(executed * 4, FrameSize - dataStart));
        } else {
            const quint8 first = quint8(frame[1]);
            if (command == CmdConnect)
                status = first == 0 ? DapRefused : DapOk;
            else if (HasStatusByte(command))
                status = first == DapError ? DapRefused : DapOk;
            else
                status = DapOk;
            if (capture)
                lastPayload.clear();
        }
    }
    return status;
}

bool ULinkHandle::OpenDevice()
{
    // Reopening starts from a closed state, so a handle already held is released before the new
    // search.
    CloseDevice();

    hid_device_info *devices = hid_enumerate(0, 0);
    if (!devices) {
        qDebug().noquote() << QStringLiteral("未发现USB设备");
        qDebug().noquote() << QStringLiteral("枚举ULink设备失败!");
        return false;
    }
    QList<HidDeviceEntry> entries;
    // The strings belong to the enumeration list and vanish when it is freed, so they are copied
    // before that.
    for (const hid_device_info *d = devices; d; d = d->next) {
        HidDeviceEntry entry;
        entry.vendorId = d->vendor_id;
        entry.productId = d->product_id;
        if (d->serial_number)
            entry.serialNumber = QString::fromWCharArray(d->serial_number);
        if (d->manufacturer_string)
            entry.manufacturer = QString::fromWCharArray(d->manufacturer_string);
        if (d->path)
            entry.path = d->path;
        entries.append(entry);
    }
    hid_free_enumeration(devices);

    for (const HidDeviceEntry &entry : qAsConst(entries)) {
        // The first device with a serial number and a matching manufacturer is final: if it cannot
        // be opened, the function returns false without trying a later one.
        if (entry.serialNumber.isEmpty() || !entry.manufacturer.contains(QLatin1String("Keil")))
            continue;
        // By path: a second adapter with the same ids must not be opened in its place.
        g_hidDevice = hid_open_path(entry.path.constData());
        if (g_hidDevice)
            hid_set_nonblocking(g_hidDevice, 0);
        return g_hidDevice != nullptr;
    }
    return false;
}

void ULinkHandle::CloseDevice()
{
    if (!g_hidDevice)
        return;
    hid_close(g_hidDevice);
    g_hidDevice = nullptr;
    // Bytes left from this device must not be joined to the first frame of the next one.
    rxBuffer.clear();
}

bool ULinkHandle::Connect(int clockHz)
{
    for (const DapCommand &command : DapConnectSequence()) {
        Report report = MakeReport(command);
        // The tabled clock is replaced by the caller's, in Hz: 1000000 is 0x000F4240 and is sent
        // as 40 42 0F 00. The first command that fails ends the connection attempt.
        if (report[1] == CmdSwjClock)
            PutLe32(&report[2], quint32(clockHz));
        if (!DapExchange(report.data(), ReportSize, false))
            return false;
    }
    return true;
}

bool ULinkHandle::Disconnect()
{
    const Report disconnect = MakeReport({CmdDisconnect});
    const Report ledOff = MakeReport({CmdHostStatus, 0x00, 0x00});
    DapExchange(disconnect.data(), ReportSize, false);
    DapExchange(ledOff.data(), ReportSize, false);
    return true;
}

bool ULinkHandle::ResetTarget()
{
    const Report reset = MakeReport({CmdResetTarget});
    DapExchange(reset.data(), ReportSize, false);
    return true;
}

quint32 ULinkHandle::ReadIdCode()
{
    const Report report = MakeReport({CmdTransfer, 0x00, 0x01, 0x02});
    // 0 stands for failure here, as there is no separate success flag.
    if (!DapExchange(report.data(), ReportSize, true) || lastPayload.size() < 4)
        return 0;
    return Le32(lastPayload.constData());
}

quint32 ULinkHandle::ReadWord(quint32 address, bool *ok)
{
    const Report report = WordReport(address, false);
    // The size check keeps Le32 from reading past the end of a short payload.
    const bool done = DapExchange(report.data(), ReportSize, true) && lastPayload.size() >= 4;
    if (ok)
        *ok = done;
    return done ? Le32(lastPayload.constData()) : 0;
}

bool ULinkHandle::ReadMem(quint32 address, int length, void *destination)
{
    if (!destination && length != 0)
        return false;
    // The unsigned comparison also sends negative lengths to BlockRead, which refuses them: -1
    // becomes 4294967295. Lengths 0 to 4 take a single word read, so length 0 copies nothing but
    // still reports whether the address could be read.
    if (quint32(length) > 4)
        return BlockRead(address, length, destination);
    bool ok = false;
    const quint32 word = ReadWord(address, &ok);
    if (!ok)
        return false;
    for (int i = 0; i < length; ++i)
        static_cast<quint8 *>(destination)[i] = quint8(word >> (8 * i));
    return true;
}

bool ULinkHandle::WriteTar(quint32 address)
{
    Report report = MakeReport({CmdTransfer, 0x00, 0x01, 0x05});
    PutLe32(&report[5], address);
    return DapExchange(report.data(), ReportSize, false);
}

bool ULinkHandle::BlockRead(quint32 address, int length, void *destination)
{
    if (length < 0 || (!destination && length > 0))
        return false;

    // Rounds up to whole words, so 10 bytes need 3; the addition is done in 64 bits because a
    // length near the int limit would overflow.
    int remaining = int((qint64(length) + 3) / 4);
    QByteArray collected;
    collected.reserve(length);
    quint32 current = address;
    do {
        // TAR is set again at the start of each 1024-byte stretch because its increment may not
        // carry across the boundary. Length 0 passes here once too and so still needs a working
        // target.
        if (!WriteTar(current))
            return false;
        // From 0x200003F8, 40 bytes are 10 words, but 8 bytes remain before the boundary, so the
        // first span is 2 words. The second starts at 0x20000400 with the other 8.
        const quint32 toBoundary = (TarWrapBytes - (current & (TarWrapBytes - 1)) + 3) / 4;
        int span = int(std::min<qint64>(remaining, toBoundary));
        remaining -= span;
        while (span > 0) {
            // A span of 40 words goes out as blocks of 15, 15 and 10. TAR advances by itself
            // between them.
            const int n = std::min(span, MaxBlockWords);
            const Report report = MakeReport({CmdTransferBlock, 0x00, quint8(n), 0x00, 0x0F});
            if (!DapExchange(report.data(), ReportSize, true))
                return false;
            collected.append(lastPayload.left(n * 4));
            span -= n;
            current += quint32(n) * 4;
        }
    } while (remaining > 0);

    // The destination is filled only after all blocks have arrived, so a failed read leaves it
    // unchanged.
    if (collected.size() < length)
        return false;
    if (length > 0)
        std::memcpy(destination, collected.constData(), size_t(length));
    return true;
}

bool ULinkHandle::WriteWord(quint32 address, quint32 value)
{
    const Report report = WordReport(address, true, value);
    return DapExchange(report.data(), ReportSize, false);
}

bool ULinkHandle::WriteMem(quint32 address, int length, const void *source)
{
    if (length < 0 || (!source && length > 0))
        return false;
    const quint8 *bytes = static_cast<const quint8 *>(source);
    for (int offset = 0; offset < length; offset += 4) {
        quint32 word = 0;
        const int chunk = std::min(length - offset, 4);
        // Byte i goes to bits 8*i and up, matching the byte order ReadMem uses.
        for (int i = 0; i < chunk; ++i)
            word |= quint32(bytes[offset + i]) << (8 * i);
        // Stops at the first failed word; the words before it are already in target memory.
        if (!WriteWord(address + quint32(offset), word))
            return false;
    }
    return true;
}

void ULinkHandle::DoTest()
{
    qDebug().noquote() << QStringLiteral("ULinkHandle::DoTest()");
    quint8 scratch[40];
    BlockRead(0x20000018, sizeof scratch, scratch);
}

void ULinkHandle::slotFaultDetected()
{
    // A fault during the replay can emit the signal again; without this guard the recovery could
    // start itself recursively.
    if (recovering)
        return;
    recovering = true;
    Report report = MakeReport(DapClearStickyFlags);
    bool ok = DapExchange(report.data(), ReportSize, false);
    // Each step builds on the one before, so the replay ends at the first failure.
    for (const DapCommand &command : DapRecoverSequence) {
        if (!ok)
            break;
        report = MakeReport(command);
        ok = DapExchange(report.data(), ReportSize, false);
    }
    recovering = false;
}
