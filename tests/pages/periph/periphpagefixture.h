#pragma once

// The line tables of the peripheral pages: pages of the test chip database with parameters and
// pins given as "name=value" texts, and expected body lines without their four leading blanks.

#include "periphpagetest.h"

#include "pages/framework/formperiph.h"
#include "pages/framework/genflags.h"

#include "chipmodel.h"

#include <QList>
#include <QStringList>
#include <QtTest>

#include <functional>
#include <memory>

namespace PeriphPageFixture {

// The page of an instance of the series' first MCU; tweak may change the model first.
inline std::unique_ptr<FormPeriph> Build(const QString &seriesName, const QString &instance,
                                         const std::function<void(PeriphModel &)> &tweak = {})
{
    MCUModel *mcu = PeriphTest::Mcu(seriesName);
    if (!mcu)
        return nullptr;
    PeriphModel model = mcu->series->FindPeriph(instance);
    if (model.name.isEmpty())
        return nullptr;
    if (tweak)
        tweak(model);
    return std::unique_ptr<FormPeriph>(FormPeriph::CreateReadyPage(nullptr, model, mcu));
}

// "name=value" pairs written into the parameter tree as stored values are (no notification,
// absent names ignored); "function=pin" pairs assigned as the pin diagram does.
inline void Apply(FormPeriph &page, const QStringList &params, const QStringList &pins)
{
    for (const QString &pair : params)
        page.SetParamValue(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    PeriphTest::AssignPins(page, pins);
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
    QVERIFY(SameLines(page->GenInitCode(), PeriphTest::Lines(expected)));
}

} // namespace PeriphPageFixture
