#pragma once

#include <QString>

class FuncTool
{
public:
    // Directory path: "/" separators, cleaned, exactly one trailing "/"; an empty path stays empty.
    static void AdjustPath(QString &path);
    // Waits about ms milliseconds while the window keeps painting; user input is not dispatched.
    static void DoDelay(int ms);
    // Installation directories from the settings ("TOOLS/KEIL_DIR", "TOOLS/SEGGER_DIR"); "" when unset.
    static QString GetKeilDir();
    static QString GetSeggerDir();
};
