/*
 * Checks which of the emulated HID devices HidProbe opens and how opening and closing account for
 * handles. Each test starts from a reset emulator, and cleanup closes the probe and demands that
 * no handle is left, so a leak fails the test that caused it. One probe object serves all tests,
 * which is why cleanup has to close it before the next reset.
 */
#include "dapemulator.h"
#include "hidprobe.h"
#include "pwtest.h"

using DapEmulator::Device;

// QTest carries table cells through the meta-type system, so addColumn and QFETCH need the list
// registered. The macro specialises a global template and therefore stands outside the namespace.
Q_DECLARE_METATYPE(QList<DapEmulator::Device>)

namespace {

// Rows that leave productId out give their adapters the same id, so only path, serial and maker
// can tell them apart.
Device Adapter(const char *path, const QString &serial, const QString &manufacturer, quint16 productId = 0xF001)
{
    Device d;
    d.path = path;
    d.serial = serial;
    d.manufacturer = manufacturer;
    d.productId = productId;
    return d;
}

} // namespace

class TestHidProbeOpen : public QObject
{
    Q_OBJECT

private slots:
    void init() { DapEmulator::Reset(); }
    void cleanup()
    {
        probe.CloseULink();
        QCOMPARE(DapEmulator::OpenHandles(), 0);
    }

    // After the failed open, Connect and ReadU32 must fail by themselves: false, 0, and no report
    // written.
    void noDevice()
    {
        DapEmulator::SetDevices({});
        QTest::ignoreMessage(QtDebugMsg, "未发现USB设备");
        QTest::ignoreMessage(QtDebugMsg, "枚举ULink设备失败!");
        QVERIFY(!probe.OpenULink());
        QVERIFY(!probe.IsOpen());
        QVERIFY(!probe.Connect(4000000));
        QCOMPARE(probe.ReadU32(DapEmulator::RamBase), 0u);
        QVERIFY(DapEmulator::Writes().isEmpty());
    }

    void selection_data()
    {
        QTest::addColumn<QList<Device>>("devices");
        QTest::addColumn<QByteArray>("opened");
        const QString keil = QStringLiteral("Keil Software");
        QTest::newRow("one adapter") << QList<Device>{Adapter("/dev/hidraw3", "A1", keil)} << QByteArray("/dev/hidraw3");
        QTest::newRow("two adapters: first enumerated")
            << QList<Device>{Adapter("/dev/hidraw1", "A1", keil), Adapter("/dev/hidraw2", "A2", keil)}
            << QByteArray("/dev/hidraw1");
        QTest::newRow("empty serial skipped, same ids (guards opening by ids)")
            << QList<Device>{Adapter("/dev/hidraw1", "", keil), Adapter("/dev/hidraw2", "A2", keil)}
            << QByteArray("/dev/hidraw2");
        // "ARM Keil" is accepted here and "Keil Software" above, so the maker only has to contain
        // the word.
        QTest::newRow("other maker skipped")
            << QList<Device>{Adapter("/dev/hidraw1", "K1", "Logitech", 0xC52B), Adapter("/dev/hidraw2", "A2", "ARM Keil")}
            << QByteArray("/dev/hidraw2");
        QTest::newRow("maker match is case-sensitive")
            << QList<Device>{Adapter("/dev/hidraw1", "A1", "keil")} << QByteArray();
        QTest::newRow("no adapter among devices")
            << QList<Device>{Adapter("/dev/hidraw1", "K1", "Logitech", 0xC52B)} << QByteArray();
    }
    void selection()
    {
        QFETCH(QList<Device>, devices);
        QFETCH(QByteArray, opened);
        DapEmulator::SetDevices(devices);
        // An empty path in the row means that nothing may be opened, so one column drives the
        // result, the open state and the path.
        QCOMPARE(probe.OpenULink(), !opened.isEmpty());
        QCOMPARE(probe.IsOpen(), !opened.isEmpty());
        QCOMPARE(DapEmulator::OpenedPath(), opened);
        if (!opened.isEmpty())
            QVERIFY(DapEmulator::Blocking());
    }

    // A second open without a close must leave one handle, not two, and Connect shows that the
    // remaining one works.
    void reopenClosesTheOldHandle()
    {
        QVERIFY(probe.OpenULink());
        QVERIFY(probe.OpenULink());
        QCOMPARE(DapEmulator::OpenHandles(), 1);
        QVERIFY(probe.Connect(4000000));
    }

    // The second object never opens anything yet reports open: the handle is shared, and closing
    // it through either object closes it for both.
    void closeEndsExchanges()
    {
        HidProbe other;
        QVERIFY(probe.OpenULink());
        QVERIFY(other.IsOpen());
        other.CloseULink();
        QVERIFY(!probe.IsOpen());
        QCOMPARE(DapEmulator::OpenHandles(), 0);
        QVERIFY(!probe.WriteU32(DapEmulator::RamBase, 1));
        QVERIFY(DapEmulator::Writes().isEmpty());
        // Closing an already closed probe must do no harm; cleanup then closes it once more.
        probe.CloseULink();
    }

private:
    HidProbe probe;
};

PW_TEST_CORE_MAIN(TestHidProbeOpen)
#include "tst_hidprobe_open.moc"
