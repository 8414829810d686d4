#pragma once

// The pin page: the current MCU's peripheral and middleware lists, the page of the item last
// clicked and the zoomable pin diagram. It owns the configuration pages of the MCU and is the
// hub through which the project file, code generation and the MCP tools collect and apply the
// pin, peripheral and middleware records. The widget (formgpio.cpp) ties three jobs kept in
// files of their own: the page set and record hub (formgpio_pages.cpp), the pin layout
// (formgpio_layout.cpp), and the pin menus and pin edits (formgpio_menus.cpp).

#include "pages/framework/midwareitems.h"
#include "pages/framework/pinlabels.h"
#include "project/records.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

class CLUParamScene;
class CMyButton;
class CMyLabel;
class CMyTreeWidget;
class FormBase;
class FormGPIO;
class FormMidware;
class FormPeriph;
class IOScene;
class IOView;
class MCUModel;
class PinItem;
class QAction;
class QGraphicsProxyWidget;
class QGraphicsTextItem;
class QHBoxLayout;
class QMenu;
class QSplitter;
class QTreeWidgetItem;
class QVBoxLayout;

// The pin page that holds the running program's project: ProjectSnapshot::Collect and
// IsPlatformEnabled read it. The main window names its pin page when it builds it; a page that
// is destroyed is forgotten.
void SetProjectPinPage(FormGPIO *page);
FormGPIO *ProjectPinPage();

// Merges a block format with that alignment into the whole document of a text item.
void SetTextAlignment(QGraphicsTextItem *item, Qt::Alignment alignment);

class FormGPIO : public QWidget
{
    Q_OBJECT

public:
    // Every package is drawn on these slots; pin n sits in slot n - 1.
    static constexpr int PinSlotCount = 101;

    explicit FormGPIO(QWidget *parent = nullptr);
    ~FormGPIO() override;

    // MCU
    void SetMCU(MCUModel *mcu);
    void ClearMCU();
    MCUModel *GetMCU() const;

    // --- Page set and record hub.
    // Page lookups (exact, case-sensitive)
    QList<FormPeriph *> &GetPeriphForms();
    QList<FormMidware *> &GetMidwareForms();
    FormPeriph *FindPeriph(const QString &periphType, const QString &index) const;
    QList<FormPeriph *> FindPeriphs(const QString &periphType) const;
    FormMidware *FindMidware(const QString &name) const;
    QString GetPeriphParam(const QString &pageName, const QString &paramName) const;

    // Record hub; each collect first empties the list it is given.
    void GetPinRecords(QList<GpioConfig> &records) const;
    void GetPeriphRecords(QList<PeriphConfig> &records) const;
    void GetMidwareRecords(QList<MidwareConfig> &records) const;
    // The record of the first page of that name, as the lists above hold it; false when none.
    bool GetPeriphRecord(const QString &name, PeriphConfig &record) const;
    bool GetMidwareRecord(const QString &name, MidwareConfig &record) const;
    void LoadPins(const QMap<QString, GpioConfig> &records);
    void LoadPeriphs(const QList<PeriphConfig> &records);
    void LoadMidwares(const QList<MidwareConfig> &records);
    // The pin labels as the pages ask for them: the user label of the shown pin whose chosen
    // GPIO has that name.
    PinLabelLookup PinLabels() const;
    // The task and buffer lists of the middleware pages, as those pages ask for each other's.
    MidwareItemsLookup MidwareItems() const;

    // Telling the pages
    void NotifyPinsChanged();
    void NotifyPinChanged(const QString &afName, const QString &gpioName);
    void SetSelectAll();
    void NotifyClockChanged();

    // --- Pin layout (also called by tests).
    void UpdatePinView();
    void UpdatePins2Sides(int pinCount);
    void UpdatePins4Sides(int pinCount, bool reversed);
    void SetPinFont(QWidget *button, QWidget *label);
    void RefreshPinFonts();
    // The scene fits the package, and the view shows all of it.
    void ShowWholePackage(const QRectF &bounds);

    // --- Pin menus and pin edits.
    void SetPinAF(const QString &gpioName, const QString &function);
    void CheckAfConflicts();
    // The two pin menus, split into building and applying the choice so that the rules can be
    // driven without a popup. BuildModeMenu returns the mode entries in menu order.
    bool BuildAfMenu(QMenu *menu, PinItem *pin) const;
    void ApplyAfChoice(PinItem *pin, QMenu *menu, QAction *chosen);
    QList<QAction *> BuildModeMenu(QMenu *menu, PinItem *pin) const;
    void ApplyModeChoice(PinItem *pin, QMenu *menu, QAction *chosen, const QList<QAction *> &modeActions);

    // --- Slot access, for the main window's tests and screenshots.
    PinItem *PinAt(int slot) const;
    CMyButton *PinButton(int slot) const;
    CMyLabel *PinLabel(int slot) const;
    QGraphicsProxyWidget *PinButtonProxy(int slot) const;
    QGraphicsProxyWidget *PinLabelProxy(int slot) const;
    int VisiblePinCount() const;
    const int *SidePins() const { return sidePins; }
    IOView *PinView() const { return view; }
    IOScene *PinScene() const { return pinScene; }
    CMyTreeWidget *PeriphList() const { return periphList; }
    CMyTreeWidget *MidwareList() const { return midwareList; }
    QWidget *PageHost() const { return pageHost; }

public slots:
    void SetPinLabel(const QString &gpioName, const QString &label);
    void periphSelectionChanged();
    void periphClicked(QTreeWidgetItem *item, int column);
    void midwareSelectionChanged();
    void midwareClicked(QTreeWidgetItem *item, int column);
    // The list's check box is the page's enabled flag, however it was ticked.
    void periphChecked(QTreeWidgetItem *item, int column);
    void midwareChecked(QTreeWidgetItem *item, int column);
    void treeGPIOSelChanged(QStringList avails, QStringList selects);
    void treeGPIOUseChanged(QTreeWidgetItem *pItem, QString afName, QString oldGpio, QString newGpio);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The widget
    void RetranslateTrees();
    void RetranslatePinTips();
    // The page lists show their whole texts: the left pane is as wide as they need.
    void FitLists();
    void ResetPinSlots();
    // Takes every pin's highlight (the frame of a function row clicked on a page) off.
    void ClearPinHighlights();
    bool IsSlotShown(int slot) const;
    PinItem *FindShownPin(const QString &gpioName) const;
    // Page set
    void BuildPeriphTree();
    void BuildMidwareTree();
    void ShowSelectedPage(CMyTreeWidget *list);
    void GiveRoomTo(const FormBase *page);
    // Pin menus and pin edits
    void OpenAfMenu(PinItem *pin);
    void OpenModeMenu(PinItem *pin);
    bool IsLiveGpioRow(QTreeWidgetItem *item, const QString &afName) const;

    CMyTreeWidget *periphList = nullptr;
    CMyTreeWidget *midwareList = nullptr;
    IOView *view = nullptr;
    IOScene *pinScene = nullptr;
    IOView *paramView = nullptr;
    CLUParamScene *paramScene = nullptr;
    QSplitter *mainSplitter = nullptr;
    QSplitter *viewSplitter = nullptr;
    QSplitter *listSplitter = nullptr;
    QWidget *pageHost = nullptr;
    QList<FormPeriph *> periphForms;
    QList<FormMidware *> midwareForms;
    QVector<PinItem *> pinItems;
    QVector<QGraphicsProxyWidget *> pinButtons;
    QVector<QGraphicsProxyWidget *> pinLabels;
    CMyButton *curPinButton = nullptr;
    MCUModel *mcu = nullptr;
    int sidePins[4] = {0, 0, 0, 0};
    // Slots the current layout shows: 0 to shownPins - 1.
    int shownPins = 0;
    // Counts the MCU changes: a question's own event loop may rebuild the pages under a caller.
    quint64 mcuChanges = 0;
};
