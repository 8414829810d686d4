#pragma once

// The GPIO table page: every pin set to a plain GPIO function, with its direction, pull mode,
// initial level and user label. The table is a view of the pin page's records: each edit goes
// back to the pin page, which refills the table. The init code is the GPIO enable and one mode
// line per GPIO pin.

#include "pages/framework/formperiphcommon.h"
#include "pages/framework/itemdelegates.h"

#include <QMap>

class FormPeriphGpio : public FormPeriphCommon, public GPIOMgrOwner
{
    Q_OBJECT

public:
    enum Column { PinColumn, DirectionColumn, PullColumn, LevelColumn, LabelColumn, ColumnCount };

    explicit FormPeriphGpio(QWidget *parent = nullptr);

    void InitGPIOTree(QTreeWidget *tree) override;
    void ReloadParams() override;
    void SetGPIOUses(const QList<GpioConfig> &records) override;
    void SyncGPIOs(const QMap<QString, GpioConfig> &records) override;
    QStringList GenInitCode() override;

    // The driver's mode macro of a direction ("Input", "Output", "InOut"), pull ("PUE" or not)
    // and level ("Low", "High" or neither).
    static QString GpioModeMacro(const QString &direction, const QString &pull, const QString &level);
    // "" and, when the current MCU's pin of that name can pull up, "PUE".
    QStringList PullOptions(const QString &gpioName) const override;

public slots:
    void handleDirectionChanged(QTreeWidgetItem *item, QString direction) override;
    void handlePueChanged(QTreeWidgetItem *item, QString pue) override;
    void handleInitLevelChanged(QTreeWidgetItem *item, QString initLevel) override;
    void handleUserLabelChanged(QTreeWidgetItem *item, QString label) override;
    // The table's own click and selection handlers (the base ones serve the function tree).
    void treeGPIOClicked(QTreeWidgetItem *item, int column);
    void treeGPIOSelectionChanged();

private:
    void FillTable(const QList<GpioConfig> &records);
    // Writes the row's pull mode and level into its pin record and has the pin page apply all
    // records; the table is refilled, so the row is gone afterwards.
    void PushRowToPin(QTreeWidgetItem *row);

    // Labels typed into this table, by pin name; they win over the records' labels.
    QMap<QString, QString> userLabels;
};
