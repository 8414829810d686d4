#pragma once

// The encoding of a text file that the MCP tools read and write back: UTF-8 when the bytes are
// valid UTF-8, GBK otherwise.

#include <QByteArray>
#include <QString>

class QTextCodec;

// The codec for the bytes; its name ("UTF-8" or "GBK") into *name when given.
QTextCodec *DetectCodec(const QByteArray &bytes, QString *name = nullptr);
// The bytes decoded with the codec DetectCodec chooses for them.
QString DecodeText(const QByteArray &bytes);
