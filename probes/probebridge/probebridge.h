#pragma once

#include "probebridge_global.h"

#include <QString>

// The driver's register index, handed through unchanged.
typedef quint32 ARM_REG;

// A J-Link probe through SEGGER's driver, loaded on the first OpenJLink. Holds no state: every
// call goes to the one driver handle of the process. Call from one thread at a time.
class PROBEBRIDGE_EXPORT ProbeBridge
{
public:
    ProbeBridge();
    ~ProbeBridge();
    ProbeBridge &operator=(const ProbeBridge &other);

    // serial 0 opens whichever probe the driver picks.
    bool OpenJLink(unsigned serial, int unused, QString &error);
    bool CloseJLink();
    bool IsOpen();
    // speed in Hz; 0 or below lets the driver choose.
    bool Connect(int speed, QString &error);
    bool Disconnect();
    void ClrError();

    QString GetDllVersion();
    unsigned ReadDllVersion();
    unsigned ReadHWVersion();
    QString ReadSerial();
    unsigned ReadIdCode();
    unsigned ReadReg(ARM_REG reg);

    bool ReadMem(unsigned address, int length, void *buffer);
    quint8 ReadU8(unsigned address, bool *ok = nullptr);
    quint16 ReadU16(unsigned address, bool *ok = nullptr);
    quint32 ReadU32(unsigned address, bool *ok = nullptr);
    bool WriteMem(unsigned address, int length, const void *buffer);
    bool WriteU8(unsigned address, quint8 value);
    bool WriteU16(unsigned address, quint16 value);
    bool WriteU32(unsigned address, quint32 value);

    bool ResetTarget();
    bool WaitForHalt(int timeout);
    bool ReadConfigReg(unsigned reg, unsigned &value);
    bool WriteConfigReg(unsigned reg, unsigned value);
    bool ReadControlReg(unsigned reg, unsigned &value);
    bool WriteControlReg(unsigned reg, unsigned value);

    bool RTTStart(unsigned controlBlockAddress);
    bool RTTStop();
    int RTTUpNum();
    int RTTDownNum();
    bool RTTDesc(int index, QString &name, int &size);
    int RTTRead(int index, int size, void *buffer);
    int RTTWrite(int index, int size, const void *buffer);
};
