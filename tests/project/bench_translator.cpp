// Cost of one display-text translation as the pages make it, by interface language.

#include "project/translator.h"

#include "pubactions.h"
#include "pwtest.h"

// Times TranslateText on one short Chinese text under each interface language, after writing that
// language into pinwright.ini.
class BenchTranslator : public QObject
{
    Q_OBJECT

private slots:
    void translateText_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("Chinese") << 0;
        QTest::newRow("English") << 1;
    }
    void translateText()
    {
        QFETCH(int, language);
        CPubActions(false).WriteInt(QStringLiteral("LANGUAGE"), QStringLiteral("LANGUAGE"), language,
                                    QStringLiteral("pinwright.ini"));
        const QString text = QStringLiteral("配置参数");
        QString out;
        QBENCHMARK {
            out = TranslateText(text);
        }
        // Language 0 must give the text back unchanged and language 1 must change it, so a missing
        // translation fails the row.
        QCOMPARE(out == text, language == 0);
    }
};

PW_TEST_CORE_MAIN(BenchTranslator)
#include "bench_translator.moc"
