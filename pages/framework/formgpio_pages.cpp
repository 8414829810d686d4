// The pin page's page set and record hub: one page per peripheral and middleware of the MCU's
// series, the lists that show them, the lookups, and the records the project file, code
// generation and the MCP tools collect from and apply to the pins and pages.

#include "formgpio.h"
#include "formgpio_p.h"

#include "pages/framework/cmytreewidget.h"
#include "pages/framework/columnfit.h"
#include "pages/framework/formmidware.h"
#include "pages/framework/formperiph.h"
#include "pages/framework/pindiagram.h"
#include "project/translator.h"

#include "chipmodel.h"

#include <QDebug>
#include <QLayout>
#include <QSplitter>
#include <QTreeWidgetItem>

namespace {

// Matches the exact instance name, not the peripheral type. periphChecked, LoadPeriphs and
// SetSelectAll ask it, so a name added here stays on through clicks, loading and select-all alike.
bool IsAlwaysOn(const QString &instanceName)
{
    return instanceName == QLatin1String("CLK") || instanceName == QLatin1String("GPIO");
}

} // namespace

// ---- The page set -----------------------------------------------------------------------

void FormGPIO::BuildPeriphTree()
{
    // Blocked so that clearing and filling emit nothing while the items still point at pages about
    // to be deleted, or at none yet.
    periphList->blockSignals(true);
    periphList->clear();
    // The items hold bare page pointers, so they go before the pages do. qDeleteAll leaves the
    // dangling pointers in the list, hence the clear that follows.
    qDeleteAll(periphForms);
    periphForms.clear();

    if (mcu && mcu->series) {
        for (const PeriphModel &model : mcu->series->periphs) {
            auto *item = new QTreeWidgetItem(periphList, QStringList{model.desc});
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
            item->setCheckState(0, Qt::Unchecked);
            FormPeriph *page = FormPeriph::CreateReadyPage(pageHost, model, mcu, PinLabels());
            if (page) {
                if (IsAlwaysOn(model.name)) {
                    item->setCheckState(0, Qt::Checked);
                    page->enabled = true;
                }
                connect(page, &FormBase::sigTreeGPIOSelChanged, this, &FormGPIO::treeGPIOSelChanged);
                // Queued, unlike its neighbours: the slot runs from the event loop, after the page
                // has left the code that emitted the signal.
                connect(page, &FormBase::sigTreeGPIOUseChanged, this, &FormGPIO::treeGPIOUseChanged,
                        Qt::QueuedConnection);
                connect(page, &FormBase::sigTreeGPIOUserLabelChanged, this, &FormGPIO::SetPinLabel);
                page->hide();
                periphForms.append(page);
            }
            // Stored even when null. Slots that read the pointer back test it first, so an item
            // without a page stays inert.
            item->setData(0, Qt::UserRole, QVariant::fromValue(page));
        }
    }
    periphList->blockSignals(false);

    // Done after the signals are unblocked. setCurrentItem does not emit itemClicked, so the click
    // is emitted by hand to take the same path as a user's; with no MCU the list is empty and
    // nothing is selected.
    if (QTreeWidgetItem *first = periphList->topLevelItem(0)) {
        periphList->setCurrentItem(first);
        emit periphList->itemClicked(first, 0);
    }
}

void FormGPIO::BuildMidwareTree()
{
    // Same order as BuildPeriphTree: items, then pages, then the list. No first line is selected
    // here, so the peripheral page chosen at start-up is not replaced.
    midwareList->blockSignals(true);
    midwareList->clear();
    qDeleteAll(midwareForms);
    midwareForms.clear();

    if (mcu && mcu->series) {
        for (const MidwareModel &model : mcu->series->midwares) {
            auto *item = new QTreeWidgetItem(midwareList, QStringList{TranslateText(model.desc)});
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
            item->setCheckState(0, Qt::Unchecked);
            FormMidware *page = FormMidware::CreateReadyPage(pageHost, model, mcu, PinLabels());
            if (page) {
                // The lookup searches midwareForms when it is called, not now, so a page can
                // receive it before its sibling pages have been created.
                page->SetItemsLookup(MidwareItems());
                connect(page, &FormBase::sigTreeGPIOUserLabelChanged, this, &FormGPIO::SetPinLabel);
                page->hide();
                midwareForms.append(page);
            }
            item->setData(0, Qt::UserRole, QVariant::fromValue(page));
        }
    }
    midwareList->blockSignals(false);
}

void FormGPIO::periphClicked(QTreeWidgetItem *item, int column)
{
    // Items without a page and clicks outside column 0 change nothing. Otherwise the check state
    // is applied first, then the page is shown.
    if (!item || column != 0 || !item->data(0, Qt::UserRole).value<FormPeriph *>())
        return;
    periphChecked(item, column);
    periphSelectionChanged();
}

void FormGPIO::midwareClicked(QTreeWidgetItem *item, int column)
{
    if (!item || column != 0 || !item->data(0, Qt::UserRole).value<FormMidware *>())
        return;
    midwareChecked(item, column);
    midwareSelectionChanged();
}

void FormGPIO::periphChecked(QTreeWidgetItem *item, int column)
{
    auto *page = item && column == 0 ? item->data(0, Qt::UserRole).value<FormPeriph *>() : nullptr;
    if (!page)
        return;
    // An always-on instance ignores the box: a cleared one is checked again and the page stays
    // enabled. For other instances the box decides.
    if (IsAlwaysOn(page->periph.name)) {
        page->enabled = true;
        if (item->checkState(0) != Qt::Checked)
            item->setCheckState(0, Qt::Checked);
    } else {
        page->enabled = item->checkState(0) == Qt::Checked;
    }
}

void FormGPIO::midwareChecked(QTreeWidgetItem *item, int column)
{
    if (auto *page = item && column == 0 ? item->data(0, Qt::UserRole).value<FormMidware *>() : nullptr)
        page->enabled = item->checkState(0) == Qt::Checked;
}

void FormGPIO::periphSelectionChanged()
{
    ShowSelectedPage(periphList);
}

void FormGPIO::midwareSelectionChanged()
{
    ShowSelectedPage(midwareList);
}

void FormGPIO::ShowSelectedPage(CMyTreeWidget *list)
{
    const QList<QTreeWidgetItem *> selected = list->selectedItems();
    // Clearing the other list's selection further down can bring its own selection slot here;
    // returning before anything is hidden keeps the page just chosen in place.
    if (selected.isEmpty())
        return;
    QTreeWidgetItem *item = selected.first();
    // Page pointers are stored on top-level items, so a child line stands for its parent.
    if (item->parent())
        item = item->parent();

    // Both lists share one host, so pages of both kinds are hidden before another is shown.
    for (FormPeriph *page : periphForms)
        page->hide();
    for (FormMidware *page : midwareForms)
        page->hide();
    ClearPinHighlights();
    QLayout *hostLayout = pageHost->layout();
    // takeAt hands over the layout item, which must be deleted here. Deleting it does not delete
    // its widget: the page lives on as a child of pageHost and can be shown again.
    while (hostLayout->count() > 0)
        delete hostLayout->takeAt(0);

    // The two lists store different pointer types, and value() must ask for the type that was
    // stored. The casts give both branches the common base type.
    FormBase *page = list == periphList ? static_cast<FormBase *>(item->data(0, Qt::UserRole).value<FormPeriph *>())
                                        : static_cast<FormBase *>(item->data(0, Qt::UserRole).value<FormMidware *>());
    if (!page)
        return;
    // One page is shown: the other list's line is not highlighted as if its page were.
    (list == periphList ? midwareList : periphList)->clearSelection();
    hostLayout->addWidget(page);
    page->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    page->show();
    GiveRoomTo(page);
    page->RefreshLinkedParams();
}

void FormGPIO::GiveRoomTo(const FormBase *page)
{
    // Shown beside the pin diagram, a page's parameter tree takes the room it needs from the
    // diagram (which keeps some); the user may still drag the page narrower and scroll it.
    constexpr int diagramLeast = 360;
    if (!page->treeParam)
        return;
    // Worked example: sizes 200, 300, 700 and a needed width of 450 lack 150; the diagram can
    // spare 340, so the result is 200, 450, 550. With a diagram of 400 only 40 can be taken, and
    // the tree scrolls.
    const int needed = ColumnFit::NeededWidth(page->treeParam);
    QList<int> sizes = mainSplitter->sizes();
    // Not laid out yet, or the diagram not shown: nothing to take from.
    if (!mainSplitter->isVisible() || sizes.size() != 3 || sizes.at(1) >= needed)
        return;
    const int taken = qMin(needed - sizes.at(1), sizes.at(2) - diagramLeast);
    // Negative when the diagram is already narrower than its minimum; without this return the page
    // would shrink to widen it.
    if (taken <= 0)
        return;
    sizes[1] += taken;
    sizes[2] -= taken;
    mainSplitter->setSizes(sizes);
}

// ---- Lookups ----------------------------------------------------------------------------

QList<FormPeriph *> &FormGPIO::GetPeriphForms()
{
    // The hub's own list, not a copy. Pointers taken from it dangle once BuildPeriphTree runs
    // again.
    return periphForms;
}

QList<FormMidware *> &FormGPIO::GetMidwareForms()
{
    return midwareForms;
}

FormPeriph *FormGPIO::FindPeriph(const QString &periphType, const QString &index) const
{
    // Type and index must both match; the first such page wins, and null means there is none, so
    // callers have to test the result.
    for (FormPeriph *page : periphForms) {
        if (page->periph.periphType == periphType && page->periph.index == index)
            return page;
    }
    return nullptr;
}

QList<FormPeriph *> FormGPIO::FindPeriphs(const QString &periphType) const
{
    QList<FormPeriph *> pages;
    for (FormPeriph *page : periphForms) {
        if (page->periph.periphType == periphType)
            pages.append(page);
    }
    return pages;
}

FormMidware *FormGPIO::FindMidware(const QString &name) const
{
    for (FormMidware *page : midwareForms) {
        if (page->midware.name == name)
            return page;
    }
    return nullptr;
}

QString FormGPIO::GetPeriphParam(const QString &pageName, const QString &paramName) const
{
    for (FormPeriph *page : periphForms) {
        if (page->periph.name == pageName)
            return page->GetParamValue(paramName);
    }
    // An unknown page reads as "0", which a caller cannot tell from a parameter really set to 0.
    return QStringLiteral("0");
}

// ---- Record hub -------------------------------------------------------------------------

MidwareItemsLookup FormGPIO::MidwareItems() const
{
    // Captures this, so the lookup must not be called after the pin page is gone. Just the item
    // list is collected: name, activation and parameters keep their defaults, and an unknown name
    // yields an untouched record.
    return [this](const QString &name) {
        MidwareConfig record;
        if (FormMidware *page = FindMidware(name))
            page->SaveItemList(record);
        return record;
    };
}

PinLabelLookup FormGPIO::PinLabels() const
{
    return [this](const QString &gpioName) {
        // Records are collected afresh on each call, so a label edited a moment ago is found
        // without any cache to update. A pin on no shown slot gives an empty label.
        QList<GpioConfig> records;
        GetPinRecords(records);
        for (const GpioConfig &record : qAsConst(records)) {
            if (record.name == gpioName)
                return record.userLabel;
        }
        return QString();
    };
}

void FormGPIO::GetPinRecords(QList<GpioConfig> &records) const
{
    records.clear();
    for (int i = 0; i < PinSlotCount; ++i) {
        // Slots not shown are skipped before their pinItems entry is read, so records follow slot
        // order but their index is not the slot number.
        if (!IsSlotShown(i))
            continue;
        const PinItem *pin = pinItems[i];
        GpioConfig record{pin->gpio, pin->af, pin->mode, pin->initValue, pin->userLabel};
        // Works on the copy; the pin item keeps its own values.
        record.Normalize(false);
        records.append(record);
    }
}

namespace {

// The activation comes from page->enabled, not from the list's check box, so code that changes one
// has to keep the other in step.
PeriphConfig RecordOf(FormPeriph *page)
{
    PeriphConfig record;
    record.activated = page->enabled;
    record.name = page->periph.name;
    record.periphType = page->periph.periphType;
    page->GetParamValues(record.params);
    return record;
}

// Differs from the peripheral version in also collecting the page's own item list, after the
// parameters.
MidwareConfig RecordOf(FormMidware *page)
{
    MidwareConfig record;
    record.activated = page->enabled;
    record.name = page->midware.name;
    record.midwareType = page->midware.midwareType;
    page->GetParamValues(record.params);
    page->SaveItemList(record);
    return record;
}

// The two overloads hide that the name sits in periph or in midware, so RecordNamed can serve both
// page types.
const QString &PageName(const FormPeriph *page)
{
    return page->periph.name;
}

const QString &PageName(const FormMidware *page)
{
    return page->midware.name;
}

// On false the record is left exactly as the caller passed it, so the return value must be checked
// before it is used.
template <typename Page, typename Record>
bool RecordNamed(const QList<Page *> &pages, const QString &name, Record &record)
{
    for (Page *page : pages) {
        if (PageName(page) == name) {
            record = RecordOf(page);
            return true;
        }
    }
    return false;
}

} // namespace

void FormGPIO::GetPeriphRecords(QList<PeriphConfig> &records) const
{
    records.clear();
    // Disabled pages are collected too, with activated false, so their parameters are not lost on
    // saving.
    for (FormPeriph *page : periphForms)
        records.append(RecordOf(page));
}

void FormGPIO::GetMidwareRecords(QList<MidwareConfig> &records) const
{
    records.clear();
    for (FormMidware *page : midwareForms)
        records.append(RecordOf(page));
}

bool FormGPIO::GetPeriphRecord(const QString &name, PeriphConfig &record) const
{
    return RecordNamed(periphForms, name, record);
}

bool FormGPIO::GetMidwareRecord(const QString &name, MidwareConfig &record) const
{
    return RecordNamed(midwareForms, name, record);
}

void FormGPIO::LoadPins(const QMap<QString, GpioConfig> &records)
{
    for (int i = 0; i < PinSlotCount; ++i) {
        if (!IsSlotShown(i))
            continue;
        PinItem *pin = pinItems[i];
        // A slot may answer to several GPIO names. If records exist for two of them, the mode,
        // level and label of the later one remain.
        for (const QString &gpioName : pin->GpioNames()) {
            auto found = records.constFind(gpioName);
            // No record means no change: the pin keeps its present state rather than being reset.
            if (found == records.constEnd())
                continue;
            GpioConfig record = *found;
            record.Normalize(false);
            pin->SelectAF(gpioName, record.af);
            // A pin without a function must not keep a mode or level from its former use. Its
            // label is still taken over below.
            if (record.af == kNull) {
                pin->mode = kNull;
                pin->initValue = kNull;
            } else {
                pin->mode = record.mode;
                pin->initValue = record.initValue;
            }
            pin->userLabel = record.userLabel;
            pin->UpdateColor();
            // A peripheral function is repainted once by the conflict check below.
            if (pin->af == kNull || IsPlainDirection(pin->af))
                pin->Refresh();
        }
    }
    // The pages get the records as passed in, since Normalize worked on copies. The conflict check
    // comes last because it has to see the pins in their final state.
    for (FormPeriph *page : periphForms)
        page->SyncGPIOs(records);
    CheckAfConflicts();
}

void FormGPIO::LoadPeriphs(const QList<PeriphConfig> &records)
{
    for (int i = 0; i < periphList->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = periphList->topLevelItem(i);
        auto *page = item->data(0, Qt::UserRole).value<FormPeriph *>();
        if (!page)
            continue;
        for (const PeriphConfig &record : records) {
            if (record.name != page->periph.name)
                continue;
            // The file's value holds while the parameters are set; the final one is written after
            // the check box. A CLK record with activated false therefore still ends up checked and
            // enabled.
            page->enabled = record.activated;
            page->SetParamValues(record);
            const bool on = record.activated || IsAlwaysOn(page->periph.name);
            item->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
            page->enabled = on;
            // The first record of a name wins, and a page without a record keeps its state.
            break;
        }
    }
}

void FormGPIO::LoadMidwares(const QList<MidwareConfig> &records)
{
    for (int i = 0; i < midwareList->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = midwareList->topLevelItem(i);
        auto *page = item->data(0, Qt::UserRole).value<FormMidware *>();
        if (!page)
            continue;
        for (const MidwareConfig &record : records) {
            if (record.name != page->ModuleName())
                continue;
            page->enabled = record.activated;
            // Parameters and items are loaded even for a middleware that is off, so its settings
            // are there when it is switched on. No middleware is exempt from being off.
            page->SetParamValues(record);
            page->LoadItemList(record);
            item->setCheckState(0, record.activated ? Qt::Checked : Qt::Unchecked);
            break;
        }
    }
}

// ---- Telling the pages ------------------------------------------------------------------

void FormGPIO::NotifyPinsChanged()
{
    QList<GpioConfig> records;
    GetPinRecords(records);
    // Hands the whole set of pins to each page, whereas NotifyPinChanged passes a single function
    // and pin. Neither skips disabled pages.
    for (FormPeriph *page : periphForms)
        page->SetGPIOUses(records);
}

void FormGPIO::NotifyPinChanged(const QString &afName, const QString &gpioName)
{
    for (FormPeriph *page : periphForms)
        page->AssignGPIO(afName, gpioName);
}

void FormGPIO::SetPinLabel(const QString &gpioName, const QString &label)
{
    // Pages report label edits through this slot. A pin that is not shown is ignored, and the
    // repaint is needed because setting the field draws nothing.
    if (PinItem *pin = FindShownPin(gpioName)) {
        pin->userLabel = label;
        if (pin->label)
            pin->label->update();
    }
}

void FormGPIO::SetSelectAll()
{
    // Works as a toggle. One unchecked line is enough to switch everything on; if none is
    // unchecked, the lines go off except CLK and GPIO.
    bool allChecked = true;
    for (int i = 0; i < periphList->topLevelItemCount(); ++i) {
        if (periphList->topLevelItem(i)->checkState(0) == Qt::Unchecked)
            allChecked = false;
    }
    qDebug() << "FormGPIO::SetSelectAll" << allChecked;
    for (int i = 0; i < periphList->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = periphList->topLevelItem(i);
        auto *page = item->data(0, Qt::UserRole).value<FormPeriph *>();
        const bool on = !allChecked || (page && IsAlwaysOn(page->periph.name));
        item->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
        // Set directly, so the page matches its box without relying on a slot to carry the change
        // over.
        if (page)
            page->enabled = on;
    }
}

void FormGPIO::NotifyClockChanged()
{
    // Pages that are off are recalculated as well, so their derived values do not lag behind when
    // they are enabled.
    for (FormPeriph *page : periphForms)
        page->RecalcDerived();
}
