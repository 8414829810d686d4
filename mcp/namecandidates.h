#pragma once

// Name suggestions that the MCU-resolving tools put into their not-found messages.

#include <QStringList>

class SeriesModel;

// MCU names of the series that resemble the requested one (same normalised name, or the
// requested text inside, letter case ignored); every MCU name of the series when the request
// is empty or nothing resembles it. At most `most` names when most > 0; empty for no series.
QStringList McuNameCandidates(const SeriesModel *series, const QString &requested, int most);
// The series names in database order, at most `most` when most > 0; empty without a main window.
QStringList SeriesNameCandidates(int most);
