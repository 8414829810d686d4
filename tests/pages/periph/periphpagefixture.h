#pragma once

// Peripheral pages built from the test chip database, as the pin page builds them, and the
// shorthand the line tables use: parameters and pins as "name=value" texts, expected body
// lines without their four leading blanks.

#include "pages/framework/formperiph.h"
#include "pages/framework/genflags.h"

#include "chipmodel.h"

#include <QList>
#include <QStringList>
#include <QtTest>

#include <functional>
#include <memory>

namespace PeriphPageFixture {

inline SeriesModel *Series(const QString &name)
{
    QList<SeriesModel *> serieses;
    SeriesModel::LoadSerieses(serieses);
    for (SeriesModel *series : qAsConst(serieses)) {
        if (series->name == name)
            return series;
    }
    return nullptr;
}

// The page of an instance of the series' first MCU; tweak may change the model first.
inline std::unique_ptr<FormPeriph> Build(const QString &seriesName, const QString &instance,
                                         const std::function<void(PeriphModel &)> &tweak = {})
{
    SeriesModel *series = Series(seriesName);
    if (!series || series->mcus.isEmpty())
        return nullptr;
    PeriphModel model = series->FindPeriph(instance);
    if (model.name.isEmpty())
        return nullptr;
    if (tweak)
        tweak(model);
    return std::unique_ptr<FormPeriph>(FormPeriph::CreateReadyPage(nullptr, model, series->mcus.first()));
}

// "name=value" pairs into the parameter tree; "function=pin" pairs into the GPIO tree.
inline void Apply(FormPeriph &page, const QStringList &params, const QStringList &pins)
{
    for (const QString &pair : params)
        page.SetParamValue(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    QList<GpioConfig> records;
    for (const QString &pair : pins) {
        GpioConfig record;
        record.af = pair.section(QLatin1Char('='), 0, 0);
        record.name = pair.section(QLatin1Char('='), 1);
        records.append(record);
    }
    page.SetGPIOUses(records);
}

// Expected lines: each non-empty text gets the four blanks of the function body.
inline QStringList Body(const QStringList &lines)
{
    QStringList out;
    for (const QString &line : lines)
        out.append(line.isEmpty() ? line : QStringLiteral("    ") + line);
    return out;
}

// Line by line, so that a failure names the first line that differs.
inline bool SameLines(const QStringList &actual, const QStringList &expected)
{
    for (int i = 0; i < qMin(actual.size(), expected.size()); ++i) {
        if (actual.at(i) != expected.at(i)) {
            qWarning().noquote() << "line" << i << "is" << actual.at(i) << "expected" << expected.at(i);
            return false;
        }
    }
    if (actual.size() != expected.size()) {
        qWarning().noquote() << "got" << actual.size() << "lines, expected" << expected.size() << "\n"
                             << actual.join(QLatin1Char('\n'));
        return false;
    }
    return true;
}

// Sets one generation flag for the lifetime of the object.
class FlagScope
{
public:
    FlagScope(bool &flag, bool value)
        : flag(flag)
        , previous(flag)
    {
        flag = value;
    }
    ~FlagScope() { flag = previous; }
    FlagScope(const FlagScope &) = delete;
    FlagScope &operator=(const FlagScope &) = delete;

private:
    bool &flag;
    bool previous;
};

// Columns of an init-line table: series, instance, params, pins, [platform,] expected; the
// platform column sets the platform generation flag.
inline void AddInitColumns(bool withPlatform)
{
    QTest::addColumn<QString>("series");
    QTest::addColumn<QString>("instance");
    QTest::addColumn<QStringList>("params");
    QTest::addColumn<QStringList>("pins");
    if (withPlatform)
        QTest::addColumn<bool>("platform");
    QTest::addColumn<QStringList>("expected");
}

inline void CheckInitRow(bool withPlatform)
{
    bool flagValue = false;
    if (withPlatform) {
        QFETCH(bool, platform);
        flagValue = platform;
    }
    QFETCH(QString, series);
    QFETCH(QString, instance);
    QFETCH(QStringList, params);
    QFETCH(QStringList, pins);
    QFETCH(QStringList, expected);

    const auto page = Build(series, instance);
    QVERIFY(page);
    Apply(*page, params, pins);
    const FlagScope flag(g_platformEnabled, flagValue);
    QVERIFY(SameLines(page->GenInitCode(), Body(expected)));
}

} // namespace PeriphPageFixture
