#pragma once

// The encoding of a text file that the MCP tools read and write back: UTF-8 when the bytes are
// valid UTF-8, GBK otherwise.

#include <QByteArray>
#include <QString>

class QTextCodec;

// A file's bytes as the tools read them: the encoding's name, the whole text (a NUL is kept, a
// UTF-8 byte-order mark is not), and whether encoding the text again gives back exactly these
// bytes but for that mark (not so for bytes that are neither UTF-8 nor GBK).
struct DecodedText
{
    QString encoding;
    QString text;
    bool lossless = false;
};
DecodedText DecodeWhole(const QByteArray &bytes);

// The codec for the bytes; its name ("UTF-8" or "GBK") into *name when given.
QTextCodec *DetectCodec(const QByteArray &bytes, QString *name = nullptr);
// The bytes decoded with the codec DetectCodec chooses for them, all of them: a NUL is kept.
QString DecodeText(const QByteArray &bytes);
// The text in that encoding ("UTF-8" or "GBK", as DetectCodec names it) into *bytes, when the
// bytes decode to the very same text; false when the encoding cannot carry it exactly (a lone
// surrogate in UTF-8, a character GBK lacks), and *bytes is left alone.
bool EncodesExactly(const QString &encoding, const QString &text, QByteArray *bytes);
