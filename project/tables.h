#pragma once

// Fixed tables shared across the program; constant data, never changed.

#include <QList>
#include <QString>
#include <QStringList>

// Titles of the main window's four dock pages, by page index.
extern const QStringList PageNameList;

// Divider and counter limits of one timer-like instance of one chip series.
struct ClockDivLimit
{
    QString series;   // as the chip database spells it (lower case)
    QString instance; // peripheral instance name
    int maxDiv;       // the counter clock divides by 2^0 .. 2^maxDiv
    quint32 maxCount; // largest counter value
};

extern const QList<ClockDivLimit> TimerDivLimits;

// The limits for one series and instance (exact matches); 7 and the largest 32-bit value
// when the table has no row for them.
ClockDivLimit FindTimerDivLimit(const QString &series, const QString &instance);

// Source groups of generated IDE projects that the generator manages.
extern const QStringList MidwareGroupList;
// Whether an IDE project group is one of the generator's own (letter case ignored).
bool IsMidwareGroup(const QString &groupName);

// Series names by the editor's chip index.
extern const QStringList ChipIndexSeriesList;
// The editor's chip index of a series; 1 for a series the list does not name.
int ChipIndexOfSeries(const QString &seriesName);
