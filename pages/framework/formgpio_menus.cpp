// The pin page's pin editing: the function and mode menus of a pin, the pin edits the pages and
// tools make, the conflict marks, and the pins a page's GPIO tree highlights or moves.

#include "formgpio.h"
#include "project/configcheck.h"
#include "formgpio_p.h"

#include "pages/framework/formperiph.h"
#include "pages/framework/pindiagram.h"
#include "pages/framework/prompt.h"
#include "project/records.h"

#include "chipmodel.h"

#include <QDebug>
#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTreeWidgetItem>

namespace {

// A pin's mode list as entries, so that "PUE" does not match inside another flag's name.
QStringList ModeEntries(const QString &mode)
{
    // Both separators are accepted, although ApplyModeChoice joins its entries with a comma.
    // "PUE|PODE" and "PUE, PODE" both give the entries PUE and PODE, since each part is trimmed.
    static const QRegularExpression separators(QStringLiteral("[|,]"));
    QStringList entries;
    for (const QString &part : mode.split(separators, Qt::SkipEmptyParts))
        entries << part.trimmed();
    return entries;
}

} // namespace

// ---- Pin menus --------------------------------------------------------------------------

bool FormGPIO::eventFilter(QObject *watched, QEvent *event)
{
    // Returning false hands an event on to the watched object untouched, so only the two events
    // that open a menu are examined further.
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
        // Only a left release opens the function menu. Other buttons pass through, and the mode
        // menu waits for the separate context menu event.
        if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
            return false;
        OpenAfMenu(button->pinItem);
    } else {
        OpenModeMenu(button->pinItem);
    }
    return true;
}

namespace {

// Guards both menu builders: once it holds, the pin is not null and has at least one GPIO, so
// gpios.first() in their single-GPIO branches is valid.
bool HasMenu(const PinItem *pin)
{
    return pin && !pin->gpios.isEmpty() && pin->HasPortGPIO();
}

// The GPIO a chosen entry belongs to: the menu's title for a one-GPIO pin, else the submenu.
QString ChosenGpio(QMenu *menu, QAction *chosen)
{
    // Both builders set the title only for a pin with one GPIO. With several, the chosen action is
    // a child of its submenu, whose object name carries the GPIO.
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
        // The GPIO must match as well as the function, because two GPIOs of one pin may list the
        // same function and only the chosen one may be ticked.
        action->setChecked(pin->gpio == gpio.name && pin->af == af);
        if (af == QLatin1String("GPIO_InOut"))
            menu->addSeparator();
    }
}

} // namespace

// Returns false, with the menu left untouched, when the pin has nothing to offer; the caller then
// opens no popup.
bool FormGPIO::BuildAfMenu(QMenu *menu, PinItem *pin) const
{
    if (!HasMenu(pin))
        return false;
    if (pin->gpios.size() > 1) {
        for (const GPIOModel &gpio : pin->gpios) {
            const QStringList afs = gpio.GetAFs();
            // A GPIO whose only function is kNull becomes a greyed entry instead of a submenu
            // without a real choice.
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
        // ChosenGpio reads this title back, while the disabled entry below shows the name inside
        // the popup.
        menu->setTitle(gpio.name);
        menu->addAction(gpio.name)->setEnabled(false);
        AddAfEntries(menu, pin, gpio);
    }
    return true;
}

void FormGPIO::ApplyAfChoice(PinItem *pin, QMenu *menu, QAction *chosen)
{
    // No action means the popup was dismissed, so the pin keeps its function and no page is told.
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

    // Every GPIO of the pin is reported, not just the chosen one, so the pages learn which ones
    // lost the pin. For GPIOs A and B with function F now on B, A is reported with kNull and B
    // with F.
    for (const QString &name : pin->GpioNames())
        NotifyPinChanged(name == pin->gpio ? function : kNull, name);
    NotifyPinsChanged();
    // This must follow UpdateColor above, which would otherwise paint over the red of a pin in
    // conflict.
    CheckAfConflicts();
}

void FormGPIO::OpenAfMenu(PinItem *pin)
{
    // The menu owns its actions, so it has to outlive ApplyAfChoice, which still reads the chosen
    // action's text and parent.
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
    // PODE gets no entry. As ApplyModeChoice joins only listed entries, a PODE in the pin's
    // current mode is not part of the text it builds.
    for (const QString &option : gpio.GetPupds()) {
        if (option == QLatin1String("PODE"))
            continue;
        QAction *action = menu->addAction(option);
        action->setCheckable(true);
        action->setChecked(current.contains(option));
        // The entries of all submenus share one flat list; this tag lets ApplyModeChoice pick out
        // those of a single GPIO.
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
            // With no GPIO chosen yet, every submenu is filled. Otherwise only the chosen GPIO's
            // modes can be changed, and the others stay visible but disabled.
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

// The new mode is rebuilt from the ticks, so the chosen action must already be in its toggled
// state, as QMenu leaves a checkable action once it is triggered.
void FormGPIO::ApplyModeChoice(PinItem *pin, QMenu *menu, QAction *chosen, const QList<QAction *> &modeActions)
{
    if (!chosen)
        return;
    const QString gpioName = ChosenGpio(menu, chosen);
    QString joined;
    if (chosen->text() == kNull) {
        // "NULL" stands for no mode at all, wherever the database lists it.
        if (!chosen->isChecked()) {
            // NULL was just unticked, so the flags still ticked remain: PUE alone gives "PUE". Had
            // it been ticked, joined would stay empty and become kNull below.
            QStringList checked;
            for (QAction *action : modeActions) {
                if (action->data().toString() == gpioName && action->isChecked() && action->text() != kNull)
                    checked << action->text();
            }
            joined = checked.join(QLatin1Char(','));
        }
    } else {
        qDebug() << "FormGPIO::eventFilter" << "actions size is" << modeActions.size();
        // A real flag and NULL exclude each other. NULL is unticked before the ticks are gathered,
        // so choosing PUE while NULL is ticked gives "PUE" and not "NULL,PUE".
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
    // Unticking the last flag also ends here: no mode is stored as kNull, not as an empty string.
    if (joined.isEmpty())
        joined = kNull;
    // The flags are adjusted to the pin's current function, so the stored mode can differ from
    // what was ticked.
    pin->SetMode(NormalizeGpioModeForAf(pin->af, joined));
    pin->Refresh();
    NotifyPinsChanged();
}

void FormGPIO::OpenModeMenu(PinItem *pin)
{
    if (pin)
        qDebug("right button %d clicked.", pin->Index());
    QMenu menu(this);
    // Checked before building, because the empty list BuildModeMenu returns for such a pin would
    // still lead to an empty popup.
    if (!HasMenu(pin))
        return;
    const QList<QAction *> entries = BuildModeMenu(&menu, pin);
    QAction *chosen = menu.exec(QCursor::pos());
    ApplyModeChoice(pin, &menu, chosen, entries);
}

// ---- Pin edits and conflicts ------------------------------------------------------------

void FormGPIO::SetPinAF(const QString &gpioName, const QString &function)
{
    if (PinItem *pin = FindShownPin(gpioName)) {
        // Copied before ClearAF and SelectAF run, so that the settings the pin had on entry can be
        // carried over to the new function.
        const QString oldMode = pin->mode;
        const QString oldInit = pin->initValue;
        // Only a function starting with "GPIO_" is released up front. Passing kNull or an empty
        // function therefore leaves a pin with any other function as it is.
        if (pin->af.startsWith(QLatin1String("GPIO_"))) {
            pin->ClearAF();
            pin->UpdateColor();
            pin->Refresh();
        }
        if (function != kNull && !function.isEmpty()) {
            pin->SelectAF(gpioName, function);
            pin->mode = NormalizeGpioModeForAf(pin->af, oldMode);
            // The old initial value returns only where SelectAF left none, so a value set by the
            // selection wins.
            if (pin->initValue == kNull && !oldInit.isEmpty())
                pin->initValue = oldInit;
            pin->UpdateColor();
            pin->Refresh();
        }
    }
    // The pages are told even when no shown pin has this GPIO. The conflict marks are not renewed
    // here; that takes a call to CheckAfConflicts.
    NotifyPinsChanged();
}

void FormGPIO::CheckAfConflicts()
{
    // The same conflicts the generation run refuses: one function on two pins, or a pin holding
    // a function it does not offer.
    QList<GpioConfig> records;
    // Holds the pins that have a function, the only ones that can conflict; the recolouring below
    // is limited to them.
    QList<PinItem *> looked;
    for (int i = 0; i < PinSlotCount; ++i) {
        if (!IsSlotShown(i) || pinItems[i]->af == kNull)
            continue;
        GpioConfig record;
        record.name = pinItems[i]->gpio;
        record.af = pinItems[i]->af;
        records.append(record);
        looked.append(pinItems[i]);
    }
    QSet<QString> conflicting;
    for (const PinConflict &conflict : ConfigRules::FindPinConflicts(records, mcu)) {
        for (const QString &pin : conflict.pins)
            conflicting.insert(pin);
    }
    // Colours first, then one repaint per pin, so a pin in conflict is not painted twice.
    for (PinItem *pin : looked) {
        // Conflicts name pins by GPIO, hence the comparison with the chosen one. The other branch
        // takes the red off a pin whose conflict has been resolved.
        if (conflicting.contains(pin->gpio))
            pin->SetColor(QStringLiteral("rgb(255, 0, 0)"));
        else
            pin->UpdateColor();
    }
    for (PinItem *pin : looked)
        pin->Refresh();
}

// ---- Highlighting and moving functions from a page's pin tree ---------------------------

void FormGPIO::treeGPIOSelChanged(QStringList avails, QStringList selects)
{
    // A pin counts as available if any of its GPIOs is in avails, but as used only if its chosen
    // GPIO is in selects. Passing false to SetStyleSelected as well clears the marks of the
    // previous row.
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

// The item may already be freed, so its pointer is only handed to the pages for checking and is
// not dereferenced here.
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

    // All questions come before the first pin edit, so a refusal at any of them leaves the pins
    // unchanged. Pins without a function, or already holding afName, need no question.
    for (int i = 0; i < PinSlotCount; ++i) {
        if (!IsSlotShown(i))
            continue;
        const PinItem *pin = pinItems[i];
        if (!pin->HasGPIO(newGpio) || pin->gpio.isEmpty() || pin->af == kNull || pin->af == afName)
            continue;
        const QString text = tr("%1已复用为%2，是否覆盖设置?").arg(pin->gpio, pin->af);
        const quint64 changesBefore = mcuChanges;
        const bool overwrite = Prompt::Question(nullptr, tr("请确认"), text,
                                                QMessageBox::Yes | QMessageBox::No,
                                                QMessageBox::NoButton) == QMessageBox::Yes;
        // The question ran an event loop of its own: the pages may have been rebuilt meanwhile,
        // and a row of the new pages may sit where the old one was freed.
        if (changesBefore != mcuChanges || !IsLiveGpioRow(pItem, afName))
            return;
        if (!overwrite) {
            // Puts the previous GPIO back into the row, which still shows the refused one.
            pItem->setText(2, oldGpio);
            return;
        }
    }
    // The function leaves its old pin before the new one takes it. In the reverse order this loop
    // would clear the new pin too. If no shown pin offers newGpio, the function ends up on no pin.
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
    // Sent once, after both loops, so the pages do not see the state in which the function has no
    // pin.
    NotifyPinsChanged();
}
