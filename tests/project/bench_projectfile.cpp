// Benchmark, run by hand (not a ctest): reading and writing project files, and how fast hostile
// files are turned away. Prints QBENCHMARK figures per row.
#include "project/projectfile.h"

#include <QDomDocument>
#include <QtTest>

namespace {

// About the size of a real project: a 100-pin package, thirty pages of ten parameters.
ProjectFileContent TypicalContent()
{
    ProjectFileContent c;
    c.series = QStringLiteral("zqv3m38x");
    c.mcuName = QStringLiteral("ZQV3M38X100");
    // Sixteen pins to a port: i = 99 gives 99 / 16 = 6 and 99 % 16 = 3, so P6_3.
    for (int i = 0; i < 100; ++i)
        c.gpios.append({QStringLiteral("P%1_%2").arg(i / 16).arg(i % 16), QStringLiteral("GPIO_InOut"),
                        QStringLiteral("PUE"), QStringLiteral("DEFAULT_1"), QStringLiteral("label %1").arg(i)});
    for (int i = 0; i < 30; ++i) {
        PeriphConfig periph;
        periph.activated = true;
        periph.name = QStringLiteral("HAL_PAGE_%1").arg(i);
        periph.periphType = QStringLiteral("UART");
        for (int j = 0; j < 10; ++j)
            periph.params.append(ParamValue(QStringLiteral("param%1").arg(j), QStringLiteral("value %1").arg(j)));
        c.periphs.append(periph);
    }
    return c;
}

// Depth 2 gives <a><a></a></a>, at 7 bytes a level, so 50,000 levels are 350,000 bytes. The text
// is well formed and small; its depth is the only unusual thing about it.
QByteArray Nested(int depth)
{
    return QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth);
}

} // namespace

class BenchProjectFile : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void write();
};

void BenchProjectFile::parse_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("checked"); // false: the document parser alone, as before the check
    // Both rows for the typical project use the same bytes, so the difference between their times
    // is the cost of the check.
    const QByteArray typical = WriteProjectDocument(TypicalContent());
    qInfo("typical project: %d bytes", int(typical.size()));
    QTest::newRow("typical project, parser alone") << typical << false;
    QTest::newRow("typical project, checked") << typical << true;
    QTest::newRow("50,000 nested elements, refused") << Nested(50000) << true;
    // Fully expanded, the attribute would hold 1,000,000 x 2,000 = 2,000,000,000 characters, from
    // an input of about 1 MB.
    const QByteArray entity = "<!DOCTYPE p [<!ENTITY e \"" + QByteArray(1000000, 'x') + "\">]><p a=\""
                              + QByteArray("&e;").repeated(2000) + "\"/>";
    QTest::newRow("1 MB entity referenced 2,000 times, refused") << entity << true;
    // The number makes each name different, since XML does not allow an attribute twice in one
    // element.
    QByteArray attributes = "<p";
    for (int i = 0; i < 1400000; ++i)
        attributes += " a" + QByteArray::number(i) + "=\"\"";
    QTest::newRow("1.4 million attributes in one element (15.7 MB)") << attributes + "/>" << true;
    const QByteArray head = "<pinwright><!--";
    const QByteArray tail = "--></pinwright>";
    // The comment is filled so that head, filler and tail add up to exactly MaxProjectFileBytes.
    QTest::newRow("16 MiB, the largest accepted")
        << head + QByteArray(MaxProjectFileBytes - head.size() - tail.size(), 'x') + tail << true;
}

void BenchProjectFile::parse()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, checked);
    // The document is created inside the timed block, so each pass starts empty and includes
    // freeing the tree. Results are not checked; a refusal is just timed.
    QBENCHMARK {
        QDomDocument doc;
        QString message;
        int line = 0, column = 0;
        if (checked)
            ParseProjectDocument(data, doc, &message, &line, &column);
        else
            doc.setContent(data, &message, &line, &column);
    }
}

void BenchProjectFile::write()
{
    // Built outside the timed block, so the figure covers the writing alone.
    const ProjectFileContent content = TypicalContent();
    QBENCHMARK {
        QString error;
        WriteProjectDocument(content, &error);
    }
}

QTEST_GUILESS_MAIN(BenchProjectFile)
#include "bench_projectfile.moc"
