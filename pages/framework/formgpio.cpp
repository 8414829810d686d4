#include "formgpio.h"

#include <QEvent>
#include <QKeyEvent>

FormGPIO::FormGPIO(QWidget *parent)
    : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("FormGPIO"));
    resize(795, 646);
    setWindowTitle(tr("Form"));
}

FormGPIO::~FormGPIO() = default;

void FormGPIO::SetMCU(MCUModel *m) { mcu = m; }
void FormGPIO::ClearMCU() { SetMCU(nullptr); }
MCUModel *FormGPIO::GetMCU() const { return mcu; }
QList<FormPeriph *> &FormGPIO::GetPeriphForms() { return periphForms; }
QList<FormMidware *> &FormGPIO::GetMidwareForms() { return midwareForms; }
FormPeriph *FormGPIO::FindPeriph(const QString &, const QString &) const { return nullptr; }
QList<FormPeriph *> FormGPIO::FindPeriphs(const QString &) const { return {}; }
FormMidware *FormGPIO::FindMidware(const QString &) const { return nullptr; }
QString FormGPIO::GetPeriphParam(const QString &, const QString &) const { return QStringLiteral("0"); }
void FormGPIO::GetPinRecords(QList<GpioConfig> &records) const { records.clear(); }
void FormGPIO::GetPeriphRecords(QList<PeriphConfig> &records) const { records.clear(); }
void FormGPIO::GetMidwareRecords(QList<MidwareConfig> &records) const { records.clear(); }
void FormGPIO::LoadPins(const QMap<QString, GpioConfig> &) {}
void FormGPIO::LoadPeriphs(const QList<PeriphConfig> &) {}
void FormGPIO::LoadMidwares(const QList<MidwareConfig> &) {}
void FormGPIO::NotifyPinsChanged() {}
void FormGPIO::NotifyPinChanged(const QString &, const QString &) {}
void FormGPIO::RefreshPinFonts() {}
void FormGPIO::SetSelectAll() {}
void FormGPIO::NotifyClockChanged() {}
void FormGPIO::SetPinAF(const QString &, const QString &) {}
void FormGPIO::UpdatePinView() {}
void FormGPIO::UpdatePins2Sides(int) {}
void FormGPIO::UpdatePins4Sides(int, bool) {}
void FormGPIO::SetPinFont(QWidget *, QWidget *) {}
void FormGPIO::CheckAfConflicts() {}
bool FormGPIO::BuildAfMenu(QMenu *, PinItem *) const { return false; }
void FormGPIO::ApplyAfChoice(PinItem *, QMenu *, QAction *) {}
QList<QAction *> FormGPIO::BuildModeMenu(QMenu *, PinItem *) const { return {}; }
void FormGPIO::ApplyModeChoice(PinItem *, QMenu *, QAction *, const QList<QAction *> &) {}
PinItem *FormGPIO::PinAt(int) const { return nullptr; }
CMyButton *FormGPIO::PinButton(int) const { return nullptr; }
CMyLabel *FormGPIO::PinLabel(int) const { return nullptr; }
QGraphicsProxyWidget *FormGPIO::PinButtonProxy(int) const { return nullptr; }
QGraphicsProxyWidget *FormGPIO::PinLabelProxy(int) const { return nullptr; }
int FormGPIO::VisiblePinCount() const { return shownPins; }
void FormGPIO::SetPinLabel(const QString &, const QString &) {}
void FormGPIO::periphSelectionChanged() {}
void FormGPIO::periphClicked(QTreeWidgetItem *, int) {}
void FormGPIO::midwareSelectionChanged() {}
void FormGPIO::midwareClicked(QTreeWidgetItem *, int) {}
void FormGPIO::treeGPIOSelChanged(QStringList, QStringList) {}
void FormGPIO::treeGPIOUseChanged(QTreeWidgetItem *, QString, QString, QString) {}
bool FormGPIO::eventFilter(QObject *watched, QEvent *event) { return QWidget::eventFilter(watched, event); }
void FormGPIO::keyPressEvent(QKeyEvent *) {}
void FormGPIO::changeEvent(QEvent *event) { QWidget::changeEvent(event); }
void FormGPIO::BuildPeriphTree() {}
void FormGPIO::BuildMidwareTree() {}
void FormGPIO::RetranslateTrees() {}
void FormGPIO::ShowSelectedPage(CMyTreeWidget *) {}
void FormGPIO::ResetPinSlots() {}
void FormGPIO::OpenAfMenu(PinItem *) {}
void FormGPIO::OpenModeMenu(PinItem *) {}
bool FormGPIO::IsSlotShown(int slot) const { return slot >= 0 && slot < shownPins; }
PinItem *FormGPIO::FindShownPin(const QString &) const { return nullptr; }
