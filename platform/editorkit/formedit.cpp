/*
 * Runs the code editing page: a project file tree, editor tabs, a find bar, and output and search
 * result panes. CreateProjRoot sets the project and fills the tree; tree clicks, search hits and
 * history steps all end in OpenFile, which keeps one tab per path. A file watcher reloads
 * unmodified editors when their file changes on disk. Builds save the editors and then run make as
 * a queue of steps, each started when the previous one ends. Messages go to the output pane, and
 * Notice adds a message box unless silent mode is on.
 */
#include "formedit.h"
#include "codeeditor.h"
#include "edittool.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCodec>
#include <QThread>
#include <QToolButton>
#include <QSet>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace {

// Both trees keep an item's absolute path under this role; search results also carry a line
// number, counted from 1, under the next one.
constexpr int kPathRole = Qt::UserRole;
constexpr int kLineRole = Qt::UserRole + 1;
constexpr int kMaxTreeEntries = 20000;    // a stray huge folder must not freeze the page
// 8 << 20 is 8,388,608 bytes; a file of exactly that size is still accepted.
constexpr qint64 kMaxFileSize = 8 << 20;  // bigger files are not for this editor
constexpr int kMaxFindResults = 5000;

// Judges by a zero byte in the first 8192 bytes. A file that cannot be opened is not called
// binary, so that OpenFile goes on to Load and reports the real error.
bool LooksBinary(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(8192);
    if (head.startsWith("\xFF\xFE") || head.startsWith("\xFE\xFF"))
        return false; // UTF-16 text has zero bytes of its own
    return head.contains('\0');
}

} // namespace

FormEdit::FormEdit(QWidget *parent)
    : QWidget(parent),
      m_tree(new QTreeWidget(this)),
      m_tabs(new QTabWidget(this)),
      m_bottom(new QTabWidget(this)),
      m_output(new QPlainTextEdit(this)),
      m_results(new QTreeWidget(this)),
      m_findBar(new QWidget(this)),
      m_findEdit(new QLineEdit(m_findBar)),
      m_findStatus(new QLabel(m_findBar)),
      m_watcher(new QFileSystemWatcher(this))
{
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &FormEdit::OnFileChanged);
    setObjectName(QStringLiteral("FormEdit"));

    m_tree->setObjectName(QStringLiteral("treeFiles"));
    m_tree->setUniformRowHeights(true);
    connect(m_tree, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) { OnTreeActivated(item); });
    // A double click may raise both signals; once the file is open, the second call finds its tab
    // and just brings it forward.
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) { OnTreeActivated(item); });

    m_tabs->setObjectName(QStringLiteral("tabEditors"));
    m_tabs->setTabsClosable(true);
    m_tabs->setMovable(true);
    m_tabs->setDocumentMode(true);
    connect(m_tabs, &QTabWidget::tabCloseRequested, this, [this](int index) { CloseTab(index, true); });

    // Find bar, shown by the find action.
    m_findEdit->setObjectName(QStringLiteral("editFind"));
    auto *next = m_findNextButton = new QPushButton(m_findBar);
    auto *prev = m_findPrevButton = new QPushButton(m_findBar);
    auto *all = m_findAllButton = new QPushButton(m_findBar);
    auto *close = new QToolButton(m_findBar);
    close->setText(QStringLiteral("×"));
    auto *findLayout = new QHBoxLayout(m_findBar);
    findLayout->setContentsMargins(4, 2, 4, 2);
    findLayout->addWidget(m_findLabel = new QLabel(m_findBar));
    findLayout->addWidget(m_findEdit, 1);
    findLayout->addWidget(next);
    findLayout->addWidget(prev);
    findLayout->addWidget(all);
    findLayout->addWidget(m_findStatus);
    findLayout->addWidget(close);
    m_findBar->hide();
    connect(m_findEdit, &QLineEdit::returnPressed, this, [this] { FindNext(); });
    connect(next, &QPushButton::clicked, this, [this] { FindNext(); });
    connect(prev, &QPushButton::clicked, this, [this] { FindNext(true); });
    connect(all, &QPushButton::clicked, this, &FormEdit::FindInProject);
    connect(close, &QToolButton::clicked, m_findBar, &QWidget::hide);

    m_output->setObjectName(QStringLiteral("editOutput"));
    m_output->setReadOnly(true);
    m_output->setMaximumBlockCount(20000);
    m_results->setObjectName(QStringLiteral("treeFindResults"));
    m_results->setColumnCount(3);
    m_results->setRootIsDecorated(false);
    m_results->setUniformRowHeights(true);
    // The position being left is stored before the jump, so that going back returns to it.
    connect(m_results, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) {
        RememberCurrent();
        JumpTo({item->data(0, kPathRole).toString(), item->data(0, kLineRole).toInt()});
    });
    // RetranslateUi addresses these tabs as 0 for output and 1 for results, so they must be added
    // in this order and before it is called.
    m_bottom->addTab(m_output, QString());
    m_bottom->addTab(m_results, QString());
    RetranslateUi();

    auto *editorColumn = new QWidget(this);
    auto *editorLayout = new QVBoxLayout(editorColumn);
    editorLayout->setContentsMargins(0, 0, 0, 0);
    editorLayout->setSpacing(0);
    editorLayout->addWidget(m_tabs, 1);
    editorLayout->addWidget(m_findBar);

    auto *vertical = new QSplitter(Qt::Vertical, this);
    vertical->addWidget(editorColumn);
    vertical->addWidget(m_bottom);
    vertical->setStretchFactor(0, 4);
    vertical->setStretchFactor(1, 1);
    vertical->setSizes({480, 160});
    auto *horizontal = new QSplitter(Qt::Horizontal, this);
    horizontal->addWidget(m_tree);
    horizontal->addWidget(vertical);
    horizontal->setStretchFactor(0, 1);
    horizontal->setStretchFactor(1, 4);
    horizontal->setSizes({200, 800});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(horizontal);

    auto *save = new QShortcut(QKeySequence::Save, this);
    // The shortcut works while the focus is inside this page and leaves the same keys free for
    // other pages.
    save->setContext(Qt::WidgetWithChildrenShortcut);
    connect(save, &QShortcut::activated, this, [this] {
        if (CodeEditor *editor = CurrentEditor()) {
            QString error;
            if (editor->Save(&error))
                UpdateTabTitle(editor);
            else
                Notice(tr("保存文件失败: %1\n%2").arg(editor->Path(), error));
        }
    });
    // The main window is never destroyed, so editors would die unsaved with the process.
    if (QCoreApplication::instance())
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &FormEdit::SaveAll);
    auto *find = new QShortcut(QKeySequence::Find, this);
    find->setContext(Qt::WidgetWithChildrenShortcut);
    connect(find, &QShortcut::activated, this, &FormEdit::ShowFindBar);
}

// The process is a child object and would be destroyed after this class's own members.
// Disconnecting first keeps its finished signal from running handlers on a half-destroyed page;
// the wait for the killed process is limited to two seconds.
FormEdit::~FormEdit()
{
    if (m_build && m_build->state() != QProcess::NotRunning) {
        m_build->disconnect(this);
        m_build->kill();
        m_build->waitForFinished(2000);
    }
}

// Sets every text that depends on the language, at construction and again on a language change. A
// negative m_resultCount means no search has been made, so the tab shows no number.
void FormEdit::RetranslateUi()
{
    m_tree->setHeaderLabel(tr("工程文件"));
    m_findEdit->setPlaceholderText(tr("查找内容"));
    m_findNextButton->setText(tr("查找下一个"));
    m_findPrevButton->setText(tr("查找上一个"));
    m_findAllButton->setText(tr("查找全部"));
    m_findLabel->setText(tr("查找:"));
    m_results->setHeaderLabels({tr("文件"), tr("行"), tr("内容")});
    m_bottom->setTabText(0, tr("输出"));
    m_bottom->setTabText(1, m_resultCount < 0 ? tr("查找结果") : tr("查找结果 (%1)").arg(m_resultCount));
}

void FormEdit::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    QWidget::changeEvent(event);
}

// The pointer is kept, not copied or owned: the settings dialog writes through it, so the object
// must outlive its use here.
void FormEdit::InitEditConfig(EditConfig *config)
{
    m_config = config;
}

// The order is part of the stored settings, since EditConfig::link holds an index into this list:
// 0 is SWD and 1 is JTAG.
QStringList FormEdit::LinkNames()
{
    return {QStringLiteral("SWD"), QStringLiteral("JTAG")};
}

void FormEdit::CreateProjRoot(const QString &projDir, const QString &projName, const QString &ide)
{
    // Normalised so that different spellings of one folder, such as with and without a trailing
    // slash, compare equal below.
    const QString dir = projDir.isEmpty() ? QString() : QDir::cleanPath(QDir::fromNativeSeparators(projDir));
    // The page is shown again and again for the same project: keep its editors and only
    // bring the tree up to date (a generation run may have added files).
    const bool same = dir == m_projDir && projName == m_projName && ide == m_ide;
    if (!same && !m_projDir.isEmpty())
        DeInit();
    m_projDir = dir;
    m_projName = projName;
    m_ide = ide;
    PopulateTree();
}

// Modified files are saved, not discarded; a tab whose save fails stays open. The result count is
// reset before RetranslateUi so that the tab title loses its number.
void FormEdit::DeInit()
{
    CloseAllEditors();
    m_tree->clear();
    m_results->clear();
    m_resultCount = -1;
    RetranslateUi();
    m_history.clear();
    m_historyPos = -1;
    m_projDir.clear();
    m_projName.clear();
    m_ide.clear();
}

// Rebuilding deletes every item, so the expanded folders are remembered by path first and opened
// again afterwards. Folders that have gone are simply not matched.
void FormEdit::PopulateTree()
{
    QSet<QString> expanded;
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        if ((*it)->isExpanded())
            expanded.insert((*it)->data(0, kPathRole).toString());
    m_tree->clear();
    if (m_projDir.isEmpty() || !QFileInfo(m_projDir).isDir())
        return;
    auto *root = new QTreeWidgetItem(m_tree, {m_projName.isEmpty() ? QFileInfo(m_projDir).fileName() : m_projName});
    root->setData(0, kPathRole, m_projDir);
    root->setToolTip(0, m_projDir);
    // Passed by reference through the whole recursion, so the limit holds for the entire tree and
    // not for each folder.
    int budget = kMaxTreeEntries;
    AddDirectory(root, m_projDir, 0, budget);
    root->setExpanded(true);
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        if (expanded.contains((*it)->data(0, kPathRole).toString()))
            (*it)->setExpanded(true);
}

void FormEdit::AddDirectory(QTreeWidgetItem *parent, const QString &dir, int depth, int &budget)
{
    // The project folder's own entries are depth 0, so 17 levels are listed at most.
    if (depth > 16)
        return;
    QDir d(dir);
    const QFileInfoList entries =
        d.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::DirsFirst | QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &info : entries) {
        if (--budget < 0)
            return;
        if (info.isSymLink() && info.isDir())
            continue; // a link back up the tree would never end
        auto *item = new QTreeWidgetItem(parent, {info.fileName()});
        item->setData(0, kPathRole, info.absoluteFilePath());
        if (info.isDir())
            AddDirectory(item, info.absoluteFilePath(), depth + 1, budget);
    }
}

void FormEdit::OnTreeActivated(QTreeWidgetItem *item)
{
    const QString path = item ? item->data(0, kPathRole).toString() : QString();
    if (path.isEmpty() || QFileInfo(path).isDir())
        return;
    RememberCurrent();
    OpenFile(path);
}

// Editors store absolute paths, so the wanted path is made absolute too; a relative path then
// finds the same tab. Symbolic links are not resolved.
CodeEditor *FormEdit::EditorFor(const QString &path) const
{
    const QString wanted = QFileInfo(path).absoluteFilePath();
    for (int i = 0; i < m_tabs->count(); ++i)
        if (auto *editor = qobject_cast<CodeEditor *>(m_tabs->widget(i)))
            if (editor->Path() == wanted)
                return editor;
    return nullptr;
}

bool FormEdit::OpenFile(const QString &path, int line)
{
    CodeEditor *editor = EditorFor(path);
    if (!editor) {
        const QFileInfo info(path);
        if (!info.isFile()) {
            Notice(tr("文件不存在: %1").arg(path));
            return false;
        }
        if (info.size() > kMaxFileSize || LooksBinary(path)) {
            Notice(tr("不是可编辑的文本文件: %1").arg(path));
            return false;
        }
        editor = new CodeEditor(m_tabs);
        QString error;
        if (!editor->Load(path, &error)) {
            delete editor;
            Notice(tr("打开文件失败: %1\n%2").arg(path, error));
            return false;
        }
        // Watched after a successful load; CloseTab takes the path out again.
        m_watcher->addPath(editor->Path());
        const int index = m_tabs->addTab(editor, info.fileName());
        m_tabs->setTabToolTip(index, editor->Path());
        connect(editor->document(), &QTextDocument::modificationChanged, this, [this, editor] { UpdateTabTitle(editor); });
        // A newly opened file becomes the newest history entry and drops those ahead of the
        // current position. With A, B, C and the position on A, opening D leaves A, D. If the
        // current entry already names this file, as when GoHistory reopens a closed tab, the
        // history is left alone.
        if (m_history.isEmpty() || m_history.value(m_historyPos).path != editor->Path()) {
            m_history = m_history.mid(0, m_historyPos + 1);
            m_history.append({editor->Path(), line > 0 ? line : 1});
            m_historyPos = m_history.size() - 1;
        }
    }
    m_tabs->setCurrentWidget(editor);
    if (line > 0)
        editor->GoToLine(line);
    editor->setFocus();
    return true;
}

CodeEditor *FormEdit::CurrentEditor() const
{
    return qobject_cast<CodeEditor *>(m_tabs->currentWidget());
}

QStringList FormEdit::OpenFiles() const
{
    QStringList files;
    for (int i = 0; i < m_tabs->count(); ++i)
        if (auto *editor = qobject_cast<CodeEditor *>(m_tabs->widget(i)))
            files.append(editor->Path());
    return files;
}

void FormEdit::UpdateTabTitle(CodeEditor *editor)
{
    // Looked up each time, because tabs can be dragged and closing one shifts the others.
    const int index = m_tabs->indexOf(editor);
    if (index < 0)
        return;
    const QString name = QFileInfo(editor->Path()).fileName();
    m_tabs->setTabText(index, editor->document()->isModified() ? name + QStringLiteral(" *") : name);
}

// Returns true when the tab is gone. Without asking, or in silent mode, a modified file is saved
// as if the user had chosen to save; a cancelled question or a failed save keeps the tab.
bool FormEdit::CloseTab(int index, bool ask)
{
    auto *editor = qobject_cast<CodeEditor *>(m_tabs->widget(index));
    if (!editor)
        return false;
    if (editor->document()->isModified()) {
        QMessageBox::StandardButton answer = QMessageBox::Save;
        if (ask && !EditTool::IsSilentMode())
            answer = QMessageBox::question(this, tr("提示"),
                                           tr("文件已修改，是否保存?\n%1").arg(editor->Path()),
                                           QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
        if (answer == QMessageBox::Cancel)
            return false;
        if (answer == QMessageBox::Save) {
            QString error;
            if (!editor->Save(&error)) {
                // The tab stays: closing it would throw the user's edits away.
                if (ask)
                    Notice(tr("保存文件失败: %1\n%2").arg(editor->Path(), error));
                else
                    AppendOutput(tr("保存文件失败: %1 (%2)").arg(editor->Path(), error));
                return false;
            }
        }
    }
    m_watcher->removePath(editor->Path());
    // removeTab takes the page out of the tab widget without deleting it, so the editor is deleted
    // separately.
    m_tabs->removeTab(index);
    delete editor;
    return true;
}

// Tells outside changes from the editor's own saves by content: after Save the digest matches the
// file and nothing happens. A deleted file leaves its tab and text in place.
void FormEdit::OnFileChanged(const QString &path)
{
    // A file replaced by rename drops out of the watch list; keep following it.
    if (QFileInfo::exists(path) && !m_watcher->files().contains(path))
        m_watcher->addPath(path);
    CodeEditor *editor = EditorFor(path);
    if (!editor || !QFileInfo::exists(path) || !editor->DiskChanged())
        return; // our own save, or nothing to show yet
    // Unsaved edits win over the new disk content; the user gets a warning and no reload.
    if (editor->document()->isModified()) {
        AppendOutput(tr("文件已在外部修改，保存将覆盖外部的修改: %1").arg(path));
        return;
    }
    QString error;
    if (editor->Reload(&error))
        AppendOutput(tr("文件已在外部修改，已重新载入: %1").arg(path));
    else
        AppendOutput(tr("重新载入文件失败: %1 (%2)").arg(path, error));
}

// Tries every modified editor even after one fails, and returns false if any did. Failures go to
// the output pane, never to a message box, as this also runs while the program is quitting.
bool FormEdit::SaveAll()
{
    bool ok = true;
    for (int i = 0; i < m_tabs->count(); ++i) {
        auto *editor = qobject_cast<CodeEditor *>(m_tabs->widget(i));
        if (!editor || !editor->document()->isModified())
            continue;
        QString error;
        if (editor->Save(&error)) {
            UpdateTabTitle(editor);
        } else {
            ok = false;
            AppendOutput(tr("保存文件失败: %1 (%2)").arg(editor->Path(), error));
        }
    }
    return ok;
}

// Runs from the last tab to the first, so removing one does not shift the indexes still to be
// visited.
void FormEdit::CloseAllEditors()
{
    // Closing without asking: the caller (a generation run, closing the project) cannot
    // wait for an answer, and saving keeps the user's edits.
    for (int i = m_tabs->count() - 1; i >= 0; --i)
        CloseTab(i, false);
}

// Call it before moving elsewhere. It refreshes the line of the current history entry if that
// entry belongs to the visible file; after a manual switch to another tab the entry keeps its old
// line.
void FormEdit::RememberCurrent()
{
    CodeEditor *editor = CurrentEditor();
    if (!editor || m_historyPos < 0 || m_historyPos >= m_history.size())
        return;
    if (m_history[m_historyPos].path == editor->Path())
        m_history[m_historyPos].line = editor->CurrentLine();
}

// Opens the place first and records it only on success. If OpenFile has just added an entry for
// this file, or the current entry already names it, only the line is updated; a jump to another
// open file cuts the forward entries and adds a new one.
void FormEdit::JumpTo(const Location &loc)
{
    if (!OpenFile(loc.path, loc.line))
        return;
    if (m_historyPos >= 0 && m_historyPos < m_history.size() && m_history[m_historyPos].path == loc.path) {
        m_history[m_historyPos].line = loc.line;
        return;
    }
    m_history = m_history.mid(0, m_historyPos + 1);
    m_history.append(loc);
    m_historyPos = m_history.size() - 1;
}

void FormEdit::GoHistory(int step)
{
    const int target = m_historyPos + step;
    if (target < 0 || target >= m_history.size())
        return;
    RememberCurrent();
    // Moved before OpenFile, so that reopening a closed file finds its own entry current and does
    // not cut off the forward history.
    m_historyPos = target;
    const Location loc = m_history[target];
    OpenFile(loc.path, loc.line);
}

// A selection within one line becomes the search text. In a selection over several lines the text
// contains paragraph separators, and it is not taken over.
void FormEdit::ShowFindBar()
{
    if (CodeEditor *editor = CurrentEditor()) {
        const QString selected = editor->textCursor().selectedText();
        if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator))
            m_findEdit->setText(selected);
    }
    m_findStatus->clear();
    m_findBar->show();
    m_findEdit->setFocus();
    m_findEdit->selectAll();
}

bool FormEdit::FindNext(bool backward)
{
    CodeEditor *editor = CurrentEditor();
    const QString text = m_findEdit->text();
    if (!editor || text.isEmpty())
        return false;
    // Case is ignored here, as FindCaseSensitively is not among the flags; FindInProject compares
    // with case.
    const QTextDocument::FindFlags flags = backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    if (editor->find(text, flags)) {
        m_findStatus->clear();
        return true;
    }
    // Wrap around once.
    QTextCursor cursor = editor->textCursor();
    // A backward search restarts from the end of the document, a forward one from its start.
    cursor.movePosition(backward ? QTextCursor::End : QTextCursor::Start);
    editor->setTextCursor(cursor);
    if (editor->find(text, flags)) {
        m_findStatus->setText(tr("已从头开始"));
        return true;
    }
    m_findStatus->setText(tr("未找到"));
    return false;
}

// Collects files from the tree and not from disk, so the tree's depth and count limits apply, and
// files added later appear after the next PopulateTree.
QStringList FormEdit::ProjectFiles() const
{
    QStringList files;
    QList<QTreeWidgetItem *> pending;
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
        pending.append(m_tree->topLevelItem(i));
    // Depth first, in tree order, so results come out as the tree lists them.
    while (!pending.isEmpty()) {
        QTreeWidgetItem *item = pending.takeFirst();
        const QString path = item->data(0, kPathRole).toString();
        // An empty folder has no children either, so the path is checked to be a file.
        if (item->childCount() == 0 && QFileInfo(path).isFile())
            files.append(path);
        // Children go to the front in reverse: for a and b, b is put in first and then a, so a is
        // taken next.
        for (int i = item->childCount() - 1; i >= 0; --i)
            pending.prepend(item->child(i));
    }
    return files;
}

// Lists each line that contains the find text, or the editor's selection when the find box is
// empty. A line with several hits appears once.
void FormEdit::FindInProject()
{
    QString text = m_findEdit->text();
    if (text.isEmpty())
        if (CodeEditor *editor = CurrentEditor())
            text = editor->textCursor().selectedText();
    m_results->clear();
    m_bottom->setCurrentWidget(m_results);
    if (text.isEmpty() || text.contains(QChar::ParagraphSeparator))
        return;
    m_findEdit->setText(text);
    int found = 0;
    for (const QString &path : ProjectFiles()) {
        QStringList lines;
        // An open file is searched in its editor, so unsaved edits are found and the line numbers
        // agree with what the jump shows.
        if (CodeEditor *open = EditorFor(path)) {
            lines = open->toPlainText().split(QLatin1Char('\n'));
        } else {
            const QFileInfo info(path);
            if (info.size() > kMaxFileSize || LooksBinary(path))
                continue;
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QByteArray data = file.readAll();
            QString decoded = EditTool::decodeData(data, EditTool::detectEncoding(data));
            // Same fallback as in CodeEditor::Load: bytes that failed to decode are searched as
            // UTF-8.
            if (decoded.isEmpty())
                decoded = QString::fromUtf8(data);
            lines = decoded.split(QLatin1Char('\n'));
        }
        for (int i = 0; i < lines.size() && found < kMaxFindResults; ++i) {
            if (!lines[i].contains(text))
                continue;
            // Files read from disk may keep a "\r" at each line end; trimming removes it along
            // with the indentation.
            auto *item = new QTreeWidgetItem(m_results, {QDir(m_projDir).relativeFilePath(path), QString::number(i + 1),
                                                         lines[i].trimmed()});
            item->setData(0, kPathRole, path);
            item->setData(0, kLineRole, i + 1);
            ++found;
        }
    }
    m_resultCount = found;
    m_bottom->setTabText(m_bottom->indexOf(m_results), tr("查找结果 (%1)").arg(found));
    m_results->resizeColumnToContents(0);
    m_results->resizeColumnToContents(1);
}

// The dialog edits copies in its widgets and writes them to the configuration after OK, so
// cancelling changes nothing.
void FormEdit::ShowEnvSettings()
{
    if (!m_config) {
        Notice(tr("编辑器未初始化配置。"));
        return;
    }
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("envSettingsDialog"));
    dialog.setWindowTitle(tr("环境设置"));
    auto *link = new QComboBox(&dialog);
    link->setObjectName(QStringLiteral("comboLink"));
    link->addItems(LinkNames());
    // A stored index outside the list is pulled to its nearest end: with two links, 5 selects 1
    // and -1 selects 0.
    link->setCurrentIndex(qBound(0, m_config->link, link->count() - 1));
    auto *clock = new QSpinBox(&dialog);
    clock->setObjectName(QStringLiteral("spinClock"));
    clock->setRange(0, 100000);
    clock->setSuffix(QStringLiteral(" kHz"));
    // Shown in place of the number at the range's minimum, so a clock of 0 reads as the default.
    clock->setSpecialValueText(tr("默认"));
    clock->setValue(qMax(0, m_config->clock));
    auto *erase = new QCheckBox(tr("下载前整片擦除"), &dialog);
    erase->setObjectName(QStringLiteral("checkEraseAll"));
    erase->setChecked(m_config->eraseAll);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("取消"));
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto *form = new QFormLayout(&dialog);
    form->addRow(tr("调试接口:"), link);
    form->addRow(tr("接口时钟:"), clock);
    form->addRow(erase);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_config->link = link->currentIndex();
    m_config->clock = clock->value();
    m_config->eraseAll = erase->isChecked();
}

// Between two steps the process is not running but steps are still queued; that gap counts as
// building too.
bool FormEdit::IsBuilding() const
{
    return m_build && (m_build->state() != QProcess::NotRunning || !m_buildSteps.isEmpty());
}

QString FormEdit::OutputText() const
{
    return m_output->toPlainText();
}

void FormEdit::AppendOutput(const QString &text)
{
    m_output->appendPlainText(text);
}

// The text always reaches the output pane, so it can be read through OutputText even when no
// message box is shown.
void FormEdit::Notice(const QString &text)
{
    AppendOutput(text);
    if (!EditTool::IsSilentMode())
        QMessageBox::information(this, tr("提示"), text);
}

// Checks everything before touching the process: no build running, a project open, a gcc target,
// and a makefile in the subfolder named by m_ide. Then it queues the make runs and starts the
// first.
void FormEdit::StartBuild(bool rebuild)
{
    if (IsBuilding()) {
        AppendOutput(tr("正在编译，请等待当前编译结束。"));
        return;
    }
    if (m_projDir.isEmpty()) {
        Notice(tr("没有打开的工程，请先生成代码。"));
        return;
    }
    if (!m_ide.startsWith(QLatin1String("gcc"))) {
        Notice(tr("%1 工程请在对应的 IDE 中编译，这里只能编译 gcc (makefile) 工程。").arg(m_ide));
        return;
    }
    const QString dir = m_projDir + QLatin1Char('/') + m_ide;
    if (!QFileInfo::exists(dir + QStringLiteral("/makefile")) && !QFileInfo::exists(dir + QStringLiteral("/Makefile"))) {
        Notice(tr("找不到 makefile: %1").arg(dir));
        return;
    }
    // make reads the files from disk, so unsaved edits have to be written first.
    SaveAll();
    // Created at the first build and reused later, so the signals below are connected just once.
    if (!m_build) {
        m_build = new QProcess(this);
        m_build->setProcessChannelMode(QProcess::MergedChannels);
        connect(m_build, &QProcess::readyRead, this, [this] {
            // The decoder keeps state between reads, so a multi-byte character split over two
            // chunks still comes out whole.
            const QString chunk = m_buildDecoder->toUnicode(m_build->readAll());
            // A chunk can end in the middle of a line, so it is inserted at the end and not
            // appended as a new paragraph. The cursor is moved first because the user may have
            // clicked elsewhere in the pane.
            m_output->moveCursor(QTextCursor::End);
            m_output->insertPlainText(chunk);
            m_output->moveCursor(QTextCursor::End);
        });
        connect(m_build, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this, &FormEdit::BuildFinished);
        connect(m_build, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
            // QProcess sends no finished signal after a failed start, so the build is ended here.
            // A crash is followed by finished and is left to BuildFinished, which keeps endBuild
            // from being sent twice.
            if (error != QProcess::FailedToStart)
                return;
            AppendOutput(tr("无法启动 make: %1").arg(m_build->errorString()));
            m_buildSteps.clear();
            emit endBuild();
        });
    }
    m_build->setWorkingDirectory(dir);
    m_output->clear();
    m_bottom->setCurrentWidget(m_output);
    // One job for each processor thread, such as "-j8" for 8, and never below 1.
    const QString jobs = QStringLiteral("-j%1").arg(qMax(1, QThread::idealThreadCount()));
    m_buildSteps.clear();
    // Cleaning is a make run of its own, so it has ended before parallel compiling begins. A
    // rebuild with 8 threads queues "clean" and then "-j8".
    if (rebuild)
        m_buildSteps.append({QStringLiteral("clean")});
    m_buildSteps.append({jobs});
    // Sent before the process starts, so endBuild cannot come first even if make fails to start at
    // once.
    emit startBuild();
    RunNextBuildStep();
}

// The queue must not be empty: StartBuild has just filled it, and BuildFinished checks it before
// calling.
void FormEdit::RunNextBuildStep()
{
    const QStringList args = m_buildSteps.takeFirst();
    // The line break lets make's first line start a line of its own.
    AppendOutput(QStringLiteral("> make %1  (%2)\n").arg(args.join(QLatin1Char(' ')), m_build->workingDirectory()));
    // A fresh decoder for each step drops any incomplete character left by the previous run. It
    // must exist before the process starts, as the read handler uses it.
    m_buildDecoder.reset(new QTextDecoder(QTextCodec::codecForLocale()));
    m_build->start(QStringLiteral("make"), args);
}

// Success with steps left starts the next one and keeps the build open; a failed clean therefore
// drops the compile step. A crash has no usable exit code and is reported as -1.
void FormEdit::BuildFinished(int exitCode, QProcess::ExitStatus status)
{
    const bool ok = status == QProcess::NormalExit && exitCode == 0;
    if (ok && !m_buildSteps.isEmpty()) {
        RunNextBuildStep();
        return;
    }
    // Emptied before endBuild is sent, so a receiver that asks IsBuilding gets false.
    m_buildSteps.clear();
    AppendOutput(ok ? tr("编译完成。")
                    : tr("编译失败 (退出码 %1)。").arg(status == QProcess::NormalExit ? exitCode : -1));
    emit endBuild();
}

// Actions that need an editor do nothing when no tab is open, and unknown action numbers are
// ignored.
void FormEdit::HandleActionTriggered(int action)
{
    CodeEditor *editor = CurrentEditor();
    switch (action) {
    case Backward: GoHistory(-1); break;
    case Forward: GoHistory(1); break;
    case Undo:
        if (editor)
            editor->undo();
        break;
    case Redo:
        if (editor)
            editor->redo();
        break;
    case Find: ShowFindBar(); break;
    case FindAll:
        // Opening the bar first copies a one-line selection into the find box, which FindInProject
        // then searches for.
        ShowFindBar();
        FindInProject();
        break;
    case ToggleComment:
        if (editor)
            editor->ToggleComment();
        break;
    case EnvSettings: ShowEnvSettings(); break;
    case Build: StartBuild(false); break;
    case Rebuild: StartBuild(true); break;
    case Download: Notice(tr("未配置调试探针工具，无法下载程序。")); break;
    case Scope: Notice(tr("未配置调试探针工具，无法使用示波器。")); break;
    default: break;
    }
}
