// Command-line rules of start-up.

#include "app/startup.h"

#include "pwtest.h"

#include <QDir>

// Checks how command-line arguments become start-up settings and how a project path is made
// absolute. Qt Test pairs each slot with the `_data` function of the same name, runs the slot once
// per table row and reports failures under the row's name. The two argument functions take
// different input: ParseStartupArgs gets a list without the program name, while HasHeadlessArg
// gets a C-style count and array whose first entry is the program name. Rows share no state, so
// they can be added or reordered freely.
class TstStartup : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void headlessArg_data();
    void headlessArg();
    void absolutePathNotFolded_data();
    void absolutePathNotFolded();
};

void TstStartup::parse_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("headless");
    QTest::addColumn<bool>("noRecent");
    QTest::addColumn<bool>("minimized");

    // The defaults that the other rows build on: 0 stands for no port and an empty string for no
    // project path.
    QTest::newRow("nothing") << QStringList() << 0 << "" << false << false << false;
    QTest::newRow("port") << QStringList{"--mcp-port=9200"} << 9200 << "" << false << false << false;
    QTest::newRow("port not a number") << QStringList{"--mcp-port=abc"} << 0 << "" << false << false << false;
    QTest::newRow("port zero") << QStringList{"--mcp-port=0"} << 0 << "" << false << false << false;
    QTest::newRow("port negative") << QStringList{"--mcp-port=-5"} << 0 << "" << false << false << false;
    // Out-of-range values are dropped rather than clamped: 70000 yields 0, while 65535 in the next
    // row is the largest port accepted.
    QTest::newRow("port above 65535 counts as not given")
        << QStringList{"--mcp-port=70000"} << 0 << "" << false << false << false;
    QTest::newRow("port 65535") << QStringList{"--mcp-port=65535"} << 65535 << "" << false << false << false;
    // Without the equals sign the option matches nothing and is skipped. Its intended value is
    // then an ordinary bare argument, so "9200" ends up as the project path and the port stays 0.
    QTest::newRow("port with blank instead of equals is ignored")
        << QStringList{"--mcp-port", "9200"} << 0 << "9200" << false << false << false;
    QTest::newRow("later port wins") << QStringList{"--mcp-port=1", "--mcp-port=2"} << 2 << "" << false << false
                                     << false;
    // The last occurrence decides even when it is invalid: 1 is stored first, then "x" resets the
    // port to 0 instead of leaving 1 in place.
    QTest::newRow("later bad port clears earlier")
        << QStringList{"--mcp-port=1", "--mcp-port=x"} << 0 << "" << false << false << false;
    QTest::newRow("flags") << QStringList{"--headless", "--no-recent", "--minimized"} << 0 << "" << true << true
                           << true;
    QTest::newRow("upper-case flags ignored") << QStringList{"--HEADLESS", "--No-Recent", "--MINIMIZED"} << 0 << ""
                                              << false << false << false;
    QTest::newRow("flag with value ignored") << QStringList{"--headless=1"} << 0 << "" << false << false << false;
    QTest::newRow("unknown option ignored") << QStringList{"-x", "--foo"} << 0 << "" << false << false << false;
    // A bare argument and --project= write to the same setting, so whichever comes last wins; the
    // next row swaps the order to prove that neither form has priority.
    QTest::newRow("bare then project option") << QStringList{"a.pinproj", "--project=b.pinproj"} << 0
                                              << "b.pinproj" << false << false << false;
    QTest::newRow("project option then bare") << QStringList{"--project=b.pinproj", "a.pinproj"} << 0
                                              << "a.pinproj" << false << false << false;
    // An empty value still counts as an occurrence and therefore erases the path taken from
    // a.pinproj.
    QTest::newRow("empty project option") << QStringList{"a.pinproj", "--project="} << 0 << "" << false << false
                                          << false;
    QTest::newRow("case-sensitive prefixes") << QStringList{"--PROJECT=x", "--MCP-PORT=5"} << 0 << "" << false
                                             << false << false;
    QTest::newRow("chinese path") << QStringList{QStringLiteral("--project=/tmp/工程/a.pinproj")} << 0
                                  << QStringLiteral("/tmp/工程/a.pinproj") << false << false << false;
}

void TstStartup::parse()
{
    QFETCH(QStringList, args);
    const StartupOptions o = ParseStartupArgs(args);
    QTEST(o.mcpPort, "port");
    QTEST(o.projectPath, "path");
    QTEST(o.headless, "headless");
    QTEST(o.noRecent, "noRecent");
    QTEST(o.minimized, "minimized");
}

void TstStartup::headlessArg_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("expected");
    QTest::newRow("exact") << QStringList{"prog", "--headless"} << true;
    QTest::newRow("among others") << QStringList{"prog", "x", "--headless", "y"} << true;
    // The only entry sits at index 0, the program name's place, so it must not switch headless
    // mode on.
    QTest::newRow("program name is not an argument") << QStringList{"--headless"} << false;
    QTest::newRow("upper case") << QStringList{"prog", "--HEADLESS"} << false;
    QTest::newRow("with value") << QStringList{"prog", "--headless=1"} << false;
}

void TstStartup::headlessArg()
{
    QFETCH(QStringList, args);
    QList<QByteArray> bytes;
    for (const QString &a : args)
        bytes << a.toLocal8Bit();
    QVector<char *> argv;
    // Iterates by reference so that data() points into the arrays held by `bytes`; pointers into
    // per-iteration copies would dangle. `bytes` has to stay alive and unchanged until the call
    // below is done.
    for (QByteArray &b : bytes)
        argv << b.data();
    // Ends the array with a null pointer as main's argv does. The count passed below comes from
    // `bytes` and leaves it out: two arguments give a count of 2 and three array entries.
    argv << nullptr;
    QTEST(HasHeadlessArg(int(bytes.size()), argv.data()), "expected");
}

void TstStartup::absolutePathNotFolded_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("absolute");
    const QString cwd = QDir::currentPath();
    QTest::newRow("relative") << "p.pinproj" << cwd + "/p.pinproj";
    // Folding the text would turn lnk/../p.pinproj into p.pinproj in the current directory. If lnk
    // is a symbolic link to a directory elsewhere, the system resolves ".." from the link's
    // target, so the folded path would name a different file.
    QTest::newRow("dot-dot after a possible link stays, guards saving another file")
        << "lnk/../p.pinproj" << cwd + "/lnk/../p.pinproj";
    QTest::newRow("absolute stays as given") << "/d/lnk/../p.pinproj" << "/d/lnk/../p.pinproj";
}

void TstStartup::absolutePathNotFolded()
{
    QFETCH(QString, given);
    QFETCH(QString, absolute);
    QCOMPARE(AbsolutePathAsGiven(given), absolute);
}

PW_TEST_CORE_MAIN(TstStartup)
#include "tst_startup.moc"
