// Makefile projects: the template folder copied whole, its makefile given the project's name and
// the middleware sources and include directories.

#include "generate/projectfileupdater.h"

#include "functool.h"
#include "generate/generatedfile.h"
#include "project/filereader.h"
#include "project/records.h"

#include <QDebug>
#include <QFile>

bool ProjectFileUpdater::UpdateMakefileProject(const QString &templateDir, const QString &outputDir,
                                               const GenSettings &settings, const ProjectSnapshot &project)
{
    if (!IsPlainFileName(settings.projName))
        return false;
    QString from = templateDir;
    FuncTool::AdjustPath(from);
    BackupProjectFile(outputDir + QStringLiteral("makefile"));
    CopyDir(from, outputDir);
    return UpdateMakefile(outputDir + QStringLiteral("makefile"), settings, project);
}

bool ProjectFileUpdater::UpdateMakefile(const QString &path, const GenSettings &settings, const ProjectSnapshot &project)
{
    const MergeMiddlewares on = MergeMiddlewares::Of(project);

    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const FileReadResult read = ReadFileBounded(path, MaxTextFileBytes);
    if (!read.Ok()) {
        qWarning().noquote() << QStringLiteral("Cannot read %1: %2").arg(path, FileReadFailureText(read));
        return false;
    }
    QStringList lines;
    for (QByteArray line : read.bytes.split('\n')) {
        line.replace('\r', QByteArray());
        lines << QString::fromUtf8(line.constData(), line.size());
    }
    // The piece after a final line end is no line of its own.
    if (read.bytes.endsWith('\n') || read.bytes.isEmpty())
        lines.removeLast();

    QString sources;
    QStringList includes;
    if (on.rtt) {
        sources += QStringLiteral(" $(wildcard ../SEGGER_RTT/*.c)");
        includes << QStringLiteral("-I../SEGGER_RTT \\");
    }
    if (on.kfifo) {
        sources += QStringLiteral(" $(wildcard ../kfifo/*.c)");
        includes << QStringLiteral("-I../kfifo \\");
    }
    if (on.rtos) {
        sources += QStringLiteral(" $(wildcard ../FreeRTOS/*.c) $(wildcard ../FreeRTOS/portable/MemMang/heap_4.c)");
        includes << QStringLiteral("-I../FreeRTOS/include \\");
        const QString arch = on.core == 1 ? QStringLiteral("ARM_CM0") : on.core == 2 ? QStringLiteral("ARM_CM4F") : QString();
        if (!arch.isEmpty()) {
            sources += QStringLiteral(" $(wildcard ../FreeRTOS/portable/GCC/%1/port.c)").arg(arch);
            includes << QStringLiteral("-I../FreeRTOS/portable/GCC/%1 \\").arg(arch);
        }
    }

    QByteArray out;
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1String("PROJECT_NAME"))) {
            out += QStringLiteral("PROJECT_NAME = %1\n").arg(settings.projName).toUtf8();
        } else if (line.startsWith(QLatin1String("C_SOURCES")) && line.contains(QLatin1String("wildcard"))) {
            out += (line + sources + QLatin1Char('\n')).toUtf8();
        } else {
            out += (line + QLatin1Char('\n')).toUtf8();
            if (line.startsWith(QLatin1String("C_INCLUDES"))) {
                for (const QString &include : includes)
                    out += (include + QLatin1Char('\n')).toUtf8();
            }
        }
    }
    QString error;
    if (GeneratedFile::Write(path, out, &error) == GeneratedFile::Outcome::Failed) {
        qWarning().noquote() << QStringLiteral("Cannot write file: %1").arg(error);
        return false;
    }
    return true;
}
