// Stand-in for SEGGER's driver: every entry ProbeBridge resolves, with a call log, settable
// results, a byte-addressed memory, an IDCODE and RTT channels. Built a second time with
// FAKE_JLINK_MINIMAL, which exports only what opening a probe strictly needs.

#include "fakejlink.h"
#include "jlinkapi.h"

#include <cstdarg>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

// C linkage keeps the plain names that a lookup by symbol name needs, and default visibility
// exports them even if the build hides symbols.
#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// One RTT buffer. Its direction is not stored here but follows from the list that holds it.
struct Channel {
    // A name of 32 characters fills the array with no terminator, so it has to be copied by size
    // and not as a C string.
    char name[32] = {};
    uint32_t size = 0;
    std::string toHost;   // what the next RTTERMINAL_Read returns
    std::string fromHost; // everything RTTERMINAL_Write received
};

// Everything a test can change or observe, with the defaults in the initialisers, so that
// assigning a new State is a full reset.
struct State {
    std::string log;
    // Results set by the tests, by entry name. An entry without one uses its own fallback.
    std::map<std::string, int> results;
    // Holds a single name, so one entry at most throws at a time; empty means none.
    std::string throwing;
    uint32_t dllVersion = 79401;
    uint32_t hwVersion = 100000;
    int serial = 600123456;
    uint32_t idCode = 0x0BB11477;
    // Sparse: only touched addresses take space, and a byte never written reads as 0.
    std::map<uint32_t, uint8_t> memory;
    // Kept apart from the control registers, so the same register number can hold a different
    // value in each.
    std::map<uint32_t, uint32_t> configRegs;
    std::map<uint32_t, uint32_t> controlRegs;
    // Index 0 holds the channels towards the host, index 1 those from the host.
    std::vector<Channel> channels[2];
    bool open = false;
};

// The static is built on first use, so it is ready whichever entry is called first after loading.
State &S()
{
    static State state;
    return state;
}

// Adds one line to the log. Text beyond 255 characters is cut, but the newline is added
// separately, so each call still ends its own line.
void Call(const char *format, ...)
{
    char line[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    S().log += line;
    S().log += '\n';
}

// Uses find and not the index operator, which would insert a 0 and so override the fallback from
// then on. That matters for JLINK_WriteMem, whose fallback is the length and not 0.
int Result(const char *entry, int fallback)
{
    const auto it = S().results.find(entry);
    return it == S().results.end() ? fallback : it->second;
}

// Lets a test drive both catch paths: the plain name throws a std::exception, the name with
// ":unknown" an int that only a catch-all handler takes. JLINK_Close and JLINK_RTTERMINAL_Control
// call it, and both are left out of the minimal build, hence the attribute.
[[maybe_unused]] void MaybeThrow(const char *entry)
{
    if (S().throwing == entry)
        throw std::runtime_error("driver fault");
    if (S().throwing == std::string(entry) + ":unknown")
        throw 42;
}

} // namespace

// ---- control side, for the tests ----

FAKE_EXPORT void FakeJLink_Reset(void)
{
    // Drops the log, set results, memory, registers and channels together. Pointers handed out
    // earlier by FakeJLink_Log or FakeJLink_RttFromHost are invalid afterwards.
    S() = State();
}

FAKE_EXPORT const char *FakeJLink_Log(void)
{
    // Points into the live log, so copy the text before the next driver call, clear or reset.
    return S().log.c_str();
}

FAKE_EXPORT void FakeJLink_ClearLog(void)
{
    // Only the log goes; results, memory and channels stay as set.
    S().log.clear();
}

FAKE_EXPORT void FakeJLink_SetResult(const char *entry, int value)
{
    // Stays in force until it is set again or reset. Entries that return a constant, such as
    // JLINK_Reset, do not look it up.
    S().results[entry] = value;
}

FAKE_EXPORT void FakeJLink_SetThrow(const char *entry)
{
    // Null ends the throwing.
    S().throwing = entry ? entry : "";
}

FAKE_EXPORT void FakeJLink_SetVersions(uint32_t dll, uint32_t hw, int serial)
{
    S().dllVersion = dll;
    S().hwVersion = hw;
    S().serial = serial;
}

FAKE_EXPORT void FakeJLink_SetIdCode(uint32_t idCode)
{
    S().idCode = idCode;
}

// Writes no log line, so tests can prepare memory without disturbing the call log. The driver's
// own write entries store their data through it too.
FAKE_EXPORT void FakeJLink_Poke(uint32_t address, int length, const void *data)
{
    for (int i = 0; i < length; ++i)
        S().memory[address + uint32_t(i)] = static_cast<const uint8_t *>(data)[i];
}

FAKE_EXPORT void FakeJLink_Peek(uint32_t address, int length, void *data)
{
    // The index operator adds a 0 for an address not yet known, which is how unwritten memory
    // reads as 0.
    for (int i = 0; i < length; ++i)
        static_cast<uint8_t *>(data)[i] = S().memory[address + uint32_t(i)];
}

FAKE_EXPORT int FakeJLink_AddRttChannel(int direction, const char *name, uint32_t size)
{
    Channel channel;
    // Shorter names end in zeros because the array starts cleared.
    std::memcpy(channel.name, name, std::min(std::strlen(name), sizeof channel.name));
    channel.size = size;
    // Only the lowest bit of direction counts, which keeps the index within the two lists.
    S().channels[direction & 1].push_back(channel);
    // The index counts within one direction: the first up channel and the first down channel are
    // both 0.
    return int(S().channels[direction & 1].size()) - 1;
}

FAKE_EXPORT void FakeJLink_SetRttToHost(int index, const char *data)
{
    // Replaces what was still pending. An index that was never added makes at() throw
    // std::out_of_range.
    S().channels[0].at(size_t(index)).toHost = data;
}

FAKE_EXPORT const char *FakeJLink_RttFromHost(int index)
{
    // The pointer holds until the next write to this channel or a reset.
    return S().channels[1].at(size_t(index)).fromHost.c_str();
}

// ---- driver side ----

FAKE_EXPORT uint32_t JLINK_GetDLLVersion(void)
{
    Call("JLINK_GetDLLVersion()");
    return S().dllVersion;
}

FAKE_EXPORT const char *JLINK_Open(void)
{
    Call("JLINK_Open()");
    // The driver reports success as a null pointer and failure as a text, so any result other than
    // 0 turns into the message, and the open flag stays as it was.
    if (Result("JLINK_Open", 0) != 0)
        return "cannot connect to J-Link";
    S().open = true;
    return nullptr;
}

#ifndef FAKE_JLINK_MINIMAL

// From here on the entries are missing from the minimal build, which keeps only
// JLINK_GetDLLVersion and JLINK_Open on the driver side.
FAKE_EXPORT uint32_t JLINK_GetHardwareVersion(void)
{
    Call("JLINK_GetHardwareVersion()");
    return S().hwVersion;
}

FAKE_EXPORT void JLINK_GetFirmwareString(char *text, int size)
{
    Call("JLINK_GetFirmwareString(%d)", size);
    // A size of 0 writes nothing; otherwise the text is cut to fit and terminated.
    if (size > 0)
        std::snprintf(text, size_t(size), "fake firmware");
}

FAKE_EXPORT int JLINK_GetSN(void)
{
    Call("JLINK_GetSN()");
    return S().serial;
}

FAKE_EXPORT uint32_t JLINK_GetId(void)
{
    Call("JLINK_GetId()");
    return 0x12345678;
}

FAKE_EXPORT int JLINK_GetDeviceFamily(void)
{
    Call("JLINK_GetDeviceFamily()");
    return 3;
}

FAKE_EXPORT void JLINK_SetLogFile(const char *path)
{
    // Passing null to %s is undefined, so a null path is logged as a marker.
    Call("JLINK_SetLogFile(%s)", path ? path : "<null>");
}

FAKE_EXPORT int JLINK_ExecCommand(const char *command, char *error, int errorSize)
{
    // Logs whether an error buffer was passed, not its address, so the line is the same on every
    // run. The buffer is never filled, even when the result is set to a failure.
    Call("JLINK_ExecCommand(%s,%s,%d)", command, error ? "buf" : "null", errorSize);
    return Result("JLINK_ExecCommand", 0);
}

FAKE_EXPORT uint16_t JLINK_GetSpeed(void)
{
    Call("JLINK_GetSpeed()");
    return 4000;
}

FAKE_EXPORT void JLINK_GetSpeedInfo(void *)
{
    Call("JLINK_GetSpeedInfo()");
}

FAKE_EXPORT void JLINK_SetSpeed(uint32_t kHz)
{
    Call("JLINK_SetSpeed(%u)", kHz);
}

FAKE_EXPORT int JLINK_TIF_Select(int interfaceType)
{
    Call("JLINK_TIF_Select(%d)", interfaceType);
    return 0;
}

FAKE_EXPORT int JLINK_EMU_SelectByUSBSN(uint32_t serial)
{
    Call("JLINK_EMU_SelectByUSBSN(%u)", serial);
    return Result("JLINK_EMU_SelectByUSBSN", 0);
}

FAKE_EXPORT void JLINK_Close(void)
{
    // Logged before the throw, so the log shows the attempt. After a throw the open flag is still
    // set.
    Call("JLINK_Close()");
    MaybeThrow("JLINK_Close");
    S().open = false;
}

FAKE_EXPORT char JLINK_IsOpen(void)
{
    Call("JLINK_IsOpen()");
    return S().open ? 1 : 0;
}

FAKE_EXPORT int JLINK_Connect(void)
{
    Call("JLINK_Connect()");
    return Result("JLINK_Connect", 0);
}

FAKE_EXPORT char JLINK_IsConnected(void)
{
    Call("JLINK_IsConnected()");
    // Fixed, so it says connected even when JLINK_Connect was set to fail.
    return 1;
}

FAKE_EXPORT int JLINK_Configure(const char *config)
{
    Call("JLINK_Configure(%s)", config);
    return 0;
}

FAKE_EXPORT int JLINK_SetResetType(int type)
{
    Call("JLINK_SetResetType(%d)", type);
    return 0;
}

FAKE_EXPORT int JLINK_Reset(void)
{
    Call("JLINK_Reset()");
    return 0;
}

FAKE_EXPORT void JLINK_ResetNoHalt(void)
{
    Call("JLINK_ResetNoHalt()");
}

FAKE_EXPORT char JLINK_Halt(void)
{
    Call("JLINK_Halt()");
    return 0;
}

FAKE_EXPORT char JLINK_IsHalted(void)
{
    Call("JLINK_IsHalted()");
    // Fixed as well: JLINK_Go does not change it.
    return 1;
}

FAKE_EXPORT int JLINK_WaitForHalt(int timeout)
{
    Call("JLINK_WaitForHalt(%d)", timeout);
    return Result("JLINK_WaitForHalt", 0);
}

FAKE_EXPORT void JLINK_ClrError(void)
{
    Call("JLINK_ClrError()");
}

FAKE_EXPORT void JLINK_Go(void)
{
    Call("JLINK_Go()");
}

FAKE_EXPORT void JLINK_GoIntDis(void)
{
    Call("JLINK_GoIntDis()");
}

FAKE_EXPORT uint32_t JLINK_ReadReg(uint32_t reg)
{
    Call("JLINK_ReadReg(%u)", reg);
    // The register number is part of the value, so a mix-up shows: register 15 reads 0xC0DE000F.
    // JLINK_WriteReg does not alter it.
    return 0xC0DE0000u + reg;
}

FAKE_EXPORT char JLINK_WriteReg(uint32_t reg, uint32_t value)
{
    Call("JLINK_WriteReg(%u,0x%08X)", reg, value);
    return 0;
}

FAKE_EXPORT int JLINK_GetRegisterList(uint32_t *, int max)
{
    Call("JLINK_GetRegisterList(%d)", max);
    // Reports no registers and leaves the caller's array untouched.
    return 0;
}

FAKE_EXPORT const char *JLINK_GetRegisterName(uint32_t reg)
{
    Call("JLINK_GetRegisterName(%u)", reg);
    return "R0";
}

FAKE_EXPORT int JLINK_ReadMem(uint32_t address, uint32_t length, void *buffer)
{
    Call("JLINK_ReadMem(0x%08X,%u)", address, length);
    // Success is 0 here, unlike JLINK_WriteMem. With any other result the buffer keeps what the
    // caller had in it.
    const int rc = Result("JLINK_ReadMem", 0);
    if (rc == 0)
        FakeJLink_Peek(address, int(length), buffer);
    return rc;
}

FAKE_EXPORT int JLINKARM_ReadMemU8(uint32_t address, uint32_t count, uint8_t *, uint8_t *)
{
    Call("JLINKARM_ReadMemU8(0x%08X,%u)", address, count);
    // This entry and the two after it log the call, fail and fill nothing, so a caller that
    // depends on them cannot get data.
    return -1;
}

FAKE_EXPORT int JLINKARM_ReadMemU16(uint32_t address, uint32_t count, uint16_t *, uint8_t *)
{
    Call("JLINKARM_ReadMemU16(0x%08X,%u)", address, count);
    return -1;
}

FAKE_EXPORT int JLINKARM_ReadMemU32(uint32_t address, uint32_t count, uint32_t *, uint8_t *)
{
    Call("JLINKARM_ReadMemU32(0x%08X,%u)", address, count);
    return -1;
}

FAKE_EXPORT int JLINK_WriteMem(uint32_t address, uint32_t length, const void *buffer)
{
    Call("JLINK_WriteMem(0x%08X,%u)", address, length);
    // Success is the number of bytes written. With the result set to 4, a write of 8 bytes returns
    // 4 and leaves memory unchanged.
    const int rc = Result("JLINK_WriteMem", int(length));
    if (rc == int(length))
        FakeJLink_Poke(address, int(length), buffer);
    return rc;
}

FAKE_EXPORT int JLINK_WriteU8(uint32_t address, uint8_t value)
{
    Call("JLINK_WriteU8(0x%08X,0x%02X)", address, value);
    // Memory does not change here or in JLINK_WriteU16, so tests have to check these writes in the
    // log.
    return 0;
}

FAKE_EXPORT int JLINK_WriteU16(uint32_t address, uint16_t value)
{
    Call("JLINK_WriteU16(0x%08X,0x%04X)", address, value);
    return 0;
}

FAKE_EXPORT int JLINK_WriteU32(uint32_t address, uint32_t value)
{
    Call("JLINK_WriteU32(0x%08X,0x%08X)", address, value);
    const int rc = Result("JLINK_WriteU32", 0);
    // Stores the four bytes in host order: on a little-endian host 0x11223344 puts 0x44 at the
    // lowest address.
    if (rc == 0)
        FakeJLink_Poke(address, 4, &value);
    return rc;
}

FAKE_EXPORT int JLINK_EraseChip(void)
{
    Call("JLINK_EraseChip()");
    return 0;
}

FAKE_EXPORT int JLINK_DownloadFile(const char *path, uint32_t address)
{
    // Only logged; the path is not opened and memory stays as it is.
    Call("JLINK_DownloadFile(%s,0x%08X)", path, address);
    return 0;
}

FAKE_EXPORT void JLINK_BeginDownload(uint32_t flags)
{
    Call("JLINK_BeginDownload(%u)", flags);
}

FAKE_EXPORT int JLINK_EndDownload(void)
{
    Call("JLINK_EndDownload()");
    return 0;
}

FAKE_EXPORT int JLINK_ReadConfigReg(uint32_t reg, uint32_t *value)
{
    // The value is delivered whatever the result says, so a caller that ignores a failure still
    // sees a number. A register never written reads 0.
    Call("JLINK_ReadConfigReg(%u)", reg);
    *value = S().configRegs[reg];
    return Result("JLINK_ReadConfigReg", 0);
}

FAKE_EXPORT int JLINK_WriteConfigReg(uint32_t reg, uint32_t value)
{
    Call("JLINK_WriteConfigReg(%u,0x%08X)", reg, value);
    // Stored before the result is looked up, so a write set to fail still changes the register.
    S().configRegs[reg] = value;
    return Result("JLINK_WriteConfigReg", 0);
}

FAKE_EXPORT int JLINK_ReadControlReg(uint32_t reg, uint32_t *value)
{
    Call("JLINK_ReadControlReg(%u)", reg);
    *value = S().controlRegs[reg];
    return Result("JLINK_ReadControlReg", 0);
}

FAKE_EXPORT int JLINK_WriteControlReg(uint32_t reg, uint32_t value)
{
    Call("JLINK_WriteControlReg(%u,0x%08X)", reg, value);
    // As with the configuration registers, the value is kept even when the result is a failure.
    S().controlRegs[reg] = value;
    return Result("JLINK_WriteControlReg", 0);
}

FAKE_EXPORT int JLINK_CORESIGHT_Configure(const char *config)
{
    Call("JLINK_CORESIGHT_Configure(%s)", config);
    return 0;
}

FAKE_EXPORT int JLINK_CORESIGHT_ReadAPDPReg(uint8_t reg, uint8_t apNotDp, uint32_t *value)
{
    Call("JLINK_CORESIGHT_ReadAPDPReg(%u,%u)", reg, apNotDp);
    // Only register 0 on the DP side has a value. For all others the caller's variable stays
    // untouched while the call still reports success by default.
    if (reg == 0 && apNotDp == 0)
        *value = S().idCode;
    return Result("JLINK_CORESIGHT_ReadAPDPReg", 0);
}

FAKE_EXPORT int JLINK_CORESIGHT_WriteAPDPReg(uint8_t reg, uint8_t apNotDp, uint32_t value)
{
    Call("JLINK_CORESIGHT_WriteAPDPReg(%u,%u,0x%08X)", reg, apNotDp, value);
    return 0;
}

FAKE_EXPORT int JLINKARM_CORESIGHT_ReadAPDPReg(uint8_t reg, uint8_t apNotDp, uint32_t *)
{
    Call("JLINKARM_CORESIGHT_ReadAPDPReg(%u,%u)", reg, apNotDp);
    // Fails whatever JLINK_CORESIGHT_ReadAPDPReg is set to return.
    return -1;
}

FAKE_EXPORT int JLINKARM_CORESIGHT_WriteAPDPReg(uint8_t reg, uint8_t apNotDp, uint32_t value)
{
    Call("JLINKARM_CORESIGHT_WriteAPDPReg(%u,%u,0x%08X)", reg, apNotDp, value);
    return -1;
}

FAKE_EXPORT int JLINK_RTTERMINAL_Control(uint32_t command, void *argument)
{
    // Comes before any logging, so unlike JLINK_Close a throwing call leaves no line.
    MaybeThrow("JLINK_RTTERMINAL_Control");
    switch (command) {
    case JLINK_RTT_CMD_START: {
        // The reserved words go into the log too, so a test can see what the caller left in them.
        const auto *start = static_cast<const JLinkRttStart *>(argument);
        Call("JLINK_RTTERMINAL_Control(START,0x%08X,%u,%u,%u)", start->controlBlockAddress, start->reserved[0],
             start->reserved[1], start->reserved[2]);
        return Result("RTT_START", 0);
    }
    case JLINK_RTT_CMD_STOP: {
        const auto *stop = static_cast<const JLinkRttStart *>(argument);
        Call("JLINK_RTTERMINAL_Control(STOP,0x%08X,%u,%u,%u)", stop->controlBlockAddress, stop->reserved[0],
             stop->reserved[1], stop->reserved[2]);
        return Result("RTT_STOP", 0);
    }
    case JLINK_RTT_CMD_GETDESC: {
        auto *desc = static_cast<JLinkRttBufferDesc *>(argument);
        Call("JLINK_RTTERMINAL_Control(GETDESC,%d,%u)", desc->bufferIndex, desc->direction);
        const auto &list = S().channels[desc->direction & 1];
        // The sign is tested first, since the cast would turn -1 into a huge index. A bad index
        // leaves the descriptor as it came in.
        if (desc->bufferIndex < 0 || size_t(desc->bufferIndex) >= list.size())
            return -1;
        const Channel &channel = list[size_t(desc->bufferIndex)];
        // Copies the whole array, terminator or not, so both name arrays must have the same size
        // and the receiver must limit the length itself.
        std::memcpy(desc->name, channel.name, sizeof desc->name);
        desc->size = channel.size;
        desc->flags = 2;
        return 0;
    }
    case JLINK_RTT_CMD_GETNUMBUF: {
        const uint32_t direction = *static_cast<const uint32_t *>(argument);
        Call("JLINK_RTTERMINAL_Control(GETNUMBUF,%u)", direction);
        const int rc = Result("RTT_GETNUMBUF", 0);
        // Only a negative result replaces the count. With two up channels, -1 returns -1, while 0
        // or 5 still returns 2.
        return rc < 0 ? rc : int(S().channels[direction & 1].size());
    }
    default:
        Call("JLINK_RTTERMINAL_Control(%u)", command);
        return -1;
    }
}

FAKE_EXPORT int JLINK_RTTERMINAL_Read(uint32_t bufferIndex, char *buffer, uint32_t size)
{
    Call("JLINK_RTTERMINAL_Read(%u,%u)", bufferIndex, size);
    auto &list = S().channels[0];
    // The index is unsigned, so this one test covers every bad value.
    if (bufferIndex >= list.size())
        return -1;
    std::string &pending = list[bufferIndex].toHost;
    // Hands out what fits and keeps the rest: with "hello" pending and a size of 3, the calls
    // return "hel", then "lo", then 0 bytes. No terminator is added.
    const size_t n = std::min<size_t>(size, pending.size());
    std::memcpy(buffer, pending.data(), n);
    pending.erase(0, n);
    return int(n);
}

FAKE_EXPORT int JLINK_RTTERMINAL_Write(uint32_t bufferIndex, const char *buffer, uint32_t size)
{
    Call("JLINK_RTTERMINAL_Write(%u,%u)", bufferIndex, size);
    auto &list = S().channels[1];
    if (bufferIndex >= list.size())
        return -1;
    // Takes everything at once and joins successive writes, so the text tells what arrived and the
    // log tells in what pieces.
    list[bufferIndex].fromHost.append(buffer, size);
    return int(size);
}

#endif // FAKE_JLINK_MINIMAL
