// Reads every #include of the program's source folders and fails on one that goes up a layer:
//   platform/* -> project -> pages (framework, periph, midware) -> generate (the engine)
//   -> application (app/, mcp/ and the generate page, the only code that may reach the main window).
// The probe libraries, the target routines and the tools stand apart: they may use platform/ only;
// the tool that takes the manual's pictures from the window is of the application layer.

#include "pwtest.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

struct Layer
{
    int rank = -1; // -1: no layer
    QString name;
};

// Tried in order: the first prefix that matches decides.
const struct
{
    const char *prefix;
    int rank;
    const char *name;
} kLayers[] = {
    {"generate/formgenerate", 4, "application"},
    {"tools/manualshots", 4, "application"},
    {"app/", 4, "application"},
    {"mcp/", 4, "application"},
    {"generate/", 3, "generate"},
    {"pages/framework/", 2, "pages"},
    {"pages/periph/", 2, "pages"},
    {"pages/midware/", 2, "pages"},
    {"project/", 1, "project"},
    {"platform/", 0, "platform"},
    {"probes/", 0, "probes"},
    {"target/", 0, "target"},
    {"tools/", 0, "tools"},
};

// The folders whose files are checked, one test row each.
const char *const kFolders[] = {"platform", "project", "pages/framework", "pages/periph", "pages/midware",
                                "generate", "mcp", "app", "probes", "target", "tools"};

// Top-level folders that hold no program source: the tests, and the chip database with its templates.
const QStringList kOutside = {QStringLiteral("tests"), QStringLiteral("chipdb")};

bool IsSource(const QString &path)
{
    return path.endsWith(QLatin1String(".h")) || path.endsWith(QLatin1String(".cpp"))
           || path.endsWith(QLatin1String(".c"));
}

Layer LayerOf(const QString &relative)
{
    for (const auto &layer : kLayers) {
        if (relative.startsWith(QLatin1String(layer.prefix)))
            return {layer.rank, QLatin1String(layer.name)};
    }
    return {};
}

// Whether a file of layer from may include a file of layer to.
bool MayInclude(const Layer &from, const Layer &to)
{
    if (to.rank < 0)
        return true;
    // The walls at the bottom use platform/ and themselves, nothing of each other.
    if (from.rank == 0)
        return to.rank == 0 && (to.name == from.name || to.name == QLatin1String("platform"));
    return to.rank <= from.rank;
}

// The included file relative to the root: beside the including file, from the root, or one of
// the platform libraries' headers, which are included by bare name. Empty for Qt, system and
// generated headers.
QString Resolve(const QDir &root, const QString &includer, const QString &name, bool quoted)
{
    const QStringList tries = {quoted ? QFileInfo(root.filePath(includer)).dir().filePath(name) : QString(),
                               root.filePath(name)};
    for (const QString &path : tries) {
        if (!path.isEmpty() && QFileInfo(path).isFile())
            return QDir::cleanPath(root.relativeFilePath(path));
    }
    const QDir platform(root.filePath(QStringLiteral("platform")));
    for (const QString &library : platform.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString path = platform.filePath(library + QLatin1Char('/') + name);
        if (QFileInfo(path).isFile())
            return root.relativeFilePath(path);
    }
    return QString();
}

// One line per include of a file under folder that goes against the layers: "file:line: ...".
QStringList Violations(const QString &rootPath, const QString &folder)
{
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*([<\"])([^>\"]+)[>\"]"));
    const QDir root(rootPath);
    QStringList found;
    QStringList files;
    QDirIterator it(root.filePath(folder), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (IsSource(path))
            files << root.relativeFilePath(path);
    }
    files.sort();
    for (const QString &file : qAsConst(files)) {
        const Layer from = LayerOf(file);
        QFile source(root.filePath(file));
        if (!source.open(QIODevice::ReadOnly | QIODevice::Text)) {
            found << QStringLiteral("%1: cannot be read").arg(file);
            continue;
        }
        QTextStream in(&source);
        for (int line = 1; !in.atEnd(); ++line) {
            const QRegularExpressionMatch m = include.match(in.readLine());
            if (!m.hasMatch())
                continue;
            const QString target = Resolve(root, file, m.captured(2), m.captured(1) == QLatin1String("\""));
            if (target.isEmpty())
                continue;
            const Layer to = LayerOf(target);
            if (MayInclude(from, to))
                continue;
            const QString what = to.rank == 4 ? QStringLiteral("reaches into the application layer")
                                 : to.rank > from.rank ? QStringLiteral("goes up a layer")
                                                       : QStringLiteral("crosses a wall");
            found << QStringLiteral("%1:%2: includes %3 (%4 layer) from the %5 layer: %6")
                         .arg(file)
                         .arg(line)
                         .arg(target, to.name, from.name, what);
        }
    }
    return found;
}

// Source files outside every folder that has a layer.
QStringList Unplaced(const QString &rootPath)
{
    const QDir root(rootPath);
    QStringList found;
    for (const QString &top : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (kOutside.contains(top) || top.startsWith(QLatin1String("build")))
            continue;
        QDirIterator it(root.filePath(top), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString relative = root.relativeFilePath(it.next());
            if (IsSource(relative) && LayerOf(relative).rank < 0)
                found << relative;
        }
    }
    found.sort();
    return found;
}

void Write(const QString &root, const QString &relative, const QString &text)
{
    const QString path = root + QLatin1Char('/') + relative;
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Text));
    file.write(text.toUtf8());
}

} // namespace

class TestIncludeLayers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void folderKeepsToItsLayer_data();
    void folderKeepsToItsLayer();
    void everySourceHasALayer();
    void checkerCatches_data();
    void checkerCatches();

private:
    QString root;
};

void TestIncludeLayers::initTestCase()
{
    root = qEnvironmentVariable("PW_SOURCE_DIR");
    QVERIFY2(QFileInfo(root + QStringLiteral("/pages/framework")).isDir(),
             qPrintable(QStringLiteral("PW_SOURCE_DIR names no source tree: \"%1\"").arg(root)));
}

void TestIncludeLayers::folderKeepsToItsLayer_data()
{
    QTest::addColumn<QString>("folder");
    for (const char *folder : kFolders)
        QTest::newRow(folder) << QString::fromLatin1(folder);
}

void TestIncludeLayers::folderKeepsToItsLayer()
{
    QFETCH(QString, folder);
    const QStringList found = Violations(root, folder);
    QVERIFY2(found.isEmpty(), qPrintable(QLatin1Char('\n') + found.join(QLatin1Char('\n'))));
}

void TestIncludeLayers::everySourceHasALayer()
{
    const QStringList found = Unplaced(root);
    QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("no layer for: ") + found.join(QStringLiteral(", "))));
}

void TestIncludeLayers::checkerCatches_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected"); // "" when the include is fine

    QTest::newRow("page includes the main window")
        << "pages/framework/formx.cpp" << "// x\n\n#include \"app/mainwindow.h\"\n"
        << "pages/framework/formx.cpp:3: includes app/mainwindow.h (application layer) from the pages layer: "
           "reaches into the application layer";
    QTest::newRow("records reach a page by a relative path")
        << "project/recx.cpp" << "#include \"../pages/framework/formgpio.h\"\n"
        << "project/recx.cpp:1: includes pages/framework/formgpio.h (pages layer) from the project layer: "
           "goes up a layer";
    QTest::newRow("engine includes the generate page")
        << "generate/emitx.cpp" << "#include \"formgenerate.h\"\n"
        << "generate/emitx.cpp:1: includes generate/formgenerate.h (application layer) from the generate layer: "
           "reaches into the application layer";
    QTest::newRow("page includes an MCP header in angle brackets")
        << "pages/periph/formx.cpp" << "  #  include <mcp/mcpconfig.h>\n"
        << "pages/periph/formx.cpp:1: includes mcp/mcpconfig.h (application layer) from the pages layer: "
           "reaches into the application layer";
    QTest::newRow("platform library includes the records")
        << "platform/kit/kit.cpp" << "#include \"project/records.h\"\n"
        << "platform/kit/kit.cpp:1: includes project/records.h (project layer) from the platform layer: goes up a layer";
    QTest::newRow("probe includes a platform header by bare name") << "probes/p/p.cpp" << "#include \"kit.h\"\n"
                                                                   << "";
    QTest::newRow("probe includes the target routines")
        << "probes/p/p.cpp" << "#include \"target/trim.h\"\n"
        << "probes/p/p.cpp:1: includes target/trim.h (target layer) from the probes layer: crosses a wall";
    QTest::newRow("generate page includes the main window") << "generate/formgenerate.cpp"
                                                            << "#include \"app/mainwindow.h\"\n" << "";
    QTest::newRow("page includes the records and a framework header")
        << "pages/midware/formy.cpp" << "#include \"project/records.h\"\n#include \"pages/framework/formx.h\"\n"
        << "";
    QTest::newRow("commented include is no include") << "pages/framework/formx.cpp"
                                                     << "// #include \"app/mainwindow.h\"\n" << "";
}

void TestIncludeLayers::checkerCatches()
{
    QFETCH(QString, file);
    QFETCH(QString, text);
    QFETCH(QString, expected);

    QTemporaryDir tree;
    QVERIFY(tree.isValid());
    for (const char *header : {"app/mainwindow.h", "mcp/mcpconfig.h", "generate/formgenerate.h",
                               "pages/framework/formgpio.h", "pages/framework/formx.h", "project/records.h",
                               "platform/kit/kit.h", "target/trim.h"})
        Write(tree.path(), QLatin1String(header), QStringLiteral("#pragma once\n"));
    Write(tree.path(), file, text);

    const QString folder = file.section(QLatin1Char('/'), 0, 0);
    const QStringList found = Violations(tree.path(), folder);
    QCOMPARE(found, expected.isEmpty() ? QStringList() : QStringList{expected});
}

PW_TEST_CORE_MAIN(TestIncludeLayers)
#include "tst_includelayers.moc"
