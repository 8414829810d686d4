/*
 * Describes the J-Link driver's C interface: the function signatures, a table of the same names
 * and the memory blocks for RTT. A prototype gives an entry its type, and its row in
 * PW_JLINK_ENTRIES gives its name and flags, so a new entry needs both, with the row placed where
 * the wrapper's member belongs. Blocks for RTT control travel through a void pointer that the
 * compiler cannot check, which is why their sizes are asserted at the end.
 */
#pragma once

// Prototypes of the J-Link driver entries that ProbeBridge resolves at run time. The wrapper
// takes its pointer types from here and the test driver defines the same functions, so a
// signature drifting on either side fails to compile.

#include <cstdint>

extern "C" {

// C linkage keeps the names unmangled, so the spelling used here is also the symbol to look up in
// the driver file.
uint32_t JLINK_GetDLLVersion(void);
uint32_t JLINK_GetHardwareVersion(void);
// The caller owns the buffer, and size is its capacity in bytes.
void JLINK_GetFirmwareString(char *text, int size);
int JLINK_GetSN(void);
uint32_t JLINK_GetId(void);
int JLINK_GetDeviceFamily(void);
// The only entry whose row has resolved set to 0: it is listed in the diagnostics but not looked
// up, so callers must not count on its pointer being set.
char JLINK_SelDevice(uint16_t deviceIndex);
void JLINK_SetLogFile(const char *path);
// The meaning of the return value depends on the command, so failure is recognised by text in the
// error buffer. Clear its first byte before the call.
int JLINK_ExecCommand(const char *command, char *error, int errorSize);
// The 16-bit result cannot exceed 65535, although JLINK_SetSpeed accepts 32 bits.
uint16_t JLINK_GetSpeed(void);
// The layout behind the pointer is not declared here, so the compiler cannot catch a block that is
// too small.
void JLINK_GetSpeedInfo(void *info);
// Counts in kHz, unlike HidProbe::Connect, which takes Hz: 4 MHz is 4000 here and 4000000 there.
void JLINK_SetSpeed(uint32_t kHz);
// The driver numbers JTAG as 0 and SWD as 1. Select the interface before JLINK_Connect, which uses
// it to reach the target.
int JLINK_TIF_Select(int interfaceType);
// Chooses among several attached probes and so has to come before JLINK_Open. The serial is
// unsigned here but signed in JLINK_GetSN.
int JLINK_EMU_SelectByUSBSN(uint32_t serial);
// Returns null on success, else an error text.
const char *JLINK_Open(void);
void JLINK_Close(void);
// Concerns the link to the probe; JLINK_IsConnected concerns the target behind it, so the first
// can be true while the second is false.
char JLINK_IsOpen(void);
// Needs an open probe. A negative result is an error, whereas JLINK_Open reports errors as text.
int JLINK_Connect(void);
char JLINK_IsConnected(void);
int JLINK_Configure(const char *config);
// Affects later resets, so set it before JLINK_Reset.
int JLINK_SetResetType(int type);
// Leaves the core halted after the reset; JLINK_ResetNoHalt lets it run on.
int JLINK_Reset(void);
void JLINK_ResetNoHalt(void);
// 0 means success here, the reverse of JLINK_IsHalted, where a positive value means halted.
char JLINK_Halt(void);
// An error is negative, and plain char is unsigned on some platforms, so convert to signed char
// before testing for it.
char JLINK_IsHalted(void);
// The timeout is in milliseconds.
int JLINK_WaitForHalt(int timeout);
void JLINK_ClrError(void);
void JLINK_Go(void);
void JLINK_GoIntDis(void);
// All 32 bits carry the register's value, which leaves no room for an error code. JLINK_WriteReg
// does return a status.
uint32_t JLINK_ReadReg(uint32_t reg);
char JLINK_WriteReg(uint32_t reg, uint32_t value);
// max counts elements, not bytes: an array of 32 indices passes 32, not 128. The result is the
// number filled in, and these indices are what the register calls take.
int JLINK_GetRegisterList(uint32_t *list, int max);
// The text belongs to the driver and must not be freed.
const char *JLINK_GetRegisterName(uint32_t reg);
// Length is in bytes and 0 means success, while the three sized reads below take and return a
// number of items. For 64 bytes, pass 64 here, or 16 to the 32-bit variant.
int JLINK_ReadMem(uint32_t address, uint32_t length, void *buffer);
// status is an array beside data with one byte per item, so 16 items need 16 status bytes whatever
// the item width.
int JLINKARM_ReadMemU8(uint32_t address, uint32_t count, uint8_t *data, uint8_t *status);
int JLINKARM_ReadMemU16(uint32_t address, uint32_t count, uint16_t *data, uint8_t *status);
int JLINKARM_ReadMemU32(uint32_t address, uint32_t count, uint32_t *data, uint8_t *status);
int JLINK_WriteMem(uint32_t address, uint32_t length, const void *buffer);
int JLINK_WriteU8(uint32_t address, uint8_t value);
int JLINK_WriteU16(uint32_t address, uint16_t value);
int JLINK_WriteU32(uint32_t address, uint32_t value);
int JLINK_EraseChip(void);
int JLINK_DownloadFile(const char *path, uint32_t address);
// Opens a bracket that JLINK_EndDownload closes: writes in between are collected, and the flash is
// programmed at the end. Programming errors therefore show in the result of JLINK_EndDownload.
void JLINK_BeginDownload(uint32_t flags);
int JLINK_EndDownload(void);
// The return value is a status and the register content arrives through the pointer, unlike
// JLINK_ReadReg.
int JLINK_ReadConfigReg(uint32_t reg, uint32_t *value);
int JLINK_WriteConfigReg(uint32_t reg, uint32_t value);
int JLINK_ReadControlReg(uint32_t reg, uint32_t *value);
int JLINK_WriteControlReg(uint32_t reg, uint32_t value);
// Prepares the driver for raw port access, so it precedes the register calls below.
int JLINK_CORESIGHT_Configure(const char *config);
// apNotDp is 1 for an access port and 0 for the debug port. reg is an index rather than an
// address: the register at 0x4 has index 1.
int JLINK_CORESIGHT_ReadAPDPReg(uint8_t reg, uint8_t apNotDp, uint32_t *value);
int JLINK_CORESIGHT_WriteAPDPReg(uint8_t reg, uint8_t apNotDp, uint32_t value);
int JLINKARM_CORESIGHT_ReadAPDPReg(uint8_t reg, uint8_t apNotDp, uint32_t *value);
int JLINKARM_CORESIGHT_WriteAPDPReg(uint8_t reg, uint8_t apNotDp, uint32_t value);
// The command decides what argument must point to, and a mismatch compiles without complaint.
int JLINK_RTTERMINAL_Control(uint32_t command, void *argument);
// Returns the number of bytes read, 0 when nothing is waiting and a negative value on error. The
// data is not NUL-terminated.
int JLINK_RTTERMINAL_Read(uint32_t bufferIndex, char *buffer, uint32_t size);
// May accept fewer bytes than size when the target's buffer is full, so the caller has to send the
// rest later.
int JLINK_RTTERMINAL_Write(uint32_t bufferIndex, const char *buffer, uint32_t size);

} // extern "C"

// Every entry pointer the wrapper holds, in member order. X(name, resolved, printed):
// resolved = looked up in the driver file, printed = listed in the load diagnostics.
#define PW_JLINK_ENTRIES(X)                                                                                            \
    X(JLINK_GetDLLVersion, 1, 1)                                                                                       \
    X(JLINK_GetHardwareVersion, 1, 1)                                                                                  \
    X(JLINK_GetFirmwareString, 1, 1)                                                                                   \
    X(JLINK_GetSN, 1, 1)                                                                                               \
    X(JLINK_GetId, 1, 1)                                                                                               \
    X(JLINK_GetDeviceFamily, 1, 1)                                                                                     \
    X(JLINK_SelDevice, 0, 1)                                                                                           \
    X(JLINK_SetLogFile, 1, 1)                                                                                          \
    X(JLINK_ExecCommand, 1, 1)                                                                                         \
    X(JLINK_GetSpeed, 1, 1)                                                                                            \
    X(JLINK_GetSpeedInfo, 1, 0)                                                                                        \
    X(JLINK_SetSpeed, 1, 1)                                                                                            \
    X(JLINK_TIF_Select, 1, 1)                                                                                          \
    X(JLINK_EMU_SelectByUSBSN, 1, 1)                                                                                   \
    X(JLINK_Open, 1, 1)                                                                                                \
    X(JLINK_Close, 1, 1)                                                                                               \
    X(JLINK_IsOpen, 1, 1)                                                                                              \
    X(JLINK_Connect, 1, 1)                                                                                             \
    X(JLINK_IsConnected, 1, 1)                                                                                         \
    X(JLINK_Configure, 1, 0)                                                                                           \
    X(JLINK_SetResetType, 1, 1)                                                                                        \
    X(JLINK_Reset, 1, 1)                                                                                               \
    X(JLINK_ResetNoHalt, 1, 1)                                                                                         \
    X(JLINK_Halt, 1, 1)                                                                                                \
    X(JLINK_IsHalted, 1, 1)                                                                                            \
    X(JLINK_WaitForHalt, 1, 0)                                                                                         \
    X(JLINK_ClrError, 1, 0)                                                                                            \
    X(JLINK_Go, 1, 1)                                                                                                  \
    X(JLINK_GoIntDis, 1, 1)                                                                                            \
    X(JLINK_ReadReg, 1, 1)                                                                                             \
    X(JLINK_WriteReg, 1, 1)                                                                                            \
    X(JLINK_GetRegisterList, 1, 1)                                                                                     \
    X(JLINK_GetRegisterName, 1, 1)                                                                                     \
    X(JLINK_ReadMem, 1, 1)                                                                                             \
    X(JLINKARM_ReadMemU8, 1, 1)                                                                                        \
    X(JLINKARM_ReadMemU16, 1, 1)                                                                                       \
    X(JLINKARM_ReadMemU32, 1, 1)                                                                                       \
    X(JLINK_WriteMem, 1, 1)                                                                                            \
    X(JLINK_WriteU8, 1, 1)                                                                                             \
    X(JLINK_WriteU16, 1, 1)                                                                                            \
    X(JLINK_WriteU32, 1, 1)                                                                                            \
    X(JLINK_EraseChip, 1, 1)                                                                                           \
    X(JLINK_DownloadFile, 1, 1)                                                                                        \
    X(JLINK_BeginDownload, 1, 1)                                                                                       \
    X(JLINK_EndDownload, 1, 1)                                                                                         \
    X(JLINK_ReadConfigReg, 1, 0)                                                                                       \
    X(JLINK_WriteConfigReg, 1, 0)                                                                                      \
    X(JLINK_ReadControlReg, 1, 0)                                                                                      \
    X(JLINK_WriteControlReg, 1, 0)                                                                                     \
    X(JLINK_CORESIGHT_Configure, 1, 0)                                                                                 \
    X(JLINK_CORESIGHT_ReadAPDPReg, 1, 1)                                                                               \
    X(JLINK_CORESIGHT_WriteAPDPReg, 1, 1)                                                                              \
    X(JLINKARM_CORESIGHT_ReadAPDPReg, 1, 1)                                                                            \
    X(JLINKARM_CORESIGHT_WriteAPDPReg, 1, 1)                                                                           \
    X(JLINK_RTTERMINAL_Control, 1, 1)                                                                                  \
    X(JLINK_RTTERMINAL_Read, 1, 1)                                                                                     \
    X(JLINK_RTTERMINAL_Write, 1, 1)

// RTT control commands and the blocks they take.
enum JLinkRttCommand : uint32_t {
    // Takes a JLinkRttStart.
    JLINK_RTT_CMD_START = 0,
    JLINK_RTT_CMD_STOP = 1,
    // Takes a JLinkRttBufferDesc whose bufferIndex and direction the caller fills in; the driver
    // completes the rest.
    JLINK_RTT_CMD_GETDESC = 2,
    // The argument points to a 32-bit direction, and the count of buffers is the return value.
    JLINK_RTT_CMD_GETNUMBUF = 3,
};

struct JLinkRttStart {
    uint32_t controlBlockAddress;
    uint32_t reserved[3];
};

struct JLinkRttBufferDesc {
    int bufferIndex;
    uint32_t direction; // 0 up (target to host), 1 down
    char name[32];      // not NUL-terminated when the name fills it
    uint32_t size;
    uint32_t flags;
};
// Field order and widths are part of the driver's binary interface: 4 + 4 + 32 + 4 + 4 gives 48,
// with the name at offset 8 and the size at 40. An equal total does not prove the order, so
// reordering fields would pass unnoticed.
static_assert(sizeof(JLinkRttBufferDesc) == 48, "the driver expects a 48-byte RTT descriptor");
static_assert(sizeof(JLinkRttStart) == 16, "the driver expects a 16-byte RTT start block");
