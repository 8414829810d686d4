#pragma once

// Two fixture projects for the platform page: the MCU, the pins with motor labels and the page
// values a user leaves, applied to a pin page as the project reader would.

#include "midwarefixture.h"

#include "pages/framework/formgpio.h"
#include "pages/framework/formperiph.h"
#include "pages/framework/mainclock.h"
#include "pages/midware/formmidwareplat.h"

#include <QMap>
#include <QTreeWidget>

namespace PlatProjects {

using MidwareFixture::Mcu;


struct Pin
{
    const char *gpio;
    const char *af;
    const char *label;
};

struct Param
{
    const char *page; // instance id, or "PLATFORM"
    const char *name;
    const char *value;
};

// A project as the user leaves it: the MCU, the labelled pins and the values of the pages.
struct Project
{
    const char *mcu;
    qint64 mainClock;
    QList<Pin> pins;
    QList<Param> params;
};

// One motor on the series with the shared ADC register prefix: every kind of signal labelled,
// one ADC channel sampled twice, one voltage label on a channel no slot samples.
inline Project SingleMotor()
{
    return {"ZQV3M415C8T6(T&R)", 96000000,
            {{"P0_0", "OPA0_IP", "M0_CURRETN_A"}, {"P0_3", "OPA1_IP", "M0_CURRETN_B"},
             {"P0_6", "OPA2_IP", "M0_CURRETN_C"}, {"P0_9", "OPA3_IP", "M0_BUS_CURRETN"},
             {"P0_11", "ADC_CH0", "M0_BUS_VOL"},  {"P0_12", "ADC_CH1", "M0_VSP"},
             {"P0_15", "ADC_CH4", "M0_BEMF_A"},   {"P1_0", "ADC_CH5", "M0_BEMF_B"},
             {"P1_1", "ADC_CH6", "M0_BEMF_C"},    {"P1_8", "MCPWM_CH0P", "M0_EVB_MCWPM_U"},
             {"P1_10", "MCPWM_CH1P", "M0_EVB_MCWPM_V"}, {"P1_12", "MCPWM_CH2P", "M0_EVB_MCWPM_W"},
             {"P1_6", "ADC_CH9", "board LED"}},
            {{"PLATFORM", "m0_periphs", "HAL_OPA_0 | HAL_MCPWM_0"},
             {"HAL_ADC_0", "samp_seq0", "HAL_ADC_CHANNEL_0"}, {"HAL_ADC_0", "samp_seq1", "HAL_ADC_CHANNEL_1"},
             {"HAL_ADC_0", "samp_seq2", "HAL_ADC_CHANNEL_4"}, {"HAL_ADC_0", "samp_seq3", "HAL_ADC_CHANNEL_5"},
             {"HAL_ADC_0", "samp_seq7", "HAL_ADC_CHANNEL_4"},
             {"HAL_OPA_0", "gain", "HAL_OPA_GAIN_15X"}, {"HAL_OPA_1", "gain", "HAL_OPA_GAIN_40X"},
             {"HAL_MCPWM_0", "freq", "16000"}, {"HAL_MCPWM_0", "th", "3000"},
             {"HAL_MCPWM_0", "p_dead", "500"}, {"HAL_MCPWM_0", "n_dead", "400"},
             {"HAL_MCPWM_0", "t_adc", "10,20"}, {"HAL_MCPWM_0", "fail1_sel", "HAL_MCPWM_FAIL_SRC_BKIN0_HIGH"},
             {"HAL_MCPWM_0_1", "freq", "20000"}, {"HAL_MCPWM_0_1", "th", "2400"},
             {"HAL_DAC_0", "init_mv", "1200"}}};
}

// Two motors: M0 on ADC 0 and MCPWM, M1 on ADC 1 and MCPWM1; the break-fail input of the
// first group found on its second instance.
inline Project DualMotor()
{
    return {"ZQV3M732V8T6", 144000000,
            {{"P1_3", "OPA0_IP", "M0_CURRETN_A"},    {"P2_13", "OPA1_IP", "M0_CURRETN_B"},
             {"P0_0", "OPA2_IP", "M0_CURRETN_C"},    {"P0_3", "OPA3_IP", "M1_CURRETN_A"},
             {"P0_6", "OPA4_IP", "M1_CURRETN_B"},    {"P0_9", "OPA5_IP", "M1_CURRETN_C"},
             {"P1_5", "OPA0_IP_B", "M1_BUS_CURRETN"},
             {"P0_11", "ADC_CH0", "M0_BUS_VOL"},     {"P0_12", "ADC_CH1", "M0_VSP"},
             {"P0_13", "ADC_CH2", "M0_BEMF_A"},      {"P0_14", "ADC_CH3", "M0_BEMF_B"},
             {"P0_15", "ADC_CH4", "M0_BEMF_C"},      {"P2_0", "ADC1_CH0", "M1_BUS_VOL"},
             {"P2_1", "ADC1_CH1", "M1_VSP"},         {"P2_4", "ADC1_CH4", "M1_BEMF_A"},
             {"P2_5", "ADC1_CH5", "M1_BEMF_B"},      {"P2_6", "ADC1_CH6", "M1_BEMF_C"},
             {"P3_2", "MCPWM_CH0P", "M0_EVB_MCWPM_U"}, {"P3_4", "MCPWM_CH1P", "M0_EVB_MCWPM_V"},
             {"P3_6", "MCPWM_CH2P", "M0_EVB_MCWPM_W"}, {"P5_6", "MCPWM1_CH0P", "M1_EVB_MCWPM_U"},
             {"P5_8", "MCPWM1_CH1P", "M1_EVB_MCWPM_V"}, {"P5_10", "MCPWM1_CH2P", "M1_EVB_MCWPM_W"}},
            {{"PLATFORM", "m0_periphs", "HAL_OPA_0 | HAL_OPA_1 | HAL_OPA_2 | HAL_DAC_0 | HAL_MCPWM_0"},
             {"PLATFORM", "m1_periphs", "HAL_OPA_3|HAL_OPA_4|HAL_OPA_5|HAL_MCPWM_1"},
             {"HAL_ADC_0", "samp_seq0", "HAL_ADC_CHANNEL_0"}, {"HAL_ADC_0", "samp_seq1", "HAL_ADC_CHANNEL_1"},
             {"HAL_ADC_0", "samp_seq2", "HAL_ADC_CHANNEL_2"}, {"HAL_ADC_0", "samp_seq3", "HAL_ADC_CHANNEL_3"},
             {"HAL_ADC_0", "samp_seq4", "HAL_ADC_CHANNEL_4"},
             {"HAL_ADC_1", "samp_seq0", "HAL_ADC_CHANNEL_0"}, {"HAL_ADC_1", "samp_seq1", "HAL_ADC_CHANNEL_1"},
             {"HAL_ADC_1", "samp_seq5", "HAL_ADC_CHANNEL_4"}, {"HAL_ADC_1", "samp_seq6", "HAL_ADC_CHANNEL_5"},
             {"HAL_OPA_3", "gain", "HAL_OPA_GAIN_5X"},
             {"HAL_MCPWM_0", "freq", "16000"}, {"HAL_MCPWM_0", "th", "4500"},
             {"HAL_MCPWM_0_1", "th", "4500"}, {"HAL_MCPWM_1_1", "th", "9000"},
             {"HAL_MCPWM_1", "freq", "8000"}, {"HAL_MCPWM_1", "th", "9000"}, {"HAL_MCPWM_1", "t_adc", "100,200,300"},
             {"HAL_MCPWM_0_1", "fail3_sel", "HAL_MCPWM_FAIL_SRC_BKIN1_LOW"},
             {"HAL_MCPWM_1", "fail0_sel", "HAL_MCPWM_FAIL_SRC_BKIN0_HIGH"},
             {"HAL_MCPWM_1_1", "fail1_sel", "HAL_MCPWM_FAIL_SRC_BKIN0_HIGH"},
             {"HAL_DAC_0", "init_mv", "1500"}}};
}

inline FormPeriph *PeriphPage(FormGPIO &pins, const QString &name)
{
    for (FormPeriph *page : pins.GetPeriphForms()) {
        if (page->periph.name == name)
            return page;
    }
    return nullptr;
}

// The pin page with the project applied; null (and a warning) when a piece is missing.
inline FormMidwarePlat *Apply(FormGPIO &pins, const Project &project)
{
    pins.SetMCU(Mcu(QString::fromUtf8(project.mcu)));
    // After the build, in which the clock page sets its own default.
    g_mcuMainClock = project.mainClock;
    QMap<QString, GpioConfig> records;
    for (const Pin &pin : project.pins)
        records.insert(pin.gpio, GpioConfig{pin.gpio, pin.af, QStringLiteral("NULL"), QStringLiteral("NULL"), QString::fromUtf8(pin.label)});
    pins.LoadPins(records);
    auto *plat = qobject_cast<FormMidwarePlat *>(pins.FindMidware(QStringLiteral("PLATFORM")));
    if (!plat)
        return nullptr;
    for (const Param &param : project.params) {
        FormBase *page = QLatin1String(param.page) == QLatin1String("PLATFORM") ? static_cast<FormBase *>(plat)
                                                                                 : PeriphPage(pins, param.page);
        if (!page || page->treeParam->findItems(QLatin1String(param.name), Qt::MatchExactly).isEmpty()) {
            qWarning() << "fixture project: no parameter" << param.page << param.name;
            return nullptr;
        }
        page->SetParamValue(param.name, param.value);
    }
    return plat;
}

} // namespace PlatProjects
