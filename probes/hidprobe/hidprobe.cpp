/*
 * Passes each operation on to the process-wide ULinkHandle, changing at most the integer width on
 * the way. Since the open device belongs to the process, closing it through one HidProbe closes it
 * for the others too, while destroying a HidProbe closes nothing.
 */
#include "hidprobe.h"

#include "ulinkhandle.h"

HidProbe::HidProbe() = default;

HidProbe::~HidProbe() = default;

// There is no state to copy, so assignment leaves the adapter and the target session as they were.
HidProbe &HidProbe::operator=(const HidProbe &)
{
    return *this;
}

bool HidProbe::OpenULink()
{
    return ULinkHandle::instance()->OpenDevice();
}

void HidProbe::CloseULink()
{
    ULinkHandle::instance()->CloseDevice();
}

bool HidProbe::IsOpen()
{
    // The answer comes from the global device pointer; this call only makes sure the handle object
    // exists.
    ULinkHandle::instance();
    return g_hidDevice != nullptr;
}

bool HidProbe::Connect(int clockHz)
{
    return ULinkHandle::instance()->Connect(clockHz);
}

bool HidProbe::Disconnect()
{
    return ULinkHandle::instance()->Disconnect();
}

bool HidProbe::ResetTarget()
{
    return ULinkHandle::instance()->ResetTarget();
}

uint32_t HidProbe::ReadIdCode()
{
    return ULinkHandle::instance()->ReadIdCode();
}

bool HidProbe::ReadMem(unsigned address, int length, void *destination)
{
    return ULinkHandle::instance()->ReadMem(address, length, destination);
}

uint8_t HidProbe::ReadU8(unsigned address, bool *ok)
{
    // The low byte of the word is kept, so 0x12345678 gives 0x78. A failed read gives 0 too, and
    // only ok tells the two apart.
    return uint8_t(ULinkHandle::instance()->ReadWord(address, ok));
}

uint16_t HidProbe::ReadU16(unsigned address, bool *ok)
{
    return uint16_t(ULinkHandle::instance()->ReadWord(address, ok));
}

uint32_t HidProbe::ReadU32(unsigned address, bool *ok)
{
    return ULinkHandle::instance()->ReadWord(address, ok);
}

bool HidProbe::WriteMem(unsigned address, int length, void *source)
{
    return ULinkHandle::instance()->WriteMem(address, length, source);
}

bool HidProbe::WriteU8(unsigned address, uint8_t value)
{
    return ULinkHandle::instance()->WriteWord(address, value);
}

bool HidProbe::WriteU16(unsigned address, uint16_t value)
{
    return ULinkHandle::instance()->WriteWord(address, value);
}

bool HidProbe::WriteU32(unsigned address, uint32_t value)
{
    return ULinkHandle::instance()->WriteWord(address, value);
}

void HidProbe::DoTest()
{
    ULinkHandle::instance()->DoTest();
}
