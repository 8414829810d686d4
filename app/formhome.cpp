/*
 * Turns a double click on a recent project, a double click on a watched CustomLabel and a dropped
 * .pinproj file into sig_openProj with the project's path. The recent paths go from the settings
 * through records into the tree, where column 0 keeps the full path as its tool tip for the double
 * click to read back. OpenLatestProject replays that double click on the first row, so the list
 * has to be loaded and the signal connected before it is called.
 */
#include "formhome.h"

#include "ui_formhome.h"

#include "app/formmcusel.h"

#include "customlabel.h"
#include "pubactions.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QMimeData>
#include <QUrl>

namespace {

const QString kIni = QStringLiteral("pinwright.ini");
const QString kToolsPath = QStringLiteral("/index.php/Tools/");
// The maker's web site; group TOOLS, key SITE of the settings file names another one.
const QString kDefaultSite = QStringLiteral("https://www.zqv-mcu.example");

// The first dropped or dragged URL that names a local project file, else an empty text.
QString FirstProjectFile(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return QString();
    for (const QUrl &url : data->urls()) {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        // Judged by the suffix alone, in any letter case; whether the file exists is not checked
        // here.
        if (path.endsWith(QLatin1String(".pinproj"), Qt::CaseInsensitive))
            return path;
    }
    return QString();
}

} // namespace

// A bare host gets https in front. A port is kept, while a path, query or fragment in the site is
// replaced, so a host followed by /a?b=1 ends at kToolsPath with no query. An empty site takes the
// default silently, any other unusable one with a warning.
QUrl ToolsPageUrl(const QString &site)
{
    QString text = site.trimmed();
    if (!text.isEmpty() && !text.contains(QLatin1String("://")))
        text.prepend(QLatin1String("https://"));
    QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // Only a web address may reach the desktop's URL handler, never a file or a program.
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("https") && scheme != QLatin1String("http"))) {
        if (!site.isEmpty())
            qWarning("TOOLS/SITE is no web address, using the default: %s", site.toLocal8Bit().constData());
        url = QUrl(kDefaultSite);
    }
    url.setPath(kToolsPath);
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}

FormHome::FormHome(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui_FormHome)
{
    ui->setupUi(this);

    ui->btn_example->setEnabled(false);
    const QString noBorder = QStringLiteral("QGroupBox {border: 0px solid transparent;}");
    ui->groupBox_proj->setStyleSheet(noBorder);
    ui->groupBox_right1->setStyleSheet(noBorder);
    ui->groupBox_right2->setStyleSheet(noBorder);
    ui->frame_vizmora->setStyleSheet(QStringLiteral("image: url(:/images/vizmora.jpg)"));
    ui->frame_sparvane->setStyleSheet(QStringLiteral("image: url(:/images/sparvane.jpg)"));
    SetToolTips();

    QTreeWidget *tree = ui->proj_treewidget;
    tree->setColumnCount(2);
    tree->setRootIsDecorated(false);
    tree->header()->setSectionResizeMode(QHeaderView::Stretch);
    tree->setStyleSheet(QStringLiteral("QTreeView::item{margin:5px;}"));
    connect(tree, &QTreeWidget::itemDoubleClicked, this, &FormHome::proj_DoubleClicked);

    setAcceptDrops(true);
}

FormHome::~FormHome()
{
    delete ui;
}

void FormHome::LoadRecentProjects()
{
    // The tree always mirrors the record list, even when this is called twice without a refresh.
    records.clear();
    ui->proj_treewidget->clear();
    const QStringList paths = CPubActions(false).GetStringList(QStringLiteral("RECENT"), QStringLiteral("PROJECTS"),
                                                               QStringList(), kIni);
    for (const QString &path : paths) {
        const QFileInfo info(path);
        // Missing files are only hidden here; the list in the settings keeps them.
        if (!info.isFile())
            continue;
        records.append(RecentProjectRecord{path, info.lastModified().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"))});
    }

    const QFont nameFont(QStringLiteral("Arial"), 12);
    QFont timeFont(QStringLiteral("Microsoft YaHei"), 8);
    timeFont.setItalic(true);
    for (const RecentProjectRecord &record : records) {
        auto *item = new QTreeWidgetItem(ui->proj_treewidget);
        // D:/work/a.pinproj shows as a.pinproj; without a slash lastIndexOf gives -1, so mid(0)
        // keeps the whole text.
        item->setText(0, record.path.mid(record.path.lastIndexOf(QLatin1Char('/')) + 1));
        item->setIcon(0, QIcon(QStringLiteral(":/images/sparvane.ico")));
        item->setFont(0, nameFont);
        item->setToolTip(0, record.path);
        item->setText(1, record.modified);
        item->setFont(1, timeFont);
    }
}

void FormHome::RefreshRecentProjects()
{
    ui->proj_treewidget->clear();
    LoadRecentProjects();
}

// The emitted signal runs proj_DoubleClicked before emit returns, so a directly connected receiver
// of sig_openProj has finished by then; MainWindow::InitPages relies on that. The first row is the
// first listed project whose file exists; an empty tree does nothing.
void FormHome::OpenLatestProject()
{
    if (QTreeWidgetItem *first = ui->proj_treewidget->topLevelItem(0))
        emit ui->proj_treewidget->itemDoubleClicked(first, 0);
}

void FormHome::on_btn_mcuSelector_clicked()
{
    // g_formMcuSel is created after this page, so it can still be null. window() gives the
    // top-level window, over which the selector is centred, rather than this page inside its dock.
    if (g_formMcuSel)
        g_formMcuSel->ShowOver(window());
}

void FormHome::proj_DoubleClicked(QTreeWidgetItem *pItem, int column)
{
    // Only the name column opens a project; a double click on the time in column 1 does nothing.
    if (!pItem || column > 0)
        return;
    emit sig_openProj(pItem->toolTip(0));
}

void FormHome::on_vizmora_down_clicked()
{
    OpenToolsPage();
}

void FormHome::on_sparvane_down_clicked()
{
    OpenToolsPage();
}

void FormHome::OpenToolsPage()
{
    const QString site = CPubActions(false).GetString(QStringLiteral("TOOLS"), QStringLiteral("SITE"), QString(), kIni);
    QDesktopServices::openUrl(ToolsPageUrl(site));
}

void FormHome::SetToolTips()
{
    ui->btn_example->setToolTip(tr("等待后续更新"));
    ui->frame_vizmora->setToolTip(tr("ZQV_MCU 可视化调试工具"));
    ui->frame_sparvane->setToolTip(tr("ZQV_MCU FLASH数据读写工具"));
}

// Sees only objects on which this page was installed as event filter. The base class result is
// returned after the signal, so the label still gets its double click.
bool FormHome::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (auto *label = qobject_cast<CustomLabel *>(watched))
            emit sig_openProj(label->GetTag());
    }
    return QWidget::eventFilter(watched, event);
}

void FormHome::dragEnterEvent(QDragEnterEvent *event)
{
    if (FirstProjectFile(event->mimeData()).isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void FormHome::dropEvent(QDropEvent *event)
{
    const QString path = FirstProjectFile(event->mimeData());
    if (path.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    emit sig_openProj(path);
}

// The tool tips are set from code, so they are set again after retranslateUi; the rows hold only
// names, paths and times and need no translation.
void FormHome::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        SetToolTips();
    }
    QWidget::changeEvent(event);
}
