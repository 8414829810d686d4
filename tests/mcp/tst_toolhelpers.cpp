// Helpers the tools share: series and MCU name suggestions, and the UTF-8 or GBK reading of a file.

#include "app/mainwindow.h"
#include "mcp/namecandidates.h"
#include "mcp/textcodec.h"

#include "chipmodel.h"

#include "pwtest.h"

#include <QTextCodec>

// The MCU name tests build their own models and need no window. Only seriesNameCandidates creates
// one, and it expects the global to be null when it starts.
class TstToolHelpers : public QObject
{
    Q_OBJECT

private slots:
    void mcuNameCandidates_data();
    void mcuNameCandidates();
    void mcuNameCandidatesWithoutSeries();
    void seriesNameCandidates();
    void detectCodec_data();
    void detectCodec();
};

void TstToolHelpers::mcuNameCandidates_data()
{
    QTest::addColumn<QString>("requested");
    // Upper bound on the suggestions; zero and negative values mean no bound.
    QTest::addColumn<int>("most");
    QTest::addColumn<QStringList>("names");
    // Has to stay the same as the list in mcuNameCandidates, which names the models these rows
    // expect.
    const QStringList all{"ZQV3M410F6P7", "ZQV3M411E6Q6-X", "ZQV3M412F6S8-XY", "ZQV3M415C8T6(T&R)"};
    QTest::newRow("empty request lists all") << "" << 0 << all;
    QTest::newRow("empty request, cut from the end") << "" << 2 << QStringList(all.mid(0, 2));
    QTest::newRow("no match lists all, never empty") << "XYZ" << 3 << QStringList(all.mid(0, 3));
    QTest::newRow("substring ignoring case") << "m41" << 0 << all;
    QTest::newRow("substring of one") << "e6q6" << 0 << QStringList{"ZQV3M411E6Q6-X"};
    // Neither text contains the other as written. Without "-tr" and "(T&R)", and ignoring case and
    // outer blanks, both become ZQV3M415C8T6.
    QTest::newRow("normalised name: suffix and group dropped")
        << " zqv3m415c8t6-tr " << 0 << QStringList{"ZQV3M415C8T6(T&R)"};
    QTest::newRow("normalised name of the request") << "ZQV3M411E6Q6(rev)" << 0 << QStringList{"ZQV3M411E6Q6-X"};
    QTest::newRow("negative count keeps all") << "" << -1 << all;
}

void TstToolHelpers::mcuNameCandidates()
{
    QFETCH(QString, requested);
    QFETCH(int, most);
    QFETCH(QStringList, names);
    SeriesModel series;
    series.name = QStringLiteral("zqv3m41x");
    // Sized up front because the series keeps pointers to the elements; growing the vector later
    // could move them and leave those pointers dangling.
    QVector<MCUModel> models(4);
    const QStringList all{"ZQV3M410F6P7", "ZQV3M411E6Q6-X", "ZQV3M412F6S8-XY", "ZQV3M415C8T6(T&R)"};
    for (int i = 0; i < models.size(); ++i) {
        models[i].name = all.at(i);
        models[i].series = &series;
        series.mcus << &models[i];
    }
    QCOMPARE(McuNameCandidates(&series, requested, most), names);
}

// An empty request normally lists every MCU, so the second check shows that a series without MCUs
// still gives an empty list.
void TstToolHelpers::mcuNameCandidatesWithoutSeries()
{
    QVERIFY(McuNameCandidates(nullptr, QStringLiteral("ZQV3M410F6P7"), 8).isEmpty());
    SeriesModel empty;
    QVERIFY(McuNameCandidates(&empty, QString(), 8).isEmpty());
}

void TstToolHelpers::seriesNameCandidates()
{
    // Without a main window there are no series to suggest, and the helper has to return an empty
    // list rather than dereference null.
    QVERIFY(!g_mainWindow);
    QVERIFY(SeriesNameCandidates(0).isEmpty());

    MainWindow window;
    g_mainWindow = &window;
    const QStringList fixture{"zqv3m41x", "zqv3m73x", "zqv3m95x"};
    QCOMPARE(SeriesNameCandidates(0), fixture);
    // A bound above the number of series adds nothing: 8 still gives the three there are.
    QCOMPARE(SeriesNameCandidates(8), fixture);
    QCOMPARE(SeriesNameCandidates(2), fixture.mid(0, 2));
    // The window lives on the stack, so the global has to be cleared before it goes out of scope.
    g_mainWindow = nullptr;
}

void TstToolHelpers::detectCodec_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QString>("text");
    const QString chinese = QStringLiteral("/* 电机 */");
    QTextCodec *gbk = QTextCodec::codecForName("GBK");
    QVERIFY(gbk);
    QTest::newRow("empty") << QByteArray() << "UTF-8" << "";
    QTest::newRow("ASCII") << QByteArray("int a;\r\n") << "UTF-8" << "int a;\r\n";
    QTest::newRow("UTF-8 Chinese") << chinese.toUtf8() << "UTF-8" << chinese;
    // The mark is recognised and dropped: the expected text starts with the comment, not with
    // U+FEFF.
    QTest::newRow("UTF-8 with byte-order mark") << QByteArray("\xEF\xBB\xBF") + chinese.toUtf8() << "UTF-8"
                                                << chinese;
    // These bytes are not valid UTF-8, which is what makes the detection fall back to GBK.
    QTest::newRow("GBK Chinese") << gbk->fromUnicode(chinese) << "GBK" << chinese;
    // Overlong and surrogate encodings decode to replacement characters and do not come back.
    QTest::newRow("overlong form is no UTF-8") << QByteArray("a\xC0\xAF") << "GBK"
                                               << gbk->toUnicode(QByteArray("a\xC0\xAF"));
}

void TstToolHelpers::detectCodec()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, encoding);
    QFETCH(QString, text);
    // A start value that no row expects, so a call that leaves the name unwritten fails the
    // comparison.
    QString name = QStringLiteral("unset");
    QTextCodec *codec = DetectCodec(bytes, &name);
    QCOMPARE(name, encoding);
    QVERIFY(codec);
    QCOMPARE(QString::fromLatin1(codec->name()), encoding);
    // Comparing pointers works because Qt owns its codecs and hands out the same object for a
    // name; the caller must not delete it.
    QVERIFY(DetectCodec(bytes) == codec); // the receiver is optional
    // DecodeText gets only the bytes, so this covers detection and decoding together.
    QCOMPARE(DecodeText(bytes), text);
}

PW_TEST_MAIN(TstToolHelpers)
#include "tst_toolhelpers.moc"
