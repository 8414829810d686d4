#pragma once

// The generated sources of a project, one function per file. Each writes fixed lines, the lines
// the configuration pages give and the user's kept blocks, and replaces its file whole.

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

void HardwareInitHeader(UserCodeFile &store, const EmitContext &context);
void HardwareInitSource(UserCodeFile &store, const EmitContext &context);
void ExampleHeader(UserCodeFile &store, const EmitContext &context);
void ExampleSource(UserCodeFile &store, const EmitContext &context);
void InterruptSource(UserCodeFile &store, const EmitContext &context);
void MainSource(UserCodeFile &store, const EmitContext &context);
void RttDebugHeader(UserCodeFile &store, const EmitContext &context);
void RtosConfigHeader(UserCodeFile &store, const EmitContext &context);
void InterfaceHeader(UserCodeFile &store, const EmitContext &context);

} // namespace SourceEmitter
