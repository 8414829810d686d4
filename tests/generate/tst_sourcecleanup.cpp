/*
 * Pins down how SourceCleanup rewrites source text and which files of a project tree it touches.
 * CleanSource is checked on byte arrays in memory, row by row; NormalizeTree and
 * WriteEncodingFiles are checked on temporary directories filled by Put and read back by Read. The
 * rules shown are CRLF line ends, no trailing blanks, no empty lines at the end, no leading BOM,
 * and no change at all to bytes that are not UTF-8.
 */
#include "generate/sourcecleanup.h"

#include "pwtest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextCodec>

namespace {

// Opened without the Text flag, so line ends reach the disk exactly as given on every platform.
// The line-end checks below depend on that.
void Put(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Also opened without the Text flag, so a CRLF in the file is not folded to LF before it is
// compared.
QByteArray Read(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

class TstSourceCleanup : public QObject
{
    Q_OBJECT

private slots:
    void cleanSource_data();
    void cleanSource();
    void treeRewritesOnlyWhatChanges();
    void treePassesOverWhatIsCleanAlready();
    void encodingFilesOnlyWhereMissing();
};

void TstSourceCleanup::cleanSource_data()
{
    // The column utf8 is the expected return value. In the rows where it is false, out is empty,
    // because the result buffer must stay untouched.
    QTest::addColumn<QByteArray>("in");
    QTest::addColumn<bool>("utf8");
    QTest::addColumn<QByteArray>("out");
    QTest::newRow("LF becomes CRLF with one final line end") << QByteArray("a\nb") << true << QByteArray("a\r\nb\r\n");
    QTest::newRow("blank and tab before CRLF") << QByteArray("a \t\r\n") << true << QByteArray("a\r\n");
    QTest::newRow("three empty lines at the end") << QByteArray("a\r\n\r\n\r\n\r\n") << true << QByteArray("a\r\n");
    QTest::newRow("leading blank lines stay") << QByteArray("\n\na\n") << true << QByteArray("\r\n\r\na\r\n");
    // Each line is blank once trimmed, so all of them count as empty lines at the end and nothing
    // is left, not even a final line end.
    QTest::newRow("only blank lines") << QByteArray(" \n\t\n\n") << true << QByteArray("");
    QTest::newRow("BOM dropped") << QByteArray("\xEF\xBB\xBFx\r\n") << true << QByteArray("x\r\n");
    QTest::newRow("doubled CR") << QByteArray("a\r\r\n") << true << QByteArray("a\r\n");
    QTest::newRow("UTF-8 text") << QByteArray("// 电机 \n") << true << QByteArray("// 电机\r\n");
    QTest::newRow("clean bytes come back as they are") << QByteArray("a\r\n\r\nb\r\n") << true << QByteArray("a\r\n\r\nb\r\n");
    // Splitting at LF gives a, CR, blank. The line does not end in CR, so no CR is removed at that
    // step; trimming the blank then leaves a and CR, and the added CRLF makes two CRs. In the
    // doubled CR row both stand at the line's end and go.
    QTest::newRow("CR before trailing blanks stays, as the line ends are trimmed first")
        << QByteArray("a\r \n") << true << QByteArray("a\r\r\n");
    QTest::newRow("two BOMs dropped") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx\n") << true << QByteArray("x\r\n");
    QTest::newRow("BOM inside a line stays") << QByteArray("x\xEF\xBB\xBF\n") << true << QByteArray("x\xEF\xBB\xBF\r\n");
    // The length is passed because the constructor would otherwise stop at the NUL. Both arrays
    // are five bytes: the blank goes and a CR comes in.
    QTest::newRow("NUL byte is text like any other") << QByteArray("a\0b \n", 5) << true << QByteArray("a\0b\r\n", 5);
    QTest::newRow("stray continuation byte: not UTF-8") << QByteArray("a\x80\n") << false << QByteArray();
    // The three bytes follow the UTF-8 bit pattern but stand for U+D800, a surrogate, which UTF-8
    // does not allow. A check of lead and continuation bytes alone would let them through.
    QTest::newRow("encoded surrogate: not UTF-8") << QByteArray("a\xED\xA0\x80\n") << false << QByteArray();
    QTest::newRow("GBK stays") << QTextCodec::codecForName("GBK")->fromUnicode(QStringLiteral("// 电机 \n"))
                               << false << QByteArray();
}

void TstSourceCleanup::cleanSource()
{
    QFETCH(QByteArray, in);
    QFETCH(bool, utf8);
    QFETCH(QByteArray, out);
    // Starts empty, so the rows that are not UTF-8 also prove that nothing was written to it.
    QByteArray got;
    QCOMPARE(SourceCleanup::CleanSource(in, &got), utf8);
    QCOMPARE(got, out);
}

void TstSourceCleanup::treeRewritesOnlyWhatChanges()
{
    QTemporaryDir dir;
    // Ends in two blanks and a bare LF, so cleaning would change it. That it stays the same is
    // then due to its encoding.
    const QByteArray gbk = QTextCodec::codecForName("GBK")->fromUnicode(QStringLiteral("int a; // 电机  \n"));
    Put(dir.filePath("Source/main.c"), "int main(void) { }  \n\n");
    Put(dir.filePath("Include/clean.h"), "#pragma once\r\n");
    Put(dir.filePath("drv/gbk.c"), gbk);
    // Each of the next three files needs cleaning but must be left alone: two lie under folders
    // whose names begin with a dot, and the third has an extension that is not cleaned. UPPER.C
    // shows that the extension is matched without regard to case.
    Put(dir.filePath(".backup/main.c"), "x  \n");
    Put(dir.filePath("Source/.hidden/h.c"), "x  \n");
    Put(dir.filePath("Source/notes.txt"), "x  \n");
    Put(dir.filePath("Source/UPPER.C"), "x  \n");
    // An hour in the past, so that a rewrite during the test would leave a clearly different time.
    const QDateTime stamp = QDateTime::currentDateTime().addSecs(-3600);
    {
        QFile clean(dir.filePath("Include/clean.h"));
        // ReadWrite keeps the content, where WriteOnly alone would empty the file. setFileTime
        // needs an open file, and the enclosing block closes it before the tree is cleaned.
        clean.open(QIODevice::ReadWrite);
        clean.setFileTime(stamp, QFileDevice::FileModificationTime);
    }

    SourceCleanup::NormalizeTree(dir.path());
    QCOMPARE(Read(dir.filePath("Source/main.c")), QByteArray("int main(void) { }\r\n"));
    QCOMPARE(Read(dir.filePath("Source/UPPER.C")), QByteArray("x\r\n"));
    // Equal bytes could not tell a skipped file from one rewritten with the same content; the
    // unchanged time can.
    QCOMPARE(QFileInfo(dir.filePath("Include/clean.h")).lastModified(), stamp);
    QCOMPARE(Read(dir.filePath("drv/gbk.c")), gbk);
    QCOMPARE(Read(dir.filePath(".backup/main.c")), QByteArray("x  \n"));
    QCOMPARE(Read(dir.filePath("Source/.hidden/h.c")), QByteArray("x  \n"));
    QCOMPARE(Read(dir.filePath("Source/notes.txt")), QByteArray("x  \n"));
}

void TstSourceCleanup::treePassesOverWhatIsCleanAlready()
{
    // A file the caller names as written clean is not read again; the others are cleaned.
    QTemporaryDir dir;
    Put(dir.filePath("Source/placed.c"), "x  \n");
    Put(dir.filePath("Source/added.c"), "y  \n");
    // The root carries a trailing slash while the listed path is in cleanPath form, so the two
    // have to match in spite of the different spelling.
    QVERIFY(SourceCleanup::NormalizeTree(dir.path() + "/", nullptr, {QDir::cleanPath(dir.filePath("Source/placed.c"))}));
    QCOMPARE(Read(dir.filePath("Source/placed.c")), QByteArray("x  \n"));
    QCOMPARE(Read(dir.filePath("Source/added.c")), QByteArray("y\r\n"));
}

void TstSourceCleanup::encodingFilesOnlyWhereMissing()
{
    QTemporaryDir dir;
    // Only one of the two files exists beforehand. It must be kept while .editorconfig is still
    // written, so each file is decided for itself.
    Put(dir.filePath("README_ENCODING.md"), "mine");
    SourceCleanup::WriteEncodingFiles(dir.path());
    QCOMPARE(Read(dir.filePath("README_ENCODING.md")), QByteArray("mine"));
    const QByteArray config = Read(dir.filePath(".editorconfig"));
    // The size and the bare LF line ends are pinned, so any edit of the generated text has to be
    // followed by a new number here.
    QCOMPARE(config.size(), 112);
    QVERIFY(config.startsWith("root = true\n\n[*]\n"));

    QTemporaryDir fresh;
    SourceCleanup::WriteEncodingFiles(fresh.path());
    const QString readme = QString::fromUtf8(Read(fresh.filePath("README_ENCODING.md")));
    QCOMPARE(readme.count(QLatin1Char('\n')), 8);
    QVERIFY(readme.startsWith(QStringLiteral("# 编码与格式说明（由 Pinwright 自动生成）\n")));
}

PW_TEST_CORE_MAIN(TstSourceCleanup)
#include "tst_sourcecleanup.moc"
