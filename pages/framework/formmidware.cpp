/*
 * Turns a middleware model into a page and gives the page its parameter rows, generated function
 * names and access to sibling item lists. CreateReadyPage fixes the order: page class, model and
 * trees, then MCU and labels, then the parameter rows. Item storage and cell rules are empty
 * defaults that pages with their own table override.
 */
#include "formmidware.h"

#include "pages/midware/midwarefactory.h"
#include "project/translator.h"

#include <QTreeWidget>

FormMidware::FormMidware(QWidget *parent)
    : FormBase(parent)
{
}

FormMidware::~FormMidware() = default;

FormMidware *FormMidware::CreatePage(QWidget *parent, const MidwareModel &model)
{
    FormMidware *page = MakeMidwarePage(parent, model.midwareType);
    page->midware = model;
    // Virtual, so it is called after construction, when the derived page's version can be reached.
    page->SetupTrees();
    return page;
}

FormMidware *FormMidware::CreateReadyPage(QWidget *parent, const MidwareModel &model, MCUModel *mcu,
                                          const PinLabelLookup &pinLabels)
{
    FormMidware *page = CreatePage(parent, model);
    page->SetMCU(mcu);
    page->SetPinLabelLookup(pinLabels);
    // Comes after SetMCU: without an MCU the tree would just be emptied.
    page->BuildParamTree();
    return page;
}

QString FormMidware::ModuleName() const
{
    return midware.name;
}

void FormMidware::ReloadParams()
{
    ReloadKeepingValues([this]() { BuildParamTree(); });
}

QString FormMidware::InitFuncName() const
{
    return QStringLiteral("%1_init").arg(midware.name);
}

QString FormMidware::InitFuncHead() const
{
    return QStringLiteral("void %1_init(void)").arg(midware.name);
}

QString FormMidware::ExampleFuncName() const
{
    return QStringLiteral("%1_example").arg(midware.name);
}

QString FormMidware::ExampleFuncHead() const
{
    return QStringLiteral("void %1_example(void)").arg(midware.name);
}

void FormMidware::SaveItemList(MidwareConfig &) {}

void FormMidware::LoadItemList(const MidwareConfig &) {}

QList<ParamModel> FormMidware::ParamList() const
{
    return mcu && mcu->series ? mcu->series->FindMidwareParams(midware.midwareType) : QList<ParamModel>();
}

void FormMidware::SetItemsLookup(const MidwareItemsLookup &lookup)
{
    items = lookup;
}

MidwareConfig FormMidware::SiblingItems(const QString &name) const
{
    // No lookup is set until the pin page provides one; until then a sibling looks empty.
    return items ? items(name) : MidwareConfig();
}

ConfigRules::Refusal FormMidware::RefuseItemCell(int, int, const QString &) const
{
    return ConfigRules::Refusal();
}

void FormMidware::BuildParamTree()
{
    if (!treeParam)
        return;
    treeParam->clear();
    if (!mcu)
        return;
    SetParamTreeTitle(TranslateText(midware.desc) + QLatin1Char(' ') + TranslateText(QStringLiteral("配置参数")));
    for (const ParamModel &param : ParamList())
        AddParamRow(param, false);
    // Sent once after the rows are complete, with no item and no name, since no single row was
    // edited.
    NotifyParamChanged(nullptr, QString());
}
