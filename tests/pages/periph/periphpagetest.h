#pragma once

// Ready peripheral pages of the fixture chip database, built without a window, and the table
// helpers their tests share: edits given as "name=value" texts, values checked the same way.

#include "pages/framework/formperiph.h"
#include "pages/framework/mainclock.h"

#include "chipmodel.h"

#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace PeriphTest {

inline SeriesModel *Series(const QString &name)
{
    static QList<SeriesModel *> serieses;
    if (serieses.isEmpty())
        SeriesModel::LoadSerieses(serieses);
    for (SeriesModel *series : qAsConst(serieses)) {
        if (series->name == name)
            return series;
    }
    return nullptr;
}

// The fixture's first MCU of a series. A series the fixture lacks ("zqv3m38x", "zqv3m84x")
// is a renamed copy of "zqv3m41x": the series rules look at the name only.
inline MCUModel *Mcu(const QString &seriesName)
{
    static QMap<QString, std::pair<SeriesModel, MCUModel>> copies;
    if (SeriesModel *series = Series(seriesName))
        return series->mcus.value(0);
    auto found = copies.find(seriesName);
    if (found == copies.end()) {
        SeriesModel *base = Series(QStringLiteral("zqv3m41x"));
        if (!base || base->mcus.isEmpty())
            return nullptr;
        found = copies.insert(seriesName, {*base, *base->mcus.first()});
        found->first.name = seriesName;
        found->second.series = &found->first;
    }
    return &found->second;
}

// A page as the pin page builds it, without a pin page.
inline std::unique_ptr<FormPeriph> Page(const QString &seriesName, const QString &instance)
{
    MCUModel *mcu = Mcu(seriesName);
    if (!mcu)
        return nullptr;
    const PeriphModel model = mcu->series->FindPeriph(instance);
    if (model.name.isEmpty())
        return nullptr;
    return std::unique_ptr<FormPeriph>(FormPeriph::CreateReadyPage(nullptr, model, mcu));
}

inline QTreeWidgetItem *Row(const FormBase &page, const QString &name)
{
    for (int i = 0; page.treeParam && i < page.treeParam->topLevelItemCount(); ++i) {
        if (page.treeParam->topLevelItem(i)->text(0) == name)
            return page.treeParam->topLevelItem(i);
    }
    return nullptr;
}

// "name=value" entries, applied in order as the value editors do (write the cell, then notify).
// A name starting with "!" is written without notification, as a stored or patched value;
// "@clock=<hertz>" sets the main clock, "@recalc" runs the page's main-clock recalculation and
// "@reload" the rebuild of a language change.
inline void Edit(FormBase &page, const QStringList &edits)
{
    for (const QString &edit : edits) {
        QString name = edit.section(QLatin1Char('='), 0, 0);
        const QString value = edit.section(QLatin1Char('='), 1);
        if (name == QLatin1String("@clock")) {
            g_mcuMainClock = value.toLongLong();
            continue;
        }
        if (name == QLatin1String("@recalc")) {
            page.RecalcDerived();
            continue;
        }
        if (name == QLatin1String("@reload")) {
            page.ReloadParams();
            continue;
        }
        const bool silent = name.startsWith(QLatin1Char('!'));
        if (silent)
            name.remove(0, 1);
        QTreeWidgetItem *row = Row(page, name);
        QVERIFY2(row, qPrintable(name));
        row->setText(2, value);
        if (!silent)
            page.NotifyParamChanged(row, value);
    }
}

inline void CheckValues(const FormBase &page, const QStringList &expected)
{
    for (const QString &entry : expected) {
        const QString name = entry.section(QLatin1Char('='), 0, 0);
        QCOMPARE(name + QLatin1Char('=') + page.GetParamValue(name), entry);
    }
}

inline PeriphConfig Record(const FormPeriph &page, const QStringList &values)
{
    PeriphConfig record;
    record.activated = true;
    record.name = page.periph.name;
    record.periphType = page.periph.periphType;
    for (const QString &entry : values)
        record.params.append(ParamValue{entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1)});
    return record;
}

// Assigns pins as the pin diagram does: "function=pin".
inline void AssignPins(FormBase &page, const QStringList &pins)
{
    for (const QString &entry : pins)
        page.AssignGPIO(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
}

// A ready page, the edits applied, the values checked.
inline void CheckEdits(const QString &series, const QString &instance, const QStringList &edits,
                       const QStringList &expected)
{
    auto page = Page(series, instance);
    QVERIFY(page);
    Edit(*page, edits);
    CheckValues(*page, expected);
}

// A ready page, a stored record of "name=value" entries loaded at that clock, the values checked.
inline void CheckLoad(const QString &series, const QString &instance, qint64 clock, const QStringList &record,
                      const QStringList &expected)
{
    auto page = Page(series, instance);
    QVERIFY(page);
    g_mcuMainClock = clock;
    page->SetParamValues(Record(*page, record));
    CheckValues(*page, expected);
}

// The two answers of an editor dialog, as data rows of the column "accept".
inline void AcceptOrCancelRows()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("accepted") << true;
    QTest::newRow("cancelled") << false;
}

// A generated body line: four blanks before a call, an empty text stays empty.
inline QString L(const QString &line)
{
    return line.isEmpty() ? QString() : QStringLiteral("    ") + line;
}

inline QStringList Lines(const QStringList &lines)
{
    QStringList out;
    for (const QString &line : lines)
        out << L(line);
    return out;
}

} // namespace PeriphTest
