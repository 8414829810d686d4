// The main window as a user drives it, over the fixture's 99-pin MCU: value editors by mouse
// and keyboard, the waveform dialog's values, the pin diagram and the pages' defaults.

#include "app/formhome.h"
#include "app/formmcusel.h"
#include "app/mainwindow.h"

#include "pages/framework/cmytreewidget.h"
#include "pages/framework/columnfit.h"
#include "pages/framework/formgpio.h"
#include "pages/framework/formperiph.h"
#include "pages/framework/ioview.h"
#include "pages/framework/mainclock.h"
#include "pages/framework/mcpwmsetdlg.h"
#include "pages/framework/pindiagram.h"
#include "ui_mcpwmsetdlg.h"

#include "customdockwidget.h"
#include "formedit.h"
#include "modalanswer.h"
#include "pwtest.h"
#include "pubactions.h"
#include "scriptedprompt.h"
#include "skindlg.h"

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QFile>
#include <QGraphicsProxyWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include <cmath>

namespace {

const QString kSeries = QStringLiteral("zqv3m73x");
const QString kMcu = QStringLiteral("ZQV3M730Q8T6");

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QTreeWidgetItem *ParamRow(const FormPeriph *page, const QString &name)
{
    for (int i = 0; page && i < page->treeParam->topLevelItemCount(); ++i) {
        if (page->treeParam->topLevelItem(i)->text(0) == name)
            return page->treeParam->topLevelItem(i);
    }
    return nullptr;
}

QString Values(const FormPeriph *page, const QStringList &names)
{
    QStringList values;
    for (const QString &name : names)
        values << name + QLatin1Char('=') + page->GetParamValue(name);
    return values.join(QLatin1Char(' '));
}

// A pin's label as the screen shows it: on the diagram it stands on.
QImage LabelOnDiagram(FormGPIO *pinPage, int slot)
{
    QGraphicsView *view = pinPage->PinView()->view();
    const QRect area = view->mapFromScene(pinPage->PinLabelProxy(slot)->sceneBoundingRect()).boundingRect();
    return view->viewport()->grab(area).toImage();
}

// Columns of a picture that hold anything darker than its background.
QPair<int, int> InkColumns(const QImage &image)
{
    const QRgb background = image.pixel(0, image.height() / 2);
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (qGray(image.pixel(x, y)) < qGray(background) - 60) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
        }
    }
    return {first, last};
}

} // namespace

class TestMainWindowUse : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void editableListKeepsWhatIsTyped();
    void keyboardReachesTheValues();
    void mcpwmDialogValuesAreCurrent();
    void pinDiagramShowsTheWholePackage();
    void leftLabelsStandBesideTheirPins();
    void newPageKeepsTheDatabaseValues();
    void standardKeysReachTheActions();
    void editorKeepsItsKeys();
    void themesAreReadableAndSwitchBack();
    void windowFitsA1366x768Screen();
    void homePageOpensAndFollows();

private:
    FormPeriph *ShowPage(const QString &desc);
    // Clicks a parameter's value cell as a user does.
    void ClickValue(FormPeriph *page, const QString &name);

    MainWindow *w = nullptr;
    QTemporaryDir dir;
};

void TestMainWindowUse::initTestCase()
{
    QVERIFY(dir.isValid());
    w = new MainWindow;
    g_mainWindow = w;
    w->noRecent = true;
    w->InitPages(QString());
    w->resize(1366, 768);
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w));
}

void TestMainWindowUse::init()
{
    w->CloseProject();
    QVERIFY(w->SelectMcu(kSeries, kMcu));
    // The clock page's announcement, as the event loop delivers it after a choice.
    QCoreApplication::sendPostedEvents(w, MainClockChangedEvent);
    w->Dock(1)->raise();
    QVERIFY(QTest::qWaitForWindowExposed(w));
}

void TestMainWindowUse::cleanupTestCase()
{
    w->CloseProject();
    w->hide();
}

FormPeriph *TestMainWindowUse::ShowPage(const QString &desc)
{
    QTreeWidget *list = w->GetFormGPIO()->PeriphList();
    const QList<QTreeWidgetItem *> found = list->findItems(desc, Qt::MatchExactly);
    if (found.size() != 1)
        return nullptr;
    list->setCurrentItem(found.first());
    emit list->itemClicked(found.first(), 0);
    for (FormPeriph *page : w->GetFormGPIO()->GetPeriphForms()) {
        if (page->periph.desc == desc)
            return page->isVisible() ? page : nullptr;
    }
    return nullptr;
}

void TestMainWindowUse::ClickValue(FormPeriph *page, const QString &name)
{
    QTreeWidgetItem *row = ParamRow(page, name);
    QVERIFY2(row, qPrintable(name));
    QTreeWidget *tree = page->treeParam;
    // The value column may lie beyond the view's right edge: the user scrolls to it.
    const QModelIndex value = tree->model()->index(tree->indexOfTopLevelItem(row), 2);
    tree->scrollTo(value);
    const QRect cell = tree->visualRect(value);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
}

// CAN0's baud rate offers 125 to 1000: typing 800 once stored 125, the list's first entry.
void TestMainWindowUse::editableListKeepsWhatIsTyped()
{
    FormPeriph *can = ShowPage(QStringLiteral("CAN0"));
    QVERIFY(can);
    ClickValue(can, QStringLiteral("baud"));
    QComboBox *list = nullptr;
    QTRY_VERIFY((list = can->treeParam->viewport()->findChild<QComboBox *>()) != nullptr);
    QVERIFY(list->isEditable());
    QTRY_VERIFY(list->lineEdit()->hasFocus());
    QVERIFY(!list->view()->isVisible());
    QTest::keyClicks(list->lineEdit(), QStringLiteral("800"));
    QTest::keyClick(list->lineEdit(), Qt::Key_Return);
    QTRY_COMPARE(ParamRow(can, QStringLiteral("baud"))->text(2), QStringLiteral("800"));
    QCOMPARE(can->GetParamValue(QStringLiteral("baud")), QStringLiteral("800"));

    const QString path = dir.path() + QStringLiteral("/can.pinproj");
    QVERIFY(w->SaveProj(path));
    QVERIFY(ReadAll(path).contains("<param name=\"baud\" value=\"800\"/>"));
}

// F2 or Enter on a row opens its editor, Escape leaves it, Tab moves on, in the window's trees.
void TestMainWindowUse::keyboardReachesTheValues()
{
    FormPeriph *can = ShowPage(QStringLiteral("CAN0"));
    QVERIFY(can);
    QTreeWidget *tree = can->treeParam;
    QTreeWidgetItem *baud = ParamRow(can, QStringLiteral("baud"));
    tree->setFocus();
    tree->setCurrentItem(baud, 0);
    QTest::keyClick(tree, Qt::Key_F2);
    QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget() != tree);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("250"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(tree));
    QCOMPARE(baud->text(2), QStringLiteral("500")); // the database's default, untouched

    QTest::keyClick(tree, Qt::Key_Return);
    QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget() != tree);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("250"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_COMPARE(baud->text(2), QStringLiteral("250"));
    QTRY_VERIFY(tree->currentItem() != baud);

    // The GPIO tree: F2 on a function's row opens its pin list.
    QTreeWidget *pins = can->treeGPIO;
    QVERIFY(pins && pins->topLevelItemCount() > 0);
    pins->setFocus();
    pins->setCurrentItem(pins->topLevelItem(0), 0);
    QTest::keyClick(pins, Qt::Key_F2);
    QComboBox *choice = nullptr;
    QTRY_VERIFY((choice = qobject_cast<QComboBox *>(QApplication::focusWidget())) != nullptr);
    QVERIFY(!choice->view()->isVisible());
    QTest::keyClick(choice, Qt::Key_Escape);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(pins));
}

// The waveform dialog sets a frequency: what follows from it is what an edit of the frequency
// gives, on the page and its pair (the page once kept the period and prescaler of 16 kHz).
void TestMainWindowUse::mcpwmDialogValuesAreCurrent()
{
    const QStringList derived{"freq", "th", "div", "period"};
    FormGPIO *pinPage = w->GetFormGPIO();
    FormPeriph *pwm = ShowPage(QStringLiteral("MCPWM0"));
    FormPeriph *pair = pinPage->FindPeriph(QStringLiteral("MCPWM"), QStringLiteral("0_1"));
    QVERIFY(pwm && pair);
    const QString before = Values(pwm, derived) + QStringLiteral(" | ") + Values(pair, derived);
    QCOMPARE(before, QStringLiteral("freq=16000 th=6000 div=0 period=62.5 | freq=16000 th=6000 div=0 period=62.5"));

    // 500 Hz needs the prescaler: both pages of the pair count from it.
    PwTest::ModalAnswer answer([](QWidget *dialog) {
        auto *waveform = qobject_cast<MCPWMSetDlg *>(dialog);
        QVERIFY(waveform);
        waveform->Form()->editFreq->setText(QStringLiteral("500"));
        QTest::mouseClick(waveform->Form()->btnOK, Qt::LeftButton);
    });
    ClickValue(pwm, QStringLiteral("out_ch0"));
    QVERIFY2(answer.Wait(), qPrintable(answer.Error()));
    const QString afterDialog = Values(pwm, derived) + QStringLiteral(" | ") + Values(pair, derived);
    QCOMPARE(afterDialog, QStringLiteral("freq=500 th=24000 div=3 period=2000 | freq=16000 th=750 div=3 period=62.5"));

    // The same frequency typed into the page gives the same values.
    QTreeWidgetItem *freq = ParamRow(pwm, QStringLiteral("freq"));
    freq->setText(2, QStringLiteral("16000"));
    pwm->NotifyParamChanged(freq, QStringLiteral("16000"));
    QCOMPARE(Values(pwm, derived) + QStringLiteral(" | ") + Values(pair, derived), before);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    ClickValue(pwm, QStringLiteral("freq"));
    QLineEdit *field = nullptr;
    QTRY_VERIFY((field = pwm->treeParam->viewport()->findChild<QLineEdit *>()) != nullptr);
    QTRY_VERIFY(field->hasFocus());
    QTest::keyClicks(field, QStringLiteral("500"));
    pwm->treeParam->setFocus(); // the value is taken when the editor loses the focus
    QTRY_COMPARE(Values(pwm, derived) + QStringLiteral(" | ") + Values(pair, derived), afterDialog);

    // And it is what is saved.
    const QString path = dir.path() + QStringLiteral("/pwm.pinproj");
    QVERIFY(w->SaveProj(path));
    QVERIFY(ReadAll(path).contains("<param name=\"period\" value=\"2000\"/>"));
}

void TestMainWindowUse::pinDiagramShowsTheWholePackage()
{
    ScriptedPrompt prompt; // any box fails the test
    FormGPIO *pinPage = w->GetFormGPIO();
    IOView *view = pinPage->PinView();
    QGraphicsView *graphics = view->view();
    auto wholePackageSeen = [&]() {
        const QRectF seen = graphics->mapToScene(graphics->viewport()->rect()).boundingRect();
        return seen.contains(pinPage->PinScene()->sceneRect());
    };
    // Made current: all of it in sight, every pin included.
    QTRY_VERIFY(wholePackageSeen());
    QRectF pins;
    for (int slot = 0; slot < pinPage->VisiblePinCount(); ++slot)
        pins |= pinPage->PinButtonProxy(slot)->sceneBoundingRect() | pinPage->PinLabelProxy(slot)->sceneBoundingRect();
    QVERIFY(pinPage->PinScene()->sceneRect().contains(pins));
    const qreal fitted = view->zoom;

    // Zoomed in, Ctrl+0 fits again.
    view->zoomIn(60);
    QVERIFY(!wholePackageSeen());
    QTest::keyClick(pinPage, Qt::Key_0, Qt::ControlModifier);
    QTRY_VERIFY(wholePackageSeen());
    QCOMPARE(view->zoom, fitted);

    // Zooming out stops at the smallest zoom, without a box to close.
    for (int i = 0; i < 40; ++i) {
        QWheelEvent wheel(QPointF(10, 10), graphics->viewport()->mapToGlobal(QPoint(10, 10)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(graphics->viewport(), &wheel);
    }
    QVERIFY(view->zoom <= IOView::MinZoom && view->zoom > IOView::MinZoom - 6);
    QVERIFY(prompt.All().isEmpty());

    // Another MCU is fitted anew, whatever the zoom was.
    QVERIFY(w->SelectMcu(QStringLiteral("zqv3m41x"), QStringLiteral("ZQV3M410F6P7")));
    QVERIFY(view->IsFitting());
    QTRY_VERIFY(wholePackageSeen());
    QVERIFY(view->zoom > IOView::MinZoom);
    QVERIFY(w->grab().save(PwTest::OutputDir() + QStringLiteral("/pinpage_fitted_24pin.png")));
}

void TestMainWindowUse::leftLabelsStandBesideTheirPins()
{
    FormGPIO *pinPage = w->GetFormGPIO();
    // A two-sided and a four-sided package.
    for (const QString &mcu : {QStringLiteral("ZQV3M410F6P7"), QStringLiteral("ZQV3M415C8T6(T&R)")}) {
        QVERIFY(w->SelectMcu(QStringLiteral("zqv3m41x"), mcu));
        int left = -1;
        for (int slot = 0; slot < pinPage->VisiblePinCount() && left < 0; ++slot) {
            const PinItem *pin = pinPage->PinAt(slot);
            if (pin->Side() == 4 && pin->gpios.size() == 1
                && pin->gpios.first().GetAFs().contains(QStringLiteral("GPIO_Output")))
                left = slot;
        }
        QVERIFY2(left >= 0, qPrintable(mcu));
        const QString gpio = pinPage->PinAt(left)->gpios.first().name;
        pinPage->LoadPins({{gpio, {gpio, "GPIO_Output", "NULL", "NULL", ""}}});
        // The text ends at the pin (once it started at the label's far end, 230 px away).
        const QImage picture = LabelOnDiagram(pinPage, left);
        const QPair<int, int> ink = InkColumns(picture);
        QVERIFY2(ink.second >= 0, qPrintable(mcu + QStringLiteral(": the label shows nothing")));
        const int gapAtPin = picture.width() - 1 - ink.second;
        QVERIFY2(gapAtPin <= 6 && ink.first > gapAtPin,
                 qPrintable(QStringLiteral("%1: ink from %2 to %3 in %4").arg(mcu).arg(ink.first).arg(ink.second).arg(picture.width())));
    }
    QVERIFY(w->grab().save(PwTest::OutputDir() + QStringLiteral("/pinpage_labels_48pin.png")));

    // On the 24-pin MCU pin 2 is bonded to P0_1 and P0_2: its label names the one in use.
    QVERIFY(w->SelectMcu(QStringLiteral("zqv3m41x"), QStringLiteral("ZQV3M410F6P7")));
    const PinItem *shared = pinPage->PinAt(1);
    QCOMPARE(shared->gpios.size(), 2);
    const QString carrier = shared->gpios.at(1).name;
    QString function;
    for (const QString &af : shared->gpios.at(1).GetAFs()) {
        if (af != QLatin1String("NULL") && function.isEmpty())
            function = af;
    }
    pinPage->LoadPins({{carrier, {carrier, function, "NULL", "NULL", ""}}});
    QCOMPARE(shared->LabelText(), carrier + QStringLiteral(": ") + function);
    QVERIFY(w->grab().save(PwTest::OutputDir() + QStringLiteral("/pinpage_labels_24pin.png")));
}

// A page built from the database shows and saves the database's values: the Hall filter's
// 255 cycles once came back from their microseconds as 192.
void TestMainWindowUse::newPageKeepsTheDatabaseValues()
{
    FormPeriph *hall = ShowPage(QStringLiteral("HALL0"));
    QVERIFY(hall);
    QCOMPARE(Values(hall, {"freq", "filter_mclk", "filter_us"}), QStringLiteral("freq=10 filter_mclk=255 filter_us=1"));
    const QString path = dir.path() + QStringLiteral("/hall.pinproj");
    QVERIFY(w->SaveProj(path));
    QVERIFY(ReadAll(path).contains("<param name=\"filter_mclk\" value=\"255\"/>"));
    // The clock changes: the microseconds follow the cycles, never the other way round.
    FormPeriph *clock = ShowPage(QStringLiteral("CLK"));
    QVERIFY(clock);
    QTreeWidgetItem *mclk = ParamRow(clock, QStringLiteral("mclk"));
    mclk->setText(2, QStringLiteral("HAL_CLK_MCLK_96MHZ"));
    clock->NotifyParamChanged(mclk, mclk->text(2));
    QCoreApplication::sendPostedEvents(w, MainClockChangedEvent);
    QCOMPARE(Values(hall, {"freq", "filter_mclk", "filter_us"}), QStringLiteral("freq=10 filter_mclk=255 filter_us=2"));
}

namespace {

// Presses the first key combination of a standard sequence, as the platform defines it.
void Press(QWidget *widget, QKeySequence::StandardKey standard)
{
    const int combination = QKeySequence(standard)[0];
    QTest::keyClick(widget, Qt::Key(combination & ~Qt::KeyboardModifierMask),
                    Qt::KeyboardModifiers(combination & Qt::KeyboardModifierMask));
}

} // namespace

void TestMainWindowUse::standardKeysReachTheActions()
{
    ScriptedPrompt prompt;
    QWidget *focus = w->GetFormGPIO()->PeriphList();
    focus->setFocus();
    const QString path = dir.path() + QStringLiteral("/keys.pinproj");
    QVERIFY(w->SaveProj(path));

    // Save writes what changed.
    FormPeriph *iwdg = ShowPage(QStringLiteral("IWDG0"));
    QVERIFY(iwdg);
    iwdg->enabled = true;
    QVERIFY(w->HasUnsavedChanges());
    Press(focus, QKeySequence::Save);
    QVERIFY(!w->HasUnsavedChanges());

    // Open asks for a file (cancelled here); F1 looks for the manual.
    prompt.AnswerFile(QString());
    Press(focus, QKeySequence::Open);
    QCOMPARE(prompt.All().value(0).title, QStringLiteral("打开配置文件"));
    prompt.AnswerMessage(QMessageBox::Ok);
    Press(focus, QKeySequence::HelpContents);
    QVERIFY2(prompt.MessageTexts().value(0).startsWith(QStringLiteral("找不到使用说明")), qPrintable(prompt.MessageTexts().join('|')));

    // New shows the MCU selector; Close closes the project.
    Press(focus, QKeySequence::New);
    QTRY_VERIFY(g_formMcuSel->isVisible());
    g_formMcuSel->hide();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    Press(focus, QKeySequence::Close);
    QVERIFY(!w->GetCurrentMcu());
    QVERIFY(prompt.AllUsed());

    // Alt and a menu's letter opens that menu.
    QTest::keyClick(w, Qt::Key_F, Qt::AltModifier);
    QTRY_COMPARE(QApplication::activePopupWidget(), static_cast<QWidget *>(w->findChild<QMenu *>(QStringLiteral("menufile"))));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
}

// On the code editing page its own Save and Find keys act (once both were dropped as ambiguous
// with the window's actions of the same keys).
void TestMainWindowUse::editorKeepsItsKeys()
{
    const QString file = dir.path() + QStringLiteral("/keys.c");
    QFile source(file);
    QVERIFY(source.open(QIODevice::WriteOnly));
    source.write("int a;\n");
    source.close();
    w->Dock(3)->raise();
    QVERIFY(w->GetFormEdit()->OpenFile(file));
    QWidget *editor = nullptr;
    QTRY_VERIFY((editor = QApplication::focusWidget()) != nullptr && w->GetFormEdit()->isAncestorOf(editor));
    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral("int b;"));
    Press(editor, QKeySequence::Save);
    QTRY_VERIFY(ReadAll(file).contains("int b;"));
    // Back on another page, the window's Save has its key again.
    w->Dock(1)->raise();
    QTRY_VERIFY(!w->findChild<QAction *>(QStringLiteral("actionsave"))->shortcut().isEmpty());
}

namespace {

double Luminance(QRgb c)
{
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

// The contrast of the text against its background as the screen shows them: the most
// frequent colour is the background, the colour furthest from it in luminance the text.
double TextContrast(const QImage &image)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000];
    }
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    const double bg = Luminance(background);
    double furthest = bg;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const double l = Luminance(it.key());
        if (qAbs(l - bg) > qAbs(furthest - bg))
            furthest = l;
    }
    return (qMax(bg, furthest) + 0.05) / (qMin(bg, furthest) + 0.05);
}

} // namespace

// Each theme gives readable text on the home page, the lists and the pins, and going back to
// the default one restores it without a restart (the home page once stayed dark, and the pin
// names were light grey on white).
void TestMainWindowUse::themesAreReadableAndSwitchBack()
{
    FormGPIO *pinPage = w->GetFormGPIO();
    QVERIFY(w->SelectMcu(QStringLiteral("zqv3m41x"), QStringLiteral("ZQV3M415C8T6(T&R)")));
    FormHome *home = w->GetFormHome();
    QMap<QString, QWidget *> named{
        {"home title", home->findChild<QLabel *>(QStringLiteral("label_existing"))},
        {"home button", home->findChild<QPushButton *>(QStringLiteral("btn_mcuSelector"))},
        {"peripheral list", pinPage->PeriphList()->viewport()},
        {"pin button", pinPage->PinButton(0)},
        {"pin label", pinPage->PinLabel(0)},
    };
    auto shown = [pinPage](QWidget *widget) {
        return widget == pinPage->PinLabel(0) ? LabelOnDiagram(pinPage, 0) : widget->grab().toImage();
    };
    pinPage->LoadPins({{pinPage->PinAt(0)->gpios.first().name,
                        {pinPage->PinAt(0)->gpios.first().name, "GPIO_Output", "NULL", "NULL", ""}}});
    for (auto it = named.cbegin(); it != named.cend(); ++it)
        QVERIFY2(it.value(), qPrintable(it.key()));

    QImage homeBefore;
    const QStringList themes{"default", "light", "dark", "default"};
    for (int i = 0; i < themes.size(); ++i) {
        const QString theme = themes.at(i);
        QVERIFY(skindlg::ApplyTheme(theme));
        PwTest::SettleLayouts();
        w->Dock(0)->raise();
        PwTest::SettleLayouts();
        const QImage homeShot = w->grab().toImage();
        if (i == 0)
            homeBefore = homeShot;
        homeShot.save(PwTest::OutputDir() + QStringLiteral("/theme_%1%2_home.png").arg(theme, i ? QString::number(i) : QString()));
        w->Dock(1)->raise();
        PwTest::SettleLayouts();
        w->grab().save(PwTest::OutputDir() + QStringLiteral("/theme_%1%2_pins.png").arg(theme, i ? QString::number(i) : QString()));
        for (auto it = named.cbegin(); it != named.cend(); ++it) {
            const double contrast = TextContrast(shown(it.value()));
            QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("%1 in %2: contrast %3").arg(it.key(), theme).arg(contrast)));
        }
        if (i == themes.size() - 1)
            QVERIFY2(homeShot == homeBefore, "back to the default theme, the home page does not look as it did");
    }
}

// The window on a 1366 x 768 screen, in both languages and on every page: it can be made as
// small as the screen leaves room for (once no smaller than 680 x 703), and the pin page's lists
// show whole names there (once two letters of them).
void TestMainWindowUse::windowFitsA1366x768Screen()
{
    // The room a 1366 x 768 screen leaves a window's inside: a 40 pixel task bar, and the
    // title bar and borders of a desktop window (39 pixels).
    const QSize room(1366, 768 - 40 - 39);
    FormGPIO *pinPage = w->GetFormGPIO();
    const QFont font = QApplication::font();
    for (int language : {0, 1}) {
        w->SetLanguage(language);
        // Also with a larger interface font, as the desktops with larger Chinese fonts give it.
        for (qreal scale : {1.0, 1.3}) {
            QFont larger = font;
            if (font.pixelSize() > 0)
                larger.setPixelSize(qRound(font.pixelSize() * scale));
            else
                larger.setPointSizeF(font.pointSizeF() * scale);
            QApplication::setFont(larger);
            PwTest::SettleLayouts();
            for (int dock = 0; dock < 4; ++dock) {
                w->Dock(dock)->raise();
                PwTest::SettleLayouts();
                const QSize least = w->minimumSizeHint().expandedTo(w->minimumSize());
                QVERIFY2(least.width() <= room.width() && least.height() <= room.height(),
                         qPrintable(QStringLiteral("language %1, font x%2, page %3: at least %4 x %5")
                                        .arg(language).arg(scale).arg(dock).arg(least.width()).arg(least.height())));
            }
        }
        QApplication::setFont(font);
        PwTest::SettleLayouts();
        w->resize(room);
        w->Dock(1)->raise();
        ShowPage(QStringLiteral("MCPWM0"));
        PwTest::SettleLayouts();
        QVERIFY(w->grab().save(PwTest::OutputDir() + QStringLiteral("/mainwindow_1366x768_%1.png").arg(language ? "en" : "zh")));
        for (QTreeWidget *list : {static_cast<QTreeWidget *>(pinPage->PeriphList()), static_cast<QTreeWidget *>(pinPage->MidwareList())}) {
            QVERIFY2(ColumnFit::ContentWidth(list, 0) <= list->viewport()->width(),
                     qPrintable(QStringLiteral("names need %1, the list shows %2")
                                    .arg(ColumnFit::ContentWidth(list, 0))
                                    .arg(list->viewport()->width())));
        }
    }
    w->SetLanguage(0);
    // The home page at the smallest the window gets, for a person to look at.
    w->resize(w->minimumSizeHint());
    w->Dock(0)->raise();
    PwTest::SettleLayouts();
    QVERIFY(w->grab().save(PwTest::OutputDir() + QStringLiteral("/mainwindow_smallest_home.png")));
    w->resize(1366, 768);
}

// A double click on the home page's list opens the project; the list, rebuilt by that open
// while its own click is handled, shows it first.
void TestMainWindowUse::homePageOpensAndFollows()
{
    const QString first = dir.path() + QStringLiteral("/first.pinproj");
    const QString second = dir.path() + QStringLiteral("/second.pinproj");
    QVERIFY(w->SaveProj(first));
    QVERIFY(w->SaveProj(second));
    w->CloseProject();
    CPubActions(false).WriteStringList(QStringLiteral("RECENT"), QStringLiteral("PROJECTS"), {second, first},
                                       QStringLiteral("pinwright.ini"));
    w->updateRecentFileActions();
    w->Dock(0)->raise();
    QTreeWidget *list = w->GetFormHome()->findChild<QTreeWidget *>(QStringLiteral("proj_treewidget"));
    QVERIFY(list);
    QTRY_COMPARE(list->topLevelItemCount(), 2);
    const QRect name = list->visualRect(list->model()->index(1, 0));
    // As a user's double click reaches the view: a click, then the double click.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, name.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, name.center());
    QTRY_COMPARE(w->projPath, first);
    QCOMPARE(w->GetFormHome()->Records().value(0).path, first);
    QCOMPARE(list->topLevelItem(0)->toolTip(0), first);
}

PW_TEST_MAIN(TestMainWindowUse)
#include "tst_mainwindow_use.moc"
