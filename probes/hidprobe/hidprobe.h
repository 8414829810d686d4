#pragma once

#include <cstdint>

#if defined(_WIN32)
#  if defined(HIDPROBE_LIBRARY)
#    define HIDPROBE_EXPORT __declspec(dllexport)
#  else
#    define HIDPROBE_EXPORT __declspec(dllimport)
#  endif
#else
#  define HIDPROBE_EXPORT __attribute__((visibility("default")))
#endif

// Debug access to a Cortex-M target through a CMSIS-DAP (v1) adapter on USB HID.
// The class holds nothing: every call goes to the one handle object of the process, so
// any number of HidProbe values may exist. Call from one thread at a time, in the order
// OpenULink, Connect, reads and writes, Disconnect, CloseULink.
class HIDPROBE_EXPORT HidProbe
{
public:
    HidProbe();
    ~HidProbe();
    HidProbe &operator=(const HidProbe &other);

    bool OpenULink();
    void CloseULink();
    bool IsOpen();

    bool Connect(int clockHz);
    bool Disconnect();
    bool ResetTarget();

    uint32_t ReadIdCode();
    bool ReadMem(unsigned address, int length, void *destination);
    // The narrow reads and writes move the whole 32-bit word at the address.
    uint8_t ReadU8(unsigned address, bool *ok = nullptr);
    uint16_t ReadU16(unsigned address, bool *ok = nullptr);
    uint32_t ReadU32(unsigned address, bool *ok = nullptr);

    bool WriteMem(unsigned address, int length, void *source);
    bool WriteU8(unsigned address, uint8_t value);
    bool WriteU16(unsigned address, uint16_t value);
    bool WriteU32(unsigned address, uint32_t value);

    void DoTest();
};
