/*
 * Shows the pins with a plain GPIO function as an editable table and writes edits back to the pin
 * page, which holds the records. The handle methods take the edits, and refills arrive through
 * SetGPIOUses or SyncGPIOs, which both end in FillTable and rebuild the rows. A row pointer must
 * therefore not be used after a call that makes the pin page refill the table. Code generation
 * reads the pin page's records and not the table. Until InitGPIOTree has supplied a tree, fills do
 * nothing.
 */
#include "formperiphgpio.h"

#include "pages/framework/columnfit.h"
#include "pages/framework/formgpio.h"
#include "pages/framework/pinpageof.h"
#include "pages/framework/treekeys.h"
#include "project/translator.h"

#include "chipmodel.h"
#include "treestyle.h"

#include <QHeaderView>
#include <QIcon>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace {

// In the pin records the text NULL stands for an unset function, pull mode or initial level; the
// table shows an unset pull or level as an empty cell.
const QString kNull = QStringLiteral("NULL");

// Pairs the table's wording with the record's function name. DirectionOf, FunctionOf and
// GenInitCode walk the same array, but a new entry also needs its own case in GpioModeMacro, which
// otherwise falls back to the plain input macro.
struct Direction
{
    const char *text;
    const char *function;
};

// Table direction and pin function, in the order the init code groups the pins.
const Direction Directions[] = {
    {"Input", "GPIO_Input"},
    {"Output", "GPIO_Output"},
    {"InOut", "GPIO_InOut"},
};

QStringList TableHeaders()
{
    QStringList headers;
    for (const char *header : {"引脚名称", "输入输出", "引脚模式", "初始化电平", "用户标签"})
        headers.append(TranslateText(QString::fromUtf8(header)));
    return headers;
}

// The empty result for a function outside the array is what makes FillTable leave that pin out.
QString DirectionOf(const QString &function)
{
    for (const Direction &direction : Directions) {
        if (function == QLatin1String(direction.function))
            return QLatin1String(direction.text);
    }
    return QString();
}

// An empty direction gives NULL, which releases the function, while an unknown direction gives an
// empty text.
QString FunctionOf(const QString &direction)
{
    if (direction.isEmpty())
        return kNull;
    for (const Direction &known : Directions) {
        if (direction == QLatin1String(known.text))
            return QLatin1String(known.function);
    }
    return QString();
}

// NULL becomes an empty cell here and InitValueOf turns the empty cell back into NULL, so an unset
// level survives the trip through the table.
QString LevelOf(const QString &initValue)
{
    if (initValue == QLatin1String("DEFAULT_0"))
        return QStringLiteral("Low");
    if (initValue == QLatin1String("DEFAULT_1"))
        return QStringLiteral("High");
    return QString();
}

QString InitValueOf(const QString &level)
{
    if (level == QLatin1String("Low"))
        return QStringLiteral("DEFAULT_0");
    if (level == QLatin1String("High"))
        return QStringLiteral("DEFAULT_1");
    return kNull;
}

QString NullAsEmpty(const QString &text)
{
    return text == kNull ? QString() : text;
}

QString LevelSuffix(const QString &level)
{
    if (level == QLatin1String("Low"))
        return QStringLiteral("_0");
    if (level == QLatin1String("High"))
        return QStringLiteral("_1");
    return QString();
}

} // namespace

FormPeriphGpio::FormPeriphGpio(QWidget *parent)
    : FormPeriphCommon(parent)
{
}

void FormPeriphGpio::InitGPIOTree(QTreeWidget *tree)
{
    // Stored before the null test, so a null tree detaches the page from its table and later fills
    // return at once.
    treeGPIO = tree;
    if (!tree)
        return;
    InitTreeStyle(tree, true);
    tree->setColumnCount(ColumnCount);
    tree->setHeaderLabels(TableHeaders());
    const QIcon editable(QStringLiteral(":/images/editable2.png"));
    // The pin name column gets no icon because it cannot be edited; treeGPIOClicked opens editors
    // in this same range of columns.
    for (int column = DirectionColumn; column <= LabelColumn; ++column)
        tree->headerItem()->setIcon(column, editable);
    ColumnFit::Attach(tree, {125, 110, 110, 110});
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    // setItemDelegate does not take ownership, so the tree is made the delegate's parent and
    // deletes it.
    auto *delegate = new GPIOMgrDelegate(tree);
    delegate->SetForm(this);
    tree->setItemDelegate(delegate);
    connect(tree, &QTreeWidget::itemClicked, this, &FormPeriphGpio::treeGPIOClicked);
    // Keyboard editing goes through the click handler, so both ways obey the same column limits.
    InstallEditKeys(tree, DirectionColumn, LabelColumn,
                    [this](QTreeWidgetItem *row, int column) { treeGPIOClicked(row, column); });
    connect(tree, &QTreeWidget::itemSelectionChanged, this, &FormPeriphGpio::treeGPIOSelectionChanged);
    FillTable({});
}

void FormPeriphGpio::ReloadParams()
{
    FormPeriphCommon::ReloadParams();
    if (treeGPIO)
        treeGPIO->setHeaderLabels(TableHeaders());
}

void FormPeriphGpio::SetGPIOUses(const QList<GpioConfig> &records)
{
    FillTable(records);
}

// QMap::values returns the records in ascending key order, compared as text, so a key ending in
// "10" comes before the same key ending in "2". SetGPIOUses keeps the order of its list instead.
void FormPeriphGpio::SyncGPIOs(const QMap<QString, GpioConfig> &records)
{
    FillTable(records.values());
}

void FormPeriphGpio::FillTable(const QList<GpioConfig> &records)
{
    if (!treeGPIO)
        return;
    // With the signals blocked, clearing a selected row does not reach treeGPIOSelectionChanged,
    // so no empty selection is announced in the middle of a refill.
    const QSignalBlocker blocker(treeGPIO);
    treeGPIO->clear();
    for (const GpioConfig &record : records) {
        const QString direction = DirectionOf(record.af);
        if (direction.isEmpty())
            continue;
        auto *row = new QTreeWidgetItem(treeGPIO);
        // Tree items are not editable by default, and without the editable flag editItem would
        // open no editor.
        row->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled);
        row->setText(PinColumn, record.name);
        row->setText(DirectionColumn, direction);
        row->setText(PullColumn, NullAsEmpty(record.mode));
        row->setText(LevelColumn, LevelOf(record.initValue));
        row->setText(LabelColumn, userLabels.value(record.name, record.userLabel));
    }
}

// The pull counts for Input and InOut, the level for Output and InOut. InOut with PUE and High
// gives HAL_GPIO_MODE_INUPOUT_1, while Output with PUE and High gives HAL_GPIO_MODE_OUT_1.
QString FormPeriphGpio::GpioModeMacro(const QString &direction, const QString &pull, const QString &level)
{
    const bool pullUp = pull == QLatin1String("PUE");
    if (direction == QLatin1String("Input"))
        return pullUp ? QStringLiteral("HAL_GPIO_MODE_INUP") : QStringLiteral("HAL_GPIO_MODE_IN");
    // An output's pull does not change its macro.
    if (direction == QLatin1String("Output"))
        return QStringLiteral("HAL_GPIO_MODE_OUT") + LevelSuffix(level);
    // The InOut macros include the open-drain setting.
    if (direction == QLatin1String("InOut"))
        return (pullUp ? QStringLiteral("HAL_GPIO_MODE_INUPOUT") : QStringLiteral("HAL_GPIO_MODE_INOUT")) + LevelSuffix(level);
    return QStringLiteral("HAL_GPIO_MODE_IN");
}

QStringList FormPeriphGpio::PullOptions(const QString &gpioName) const
{
    // The empty choice comes first and is present in every result, so a pull can be cleared even
    // when the pin or the MCU is not found.
    QStringList options{QString()};
    const FormGPIO *pins = PinPageOf(this);
    const MCUModel *current = pins ? pins->GetMCU() : nullptr;
    if (gpioName.isEmpty() || !current)
        return options;
    for (const GPIOModel &gpio : current->gpios) {
        if (gpio.name == gpioName) {
            if (gpio.GetPupds().contains(QStringLiteral("PUE")))
                options.append(QStringLiteral("PUE"));
            break;
        }
    }
    return options;
}

QStringList FormPeriphGpio::GenInitCode()
{
    QList<GpioConfig> records;
    if (const FormGPIO *pins = PinPageOf(this))
        pins->GetPinRecords(records);

    QStringList lines;
    AppendCall(lines, QStringLiteral("HAL_GPIO_Enable"), {});
    AppendBlankLine(lines);
    // One pass over the records for each direction groups the lines while keeping the records'
    // order inside a group. A group without pins adds nothing, not even its blank line.
    for (const Direction &group : Directions) {
        const QString direction = QLatin1String(group.text);
        bool first = true;
        for (const GpioConfig &record : qAsConst(records)) {
            if (record.af != QLatin1String(group.function))
                continue;
            if (first)
                AppendBlankLine(lines);
            first = false;
            const QString pull = record.mode.contains(QLatin1String("PUE")) ? QStringLiteral("PUE") : QString();
            // An input has no initial level.
            const QString level = direction == QLatin1String("Input") ? QString() : LevelOf(record.initValue);
            QString line = FormatCallLine(QStringLiteral("HAL_GPIO_SetMode"),
                                          {QStringLiteral("HAL_GPIO_") + record.name, GpioModeMacro(direction, pull, level)});
            if (!record.userLabel.isEmpty())
                line += QStringLiteral("  // ") + record.userLabel;
            AppendLine(lines, line);
        }
    }
    return lines;
}

void FormPeriphGpio::handleDirectionChanged(QTreeWidgetItem *item, QString direction)
{
    // Choosing the direction already shown ends here and causes no refill.
    if (!item || direction == item->text(DirectionColumn))
        return;
    item->setText(DirectionColumn, direction);
    // Copied out first, because the name is needed for a call that deletes the row it comes from.
    const QString gpioName = item->text(PinColumn);
    // The pin page refills this table: item is gone after the call.
    if (FormGPIO *pins = PinPageOf(this))
        pins->SetPinAF(gpioName, FunctionOf(direction));
}

void FormPeriphGpio::handlePueChanged(QTreeWidgetItem *item, QString pue)
{
    if (!item)
        return;
    item->setText(PullColumn, pue);
    PushRowToPin(item);
}

void FormPeriphGpio::handleInitLevelChanged(QTreeWidgetItem *item, QString initLevel)
{
    if (!item)
        return;
    item->setText(LevelColumn, initLevel);
    PushRowToPin(item);
}

// Works on a copy of all pin records: the one with the row's name takes the pull and level, is
// normalised, and the whole set goes back through LoadPins.
void FormPeriphGpio::PushRowToPin(QTreeWidgetItem *row)
{
    const QString gpioName = row->text(PinColumn);
    QString mode = row->text(PullColumn).isEmpty() ? kNull : row->text(PullColumn);
    FormGPIO *pins = PinPageOf(this);
    if (!pins)
        return;
    QList<GpioConfig> records;
    pins->GetPinRecords(records);
    for (GpioConfig &record : records) {
        if (record.name != gpioName)
            continue;
        record.mode = mode;
        record.initValue = InitValueOf(row->text(LevelColumn));
        record.Normalize(true);
        // Read back because Normalize may have changed the mode that was just set.
        mode = record.mode;
        break;
    }
    // Must come before LoadPins, after which the row no longer exists.
    row->setText(PullColumn, NullAsEmpty(mode));

    QMap<QString, GpioConfig> byName;
    for (const GpioConfig &record : qAsConst(records))
        byName.insert(record.name, record);
    pins->LoadPins(byName);
}

void FormPeriphGpio::handleUserLabelChanged(QTreeWidgetItem *item, QString label)
{
    if (!item)
        return;
    item->setText(LabelColumn, label);
    const QString gpioName = item->text(PinColumn);
    // Removing the entry lets FillTable fall back to the record's label; an empty text stored in
    // the map would hide that label.
    if (label.isEmpty())
        userLabels.remove(gpioName);
    else
        userLabels.insert(gpioName, label);
    // userLabels is already up to date here, so a refill during this call shows the new label.
    if (FormGPIO *pins = PinPageOf(this))
        pins->SetPinLabel(gpioName, label);
}

void FormPeriphGpio::treeGPIOClicked(QTreeWidgetItem *item, int column)
{
    if (item && treeGPIO && column >= DirectionColumn && column <= LabelColumn)
        treeGPIO->editItem(item, column);
}

void FormPeriphGpio::treeGPIOSelectionChanged()
{
    QStringList names;
    if (treeGPIO) {
        for (const QTreeWidgetItem *row : treeGPIO->selectedItems()) {
            if (!row->text(PinColumn).isEmpty())
                names.append(row->text(PinColumn));
        }
    }
    // Also sent with empty lists when nothing is selected, so a receiver learns that the selection
    // was cleared.
    emit sigTreeGPIOSelChanged(names, names);
}
