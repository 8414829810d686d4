// Saving and loading the ".pinproj" project file of the main window.

#include "app/mainwindow.h"

#include "app/formmcusel.h"
#include "app/startup.h"
#include "generate/formgenerate.h"
#include "pages/framework/formgpio.h"
#include "pages/framework/formmidware.h"
#include "pages/framework/formperiph.h"
#include "pages/framework/itemdelegates.h"
#include "project/configrules.h"
#include "project/filereader.h"
#include "project/projectfile.h"

#include "chipmodel.h"

#include <QDebug>
#include <QDomDocument>
#include <QDomElement>
#include <QTreeWidget>

namespace {

// Used by both SaveProj and HasUnsavedChanges, so the file compared is the file a save would
// write. For example "out\a.pinproj" is first turned into "out/a.pinproj" and then made absolute.
QString AbsoluteProjectPath(const QString &path)
{
    // Back slashes first, so a Windows-style path names the same file here.
    QString unified = path;
    unified.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return AbsolutePathAsGiven(unified);
}

// Says in the log, naming the file, what of a loaded file the program passes over or cannot show
// as stored. What is loaded is not changed by it.
class LoadReport
{
public:
    // The path serves only as the name in the log lines; the file is not opened here.
    explicit LoadReport(const QString &path)
        : file(path)
    {
    }

    void Pins(const MCUModel *mcu, const QMap<QString, GpioConfig> &records) const
    {
        // Without an MCU there is nothing to check the pins against, so a single line with their
        // number replaces one line for each pin.
        if (!mcu) {
            if (!records.isEmpty())
                Note(QStringLiteral("%1 pin records passed over: no MCU is selected before them").arg(records.size()));
            return;
        }
        for (const GpioConfig &record : records) {
            // An unknown pin is reported once and its function is not looked at. The function text
            // "NULL" is accepted without being looked up among the pin's functions.
            const GPIOModel *gpio = FindGpio(*mcu, record.name);
            if (!gpio)
                Note(QStringLiteral("pin %1 passed over: %2 has no such pin").arg(record.name, mcu->name));
            else if (record.af != QLatin1String("NULL") && !gpio->GetAFs().contains(record.af))
                Note(QStringLiteral("pin %1: function %2 is not one of the pin's").arg(record.name, record.af));
        }
    }

    // An IDE the generator does not know: the generate page keeps it, and the run refuses it.
    void Ide(const GenSettings &gen) const
    {
        // CheckIde gives a true result for an IDE that is refused. An empty IDE is passed over in
        // silence.
        if (!gen.ide.isEmpty() && ConfigRules::CheckIde(gen.ide))
            Note(QStringLiteral("IDE %1 is not one of %2: code generation refuses it until one of those is chosen")
                     .arg(gen.ide, ConfigRules::KnownIdes().join(QStringLiteral(", "))));
    }

    // Serves peripheral and middleware pages alike; the PageName overloads hide where each kind
    // keeps its name, and kind is only the word used in the log. Parameters are checked only for
    // records whose page exists.
    template <typename Page, typename Record>
    void Pages(const QList<Page *> &pages, const QList<Record> &records, const char *kind) const
    {
        for (const Record &record : records) {
            Page *page = nullptr;
            for (Page *candidate : pages) {
                if (PageName(candidate) == record.name)
                    page = candidate;
            }
            if (!page) {
                Note(QStringLiteral("%1 %2 passed over: no such page").arg(QLatin1String(kind), record.name));
                continue;
            }
            for (const ParamValue &param : record.params)
                Param(page, record.name, param);
        }
    }

private:
    // The comparison is exact, including upper and lower case. The pointer leads into the MCU's
    // own pin list and is valid only as long as that list is unchanged.
    static const GPIOModel *FindGpio(const MCUModel &mcu, const QString &name)
    {
        for (const GPIOModel &gpio : mcu.gpios) {
            if (gpio.name == name)
                return &gpio;
        }
        return nullptr;
    }

    static QString PageName(const FormPeriph *page) { return page->periph.name; }
    static QString PageName(const FormMidware *page) { return page->ModuleName(); }

    // Finds the parameter's row by the text in its first column, then checks the stored value if
    // the row has a fixed list of options.
    void Param(FormBase *page, const QString &pageName, const ParamValue &param) const
    {
        const QTreeWidgetItem *row = nullptr;
        // The search ends at the first matching row. A page without a parameter tree yields no
        // row, so each of its stored parameters is reported as unknown.
        for (int i = 0; page->treeParam && i < page->treeParam->topLevelItemCount() && !row; ++i) {
            if (page->treeParam->topLevelItem(i)->text(0) == param.name)
                row = page->treeParam->topLevelItem(i);
        }
        if (!row) {
            Note(QStringLiteral("parameter %1 of %2 passed over: no such parameter").arg(param.name, pageName));
            return;
        }
        const ParamModel model = FormBase::RowParam(row);
        // Only this kind of row is limited to its options; for the others any stored value passes
        // without a note.
        if (model.showType != QLatin1String("COMBO_NOEDIT"))
            return;
        for (const ValueModel &option : model.optionalValues) {
            // Being listed is not enough: the option must also be offered for this page's module.
            // A value that is listed but not offered is therefore reported too.
            if (option.value == param.value && IsOptionOffered(option, page->ModuleName()))
                return;
        }
        Note(QStringLiteral("parameter %1 of %2: value %3 is not one of its options").arg(param.name, pageName, param.value));
    }

    void Note(const QString &text) const
    {
        // Both texts go into one arg call, so a "%1" inside the file name or the message is not
        // taken for a placeholder.
        qWarning().noquote() << QStringLiteral("Project file %1: %2").arg(file, text);
    }

    QString file;
};

} // namespace

// Gathers the state from the pages and editConfig and turns it into the file's bytes without
// touching the disk. SaveProj writes these bytes and HasUnsavedChanges compares them, so whatever
// is added to the file here takes part in both.
QByteArray MainWindow::ProjectBytes(QString *error) const
{
    ProjectFileContent content;
    // The MCU comes from the pin page, not from curMcu. Without that page or an MCU, series and
    // name stay empty.
    if (MCUModel *mcu = formGPIO ? formGPIO->GetMCU() : nullptr) {
        content.series = mcu->series ? mcu->series->name : QString();
        content.mcuName = mcu->name;
    }
    if (formGenerate)
        formGenerate->ReadSettings(content.gen);
    content.link = editConfig.link;
    content.clock = editConfig.clock;
    content.eraseAll = editConfig.eraseAll;
    // Pins, peripherals and middleware are taken from the same snapshot.
    ProjectSnapshot snapshot;
    snapshot.Collect();
    content.gpios = snapshot.gpios;
    content.periphs = snapshot.periphs;
    content.midwares = snapshot.midwares;
    return WriteProjectDocument(content, error);
}

bool MainWindow::HasUnsavedChanges() const
{
    // Neither a path nor an MCU means that no project is open. An MCU without a path is a new
    // project that was never saved, which counts as changed below.
    if (projPath.isEmpty() && !curMcu)
        return false;
    QString error;
    const QByteArray bytes = ProjectBytes(&error);
    // A project that cannot be written is not on disk either.
    if (!error.isEmpty() || projPath.isEmpty())
        return true;
    // Compared byte by byte, so a file holding the same settings in another layout also counts as
    // changed.
    return !FileHoldsProjectBytes(AbsoluteProjectPath(projPath), bytes);
}

// An empty path means the project's current one, as closeEvent uses it. After a successful write
// the target becomes the project's path, so saving elsewhere moves the project there; after a
// failure projPath is unchanged and saveError holds the reason.
bool MainWindow::SaveProj(const QString &path)
{
    // Callers take an empty saveError as success, so a reason left from an earlier save must not
    // survive.
    saveError.clear();
    const QString requested = path.isEmpty() ? projPath : path;
    auto fail = [this](const QString &reason) {
        saveError = reason;
        qWarning("SaveProj failed: %s", saveError.toLocal8Bit().constData());
        return false;
    };
    if (requested.isEmpty())
        return fail(QStringLiteral("No project path available; create or load a project first, or pass an explicit path"));

    const QString target = AbsoluteProjectPath(requested);
    QString error;
    // The bytes are complete before the file is touched, so an error while building them leaves
    // the file on disk as it was.
    const QByteArray bytes = ProjectBytes(&error);
    if (!error.isEmpty())
        return fail(QStringLiteral("Cannot write file: %1 (%2)").arg(target, error));
    if (!WriteProjectFile(target, bytes, &error, FileWriteMode::Text))
        return fail(error);

    qInfo().noquote() << QStringLiteral("Project saved: %1").arg(target);
    projPath = target;
    UpdateWindowTitle();
    return true;
}

// Works in two stages. Reading, parsing and the check for a project document leave the open
// project alone; after CloseProject a failure returns false with the old project gone and the new
// one only partly loaded. Either way loadError holds the reason.
bool MainWindow::LoadProj(const QString &path)
{
    loadError.clear();
    // Named on the command line, in the recent list or by a client: a FIFO or a device there
    // must not stop the program.
    const FileReadResult read = ReadFileBounded(path, MaxProjectFileBytes);
    switch (read.failure) {
    case FileReadFailure::None:
        break;
    case FileReadFailure::NotRegular:
        loadError = QStringLiteral("Cannot open file: %1 (not a regular file)").arg(path);
        return false;
    case FileReadFailure::TooLarge:
        loadError = QStringLiteral("Project file refused: %1 (%2)").arg(path, ProjectFileSizeRefusal());
        qWarning().noquote() << loadError;
        return false;
    case FileReadFailure::Missing:
    case FileReadFailure::Unreadable:
        loadError = QStringLiteral("Cannot open file: %1").arg(path);
        return false;
    }
    QDomDocument doc;
    QString message;
    QString refusal;
    int line = 0, column = 0;
    // Two kinds of failure come back: a filled refusal means the document was rejected for a
    // stated reason, an empty one means broken XML, for which line and column tell the place.
    if (!ParseProjectDocument(read.bytes, doc, &message, &line, &column, &refusal)) {
        if (!refusal.isEmpty()) {
            loadError = QStringLiteral("Project file refused: %1 (%2)").arg(path, refusal);
            qWarning().noquote() << loadError;
            return false;
        }
        loadError = QStringLiteral("Invalid XML: %1 (line=%2, column=%3)").arg(message).arg(line).arg(column);
        qWarning().noquote() << QStringLiteral("打开工程文件失败, err=%1 line=%2 column=%3 file=%4")
                                    .arg(message)
                                    .arg(line)
                                    .arg(column)
                                    .arg(path);
        return false;
    }
    // Any other XML file would become the project and be written over at the next save.
    if (!IsProjectDocument(doc)) {
        loadError = QStringLiteral("Not a Pinwright project: %1").arg(path);
        qWarning().noquote() << loadError;
        return false;
    }

    // From here on the project that was open is gone, whatever the file holds.
    CloseProject();

    auto fail = [this](const QString &reason) {
        loadError = reason;
        qWarning().noquote() << loadError;
        return false;
    };

    const LoadReport report(path);
    const QDomElement root = doc.documentElement();
    // Elements are applied in the order of the file, so mcu has to come before gpios, periphs and
    // midwares, which are loaded for the MCU selected by then. Unknown tags are skipped.
    for (QDomNode node = root.firstChild(); !node.isNull(); node = node.nextSibling()) {
        const QDomElement element = node.toElement();
        // Comments and text between the elements are nodes too and give a null element here.
        if (element.isNull())
            continue;
        const QString tag = element.tagName();
        if (tag == QLatin1String("mcu")) {
            const QString series = element.attribute(QStringLiteral("series"));
            const QString name = element.attribute(QStringLiteral("name"));
            if (series.isEmpty() || name.isEmpty())
                return fail(QStringLiteral("Project file is missing <mcu series=... name=...>: %1").arg(path));
            // Only brings the selection form in line with the file; its result is not used. The
            // SelectMcu call below decides whether the load goes on.
            if (g_formMcuSel)
                g_formMcuSel->SelectMcu(series, name);
            if (!SelectMcu(series, name))
                return fail(QStringLiteral("MCU not found: series=%1, name=%2").arg(series, name));
        } else if (tag == QLatin1String("gen")) {
            const GenSettings gen = ReadGenElement(element);
            // Reported but not rejected: the settings are shown with the unknown IDE in them.
            report.Ide(gen);
            if (formGenerate)
                formGenerate->ShowSettings(gen);
        } else if (tag == QLatin1String("edit")) {
            const EditSettings edit = ReadEditElement(element);
            // The same three settings that ProjectBytes writes.
            editConfig.link = edit.link;
            editConfig.clock = edit.clock;
            editConfig.eraseAll = edit.eraseAll;
        } else if (tag == QLatin1String("gpios")) {
            const QMap<QString, GpioConfig> pins = ReadGpiosElement(element);
            report.Pins(formGPIO ? formGPIO->GetMCU() : nullptr, pins);
            if (formGPIO)
                formGPIO->LoadPins(pins);
        } else if (tag == QLatin1String("periphs")) {
            const QList<PeriphConfig> periphs = ReadPeriphsElement(element);
            if (formGPIO) {
                // Loaded before the report, which then looks at the pages as loading left them.
                formGPIO->LoadPeriphs(periphs);
                report.Pages(formGPIO->GetPeriphForms(), periphs, "peripheral");
            }
        } else if (tag == QLatin1String("midwares")) {
            const QList<MidwareConfig> midwares = ReadMidwaresElement(element);
            if (formGPIO) {
                formGPIO->LoadMidwares(midwares);
                report.Pages(formGPIO->GetMidwareForms(), midwares, "middleware");
            }
        }
    }

    qInfo().noquote() << QStringLiteral("Project opened: %1").arg(path);
    // Reached only when no element failed. The path is kept as given and becomes absolute at the
    // next save; the window title and the recent list are left to the caller, as the Open action
    // does.
    projPath = path;
    return true;
}
