#pragma once

#include <QString>

// English display text of a chip-database or page-built Chinese text while the interface is
// English (read from the settings at every call); the text itself otherwise.
QString TranslateText(const QString &text);

// The same lookup with the language given: exact key first, then the number template.
QString TranslateTextTo(const QString &text, bool english);
