// Makefile projects: the template folder copied whole, its makefile given the project's name and
// the middleware sources and include directories.

#include "generate/projectfileupdater.h"

#include "functool.h"
#include "project/records.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Copies a makefile template folder to the output and writes its makefile separately, with the
// project name, middleware sources and include directories merged in line by line as text. The
// merge reads the template's makefile, not the one in the output folder, so additions do not build
// up over runs. A separate parser goes the other way and lists the words assigned to the source
// and include variables of a makefile's bytes. It follows continuation lines but expands no make
// references.
const QString kMakefile = QStringLiteral("makefile");

// The template's makefile is merged, not copied: copying it first would write the file twice and
// give it a new time stamp on every run.
bool CopyAllButMakefile(const QString &from, const QString &to, CopyLog *log)
{
    // Succeeds when the folder already exists, so repeated runs pass.
    if (!QDir().mkpath(to)) {
        log->error = QStringLiteral("%1 (cannot create the folder)").arg(QDir::toNativeSeparators(to));
        return false;
    }
    for (const QString &name : ProjectFileUpdater::ListEntries(from)) {
        if (name == kMakefile)
            continue;
        const QFileInfo entry(from + name);
        const bool ok = entry.isDir() ? ProjectFileUpdater::CopyDir(entry.absoluteFilePath(), to + name, log)
                                      : ProjectFileUpdater::CopyFile(entry.absoluteFilePath(), to + name, true, log);
        if (!ok)
            return false;
    }
    return true;
}

// The value words of a makefile line, a "$(...)" reference with its blanks taken as one word.
QStringList Words(const QString &text)
{
    QStringList words;
    QString word;
    int depth = 0;
    for (const QChar c : text) {
        // The word does not hold the current character yet, so its end is the character before the
        // parenthesis; a "(" without "$" before it does not count.
        if (c == QLatin1Char('(') && word.endsWith(QLatin1Char('$')))
            ++depth;
        else if (c == QLatin1Char(')') && depth > 0)
            --depth;
        if (depth == 0 && (c == QLatin1Char(' ') || c == QLatin1Char('\t'))) {
            if (!word.isEmpty())
                words << word;
            word.clear();
            continue;
        }
        word += c;
    }
    if (!word.isEmpty())
        words << word;
    return words;
}

// "C_SOURCES", "C_SOURCES +=", "C_INCLUDES := ..." and the like: the value after the operator.
bool AssignedValue(const QString &line, QString *value)
{
    // The operator must follow the name directly or after blanks, so "C_SOURCES_EXTRA = x" is
    // refused. "C_SOURCES += a.c" gives " a.c". No operator here is the start of another, so their
    // order does not matter.
    for (const char *name : {"C_SOURCES", "C_INCLUDES"}) {
        if (!line.startsWith(QLatin1String(name)))
            continue;
        const QString rest = line.mid(int(qstrlen(name))).trimmed();
        for (const char *op : {"=", "+=", ":=", "::=", "?="}) {
            if (rest.startsWith(QLatin1String(op))) {
                *value = rest.mid(int(qstrlen(op)));
                return true;
            }
        }
    }
    return false;
}

} // namespace

// The other files are copied first; a failure there leaves the output's makefile untouched.
bool ProjectFileUpdater::UpdateMakefileProject(const QString &templateDir, const QString &outputDir,
                                               const GenSettings &settings, const ProjectSnapshot &project)
{
    error.clear();
    if (!IsPlainFileName(settings.projName))
        return false;
    QString from = templateDir;
    FuncTool::AdjustPath(from);
    copies.backupDir = ProjectBackupDir(outputDir + kMakefile);
    if (!CopyAllButMakefile(from, outputDir, &copies))
        return Fail(copies.error);
    QByteArray makefile;
    QString reason;
    if (!ReadSource(from + kMakefile, &makefile, &reason))
        return Fail(reason);
    return ReplaceProjectFile(outputDir + kMakefile, MergeMakefile(makefile, settings, project));
}

// Works on the bytes alone and touches no file. Carriage returns are dropped and each line is
// written with "\n", so a template without a final line end gains one.
QByteArray ProjectFileUpdater::MergeMakefile(const QByteArray &templateBytes, const GenSettings &settings,
                                             const ProjectSnapshot &project)
{
    const MergeMiddlewares on = MergeMiddlewares::Of(project);

    QStringList lines;
    for (QByteArray line : templateBytes.split('\n')) {
        line.replace('\r', QByteArray());
        lines << QString::fromUtf8(line.constData(), line.size());
    }
    // The piece after a final line end is no line of its own.
    if (templateBytes.isEmpty() || templateBytes.endsWith('\n'))
        lines.removeLast();

    // Sources are gathered as one string for the end of an existing line, includes as separate
    // lines. Each include ends in a backslash to carry the value on to the line after it.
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
        // Core 1 gives ARM_CM0 and core 2 ARM_CM4F; otherwise the name stays empty and no port
        // source or directory is added.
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
            // The sources go behind the line's last character, so the template's wildcard line
            // must not end in a continuation backslash.
            out += (line + sources + QLatin1Char('\n')).toUtf8();
        } else {
            out += (line + QLatin1Char('\n')).toUtf8();
            // The new lines follow directly, so they belong to the variable only if the template's
            // C_INCLUDES line ends in a backslash.
            if (line.startsWith(QLatin1String("C_INCLUDES"))) {
                for (const QString &include : includes)
                    out += (include + QLatin1Char('\n')).toUtf8();
            }
        }
    }
    return out;
}

// For "C_SOURCES = a.c \" followed by "b.c # old", the result is a.c and b.c. Repeated words are
// kept, in file order.
QStringList ProjectFileUpdater::MakefileEntries(const QByteArray &bytes)
{
    QStringList entries;
    bool continued = false;
    for (QByteArray raw : bytes.split('\n')) {
        // A carriage return left at the end would hide the backslash from the continuation test.
        raw.replace('\r', QByteArray());
        QString line = QString::fromUtf8(raw);
        QString value;
        // A continued line is taken whole as value, without looking for an assignment in it.
        if (!continued && !AssignedValue(line, &value))
            continue;
        if (continued)
            value = line;
        // A "#" ends the line's value; a backslash at its end continues it on the next line.
        const int comment = value.indexOf(QLatin1Char('#'));
        if (comment >= 0)
            value.truncate(comment);
        continued = comment < 0 && value.endsWith(QLatin1Char('\\'));
        // Removes the backslash, which would otherwise be listed as a word.
        if (continued)
            value.chop(1);
        entries << Words(value);
    }
    return entries;
}
