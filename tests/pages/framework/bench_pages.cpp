// How long making and filling the pages of an MCU takes (the pin page does it at every MCU
// change). Asserts nothing about time.

#include "pagefixture.h"

#include "pages/framework/formmidware.h"
#include "pages/framework/formperiph.h"

#include "pwtest.h"

class BenchPages : public QObject
{
    Q_OBJECT

private slots:
    void createPeriphPages();
    void buildPeriphPages();
};

void BenchPages::createPeriphPages()
{
    PageFixture::Chip chip;
    QWidget host;
    host.show();
    QBENCHMARK {
        QList<FormPeriph *> pages;
        for (int i = 0; i < 34; ++i)
            pages << FormPeriph::CreatePage(&host, chip.uart);
        qDeleteAll(pages);
    }
}

void BenchPages::buildPeriphPages()
{
    PageFixture::Chip chip;
    QWidget host;
    host.show();
    QBENCHMARK {
        QList<FormPeriph *> pages;
        for (int i = 0; i < 34; ++i) {
            FormPeriph *page = FormPeriph::CreateReadyPage(&host, chip.uart, &chip.mcu);
            page->hide();
            pages << page;
        }
        qDeleteAll(pages);
    }
}

PW_TEST_MAIN(BenchPages)
#include "bench_pages.moc"
