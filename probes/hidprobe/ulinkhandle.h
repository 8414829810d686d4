#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <hidapi/hidapi.h>

// The one open adapter of the process; null while closed.
extern hid_device *g_hidDevice;
// Data words of the last evaluated DAP_Transfer or DAP_TransferBlock reply that was captured.
extern QByteArray lastPayload;

// One enumerated HID device, as far as choosing the adapter needs it.
struct HidDeviceEntry
{
    quint16 vendorId = 0;
    quint16 productId = 0;
    QString serialNumber;
    QString manufacturer;
    QByteArray path;
};

// Owns the adapter handle and speaks CMSIS-DAP v1 over it: one command per 65-byte output
// report, replies read in 64-byte frames.
class ULinkHandle : public QObject
{
    Q_OBJECT

public:
    // Outcome of evaluating the frames read so far for one request.
    enum DapStatus {
        DapNoEcho = 0, // no frame answered this request yet
        DapOk = 1,
        DapWait = 2,
        DapRefused = 3, // the adapter reported failure or an incomplete transfer
        DapFault = 4,   // FAULT, no acknowledge or protocol error from the target
    };

    static constexpr int ReportSize = 65;
    static constexpr int FrameSize = 64;
    static constexpr int ReadBufferSize = 128;
    static constexpr int ReplyTimeoutMs = 5000;
    // 64-byte frame minus the 4-byte DAP_TransferBlock header.
    static constexpr int MaxBlockWords = 15;
    // TAR auto-increment is only guaranteed within this many bytes.
    static constexpr quint32 TarWrapBytes = 0x400;

    static ULinkHandle *instance();

    bool DapExchange(const quint8 *request, int length, bool capture);
    int DapParseReply(const quint8 *request, const quint8 *received, int count, bool capture);

    bool OpenDevice();
    void CloseDevice();
    bool Connect(int clockHz);
    bool Disconnect();
    bool ResetTarget();
    quint32 ReadIdCode();
    quint32 ReadWord(quint32 address, bool *ok);
    bool ReadMem(quint32 address, int length, void *destination);
    bool BlockRead(quint32 address, int length, void *destination);
    bool WriteWord(quint32 address, quint32 value);
    bool WriteMem(quint32 address, int length, const void *source);
    void DoTest();

    QByteArray rxBuffer;
    bool recovering = false;

signals:
    void faultDetected();

public slots:
    void slotFaultDetected();

private:
    ULinkHandle() = default;
    void DrainInput();
    bool WriteTar(quint32 address);
};
