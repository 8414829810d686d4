// The home page: recent projects, opening by double click, dropped project files, tagged labels,
// the tools page and the language change.

#include "app/formhome.h"
#include "app/formmcusel.h"
#include "app/mainwindow.h"

#include "customlabel.h"
#include "pubactions.h"

#include "pwtest.h"

#include <QDateTime>
#include <QDir>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFrame>
#include <QHeaderView>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTranslator>
#include <QTreeWidget>

namespace {

// Replaces the stored list only; the page shows the change after RefreshRecentProjects().
void SetRecent(const QStringList &list)
{
    CPubActions(false).WriteStringList(QStringLiteral("RECENT"), QStringLiteral("PROJECTS"), list,
                                       QStringLiteral("pinwright.ini"));
}

// Reads the same key back, so that a test can tell what is stored from what the page shows.
QStringList Recent()
{
    return CPubActions(false).GetStringList(QStringLiteral("RECENT"), QStringLiteral("PROJECTS"), {},
                                            QStringLiteral("pinwright.ini"));
}

} // namespace

// Receives what the page hands to the desktop's browser.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // In order of arrival and with repeats kept, so two clicks must give two entries.
    QList<QUrl> urls;
public slots:
    // Found by its name as a string in setUrlHandler(), so it has to stay a slot called "open"
    // that takes one QUrl.
    void open(const QUrl &url) { urls.append(url); }
};

// One window and one page serve all the tests, which run in the order of their declaration. State
// therefore carries over unless init() or the test itself resets it.
class TestFormHome : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    // Qt Test pairs this with the slot of the same name without "_data" and runs that slot once
    // for each row.
    void listsOnlyExistingFiles_data();
    void listsOnlyExistingFiles();
    void backslashPathShownWhole();
    void newestFirstAfterOpening();
    void doubleClickOpens();
    void openLatestProject();
    void drop_data();
    void drop();
    void taggedLabelOpens();
    void mcuButtonShowsSelector();
    void toolsPageUrl_data();
    void toolsPageUrl();
    void toolTilesOpenToolsPage();
    void languageChange();
    void screenshots();

private:
    // These helpers are not slots, as Qt Test would run a private slot as a test.
    QString MakeProject(const QString &name, const QDateTime &modified);
    QTreeWidget *Tree() const { return home->findChild<QTreeWidget *>(QStringLiteral("proj_treewidget")); }
    QStringList Column(int column) const;

    MainWindow *window = nullptr;
    FormHome *home = nullptr;
    // Files made by one test stay here for the next ones, because init() empties just the stored
    // list.
    QTemporaryDir dir;
};

// The page has to be exposed before any test runs, since several tests send mouse events to
// positions taken from its layout.
void TestFormHome::initTestCase()
{
    QVERIFY(dir.isValid());
    window = new MainWindow(nullptr);
    g_mainWindow = window;
    home = new FormHome(nullptr);
    home->resize(995, 687);
    home->show();
    QVERIFY(QTest::qWaitForWindowExposed(home));
}

// Runs before each test and again before each data row. The list is emptied first because the
// refresh reads the stored one.
void TestFormHome::init()
{
    SetRecent({});
    home->RefreshRecentProjects();
}

void TestFormHome::cleanupTestCase()
{
    delete home;
}

// Returns the full path, or an empty string when the file can't be written. An existing file of
// that name is overwritten. An invalid time, passed as {}, leaves the time of writing in place.
QString TestFormHome::MakeProject(const QString &name, const QDateTime &modified)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("<pinwright/>") < 0)
        return QString();
    // Closed before the time is set, so that no buffered write can touch the modification time
    // afterwards.
    file.close();
    // setFileTime() needs an open file, and ReadWrite opens it without truncating the content just
    // written.
    if (modified.isValid() && file.open(QIODevice::ReadWrite)) {
        file.setFileTime(modified, QFileDevice::FileModificationTime);
        file.close();
    }
    return path;
}

// One text per row from top to bottom: 0 gives the names, 1 the times, and a negative column the
// tooltips of column 0, which hold the full paths.
QStringList TestFormHome::Column(int column) const
{
    QStringList list;
    for (int i = 0; i < Tree()->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = Tree()->topLevelItem(i);
        list.append(column < 0 ? item->toolTip(0) : item->text(column));
    }
    return list;
}

void TestFormHome::listsOnlyExistingFiles_data()
{
    // "%n" stands for the folder of existing test files.
    QTest::addColumn<int>("missingCount");
    // File names in the order the page has to show them; they are deliberately not sorted, so a
    // page that sorts would fail.
    QTest::addColumn<QStringList>("existing");
    QTest::newRow("117 missing, 3 exist, list order kept") << 117
                                                           << QStringList({"c.pinproj", "a.pinproj", "b.pinproj"});
    QTest::newRow("nothing exists") << 5 << QStringList();
    QTest::newRow("single") << 0 << QStringList({"one.pinproj"});
}

void TestFormHome::listsOnlyExistingFiles()
{
    QFETCH(int, missingCount);
    QFETCH(QStringList, existing);

    // One fixed time for all the files makes the expected text of the time column a constant.
    const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7));
    QStringList list;
    QStringList paths;
    for (const QString &name : existing)
        paths.append(MakeProject(name, when));
    // Missing entries go before, between and after the existing ones.
    int next = 0;
    for (int i = 0; i < missingCount; ++i) {
        list.append(dir.filePath(QStringLiteral("gone%1.pinproj").arg(i)));
        // With 117 missing entries this holds at i = 0, 40 and 80, which places the three files
        // after the 1st, 41st and 81st missing one.
        if (next < paths.size() && i % 40 == 0)
            list.append(paths.at(next++));
    }
    // Adds the files the loop had no place for, such as the one in the "single" row, where
    // missingCount is 0 and the loop never runs.
    while (next < paths.size())
        list.append(paths.at(next++));
    list.append(dir.path()); // a folder is no project file
    SetRecent(list);

    home->RefreshRecentProjects();
    // Tooltips are compared first because the full paths prove both the choice of files and their
    // order.
    QCOMPARE(Column(-1), paths);
    QCOMPARE(Column(0), existing);
    for (const QString &time : Column(1))
        QCOMPARE(time, QStringLiteral("2026/03/04 05:06:07"));
    // Records() and the tree rows have to stay parallel: the same index means the same project in
    // both.
    QCOMPARE(home->Records().size(), existing.size());
    for (int i = 0; i < existing.size(); ++i) {
        QCOMPARE(home->Records().at(i).path, paths.at(i));
        QCOMPARE(home->Records().at(i).modified, QStringLiteral("2026/03/04 05:06:07"));
        const QTreeWidgetItem *item = Tree()->topLevelItem(i);
        QCOMPARE(item->font(0).family(), QStringLiteral("Arial"));
        QCOMPARE(item->font(0).pointSize(), 12);
        QVERIFY(item->font(1).italic());
        QVERIFY(!item->icon(0).isNull());
    }
    // Missing files are hidden, not dropped from the settings.
    QCOMPARE(Recent(), list);

    // Loading again without a refresh lists every project once.
    home->LoadRecentProjects();
    QCOMPARE(Column(0), existing);
}

// The name counts as relative where "\" is an ordinary character, so the page can find the file
// only while the current folder is the test folder. Both the name column and the tooltip must then
// show the stored text unchanged.
void TestFormHome::backslashPathShownWhole()
{
    // A path kept with "\" separators has no "/" to cut at.
    const QString saved = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    const QString name = QStringLiteral("D:\\work\\motor.pinproj");
    QVERIFY(!MakeProject(name, {}).isEmpty());
    SetRecent({name});
    home->RefreshRecentProjects();
    // Restored ahead of the comparisons, because a failing QCOMPARE returns at once and would
    // leave the later tests in the wrong folder.
    QDir::setCurrent(saved);
    QCOMPARE(Column(0), QStringList({name}));
    QCOMPARE(Column(-1), QStringList({name}));
}

// AddRecentProject() takes the path from window->projPath, so each opening is imitated by setting
// that field and then calling it.
void TestFormHome::newestFirstAfterOpening()
{
    const QString older = MakeProject(QStringLiteral("older.pinproj"), {});
    const QString newer = MakeProject(QStringLiteral("newer.pinproj"), {});
    window->projPath = older;
    window->AddRecentProject();
    window->projPath = newer;
    window->AddRecentProject();
    // This file is never created, so it must not show up in the list even though it was added
    // last.
    window->projPath = dir.filePath(QStringLiteral("deleted.pinproj"));
    window->AddRecentProject();
    // The window is shared, so no project path is left behind for later tests.
    window->projPath.clear();

    home->RefreshRecentProjects();
    QCOMPARE(Column(0), QStringList({"newer.pinproj", "older.pinproj"}));

    // Reopening the older one moves it back to the top.
    window->projPath = older;
    window->AddRecentProject();
    window->projPath.clear();
    home->RefreshRecentProjects();
    QCOMPARE(Column(0), QStringList({"older.pinproj", "newer.pinproj"}));
}

void TestFormHome::doubleClickOpens()
{
    const QString path = MakeProject(QStringLiteral("dbl.pinproj"), {});
    SetRecent({path});
    home->RefreshRecentProjects();
    QTreeWidgetItem *item = Tree()->topLevelItem(0);
    QVERIFY(item);

    // The signal is the observable result here; the spy records it and no project file has to be
    // loaded.
    QSignalSpy spy(home, &FormHome::sig_openProj);
    QWidget *viewport = Tree()->viewport();
    // visualRect() is in viewport coordinates, which is why the mouse events go to the viewport
    // and not to the tree.
    const QRect name = Tree()->visualRect(Tree()->model()->index(0, 0));
    QVERIFY(name.isValid());
    // The view opens only on a double click that lands where the press did.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, name.center());
    QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, name.center());
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), path);

    // The time column opens nothing.
    const QRect time = Tree()->visualRect(Tree()->model()->index(0, 1));
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, time.center());
    QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, time.center());
    // The spy still holds the emission from the name column, so an unchanged count of 1 means that
    // this double click added none.
    QCOMPARE(spy.count(), 1);
}

// Covers both ends: init() has left the list empty, so the first call must emit nothing, and later
// the first file that exists is opened.
void TestFormHome::openLatestProject()
{
    QSignalSpy spy(home, &FormHome::sig_openProj);
    home->OpenLatestProject();
    QCOMPARE(spy.count(), 0);

    const QString first = MakeProject(QStringLiteral("first.pinproj"), {});
    const QString second = MakeProject(QStringLiteral("second.pinproj"), {});
    // The missing entry comes first in the settings, so opening the plain first entry would give
    // the wrong path.
    SetRecent({dir.filePath(QStringLiteral("missing.pinproj")), first, second});
    home->RefreshRecentProjects();
    home->OpenLatestProject();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), first);
}

// An empty "opened" means that the drop must be refused. The test creates none of these files, so
// the expected results rest on the addresses alone.
void TestFormHome::drop_data()
{
    QTest::addColumn<QList<QUrl>>("urls");
    QTest::addColumn<QString>("opened");
    const QUrl a = QUrl::fromLocalFile(QStringLiteral("/data/a.pinproj"));
    const QUrl b = QUrl::fromLocalFile(QStringLiteral("/data/b.pinproj"));
    const QUrl upper = QUrl::fromLocalFile(QStringLiteral("/data/C.PINPROJ"));
    const QUrl text = QUrl::fromLocalFile(QStringLiteral("/data/notes.txt"));
    const QUrl remote(QStringLiteral("https://host.example/x.pinproj"));
    // Contains the extension without ending in it, which catches a check that merely searches the
    // name.
    const QUrl suffixInside = QUrl::fromLocalFile(QStringLiteral("/data/a.pinproj.bak"));
    QTest::newRow("one project file") << QList<QUrl>{a} << "/data/a.pinproj";
    QTest::newRow("upper-case extension") << QList<QUrl>{upper} << "/data/C.PINPROJ";
    QTest::newRow("two project files open only the first") << QList<QUrl>{a, b} << "/data/a.pinproj";
    QTest::newRow("text file first, project second") << QList<QUrl>{text, b} << "/data/b.pinproj";
    QTest::newRow("text file refused") << QList<QUrl>{text} << QString();
    QTest::newRow("remote address refused") << QList<QUrl>{remote} << QString();
    QTest::newRow("extension not at the end refused") << QList<QUrl>{suffixInside} << QString();
    QTest::newRow("no urls refused") << QList<QUrl>{} << QString();
}

// Sends the drag and the drop as separate events, since a page could accept one and refuse the
// other. Both must agree with the expected result.
void TestFormHome::drop()
{
    QFETCH(QList<QUrl>, urls);
    QFETCH(QString, opened);

    QMimeData data;
    // The row without addresses carries a project path as plain text, to show that text is not
    // taken for a dropped file.
    if (urls.isEmpty())
        data.setText(QStringLiteral("/data/a.pinproj"));
    else
        data.setUrls(urls);
    const QPoint at = home->rect().center();

    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // sendEvent() delivers directly and returns after the handling, so the accepted flag can be
    // read on the next line.
    QApplication::sendEvent(home, &enter);
    QCOMPARE(enter.isAccepted(), !opened.isEmpty());

    QSignalSpy spy(home, &FormHome::sig_openProj);
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(home, &dropped);
    QCOMPARE(dropped.isAccepted(), !opened.isEmpty());
    if (opened.isEmpty()) {
        QCOMPARE(spy.count(), 0);
    } else {
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), opened);
        // A copy action tells the source of the drag that its file stays where it is; a move could
        // lead it to delete the file.
        QCOMPARE(dropped.dropAction(), Qt::CopyAction);
    }
}

// The page acts as event filter for labels outside its own layout. Only a double click on a label
// with a tag may open something, and the tag is the path that is sent.
void TestFormHome::taggedLabelOpens()
{
    CustomLabel tagged(QStringLiteral("tagged"));
    tagged.SetTag(QStringLiteral("/data/tagged.pinproj"));
    tagged.installEventFilter(home);
    QLabel plain(QStringLiteral("plain"));
    plain.installEventFilter(home);
    tagged.show();
    plain.show();

    QSignalSpy spy(home, &FormHome::sig_openProj);
    // The two negative cases come first, so the count of 1 at the end belongs to the last double
    // click alone.
    QTest::mouseClick(&tagged, Qt::LeftButton);
    QCOMPARE(spy.count(), 0);
    QTest::mouseDClick(&plain, Qt::LeftButton);
    QCOMPARE(spy.count(), 0);
    QTest::mouseDClick(&tagged, Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("/data/tagged.pinproj"));
}

// The button reaches the selector through g_formMcuSel, so a local selector can stand in for the
// duration of the test.
void TestFormHome::mcuButtonShowsSelector()
{
    FormMcuSel selector(nullptr);
    g_formMcuSel = &selector;
    QTest::mouseClick(home->findChild<QPushButton *>(QStringLiteral("btn_mcuSelector")), Qt::LeftButton);
    // Keeps processing events until the selector is visible or the time runs out, so it need not
    // appear within the click itself.
    QTRY_VERIFY(selector.isVisible());
    selector.hide();
    // Reset before the local selector is destroyed, or the global would point to a dead object.
    g_formMcuSel = nullptr;
}

void TestFormHome::toolsPageUrl_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("url");
    // Taken from the function itself, so the rows hold no copy of the default address.
    const QString fallback = ToolsPageUrl(QString()).toString();
    QTest::newRow("default site") << "" << fallback;
    QTest::newRow("bare host") << "www.host.example" << "https://www.host.example/index.php/Tools/";
    // Scheme, host and port survive, while the path, query and fragment give way to the fixed page
    // path.
    QTest::newRow("path, query and fragment replaced") << "http://host.example:8080/a/b?x=1#y"
                                                       << "http://host.example:8080/index.php/Tools/";
    QTest::newRow("file address falls back, guards handing out local files") << "file:///etc/passwd" << fallback;
    QTest::newRow("script address falls back") << "javascript:alert(1)" << fallback;
    QTest::newRow("no host falls back") << "https://" << fallback;
}

void TestFormHome::toolsPageUrl()
{
    QFETCH(QString, site);
    QFETCH(QString, url);
    // A refused site must log a warning, and ignoreMessage() fails the test if the message never
    // comes. The empty site is left out because it falls back without being refused.
    if (!site.isEmpty() && url == ToolsPageUrl(QString()).toString())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^TOOLS/SITE is no web address")));
    const QUrl result = ToolsPageUrl(site);
    QCOMPARE(result.toString(), url);
    // In the fallback rows the expected address comes from the same function, so these two checks
    // are what pins its scheme and path.
    QVERIFY(result.scheme() == QLatin1String("https") || result.scheme() == QLatin1String("http"));
    QCOMPARE(result.path(), QStringLiteral("/index.php/Tools/"));
}

// Both tiles have to lead to the same page, built from the site in the settings.
void TestFormHome::toolTilesOpenToolsPage()
{
    UrlCatcher catcher;
    // Catches https addresses inside the program so that no browser starts; the site written below
    // must use that scheme to be caught.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    // Written long after the page was built, so the page must pick the value up by the time of the
    // click.
    CPubActions(false).WriteString(QStringLiteral("TOOLS"), QStringLiteral("SITE"),
                                   QStringLiteral("https://tools.example"), QStringLiteral("pinwright.ini"));
    QTest::mouseClick(home->findChild<QPushButton *>(QStringLiteral("vizmora_down")), Qt::LeftButton);
    QTest::mouseClick(home->findChild<QPushButton *>(QStringLiteral("sparvane_down")), Qt::LeftButton);
    // Removed before the comparison, since the catcher is a local object and a failing QCOMPARE
    // returns at once.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    const QUrl page(QStringLiteral("https://tools.example/index.php/Tools/"));
    QCOMPARE(catcher.urls, QList<QUrl>({page, page}));
}

// Switches to English and back on a living page. The Chinese texts are the source texts, so they
// need no translator.
void TestFormHome::languageChange()
{
    auto *example = home->findChild<QPushButton *>(QStringLiteral("btn_example"));
    auto *vizmora = home->findChild<QFrame *>(QStringLiteral("frame_vizmora"));
    auto *sparvane = home->findChild<QFrame *>(QStringLiteral("frame_sparvane"));
    QVERIFY(!example->isEnabled());
    QCOMPARE(example->toolTip(), QStringLiteral("等待后续更新"));
    QCOMPARE(Tree()->headerItem()->text(1), QStringLiteral("最后修改时间"));

    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/pinwright_en")));
    QCoreApplication::installTranslator(&english);
    // Widgets learn of the new translator through events, so the first comparison waits; the plain
    // ones after it rely on the same change having set the other texts.
    QTRY_COMPARE(example->toolTip(), QStringLiteral("Coming soon"));
    QCOMPARE(vizmora->toolTip(), QStringLiteral("ZQV_MCU visual debug tool"));
    QCOMPARE(sparvane->toolTip(), QStringLiteral("ZQV_MCU FLASH data R/W tool"));
    QCOMPARE(Tree()->headerItem()->text(0), QStringLiteral("Project"));
    QCOMPARE(Tree()->headerItem()->text(1), QStringLiteral("Last modified"));
    QCOMPARE(example->text(), QStringLiteral("Example Selection"));

    QCoreApplication::removeTranslator(&english);
    // Removing the translator sends the change events again, so this has to wait as well.
    QTRY_COMPARE(example->toolTip(), QStringLiteral("等待后续更新"));
    QCOMPARE(vizmora->toolTip(), QStringLiteral("ZQV_MCU 可视化调试工具"));
    QCOMPARE(Tree()->headerItem()->text(0), QStringLiteral("项目"));
}

void TestFormHome::screenshots()
{
    // The three rows show different dates: 2026/12/01, then 2026/11/28 and 2026/11/11 from the
    // subtracted days.
    const QDateTime when(QDate(2026, 12, 1), QTime(9, 30, 0));
    SetRecent({MakeProject(QStringLiteral("motor_fan.pinproj"), when),
               MakeProject(QStringLiteral("pump_48pin.pinproj"), when.addDays(-3)),
               MakeProject(QStringLiteral("bldc_demo.pinproj"), when.addDays(-20))});
    home->RefreshRecentProjects();
    QCOMPARE(Tree()->topLevelItemCount(), 3);
    QCOMPARE(Tree()->header()->sectionResizeMode(1), QHeaderView::Stretch);
    // grab() renders the widget itself, so windows lying over it don't matter; save() returns
    // false when the picture can't be written.
    QVERIFY(home->grab().save(PwTest::OutputDir() + QStringLiteral("/formhome_zh.png")));

    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/pinwright_en")));
    QCoreApplication::installTranslator(&english);
    auto *label = home->findChild<QLabel *>(QStringLiteral("label_existing"));
    // Waits for the new text, as a picture taken straight after the installation could still show
    // the old language.
    QTRY_COMPARE(label->text(), QStringLiteral("Created Projects"));
    QVERIFY(home->grab().save(PwTest::OutputDir() + QStringLiteral("/formhome_en.png")));
    QCoreApplication::removeTranslator(&english);
}

// The moc include that follows is needed because the Q_OBJECT classes are defined in this source
// and not in a header.
PW_TEST_MAIN(TestFormHome)
#include "tst_formhome.moc"
