// The user manual in both languages: the same sections and pictures, the pictures taken by the
// build, and both documents rendered with them.

#include "pwtest.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>

namespace {

QString Source(const QString &language)
{
    QFile file(qEnvironmentVariable("PW_SOURCE_DIR") + QStringLiteral("/manual/manual_%1.md").arg(language));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QStringList Matches(const QString &text, const QString &pattern)
{
    QStringList found;
    QRegularExpressionMatchIterator it = QRegularExpression(pattern, QRegularExpression::MultilineOption).globalMatch(text);
    while (it.hasNext())
        found << it.next().captured(1);
    return found;
}

// "section" for each section heading and the file name of each picture, in document order.
QStringList Outline(const QString &markdown)
{
    QStringList outline;
    for (const QString &line : markdown.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("## ")))
            outline << QStringLiteral("section");
        else if (line.startsWith(QLatin1String("![")))
            outline << Matches(line, QStringLiteral("\\]\\(([^)]+)\\)")).value(0);
    }
    return outline;
}

} // namespace

class TestManual : public QObject
{
    Q_OBJECT

private slots:
    void sameSectionsAndPictures();
    void picturesOfTheWindow_data();
    void picturesOfTheWindow();
    void renderedWithPictures_data();
    void renderedWithPictures();
};

void TestManual::sameSectionsAndPictures()
{
    const QString zh = Source(QStringLiteral("zh"));
    const QString en = Source(QStringLiteral("en"));
    QVERIFY(!zh.isEmpty() && !en.isEmpty());
    // A section each, in the same order, and the same pictures at the same places.
    QCOMPARE(Outline(zh), Outline(en));
    QVERIFY(Outline(en).count(QStringLiteral("section")) >= 8);
    for (const char *picture : {"window.png", "pin-diagram.png", "page.png", "generate.png"})
        QVERIFY2(Outline(en).contains(QLatin1String(picture)), picture);
    // The Chinese manual is Chinese, not the English one under another name.
    QVERIFY(zh.count(QRegularExpression(QStringLiteral("[\\x{4e00}-\\x{9fff}]"))) > 1000);
}

void TestManual::picturesOfTheWindow_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("Chinese") << "zh";
    QTest::newRow("English") << "en";
}

// Taken from the real window in that language: the picture of the pin page names it.
void TestManual::picturesOfTheWindow()
{
    QFETCH(QString, language);
    const QString folder = qEnvironmentVariable("PW_MANUAL_IMAGES") + QLatin1Char('/') + language;
    for (const QString &name : Matches(Source(language), QStringLiteral("!\\[[^]]*\\]\\(([^)]+)\\)"))) {
        const QImage image(folder + QLatin1Char('/') + name);
        QVERIFY2(!image.isNull(), qPrintable(folder + QLatin1Char('/') + name));
        QVERIFY2(image.width() >= 400 && image.height() >= 300, qPrintable(name));
    }
}

void TestManual::renderedWithPictures_data()
{
    QTest::addColumn<QString>("pdf");
    QTest::newRow("Chinese") << qEnvironmentVariable("PW_MANUAL_PDF");
    QTest::newRow("English") << qEnvironmentVariable("PW_MANUAL_PDF_EN");
}

void TestManual::renderedWithPictures()
{
    QFETCH(QString, pdf);
    QFile file(pdf);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(pdf));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("%PDF-"));
    QVERIFY2(bytes.count("/Type /Page\n") >= 4, "fewer than four pages");
    QVERIFY2(bytes.count("/Subtype /Image") >= 4, "the pictures are not in the document");
}

PW_TEST_MAIN(TestManual)
#include "tst_manual.moc"
