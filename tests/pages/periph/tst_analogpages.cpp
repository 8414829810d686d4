// The analog pages' init and example lines, label choices and missing interrupt handlers.

#include "periphpagefixture.h"

#include "pages/framework/genflags.h"
#include "pages/periph/formperiphadc.h"
#include "pages/periph/formperiphtmp.h"

#include "pwtest.h"

using namespace PeriphPageFixture;

// Checks the text the analog peripheral pages generate, the labels they offer and the sequence
// search of the ADC page. Qt Test runs a slot once for each row of the table filled by the
// function of the same name plus "_data". The init slots share one check, which builds a new page
// for the row, writes its parameters and pins, and compares the generated lines with the row's
// list. The other slots build their page themselves and call the method under test. The generation
// flags are globals, so they are set through a scope object that puts the old value back before
// the next row.
class TestAnalogPages : public QObject
{
    Q_OBJECT

private slots:
    void adcInit_data();
    void adcInit() { CheckInit(); }
    void tmpInit_data();
    void tmpInit() { CheckInit(); }
    void opaInit_data();
    void opaInit() { CheckInit(); }
    void cmpInit_data();
    void cmpInit() { CheckInit(); }
    void dacInit_data();
    void dacInit() { CheckInit(); }
    void tmpExample_data();
    void tmpExample();
    void dacExample();
    void findTmpSequence_data();
    void findTmpSequence();
    void labelChoices_data();
    void labelChoices();

private:
    // Passes true, so the row's "platform" column is fetched and decides the platform flag. Each
    // init table of this class must therefore start with AddInitColumns(true): Qt Test aborts when
    // a row check fetches a column the table lacks. Being outside the slots section, this helper
    // is not run as a test itself.
    static void CheckInit() { CheckInitRow(true); }
};

void TestAnalogPages::adcInit_data()
{
    // The values streamed into a row must follow the column order: series, instance, params, pins,
    // platform, expected.
    AddInitColumns(true);
    // The four calls an ADC with unchanged sampling counts starts with. They are written without
    // indentation because CheckInitRow adds four blanks to each non-empty expected line.
    const QStringList head{"HAL_ADC_Enable(HAL_ADC_0);", "HAL_ADC_SetTriggerSignal(HAL_ADC_0, HAL_ADC_TRIG_MCPWM_T0);",
                           "HAL_ADC_SetReference(HAL_ADC_0, HAL_ADC_REF_INTERNAL);",
                           "HAL_ADC_SetSamplingQuantity(HAL_ADC_0, 1, 0);"};
    // Neither a sampling position nor a pin is set, so nothing stands between the separators and
    // one empty line remains: five lines in all, the last of them empty.
    QTest::newRow("defaults: the two blanks fall into one") << "zqv3m41x" << "HAL_ADC_0" << QStringList{} << QStringList{}
                                                            << false << head + QStringList{""};
    // The blank after the sampling block stays even though no pin line follows it, which makes
    // seven lines: four of the head, a blank, the channel call and the closing blank.
    QTest::newRow("only position 3 sampled")
        << "zqv3m41x" << "HAL_ADC_0" << QStringList{"samp_seq3=HAL_ADC_CHANNEL_5"} << QStringList{} << false
        << head + QStringList{"", "HAL_ADC_SetSamplingChannel(HAL_ADC_0, HAL_ADC_SAMP_SEQUENCE_3, HAL_ADC_CHANNEL_5);", ""};
    // Parameters and pins are given out of order on purpose. Position 12 is written before
    // position 0 but comes out after it, and the trigger pin is assigned first but comes out last.
    // samp_num2=4 becomes the last argument of SetSamplingQuantity, each part of ie becomes one
    // enable call (ADC_IrqSeg1Done gives HAL_ADC_IrqSeg1DoneEnable), and the priority ends up in
    // the module call.
    QTest::newRow("sequence in position order, pins by channel then trigger, interrupt block")
        << "zqv3m41x" << "HAL_ADC_0"
        << QStringList{"samp_seq12=HAL_ADC_CHANNEL_2", "samp_seq0=HAL_ADC_CHANNEL_TMP0", "samp_num2=4",
                       "ie=ADC_IrqSeg1Done | ADC_IrqSeg2Done", "priority=2"}
        << QStringList{"ADC_TRIGGER1=P0_6", "ADC_CH11=P0_4", "ADC_CH1=P0_3"} << false
        << QStringList{"HAL_ADC_Enable(HAL_ADC_0);",
                       "HAL_ADC_SetTriggerSignal(HAL_ADC_0, HAL_ADC_TRIG_MCPWM_T0);",
                       "HAL_ADC_SetReference(HAL_ADC_0, HAL_ADC_REF_INTERNAL);",
                       "HAL_ADC_SetSamplingQuantity(HAL_ADC_0, 1, 4);",
                       "",
                       "HAL_ADC_SetSamplingChannel(HAL_ADC_0, HAL_ADC_SAMP_SEQUENCE_0, HAL_ADC_CHANNEL_TMP0);",
                       "HAL_ADC_SetSamplingChannel(HAL_ADC_0, HAL_ADC_SAMP_SEQUENCE_12, HAL_ADC_CHANNEL_2);",
                       "",
                       "HAL_ADC_SetGpioIn(HAL_ADC_0, HAL_GPIO_P0_3);",
                       "HAL_ADC_SetGpioIn(HAL_ADC_0, HAL_GPIO_P0_4);",
                       "HAL_ADC_SetGpioTriggerOut(HAL_ADC_0, HAL_GPIO_P0_6);",
                       "",
                       "HAL_ADC_IrqSeg1DoneEnable(HAL_ADC_0);",
                       "HAL_ADC_IrqSeg2DoneEnable(HAL_ADC_0);",
                       "HAL_IRQ_ModuleEnable(HAL_IRQ_ADC0, 2);"};
    // The pin functions here carry the ADC number (ADC1_CH0) and the trigger has no number of its
    // own (ADC1_TRIGGER), unlike ADC_CH1 and ADC_TRIGGER1 above. With no sampling position, one
    // blank separates the head from the pins, and no blank follows the last pin.
    QTest::newRow("second ADC: channel rows with their own prefix, the plain trigger row")
        << "zqv3m73x" << "HAL_ADC_1" << QStringList{} << QStringList{"ADC1_TRIGGER=P2_1", "ADC1_CH0=P2_0"} << false
        << QStringList{"HAL_ADC_Enable(HAL_ADC_1);",
                       "HAL_ADC_SetTriggerSignal(HAL_ADC_1, HAL_ADC_TRIG_MCPWM_T0);",
                       "HAL_ADC_SetReference(HAL_ADC_1, HAL_ADC_REF_INTERNAL);",
                       "HAL_ADC_SetSamplingQuantity(HAL_ADC_1, 1, 0);",
                       "",
                       "HAL_ADC_SetGpioIn(HAL_ADC_1, HAL_GPIO_P2_0);",
                       "HAL_ADC_SetGpioTriggerOut(HAL_ADC_1, HAL_GPIO_P2_1);"};
}

// One row is enough for the default page: its init code is the enable call alone, without a
// trailing blank. The sensor's link to an ADC matters to the example code, which tmpExample
// covers.
void TestAnalogPages::tmpInit_data()
{
    AddInitColumns(true);
    QTest::newRow("enable only") << "zqv3m41x" << "HAL_TMP_0" << QStringList{} << QStringList{} << false
                                 << QStringList{"HAL_TMP_Enable(HAL_TMP_0);"};
}

void TestAnalogPages::opaInit_data()
{
    AddInitColumns(true);
    // The pin switch is written in both states, so a page with its output off still gives an
    // explicit Out2GpioDisable instead of leaving the line out.
    QTest::newRow("defaults: output kept off the pin") << "zqv3m41x" << "HAL_OPA_1" << QStringList{} << QStringList{} << false
                                                       << QStringList{"HAL_OPA_Enable(HAL_OPA_1);",
                                                                      "HAL_OPA_SetGain(HAL_OPA_1, HAL_OPA_GAIN_10X);", "",
                                                                      "HAL_OPA_Out2GpioDisable(HAL_OPA_1);"};
    // Assigned as OUT, IN, IP and expected as IP, IN, OUT, so neither the order of assignment nor
    // its effect on the pin rows may leak into the code. Both inputs use the same SetGpioIn call;
    // the pin is what tells them apart.
    QTest::newRow("output on its pin, inputs before output")
        << "zqv3m41x" << "HAL_OPA_1" << QStringList{"out_en=ENABLE", "gain=HAL_OPA_GAIN_20X"}
        << QStringList{"OPA1_OUT=P0_9", "OPA1_IN=P0_8", "OPA1_IP=P0_7"} << false
        << QStringList{"HAL_OPA_Enable(HAL_OPA_1);", "HAL_OPA_SetGain(HAL_OPA_1, HAL_OPA_GAIN_20X);", "",
                       "HAL_OPA_Out2GpioEnable(HAL_OPA_1);", "HAL_OPA_SetGpioIn(HAL_OPA_1, HAL_GPIO_P0_7);",
                       "HAL_OPA_SetGpioIn(HAL_OPA_1, HAL_GPIO_P0_8);", "HAL_OPA_SetGpioOut(HAL_OPA_1, HAL_GPIO_P0_9);"};
    // The assignment runs in exact reverse of the expected order. Sorting by name would not pass
    // either, since it would put IN before IP.
    QTest::newRow("second inputs in the order IP, IP_B, IN, IN_B")
        << "zqv3m73x" << "HAL_OPA_0" << QStringList{}
        << QStringList{"OPA0_IN_B=P1_4", "OPA0_IN=P1_3", "OPA0_IP_B=P1_2", "OPA0_IP=P1_1"} << false
        << QStringList{"HAL_OPA_Enable(HAL_OPA_0);", "HAL_OPA_SetGain(HAL_OPA_0, HAL_OPA_GAIN_10X);", "",
                       "HAL_OPA_Out2GpioDisable(HAL_OPA_0);", "HAL_OPA_SetGpioIn(HAL_OPA_0, HAL_GPIO_P1_1);",
                       "HAL_OPA_SetGpioIn(HAL_OPA_0, HAL_GPIO_P1_2);", "HAL_OPA_SetGpioIn(HAL_OPA_0, HAL_GPIO_P1_3);",
                       "HAL_OPA_SetGpioIn(HAL_OPA_0, HAL_GPIO_P1_4);"};
    // The stored gain of 5X must not appear anywhere: with the flag on, the macro takes its place,
    // cast to the gain type. The rest of the lines are the same as with the flag off.
    QTest::newRow("platform flag: the gain is the platform macro of the index")
        << "zqv3m41x" << "HAL_OPA_1" << QStringList{"gain=HAL_OPA_GAIN_5X"} << QStringList{} << true
        << QStringList{"HAL_OPA_Enable(HAL_OPA_1);", "HAL_OPA_SetGain(HAL_OPA_1, (HAL_OPA_GAIN_x)ZQVCFG_OPA_1_mode);", "",
                       "HAL_OPA_Out2GpioDisable(HAL_OPA_1);"};
}

void TestAnalogPages::cmpInit_data()
{
    AddInitColumns(true);
    // These three lines open every row of the table that keeps the default inputs and filter. Two
    // rows expect exactly this list, which also proves that no stray blank or hysteresis call
    // follows.
    const QStringList head{"HAL_CMP_Enable(HAL_CMP_0);", "HAL_CMP_SetChannel(HAL_CMP_0, HAL_CMP_P_IP0, HAL_CMP_N_IN);",
                           "HAL_CMP_SetDigitalFilter(HAL_CMP_0, 0);"};
    QTest::newRow("20 mV hysteresis and no pin: no hysteresis line, no blank") << "zqv3m41x" << "HAL_CMP_0" << QStringList{}
                                                                               << QStringList{} << false << head;
    // The stored text NULL stands for an empty value, so it must neither be printed as an argument
    // nor be taken for a hysteresis that differs from the default.
    QTest::newRow("empty hysteresis writes no line") << "zqv3m41x" << "HAL_CMP_0" << QStringList{"hys=NULL"}
                                                     << QStringList{} << false << head;
    // Switching the hysteresis off is a setting of its own and has to be written, unlike the 20 mV
    // default and the empty value, which give no line. The call joins the head directly, and
    // without pins no blank is added.
    QTest::newRow("other hysteresis, other inputs")
        << "zqv3m41x" << "HAL_CMP_0" << QStringList{"hys=HAL_CMP_HYS_OFF", "ch_p=HAL_CMP_P_IP2", "ch_n=HAL_CMP_N_DAC0", "filter=7"}
        << QStringList{} << false
        << QStringList{"HAL_CMP_Enable(HAL_CMP_0);", "HAL_CMP_SetChannel(HAL_CMP_0, HAL_CMP_P_IP2, HAL_CMP_N_DAC0);",
                       "HAL_CMP_SetDigitalFilter(HAL_CMP_0, 7);", "HAL_CMP_SetHysteresis(HAL_CMP_0, HAL_CMP_HYS_OFF);"};
    QTest::newRow("only the output pin opens the blank")
        << "zqv3m41x" << "HAL_CMP_0" << QStringList{} << QStringList{"CMP0_OUT=P0_5"} << false
        << head + QStringList{"", "HAL_CMP_SetGpioOut(HAL_CMP_0, HAL_GPIO_P0_5);"};
    // IP2 comes before IN although IN was assigned earlier, and the output comes last although it
    // was assigned first. One blank opens the whole pin block, not one for inputs and another for
    // the output.
    QTest::newRow("inputs in suffix order, then the output")
        << "zqv3m41x" << "HAL_CMP_0" << QStringList{} << QStringList{"CMP0_OUT=P0_5", "CMP0_IN=P0_4", "CMP0_IP2=P0_3"} << false
        << head
               + QStringList{"", "HAL_CMP_SetGpioIn(HAL_CMP_0, HAL_GPIO_P0_3);", "HAL_CMP_SetGpioIn(HAL_CMP_0, HAL_GPIO_P0_4);",
                             "HAL_CMP_SetGpioOut(HAL_CMP_0, HAL_GPIO_P0_5);"};
}

void TestAnalogPages::dacInit_data()
{
    AddInitColumns(true);
    // The voltage call closes the init code in every case, with a blank before it. The rows that
    // keep the default voltage and the flag off share this ending.
    const QStringList tail{"", "HAL_DAC_SetOutVoltagemV(HAL_DAC_0, 1000);"};
    QTest::newRow("defaults") << "zqv3m41x" << "HAL_DAC_0" << QStringList{} << QStringList{} << false
                              << QStringList{"HAL_DAC_Enable(HAL_DAC_0);", "HAL_DAC_Out2GpioDisable(HAL_DAC_0);"} + tail;
    // The pin stays assigned on the page, but out_en decides: while it is off, SetGpioOut is left
    // out and the lines equal those of the default row.
    QTest::newRow("output off: no pin line even with a pin")
        << "zqv3m41x" << "HAL_DAC_0" << QStringList{} << QStringList{"DAC0_OUT=P0_7"} << false
        << QStringList{"HAL_DAC_Enable(HAL_DAC_0);", "HAL_DAC_Out2GpioDisable(HAL_DAC_0);"} + tail;
    // The pin call sits directly below the switch, before the blank of the shared ending, so the
    // output setup reads as one block.
    QTest::newRow("output on with its pin")
        << "zqv3m41x" << "HAL_DAC_0" << QStringList{"out_en=ENABLE"} << QStringList{"DAC0_OUT=P0_7"} << false
        << QStringList{"HAL_DAC_Enable(HAL_DAC_0);", "HAL_DAC_Out2GpioEnable(HAL_DAC_0);",
                       "HAL_DAC_SetGpioOut(HAL_DAC_0, HAL_GPIO_P0_7);"}
               + tail;
    // The reverse case of an assigned pin with the output off: the switch is written as enabled,
    // and the missing pin drops just its own line. init_mv=2500 goes into the voltage call
    // unchanged.
    QTest::newRow("output on without a pin") << "zqv3m41x" << "HAL_DAC_0" << QStringList{"out_en=ENABLE", "init_mv=2500"}
                                             << QStringList{} << false
                                             << QStringList{"HAL_DAC_Enable(HAL_DAC_0);", "HAL_DAC_Out2GpioEnable(HAL_DAC_0);", "",
                                                            "HAL_DAC_SetOutVoltagemV(HAL_DAC_0, 2500);"};
    // The macro replaces the default of 1000 and needs no cast here, unlike the OPA gain. The
    // output switch is not affected by the flag.
    QTest::newRow("platform flag: the voltage is the platform macro of the index")
        << "zqv3m73x" << "HAL_DAC_1" << QStringList{} << QStringList{} << true
        << QStringList{"HAL_DAC_Enable(HAL_DAC_1);", "HAL_DAC_Out2GpioDisable(HAL_DAC_1);", "",
                       "HAL_DAC_SetOutVoltagemV(HAL_DAC_1, ZQVCFG_DAC_1_VoltagemV);"};
}

void TestAnalogPages::tmpExample_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("rtt");
    QTest::addColumn<QStringList>("expected");

    // The link is split at its comma: HAL_ADC_1 becomes the second argument and
    // HAL_ADC_SAMP_SEQUENCE_4 the third. Declaration and read are the same with and without RTT;
    // the last line is what changes.
    const QStringList read{"static int32_t tmp_value;",
                           "tmp_value = HAL_TMP_GetTemperature(HAL_TMP_0, HAL_ADC_1, HAL_ADC_SAMP_SEQUENCE_4);"};
    // The backslashes are doubled because the generated C text must itself contain the escapes
    // \r\n, not real line breaks.
    QTest::newRow("linked, RTT generated: the value is printed")
        << "HAL_ADC_1,HAL_ADC_SAMP_SEQUENCE_4" << true
        << read + QStringList{"PRINTF(\"get tempreture=%ld\\r\\n\", tmp_value);"};
    // The cast to void uses the variable, so the generated code does not draw an unused-value
    // warning when nothing prints it.
    QTest::newRow("linked without RTT: no PRINTF, which would not compile (guards the RTT condition)")
        << "HAL_ADC_1,HAL_ADC_SAMP_SEQUENCE_4" << false << read + QStringList{"(void)tmp_value;"};
    QTest::newRow("a third field is ignored") << "HAL_ADC_1,HAL_ADC_SAMP_SEQUENCE_4,x" << false
                                              << read + QStringList{"(void)tmp_value;"};
    // The text is taken from the page class, so this row keeps working when the wording changes.
    // RTT is on here and in the next row to show that the missing link alone suppresses the
    // example.
    QTest::newRow("not configured: no example") << FormPeriphTmp::NotConfiguredText() << true << QStringList{};
    QTest::newRow("empty: no example") << "NULL" << true << QStringList{};
}

void TestAnalogPages::tmpExample()
{
    QFETCH(QString, link);
    QFETCH(bool, rtt);
    QFETCH(QStringList, expected);

    const auto page = Build(QStringLiteral("zqv3m41x"), QStringLiteral("HAL_TMP_0"));
    QVERIFY(page);
    page->SetParamValue(QStringLiteral("adc_ch"), link);
    // The flag must be set before GenExampleCode runs. Its destructor also restores it when a
    // QVERIFY returns early, so a failed row cannot change the result of the next one.
    const FlagScope flag(g_rttEnabled, rtt);
    QVERIFY(SameLines(page->GenExampleCode(), PeriphTest::Lines(expected)));
}

void TestAnalogPages::dacExample()
{
    const auto page = Build(QStringLiteral("zqv3m73x"), QStringLiteral("HAL_DAC_1"));
    QVERIFY(page);
    // The expected lines carry their own indentation and skip PeriphTest::Lines, because the
    // nested body needs eight blanks. In the generated code t climbs by 100 to 2000; the next step
    // gives 2100, which is not below 2048 and becomes 0, so the value sent stays under 2048.
    QVERIFY(SameLines(page->GenExampleCode(), QStringList{
                                                  "    static uint16_t t;",
                                                  "    t += 100;",
                                                  "    if (t >= 2048)",
                                                  "    {",
                                                  "        t = 0;",
                                                  "    }",
                                                  "    HAL_DAC_SetOutVal(HAL_DAC_1, t);",
                                              }));
}

void TestAnalogPages::findTmpSequence_data()
{
    QTest::addColumn<QStringList>("params");
    QTest::addColumn<QString>("tmpIndex");
    // An empty sequence means that the search must fail; the check derives the expected return
    // value from it.
    QTest::addColumn<QString>("sequence");

    // Position 9 is written first, so a search that follows the order of writing instead of the
    // position number would return the wrong one.
    QTest::newRow("lowest of two positions") << QStringList{"samp_seq9=HAL_ADC_CHANNEL_TMP0", "samp_seq4=HAL_ADC_CHANNEL_TMP0"}
                                             << "0" << "HAL_ADC_SAMP_SEQUENCE_4";
    // Guards the upper end of the scan: a loop that stops one short would miss position 19.
    QTest::newRow("the last position counts") << QStringList{"samp_seq19=HAL_ADC_CHANNEL_TMP0"} << "0"
                                              << "HAL_ADC_SAMP_SEQUENCE_19";
    // Position 2 is lower but samples sensor 0. The search has to compare the sensor number and go
    // on to position 5.
    QTest::newRow("index 1 looks for sensor 1 only") << QStringList{"samp_seq2=HAL_ADC_CHANNEL_TMP0", "samp_seq5=HAL_ADC_CHANNEL_TMP1"}
                                                     << "1" << "HAL_ADC_SAMP_SEQUENCE_5";
    QTest::newRow("no position samples the sensor") << QStringList{"samp_seq2=HAL_ADC_CHANNEL_TMP1"} << "0" << QString();
}

void TestAnalogPages::findTmpSequence()
{
    QFETCH(QStringList, params);
    QFETCH(QString, tmpIndex);
    QFETCH(QString, sequence);

    const auto page = Build(QStringLiteral("zqv3m41x"), QStringLiteral("HAL_ADC_0"));
    // FindTmpSequence is called on the ADC class, not on the common page type. The cast gives null
    // if the factory made another class, and the check below then ends the row. The page still
    // owns the object.
    auto *adc = qobject_cast<FormPeriphAdc *>(page.get());
    QVERIFY(adc);
    Apply(*adc, params, {});
    // Both outputs start with a marker text, so the checks can tell "left alone" from "set to
    // empty". On failure the method must return false and change neither of them.
    QString adcName = QStringLiteral("untouched");
    QString found = QStringLiteral("untouched");
    QCOMPARE(adc->FindTmpSequence(tmpIndex, adcName, found), !sequence.isEmpty());
    QCOMPARE(found, sequence.isEmpty() ? QStringLiteral("untouched") : sequence);
    QCOMPARE(adcName, sequence.isEmpty() ? QStringLiteral("untouched") : QStringLiteral("HAL_ADC_0"));
}

void TestAnalogPages::labelChoices_data()
{
    QTest::addColumn<QString>("series");
    QTest::addColumn<QString>("instance");
    QTest::addColumn<bool>("withMcu");
    QTest::addColumn<QStringList>("expected");

    // Labels are compared letter for letter and in order, so this list has to follow the page's
    // own texts exactly. The same holds for the OPA list below.
    const QStringList adc0{"M0_BUS_VOL", "M0_VSP", "M0_BEMF_A", "M0_BEMF_B", "M0_BEMF_C"};
    const QStringList opa0{"M0_CURRETN_A", "M0_CURRETN_B", "M0_CURRETN_C", "M0_BUS_CURRETN"};
    QTest::newRow("ADC, single motor") << "zqv3m41x" << "HAL_ADC_0" << true << adc0;
    // The dual-motor list is the single-motor list, a "---" entry as separator, then the same
    // signals with the prefix M1.
    QTest::newRow("ADC, dual motor")
        << "zqv3m73x" << "HAL_ADC_1" << true
        << adc0 + QStringList{"---", "M1_BUS_VOL", "M1_VSP", "M1_BEMF_A", "M1_BEMF_B", "M1_BEMF_C"};
    // The same series offers both motors in the row above. Without an MCU the page cannot tell,
    // and it must fall back to the first group instead of failing.
    QTest::newRow("ADC without MCU: motor 0 only") << "zqv3m73x" << "HAL_ADC_0" << false << adc0;
    QTest::newRow("OPA, single motor") << "zqv3m41x" << "HAL_OPA_2" << true << opa0;
    QTest::newRow("OPA, dual motor")
        << "zqv3m73x" << "HAL_OPA_0" << true
        << opa0 + QStringList{"---", "M1_CURRETN_A", "M1_CURRETN_B", "M1_CURRETN_C", "M1_BUS_CURRETN"};
    QTest::newRow("CMP offers none") << "zqv3m73x" << "HAL_CMP_0" << true << QStringList{};
}

void TestAnalogPages::labelChoices()
{
    QFETCH(QString, series);
    QFETCH(QString, instance);
    QFETCH(bool, withMcu);
    QFETCH(QStringList, expected);

    const auto page = Build(series, instance);
    QVERIFY(page);
    // The MCU is removed after building because Build needs one to find the instance and create
    // the page.
    if (!withMcu)
        page->SetMCU(nullptr);
    QCOMPARE(page->UserLabelChoices(), expected);
}

// The moc include that follows is needed because the Q_OBJECT class is defined in a source file,
// not in a header.
PW_TEST_MAIN(TestAnalogPages)
#include "tst_analogpages.moc"
