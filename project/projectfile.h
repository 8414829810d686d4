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
// unchanged project always gives the same bytes.
QByteArray WriteProjectDocument(const ProjectFileContent &content);

// Writes bytes to an absolute path, creating missing directories. The file is replaced only
// once everything was written, so a failed save leaves the former file as it was.
// On failure returns false and sets error to the user-facing reason.
bool WriteProjectFile(const QString &absolutePath, const QByteArray &bytes, QString *error);

// Parses a whole file; on failure sets the message, line and column of the parser.
bool ParseProjectDocument(const QByteArray &data, QDomDocument &doc, QString *message, int *line, int *column);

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
