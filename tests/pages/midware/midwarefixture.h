#pragma once

// The fixture chip database's MCUs and middleware pages made on them, as the pin page makes them.

#include "pages/framework/formmidware.h"

#include "chipmodel.h"

#include <QFile>
#include <QList>
#include <QStringList>
#include <QtTest>

namespace MidwareFixture {

inline MCUModel *Mcu(const QString &name)
{
    QList<SeriesModel *> serieses;
    SeriesModel::LoadSerieses(serieses);
    for (SeriesModel *series : qAsConst(serieses)) {
        if (MCUModel *mcu = series->FindMcu(name))
            return mcu;
    }
    qWarning() << "no fixture MCU" << name;
    return nullptr;
}

// A ready page of the MCU's middleware of that type; the caller owns it.
template<typename Page>
Page *MakePage(const QString &type, MCUModel *mcu, QWidget *parent = nullptr)
{
    MidwareModel model;
    if (mcu && mcu->series) {
        for (const MidwareModel &offered : mcu->series->midwares) {
            if (offered.midwareType == type)
                model = offered;
        }
    }
    if (model.name.isEmpty()) {
        model.name = type;
        model.midwareType = type;
    }
    return qobject_cast<Page *>(FormMidware::CreateReadyPage(parent, model, mcu));
}

// A file of golden/ as lines, without the line end of the last line.
inline QStringList GoldenLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << "no golden file" << path;
        return {};
    }
    QString text = QString::fromUtf8(file.readAll());
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n'));
}

// Compares line by line, so a failure names the first line that differs.
inline bool SameLines(const QStringList &actual, const QStringList &expected, QString *why)
{
    for (int i = 0; i < qMin(actual.size(), expected.size()); ++i) {
        if (actual.at(i) != expected.at(i)) {
            *why = QStringLiteral("line %1:\n  actual   \"%2\"\n  expected \"%3\"").arg(i + 1).arg(actual.at(i), expected.at(i));
            return false;
        }
    }
    if (actual.size() != expected.size()) {
        *why = QStringLiteral("%1 lines, expected %2").arg(actual.size()).arg(expected.size());
        return false;
    }
    return true;
}

} // namespace MidwareFixture
