// The reader of files named from outside: what it gives for each kind of thing at a path, that
// it never waits on one, and that it never reads past its limit.

#include "project/filereader.h"

#include "pwtest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Puts a file, folder, FIFO, link or device at a path and checks which failure and which bytes the
// bounded reader reports. kinds() walks a table under a limit of 8 bytes; the other tests cover
// missing read permission, a descriptor that would block and a /proc file. They share one
// temporary folder, and each table row gets its own subfolder in it.
Q_DECLARE_METATYPE(FileReadFailure)

namespace {

// Opened without text mode, so "\r\n" reaches the disk as it is. The file closes on return, before
// any reader opens it.
bool WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TstFileReader : public QObject
{
    Q_OBJECT

private slots:
    void kinds_data();
    void kinds();
    void fileTheUserCannotRead();
    void readThatWouldBlockFails();
    void kernelFileOfSizeZeroIsReadWhole();

private:
    QTemporaryDir dir;
};

// "kind" makes what stands at the path; the limit is 8 bytes.
void TstFileReader::kinds_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<FileReadFailure>("failure");
    QTest::addColumn<QByteArray>("bytes");

    // The length is given because the bytes hold a NUL: a, NUL, b, CR, LF and c are 6, while a
    // plain C string would end after the a.
    const QByteArray withNul("a\0b\r\nc", 6);
    QTest::newRow("a file, NULs and all") << "file" << "f" << FileReadFailure::None << withNul;
    QTest::newRow("empty file") << "empty" << "f" << FileReadFailure::None << QByteArray("");
    QTest::newRow("exactly the limit") << "full" << "f" << FileReadFailure::None << QByteArray("12345678");
    // Nine bytes against a limit of 8 give a failure and no bytes, not the first eight.
    QTest::newRow("one byte past the limit") << "over" << "f" << FileReadFailure::TooLarge << QByteArray();
    QTest::newRow("nothing there") << "none" << "f" << FileReadFailure::Missing << QByteArray();
    // Here f is a regular file, so nothing can exist below it; that counts as missing.
    QTest::newRow("a path through a file") << "file" << "f/inner" << FileReadFailure::Missing << QByteArray();
    QTest::newRow("a folder") << "folder" << "f" << FileReadFailure::NotRegular << QByteArray();
    QTest::newRow("a FIFO without writer, guards the hang") << "fifo" << "f" << FileReadFailure::NotRegular
                                                           << QByteArray();
    QTest::newRow("a link to a FIFO, guards the hang") << "fifolink" << "f" << FileReadFailure::NotRegular
                                                      << QByteArray();
    QTest::newRow("a device") << "device" << "f" << FileReadFailure::NotRegular << QByteArray();
    QTest::newRow("a NUL in the name, guards reading the file the name stops at")
        << "file" << QStringLiteral("f%1.pinproj").arg(QChar(0)) << FileReadFailure::Missing << QByteArray();
}

void TstFileReader::kinds()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(FileReadFailure, failure);
    QFETCH(QByteArray, bytes);

    // Each row makes its own f, so a numbered folder keeps one row's file or FIFO out of the next
    // row's way.
    static int row = 0;
    const QString base = dir.filePath(QString::number(++row));
    QVERIFY(QDir().mkpath(base));
    const QString at = base + "/f";
    // The kind "none" matches no branch, which leaves the path empty.
    if (kind == "file")
        QVERIFY(WriteAll(at, QByteArray("a\0b\r\nc", 6)));
    else if (kind == "empty")
        QVERIFY(WriteAll(at, QByteArray()));
    else if (kind == "full")
        QVERIFY(WriteAll(at, "12345678"));
    else if (kind == "over")
        QVERIFY(WriteAll(at, "123456789"));
    else if (kind == "folder")
        QVERIFY(QDir().mkdir(at));
    else if (kind == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(at).constData(), 0600), 0);
    else if (kind == "fifolink") {
        QCOMPARE(::mkfifo(QFile::encodeName(base + "/pipe").constData(), 0600), 0);
        QVERIFY(QFile::link(base + "/pipe", at));
    } else if (kind == "device")
        QVERIFY(QFile::link("/dev/zero", at));

    const FileReadResult read = ReadFileBounded(base + "/" + name, 8);
    QCOMPARE(int(read.failure), int(failure));
    QCOMPARE(read.bytes, bytes);
    QCOMPARE(read.Ok(), failure == FileReadFailure::None);
}

void TstFileReader::fileTheUserCannotRead()
{
    const QString path = dir.filePath("secret");
    QVERIFY(WriteAll(path, "x"));
    QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
    // The temporary folder is private to its owner. Another user needs execute permission on it to
    // reach the file, or the read would fail for the wrong reason.
    QVERIFY(QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) | QFileDevice::ExeOther));
    // Root can read a file whatever its permission bits, so the read runs without privileges and
    // reports by exit code: 0 when all three conditions hold, 1 otherwise.
    const int code = PwTest::ExitCodeUnprivileged([&path]() {
        const FileReadResult read = ReadFileBounded(path, 8);
        return read.failure == FileReadFailure::Unreadable && !read.reason.isEmpty() && read.bytes.isEmpty() ? 0 : 1;
    });
    if (code == 125)
        QSKIP("cannot give up root here");
    QCOMPARE(code, 0);
}

// What a kernel file that has nothing to give does once opened without blocking: an empty pipe
// whose writer stays open stands in for it.
void TstFileReader::readThatWouldBlockFails()
{
    int ends[2];
    QCOMPARE(::pipe(ends), 0);
    QCOMPARE(::fcntl(ends[0], F_SETFL, O_NONBLOCK), 0);
    // Two bytes arrive, fewer than the limit, and the open writer means the next read finds no end
    // of file but would have to wait.
    QCOMPARE(::write(ends[1], "ab", 2), ssize_t(2));
    const FileReadResult read = ReadDescriptorBounded(ends[0], 8);
    ::close(ends[0]);
    ::close(ends[1]);
    QCOMPARE(read.failure, FileReadFailure::Unreadable);
    QCOMPARE(read.reason, QStringLiteral("the read would block"));
    // The two bytes already read are dropped with the failure, so a caller cannot take a part for
    // the whole.
    QCOMPARE(read.bytes, QByteArray());
}

// The size such a file reports is 0; what it holds is read all the same.
void TstFileReader::kernelFileOfSizeZeroIsReadWhole()
{
    const FileReadResult read = ReadFileBounded("/proc/self/status", 1024 * 1024);
    QVERIFY(read.Ok());
    QVERIFY(read.bytes.contains("Pid:"));
}

PW_TEST_CORE_MAIN(TstFileReader)
#include "tst_filereader.moc"
