// Keil uVision: the template's project under the project's name, the middleware groups and
// include directories added, and the user's own file entries put back.

#include "generate/projectfileupdater.h"

#include "functool.h"
#include "project/records.h"
#include "project/tables.h"

#include <QDebug>
#include <QDir>
#include <QDomDocument>
#include <QFileInfo>

namespace {

// Produces a uVision project from a template folder: optional side files are copied, the options
// file is written unchanged under the project's name, and the project file is merged as XML. The
// merge sets the output name, extends the include path and adds the middleware groups, after which
// the user's entries from the previous output are put back. Work is confined to the first Target,
// in reading the old file as in changing the new one. A missing element gives a null QDomElement
// whose children are null too, so lookups can be chained and tested once at the end.
QDomElement FirstTarget(const QDomDocument &document)
{
    return document.documentElement().firstChildElement(QStringLiteral("Targets")).firstChildElement(
        QStringLiteral("Target"));
}

// Takes the first match in the order ListEntries gives, or an empty string when nothing matches,
// which callers use as the test for a missing file.
QString FirstEntry(const QString &dir, const QString &pattern)
{
    const QStringList names = ProjectFileUpdater::ListEntries(dir, {pattern});
    return names.isEmpty() ? QString() : names.first();
}

// Maps the suffix to the text stored in FileType, ignoring case: "port.C" gives "1", while a
// suffix not listed here gives "0". Without a dot, lastIndexOf returns -1 and the whole path is
// compared as the suffix.
QString KeilFileType(const QString &path)
{
    const QString suffix = path.mid(path.lastIndexOf(QLatin1Char('.')) + 1).toLower();
    if (suffix == QLatin1String("h"))
        return QStringLiteral("5");
    if (suffix == QLatin1String("c"))
        return QStringLiteral("1");
    if (suffix == QLatin1String("lib"))
        return QStringLiteral("4");
    return QStringLiteral("0");
}

// The document is a shared handle, so the element is created in the caller's tree though passed by
// value; it still has to be appended.
QDomElement TextElement(QDomDocument document, const QString &tag, const QString &text)
{
    QDomElement element = document.createElement(tag);
    element.appendChild(document.createTextNode(text));
    return element;
}

// Shared by generated and restored files, so both get the same three children in the same order.
void AppendFile(QDomElement files, const QString &name, const QString &type, const QString &path)
{
    QDomDocument document = files.ownerDocument();
    QDomElement file = document.createElement(QStringLiteral("File"));
    file.appendChild(TextElement(document, QStringLiteral("FileName"), name));
    file.appendChild(TextElement(document, QStringLiteral("FileType"), type));
    file.appendChild(TextElement(document, QStringLiteral("FilePath"), path));
    files.appendChild(file);
}

} // namespace

// The project file is required, whereas the side files and the options file are not: a template
// without those still generates. A file that exists but cannot be read or written ends the run of
// steps at that point.
bool ProjectFileUpdater::UpdateKeilProject(const QString &templateDir, const QString &outputDir,
                                           const GenSettings &settings, const ProjectSnapshot &project)
{
    error.clear();
    const QString name = settings.projName;
    if (!IsPlainFileName(name))
        return false;
    QString from = templateDir;
    FuncTool::AdjustPath(from);
    copies.backupDir = ProjectBackupDir(outputDir + name + QStringLiteral(".uvprojx"));
    // Absence is accepted here; only a copy that fails stops the update.
    for (const char *kept : {"JLinkSettings.ini", "project_clean.bat"}) {
        if (QFileInfo::exists(from + QLatin1String(kept))
            && !CopyFile(from + QLatin1String(kept), outputDir + QLatin1String(kept), false, &copies))
            return Fail(copies.error);
    }

    // The options file must share the project file's base name for uVision to pair the two, hence
    // the renaming; its bytes are not merged.
    const QString options = FirstEntry(from, QStringLiteral("*.uvoptx"));
    if (!options.isEmpty()) {
        QByteArray bytes;
        QString reason;
        if (!ReadSource(from + options, &bytes, &reason))
            return Fail(reason);
        if (!ReplaceProjectFile(outputDir + name + QStringLiteral(".uvoptx"), bytes))
            return false;
    }

    const QString projectFile = FirstEntry(from, QStringLiteral("*.uvprojx"));
    if (projectFile.isEmpty())
        return Fail(QStringLiteral("%1 (no *.uvprojx)").arg(QDir::toNativeSeparators(from)));
    const QString target = outputDir + name + QStringLiteral(".uvprojx");
    // Read before ReplaceProjectFile overwrites this same path, or the user's entries would be
    // lost.
    const QList<KeilFileEntry> entries = CollectKeilUserEntries(target);
    QDomDocument document;
    QString reason;
    if (!LoadTemplateXml(from + projectFile, document, &reason))
        return Fail(reason);
    if (!UpdateUvprojx(document, settings, project))
        return Fail(QStringLiteral("%1 (not a Keil project: no Targets, Target or Groups)")
                        .arg(QDir::toNativeSeparators(from + projectFile)));
    // Runs after UpdateUvprojx has added the middleware groups, so that the presence check sees
    // their files and does not list one twice.
    RestoreKeilUserEntries(document, entries);
    return ReplaceProjectFile(target, XmlBytes(document));
}

// Walks the groups of the former project's first Target. A file that cannot be loaded, as on a
// first run, or that lacks the expected elements yields an empty list, and generation goes on.
QList<KeilFileEntry> ProjectFileUpdater::CollectKeilUserEntries(const QString &path)
{
    QList<KeilFileEntry> entries;
    const QSet<QString> generated = KnownGeneratedNames();
    QDomDocument document;
    if (!LoadXml(path, document))
        return entries;
    const QDomElement groups = FirstTarget(document).firstChildElement(QStringLiteral("Groups"));
    for (QDomElement group = groups.firstChildElement(QStringLiteral("Group")); !group.isNull();
         group = group.nextSiblingElement(QStringLiteral("Group"))) {
        const QString groupName = group.firstChildElement(QStringLiteral("GroupName")).text();
        const bool managed = IsMidwareGroup(groupName);
        const QDomElement files = group.firstChildElement(QStringLiteral("Files"));
        for (QDomElement file = files.firstChildElement(QStringLiteral("File")); !file.isNull();
             file = file.nextSiblingElement(QStringLiteral("File"))) {
            KeilFileEntry entry;
            entry.group = groupName;
            entry.FileName = file.firstChildElement(QStringLiteral("FileName")).text();
            entry.FileType = file.firstChildElement(QStringLiteral("FileType")).text();
            entry.FilePath = file.firstChildElement(QStringLiteral("FilePath")).text();
            // Known generated names are dropped in middleware groups alone; the merge adds them
            // again when their middleware is still on. The same name in another group is kept as
            // the user's own entry.
            if (entry.FileName.isEmpty() || (managed && generated.contains(BareLowerName(entry.FileName))))
                continue;
            entries << entry;
        }
    }
    return entries;
}

// False means the template lacks Targets, Target or Groups. The document may be partly changed by
// then, but the caller gives up without writing it.
bool ProjectFileUpdater::UpdateUvprojx(QDomDocument &document, const GenSettings &settings, const ProjectSnapshot &project)
{
    const MergeMiddlewares on = MergeMiddlewares::Of(project);
    const QDomElement targets = document.documentElement().firstChildElement(QStringLiteral("Targets"));
    if (targets.isNull()) {
        qDebug().noquote() << QStringLiteral("未找到Targets节点");
        return false;
    }
    QDomElement target = targets.firstChildElement(QStringLiteral("Target"));
    if (target.isNull()) {
        qDebug().noquote() << QStringLiteral("未找到Target节点");
        return false;
    }
    SetKeilOutputName(target, settings.projName);

    QStringList includes;
    if (on.rtt)
        includes << QStringLiteral("..\\SEGGER_RTT");
    if (on.kfifo)
        includes << QStringLiteral("..\\kfifo");
    if (on.rtos) {
        includes << QStringLiteral("..\\FreeRTOS\\include");
        // Core 1 selects the ARM_CM0 port headers and core 2 the ARM_CM4F ones; another value adds
        // no port directory.
        if (on.core == 1)
            includes << QStringLiteral("..\\FreeRTOS\\portable\\RVDS\\ARM_CM0");
        else if (on.core == 2)
            includes << QStringLiteral("..\\FreeRTOS\\portable\\RVDS\\ARM_CM4F");
    }
    // Joining an empty list would still append the separator, leaving a stray ";" in the path.
    if (!includes.isEmpty())
        MergeKeilIncludePath(target, includes);

    QDomElement groups = target.firstChildElement(QStringLiteral("Groups"));
    if (groups.isNull()) {
        qDebug().noquote() << QStringLiteral("未找到Groups节点");
        return false;
    }
    // AddKeilGroup creates a new group each time without looking for one of that name; starting
    // from the template keeps them from multiplying over runs.
    for (const auto &group : GroupsToAdd(on, settings.genExample, QStringLiteral("RVDS")))
        AddKeilGroup(groups, group.first, group.second);
    return true;
}

// Puts each entry into the group of the same name, matched exactly, and creates a missing group or
// Files element on the way. It returns false just when there are entries but no Groups element to
// hold them.
bool ProjectFileUpdater::RestoreKeilUserEntries(QDomDocument &document, const QList<KeilFileEntry> &entries)
{
    if (entries.isEmpty())
        return true;
    QDomElement groups = FirstTarget(document).firstChildElement(QStringLiteral("Groups"));
    if (groups.isNull())
        return false;

    for (const KeilFileEntry &entry : entries) {
        QDomElement group = groups.firstChildElement(QStringLiteral("Group"));
        while (!group.isNull() && group.firstChildElement(QStringLiteral("GroupName")).text() != entry.group)
            group = group.nextSiblingElement(QStringLiteral("Group"));
        if (group.isNull()) {
            group = document.createElement(QStringLiteral("Group"));
            group.appendChild(TextElement(document, QStringLiteral("GroupName"), entry.group));
            // Appended at once, so the next entry of the same group finds it in the search above.
            groups.appendChild(group);
        }
        QDomElement files = group.firstChildElement(QStringLiteral("Files"));
        if (files.isNull()) {
            files = document.createElement(QStringLiteral("Files"));
            group.appendChild(files);
        }
        bool present = false;
        for (QDomElement file = files.firstChildElement(QStringLiteral("File")); !file.isNull() && !present;
             file = file.nextSiblingElement(QStringLiteral("File"))) {
            // Matches on FileName alone, ignoring case: an entry "Main.c" is skipped when the
            // group already lists "main.c", and the listed file's path and type stand.
            present = file.firstChildElement(QStringLiteral("FileName")).text().compare(entry.FileName,
                                                                                        Qt::CaseInsensitive)
                      == 0;
        }
        if (present)
            continue;
        // An entry that had no type is restored with "1", the value KeilFileType gives a ".c"
        // file.
        AppendFile(files, entry.FileName, entry.FileType.isEmpty() ? QStringLiteral("1") : entry.FileType,
                   entry.FilePath);
    }
    return true;
}

// Creates OutputName when just that element is missing. If one of its parents is missing, it logs
// and returns, and UpdateUvprojx carries on with the include path and groups.
void ProjectFileUpdater::SetKeilOutputName(QDomElement target, const QString &name)
{
    const QDomElement option = target.firstChildElement(QStringLiteral("TargetOption"));
    if (option.isNull()) {
        qDebug().noquote() << QStringLiteral("未找到TargetOption节点");
        return;
    }
    QDomElement common = option.firstChildElement(QStringLiteral("TargetCommonOption"));
    if (common.isNull()) {
        qDebug().noquote() << QStringLiteral("未找到TargetCommonOption节点");
        return;
    }
    QDomElement output = common.firstChildElement(QStringLiteral("OutputName"));
    if (output.isNull()) {
        qDebug().noquote() << QStringLiteral("未找到OutputName节点，创建新节点");
        output = common.ownerDocument().createElement(QStringLiteral("OutputName"));
        common.appendChild(output);
    }
    // Changes the existing text in place, since appending a second text node would join the new
    // name to the old one.
    if (output.firstChild().isText())
        output.firstChild().toText().setData(name);
    else
        output.appendChild(output.ownerDocument().createTextNode(name));
}

// Extends the C compiler's include path of the target. With "..\Include" present and rtt and kfifo
// on, the text becomes "..\Include;..\SEGGER_RTT;..\kfifo". Present directories are not compared,
// and a target without the element is left unchanged.
void ProjectFileUpdater::MergeKeilIncludePath(QDomElement target, const QStringList &directories)
{
    QDomElement include = target.firstChildElement(QStringLiteral("TargetOption"))
                              .firstChildElement(QStringLiteral("TargetArmAds"))
                              .firstChildElement(QStringLiteral("Cads"))
                              .firstChildElement(QStringLiteral("VariousControls"))
                              .firstChildElement(QStringLiteral("IncludePath"));
    if (include.isNull())
        return;
    // An empty IncludePath has no text child; without one, toText below would give a null node and
    // setData would change nothing.
    if (!include.firstChild().isText())
        include.appendChild(include.ownerDocument().createTextNode(QString()));
    QDomText text = include.firstChild().toText();
    text.setData(text.data() + QLatin1Char(';') + directories.join(QLatin1Char(';')));
}

// The Files element is created even for an empty list, so the group has the usual shape.
void ProjectFileUpdater::AddKeilGroup(QDomElement groups, const QString &name, const QStringList &files)
{
    QDomDocument document = groups.ownerDocument();
    QDomElement group = document.createElement(QStringLiteral("Group"));
    group.appendChild(TextElement(document, QStringLiteral("GroupName"), name));
    QDomElement list = document.createElement(QStringLiteral("Files"));
    group.appendChild(list);
    for (const QString &path : files)
        NewKeilFile(list, path);
    groups.appendChild(group);
}

void ProjectFileUpdater::NewKeilFile(QDomElement files, const QString &path)
{
    // The bare name becomes FileName, which is what CollectKeilUserEntries checks against the
    // generated names on the next run.
    AppendFile(files, BareName(path), KeilFileType(path), path);
}
