#pragma once

// The widget base of every configuration page: its parameter tree and second tree (the GPIO
// tree of a peripheral page), the page virtual interface through which the pin page, the
// parameter editors and code generation drive the page, and the helpers that build the C call
// lines of generated code.

#include "chipmodel.h"
#include "pagevalues.h"
#include "pinlabels.h"
#include "project/configrules.h"
#include "project/records.h"

struct PageConfig; // the common base of PeriphConfig and MidwareConfig

#include <QList>
#include <QMap>
#include <QModelIndex>
#include <QString>
#include <QStringList>
#include <QTreeWidgetItem>
#include <QWidget>

#include <functional>

class QTreeWidget;

class FormBase : public QWidget
{
    Q_OBJECT

public:
    static constexpr int ParamColumn0Width = 125;
    static constexpr int ParamColumn1Width = 150;
    static constexpr int GPIOColumn0Width = 130;
    static constexpr int GPIOColumn12Width = 150;
    static constexpr int GPIOColumn3Width = 100;

    explicit FormBase(QWidget *parent = nullptr);
    ~FormBase() override;

    // --- Page virtual interface. The slot order is part of the interface: append, never insert.
    // Loads a stored record's parameter values into the value column.
    virtual void SetParamValues(const PageConfig &record);
    // Refills the assigned-pin and label columns from the visible pins' records.
    virtual void SetGPIOUses(const QList<GpioConfig> &records);
    // Sets each function's pin from a map of pin name to record.
    virtual void SyncGPIOs(const QMap<QString, GpioConfig> &records);
    // The id option lists are restricted to: instance id or middleware name.
    virtual QString ModuleName() const;
    virtual void RefreshLinkedParams();
    // After the MCU main clock changed.
    virtual void RecalcDerived();
    virtual void OnParamChanged(const ParamModel &param, const QString &value);
    // The curve editors; true with the new value in output when the user accepted.
    virtual bool EditSpecialParam(const QString &kind, const ParamModel &param, const QString &value, QString &output);
    virtual QString SpecialParamTip(const ParamModel &param, const QString &value) const;
    // Body lines of the page's init and example functions, indented, without line ends.
    virtual QStringList GenInitCode();
    virtual QStringList GenExampleCode();
    // Board label choices for the GPIO tree; "---" is a separator.
    virtual QStringList UserLabelChoices() const;
    virtual void SetupTrees();
    // Rebuilds the trees in the current language, keeping the values.
    virtual void ReloadParams();
    virtual void InitGPIOTree(QTreeWidget *tree);
    // Parameters the page computes from others. Reporting every row (a page built, a language
    // reload) leaves them out, so that a computed value is not converted back into the value it
    // came from; an edit of one of them is reported as any other.
    virtual QStringList DerivedParams() const;
    // The whole parameter list of the page's peripheral or middleware type; empty here.
    virtual QList<ParamModel> ParamList() const;

    // --- MCU and pin page.
    // Stores the MCU the trees are built for; called before the trees are built.
    void SetMCU(MCUModel *model);
    void SetPinLabelLookup(const PinLabelLookup &lookup);

    // --- Trees and values.
    void InitParamTree(QTreeWidget *tree);
    // Every row's name and value in tree order; an empty value is collected as "0".
    void GetParamValues(QList<ParamValue> &values);
    // Column 2 of the first row of that name; "" when none, and for "NULL".
    QString GetParamValue(const QString &name) const;
    // Writes column 2 of every row of that name; notifies nobody.
    void SetParamValue(const QString &name, const QString &value);
    // Pin of the first function whose name ends with suffix; "" when none, and for "NULL".
    QString GetModuleGPIO(const QString &suffix) const;
    // The pin page's user label of a pin; "" when there is none, also without a pin page.
    QString GetGPIOUserLabel(const QString &gpioName) const;
    // A pin assignment made on the diagram; "NULL" as function clears the pin's rows.
    void AssignGPIO(const QString &afName, const QString &gpioName);
    // Reports a row's value to OnParamChanged; null reports every row with its own value, but for
    // the derived ones.
    void NotifyParamChanged(QTreeWidgetItem *item, const QString &value);
    // A value an editor reports; one the rules refuse is not passed on.
    void OnParamEdited(const QModelIndex &index, const QString &text);
    // Why the rules refuse text as the value of the parameter row at index; nothing for a value
    // they accept or an index outside the parameter tree's value column.
    ConfigRules::Refusal RefuseParamValue(const QModelIndex &index, const QString &text) const;
    void OnGPIOUseEdited(const QModelIndex &index, const QString &gpioName);
    void OnGPIOLabelEdited(const QModelIndex &index, const QString &label);
    void RetranslateHeaders();
    QString ParamTipText(const ParamModel &param, const QString &value) const;
    // The tip of a parameter tree cell: the value's description (or the curve's tip) in the value
    // column, the cell's text elsewhere; ShowParamCellTip shows it for as long as the pointer is
    // on the cell.
    QString ParamCellTip(const QModelIndex &index) const;
    void ShowParamCellTip(const QModelIndex &index, const QPoint &globalPos);
    // The row's parameter as stored on column 0; an invalid model for null or a foreign row.
    static ParamModel RowParam(const QTreeWidgetItem *item);

    // sigTreeGPIOUseChanged travels queued: its receiver checks with this that the row still
    // belongs to this page's GPIO tree and still carries the function before touching it.
    // Compares addresses first, so a row deleted in the meantime is never dereferenced.
    bool HoldsGPIORow(const QTreeWidgetItem *item, const QString &afName) const;

    // --- Generated call lines: four blanks, name, "(", arguments joined by ", ", ");".
    static QString FormatCallLine(const QString &function, const QStringList &args);
    static QString FormatCallLineOne(const QString &function, const QString &arg);
    static void AppendCall(QStringList &lines, const QString &function, const QStringList &args);
    static void AppendLine(QStringList &lines, const QString &line);
    // Adds an empty line unless the list already ends with one.
    static void AppendBlankLine(QStringList &lines);

    bool enabled = false;
    MCUModel *mcu = nullptr;          // not owned
    QTreeWidget *treeParam = nullptr; // not owned: part of the derived page's form
    QTreeWidget *treeGPIO = nullptr;  // not owned

protected:
    // One parameter row: name, translated description, default value in bold, the model as
    // row data. A read-only row is only selectable.
    QTreeWidgetItem *AddParamRow(const ParamModel &param, bool readOnly);
    // Puts the page's title into the parameter tree's first header section.
    void SetParamTreeTitle(const QString &title);
    // Whether the second tree is the GPIO tree this class set up, not a page's own table.
    bool HasBaseGPIOTree() const { return ownGPIOTree; }
    // The language-change reload: rebuild the rows, then put the previous values back into
    // rows of the same name and report every row once more.
    void ReloadKeepingValues(const std::function<void()> &rebuild);

signals:
    void sigTreeGPIOSelChanged(QStringList avails, QStringList selects);
    void sigTreeGPIOUseChanged(QTreeWidgetItem *pItem, QString afName, QString oldGpio, QString newGpio);
    void sigTreeGPIOUserLabelChanged(QString gpioName, QString label);

public slots:
    void treeParamClicked(QTreeWidgetItem *item, int column);
    void treeParamShowTip(QModelIndex index);
    void treeGPIOClicked(QTreeWidgetItem *item, int column);
    void treeGPIOSelectionChanged();

private:
    // Opens the multi-selection dialog for a MULTICHECK row.
    void EditMultiCheck(QTreeWidgetItem *item, const ParamModel &param);
    QTreeWidgetItem *GPIORowAt(const QModelIndex &index, int column) const;

    // Whether treeGPIO was set up by this class's own InitGPIOTree.
    bool ownGPIOTree = false;
    PinLabelLookup pinLabels;
};

// The row travels through a queued connection.
Q_DECLARE_METATYPE(QTreeWidgetItem *)

// True while the interface language is English (read from the settings at every call).
bool IsEnglish();
