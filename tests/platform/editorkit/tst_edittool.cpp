/*
 * Checks how raw file bytes are recognised and turned into text, and the static silent-mode flag.
 * The encoding table runs each byte string through detectEncoding and then decodeData with the
 * expected name, so both must agree on the names. Bytes that do not fit the given encoding must
 * decode to an empty string.
 */
#include "edittool.h"
#include "pwtest.h"

class TestEditTool : public QObject
{
    Q_OBJECT
private slots:
    void encoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<QString>("text");
        const QString zh = QStringLiteral("/* 中文 */ int a;");
        QTest::newRow("utf-8") << zh.toUtf8() << "UTF-8" << zh;
        QTest::newRow("utf-8 with bom, bom dropped") << QByteArray("\xEF\xBB\xBF") + zh.toUtf8() << "UTF-8" << zh;
        // The bytes are built by hand, so the row does not depend on the byte order of the
        // machine.
        QByteArray le("\xFF\xFE");
        for (QChar c : zh)
            le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        QTest::newRow("utf-16le with bom") << le << "UTF-16LE" << zh;
        QByteArray be("\xFE\xFF");
        for (QChar c : zh)
            be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
        QTest::newRow("utf-16be with bom") << be << "UTF-16BE" << zh;
        QTest::newRow("gbk") << QByteArray("/* \xD6\xD0\xCE\xC4 */ int a;") << "GBK" << zh;
        QTest::newRow("ascii is utf-8") << QByteArray("int a;\r\n") << "UTF-8" << "int a;\r\n";
        QTest::newRow("empty") << QByteArray() << "UTF-8" << "";
        // E4 B8 begins a three-byte UTF-8 character whose last byte is absent. The same two bytes
        // form one whole GBK character, U+6D93.
        QTest::newRow("truncated utf-8 sequence is not utf-8") << QByteArray("ab\xE4\xB8") << "GBK" << QStringLiteral("ab\u6D93");
    }
    void encoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, encoding);
        QFETCH(QString, text);
        QCOMPARE(EditTool::detectEncoding(bytes), encoding);
        QCOMPARE(EditTool::decodeData(bytes, encoding), text);
    }

    void decodeFailureIsEmpty_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("encoding");
        QTest::newRow("gbk bytes read as utf-8") << QByteArray("\xD6\xD0\xCE\xC4") << "UTF-8";
        QTest::newRow("unknown encoding") << QByteArray("abc") << "NO-SUCH-CODEC";
        // Two mark bytes and three more leave half a UTF-16 unit at the end. The length is given
        // because the data contains a zero byte.
        QTest::newRow("odd utf-16 length") << QByteArray("\xFF\xFE" "a\0b", 5) << "UTF-16LE";
    }
    void decodeFailureIsEmpty()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, encoding);
        QVERIFY(EditTool::decodeData(bytes, encoding).isEmpty());
    }

    void silentMode()
    {
        QVERIFY(!EditTool::IsSilentMode());
        EditTool::SetSilentMode(true);
        QVERIFY(EditTool::IsSilentMode());
        EditTool::SetSilentMode(false);
        QVERIFY(!EditTool::IsSilentMode());
    }
};

PW_TEST_CORE_MAIN(TestEditTool)
#include "tst_edittool.moc"
