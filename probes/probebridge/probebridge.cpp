/*
 * Forwards probe operations to the driver entries held by the shared JLinkHandle and turns their
 * differing result conventions into bool, value or count. OpenJLink has to succeed first, since it
 * loads the driver, and Connect then attaches to the target. An operation whose entry is missing
 * reports false, 0 or -1 instead of calling through a null pointer. All ProbeBridge objects act on
 * the same probe, so closing it through one closes it for the others.
 */
#include "probebridge.h"
#include "jlinkhandle.h"

#include <QCoreApplication>
#include <QDebug>

#include <cstring>

namespace {

// A cached copy of the singleton pointer. The constructor and H() both store the same instance, so
// it does not matter which runs first.
JLinkHandle *g_handle = nullptr;

// Every method goes through here so that a call before any ProbeBridge exists still finds
// the handle.
JLinkHandle &H()
{
    if (!g_handle)
        g_handle = JLinkHandle::instance();
    return *g_handle;
}

// Lengths are counts of bytes in the caller's buffer; a negative one would reach the driver
// as a huge unsigned count.
bool BufferUsable(int length, const void *buffer)
{
    // A null buffer is accepted for zero bytes: (0, null) passes, while (4, null) and (-1, p) are
    // refused.
    return length >= 0 && (length == 0 || buffer != nullptr);
}

// The size of T sets the read width: 1, 2 or 4 bytes. The bytes land in value as they come, so the
// number relies on target and host sharing a byte order. Without ok, a failed read cannot be told
// from a stored 0.
template<typename T>
T ReadValue(ProbeBridge &bridge, unsigned address, bool *ok)
{
    T value = 0;
    const bool read = bridge.ReadMem(address, sizeof value, &value);
    if (ok)
        *ok = read;
    return value;
}

// Serves both the config and the control register entry, which share one signature. With a null
// entry value is left untouched; otherwise it receives whatever v holds after the call, even on
// failure, which is why v starts from the caller's value.
bool ReadRegister(decltype(&::JLINK_ReadConfigReg) read, unsigned reg, unsigned &value)
{
    if (!read)
        return false;
    uint32_t v = value;
    const bool ok = read(reg, &v) == 0;
    value = v;
    return ok;
}

} // namespace

ProbeBridge::ProbeBridge()
{
    // Fetches the handle but does not load the driver; that waits for OpenJLink.
    g_handle = JLinkHandle::instance();
}

// Does not close the probe, because other objects may still be using it. Call CloseJLink for that.
ProbeBridge::~ProbeBridge() = default;

// There is nothing to copy, as both objects already use the same handle.
ProbeBridge &ProbeBridge::operator=(const ProbeBridge &)
{
    return *this;
}

bool ProbeBridge::OpenJLink(unsigned serial, int, QString &error)
{
    return H().Open(serial, error);
}

bool ProbeBridge::CloseJLink()
{
    return H().Close();
}

bool ProbeBridge::IsOpen()
{
    return H().m_fun_JLINK_IsOpen && H().m_fun_JLINK_IsOpen() != 0;
}

bool ProbeBridge::Connect(int speed, QString &error)
{
    JLinkHandle &h = H();
    // The speed must be set before the connect below. The driver takes kHz, so 4000000 Hz is
    // passed as 4000, and the division drops any fraction of a kHz.
    if (speed > 0) {
        if (h.m_fun_JLINK_SetSpeed)
            h.m_fun_JLINK_SetSpeed(uint32_t(speed / 1000));
    } else if (h.m_fun_JLINK_Configure) {
        h.m_fun_JLINK_Configure("Speed=Auto");
    }
    if (!h.m_fun_JLINK_Connect || h.m_fun_JLINK_Connect() != 0) {
        error = QCoreApplication::translate("ProbeBridge", "连接目标板失败");
        return false;
    }
    return true;
}

bool ProbeBridge::Disconnect()
{
    return true;
}

void ProbeBridge::ClrError()
{
    if (H().m_fun_JLINK_ClrError)
        H().m_fun_JLINK_ClrError();
}

QString ProbeBridge::GetDllVersion()
{
    // This text was formatted by the last successful open and outlives CloseJLink, whereas
    // ReadDllVersion asks the driver each time.
    return H().dllVersionText;
}

unsigned ProbeBridge::ReadDllVersion()
{
    return H().m_fun_JLINK_GetDLLVersion ? H().m_fun_JLINK_GetDLLVersion() : 0;
}

unsigned ProbeBridge::ReadHWVersion()
{
    return H().m_fun_JLINK_GetHardwareVersion ? H().m_fun_JLINK_GetHardwareVersion() : 0;
}

QString ProbeBridge::ReadSerial()
{
    const unsigned serial = H().m_fun_JLINK_GetSN ? unsigned(H().m_fun_JLINK_GetSN()) : 0;
    return QString::number(serial);
}

unsigned ProbeBridge::ReadIdCode()
{
    // The status of the read is not checked. Starting at 0 means that 0 comes back when the entry
    // is missing or the driver writes nothing.
    uint32_t value = 0;
    if (H().m_fun_JLINK_CORESIGHT_ReadAPDPReg)
        H().m_fun_JLINK_CORESIGHT_ReadAPDPReg(0, 0, &value); // DP register 0: IDCODE
    qDebug().noquote() << QString::asprintf("CPU ID:       0x%08X\n", value);
    return value;
}

unsigned ProbeBridge::ReadReg(ARM_REG reg)
{
    // A missing entry gives 0, which looks the same as a register holding 0.
    return H().m_fun_JLINK_ReadReg ? H().m_fun_JLINK_ReadReg(reg) : 0;
}

bool ProbeBridge::ReadMem(unsigned address, int length, void *buffer)
{
    // Reading nothing succeeds even with no driver loaded. WriteMem has no such shortcut and needs
    // its entry for zero bytes too.
    if (length == 0)
        return true;
    if (!BufferUsable(length, buffer) || !H().m_fun_JLINK_ReadMem)
        return false;
    // The read entry returns 0 for success, unlike the write entry, which returns a byte count.
    return H().m_fun_JLINK_ReadMem(address, uint32_t(length), buffer) == 0;
}

quint8 ProbeBridge::ReadU8(unsigned address, bool *ok)
{
    return ReadValue<quint8>(*this, address, ok);
}

quint16 ProbeBridge::ReadU16(unsigned address, bool *ok)
{
    return ReadValue<quint16>(*this, address, ok);
}

quint32 ProbeBridge::ReadU32(unsigned address, bool *ok)
{
    return ReadValue<quint32>(*this, address, ok);
}

bool ProbeBridge::WriteMem(unsigned address, int length, const void *buffer)
{
    if (!BufferUsable(length, buffer) || !H().m_fun_JLINK_WriteMem)
        return false;
    // The result is the number of bytes written, so 3 out of 4 counts as a failure although part
    // of the data may already be in the target.
    return H().m_fun_JLINK_WriteMem(address, uint32_t(length), buffer) == length;
}

bool ProbeBridge::WriteU8(unsigned address, quint8 value)
{
    return WriteMem(address, sizeof value, &value);
}

bool ProbeBridge::WriteU16(unsigned address, quint16 value)
{
    return WriteMem(address, sizeof value, &value);
}

bool ProbeBridge::WriteU32(unsigned address, quint32 value)
{
    // Uses an entry of its own that returns 0 for success, not the byte count WriteMem compares
    // with.
    return H().m_fun_JLINK_WriteU32 && H().m_fun_JLINK_WriteU32(address, value) == 0;
}

// True means that the register write was accepted, not that the target has finished restarting.
bool ProbeBridge::ResetTarget()
{
    // AIRCR: vector key 0x05FA with SYSRESETREQ.
    return WriteU32(0xE000ED0C, 0x05FA0004);
}

bool ProbeBridge::WaitForHalt(int timeout)
{
    return H().m_fun_JLINK_WaitForHalt && H().m_fun_JLINK_WaitForHalt(timeout) == 0;
}

bool ProbeBridge::ReadConfigReg(unsigned reg, unsigned &value)
{
    return ReadRegister(H().m_fun_JLINK_ReadConfigReg, reg, value);
}

bool ProbeBridge::WriteConfigReg(unsigned reg, unsigned value)
{
    return H().m_fun_JLINK_WriteConfigReg && H().m_fun_JLINK_WriteConfigReg(reg, value) == 0;
}

bool ProbeBridge::ReadControlReg(unsigned reg, unsigned &value)
{
    return ReadRegister(H().m_fun_JLINK_ReadControlReg, reg, value);
}

bool ProbeBridge::WriteControlReg(unsigned reg, unsigned value)
{
    return H().m_fun_JLINK_WriteControlReg && H().m_fun_JLINK_WriteControlReg(reg, value) == 0;
}

bool ProbeBridge::RTTStart(unsigned controlBlockAddress)
{
    if (!H().m_fun_JLINK_RTTERMINAL_Control)
        return false;
    // Zero-filled, so the fields other than the address reach the driver as 0.
    JLinkRttStart start = {};
    start.controlBlockAddress = controlBlockAddress;
    const int rc = H().m_fun_JLINK_RTTERMINAL_Control(JLINK_RTT_CMD_START, &start);
    qDebug().noquote() << QStringLiteral("rtt start, ret = ") + (rc < 0 ? QStringLiteral("failed") : QStringLiteral("success"));
    return rc == 0;
}

bool ProbeBridge::RTTStop()
{
    return H().RTTStop();
}

int ProbeBridge::RTTUpNum()
{
    if (!H().m_fun_JLINK_RTTERMINAL_Control)
        return -1;
    // The direction goes in by pointer, 0 for up buffers and 1 for down buffers, and the count
    // comes back as the return value. A negative result is therefore an error, not a number of
    // buffers.
    uint32_t direction = 0;
    return H().m_fun_JLINK_RTTERMINAL_Control(JLINK_RTT_CMD_GETNUMBUF, &direction);
}

int ProbeBridge::RTTDownNum()
{
    if (!H().m_fun_JLINK_RTTERMINAL_Control)
        return -1;
    uint32_t direction = 1;
    return H().m_fun_JLINK_RTTERMINAL_Control(JLINK_RTT_CMD_GETNUMBUF, &direction);
}

// Describes up buffers, as direction is fixed at 0. name and size keep their old values on
// failure.
bool ProbeBridge::RTTDesc(int index, QString &name, int &size)
{
    if (!H().m_fun_JLINK_RTTERMINAL_Control)
        return false;
    JLinkRttBufferDesc desc;
    std::memset(&desc, 0, sizeof desc);
    desc.bufferIndex = index;
    desc.direction = 0;
    if (H().m_fun_JLINK_RTTERMINAL_Control(JLINK_RTT_CMD_GETDESC, &desc) < 0)
        return false;
    // The driver fills the whole field for a 32-character name and then has no room for a NUL.
    name = QString::fromLatin1(desc.name, int(qstrnlen(desc.name, sizeof desc.name)));
    size = int(desc.size);
    return true;
}

// The driver's result is passed on unchanged; -1 also stands for unusable arguments or a missing
// entry. RTTWrite follows the same rule.
int ProbeBridge::RTTRead(int index, int size, void *buffer)
{
    if (!BufferUsable(size, buffer) || !H().m_fun_JLINK_RTTERMINAL_Read)
        return -1;
    return H().m_fun_JLINK_RTTERMINAL_Read(uint32_t(index), static_cast<char *>(buffer), uint32_t(size));
}

int ProbeBridge::RTTWrite(int index, int size, const void *buffer)
{
    if (!BufferUsable(size, buffer) || !H().m_fun_JLINK_RTTERMINAL_Write)
        return -1;
    return H().m_fun_JLINK_RTTERMINAL_Write(uint32_t(index), static_cast<const char *>(buffer), uint32_t(size));
}
