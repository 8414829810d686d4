#pragma once

#include <QByteArray>
#include <QString>

class EditTool
{
public:
    // While on (an automation call runs), the editor library and the program show no message boxes.
    static void SetSilentMode(bool silent);
    static bool IsSilentMode();

    // "UTF-8" for a UTF-8 byte-order mark or bytes that are valid UTF-8 (empty input too),
    // "UTF-16LE" / "UTF-16BE" for a UTF-16 byte-order mark, else "GBK".
    static QString detectEncoding(const QByteArray &data);
    // The text of data in that encoding, without a leading byte-order mark. An empty text
    // for non-empty data means failure (unknown encoding, or bytes invalid in it).
    static QString decodeData(const QByteArray &data, const QString &encoding);
};
