#pragma once

// Small value rules shared by the pages and the waveform dialogs. Pure functions, no widgets.

#include <QString>
#include <QStringList>

// Sort order of pin names such as P0_10: port number first, then pin number.
bool LessGPIOName(const QString &a, const QString &b);

// Not empty and not exactly "0".
bool IsNonZero(const QString &text);
// Not empty and not "null" in any letter case.
bool IsValidSel(const QString &text);
// The main window's dock pages are 0 to 3.
bool IsDockPageIndex(int index);
// True for an empty list too.
bool AllEmpty(const QStringList &texts);

// Reads an MCPWM curve value "state,polarity,swap,t0,t1[,...]". With fewer than five fields
// returns false and leaves the outputs alone; fields are not trimmed, counts that are no number
// read as 0.
bool ParseCurveValue(const QString &text, QString &state, QString &polarity, QString &swap, int &t0, int &t1);

// Reads "a,b[,...]". Without a "," returns false and leaves the outputs alone; otherwise writes
// both and returns whether either is non-zero.
bool ParsePair(const QString &text, int &a, int &b);
