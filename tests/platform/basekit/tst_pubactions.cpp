/*
 * Checks reading and writing of the settings file. Values are written through one temporary
 * CPubActions and read through another, so they must outlive the object that wrote them. The calls
 * name pinwright.ini, which the test environment redirects to its own file.
 */
#include "pubactions.h"
#include "pwtest.h"

#include <QFile>

class TestPubActions : public QObject
{
    Q_OBJECT
private slots:
    void iniFileIsTheTestOne()
    {
        // The test environment names the file; a real user's settings are never touched.
        QCOMPARE(CPubActions::IniPath("pinwright.ini"), qEnvironmentVariable("PINWRIGHT_INI"));
    }

    void missingKeysGiveDefaults()
    {
        CPubActions s(false);
        QCOMPARE(s.GetInt("NOPE", "X", 42, "pinwright.ini"), 42);
        QCOMPARE(s.GetString("NOPE", "X", "d", "pinwright.ini"), QString("d"));
        QCOMPARE(s.GetStringList("NOPE", "X", {"a"}, "pinwright.ini"), QStringList({"a"}));
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii") << "plain";
        QTest::newRow("chinese") << "配置保存成功-D:/工程/电机.pinproj";
        // Comma, equals sign and semicolon can all act as separators in ini text, so the value
        // must come back unsplit.
        QTest::newRow("comma and equals") << "a,b=c;d";
        QTest::newRow("backslashes") << "C:\\Keil_v5\\ARM";
    }
    void roundTrip()
    {
        QFETCH(QString, text);
        CPubActions(false).WriteString("TEXT", "VALUE", text, "pinwright.ini");
        QCOMPARE(CPubActions(false).GetString("TEXT", "VALUE", QString(), "pinwright.ini"), text);
        // The empty last entry must survive: three entries in, three out.
        const QStringList list{text, "第二个", ""};
        CPubActions(false).WriteStringList("RECENT", "PROJECTS", list, "pinwright.ini");
        QCOMPARE(CPubActions(false).GetStringList("RECENT", "PROJECTS", {}, "pinwright.ini"), list);
        CPubActions(false).WriteInt("NUM", "N", -7, "pinwright.ini");
        QCOMPARE(CPubActions(false).GetInt("NUM", "N", 0, "pinwright.ini"), -7);
    }

    void fileIsUtf8Text()
    {
        CPubActions(false).WriteString("TEXT", "UTF8", "中文", "pinwright.ini");
        QFile file(CPubActions::IniPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Looks at the raw bytes, since reading back through CPubActions would not show whether
        // the Chinese text was stored escaped.
        QVERIFY(file.readAll().contains(QString("UTF8=中文").toUtf8()));
    }

    void emptyListComesBackEmpty()
    {
        CPubActions(false).WriteStringList("RECENT", "EMPTY", {}, "pinwright.ini");
        // The default is not empty, so a stored empty list can be told apart from a missing key.
        QCOMPARE(CPubActions(false).GetStringList("RECENT", "EMPTY", {"default"}, "pinwright.ini"), QStringList());
    }

    void notANumberGivesDefault()
    {
        CPubActions(false).WriteString("NUM", "BAD", "abc", "pinwright.ini");
        // A key that exists but holds no number gives the caller's 5, not 0.
        QCOMPARE(CPubActions(false).GetInt("NUM", "BAD", 5, "pinwright.ini"), 5);
    }
};

PW_TEST_CORE_MAIN(TestPubActions)
#include "tst_pubactions.moc"
