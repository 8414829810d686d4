#include "formgpio.h"

#include "pinlayout.h"

#include "pages/framework/prompt.h"
#include "pages/framework/cmytreewidget.h"
#include "pages/framework/formmidware.h"
#include "pages/framework/formperiph.h"
#include "pages/framework/ioview.h"
#include "pages/framework/pindiagram.h"
#include "project/translator.h"

#include "chipmodel.h"
#include "treestyle.h"

#include <QApplication>
#include <QDebug>
#include <QGraphicsPixmapItem>
#include <QGraphicsProxyWidget>
#include <QGraphicsTextItem>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSplitter>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

namespace {

const QString kNull = QStringLiteral("NULL");

bool IsAlwaysOn(const QString &instanceName)
{
    return instanceName == QLatin1String("CLK") || instanceName == QLatin1String("GPIO");
}

bool IsPlainDirection(const QString &af)
{
    return af == QLatin1String("GPIO_Input") || af == QLatin1String("GPIO_Output") || af == QLatin1String("GPIO_InOut");
}

// A pin's mode list as entries, so that "PUE" does not match inside another flag's name.
QStringList ModeEntries(const QString &mode)
{
    static const QRegularExpression separators(QStringLiteral("[|,]"));
    QStringList entries;
    for (const QString &part : mode.split(separators, Qt::SkipEmptyParts))
        entries << part.trimmed();
    return entries;
}

// Nominal package pictures; used when a picture cannot be loaded, so the layout still fits.
const QSize kTwoSidedPicture(121, 242);
const QSize kFourSidedPicture(240, 242);

} // namespace

void SetTextAlignment(QGraphicsTextItem *item, Qt::Alignment alignment)
{
    if (!item)
        return;
    QTextBlockFormat format;
    format.setAlignment(alignment);
    QTextCursor cursor = item->textCursor();
    cursor.select(QTextCursor::Document);
    cursor.mergeBlockFormat(format);
    cursor.clearSelection();
    item->setTextCursor(cursor);
}

FormGPIO::FormGPIO(QWidget *parent)
    : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("FormGPIO"));
    resize(795, 646);
    setWindowTitle(tr("Form"));

    periphList = new CMyTreeWidget(this);
    midwareList = new CMyTreeWidget(this);
    for (CMyTreeWidget *list : {periphList, midwareList}) {
        list->setColumnCount(1);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        InitTreeStyle(list, true);
    }
    periphList->setHeaderLabel(tr("外设列表"));
    midwareList->setHeaderLabel(tr("中间件列表"));

    pinScene = new IOScene(this);
    view = new IOView(QStringLiteral("view"), this);
    view->view()->setScene(pinScene);
    paramScene = new CLUParamScene();
    paramScene->setParent(this);
    paramView = new IOView(QStringLiteral("paramView"), this);
    paramView->view()->setScene(paramScene);

    pageHost = new QWidget(this);
    auto *hostLayout = new QVBoxLayout(pageHost);
    hostLayout->setContentsMargins(0, 0, 0, 0);

    listSplitter = new QSplitter(Qt::Vertical);
    listSplitter->addWidget(periphList);
    listSplitter->addWidget(midwareList);
    listSplitter->setSizes({750, 250});
    viewSplitter = new QSplitter(Qt::Vertical);
    viewSplitter->addWidget(paramView);
    viewSplitter->addWidget(view);
    viewSplitter->setSizes({500, 500});
    mainSplitter = new QSplitter(Qt::Horizontal);
    mainSplitter->addWidget(listSplitter);
    mainSplitter->addWidget(pageHost);
    mainSplitter->addWidget(viewSplitter);
    mainSplitter->setSizes({90, 320, 590});
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mainSplitter);
    paramView->hide();
    // No MCU yet: the diagram appears with the first layout.
    view->hide();

    pinItems.resize(PinSlotCount);
    pinButtons.resize(PinSlotCount);
    pinLabels.resize(PinSlotCount);
    for (int i = 0; i < PinSlotCount; ++i) {
        pinItems[i] = new PinItem;
        auto *button = new CMyButton;
        button->installEventFilter(this);
        pinButtons[i] = pinScene->addWidget(button);
        pinButtons[i]->hide();
        pinButtons[i]->setToolTip(QStringLiteral("引脚 %1\n左键选择复用功能，\n右键选择引脚模式").arg(i + 1));
        pinLabels[i] = pinScene->addWidget(new CMyLabel);
        pinLabels[i]->hide();
    }

    connect(periphList, &QTreeWidget::itemClicked, this, &FormGPIO::periphClicked);
    connect(midwareList, &QTreeWidget::itemClicked, this, &FormGPIO::midwareClicked);
}

FormGPIO::~FormGPIO()
{
    // The widgets go with the scene; the pin records are plain objects.
    for (int i = 0; i < PinSlotCount; ++i) {
        if (CMyButton *button = PinButton(i))
            button->SetPinItem(nullptr);
        if (CMyLabel *label = PinLabel(i))
            label->SetPinItem(nullptr);
    }
    qDeleteAll(pinItems);
}

// ---- MCU -------------------------------------------------------------------------------

void FormGPIO::SetMCU(MCUModel *m)
{
    mcu = m;
    ResetPinSlots();
    BuildPeriphTree();
    BuildMidwareTree();
    UpdatePinView();
}

void FormGPIO::ClearMCU()
{
    SetMCU(nullptr);
}

MCUModel *FormGPIO::GetMCU() const
{
    return mcu;
}

void FormGPIO::ResetPinSlots()
{
    for (int i = 0; i < PinSlotCount; ++i) {
        pinItems[i]->Reset();
        PinButton(i)->SetPinItem(nullptr);
        PinLabel(i)->SetPinItem(nullptr);
    }
}

void FormGPIO::BuildPeriphTree()
{
    periphList->blockSignals(true);
    periphList->clear();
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
                connect(page, &FormBase::sigTreeGPIOUseChanged, this, &FormGPIO::treeGPIOUseChanged,
                        Qt::QueuedConnection);
                connect(page, &FormBase::sigTreeGPIOUserLabelChanged, this, &FormGPIO::SetPinLabel);
                page->hide();
                periphForms.append(page);
            }
            item->setData(0, Qt::UserRole, QVariant::fromValue(page));
        }
    }
    periphList->blockSignals(false);

    if (QTreeWidgetItem *first = periphList->topLevelItem(0)) {
        periphList->setCurrentItem(first);
        emit periphList->itemClicked(first, 0);
    }
}

void FormGPIO::BuildMidwareTree()
{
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
                connect(page, &FormBase::sigTreeGPIOUserLabelChanged, this, &FormGPIO::SetPinLabel);
                page->hide();
                midwareForms.append(page);
            }
            item->setData(0, Qt::UserRole, QVariant::fromValue(page));
        }
    }
    midwareList->blockSignals(false);
}

// ---- Lookups -----------------------------------------------------------------------------

QList<FormPeriph *> &FormGPIO::GetPeriphForms()
{
    return periphForms;
}

QList<FormMidware *> &FormGPIO::GetMidwareForms()
{
    return midwareForms;
}

FormPeriph *FormGPIO::FindPeriph(const QString &periphType, const QString &index) const
{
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
    return QStringLiteral("0");
}

// ---- Record hub --------------------------------------------------------------------------

PinLabelLookup FormGPIO::PinLabels() const
{
    return [this](const QString &gpioName) {
        QList<GpioConfig> records;
        GetPinRecords(records);
        for (const GpioConfig &record : qAsConst(records)) {
            if (record.name == gpioName)
                return record.userLabel;
        }
        return QString();
    };
}

bool FormGPIO::IsSlotShown(int slot) const
{
    return slot >= 0 && slot < PinSlotCount && pinButtons[slot]->isVisible() && PinButton(slot)->pinItem;
}

PinItem *FormGPIO::FindShownPin(const QString &gpioName) const
{
    for (int i = 0; i < PinSlotCount; ++i) {
        if (IsSlotShown(i) && pinItems[i]->HasGPIO(gpioName))
            return pinItems[i];
    }
    return nullptr;
}

void FormGPIO::GetPinRecords(QList<GpioConfig> &records) const
{
    records.clear();
    for (int i = 0; i < PinSlotCount; ++i) {
        if (!IsSlotShown(i))
            continue;
        const PinItem *pin = pinItems[i];
        GpioConfig record{pin->gpio, pin->af, pin->mode, pin->initValue, pin->userLabel};
        record.Normalize(false);
        records.append(record);
    }
}

void FormGPIO::GetPeriphRecords(QList<PeriphConfig> &records) const
{
    records.clear();
    for (FormPeriph *page : periphForms) {
        PeriphConfig record;
        record.activated = page->enabled;
        record.name = page->periph.name;
        record.periphType = page->periph.periphType;
        page->GetParamValues(record.params);
        records.append(record);
    }
}

void FormGPIO::GetMidwareRecords(QList<MidwareConfig> &records) const
{
    records.clear();
    for (FormMidware *page : midwareForms) {
        MidwareConfig record;
        record.activated = page->enabled;
        record.name = page->midware.name;
        record.midwareType = page->midware.midwareType;
        page->GetParamValues(record.params);
        page->SaveItemList(record);
        records.append(record);
    }
}

void FormGPIO::LoadPins(const QMap<QString, GpioConfig> &records)
{
    for (int i = 0; i < PinSlotCount; ++i) {
        if (!IsSlotShown(i))
            continue;
        PinItem *pin = pinItems[i];
        for (const QString &gpioName : pin->GpioNames()) {
            auto found = records.constFind(gpioName);
            if (found == records.constEnd())
                continue;
            GpioConfig record = *found;
            record.Normalize(false);
            pin->SelectAF(gpioName, record.af);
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
            page->enabled = record.activated;
            page->SetParamValues(record);
            const bool on = record.activated || IsAlwaysOn(page->periph.name);
            item->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
            page->enabled = on;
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
            page->SetParamValues(record);
            page->LoadItemList(record);
            item->setCheckState(0, record.activated ? Qt::Checked : Qt::Unchecked);
            break;
        }
    }
}

// ---- Pins and pages ----------------------------------------------------------------------

void FormGPIO::NotifyPinsChanged()
{
    QList<GpioConfig> records;
    GetPinRecords(records);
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
    if (PinItem *pin = FindShownPin(gpioName)) {
        pin->userLabel = label;
        if (pin->label)
            pin->label->update();
    }
}

void FormGPIO::RefreshPinFonts()
{
    for (int i = 0; i < PinSlotCount; ++i) {
        CMyButton *button = PinButton(i);
        CMyLabel *label = PinLabel(i);
        if (!button || !label)
            continue;
        SetPinFont(button, label);
        button->update();
        label->update();
    }
}

void FormGPIO::SetSelectAll()
{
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
        if (page)
            page->enabled = on;
    }
}

void FormGPIO::NotifyClockChanged()
{
    for (FormPeriph *page : periphForms)
        page->RecalcDerived();
}

void FormGPIO::SetPinAF(const QString &gpioName, const QString &function)
{
    if (PinItem *pin = FindShownPin(gpioName)) {
        const QString oldMode = pin->mode;
        const QString oldInit = pin->initValue;
        if (pin->af.startsWith(QLatin1String("GPIO_"))) {
            pin->ClearAF();
            pin->UpdateColor();
            pin->Refresh();
        }
        if (function != kNull && !function.isEmpty()) {
            pin->SelectAF(gpioName, function);
            pin->mode = NormalizeGpioModeForAf(pin->af, oldMode);
            if (pin->initValue == kNull && !oldInit.isEmpty())
                pin->initValue = oldInit;
            pin->UpdateColor();
            pin->Refresh();
        }
    }
    NotifyPinsChanged();
}

// ---- List clicks -------------------------------------------------------------------------

void FormGPIO::periphClicked(QTreeWidgetItem *item, int column)
{
    if (!item || column != 0)
        return;
    auto *page = item->data(0, Qt::UserRole).value<FormPeriph *>();
    if (!page)
        return;
    if (IsAlwaysOn(page->periph.name)) {
        item->setCheckState(0, Qt::Checked);
        page->enabled = true;
    } else {
        page->enabled = item->checkState(0) == Qt::Checked;
    }
    periphSelectionChanged();
}

void FormGPIO::midwareClicked(QTreeWidgetItem *item, int column)
{
    if (!item || column != 0)
        return;
    auto *page = item->data(0, Qt::UserRole).value<FormMidware *>();
    if (!page)
        return;
    page->enabled = item->checkState(0) == Qt::Checked;
    midwareSelectionChanged();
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
    if (selected.isEmpty())
        return;
    QTreeWidgetItem *item = selected.first();
    if (item->parent())
        item = item->parent();

    for (FormPeriph *page : periphForms)
        page->hide();
    for (FormMidware *page : midwareForms)
        page->hide();
    QLayout *hostLayout = pageHost->layout();
    while (hostLayout->count() > 0)
        delete hostLayout->takeAt(0);

    FormBase *page = list == periphList ? static_cast<FormBase *>(item->data(0, Qt::UserRole).value<FormPeriph *>())
                                        : static_cast<FormBase *>(item->data(0, Qt::UserRole).value<FormMidware *>());
    if (!page)
        return;
    hostLayout->addWidget(page);
    page->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    page->show();
    page->RefreshLinkedParams();
}

// ---- Pin layout --------------------------------------------------------------------------

void FormGPIO::UpdatePinView()
{
    shownPins = 0;
    if (!mcu) {
        for (int i = 0; i < PinSlotCount; ++i) {
            pinButtons[i]->hide();
            pinLabels[i]->hide();
        }
        view->hide();
        return;
    }
    const int n = mcu->pinNum;
    const bool fourSided = IsFourSidedPackage(mcu->package);
    const bool reversedModel = IsReversedPinModel(mcu->name);

    for (int i = 0; i < PinSlotCount; ++i) {
        pinButtons[i]->hide();
        pinLabels[i]->hide();
    }
    // A package the slots cannot hold is not drawn at all rather than drawn wrongly.
    const PinLayout check = (fourSided || reversedModel) ? LayoutPins4Sides(n, kFourSidedPicture.width(),
                                                                            kFourSidedPicture.height(), reversedModel)
                                                         : LayoutPins2Sides(n, kTwoSidedPicture.width(),
                                                                            kTwoSidedPicture.height());
    if (!check.valid) {
        qWarning("FormGPIO: MCU %s cannot be drawn: %s", mcu->name.toLocal8Bit().constData(),
                 check.problem.toLocal8Bit().constData());
        view->hide();
        return;
    }
    view->show();

    for (int p = 1; p <= n; ++p) {
        PinItem *pin = pinItems[p - 1];
        pin->SetIndex(p - 1, n);
        pin->SetMcuName(mcu->name);
        pin->SetGPIOs(mcu->FindGPIOsByIndex(p));
        // The two clockwise models are always drawn on four sides, whatever their package says.
        pin->sides = fourSided || reversedModel ? 4 : 2;
        PinButton(p - 1)->SetPinItem(pin);
        PinLabel(p - 1)->SetPinItem(pin);
        pin->ClearAF();
        pin->UpdateColor();
        pin->Refresh();
        SetPinFont(PinButton(p - 1), PinLabel(p - 1));
    }

    if (reversedModel)
        UpdatePins4Sides(n, true);
    else if (fourSided)
        UpdatePins4Sides(n, false);
    else
        UpdatePins2Sides(n);
}

namespace {

QSize SetPackagePicture(IOScene *scene, const QString &resource, const QSize &nominal)
{
    QPixmap picture(resource);
    if (picture.isNull()) {
        qWarning("FormGPIO: package picture %s missing", resource.toLocal8Bit().constData());
        picture = QPixmap(nominal);
        picture.fill(Qt::lightGray);
    }
    scene->PixmapItem()->setPixmap(picture);
    scene->PixmapItem()->setPos(0, 0);
    return picture.size();
}

void SetCaption(IOScene *scene, const QString &text, int points, int w, int h)
{
    QGraphicsTextItem *caption = scene->TextItem();
    caption->setFont(QFont(QStringLiteral("微软雅黑"), points));
    caption->setPlainText(text);
    caption->setZValue(caption->zValue() + 0.1);
    caption->setPos(0, h * 5 * 0.125);
    caption->setTextWidth(w);
    SetTextAlignment(caption, Qt::AlignCenter);
}

void Place(QGraphicsProxyWidget *proxy, const QRectF &rect)
{
    proxy->setMaximumSize(rect.size());
    proxy->setGeometry(rect);
}

} // namespace

void FormGPIO::UpdatePins2Sides(int pinCount)
{
    const QSize size = SetPackagePicture(pinScene, QStringLiteral(":images/zqv_24pin.png"), kTwoSidedPicture);
    SetCaption(pinScene, mcu ? mcu->name : QString(), 6, size.width(), size.height());

    const PinLayout layout = LayoutPins2Sides(pinCount, size.width(), size.height());
    if (!layout.valid) {
        qWarning("FormGPIO::UpdatePins2Sides: %s", layout.problem.toLocal8Bit().constData());
        return;
    }
    const qreal q = (size.width() / 2) * 1.3;
    qDebug() << "FormGPIO::UpdatePins2Sides" << q << q;
    for (const PinPlace &place : layout.places) {
        Place(pinButtons[place.slot], place.button);
        Place(pinLabels[place.slot], place.label);
        pinButtons[place.slot]->show();
        pinLabels[place.slot]->show();
    }
    shownPins = layout.places.size();
}

void FormGPIO::UpdatePins4Sides(int pinCount, bool reversed)
{
    const QSize size = SetPackagePicture(pinScene, QStringLiteral(":images/zqv_48pin.png"), kFourSidedPicture);
    SetCaption(pinScene, mcu ? mcu->name : QString(), 7, size.width(), size.height());

    const PinLayout layout = LayoutPins4Sides(pinCount, size.width(), size.height(), reversed);
    if (!layout.valid) {
        qWarning("FormGPIO::UpdatePins4Sides: %s", layout.problem.toLocal8Bit().constData());
        return;
    }
    std::copy(layout.sidePins, layout.sidePins + 4, sidePins);
    for (const PinPlace &place : layout.places) {
        Place(pinButtons[place.slot], place.button);
        Place(pinLabels[place.slot], place.label);
        PinItem *pin = pinItems[place.slot];
        pin->reversed = reversed;
        pin->SetSideCounts(sidePins[0], sidePins[1], sidePins[2], sidePins[3]);
        PinButton(place.slot)->update();
        PinLabel(place.slot)->update();
        pinButtons[place.slot]->show();
        pinLabels[place.slot]->show();
    }
    shownPins = layout.places.size();
}

void FormGPIO::SetPinFont(QWidget *button, QWidget *label)
{
    if (!button || !label)
        return;
    QFont font;
    if (mcu && mcu->pinNum >= 100) {
        font = QFont(QStringLiteral("微软雅黑"), 4);
    } else {
        font = QApplication::font();
        // The application font may be sized in pixels; shrink whichever unit it uses.
        if (font.pointSizeF() > 1)
            font.setPointSizeF(font.pointSizeF() - 1);
        else if (font.pixelSize() > 1)
            font.setPixelSize(font.pixelSize() - 1);
    }
    // Unchanged fonts are left alone: setting one re-lays out the pin's proxy.
    if (button->font() != font)
        button->setFont(font);
    if (label->font() != font)
        label->setFont(font);
}

void FormGPIO::CheckAfConflicts()
{
    // Colours first, then one repaint per pin, so a pin in conflict is not painted twice.
    QMap<QString, PinItem *> holders;
    QList<PinItem *> looked;
    for (int i = 0; i < PinSlotCount; ++i) {
        if (!IsSlotShown(i))
            continue;
        PinItem *pin = pinItems[i];
        if (pin->af == kNull || IsPlainDirection(pin->af))
            continue;
        looked.append(pin);
        PinItem *earlier = holders.value(pin->af);
        if (!earlier) {
            holders.insert(pin->af, pin);
            pin->UpdateColor();
        } else {
            earlier->SetColor(QStringLiteral("rgb(255, 0, 0)"));
            pin->SetColor(QStringLiteral("rgb(255, 0, 0)"));
        }
    }
    for (PinItem *pin : looked)
        pin->Refresh();
}

// ---- Pin menus ---------------------------------------------------------------------------

bool FormGPIO::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseButtonRelease && event->type() != QEvent::ContextMenu)
        return false;
    CMyButton *button = nullptr;
    for (int i = 0; i < PinSlotCount && !button; ++i) {
        if (PinButton(i) == watched)
            button = PinButton(i);
    }
    if (!button)
        return false;
    curPinButton = button;
    if (event->type() == QEvent::MouseButtonRelease) {
        if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
            return false;
        OpenAfMenu(button->pinItem);
    } else {
        OpenModeMenu(button->pinItem);
    }
    return true;
}

namespace {

bool HasMenu(const PinItem *pin)
{
    return pin && !pin->gpios.isEmpty() && pin->HasPortGPIO();
}

// The GPIO a chosen entry belongs to: the menu's title for a one-GPIO pin, else the submenu.
QString ChosenGpio(QMenu *menu, QAction *chosen)
{
    if (!menu->title().isEmpty())
        return menu->title();
    auto *submenu = qobject_cast<QMenu *>(chosen->parent());
    return submenu ? submenu->objectName() : QString();
}

void AddAfEntries(QMenu *menu, const PinItem *pin, const GPIOModel &gpio)
{
    for (const QString &af : gpio.GetAFs()) {
        QAction *action = menu->addAction(af);
        action->setCheckable(true);
        action->setChecked(pin->gpio == gpio.name && pin->af == af);
        if (af == QLatin1String("GPIO_InOut"))
            menu->addSeparator();
    }
}

} // namespace

bool FormGPIO::BuildAfMenu(QMenu *menu, PinItem *pin) const
{
    if (!HasMenu(pin))
        return false;
    if (pin->gpios.size() > 1) {
        for (const GPIOModel &gpio : pin->gpios) {
            const QStringList afs = gpio.GetAFs();
            if (afs == QStringList{kNull}) {
                menu->addAction(gpio.name)->setEnabled(false);
                continue;
            }
            QMenu *submenu = menu->addMenu(gpio.name);
            submenu->setObjectName(gpio.name);
            AddAfEntries(submenu, pin, gpio);
        }
    } else {
        const GPIOModel &gpio = pin->gpios.first();
        menu->setTitle(gpio.name);
        menu->addAction(gpio.name)->setEnabled(false);
        AddAfEntries(menu, pin, gpio);
    }
    return true;
}

void FormGPIO::ApplyAfChoice(PinItem *pin, QMenu *menu, QAction *chosen)
{
    if (!chosen) {
        qDebug() << "FormGPIO::eventFilter" << "nullptr action";
        return;
    }
    const QString gpioName = ChosenGpio(menu, chosen);
    const QString function = chosen->text();
    qDebug() << "FormGPIO::eventFilter" << gpioName << function;

    if (function == kNull)
        pin->ClearAF();
    else
        pin->SelectAF(gpioName, function);
    pin->UpdateColor();
    pin->Refresh();

    for (const QString &name : pin->GpioNames())
        NotifyPinChanged(name == pin->gpio ? function : kNull, name);
    NotifyPinsChanged();
    CheckAfConflicts();
}

void FormGPIO::OpenAfMenu(PinItem *pin)
{
    QMenu menu(this);
    if (!BuildAfMenu(&menu, pin))
        return;
    QAction *chosen = menu.exec(QCursor::pos());
    ApplyAfChoice(pin, &menu, chosen);
}

namespace {

void AddModeEntries(QMenu *menu, const PinItem *pin, const GPIOModel &gpio, QList<QAction *> &entries)
{
    const QStringList current = ModeEntries(pin->mode);
    for (const QString &option : gpio.GetPupds()) {
        if (option == QLatin1String("PODE"))
            continue;
        QAction *action = menu->addAction(option);
        action->setCheckable(true);
        action->setChecked(current.contains(option));
        action->setData(gpio.name);
        qDebug() << "FormGPIO::eventFilter" << option << action->isChecked();
        entries.append(action);
    }
}

} // namespace

QList<QAction *> FormGPIO::BuildModeMenu(QMenu *menu, PinItem *pin) const
{
    QList<QAction *> entries;
    if (!HasMenu(pin))
        return entries;
    if (pin->gpios.size() > 1) {
        for (const GPIOModel &gpio : pin->gpios) {
            QMenu *submenu = menu->addMenu(gpio.name);
            submenu->setObjectName(gpio.name);
            if (pin->gpio.isEmpty() || pin->gpio == gpio.name)
                AddModeEntries(submenu, pin, gpio, entries);
            else
                submenu->setEnabled(false);
        }
    } else {
        const GPIOModel &gpio = pin->gpios.first();
        menu->setTitle(gpio.name);
        menu->addAction(gpio.name)->setEnabled(false);
        AddModeEntries(menu, pin, gpio, entries);
    }
    return entries;
}

void FormGPIO::ApplyModeChoice(PinItem *pin, QMenu *menu, QAction *chosen, const QList<QAction *> &modeActions)
{
    if (!chosen)
        return;
    const QString gpioName = ChosenGpio(menu, chosen);
    QString joined;
    if (chosen->text() == kNull) {
        // "NULL" stands for no mode at all, wherever the database lists it.
        if (!chosen->isChecked()) {
            QStringList checked;
            for (QAction *action : modeActions) {
                if (action->data().toString() == gpioName && action->isChecked() && action->text() != kNull)
                    checked << action->text();
            }
            joined = checked.join(QLatin1Char(','));
        }
    } else {
        qDebug() << "FormGPIO::eventFilter" << "actions size is" << modeActions.size();
        for (QAction *action : modeActions) {
            if (action->data().toString() == gpioName && action->text() == kNull) {
                action->setChecked(false);
                qDebug() << "FormGPIO::eventFilter" << "cancel null select";
                break;
            }
        }
        QStringList checked;
        for (QAction *action : modeActions) {
            if (action->data().toString() == gpioName && action->isChecked()) {
                qDebug() << "checked " << action->text();
                checked << action->text();
            }
        }
        joined = checked.join(QLatin1Char(','));
    }
    if (joined.isEmpty())
        joined = kNull;
    pin->SetMode(NormalizeGpioModeForAf(pin->af, joined));
    pin->Refresh();
    NotifyPinsChanged();
}

void FormGPIO::OpenModeMenu(PinItem *pin)
{
    if (pin)
        qDebug("right button %d clicked.", pin->Index());
    QMenu menu(this);
    if (!HasMenu(pin))
        return;
    const QList<QAction *> entries = BuildModeMenu(&menu, pin);
    QAction *chosen = menu.exec(QCursor::pos());
    ApplyModeChoice(pin, &menu, chosen, entries);
}

// ---- Highlighting and moving functions from a page's pin tree ---------------------------

void FormGPIO::treeGPIOSelChanged(QStringList avails, QStringList selects)
{
    for (int i = 0; i < PinSlotCount; ++i) {
        if (!IsSlotShown(i))
            continue;
        const PinItem *pin = pinItems[i];
        bool available = false;
        for (const QString &name : pin->GpioNames())
            available = available || avails.contains(name);
        SetStyleSelected(PinButton(i), available);
        if (selects.contains(pin->gpio))
            SetStyleUsed(PinButton(i));
    }
}

bool FormGPIO::IsLiveGpioRow(QTreeWidgetItem *item, const QString &afName) const
{
    // The row came through a queued call: the page holding it may have been rebuilt since.
    for (FormPeriph *page : periphForms) {
        if (page->HoldsGPIORow(item, afName))
            return true;
    }
    return false;
}

void FormGPIO::treeGPIOUseChanged(QTreeWidgetItem *pItem, QString afName, QString oldGpio, QString newGpio)
{
    if (!pItem || !IsLiveGpioRow(pItem, afName))
        return;

    for (int i = 0; i < PinSlotCount; ++i) {
        if (!IsSlotShown(i))
            continue;
        const PinItem *pin = pinItems[i];
        if (!pin->HasGPIO(newGpio) || pin->gpio.isEmpty() || pin->af == kNull || pin->af == afName)
            continue;
        const QString text = QStringLiteral("%1已复用为%2，是否覆盖设置?").arg(pin->gpio, pin->af);
        const bool overwrite = Prompt::Question(nullptr, QStringLiteral("请确认"), text,
                                                QMessageBox::Yes | QMessageBox::No,
                                                QMessageBox::NoButton) == QMessageBox::Yes;
        // The question ran an event loop of its own: the pages may have been rebuilt meanwhile.
        if (!IsLiveGpioRow(pItem, afName))
            return;
        if (!overwrite) {
            pItem->setText(2, oldGpio);
            return;
        }
    }
    for (int i = 0; i < PinSlotCount; ++i) {
        if (IsSlotShown(i) && pinItems[i]->af == afName) {
            pinItems[i]->ClearAF();
            pinItems[i]->UpdateColor();
            pinItems[i]->Refresh();
        }
    }
    for (int i = 0; i < PinSlotCount; ++i) {
        if (IsSlotShown(i) && pinItems[i]->HasGPIO(newGpio)) {
            pinItems[i]->SelectAF(newGpio, afName);
            pinItems[i]->UpdateColor();
            pinItems[i]->Refresh();
        }
    }
    NotifyPinsChanged();
}

// ---- Language and keys -------------------------------------------------------------------

void FormGPIO::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        setWindowTitle(tr("Form"));
        RetranslateTrees();
    }
}

void FormGPIO::RetranslateTrees()
{
    periphList->setHeaderLabel(tr("外设列表"));
    midwareList->setHeaderLabel(tr("中间件列表"));
    if (!mcu || !mcu->series)
        return;
    const QList<PeriphModel> &periphs = mcu->series->periphs;
    for (int i = 0; i < periphList->topLevelItemCount() && i < periphs.size(); ++i)
        periphList->topLevelItem(i)->setText(0, periphs.at(i).desc);
    const QList<MidwareModel> &midwares = mcu->series->midwares;
    for (int i = 0; i < midwareList->topLevelItemCount() && i < midwares.size(); ++i)
        midwareList->topLevelItem(i)->setText(0, TranslateText(midwares.at(i).desc));
    for (FormPeriph *page : periphForms)
        page->ReloadParams();
    for (FormMidware *page : midwareForms)
        page->ReloadParams();
}

void FormGPIO::keyPressEvent(QKeyEvent *event)
{
    if (event->modifiers() != Qt::ControlModifier)
        return;
    if (event->key() == Qt::Key_R)
        view->Rotate(90);
    else if (event->key() == Qt::Key_L)
        view->Rotate(-90);
}

// ---- Slot access -------------------------------------------------------------------------

PinItem *FormGPIO::PinAt(int slot) const
{
    return slot >= 0 && slot < PinSlotCount ? pinItems[slot] : nullptr;
}

CMyButton *FormGPIO::PinButton(int slot) const
{
    return slot >= 0 && slot < PinSlotCount ? qobject_cast<CMyButton *>(pinButtons[slot]->widget()) : nullptr;
}

CMyLabel *FormGPIO::PinLabel(int slot) const
{
    return slot >= 0 && slot < PinSlotCount ? qobject_cast<CMyLabel *>(pinLabels[slot]->widget()) : nullptr;
}

QGraphicsProxyWidget *FormGPIO::PinButtonProxy(int slot) const
{
    return slot >= 0 && slot < PinSlotCount ? pinButtons[slot] : nullptr;
}

QGraphicsProxyWidget *FormGPIO::PinLabelProxy(int slot) const
{
    return slot >= 0 && slot < PinSlotCount ? pinLabels[slot] : nullptr;
}

int FormGPIO::VisiblePinCount() const
{
    int count = 0;
    for (int i = 0; i < PinSlotCount; ++i)
        count += IsSlotShown(i) ? 1 : 0;
    return count;
}
