// Build tool: takes the user manual's pictures from the real window, in both languages.
//
//   manualshots <chip database folder> <output folder>
//
// Writes <output>/zh/*.png and <output>/en/*.png: the window, the pin diagram, a page and the
// generate page, with an MCU chosen and a few pins assigned. Runs offscreen, with settings of its
// own in a temporary folder, and the font the tests use.

#include "app/mainwindow.h"
#include "generate/formgenerate.h"
#include "pages/framework/cmytreewidget.h"
#include "pages/framework/formgpio.h"
#include "pages/framework/ioview.h"

#include "chipmodel.h"
#include "customdockwidget.h"
#include "pubactions.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QLayout>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cstdio>

namespace {

const QString kIni = QStringLiteral("pinwright.ini");
// The MCU of the pictures, and the pages shown.
const QString kSeries = QStringLiteral("zqv3m41x");
const QString kMcu = QStringLiteral("ZQV3M412C8T6");
const QString kPage = QStringLiteral("MCPWM0");

void Settle()
{
    for (int pass = 0; pass < 5; ++pass) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
}

bool Save(QWidget *widget, const QString &file)
{
    Settle();
    if (widget->grab().save(file))
        return true;
    std::fprintf(stderr, "manualshots: cannot write %s\n", qPrintable(file));
    return false;
}

// A few pins get a peripheral function, so that the diagram shows assigned pins.
void AssignSomePins(FormGPIO *pins, const MCUModel *mcu)
{
    const QStringList wanted = {QStringLiteral("MCPWM_CH0P"), QStringLiteral("MCPWM_CH0N"), QStringLiteral("UART0_TXD"),
                                QStringLiteral("UART0_RXD")};
    for (const QString &function : wanted) {
        for (const GPIOModel &gpio : mcu->gpios) {
            if (gpio.GetAFs().contains(function)) {
                pins->SetPinAF(gpio.name, function);
                break;
            }
        }
    }
}

void ShowPage(FormGPIO *pins, const QString &name)
{
    CMyTreeWidget *list = pins->PeriphList();
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = list->topLevelItem(i);
        if (item->text(0) == name) {
            list->setCurrentItem(item);
            pins->periphClicked(item, 0);
            return;
        }
    }
}

bool Shoot(MainWindow &window, const QString &folder)
{
    QDir().mkpath(folder);
    FormGPIO *pins = window.GetFormGPIO();
    window.resize(1600, 900);
    window.Dock(1)->raise();
    ShowPage(pins, kPage);
    bool ok = Save(&window, folder + QStringLiteral("/window.png"));
    ok = Save(pins->PinView(), folder + QStringLiteral("/pin-diagram.png")) && ok;
    // Lower, the page shows its rows without much empty tree below them.
    window.resize(1600, 640);
    ok = Save(pins->PageHost(), folder + QStringLiteral("/page.png")) && ok;
    // Narrower, the generate page's fields keep a reasonable length.
    window.resize(900, 600);
    window.Dock(2)->raise();
    ok = Save(window.GetFormGenerate(), folder + QStringLiteral("/generate.png")) && ok;
    window.Dock(0)->raise();
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: manualshots <chip database folder> <output folder>\n");
        return 2;
    }
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/.local/share")).toLocal8Bit());
    qputenv("PINWRIGHT_INI", (home.path() + QStringLiteral("/pinwright.ini")).toLocal8Bit());
    qputenv("PINWRIGHT_CHIPDB", argv[1]);
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    QApplication app(argc, argv);
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPixelSize(12);
    QApplication::setFont(font);
    const QString out = QString::fromLocal8Bit(argv[2]);

    MainWindow window;
    g_mainWindow = &window;
    window.noRecent = true;
    window.InitPages(QString());
    if (!window.SelectMcu(kSeries, kMcu)) {
        std::fprintf(stderr, "manualshots: the database has no %s\n", qPrintable(kMcu));
        return 1;
    }
    AssignSomePins(window.GetFormGPIO(), window.GetCurrentMcu());
    GenSettings settings;
    window.GetFormGenerate()->ReadSettings(settings);
    settings.projName = QStringLiteral("motor");
    settings.projDir = QStringLiteral("D:/work/motor/");
    window.GetFormGenerate()->ShowSettings(settings);
    window.show();

    bool ok = true;
    for (int language : {0, 1}) {
        // Stored first, as the language dialog does: the chip-database texts follow the setting.
        CPubActions(false).WriteInt(QStringLiteral("LANGUAGE"), QStringLiteral("LANGUAGE"), language, kIni);
        window.SetLanguage(language);
        Settle();
        ok = Shoot(window, out + (language ? QStringLiteral("/en") : QStringLiteral("/zh"))) && ok;
    }
    window.hide();
    return ok ? 0 : 1;
}
