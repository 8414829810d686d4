// How long the middleware texts take that a generation run asks for: the platform header of
// the dual-motor fixture project (it reads every pin and a hundred peripheral values) and the
// RTOS and KFIFO texts of a full table. Asserts nothing about time.

#include "platprojects.h"

#include "pages/midware/formmidwarekfifo.h"
#include "pages/midware/formmidwarertos.h"

#include "pwtest.h"

#include <memory>

class BenchMidware : public QObject
{
    Q_OBJECT

private slots:
    void platformHeader();
    void rtosAndKfifoTexts();
};

void BenchMidware::platformHeader()
{
    FormGPIO pins;
    FormMidwarePlat *plat = PlatProjects::Apply(pins, PlatProjects::DualMotor());
    QVERIFY(plat);
    QBENCHMARK {
        plat->GenerateInterfaceDefines();
    }
}

void BenchMidware::rtosAndKfifoTexts()
{
    MCUModel *mcu = MidwareFixture::Mcu(QStringLiteral("ZQV3M415C8T6(T&R)"));
    std::unique_ptr<FormMidwareRtos> rtos(MidwareFixture::MakePage<FormMidwareRtos>(QStringLiteral("RTOS"), mcu));
    std::unique_ptr<FormMidwareKfifo> kfifo(MidwareFixture::MakePage<FormMidwareKfifo>(QStringLiteral("KFIFO"), mcu));
    MidwareConfig record;
    for (int i = 0; i < 32; ++i) {
        record.tasks << TaskConfig{QStringLiteral("task%1").arg(i), i % 5, 128};
        record.fifos << FifoConfig{QStringLiteral("fifo%1").arg(i), 256};
    }
    rtos->LoadItemList(record);
    kfifo->LoadItemList(record);
    QBENCHMARK {
        rtos->GenConfigBanner();
        rtos->GenConfigHeader();
        rtos->GenTaskDecls();
        rtos->GenTaskCreate();
        kfifo->GenInitCode();
        kfifo->GenExampleCode();
        kfifo->GetFifoDefinitions();
    }
}

PW_TEST_MAIN(BenchMidware)
#include "bench_midware.moc"
