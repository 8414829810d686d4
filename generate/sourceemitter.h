#pragma once

// The generated sources of a project, one function per file. Each writes fixed lines, the lines
// the configuration pages give and the user's kept blocks, and replaces its file whole.

#include "generate/generatedfile.h"

#include <QList>
#include <QString>
#include <QStringList>

class FormGPIO;
class FormMidware;
class FormPeriph;
class QIODevice;
class UserCodeFile;

// What the emitters see of the project's pages: the pin page's two lists, in page order.
struct GenPages
{
    QList<FormPeriph *> periphs;
    QList<FormMidware *> midwares;

    static GenPages FromPinPage(FormGPIO *pinPage);
    // The middleware page of that name, or null.
    FormMidware *FindMidware(const QString &name) const;
};

struct ProjectSnapshot;
struct GenSettings;

struct EmitContext
{
    static EmitContext Of(FormGPIO *pinPage, const ProjectSnapshot &snapshot, const GenSettings &settings);

    GenPages pages;
    bool genExample = false;
    // An activated watchdog peripheral: the main loop feeds it.
    bool feedWatchdog = false;
};

namespace SourceEmitter {

// The comment line every hardware-init, example and main file ends with.
extern const char EndBanner[];

// A line's UTF-8 bytes, then CRLF.
void WriteLine(QIODevice *device, const QString &line);
void WriteLines(QIODevice *device, const QStringList &lines);

QStringList BuildHardwareInitBody(UserCodeFile &store, const EmitContext &context);
QStringList BuildSystemInitBody(UserCodeFile &store);
QStringList BuildMainLoopBody(const EmitContext &context);

// Each writes its file and says what became of it; on failure error gets the path and the reason
// and the former file is left as it was.
using Outcome = GeneratedFile::Outcome;
Outcome HardwareInitHeader(UserCodeFile &store, const EmitContext &context, QString *error = nullptr);
Outcome HardwareInitSource(UserCodeFile &store, const EmitContext &context, QString *error = nullptr);
Outcome ExampleHeader(UserCodeFile &store, const EmitContext &context, QString *error = nullptr);
Outcome ExampleSource(UserCodeFile &store, const EmitContext &context, QString *error = nullptr);
Outcome InterruptSource(UserCodeFile &store, const EmitContext &context, QString *error = nullptr);
Outcome MainSource(UserCodeFile &store, const EmitContext &context, QString *error = nullptr);
Outcome RttDebugHeader(UserCodeFile &store, const EmitContext &context, QString *error = nullptr);
Outcome RtosConfigHeader(UserCodeFile &store, const EmitContext &context, QString *error = nullptr);
Outcome InterfaceHeader(UserCodeFile &store, const EmitContext &context, QString *error = nullptr);

} // namespace SourceEmitter
