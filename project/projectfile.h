#pragma once

// The ".pinproj" project file: the document written from the project's records and the readers
// of its elements. The main window gathers the records and applies what is read.

#include "project/records.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

class QDomDocument;
class QDomElement;

struct ProjectFileContent
{
    QString series;  // empty together with mcuName when no MCU is selected
    QString mcuName;
    GenSettings gen;
    int link = 0;
    int clock = 0;
    bool eraseAll = false;
    QList<GpioConfig> gpios;
    QList<PeriphConfig> periphs;
    QList<MidwareConfig> midwares;
};

struct EditSettings
{
    int link = 0;
    int clock = 0;
    bool eraseAll = false;
};

// The whole document as UTF-8 text. Elements and attributes come in a fixed order, so an
// unchanged project always gives the same bytes. A value holding a character XML cannot carry
// gives an empty result and the reason in `error`, naming the attribute and its element.
QByteArray WriteProjectDocument(const ProjectFileContent &content, QString *error = nullptr);

enum class FileWriteMode {
    Binary, // the bytes as given
    Text,   // line ends as the platform writes them (CR LF on Windows)
};

// Writes bytes to an absolute path, creating missing directories. The file is written beside
// its final place and renamed over the former one, never in place, so a failed save leaves the
// former file byte for byte; where no file can be made beside it, the save fails and says so.
// On failure returns false and sets error to the user-facing reason.
bool WriteProjectFile(const QString &absolutePath, const QByteArray &bytes, QString *error,
                      FileWriteMode mode = FileWriteMode::Binary);

// Whether the regular file at path holds these bytes, its line ends read as the platform writes
// them. Anything but a regular file (a FIFO would block the read) holds no project.
bool FileHoldsProjectBytes(const QString &path, const QByteArray &bytes);

// Real projects are tens of KB; a larger file is refused before it is parsed.
constexpr int MaxProjectFileBytes = 16 * 1024 * 1024;
// The format nests four levels (root, list, record, parameter); the rest is room for hand-made extras.
constexpr int MaxProjectDepth = 8;

// Why a file over MaxProjectFileBytes is refused.
QString ProjectFileSizeRefusal();

// Parses a whole file; on failure sets the message, line and column of the parser. A file that
// could exhaust the document parser is refused by a pass over its markup first, and `refusal`
// (and the message) get the reason: larger than MaxProjectFileBytes, a document type or entity
// declaration, or elements nested deeper than MaxProjectDepth.
bool ParseProjectDocument(const QByteArray &data, QDomDocument &doc, QString *message, int *line, int *column,
                          QString *refusal = nullptr);

GenSettings ReadGenElement(const QDomElement &element);
EditSettings ReadEditElement(const QDomElement &element);
// Records keyed by GPIO name; empty and "NULL" names are dropped, a later record wins.
QMap<QString, GpioConfig> ReadGpiosElement(const QDomElement &element);
QList<PeriphConfig> ReadPeriphsElement(const QDomElement &element);
QList<MidwareConfig> ReadMidwaresElement(const QDomElement &element);

QList<ParamValue> ReadParamList(const QDomElement &element);
QList<TaskConfig> ReadTaskList(const QDomElement &element);
QList<FifoConfig> ReadFifoList(const QDomElement &element);

// True when the document is a project: its root is "pinwright" or holds one of the project's own
// elements. Any other XML file is refused, so it is never taken for a project and written over.
bool IsProjectDocument(const QDomDocument &doc);
