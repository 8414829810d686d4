// IAR Embedded Workbench: project, tools file and workspace under the project's name, output
// names, include paths and middleware groups set, the user's own file entries put back.

#include "generate/projectfileupdater.h"

#include "functool.h"
#include "project/records.h"
#include "project/tables.h"

#include <QDebug>
#include <QDir>
#include <QDomDocument>
#include <QFileInfo>

namespace {

// Builds an IAR project set from a template folder: each project, tools and workspace file is
// loaded as XML, changed in memory and written under the project's name, while assembler files are
// copied under their own names. The user's file entries are read from the previous output before
// it is replaced, and go back in after the middleware groups. Since the merge starts from the
// template each time, added options and groups do not pile up over repeated runs. QDom elements
// are handles on a shared tree, so helpers that take them by value still edit the caller's
// document.
const QString kProjDir = QStringLiteral("$PROJ_DIR$\\");

QString FirstNameText(const QDomElement &element)
{
    return element.firstChildElement(QStringLiteral("name")).text();
}

// The element gets its name child at once but belongs to no parent yet; the caller has to append
// it, or it never shows in the document.
QDomElement NamedElement(QDomDocument document, const QString &tag, const QString &name)
{
    QDomElement element = document.createElement(tag);
    QDomElement child = document.createElement(QStringLiteral("name"));
    child.appendChild(document.createTextNode(name));
    element.appendChild(child);
    return element;
}

// The nearest enclosing "group" of a node, or a null element.
QDomElement EnclosingGroup(const QDomNode &node)
{
    // Starts at the parent, so a group passed in yields the group around it and not itself.
    for (QDomNode up = node.parentNode(); !up.isNull(); up = up.parentNode()) {
        if (up.isElement() && up.toElement().tagName() == QLatin1String("group"))
            return up.toElement();
    }
    return QDomElement();
}

// The order here is the order in which new paths are appended. With rtos on, core 1 adds the
// ARM_CM0 port directory and core 2 the ARM_CM4F one; with another core just the common FreeRTOS
// include directory is added.
QStringList IncludeDirs(const MergeMiddlewares &on)
{
    QStringList dirs;
    if (on.rtt)
        dirs << kProjDir + QStringLiteral("..\\SEGGER_RTT");
    if (on.kfifo)
        dirs << kProjDir + QStringLiteral("..\\kfifo");
    if (on.rtos) {
        dirs << kProjDir + QStringLiteral("..\\FreeRTOS\\include");
        if (on.core == 1)
            dirs << kProjDir + QStringLiteral("..\\FreeRTOS\\portable\\IAR\\ARM_CM0");
        else if (on.core == 2)
            dirs << kProjDir + QStringLiteral("..\\FreeRTOS\\portable\\IAR\\ARM_CM4F");
    }
    return dirs;
}

// The part of the ".ewp" and ".ewt" updates after their options: the middleware groups.
void AddGroups(QDomDocument &document, const GenSettings &settings, const ProjectSnapshot &project)
{
    for (const auto &group :
         ProjectFileUpdater::GroupsToAdd(MergeMiddlewares::Of(project), settings.genExample, QStringLiteral("IAR")))
        ProjectFileUpdater::AddIarGroupFiles(document.documentElement(), group.first, group.second);
}

} // namespace

// Handles the template entries one after another and stops at the first failure; files written for
// earlier entries stay as they are. A template folder with none of the four kinds of file counts
// as a failure, not as nothing to do.
bool ProjectFileUpdater::UpdateIarProject(const QString &templateDir, const QString &outputDir,
                                          const GenSettings &settings, const ProjectSnapshot &project)
{
    error.clear();
    const QString name = settings.projName;
    if (!IsPlainFileName(name))
        return false;
    QString from = templateDir;
    FuncTool::AdjustPath(from);
    const QStringList entries = ListEntries(from, {QStringLiteral("*.ewp"), QStringLiteral("*.ewt"),
                                                   QStringLiteral("*.eww"), QStringLiteral("*.s")});
    if (entries.isEmpty())
        return Fail(QStringLiteral("%1 (no *.ewp, *.ewt, *.eww or *.s)").arg(QDir::toNativeSeparators(from)));
    // Set ahead of the loop because CopyFile receives this log for the first assembler file.
    copies.backupDir = ProjectBackupDir(outputDir + name + QStringLiteral(".ewp"));
    for (const QString &entry : entries) {
        // Lower case lets "X.EWP" take the same branch as "x.ewp", and also gives the target its
        // suffix.
        const QString suffix = QFileInfo(entry).suffix().toLower();
        if (suffix == QLatin1String("s")) {
            if (!CopyFile(from + entry, outputDir + entry, true, &copies))
                return Fail(copies.error);
            continue;
        }
        // The template's own base name is dropped: "template.ewp" becomes "demo.ewp" for a project
        // named demo.
        const QString target = outputDir + name + QLatin1Char('.') + suffix;
        // Has to be read before ReplaceProjectFile below overwrites the target, the one place the
        // user's entries are kept. A workspace lists projects rather than source files, so it has
        // none to keep.
        const QList<IarFileEntry> kept = suffix == QLatin1String("eww") ? QList<IarFileEntry>()
                                                                         : CollectIarUserEntries(target);
        QDomDocument document;
        QString reason;
        if (!LoadTemplateXml(from + entry, document, &reason))
            return Fail(reason);
        bool merged = true;
        if (suffix == QLatin1String("eww")) {
            merged = UpdateEww(document, settings, project);
        } else {
            merged = suffix == QLatin1String("ewp") ? UpdateEwp(document, settings, project)
                                                    : UpdateEwt(document, settings, project);
            // Restoring comes after the merge because RestoreIarUserEntries skips files already
            // listed, while AddIarGroupFiles appends without looking; the other way round a file
            // could be listed twice.
            if (merged)
                RestoreIarUserEntries(document, kept);
        }
        if (!merged)
            return Fail(QStringLiteral("%1 (not an IAR %2 file)").arg(QDir::toNativeSeparators(from + entry), suffix));
        if (!ReplaceProjectFile(target, XmlBytes(document)))
            return false;
        qInfo().noquote() << QStringLiteral("%1文件修改完成：").arg(suffix.toUpper()) + target;
    }
    return true;
}

// Reads the former output file. When it cannot be loaded, as on a first run, or its root is not
// "project", the list is empty and the merge goes on without restored entries.
QList<IarFileEntry> ProjectFileUpdater::CollectIarUserEntries(const QString &path)
{
    QList<IarFileEntry> entries;
    const QSet<QString> generated = KnownGeneratedNames();
    QDomDocument document;
    if (!LoadXml(path, document) || document.documentElement().tagName() != QLatin1String("project"))
        return entries;
    // Each file belongs to its innermost group only: restoring it once for every enclosing group
    // would list it twice and build it twice.
    const QDomNodeList groups = document.documentElement().elementsByTagName(QStringLiteral("group"));
    for (int g = 0; g < groups.size(); ++g) {
        const QDomElement group = groups.at(g).toElement();
        const QString groupName = FirstNameText(group);
        const bool managed = IsMidwareGroup(groupName);
        // This list holds files at any depth, so those of nested groups turn up here as well as in
        // their own group's pass.
        const QDomNodeList files = group.elementsByTagName(QStringLiteral("file"));
        for (int f = 0; f < files.size(); ++f) {
            const QDomElement file = files.at(f).toElement();
            // Compares node identity, not content. For x.c in group B inside group A, the pass
            // over A finds B as the encloser and skips the file; the pass over B takes it.
            if (EnclosingGroup(file) != group)
                continue;
            const QString text = FirstNameText(file);
            // In a middleware group, names known as generated are left out, so files of a
            // middleware since switched off do not come back. Other files there, and each named
            // file in an ordinary group, count as the user's; those the template has too are
            // sorted out on restoring.
            if (text.isEmpty() || (managed && generated.contains(BareLowerName(text))))
                continue;
            entries << IarFileEntry{groupName, text};
        }
    }
    return entries;
}

// Finds each entry's group by exact name at any depth and takes the first match in document order.
// It can run on a document that already holds some of the entries.
bool ProjectFileUpdater::RestoreIarUserEntries(QDomDocument &document, const QList<IarFileEntry> &entries)
{
    if (entries.isEmpty())
        return true;
    QDomElement root = document.documentElement();
    if (root.tagName() != QLatin1String("project"))
        return false;

    for (const IarFileEntry &entry : entries) {
        QDomElement group;
        // Looked up anew for each entry, so a group created for one entry is found by the next
        // entry of the same group instead of being created again.
        const QDomNodeList groups = root.elementsByTagName(QStringLiteral("group"));
        for (int g = 0; g < groups.size() && group.isNull(); ++g) {
            if (FirstNameText(groups.at(g).toElement()) == entry.group)
                group = groups.at(g).toElement();
        }
        if (group.isNull()) {
            group = NamedElement(document, QStringLiteral("group"), entry.group);
            // A missing group is created directly under the root, since an entry records its
            // group's name but not the groups around it.
            root.appendChild(group);
        }
        bool present = false;
        const QDomNodeList files = group.elementsByTagName(QStringLiteral("file"));
        // Compares the whole stored path without regard to case, as Windows paths do, so "Main.c"
        // and "main.c" in one folder are one file.
        for (int f = 0; f < files.size() && !present; ++f)
            present = FirstNameText(files.at(f).toElement()).compare(entry.file, Qt::CaseInsensitive) == 0;
        if (present)
            continue;
        group.appendChild(NamedElement(document, QStringLiteral("file"), entry.file));
    }
    return true;
}

// Sets the options in each configuration, so Debug and Release style variants stay alike, then
// adds the groups once for the whole project. The results of the option helpers are not checked: a
// tool without the option keeps its template state, and the merge still succeeds.
bool ProjectFileUpdater::UpdateEwp(QDomDocument &document, const GenSettings &settings, const ProjectSnapshot &project)
{
    const QStringList includes = IncludeDirs(MergeMiddlewares::Of(project));
    if (document.documentElement().tagName() != QLatin1String("project")) {
        qWarning().noquote() << QStringLiteral("EWP文件根节点不是project");
        return false;
    }
    const QDomNodeList configurations = document.documentElement().elementsByTagName(QStringLiteral("configuration"));
    for (int c = 0; c < configurations.size(); ++c) {
        const QDomNodeList tools = configurations.at(c).toElement().elementsByTagName(QStringLiteral("settings"));
        for (int t = 0; t < tools.size(); ++t) {
            QDomElement tool = tools.at(t).toElement();
            const QString toolName = FirstNameText(tool);
            if (toolName == QLatin1String("OBJCOPY"))
                SetIarOption(tool, QStringLiteral("OOCOutputFile"), settings.projName + QStringLiteral(".bin"));
            else if (toolName == QLatin1String("ILINK"))
                SetIarOption(tool, QStringLiteral("IlinkOutputFile"), settings.projName + QStringLiteral(".out"));
            else if (toolName == QLatin1String("ICCARM"))
                MergeIarOptionStates(tool, QStringLiteral("CCIncludePath2"), includes);
            else if (toolName == QLatin1String("AARM"))
                MergeIarOptionStates(tool, QStringLiteral("AUserIncludes"),
                                     {kProjDir + QStringLiteral("..\\FreeRTOS\\include")});
        }
    }
    AddGroups(document, settings, project);
    return true;
}

bool ProjectFileUpdater::UpdateEwt(QDomDocument &document, const GenSettings &settings, const ProjectSnapshot &project)
{
    if (document.documentElement().tagName() != QLatin1String("project")) {
        qWarning().noquote() << QStringLiteral("EWT文件根节点不是project");
        return false;
    }
    AddGroups(document, settings, project);
    return true;
}

// Points the workspace's first project entry at the renamed project; for a project named demo the
// path becomes "$WS_DIR$\demo.ewp". This must match the target name UpdateIarProject builds.
bool ProjectFileUpdater::UpdateEww(QDomDocument &document, const GenSettings &settings, const ProjectSnapshot &)
{
    const QDomElement project = document.documentElement().firstChildElement(QStringLiteral("project"));
    if (project.isNull()) {
        qWarning().noquote() << QStringLiteral("未找到project节点");
        return false;
    }
    QDomElement pathElement = project.firstChildElement(QStringLiteral("path"));
    if (pathElement.isNull()) {
        qWarning().noquote() << QStringLiteral("未找到path节点");
        return false;
    }
    const QString text = QStringLiteral("$WS_DIR$\\%1.ewp").arg(settings.projName);
    // An empty path element has no text child to change, so one is created for it.
    if (pathElement.firstChild().isText())
        pathElement.firstChild().toText().setData(text);
    else
        pathElement.appendChild(document.createTextNode(text));
    qInfo().noquote() << QStringLiteral("EWW文件修改成功，新路径：") + text;
    return true;
}

// Overwrites the first state of each option with that name. False means the tool has no data
// element; an option that is absent, or whose state is empty, is left alone and still gives true.
bool ProjectFileUpdater::SetIarOption(QDomElement settings, const QString &name, const QString &value)
{
    const QDomElement data = settings.firstChildElement(QStringLiteral("data"));
    if (data.isNull())
        return false;
    const QDomNodeList options = data.elementsByTagName(QStringLiteral("option"));
    for (int i = 0; i < options.size(); ++i) {
        const QDomElement option = options.at(i).toElement();
        if (FirstNameText(option) != name)
            continue;
        const QDomElement state = option.firstChildElement(QStringLiteral("state"));
        if (!state.isNull() && !state.firstChild().isNull())
            state.firstChild().setNodeValue(value);
    }
    return true;
}

// Adds values to a multi-state option and keeps those it has. With the states "", "a" and the
// values "a", "b", the blank state is removed and the result is "a", "b". An empty value list
// returns early and leaves even blank states in place.
bool ProjectFileUpdater::MergeIarOptionStates(QDomElement settings, const QString &name, const QStringList &values)
{
    if (name.isEmpty() || values.isEmpty())
        return false;
    const QDomElement data = settings.firstChildElement(QStringLiteral("data"));
    if (data.isNull())
        return false;
    QDomDocument document = settings.ownerDocument();
    const QDomNodeList options = data.elementsByTagName(QStringLiteral("option"));
    for (int i = 0; i < options.size(); ++i) {
        QDomElement option = options.at(i).toElement();
        if (FirstNameText(option) != name)
            continue;
        const QDomNodeList states = option.elementsByTagName(QStringLiteral("state"));
        // The node list is live and shrinks as states are removed, so the elements are first
        // copied to a fixed list.
        QList<QDomElement> all;
        for (int s = 0; s < states.size(); ++s)
            all << states.at(s).toElement();
        QStringList present;
        // Walks backwards and prepends, which leaves the present values in document order.
        for (int s = all.size() - 1; s >= 0; --s) {
            const QString text = all.at(s).text().trimmed();
            if (text.isEmpty())
                all.at(s).parentNode().removeChild(all.at(s));
            else
                present.prepend(text);
        }
        for (const QString &raw : values) {
            const QString value = raw.trimmed();
            if (value.isEmpty() || present.contains(value))
                continue;
            QDomElement state = document.createElement(QStringLiteral("state"));
            state.appendChild(document.createTextNode(value));
            option.appendChild(state);
            // Recorded so that a value given twice in the list is added once.
            present << value;
        }
    }
    return true;
}

// Reuses a group of that name directly under the project or creates one at its end. It does not
// look for files already listed, so it relies on the document coming straight from the template.
bool ProjectFileUpdater::AddIarGroupFiles(QDomElement project, const QString &group, const QStringList &files)
{
    if (group.isEmpty() || files.isEmpty())
        return false;
    if (project.isNull() || project.tagName() != QLatin1String("project")) {
        qWarning().noquote() << QStringLiteral("无效的project节点");
        return false;
    }
    QDomElement target = project.firstChildElement(QStringLiteral("group"));
    while (!target.isNull() && FirstNameText(target) != group)
        target = target.nextSiblingElement(QStringLiteral("group"));
    if (target.isNull()) {
        target = NamedElement(project.ownerDocument(), QStringLiteral("group"), group);
        project.appendChild(target);
    }
    for (const QString &path : files) {
        if (path.isEmpty())
            continue;
        // The path is taken as relative to the project directory, so it must not carry the prefix
        // already.
        target.appendChild(NamedElement(project.ownerDocument(), QStringLiteral("file"), kProjDir + path));
        qInfo().noquote() << QStringLiteral("添加文件到组 %1: %2").arg(group, path);
    }
    return true;
}
