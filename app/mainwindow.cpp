/*
 * Holds the open project and ties the four dock pages, the model selector and the settings
 * together. InitPages has to follow construction: it builds the docks, connects the pages' signals
 * and opens the given or the latest project. projPath and curMcu describe what is open; NewProj
 * and OpenProj clear both through CloseProject before taking up another project. A chosen model
 * goes through FindMcu to SelectMcu, which passes it to the pin and generate pages. Page switches
 * arrive at dockVisibilityChanged, which gives the shared keys to the editor or takes them back.
 */
#include "app/mainwindow.h"

#include "ui_mainwindow.h"

#include "app/formhome.h"
#include "app/formmcusel.h"
#include "app/menukeys.h"
#include "app/version.h"
#include "generate/formgenerate.h"
#include "mcp/mcpconfig.h"
#include "pages/framework/formgpio.h"
#include "pages/framework/mainclock.h"
#include "pages/framework/prompt.h"
#include "project/tables.h"

#include "ctranslations.h"
#include "pubactions.h"
#include "chipmodel.h"
#include "edittool.h"
#include "formedit.h"
#include "customdockwidget.h"
#include "traymessagedlg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QIcon>
#include <QMenu>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>

// Set by main() once the constructor has returned and before InitPages, so the constructor cannot
// use it but the pages built in InitPages can.
MainWindow *g_mainWindow = nullptr;

namespace {

const QString kIni = QStringLiteral("pinwright.ini");
const QString kRecentGroup = QStringLiteral("RECENT");
const QString kRecentKey = QStringLiteral("PROJECTS");
const QString kAppName = QStringLiteral("pinwright");

QStringList ReadRecentProjects()
{
    return CPubActions(false).GetStringList(kRecentGroup, kRecentKey, QStringList(), kIni);
}

void WriteRecentProjects(const QStringList &list)
{
    CPubActions(false).WriteStringList(kRecentGroup, kRecentKey, list, kIni);
}

// The recent project being loaded at start-up stays named in the settings until its load has
// finished: a start that finds it there knows the one before died while loading it.
const QString kAutoLoadKey = QStringLiteral("AUTOLOADING");

QString UnfinishedAutoLoad()
{
    return CPubActions(false).GetString(kRecentGroup, kAutoLoadKey, QString(), kIni);
}

void MarkAutoLoad(const QString &path)
{
    CPubActions(false).WriteString(kRecentGroup, kAutoLoadKey, path, kIni);
}

} // namespace

// Reduces a name for FindMcu's second try. With ABC12-X(T) the bracket part goes, giving ABC12-X,
// then the tail after the last dash, being at most 2 characters, goes too and leaves ABC12;
// ABC-123 keeps its tail of 3. The loop strips several brackets, so A(B)(C) ends as A. The tests
// for a position above 0 keep a name such as (A) from becoming empty.
QString NormalizeMcuName(const QString &name)
{
    QString key = name.trimmed().toUpper();
    while (key.endsWith(QLatin1Char(')'))) {
        const int open = key.lastIndexOf(QLatin1Char('('));
        if (open <= 0)
            break;
        key.truncate(open);
    }
    const int dash = key.lastIndexOf(QLatin1Char('-'));
    if (dash > 0 && key.size() - dash - 1 <= 2)
        key.truncate(dash);
    return key;
}

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui_MainWindow)
    , mcpServer(std::make_unique<McpConfig>())
{
    ui->setupUi(this);
    setWindowTitle(kAppName + QLatin1Char(' ') + PinwrightVersion());
    SetMainClockListener(this);

    const int stored = CTranslations::GetLanguage(kIni);
    if (stored != 2) {
        language = stored;
        SetLanguage(stored);
    }

    connect(ui->menubar, &QMenuBar::triggered, this, &MainWindow::actionTriggered);

    // The entries are made once and stay hidden; updateRecentFileActions later only changes their
    // text, data and visibility.
    for (QAction *&act : recentFileActs) {
        act = new QAction(this);
        act->setVisible(false);
        ui->menufile->addAction(act);
        connect(act, &QAction::triggered, this, &MainWindow::openRecentFile);
    }

    projPath.clear();
    // The docks fill the window.
    QWidget *central = centralWidget();
    setCentralWidget(nullptr);
    delete central;

    // A series whose file lacks a timer-like instance with divider limits is a broken file.
    QList<QPair<QString, QString>> required;
    for (const ClockDivLimit &row : TimerDivLimits)
        required.append(qMakePair(row.series, row.instance));
    // Given before LoadSerieses, so that the check applies to the load that follows.
    ChipDb::SetRequiredInstances(required);
    SeriesModel::LoadSerieses(serieses);
    qDebug("finish load mcu series.");

    ui->actionselectAll->setVisible(false);
    ApplyMenuKeys(*ui);
    UpdateSaveActions();
}

MainWindow::~MainWindow()
{
    mcpServer->Stop();
    delete ui;
}

QString MainWindow::CurrentSeriesName() const
{
    return curMcu && curMcu->series ? curMcu->series->name : QString();
}

SeriesModel *MainWindow::FindSeries(const QString &name) const
{
    for (SeriesModel *series : serieses) {
        if (series->name == name)
            return series;
    }
    return nullptr;
}

MCUModel *MainWindow::FindMcuByName(const QString &name) const
{
    for (SeriesModel *series : serieses) {
        if (MCUModel *mcu = series->FindMcu(name))
            return mcu;
    }
    return nullptr;
}

// The series name has to match exactly. An exact model name is tried first, so that a tolerant
// match cannot beat it; after that the first model in list order with the same normalized name
// wins, so ABC12(T) finds ABC12-X.
MCUModel *MainWindow::FindMcu(const QString &seriesName, const QString &mcuName) const
{
    SeriesModel *series = FindSeries(seriesName);
    if (!series)
        return nullptr;
    if (MCUModel *mcu = series->FindMcu(mcuName))
        return mcu;
    const QString key = NormalizeMcuName(mcuName);
    if (key.isEmpty())
        return nullptr;
    for (MCUModel *mcu : series->mcus) {
        if (NormalizeMcuName(mcu->name) == key) {
            qInfo("FindMcu tolerant match: %s -> %s", mcuName.toLocal8Bit().constData(),
                  mcu->name.toLocal8Bit().constData());
            return mcu;
        }
    }
    return nullptr;
}

CustomDockWidget *MainWindow::Dock(int index) const
{
    return index >= 0 && index < 4 ? docks[index] : nullptr;
}

// The index picks both the title in PageNameList and the page in the switch, so the two orders
// have to agree; after the range check default can only be 3.
CustomDockWidget *MainWindow::CreateDockPage(int index)
{
    if (index < 0 || index > 3)
        return nullptr;
    // The object name stays the Chinese page name whatever the language; the title follows it.
    auto *dock = new CustomDockWidget(PageNameList.at(index), this, Qt::WindowFlags());
    dock->setWindowTitle(tr(PageNameList.at(index).toUtf8().constData()));
    dock->setAllowedAreas(Qt::AllDockWidgetAreas);
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);

    QWidget *page = nullptr;
    switch (index) {
    case 0:
        formHome = new FormHome(nullptr);
        formHome->LoadRecentProjects();
        page = formHome;
        break;
    case 1:
        formGPIO = new FormGPIO(nullptr);
        SetProjectPinPage(formGPIO);
        page = formGPIO;
        break;
    case 2:
        formGenerate = new FormGenerate(nullptr);
        page = formGenerate;
        break;
    default:
        formEdit = new FormEdit(nullptr);
        formEdit->InitEditConfig(&editConfig);
        page = formEdit;
        break;
    }
    dock->setWidget(page);
    dock->HideTitle();
    page->setParent(dock);
    page->showMaximized();
    addDockWidget(Qt::LeftDockWidgetArea, dock);
    connect(dock, &QDockWidget::visibilityChanged, this, &MainWindow::dockVisibilityChanged);
    docks[index] = dock;
    return dock;
}

void MainWindow::SetBuildActionsEnabled(bool enabled)
{
    ui->actionbuild->setEnabled(enabled);
    ui->actionrebuild->setEnabled(enabled);
}

void MainWindow::InitPages(const QString &path)
{
    for (int i = 0; i < 4; ++i)
        CreateDockPage(i);
    for (int i = 1; i < 4; ++i)
        tabifyDockWidget(docks[0], docks[i]);

    updateRecentFileActions();
    docks[0]->raise();

    // CloseProject resets this window, so it has to exist before a project is opened below.
    g_formMcuSel = new FormMcuSel(nullptr);
    g_formMcuSel->LoadSeriesList();
    g_formMcuSel->setWindowModality(Qt::ApplicationModal);

    // Connected before the start-up load, as OpenLatestProject opens the project only by way of
    // sig_openProj.
    connect(formHome, &FormHome::sig_openProj, this, &MainWindow::homePageOpenProj);
    connect(g_formMcuSel, &FormMcuSel::sig_selected, this, &MainWindow::selected2NewProj);
    connect(formEdit, &FormEdit::startBuild, this, [this] { SetBuildActionsEnabled(false); });
    connect(formEdit, &FormEdit::endBuild, this, [this] { SetBuildActionsEnabled(true); });

    if (!path.isEmpty()) {
        OpenProj(path);
    } else if (noRecent) {
        qInfo("no-recent: 跳过自动加载最近工程");
    } else {
        // latest is the first path in the settings and is only logged; opening is the first one
        // whose file exists, which is what OpenLatestProject takes. With a deleted first project
        // the two differ.
        const QString latest = recentFileActs[0]->data().toString();
        const QString opening = formHome->Records().isEmpty() ? QString() : formHome->Records().first().path;
        if (!opening.isEmpty() && UnfinishedAutoLoad() == opening) {
            // Trying again could end this start the same way, and every start after it.
            MarkAutoLoad(QString());
            const QString text = tr("上次启动时自动加载最近工程未能完成，本次不再自动加载：\n%1\n该工程仍在最近工程列表中。")
                                     .arg(opening);
            if (headless)
                qWarning("%s", text.toLocal8Bit().constData());
            else
                Prompt::Warning(this, tr("提示"), text, QMessageBox::Ok);
        } else {
            if (!latest.isEmpty())
                qInfo("自动加载最近工程: %s", latest.toLocal8Bit().constData());
            // The connections are direct, so OpenLatestProject returns only after the load has
            // ended, well or badly, and the mark is cleared in both cases. Only a run that ends in
            // between leaves it behind.
            MarkAutoLoad(opening);
            formHome->OpenLatestProject();
            MarkAutoLoad(QString());
            // OpenProj sets projPath only after a successful load, so an empty one here means
            // failure or an empty list.
            if (projPath.isEmpty())
                qWarning("自动加载最近工程失败，当前无已打开工程");
        }
    }
}

// Does not ask first: homePageOpenProj and NewProj call MaySetProjectAside before they get here.
// projPath is emptied before UpdateWindowTitle, which would otherwise keep the old path in the
// title.
void MainWindow::CloseProject()
{
    projPath.clear();
    curMcu = nullptr;
    UpdateWindowTitle();
    formGPIO->ClearMCU();
    formGenerate->ClearForm();
    formEdit->DeInit();
    g_formMcuSel->Reset();
    ShowMcuStatus(QString());
    UpdateSaveActions();
}

bool MainWindow::OpenProj(const QString &path)
{
    // The old project is closed before the new one is read, so a failed load does not bring the
    // old one back.
    CloseProject();
    if (LoadProj(path)) {
        projPath = path;
        UpdateWindowTitle();
        AddRecentProject();
        updateRecentFileActions();
        return true;
    }
    if (!EditTool::IsSilentMode()) {
        QString text = tr("打开项目配置文件失败！");
        if (!loadError.isEmpty())
            text += QLatin1Char('\n') + loadError;
        if (headless) {
            // Nobody could answer a box in headless mode: the failure goes to the log and stderr.
            qWarning("%s", text.toLocal8Bit().constData());
        } else {
            Prompt::Warning(this, tr("错误"), text, QMessageBox::Ok);
        }
    }
    return false;
}

void MainWindow::homePageOpenProj(QString path)
{
    if (MaySetProjectAside())
        OpenProj(path);
}

void MainWindow::selected2NewProj(QString seriesName, QString mcuName)
{
    NewProj(seriesName, mcuName);
}

QString MainWindow::SaveProjAs()
{
    QString path = Prompt::Current().SaveFileName(this, tr("保存"), QString(),
                                                  QStringLiteral("*.pinproj (*.pinproj *.*)"));
    if (path.isEmpty())
        return QString();
    if (!path.endsWith(QLatin1String(".pinproj")))
        path += QLatin1String(".pinproj");
    SaveProj(path);
    return path;
}

// Both questions come before CloseProject, so declining either leaves the open project alone. The
// file is saved once to find out whether the path can be written, and again when the generator
// settings and the MCU are in place.
void MainWindow::NewProj(const QString &seriesName, const QString &mcuName)
{
    if (!MaySetProjectAside())
        return;
    QString path = Prompt::Current().SaveFileName(this, tr("新建配置文件-选择存储路径"), QString(),
                                                  QStringLiteral("*.pinproj (*.pinproj)"));
    if (path.isEmpty())
        return;

    CloseProject();
    if (!path.endsWith(QLatin1String(".pinproj")))
        path += QLatin1String(".pinproj");
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Set after CloseProject, which empties it.
    projPath = path;

    const bool ok = SaveProj(projPath);
    UpdateWindowTitle();
    AddRecentProject();
    updateRecentFileActions();

    const QFileInfo info(projPath);
    GenSettings gen;
    // D:/w/demo.v2.pinproj gives the name demo, cut at the first dot, and the folder D:/w/ with
    // its closing slash.
    gen.projName = info.fileName().section(QLatin1Char('.'), 0, 0);
    gen.projDir = info.absolutePath().replace(QLatin1Char('\\'), QLatin1Char('/')) + QLatin1Char('/');
    gen.Normalize();
    formGenerate->ShowSettings(gen);

    if (ok) {
        if (SelectMcu(seriesName, mcuName))
            TrayMessageDlg::showTip(tr("提示"), tr("MCU型号已选择: %1").arg(mcuName), 2, true);
        SaveProj(QString());
        docks[1]->raise();
    } else {
        Prompt::Information(this, tr("提示"), tr("新建配置失败-") + projPath);
    }
}

bool MainWindow::SelectMcu(const QString &seriesName, const QString &mcuName)
{
    MCUModel *mcu = FindMcu(seriesName, mcuName);
    if (!mcu) {
        ShowMcuStatus(QString());
        return false;
    }
    // Set before the pages are told, since CurrentSeriesName reads the series from curMcu.
    curMcu = mcu;
    UpdateSaveActions();
    formGPIO->SetMCU(mcu);
    formGenerate->SetMcuText(CurrentSeriesName());
    editConfig.chipIndex = ChipIndexOfSeries(CurrentSeriesName());
    docks[1]->raise();
    // The database's own name is shown, which can differ from mcuName after a tolerant match.
    ShowMcuStatus(mcu->name);
    return true;
}

// The bare name is kept next to the finished text: event() puts the text back after a status tip,
// changeEvent builds it anew from the name in another language.
void MainWindow::ShowMcuStatus(const QString &mcuName)
{
    statusMcuName = mcuName;
    mcuStatus = mcuName.isEmpty() ? tr("已选择MCU: 无") : tr("已选择MCU: ") + mcuName;
    statusBar()->showMessage(mcuStatus);
}

void MainWindow::AddRecentProject()
{
    if (projPath.isEmpty())
        return;
    QStringList list = ReadRecentProjects();
    // Removing before prepending moves a known path to the front without a duplicate: A, B, C with
    // C opened becomes C, A, B. Beyond MaxRecentFiles the oldest fall off the end.
    list.removeAll(projPath);
    list.prepend(projPath);
    while (list.size() > MaxRecentFiles)
        list.removeLast();
    WriteRecentProjects(list);
}

void MainWindow::updateRecentFileActions()
{
    const QStringList list = ReadRecentProjects();
    const int shown = qMin(list.size(), int(MaxRecentFiles));
    for (int i = 0; i < MaxRecentFiles; ++i) {
        QAction *act = recentFileActs[i];
        if (i < shown) {
            act->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(list.at(i)));
            act->setData(list.at(i));
            act->setVisible(true);
        } else {
            act->setVisible(false);
        }
    }
    // The home page lists the same projects.
    if (formHome)
        formHome->RefreshRecentProjects();
}

void MainWindow::openRecentFile()
{
    // sender() is set only while a signal is being handled, so a direct call does nothing.
    auto *act = qobject_cast<QAction *>(sender());
    if (!act)
        return;
    const QString path = act->data().toString();
    if (path.isEmpty() || !MaySetProjectAside())
        return;
    if (LoadProj(path)) {
        UpdateWindowTitle();
        AddRecentProject();
        updateRecentFileActions();
        return;
    }
    if (Prompt::Question(this, tr("提示"), tr("配置加载失败，是否从最近工程中删除?"))
        != QMessageBox::Yes)
        return;
    QStringList list = ReadRecentProjects();
    list.removeAll(path);
    WriteRecentProjects(list);
    updateRecentFileActions();
}

void MainWindow::UpdateWindowTitle()
{
    setWindowTitle(kAppName + QLatin1Char(' ') + PinwrightVersion() + QLatin1Char(' ') + projPath);
}

void MainWindow::TogglePinOnTop()
{
    const QPixmap pixmap = QIcon(QStringLiteral(":/images/tuding.png")).pixmap(20, 20);
    if (!pinnedOnTop) {
        setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
        ui->actiontop->setText(tr("取消置顶"));
        ui->actiontop->setIcon(QIcon(QIcon(pixmap).pixmap(20, 20, QIcon::Disabled)));
    } else {
        setWindowFlags(Qt::WindowFlags());
        ui->actiontop->setText(tr("置顶"));
        ui->actiontop->setIcon(QIcon(pixmap));
    }
    ApplyMenuKeys(*ui);
    pinnedOnTop = !pinnedOnTop;
    // setWindowFlags hides the window, so it has to be shown again.
    show();
}

// Without a translator the Chinese source texts show, so 1 installs the English one and any other
// value removes it. Either change makes Qt send LanguageChange, which changeEvent answers.
void MainWindow::SetLanguage(int lang)
{
    CTranslations::LoadTranslations(lang);
    if (lang == 1) {
        translator.load(QStringLiteral(":/pinwright_en"));
        QCoreApplication::installTranslator(&translator);
    } else {
        QCoreApplication::removeTranslator(&translator);
    }
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        ApplyMenuKeys(*ui);
        // The two calls above can give the keys back to the menu actions, so they are taken away
        // again while the editor is in front.
        if (editorKeysLeft)
            LeaveKeysToEditor(true);
        UpdateWindowTitle();
        for (int i = 0; i < 4; ++i) {
            if (docks[i])
                docks[i]->setWindowTitle(tr(PageNameList.at(i).toUtf8().constData()));
        }
        if (!mcuStatus.isEmpty())
            ShowMcuStatus(statusMcuName);
    }
}

void MainWindow::LeaveKeysToEditor(bool leave)
{
    // The code editing page saves and finds with the same keys; Qt acts on neither of two
    // shortcuts that share a key.
    for (QAction *action : {ui->actionsave, ui->actionfind}) {
        // An empty shortcut is not stored, so a second call with true cannot overwrite the kept
        // key; take() likewise makes a second return do nothing.
        if (leave && !action->shortcut().isEmpty()) {
            keysLeftToEditor.insert(action, action->shortcut());
            action->setShortcut(QKeySequence());
        } else if (!leave && keysLeftToEditor.contains(action)) {
            action->setShortcut(keysLeftToEditor.take(action));
        }
    }
    editorKeysLeft = leave;
}

bool MainWindow::event(QEvent *event)
{
    // The base class writes the tip to the status bar first; an MCU text shown before that would
    // be overwritten.
    const bool handled = QMainWindow::event(event);
    // The status tip of a menu entry or tool button takes the bar while the pointer is on it and
    // leaves it empty afterwards; the MCU text comes back then.
    if (event->type() == QEvent::StatusTip && static_cast<QStatusTipEvent *>(event)->tip().isEmpty()
        && !mcuStatus.isEmpty())
        statusBar()->showMessage(mcuStatus);
    return handled;
}

void MainWindow::customEvent(QEvent *event)
{
    if (int(event->type()) == MainClockChangedEvent && formGPIO)
        formGPIO->NotifyClockChanged();
}

void MainWindow::dockVisibilityChanged(bool visible)
{
    // A tab switch reports the page left as well as the page shown; only the latter counts.
    if (!visible)
        return;
    auto *dock = qobject_cast<QDockWidget *>(sender());
    if (!dock)
        return;
    if (formEdit && dock->widget() == formEdit) {
        qDebug("show formEdit");
        // The settings are read from the generate page whenever the editor is shown, so changes
        // made there reach it.
        GenSettings gen;
        formGenerate->ReadSettings(gen);
        formEdit->CreateProjRoot(gen.projDir, gen.projName, gen.ide);
        ui->toolBar_2->show();
        ui->menuedit->setEnabled(true);
        LeaveKeysToEditor(true);
        return;
    }
    ui->toolBar_2->hide();
    ui->menuedit->setEnabled(false);
    LeaveKeysToEditor(false);
    if (formGenerate && dock->widget() == formGenerate)
        formGenerate->SyncPlatformCheck();
}
