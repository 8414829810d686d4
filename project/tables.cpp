/*
 * Holds the program's constant lists and the small lookups over them. Timer limits are found by an
 * exact match of series and instance, while group names and chip series are matched without regard
 * to letter case. Both the limit and the chip index lookup answer an unknown name with a default
 * instead of an error, so callers get a usable value but no sign of the miss.
 */
#include "project/tables.h"

// The position in the list is the page index, so reordering the titles puts them on the wrong
// pages.
const QStringList PageNameList = {
    QStringLiteral("主页"),
    QStringLiteral("外设配置"),
    QStringLiteral("代码生成"),
    QStringLiteral("代码编辑"),
};

namespace {
// Largest values of 15, 16, 24 and 32 bit counters, that is 2^n - 1; 2^15 - 1 is 32767.
constexpr quint32 kCount15 = 32767u;
constexpr quint32 kCount16 = 65535u;
constexpr quint32 kCount24 = 16777215u;
constexpr quint32 kCount32 = 4294967295u;
} // namespace

// The third value is an exponent: 7 allows dividers 1 to 128, 3 allows 1 to 8. The same instance
// name can differ between series: HAL_TIMER_1 counts to 32 bits on zqv3m41x but to 16 bits on
// zqv3m17x.
const QList<ClockDivLimit> TimerDivLimits = {
    {QStringLiteral("zqv3m41x"), QStringLiteral("HAL_TIMER_0"), 7, kCount16},
    {QStringLiteral("zqv3m41x"), QStringLiteral("HAL_TIMER_1"), 7, kCount32},
    {QStringLiteral("zqv3m41x"), QStringLiteral("HAL_HALL_0"), 3, kCount24},
    {QStringLiteral("zqv3m41x"), QStringLiteral("HAL_MCPWM_0"), 3, kCount15},
    {QStringLiteral("zqv3m41x"), QStringLiteral("HAL_MCPWM_0_1"), 3, kCount15},
    {QStringLiteral("zqv3m17x"), QStringLiteral("HAL_TIMER_0"), 7, kCount16},
    {QStringLiteral("zqv3m17x"), QStringLiteral("HAL_TIMER_1"), 7, kCount16},
    {QStringLiteral("zqv3m17x"), QStringLiteral("HAL_TIMER_2"), 7, kCount32},
    {QStringLiteral("zqv3m17x"), QStringLiteral("HAL_TIMER_3"), 7, kCount32},
    {QStringLiteral("zqv3m17x"), QStringLiteral("HAL_HALL_0"), 3, kCount24},
    {QStringLiteral("zqv3m17x"), QStringLiteral("HAL_MCPWM_0"), 3, kCount15},
    {QStringLiteral("zqv3m38x"), QStringLiteral("HAL_TIMER_0"), 7, kCount16},
    {QStringLiteral("zqv3m38x"), QStringLiteral("HAL_TIMER_1"), 7, kCount16},
    {QStringLiteral("zqv3m38x"), QStringLiteral("HAL_TIMER_2"), 7, kCount32},
    {QStringLiteral("zqv3m38x"), QStringLiteral("HAL_TIMER_3"), 7, kCount32},
    {QStringLiteral("zqv3m38x"), QStringLiteral("HAL_HALL_0"), 3, kCount24},
    {QStringLiteral("zqv3m38x"), QStringLiteral("HAL_MCPWM_0"), 3, kCount15},
    {QStringLiteral("zqv3m38x"), QStringLiteral("HAL_MCPWM_0_1"), 3, kCount15},
    {QStringLiteral("zqv3m84x"), QStringLiteral("HAL_TIMER_0"), 7, kCount16},
    {QStringLiteral("zqv3m84x"), QStringLiteral("HAL_TIMER_1"), 7, kCount16},
    {QStringLiteral("zqv3m84x"), QStringLiteral("HAL_TIMER_2"), 7, kCount32},
    {QStringLiteral("zqv3m84x"), QStringLiteral("HAL_TIMER_3"), 7, kCount32},
    {QStringLiteral("zqv3m84x"), QStringLiteral("HAL_HALL_0"), 3, kCount24},
    {QStringLiteral("zqv3m84x"), QStringLiteral("HAL_MCPWM_0"), 3, kCount15},
    {QStringLiteral("zqv3m26x"), QStringLiteral("HAL_TIMER_0"), 7, kCount16},
    {QStringLiteral("zqv3m26x"), QStringLiteral("HAL_TIMER_1"), 7, kCount16},
    {QStringLiteral("zqv3m26x"), QStringLiteral("HAL_TIMER_2"), 7, kCount32},
    {QStringLiteral("zqv3m26x"), QStringLiteral("HAL_TIMER_3"), 7, kCount32},
    {QStringLiteral("zqv3m26x"), QStringLiteral("HAL_HALL_0"), 3, kCount24},
    {QStringLiteral("zqv3m26x"), QStringLiteral("HAL_MCPWM_0"), 3, kCount15},
    {QStringLiteral("zqv3m73x"), QStringLiteral("HAL_TIMER_0"), 7, kCount16},
    {QStringLiteral("zqv3m73x"), QStringLiteral("HAL_TIMER_1"), 7, kCount16},
    {QStringLiteral("zqv3m73x"), QStringLiteral("HAL_TIMER_2"), 7, kCount32},
    {QStringLiteral("zqv3m73x"), QStringLiteral("HAL_TIMER_3"), 7, kCount32},
    {QStringLiteral("zqv3m73x"), QStringLiteral("HAL_HALL_0"), 3, kCount24},
    {QStringLiteral("zqv3m73x"), QStringLiteral("HAL_MCPWM_0"), 3, kCount15},
    {QStringLiteral("zqv3m73x"), QStringLiteral("HAL_MCPWM_0_1"), 3, kCount15},
    {QStringLiteral("zqv3m73x"), QStringLiteral("HAL_MCPWM_1"), 3, kCount15},
    {QStringLiteral("zqv3m73x"), QStringLiteral("HAL_MCPWM_1_1"), 3, kCount15},
};

// Case matters here: "ZQV3M41X" finds no row, though ChipIndexOfSeries accepts both spellings. The
// first matching row is returned as a copy.
ClockDivLimit FindTimerDivLimit(const QString &series, const QString &instance)
{
    for (const ClockDivLimit &row : TimerDivLimits) {
        if (row.series == series && row.instance == instance)
            return row;
    }
    // The fallback carries the requested names, so it looks like a real row.
    return {series, instance, 7, kCount32};
}

const QStringList MidwareGroupList = {
    QStringLiteral("SEGGER_RTT"),
    QStringLiteral("KFIFO"),
    QStringLiteral("FreeRTOS_CORE"),
    QStringLiteral("FreeRTOS_PORTABLE"),
    QStringLiteral("EXAMPLE"),
};

// The whole name must match: "kfifo" is accepted, "KFIFO_2" is not.
bool IsMidwareGroup(const QString &groupName)
{
    return MidwareGroupList.contains(groupName, Qt::CaseInsensitive);
}

// The order is the index, so a name inserted in the middle shifts those after it.
const QStringList ChipIndexSeriesList = {
    QStringLiteral("ZQV3M58X"), QStringLiteral("ZQV3M84X"), QStringLiteral("ZQV3M17X"),
    QStringLiteral("ZQV3M41X"), QStringLiteral("ZQV3M73X"), QStringLiteral("ZQV3M38X"),
    QStringLiteral("ZQV3M26X"), QStringLiteral("ZQV3M60X"), QStringLiteral("ZQV3T95X"),
};

int ChipIndexOfSeries(const QString &seriesName)
{
    // The list is in upper case, so the name is raised first: "zqv3m41x" gives 3.
    const int index = ChipIndexSeriesList.indexOf(seriesName.toUpper());
    // Index 1 is also that of ZQV3M84X, so the result alone does not tell an unknown series from
    // that one.
    return index < 0 ? 1 : index;
}
