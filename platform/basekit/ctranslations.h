#pragma once

#include <QString>

class QWidget;

// Interface language: 0 Chinese (the source texts), 1 English. The choice lives in the
// ini file under LANGUAGE/LANGUAGE; 2 means nothing stored (or a cancelled choice).
class CTranslations
{
public:
    enum Language { Chinese = 0, English = 1, None = 2 };

    // Installs the English translation for 1, removes it for 0. False when 1 was asked
    // and the translation could not be loaded.
    static bool LoadTranslations(int language);
    static int GetLanguage(const QString &iniFile);
    // Two-choice dialog; the choice is stored before it returns. 2 when cancelled.
    static int ChooseLanguage(const QString &iniFile, QWidget *parent);
};
