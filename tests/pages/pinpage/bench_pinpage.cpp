#include "app/mainwindow.h"
#include "pages/framework/formgpio.h"
#include "pages/framework/formperiph.h"
#include "pages/framework/pindiagram.h"
#include "pwtest.h"

#include "chipmodel.h"

#include <QTemporaryDir>

// Timings of the pin page's two heavy paths, over the shipped database: making an MCU current
// (every page of the largest series is built) and opening a project with every pin assigned.
// Figures only; nothing here asserts a time.
class BenchPinpage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void makeMcuCurrent();
    void openFullProject();

private:
    MainWindow *w = nullptr;
    SeriesModel *largest = nullptr;
    MCUModel *mcu = nullptr;
    QTemporaryDir dir;
    QString projectPath;
};

void BenchPinpage::initTestCase()
{
    w = new MainWindow;
    g_mainWindow = w;
    w->noRecent = true;
    w->InitPages(QString());
    for (SeriesModel *series : w->GetSerieses()) {
        if (series->mcus.isEmpty())
            continue;
        if (!largest || series->periphs.size() + series->midwares.size() > largest->periphs.size() + largest->midwares.size())
            largest = series;
    }
    QVERIFY(largest);
    for (MCUModel *candidate : largest->mcus) {
        if (!mcu || candidate->pinNum > mcu->pinNum)
            mcu = candidate;
    }
    qInfo("series %s: %d peripherals, %d middleware; MCU %s with %d pins", qPrintable(largest->name),
          int(largest->periphs.size()), int(largest->midwares.size()), qPrintable(mcu->name), mcu->pinNum);

    // A project in which every pin that can carry a function has one.
    QVERIFY(w->SelectMcu(largest->name, mcu->name));
    FormGPIO *page = w->GetFormGPIO();
    QMap<QString, GpioConfig> pins;
    for (int slot = 0; slot < page->VisiblePinCount(); ++slot) {
        const PinItem *pin = page->PinAt(slot);
        if (pin->gpios.isEmpty() || !pin->HasPortGPIO())
            continue;
        const GPIOModel &gpio = pin->gpios.first();
        const QStringList afs = gpio.GetAFs();
        const QString af = afs.size() > 4 ? afs.at(4) : afs.value(2, QStringLiteral("GPIO_Output"));
        pins.insert(gpio.name, {gpio.name, af, QStringLiteral("PUE"), QStringLiteral("DEFAULT_1"), gpio.name + "_L"});
    }
    page->LoadPins(pins);
    page->SetSelectAll();
    projectPath = dir.path() + QStringLiteral("/full.pinproj");
    QVERIFY2(w->SaveProj(projectPath), qPrintable(w->saveError));
    qInfo("project: %d pins assigned, %lld bytes", int(pins.size()), QFileInfo(projectPath).size());
}

void BenchPinpage::makeMcuCurrent()
{
    QBENCHMARK {
        w->GetFormGPIO()->SetMCU(mcu);
    }
    QCOMPARE(w->GetFormGPIO()->GetPeriphForms().size(), int(largest->periphs.size()));
}

void BenchPinpage::openFullProject()
{
    QBENCHMARK {
        QVERIFY(w->LoadProj(projectPath));
    }
    QCOMPARE(w->GetCurrentMcu(), mcu);
}

PW_TEST_MAIN(BenchPinpage)
#include "bench_pinpage.moc"
