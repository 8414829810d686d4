#pragma once

#include <QString>

// The program's one version text, set by the top-level CMakeLists.txt: the window title, About
// and the MCP server's serverInfo show it.
inline QString PinwrightVersion()
{
    return QStringLiteral(PINWRIGHT_VERSION);
}
