// The "generate-code" tool: the generate page's own run without questions, with the IDE project
// files fingerprinted before and after it, so that a client sees what the merge did to them.

#include "mcp/tools_generate.h"

#include "mcp/mcpconfig.h"

#include "app/mainwindow.h"
#include "generate/formgenerate.h"
#include "generate/projectfileupdater.h"
#include "project/filereader.h"

#include "chipmodel.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDomDocument>
#include <QFileInfo>

namespace {

bool IsMakefile(const QString &path)
{
    // The file name is compared without its directory and in any letter case. A makefile has no
    // suffix to go by, so it needs this test apart from the others.
    return QFileInfo(path).fileName().compare(QLatin1String("makefile"), Qt::CaseInsensitive) == 0;
}

// The entries of a project file's bytes; the file's name says how to read them.
QStringList EntriesOf(const QString &path, const QByteArray &bytes)
{
    if (IsMakefile(path))
        return ProjectFileUpdater::MakefileEntries(bytes);
    const QString suffix = QFileInfo(path).suffix().toLower();
    // Keil and IAR project files are both XML but name their elements differently, and
    // QDomDocument compares tag names by case: "File" and "file" are not interchangeable.
    const bool keil = suffix == QLatin1String("uvprojx");
    const bool iar = suffix == QLatin1String("ewp") || suffix == QLatin1String("ewt");
    if (!keil && !iar)
        return {};
    QDomDocument document;
    // Text that is not well-formed XML gives no entries, the same as a project without files. In a
    // fingerprint the two still differ by digest, and readable stays true.
    if (!document.setContent(bytes, false))
        return {};
    QStringList entries;
    // Searches the whole document at any depth, so files inside nested groups are found too, in
    // document order.
    const QDomNodeList files = document.elementsByTagName(keil ? QStringLiteral("File") : QStringLiteral("file"));
    for (int i = 0; i < files.size(); ++i) {
        const QDomElement file = files.at(i).toElement();
        if (keil) {
            // Name and path are joined by "|", and EntriesToJson splits them there again, so both
            // places must agree. A file that keeps its name but moves to another path becomes a
            // different entry.
            entries << file.firstChildElement(QStringLiteral("FileName")).text() + QLatin1Char('|')
                           + file.firstChildElement(QStringLiteral("FilePath")).text();
        } else {
            // Only a direct child is taken, so the text is the file's own name and not one from
            // deeper inside the element.
            entries << file.firstChildElement(QStringLiteral("name")).text();
        }
    }
    return entries;
}

// Has to name the same kinds of file as EntriesOf: ReadProjectFileEntries asks here first, and a
// kind added there alone would never be read by it. A ".uvoptx" is in neither, so it is
// fingerprinted with a digest but no entries.
bool IsEntryProjectFile(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return IsMakefile(path) || suffix == QLatin1String("uvprojx") || suffix == QLatin1String("ewp")
           || suffix == QLatin1String("ewt");
}

QString LineEnding(const QByteArray &bytes)
{
    const int crlf = bytes.count("\r\n");
    // The count of "\n" includes those inside "\r\n", so they are taken off. "a\r\nb\n" has one
    // pair and two line feeds, leaving 2 - 1 = 1 bare one, which makes it "mixed". A file with no
    // line feed is "NONE".
    const int bare = bytes.count('\n') - crlf;
    if (crlf > 0)
        return bare > 0 ? QStringLiteral("mixed") : QStringLiteral("CRLF");
    return bare > 0 ? QStringLiteral("LF") : QStringLiteral("NONE");
}

// The IDE's project files, by the start of its name.
QStringList ProjectFileNames(const GenSettings &settings)
{
    // The start of the name is enough, so a suffix after "keil", "iar" or "gcc" does not matter,
    // but letter case does. For another IDE the list is empty: code is still generated, and the
    // answer then shows no project files.
    if (settings.ide.startsWith(QLatin1String("keil")))
        return {settings.projName + QStringLiteral(".uvprojx"), settings.projName + QStringLiteral(".uvoptx")};
    if (settings.ide.startsWith(QLatin1String("iar")))
        return {settings.projName + QStringLiteral(".ewp"), settings.projName + QStringLiteral(".ewt")};
    if (settings.ide.startsWith(QLatin1String("gcc")))
        return {QStringLiteral("makefile")};
    return {};
}

// The files the run wrote or found holding what it would write, in the answer's order.
QJsonArray GeneratedFiles(const GenSettings &settings, const GenerationReport &report)
{
    using namespace GeneratedProjectLayout;
    QStringList names;
    for (int file : {HardwareInitHeader, HardwareInitSource, InterruptSource, MainSource, ExampleHeader, ExampleSource,
                     RttDebugHeader, RtosConfigHeader, InterfaceHeader})
        names << RelativePath(file);
    names << QStringLiteral(".editorconfig") << QStringLiteral("README_ENCODING.md");
    QJsonArray files;
    for (const QString &name : names) {
        // The fixed list gives the order, the report decides what is present. A file in the report
        // that is not in the list above does not appear in the answer.
        if (report.files.contains(name))
            files.append(settings.projDir + name);
    }
    return files;
}

QJsonObject Warning(const QString &code, const QString &message)
{
    return QJsonObject{{QStringLiteral("code"), code}, {QStringLiteral("message"), message}};
}

QString Slashed(QString path)
{
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

// The backup the run made of one project file: the first whose name is the file's name and ".".
QString BackupOf(const QStringList &backups, const QString &name)
{
    for (const QString &backup : backups) {
        // The dot ends the name, so "demo.ewp" fits a backup "demo.ewp.1" but not "demo.ewpx.1".
        // With no backup the result is empty, and so is backupFile in the answer.
        if (ProjectFileUpdater::BareName(backup).startsWith(name + QLatin1Char('.')))
            return backup;
    }
    return QString();
}

// Enabled timer interrupts that could pace ADC or MCPWM sampling, from the project as the run
// left it.
QJsonArray CandidateIsrs()
{
    ProjectSnapshot snapshot;
    snapshot.Collect();
    QJsonArray candidates;
    // The note is about pacing ADC or MCPWM sampling, so without one of them enabled no timer is
    // worth naming.
    if (!snapshot.IsPeriphTypeEnabled(QStringLiteral("ADC")) && !snapshot.IsPeriphTypeEnabled(QStringLiteral("MCPWM")))
        return candidates;
    for (const PeriphConfig &periph : snapshot.periphs) {
        if (!periph.activated || periph.periphType != QLatin1String("TIMER"))
            continue;
        const QString ie = FindParamValue(periph, QStringLiteral("ie"));
        // An empty value, "NULL" and "0" each count as interrupt off; another value counts as on.
        if (ie.isEmpty() || ie == QLatin1String("NULL") || ie == QLatin1String("0"))
            continue;
        // The interrupt function comes from the chip's model of the instance, found by name. A
        // default model takes its place when the snapshot has no MCU, so the call below needs no
        // null test.
        const PeriphModel model = snapshot.mcu ? snapshot.mcu->FindPeriph(periph.name) : PeriphModel();
        candidates.append(QJsonObject{
            {QStringLiteral("periph"), periph.name},
            {QStringLiteral("isrCallback"), model.getIRQFunction()},
            {QStringLiteral("note"),
             QStringLiteral("该TIMER已使能中断，可作为ADC/MCPWM采样节拍（用户回调生成在 Source/interrupt.c）")}});
    }
    return candidates;
}

} // namespace

QStringList ReadProjectFileEntries(const QString &path)
{
    // The name is tested first so that a file without readable entries is not opened. A failed
    // read also gives an empty list: a caller that must tell failure from an empty project needs
    // FingerprintProjectFile and its readable flag.
    if (!IsEntryProjectFile(path))
        return {};
    const FileReadResult read = ReadFileBounded(path, MaxTextFileBytes);
    return read.Ok() ? EntriesOf(path, read.bytes) : QStringList();
}

ProjectFileFingerprint FingerprintProjectFile(const QString &path)
{
    ProjectFileFingerprint print;
    print.path = path;
    // Whatever stands at the path is read without waiting: a FIFO counts as not readable.
    const FileReadResult read = ReadFileBounded(path, MaxTextFileBytes);
    // A missing or unreadable file is not an error here. Only the path is filled in, and
    // HandleGenerateCode uses readable to tell a file that was created from one that was never
    // there.
    if (!read.Ok())
        return print;
    print.readable = true;
    const QByteArray &bytes = read.bytes;
    print.sha256 = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    print.lineEnding = LineEnding(bytes);
    // The entries from the same bytes as the digest, so both describe one version of the file.
    print.entries = EntriesOf(path, bytes);
    return print;
}

QJsonArray EntriesToJson(const QStringList &exclude, const QStringList &entries)
{
    // Gives the entries that the exclude list lacks. With A and B before and B and C after,
    // excluding the later list gives A as removed, and excluding the earlier one gives C as added.
    // Membership counts, not how often an entry occurs.
    QJsonArray out;
    for (const QString &entry : entries) {
        if (exclude.contains(entry))
            continue;
        const int bar = entry.indexOf(QLatin1Char('|'));
        // The bar must have a name before it. An entry "a.c|src/a.c" splits into fileName and
        // filePath at the first bar; one with no bar, or with the bar in front, is passed on whole
        // as "name".
        if (bar >= 1) {
            out.append(QJsonObject{{QStringLiteral("fileName"), entry.left(bar)},
                                   {QStringLiteral("filePath"), entry.mid(bar + 1)}});
        } else {
            out.append(QJsonObject{{QStringLiteral("name"), entry}});
        }
    }
    return out;
}

QJsonObject McpConfig::HandleGenerateCode(const QJsonValue &id, const QJsonObject &args)
{
    if (!g_mainWindow)
        return MakeErrorResponse(id, -32603, QStringLiteral("MainWindow 尚未就绪"));
    if (!g_mainWindow->GetCurrentMcu())
        return MakeErrorResponse(id, -32000, QStringLiteral("No project loaded"));
    FormGenerate *page = g_mainWindow->GetFormGenerate();
    if (!page)
        return MakeErrorResponse(id, -32000, QStringLiteral("FormGenerate not available"));

    GenSettings settings;
    page->ReadSettings(settings);
    QJsonArray errors;
    // Both fields are checked before answering, so a client learns of both at once. This comes
    // before the fingerprints because their paths are built from these settings.
    if (settings.projName.isEmpty())
        AddDiagnostic(errors, QStringLiteral("error"), QStringLiteral("gen.projName"), QStringLiteral("MISSING_FIELD"),
                      QStringLiteral("Project name is empty"));
    if (settings.projDir.isEmpty())
        AddDiagnostic(errors, QStringLiteral("error"), QStringLiteral("gen.projDir"), QStringLiteral("MISSING_FIELD"),
                      QStringLiteral("Project directory is empty"));
    // Empty settings come back as a normal result with success false and an errors list, while a
    // missing project or a failed run is an error response. A client has to look at both.
    if (!errors.isEmpty())
        return MakeTextResult(id, JsonObjectToText({{QStringLiteral("success"), false}, {QStringLiteral("errors"), errors}}));

    const QString ideDir = settings.projDir + settings.ide + QLatin1Char('/');
    const QStringList names = ProjectFileNames(settings);
    QList<ProjectFileFingerprint> before;
    // These must be taken before the run, which may rewrite the files. The list keeps one
    // fingerprint per name in the same order, unreadable files included, because the loop after
    // the run pairs them by index.
    for (const QString &name : names)
        before << FingerprintProjectFile(ideDir + name);

    const QJsonValue forceValue = args.value(QLatin1String("force"));
    // A missing "force", or one that is not a boolean, counts as true; a client must send false
    // itself to turn it off.
    const bool force = forceValue.isBool() ? forceValue.toBool() : true;

    // The run saves the project before anything else: a save here would only sync the same bytes.
    page->force = force;
    page->mcpMode = true;
    // The button's slot is called directly and its outcome is read from the page's fields
    // afterwards. mcpMode is set around this call alone and cleared before lastError is looked at,
    // so the error return cannot leave it on for a later click by the user.
    page->on_btnGenerate_clicked();
    page->mcpMode = false;
    if (!page->lastError.isEmpty())
        return MakeErrorResponse(id, -32000, page->lastError);

    const GenerationReport &report = page->report;
    const QStringList backups = page->backupFiles;
    QJsonArray projectFiles;
    QJsonArray files;
    QJsonArray removedAll;
    QJsonArray addedAll;
    for (int i = 0; i < names.size(); ++i) {
        const ProjectFileFingerprint &b = before.at(i);
        const ProjectFileFingerprint a = FingerprintProjectFile(ideDir + names.at(i));
        // Skips a file that was there neither before nor after. One that the run created passes
        // with an empty sha256Before, 0 entries before, its entries all listed as added, and
        // changed true.
        if (!b.readable && !a.readable)
            continue;
        const QString path = Slashed(QFileInfo(ideDir + names.at(i)).absoluteFilePath());
        projectFiles.append(path);
        // The same function serves both directions: entries before that are not in the file after
        // are removed, and the other way round they are added. A file whose path changed in a Keil
        // project shows up in both lists.
        const QJsonArray removed = EntriesToJson(a.entries, b.entries);
        const QJsonArray added = EntriesToJson(b.entries, a.entries);
        for (const QJsonValue &entry : removed)
            removedAll.append(entry);
        for (const QJsonValue &entry : added)
            addedAll.append(entry);
        files.append(QJsonObject{{QStringLiteral("file"), path},
                                 {QStringLiteral("backupFile"), BackupOf(backups, names.at(i))},
                                 {QStringLiteral("sha256Before"), b.sha256},
                                 {QStringLiteral("sha256After"), a.sha256},
                                 {QStringLiteral("entryCountBefore"), b.entries.size()},
                                 {QStringLiteral("entryCountAfter"), a.entries.size()},
                                 {QStringLiteral("removedEntries"), removed},
                                 {QStringLiteral("addedEntries"), added},
                                 {QStringLiteral("lineEnding"), a.lineEnding},
                                 {QStringLiteral("changed"), b.sha256 != a.sha256}});
    }

    const QJsonArray candidates = CandidateIsrs();
    QJsonArray warnings;
    // Warnings do not touch success: the run has finished, and they tell the client what to look
    // at. The count covers all project files together.
    if (!removedAll.isEmpty()) {
        warnings.append(Warning(QStringLiteral("PROJECT_ENTRIES_REMOVED"),
                                QStringLiteral("%1 project file entry(ies) were removed during generation, see "
                                               "projectFileIntegrity.removedEntries")
                                    .arg(removedAll.size())));
    }
    // Each block's code is gone from the new file, so the message names the backup that still
    // holds it. The same list makes preservedUserCode false in the result.
    for (const GenerationReport::DroppedCode &dropped : report.droppedCode) {
        warnings.append(Warning(QStringLiteral("USER_CODE_DROPPED"),
                                QStringLiteral("user code of block(s) %1 in %2 is no longer generated; the previous "
                                               "file is kept as %3")
                                    .arg(dropped.blocks.join(QStringLiteral(", ")), settings.projDir + dropped.file,
                                         Slashed(dropped.backup))));
    }
    for (const auto &replaced : report.replacedCopies) {
        warnings.append(Warning(QStringLiteral("TEMPLATE_FILE_REPLACED"),
                                QStringLiteral("%1 differed from its template and was replaced; the previous file is "
                                               "kept as %2")
                                    .arg(Slashed(replaced.first), Slashed(replaced.second))));
    }
    if (!candidates.isEmpty()) {
        warnings.append(Warning(QStringLiteral("CANDIDATE_ISRS"),
                                QStringLiteral("TIMER中断已使能且存在ADC/MCPWM外设，请确认采样节拍由哪个ISR承担（见candidateIsrs）")));
    }

    QString backupDir;
    // The first backup's own folder is reported. With no backup made, the answer names the
    // ".backup/" folder under the project directory without checking that it exists.
    if (!backups.isEmpty()) {
        backupDir = Slashed(QFileInfo(backups.first()).absolutePath()) + QLatin1Char('/');
    } else {
        backupDir = settings.projDir;
        if (!backupDir.endsWith(QLatin1Char('/')))
            backupDir += QLatin1Char('/');
        backupDir += QStringLiteral(".backup/");
    }

    // Reached only when the run left no lastError. The errors list is empty here but present, so
    // it can be read in the same way as in the answer for empty settings. removedProjectEntries
    // and addedProjectEntries repeat the lists inside projectFileIntegrity.
    const QJsonObject result{
        {QStringLiteral("success"), true},
        {QStringLiteral("projName"), settings.projName},
        {QStringLiteral("projDir"), settings.projDir},
        {QStringLiteral("ide"), settings.ide},
        {QStringLiteral("generatedFiles"), GeneratedFiles(settings, report)},
        {QStringLiteral("projectFiles"), projectFiles},
        {QStringLiteral("backupDir"), backupDir},
        {QStringLiteral("preservedUserCode"), report.droppedCode.isEmpty()},
        {QStringLiteral("projectFileIntegrity"),
         QJsonObject{{QStringLiteral("files"), files},
                     {QStringLiteral("removedEntries"), removedAll},
                     {QStringLiteral("addedEntries"), addedAll}}},
        {QStringLiteral("removedProjectEntries"), removedAll},
        {QStringLiteral("addedProjectEntries"), addedAll},
        {QStringLiteral("candidateIsrs"), candidates},
        {QStringLiteral("warnings"), warnings},
        {QStringLiteral("errors"), QJsonArray()}};
    return MakeTextResult(id, JsonObjectToText(result));
}
