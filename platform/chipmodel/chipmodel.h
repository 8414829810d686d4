// Chip database: every series, MCU model, peripheral instance, middleware, parameter and pin.
//
// SeriesModel and MCUModel objects belong to the library: they are created by the loader and
// never freed, so callers keep plain pointers. Every other model is a value type.
// Finders that find nothing return an object with an empty name (ParamModel: Valid() false).
#pragma once

#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>
#include <QStringList>

class SeriesModel;

// One alternate function of a GPIO.
class AFModel
{
public:
    QString name;  // "GPIO_Input", "UART0_TXD", ...
    QString value; // multiplexer selector of the function
    QString mode;  // "DIGITAL" or "ANALOG"
};

// One GPIO (or supply / special pin) bonded to a package pin.
class GPIOModel
{
public:
    QString name;    // "P0_10"; supply pins carry their pad name ("VDD")
    QString type;    // "IO", "POWER", "SPECIAL"
    int group = -1;  // port number, negative for a pin that is no port pin
    int pad = -1;    // bit within the port, negative for a pin that is no port pin
    QString pupd;    // pin-mode options joined by "|", e.g. "NULL|PUE|PODE"
    QString exti;    // external interrupt line, may be empty
    QString wake;    // wake-up source, may be empty
    int pin = 0;     // package pin number (1-based) of the MCU that holds this GPIO
    QList<AFModel> afs;

    // Alternate-function names in menu order; "NULL" alone when there is none.
    QStringList GetAFs() const;
    // Pin-mode options in menu order; "NULL" alone when there is none.
    QStringList GetPupds() const;
};

// One allowed value of a parameter.
class ValueModel
{
public:
    QString value;
    QString desc;
    QStringList restrictTo; // instance names; empty means every instance
};

// One configurable parameter of a peripheral kind or a middleware.
class ParamModel
{
public:
    QString periphType;  // set for a peripheral parameter
    QString midwareType; // set for a middleware parameter
    QString name;
    QString desc;
    QStringList restrictTo; // instance names; empty means every instance
    QString showType;       // LINEEDIT, COMBO_EDIT, COMBO_NOEDIT, MULTICHECK, MCPWMCURVE, MCPWMADC, TIMPWMCURVE
    QList<ValueModel> optionalValues;
    QString defaultValue;
    int hidden = 0;
    int readonly = 0;

    // False for a default-built descriptor (what the finders return when nothing matches).
    bool Valid() const;
    QString GetDefaultValue() const;
    // Description of an option value; the value itself when it is no option.
    QString ValueDesc(const QString &value) const;
    // Index of the option with that value, -1 when there is none.
    int ValueIndex(const QString &value) const;
};
Q_DECLARE_METATYPE(ParamModel)

// One peripheral instance a series offers.
class PeriphModel
{
public:
    QString name;       // instance id: "HAL_UART_0", "CLK", "GPIO"
    QString desc;       // C stem of <desc>_init / <desc>_example
    QString periphType; // "UART", "MCPWM", ...
    QString index;      // "0", "0_1", ... (empty for CLK and GPIO)
    QStringList pins;   // pin function names of the instance, in display order
    QString irqFunction; // vector-table handler, may be empty
    QString irqModule;   // interrupt source id used by the driver, may be empty

    QString getIRQFunction() const;
    QString getIRQModule() const;
};

// One middleware a series offers.
class MidwareModel
{
public:
    QString name; // "RTOS", "KFIFO", "RTT", "UDS", "PLATFORM"
    QString desc;
    QString midwareType;
};

// One MCU model. Owned by the library.
class MCUModel
{
public:
    QString name;
    SeriesModel *series = nullptr;
    int pinNum = 0;  // package pin count; pins are numbered 1..pinNum
    int pinNum2 = 0; // second pin count (0 when the model has none)

    QString package;
    QString brand;
    QString productType;
    QString productSeries;
    QString cpuCore;
    QString deviceSubFunctions;
    QString subFamilySuffix;
    QString gateDriverFunctions;
    QString pkgDriverVer;
    QString mcuVer;
    QString flashSize;
    QString temperature;
    QString options;

    int armCore = 0;        // 1 Cortex-M0 (ARM_CM0), 2 Cortex-M4F (ARM_CM4F)
    QString headerFile;     // device header file name, e.g. "zqv3m41x.h"
    QString templateDir;    // absolute, ends in "/"
    QString driverName;     // driver folder name inside the template folder
    QString middlewaresDir; // absolute, ends in "/"

    QList<GPIOModel> gpios; // in package pin order

    PeriphModel FindPeriph(const QString &name) const;
    QList<ParamModel> FindParams(const QString &periphType) const;
    ParamModel FindParam(const QString &periphType, const QString &name) const;
    GPIOModel FindGPIO(const QString &name) const;
    QList<GPIOModel> FindGPIOsByIndex(int pin) const;

    QString GetTemplateDirPath() const;
    QString GetPeriphDriverName() const;
    QString GetMiddlewaresDirPath() const;
    int GetArmCore() const;
    QString GetMcuHeaderFile() const;
};

// One chip series. Owned by the library.
class SeriesModel
{
public:
    QString name; // lower case, e.g. "zqv3m41x"
    QString desc;
    QList<MCUModel *> mcus;
    QList<PeriphModel> periphs;
    QList<MidwareModel> midwares;
    QList<ParamModel> params;        // peripheral parameters, in display order
    QList<ParamModel> midwareParams; // middleware parameters, in display order

    QString filePath; // the database file the series came from

    // Appends every series of the database, in database order. The database is read on the
    // first call; later calls hand out the same objects.
    static void LoadSerieses(QList<SeriesModel *> &list);

    MCUModel *FindMcu(const QString &name) const;
    PeriphModel FindPeriph(const QString &name) const;
    MidwareModel FindMidware(const QString &name) const;
    QList<ParamModel> FindParams(const QString &periphType) const;
    QList<ParamModel> FindMidwareParams(const QString &midwareType) const;
    ParamModel FindParam(const QString &periphType, const QString &name) const;
    ParamModel FindMidwareParam(const QString &midwareType, const QString &name) const;
};

// Loader entry points beyond LoadSerieses, for start-up diagnostics, tools and tests.
namespace ChipDb {

// The database folder: $PINWRIGHT_CHIPDB when set, else "chipdb" beside the executable.
// No trailing separator.
QString DatabaseDir();

// Instances that must exist in a series (series name -> instance ids). A series file that lacks
// one is rejected. Set before the first LoadSerieses to take part.
void SetRequiredInstances(const QList<QPair<QString, QString>> &seriesInstances);

// Reads and validates one series file. On success returns a new series (owned by the caller
// unless handed to the library); on failure returns null and appends messages of the form
// "<file>:<line>: <what is wrong>" to errors.
SeriesModel *LoadSeriesFile(const QString &path, const QString &dbDir, QStringList *errors);

// Reads a whole database folder (index.xml and its series files) without touching the library's
// own list. Rejected files are left out and explained in errors. The caller owns the result.
QList<SeriesModel *> LoadDatabase(const QString &dbDir, QStringList *errors);

// Messages of every file the library's own load rejected, in load order.
QStringList LoadErrors();

} // namespace ChipDb
