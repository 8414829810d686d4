/*
 * Lets a choice run from series to model to property tree: onSerierActivated refills the model
 * box, onModelActivated the tree. Both ignore their index argument and look up the boxes' current
 * texts through g_mainWindow, which must have its series loaded before LoadSeriesList. Qt sends
 * activated only for a user's choice, so code that sets a box calls the handler itself, series
 * first. OK hands the two names on through sig_selected and hides the window for later use.
 */
#include "formmcusel.h"

#include "ui_formmcusel.h"

#include <QEvent>

#include "app/mainwindow.h"

#include "pages/framework/columnfit.h"
#include "project/translator.h"

#include "chipmodel.h"
#include "treestyle.h"

#include <QCompleter>
#include <QScreen>
#include <QStyle>
#include <QStringListModel>

FormMcuSel *g_formMcuSel = nullptr;

namespace {

// The property tree's rows in the order they are shown. The labels are English in both languages
// (the English translation mends their spelling); the database's texts are shown translated.
QList<QPair<QString, QString>> McuProperties(const MCUModel &mcu)
{
    return {
        {FormMcuSel::tr("Product Type"), TranslateText(mcu.productType)},
        {FormMcuSel::tr("CPU Core"), TranslateText(mcu.cpuCore)},
        {FormMcuSel::tr("Product Series"), TranslateText(mcu.productSeries)},
        {FormMcuSel::tr("Device Sub Functions"), TranslateText(mcu.deviceSubFunctions)},
        {FormMcuSel::tr("Gate Driver Functions"), TranslateText(mcu.gateDriverFunctions)},
        {FormMcuSel::tr("Pin Count"), QString::number(qMax(mcu.pinNum, mcu.pinNum2))},
        {FormMcuSel::tr("Flash Size"), TranslateText(mcu.flashSize)},
        {FormMcuSel::tr("Package"), TranslateText(mcu.package)},
        {FormMcuSel::tr("Tempreture"), TranslateText(mcu.temperature)},
    };
}

// Sets a combo box to a text it holds; any other text leaves the current item alone.
void SelectText(QComboBox *box, const QString &text)
{
    const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        box->setCurrentIndex(index);
}

} // namespace

FormMcuSel::FormMcuSel(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui_FormMcuSel)
{
    ui->setupUi(this);
    ui->treeInfo->setColumnWidth(0, 200);
    ui->treeInfo->setRootIsDecorated(false);
    InitTreeStyle(ui->treeInfo, true);
    ColumnFit::Attach(ui->treeInfo, {200});

    connect(ui->comboSeries, QOverload<int>::of(&QComboBox::activated), this, &FormMcuSel::onSerierActivated);
    connect(ui->comboModel, QOverload<int>::of(&QComboBox::activated), this, &FormMcuSel::onModelActivated);
}

FormMcuSel::~FormMcuSel()
{
    delete ui;
}

void FormMcuSel::LoadSeriesList()
{
    ui->comboSeries->clear();
    QStringList models;
    if (g_mainWindow) {
        for (const SeriesModel *series : g_mainWindow->GetSerieses()) {
            ui->comboSeries->addItem(series->name);
            for (const MCUModel *mcu : series->mcus)
                models.append(mcu->name);
        }
    }

    if (completer) {
        // A second load refreshes the names instead of stacking another completer.
        if (auto *model = qobject_cast<QStringListModel *>(completer->model()))
            model->setStringList(models);
    } else {
        // Built from a string list, the completer holds a QStringListModel, which is what the cast
        // above relies on at the next load.
        completer = new QCompleter(models);
        ui->edit_mcuSearch->setCompleter(completer);
        connect(completer, QOverload<const QString &>::of(&QCompleter::activated), this,
                &FormMcuSel::DealCompleter);
    }
    onSerierActivated(0);
}

void FormMcuSel::onSerierActivated(int)
{
    if (!g_mainWindow)
        return;
    const SeriesModel *series = g_mainWindow->FindSeries(ui->comboSeries->currentText());
    if (!series)
        return;
    // The first addItem makes index 0 current, so a series with models shows its first one through
    // the signal below; one without models leaves the tree empty.
    ui->comboModel->clear();
    for (const MCUModel *mcu : series->mcus)
        ui->comboModel->addItem(mcu->name);
    ui->treeInfo->clear();
    if (ui->comboModel->currentIndex() >= 0)
        emit ui->comboModel->activated(0);
}

void FormMcuSel::onModelActivated(int)
{
    if (!g_mainWindow)
        return;
    const MCUModel *mcu = g_mainWindow->FindMcu(ui->comboSeries->currentText(), ui->comboModel->currentText());
    if (!mcu)
        return;
    ui->treeInfo->clear();
    for (const auto &row : McuProperties(*mcu))
        new QTreeWidgetItem(ui->treeInfo, {row.first, row.second});
}

void FormMcuSel::DealCompleter(QString sel)
{
    if (!g_mainWindow)
        return;
    const MCUModel *mcu = g_mainWindow->FindMcuByName(sel);
    if (!mcu || !mcu->series)
        return;
    // The series goes first: its handler refills the model box, and only then can SelectText find
    // the model there.
    SelectText(ui->comboSeries, mcu->series->name);
    onSerierActivated(ui->comboSeries->currentIndex());
    SelectText(ui->comboModel, sel);
    onModelActivated(ui->comboModel->currentIndex());
}

// An unknown series keeps the current one, and the model is then looked up there; an unknown model
// leaves the first model, which refilling the box has made current.
void FormMcuSel::SelectMcu(const QString &seriesName, const QString &modelName)
{
    SelectText(ui->comboSeries, seriesName);
    onSerierActivated(ui->comboSeries->currentIndex());
    SelectText(ui->comboModel, modelName);
    onModelActivated(ui->comboModel->currentIndex());
}

void FormMcuSel::Reset()
{
    ui->edit_mcuSearch->clear();
    if (ui->comboSeries->count() > 0)
        ui->comboSeries->setCurrentIndex(0);
    // setCurrentIndex sends no activated signal, so the handler is called by hand; it also brings
    // back the first model when the first series was already chosen.
    onSerierActivated(0);
}

void FormMcuSel::ShowOver(const QWidget *window)
{
    if (window) {
        // Its frame is not known before it is shown; the main window's is the same kind.
        const QSize framed = size() + window->frameGeometry().size() - window->geometry().size();
        // With a main frame of 816 x 639 around an 800 x 600 interior, 16 and 39 have been added
        // to this window's size.
        QRect place = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, framed, window->frameGeometry());
        if (const QScreen *screen = window->screen()) {
            // Kept on the screen, title bar included, when the main window is partly off it.
            const QRect room = screen->availableGeometry();
            // qBound needs its lower limit no higher than its upper. On a screen from 0 to 1919 a
            // window 2000 wide gives 1919 - 2000 = -81; the inner qMax raises that to 0, so the
            // left edge stays visible.
            place.moveLeft(qBound(room.left(), place.left(), qMax(room.left(), room.right() - place.width())));
            place.moveTop(qBound(room.top(), place.top(), qMax(room.top(), room.bottom() - place.height())));
        }
        move(place.topLeft());
    }
    show();
    raise();
    activateWindow();
}

void FormMcuSel::on_btnOK_clicked()
{
    // NewProj may run inside this emit and reset both boxes; the names are copies and survive it.
    // The window is hidden only after that.
    emit sig_selected(ui->comboSeries->currentText(), ui->comboModel->currentText());
    hide();
}

void FormMcuSel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The page lives for the whole run, so it follows a switch of the interface language.
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // The row labels come from tr() when the tree is filled, so it is filled again.
        onModelActivated(ui->comboModel->currentIndex());
    }
}
