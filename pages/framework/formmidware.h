#pragma once

// Base of every middleware page: one middleware of the selected MCU's series, its parameter
// tree, the names of its generated functions and its item lists (tasks, buffers).

#include "formbase.h"

#include "midwareitems.h"

#include "chipmodel.h"

class FormMidware : public FormBase
{
    Q_OBJECT

public:
    explicit FormMidware(QWidget *parent = nullptr);
    ~FormMidware() override;

    // Makes the page class of the model's type (MakeMidwarePage), copies the model in and sets
    // the trees up.
    static FormMidware *CreatePage(QWidget *parent, const MidwareModel &model);
    // CreatePage, then the MCU, the pin labels and the parameter tree: the page as the pin page
    // shows it.
    static FormMidware *CreateReadyPage(QWidget *parent, const MidwareModel &model, MCUModel *mcu,
                                        const PinLabelLookup &pinLabels = PinLabelLookup());

    QString ModuleName() const override;
    void ReloadParams() override;
    QList<ParamModel> ParamList() const override;

    // --- Appended to the page virtual interface, in this slot order. Empty: no such function.
    virtual QString InitFuncName() const;
    virtual QString InitFuncHead() const;
    virtual QString ExampleFuncName() const;
    virtual QString ExampleFuncHead() const;
    // Stores the page's own item list into the record being collected.
    virtual void SaveItemList(MidwareConfig &record);
    virtual void LoadItemList(const MidwareConfig &record);
    // Why the rules refuse text for a cell of the page's own table (row and column from 0), or
    // nothing; the table's editor keeps the old text when they do.
    virtual ConfigRules::Refusal RefuseItemCell(int row, int column, const QString &text) const;

    void SetItemsLookup(const MidwareItemsLookup &lookup);
    // The items of another middleware page, through the lookup.
    MidwareConfig SiblingItems(const QString &name) const;

    // Every parameter is shown and editable: no restriction, hidden or read-only rule here.
    void BuildParamTree();

    MidwareModel midware;

private:
    MidwareItemsLookup items;
};
