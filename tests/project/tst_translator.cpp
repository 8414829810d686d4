/*
 * Checks the translation of Chinese interface texts through two calls: TranslateTextTo, where a
 * flag picks English (true) or the untouched text (false), and TranslateText, which takes the
 * language from a stored setting. The slots ending in _data fill tables, and Qt Test runs the slot
 * of the matching name once per row. The last slot goes through the settings file instead, and
 * relies on the main macro having prepared the environment first.
 */
#include "project/translator.h"

#include "pubactions.h"

#include "pwtest.h"

class TstTranslator : public QObject
{
    Q_OBJECT

private slots:
    void english_data();
    void english();
    void chineseKeepsEverything_data();
    void chineseKeepsEverything();
    void followsLanguageSetting();
};

void TstTranslator::english_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("exact key") << QStringLiteral("ADC采样端口12") << QStringLiteral("Sample port 12");
    QTest::newRow("exact key with blanks") << QStringLiteral("低位先发 1位停止位 无校验")
                                           << QStringLiteral("LSB first, 1 stop bit, no parity");
    QTest::newRow("mhz spelled two ways") << QStringLiteral("主频12Mhz") << QStringLiteral("12MHz");
    QTest::newRow("main clock 24") << QStringLiteral("主频24MHz") << QStringLiteral("24MHz");
    QTest::newRow("tree header") << QStringLiteral("用户标签") << QStringLiteral("User Label");
    QTest::newRow("none") << QStringLiteral("无") << QStringLiteral("None");
    QTest::newRow("selector data") << QStringLiteral("电机控制MCU") << QStringLiteral("Motor control MCU");
    QTest::newRow("page-built header") << QStringLiteral("引脚名称") << QStringLiteral("Pin Name");
    // Here the number is not part of the entry: the key holds % in its place, as in the last row,
    // and the 3 is carried over into the English text.
    QTest::newRow("template port") << QStringLiteral("端口3输出状态和波形")
                                   << QStringLiteral("Port 3 output state & waveform");
    QTest::newRow("template multi-digit") << QStringLiteral("ADC第12次采样通道")
                                          << QStringLiteral("ADC 12th sample channel");
    QTest::newRow("ordinal 1st, guards 1th") << QStringLiteral("ADC第1段采样数量")
                                             << QStringLiteral("ADC 1st segment sample count");
    QTest::newRow("ordinal 2nd, guards 2th") << QStringLiteral("ADC第2次采样通道") << QStringLiteral("ADC 2nd sample channel");
    QTest::newRow("ordinal 3rd, guards 3th") << QStringLiteral("ADC第3次采样通道") << QStringLiteral("ADC 3rd sample channel");
    QTest::newRow("ordinal 0th") << QStringLiteral("ADC第0次采样通道") << QStringLiteral("ADC 0th sample channel");
    // The last two digits outrank the last one: 13 ends in 3 and 112 ends in 2, yet both take th,
    // while 21 goes by its 1 and gives 21st.
    QTest::newRow("ordinal 11th to 13th") << QStringLiteral("ADC第13次采样通道") << QStringLiteral("ADC 13th sample channel");
    QTest::newRow("ordinal 21st") << QStringLiteral("ADC第21次采样通道") << QStringLiteral("ADC 21st sample channel");
    QTest::newRow("ordinal 112th") << QStringLiteral("ADC第112次采样通道") << QStringLiteral("ADC 112th sample channel");
    QTest::newRow("template at end") << QStringLiteral("重映射模式2") << QStringLiteral("Remap mode 2");
    QTest::newRow("template motor") << QStringLiteral("M1使用的外设") << QStringLiteral("Peripherals used by M1");
    // Port 12 above is a whole-text entry, so its success does not extend to 20: the text must
    // come back unchanged, not half translated.
    QTest::newRow("number without entry or template") << QStringLiteral("ADC采样端口20")
                                                      << QStringLiteral("ADC采样端口20");
    QTest::newRow("main clock 20 has no entry") << QStringLiteral("主频20MHz") << QStringLiteral("主频20MHz");
    QTest::newRow("two numbers, no such template") << QStringLiteral("端口3输出4") << QStringLiteral("端口3输出4");
    // Latin case and a trailing blank are expected to spoil the match; nothing is folded or
    // trimmed.
    QTest::newRow("latin case differs") << QStringLiteral("上下管对称PWM") << QStringLiteral("上下管对称PWM");
    QTest::newRow("trailing blank") << QStringLiteral("描述 ") << QStringLiteral("描述 ");
    // QString compares null and empty as equal, so this row accepts either as the result.
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("unknown text") << QStringLiteral("未知") << QStringLiteral("未知");
    QTest::newRow("placeholder key itself") << QStringLiteral("重映射模式%") << QStringLiteral("Remap mode %");
}

void TstTranslator::english()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(TranslateTextTo(text, true), expected);
}

void TstTranslator::chineseKeepsEverything_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("key") << QStringLiteral("配置参数");
    QTest::newRow("template") << QStringLiteral("端口3输出状态和波形");
    QTest::newRow("empty") << QString();
}

void TstTranslator::chineseKeepsEverything()
{
    QFETCH(QString, text);
    QCOMPARE(TranslateTextTo(text, false), text);
}

void TstTranslator::followsLanguageSetting()
{
    const QString key = QStringLiteral("配置参数");
    QCOMPARE(TranslateText(key), key); // nothing stored yet
    CPubActions settings(false);
    // The value 1 selects English and 0 Chinese. TranslateText has to notice the write on its next
    // call, so a language remembered from the first check would fail the comparison below.
    settings.WriteInt(QStringLiteral("LANGUAGE"), QStringLiteral("LANGUAGE"), 1, QStringLiteral("pinwright.ini"));
    QCOMPARE(TranslateText(key), QStringLiteral("Configuration Parameters"));
    // Stores an explicit 0, a different case from the first check, where the key had no value at
    // all.
    settings.WriteInt(QStringLiteral("LANGUAGE"), QStringLiteral("LANGUAGE"), 0, QStringLiteral("pinwright.ini"));
    QCOMPARE(TranslateText(key), key);
}

PW_TEST_CORE_MAIN(TstTranslator)
#include "tst_translator.moc"
