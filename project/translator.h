#pragma once

#include <QString>

// English display text of a chip-database or page-built Chinese text while the interface is
// English; the text itself otherwise.
QString TranslateText(const QString &text);

// The interface language setting is English. Kept in memory and read again after every write
// of the settings, so a change of the language applies to the next text. GUI thread only.
bool IsEnglishInterface();

// The same lookup with the language given: exact key first, then the number template.
QString TranslateTextTo(const QString &text, bool english);

// A number written with its English ordinal suffix: "1st", "2nd", "3rd", "4th", "11th", "21st".
QString EnglishOrdinal(const QString &digits);
