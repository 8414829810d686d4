// The pin page widget: its lists, diagram views and pin slots, its MCU, language and keys. Its
// other jobs have files of their own: the page set and record hub (formgpio_pages.cpp), the pin
// layout (formgpio_layout.cpp), and the pin menus and pin edits (formgpio_menus.cpp).

#include "formgpio.h"

#include "pages/framework/cmytreewidget.h"
#include "pages/framework/columnfit.h"
#include "pages/framework/formmidware.h"
#include "pages/framework/formperiph.h"
#include "pages/framework/ioview.h"
#include "pages/framework/pindiagram.h"
#include "project/translator.h"

#include "chipmodel.h"
#include "treestyle.h"

#include <QGraphicsProxyWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QSplitter>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

// Builds everything once, including a fixed pool of PinSlotCount pin slots that are hidden here
// and reused for each MCU. The signals are connected last, so that filling the widgets does not
// reach the handlers.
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
    // Gives the scene an owner after construction, so that it is deleted together with this page.
    paramScene->setParent(this);
    paramView = new IOView(QStringLiteral("paramView"), this);
    paramView->view()->setScene(paramScene);

    pageHost = new QWidget(this);
    auto *hostLayout = new QVBoxLayout(pageHost);
    hostLayout->setContentsMargins(0, 0, 0, 0);

    // Created without a parent: the main splitter takes over both inner splitters, and the layout
    // takes over the main one.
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
    // The sizes act as proportions: 90, 320 and 590 add up to 1000, so the lists get 9 %, the page
    // 32 % and the diagrams 59 % of the width, as far as minimum widths allow.
    mainSplitter->setSizes({90, 320, 590});
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mainSplitter);
    paramView->hide();
    // No MCU yet: the diagram appears with the first layout.
    view->hide();

    // Three parallel arrays share one slot index, and the rest of the class relies on their equal
    // length.
    pinItems.resize(PinSlotCount);
    pinButtons.resize(PinSlotCount);
    pinLabels.resize(PinSlotCount);
    for (int i = 0; i < PinSlotCount; ++i) {
        pinItems[i] = new PinItem;
        auto *button = new CMyButton;
        button->installEventFilter(this);
        // The scene owns the proxy and the proxy owns the button, so neither may be deleted by
        // hand.
        pinButtons[i] = pinScene->addWidget(button);
        pinButtons[i]->hide();
        pinLabels[i] = pinScene->addWidget(new CMyLabel);
        pinLabels[i]->hide();
    }

    // Must follow the loop above, as it sets a tooltip on every slot's proxy.
    RetranslatePinTips();
    for (CMyTreeWidget *list : {periphList, midwareList})
        ColumnFit::Attach(list, {});

    connect(periphList, &QTreeWidget::itemClicked, this, &FormGPIO::periphClicked);
    connect(midwareList, &QTreeWidget::itemClicked, this, &FormGPIO::midwareClicked);
    // A box ticked with the space bar switches its page as a click does.
    connect(periphList, &QTreeWidget::itemChanged, this, &FormGPIO::periphChecked);
    connect(midwareList, &QTreeWidget::itemChanged, this, &FormGPIO::midwareChecked);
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
    // Comes after the loop that detaches buttons and labels: these are destroyed later than this
    // body and would otherwise still point at freed records.
    qDeleteAll(pinItems);
}

// ---- MCU --------------------------------------------------------------------------------

void FormGPIO::SetMCU(MCUModel *m)
{
    // Counts each call, also one that sets the same model again or null.
    ++mcuChanges;
    mcu = m;
    // The slots are emptied before the lists and the view are rebuilt, so no button or label still
    // refers to a pin of the previous MCU. Null takes the same path, which is how ClearMCU works.
    ResetPinSlots();
    BuildPeriphTree();
    BuildMidwareTree();
    FitLists();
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

void FormGPIO::ClearPinHighlights()
{
    for (int i = 0; i < PinSlotCount; ++i)
        SetStyleSelected(PinButton(i), false);
}

// The PinItem objects stay allocated and are only reset. Detaching them from their button makes
// IsSlotShown false even if the proxy is still visible.
void FormGPIO::ResetPinSlots()
{
    for (int i = 0; i < PinSlotCount; ++i) {
        pinItems[i]->Reset();
        PinButton(i)->SetPinItem(nullptr);
        PinLabel(i)->SetPinItem(nullptr);
    }
}

// ---- Language and keys ------------------------------------------------------------------

void FormGPIO::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        setWindowTitle(tr("Form"));
        RetranslatePinTips();
        RetranslateTrees();
        // Measured after the lists have their new texts; before that, the widths would be those of
        // the old language.
        FitLists();
        // Texts of the other language need other widths.
        if (QLayoutItem *shown = pageHost->layout()->itemAt(0)) {
            // An empty host yields no layout item and is skipped, as is a widget that is not a
            // FormBase.
            if (auto *page = qobject_cast<FormBase *>(shown->widget()))
                GiveRoomTo(page);
        }
    }
}

void FormGPIO::RetranslatePinTips()
{
    // Slots count from 0, pins from 1: slot 0 is announced as pin 1.
    for (int i = 0; i < PinSlotCount; ++i)
        pinButtons[i]->setToolTip(tr("引脚 %1\n左键选择复用功能，\n右键选择引脚模式").arg(i + 1));
}

// Needs two passes, since the larger width is known only after both lists are measured: needs of
// 140 and 180 give both lists a minimum of 180.
void FormGPIO::FitLists()
{
    // Both lists share the left pane: each is as wide as the wider of them needs.
    int width = 0;
    for (CMyTreeWidget *list : {periphList, midwareList})
        width = qMax(width, ColumnFit::NeededWidth(list));
    for (CMyTreeWidget *list : {periphList, midwareList})
        list->setMinimumWidth(width);
}

// Rows are matched to the series' models by position, so the lists must keep the order of periphs
// and midwares. Each loop stops at the shorter of the two. Without an MCU only the headers change.
void FormGPIO::RetranslateTrees()
{
    periphList->setHeaderLabel(tr("外设列表"));
    midwareList->setHeaderLabel(tr("中间件列表"));
    if (!mcu || !mcu->series)
        return;
    const QList<PeriphModel> &periphs = mcu->series->periphs;
    // The signals are not blocked here: a text that differs raises itemChanged and so calls
    // periphChecked, although no box was ticked.
    for (int i = 0; i < periphList->topLevelItemCount() && i < periphs.size(); ++i)
        periphList->topLevelItem(i)->setText(0, periphs.at(i).desc);
    const QList<MidwareModel> &midwares = mcu->series->midwares;
    for (int i = 0; i < midwareList->topLevelItemCount() && i < midwares.size(); ++i)
        midwareList->topLevelItem(i)->setText(0, TranslateText(midwares.at(i).desc));
    // The pages rebuild their own rows here, including those not on display at the moment.
    for (FormPeriph *page : periphForms)
        page->ReloadParams();
    for (FormMidware *page : midwareForms)
        page->ReloadParams();
}

void FormGPIO::keyPressEvent(QKeyEvent *event)
{
    // The modifiers must be exactly Ctrl, so Ctrl+Shift+R does nothing here, and neither does Ctrl
    // with the keypad's 0, which carries a modifier of its own.
    if (event->modifiers() != Qt::ControlModifier)
        return;
    if (event->key() == Qt::Key_R)
        view->Rotate(90);
    else if (event->key() == Qt::Key_L)
        view->Rotate(-90);
    else if (event->key() == Qt::Key_0)
        view->Refit();
}

// ---- Slot access ------------------------------------------------------------------------

bool FormGPIO::IsSlotShown(int slot) const
{
    // The range test comes first because it guards the array access. Visibility alone is not
    // enough: after ResetPinSlots a proxy may still be visible while its button has no pin.
    return slot >= 0 && slot < PinSlotCount && pinButtons[slot]->isVisible() && PinButton(slot)->pinItem;
}

// Searches in slot order and returns the first match, or null. Slots not on display are passed
// over, whatever their records hold.
PinItem *FormGPIO::FindShownPin(const QString &gpioName) const
{
    for (int i = 0; i < PinSlotCount; ++i) {
        if (IsSlotShown(i) && pinItems[i]->HasGPIO(gpioName))
            return pinItems[i];
    }
    return nullptr;
}

// Also returns the record of a hidden slot. It stays owned by this class, so callers must not
// delete it.
PinItem *FormGPIO::PinAt(int slot) const
{
    return slot >= 0 && slot < PinSlotCount ? pinItems[slot] : nullptr;
}

// Null for a slot out of range and also when the proxy no longer holds its widget, which is why
// the destructor tests the result.
CMyButton *FormGPIO::PinButton(int slot) const
{
    return slot >= 0 && slot < PinSlotCount ? qobject_cast<CMyButton *>(pinButtons[slot]->widget()) : nullptr;
}

CMyLabel *FormGPIO::PinLabel(int slot) const
{
    return slot >= 0 && slot < PinSlotCount ? qobject_cast<CMyLabel *>(pinLabels[slot]->widget()) : nullptr;
}

// The proxy is the item to place or hide in the scene; the button inside it carries the pin.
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
