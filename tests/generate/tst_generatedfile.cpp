// The writer every generated file, copy and IDE project file goes through: whole-file
// replacement, equal bytes left alone (time stamp included), and failures that leave the former
// file as it was and no temporary file behind.

#include "generate/generatedfile.h"

#include "pwtest.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Makes the parent folders first, since opening a file for writing does not create them. A failed
// check marks the running test as failed and returns from this helper.
void Put(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

// An unopenable file gives a marker text, so a comparison against expected bytes, even empty ones,
// fails and shows why.
QByteArray Read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Sets the file's modification time an hour back, so a rewrite cannot hide in the same second.
QDateTime Age(const QString &path)
{
    QFile file(path);
    const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
    // The time can only be set on an open file, and ReadWrite opens it without truncating. An
    // invalid QDateTime reports failure, which the caller tests with isValid().
    if (!file.open(QIODevice::ReadWrite) || !file.setFileTime(old, QFileDevice::FileModificationTime))
        return QDateTime();
    // Read back instead of returning old, because the file system may store the time more coarsely
    // than it was given.
    return QFileInfo(path).lastModified();
}

QStringList Entries(const QString &dir)
{
    // Hidden and System are included so that a leftover temporary file shows up even if its name
    // starts with a dot.
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

// Lets the enum travel through addColumn and QFETCH, which store values as QVariant.
Q_DECLARE_METATYPE(GeneratedFile::Outcome)

class TstGeneratedFile : public QObject
{
    Q_OBJECT

private slots:
    void writes_data();
    void writes();
    void keepsPermissionsAndLinks();
    void refusals_data();
    void refusals();
};

void TstGeneratedFile::writes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("before"); // "-" for no file
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<GeneratedFile::Outcome>("outcome");
    QTest::addColumn<QByteArray>("after");
    using O = GeneratedFile::Outcome;
    QTest::newRow("new file, missing folders made") << "a/b/makefile" << QByteArray("-") << QByteArray("all:\n")
                                                    << O::Written << QByteArray("all:\n");
    QTest::newRow("equal bytes leave the file and its time stamp")
        << "makefile" << QByteArray("all:\n") << QByteArray("all:\n") << O::Unchanged << QByteArray("all:\n");
    QTest::newRow("other bytes replace it") << "demo.uvprojx" << QByteArray("<old/>") << QByteArray("<new/>")
                                            << O::Written << QByteArray("<new/>");
    // A comparison by size alone would take these two for equal.
    QTest::newRow("same size, other bytes") << "x.txt" << QByteArray("abcd") << QByteArray("abce") << O::Written
                                            << QByteArray("abce");
    QTest::newRow("empty file replaced by bytes") << "x.txt" << QByteArray("") << QByteArray("x") << O::Written
                                                  << QByteArray("x");
    // Cleaning drops the blanks at the line's end and the empty last lines, and turns the line end
    // into CRLF.
    QTest::newRow("a source is written clean") << "Source/x.c" << QByteArray("-") << QByteArray("int a;  \n\n\n")
                                               << O::Written << QByteArray("int a;\r\n");
    // The given bytes differ from the file, but their cleaned form does not, so the comparison has
    // to come after cleaning. The upper-case .H counts as a source too.
    QTest::newRow("a source already clean is not touched")
        << "Include/x.H" << QByteArray("int a;\r\n") << QByteArray("int a;   \n") << O::Unchanged
        << QByteArray("int a;\r\n");
    // D6 D0 is not valid UTF-8. The bytes stay untouched, down to the blank before the line end.
    QTest::newRow("a GBK source is written as given")
        << "x.c" << QByteArray("-") << QByteArray("/* \xD6\xD0 */ \n") << O::Written << QByteArray("/* \xD6\xD0 */ \n");
    QTest::newRow("other files keep their blanks and line ends")
        << "x.ini" << QByteArray("-") << QByteArray("a = 1 \n\n") << O::Written << QByteArray("a = 1 \n\n");
}

void TstGeneratedFile::writes()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, bytes);
    QFETCH(GeneratedFile::Outcome, outcome);
    QFETCH(QByteArray, after);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QDateTime stamp;
    // Without a former file the stamp stays invalid, which the time checks below use to tell a new
    // file from a replaced one.
    if (before != "-") {
        Put(path, before);
        stamp = Age(path);
        QVERIFY(stamp.isValid());
    }
    QString error;
    QCOMPARE(GeneratedFile::Write(path, bytes, &error), outcome);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(Read(path), after);
    // Asked with the expected content, not the bytes given to Write, as those differ for a source
    // that gets cleaned.
    QCOMPARE(GeneratedFile::Holds(path, after), true);
    // The former file was dated an hour back, so an unchanged file must still carry that stamp and
    // a rewritten one a later time.
    if (outcome == GeneratedFile::Outcome::Unchanged)
        QCOMPARE(QFileInfo(path).lastModified(), stamp);
    else if (stamp.isValid())
        QVERIFY(QFileInfo(path).lastModified() > stamp);
    // The folder holds the written file and nothing else, so no temporary file stayed behind.
    QCOMPARE(Entries(QFileInfo(path).absolutePath()), QStringList{QFileInfo(path).fileName()});
}

void TstGeneratedFile::keepsPermissionsAndLinks()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("makefile");
    Put(path, "old");
    const QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    QVERIFY(QFile::setPermissions(path, mode));
    QString error;
    QCOMPARE(GeneratedFile::Write(path, "new", &error), GeneratedFile::Outcome::Written);
    // The User bits describe whoever runs the test, not the file's mode, so they are masked out
    // before comparing.
    QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser), mode);

    // A link is written through, as the project file's save does: the link stays, its target changes.
    const QString shared = dir.filePath("shared/driver.c");
    Put(shared, "int a;\r\n");
    const QString link = dir.filePath("driver.c");
    QVERIFY(QFile::link(shared, link));
    QCOMPARE(GeneratedFile::Write(link, "int b;\r\n", &error), GeneratedFile::Outcome::Written);
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(Read(shared), QByteArray("int b;\r\n"));
    // Equality is judged by the link's target, which the write before already brought to these
    // bytes.
    QCOMPARE(GeneratedFile::Write(link, "int b;\r\n", &error), GeneratedFile::Outcome::Unchanged);
}

void TstGeneratedFile::refusals_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a directory at the path") << "directory" << "it is a directory";
    QTest::newRow("a pipe at the path is neither read nor replaced") << "fifo" << "not a regular file";
    QTest::newRow("read-only file, unprivileged") << "read-only file" << "the file is read-only";
    QTest::newRow("folder takes no new file, unprivileged") << "read-only folder" << "takes no new file";
    QTest::newRow("write fails part-way: the former file stays whole") << "file limit" << "File too large";
}

void TstGeneratedFile::refusals()
{
    QFETCH(QString, setup);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString folder = dir.filePath("gcc");
    const QString path = folder + "/makefile";
    // Sizes matter for the file limit case: the old 2000 bytes lie below the limit of 3000, the
    // new 4000 cross it, so the write breaks off part-way.
    const QByteArray old(2000, 'o');
    if (setup == "directory") {
        QVERIFY(QDir().mkpath(path));
    } else if (setup == "fifo") {
        // mkfifo does not create parent folders; the other setups get theirs from mkpath or Put.
        QVERIFY(QDir().mkpath(folder));
        QCOMPARE(QProcess::execute("mkfifo", {path}), 0);
    } else {
        Put(path, old);
    }
    // Opened to other users as well, so that in the unprivileged cases the one permission taken
    // away below causes the refusal, not an enclosing folder.
    const QFile::Permissions open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                    | QFile::WriteOther | QFile::ExeOther;
    QVERIFY(QFile::setPermissions(dir.path(), open));
    QVERIFY(QFile::setPermissions(folder, open));
    if (setup == "read-only file")
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadOther));
    if (setup == "read-only folder") {
        // The file itself stays writable here; only the folder loses its write bits.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::WriteOther));
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
    }

    const QByteArray bytes(4000, 'n');
    // Returns 0 for the expected refusal and 1 otherwise, in the form of an exit code like the
    // PwTest helpers' results. The warning carries the actual message, which a bare number cannot.
    const auto write = [&]() {
        QString error;
        const bool refused = GeneratedFile::Write(path, bytes, &error) == GeneratedFile::Outcome::Failed;
        const bool named = error.startsWith(path + " (") && error.contains(reason);
        if (!named)
            qWarning().noquote() << error;
        return refused && named ? 0 : 1;
    };
    int code = 0;
    if (setup == "file limit")
        code = PwTest::ExitCodeWithFileLimit(3000, write);
    else if (setup.startsWith("read-only"))
        code = PwTest::ExitCodeUnprivileged(write);
    else
        code = write();
    QCOMPARE(code, 0);
    // Gives the folder its write bits back, which removing the temporary directory needs.
    QVERIFY(QFile::setPermissions(folder, open));
    // The directory has no bytes to compare, and opening a pipe without a writer for reading would
    // block.
    if (setup != "directory" && setup != "fifo")
        QCOMPARE(Read(path), old);
    QCOMPARE(Entries(folder), QStringList{"makefile"});
}

PW_TEST_MAIN(TstGeneratedFile)
#include "tst_generatedfile.moc"
