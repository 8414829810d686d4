/*
 * Builds name lists from the loaded chip models: names are gathered in model order, narrowed by
 * the request if there is one, and cut last, so the limit counts matches and not names looked at.
 */
#include "mcp/namecandidates.h"

#include "app/mainwindow.h"

#include "chipmodel.h"

namespace {

QStringList AtMost(QStringList names, int most)
{
    if (most > 0 && names.size() > most)
        names.erase(names.begin() + most, names.end());
    return names;
}

} // namespace

QStringList McuNameCandidates(const SeriesModel *series, const QString &requested, int most)
{
    if (!series)
        return QStringList();
    QStringList all;
    for (const MCUModel *mcu : series->mcus)
        all << mcu->name;
    if (requested.isEmpty())
        return AtMost(all, most);
    const QString key = NormalizeMcuName(requested);
    QStringList taken;
    for (const QString &name : all) {
        // The normalised forms must be equal as a whole, while the raw request may sit anywhere in
        // the name, so a partial name matches too.
        if (NormalizeMcuName(name) == key || name.contains(requested, Qt::CaseInsensitive))
            taken << name;
    }
    return AtMost(taken.isEmpty() ? all : taken, most);
}

QStringList SeriesNameCandidates(int most)
{
    QStringList names;
    if (!g_mainWindow)
        return names;
    for (const SeriesModel *series : g_mainWindow->GetSerieses())
        names << series->name;
    return AtMost(names, most);
}
