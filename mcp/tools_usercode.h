#pragma once

// The block scanner of the user-code tools: which USER CODE blocks a file's lines hold, as a
// client editing the file sees them.

#include <QList>
#include <QString>
#include <QStringList>

struct UserCodeBlockSpan
{
    QString name;
    int beginLine = 0; // 1-based, the start-marker line
    int endLine = 0;   // 1-based, the end-marker line; always after beginLine
};

// Markers need "/*" and "*/", allow any white space inside, and match the keywords in any letter
// case. A block closes only at an end marker of its own name; one left open yields nothing.
QList<UserCodeBlockSpan> ParseUserCodeBlocks(const QStringList &lines);

