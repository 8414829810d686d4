// Saving and loading the ".pinproj" project file of the main window.

#include "app/mainwindow.h"

#include "app/formmcusel.h"
#include "generate/formgenerate.h"
#include "pages/framework/formgpio.h"
#include "project/projectfile.h"

#include "chipmodel.h"

#include <QDebug>
#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QFileInfo>

namespace {

QString AbsoluteProjectPath(const QString &path)
{
    // Back slashes first, so a Windows-style path names the same file here.
    QString unified = path;
    unified.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::cleanPath(QDir::current().absoluteFilePath(unified));
}

} // namespace

bool MainWindow::SaveProj(const QString &path)
{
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

    ProjectFileContent content;
    if (MCUModel *mcu = formGPIO ? formGPIO->GetMCU() : nullptr) {
        content.series = mcu->series ? mcu->series->name : QString();
        content.mcuName = mcu->name;
    }
    if (formGenerate)
        formGenerate->ReadSettings(content.gen);
    content.link = editConfig.link;
    content.clock = editConfig.clock;
    content.eraseAll = editConfig.eraseAll;
    ProjectSnapshot snapshot;
    snapshot.Collect();
    content.gpios = snapshot.gpios;
    content.periphs = snapshot.periphs;
    content.midwares = snapshot.midwares;

    QString error;
    if (!WriteProjectFile(target, WriteProjectDocument(content), &error))
        return fail(error);

    projPath = target;
    UpdateWindowTitle();
    return true;
}

bool MainWindow::LoadProj(const QString &path)
{
    loadError.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        loadError = QStringLiteral("Cannot open file: %1").arg(path);
        return false;
    }
    QDomDocument doc;
    QString message;
    int line = 0, column = 0;
    if (!ParseProjectDocument(file.readAll(), doc, &message, &line, &column)) {
        loadError = QStringLiteral("Invalid XML: %1 (line=%2, column=%3)").arg(message).arg(line).arg(column);
        qWarning().noquote() << QStringLiteral("打开工程文件失败, err=%1 line=%2 column=%3").arg(message).arg(line).arg(column);
        return false;
    }
    file.close();

    // From here on the project that was open is gone, whatever the file holds.
    CloseProject();

    auto fail = [this](const QString &reason) {
        loadError = reason;
        qWarning().noquote() << loadError;
        return false;
    };

    const QDomElement root = doc.documentElement();
    for (QDomNode node = root.firstChild(); !node.isNull(); node = node.nextSibling()) {
        const QDomElement element = node.toElement();
        if (element.isNull())
            continue;
        const QString tag = element.tagName();
        if (tag == QLatin1String("mcu")) {
            const QString series = element.attribute(QStringLiteral("series"));
            const QString name = element.attribute(QStringLiteral("name"));
            if (series.isEmpty() || name.isEmpty())
                return fail(QStringLiteral("Project file is missing <mcu series=... name=...>: %1").arg(path));
            if (g_formMcuSel)
                g_formMcuSel->SelectMcu(series, name);
            if (!SelectMcu(series, name))
                return fail(QStringLiteral("MCU not found: series=%1, name=%2").arg(series, name));
        } else if (tag == QLatin1String("gen")) {
            if (formGenerate)
                formGenerate->ShowSettings(ReadGenElement(element));
        } else if (tag == QLatin1String("edit")) {
            const EditSettings edit = ReadEditElement(element);
            editConfig.link = edit.link;
            editConfig.clock = edit.clock;
            editConfig.eraseAll = edit.eraseAll;
        } else if (tag == QLatin1String("gpios")) {
            if (formGPIO)
                formGPIO->LoadPins(ReadGpiosElement(element));
        } else if (tag == QLatin1String("periphs")) {
            if (formGPIO)
                formGPIO->LoadPeriphs(ReadPeriphsElement(element));
        } else if (tag == QLatin1String("midwares")) {
            if (formGPIO)
                formGPIO->LoadMidwares(ReadMidwaresElement(element));
        }
    }

    projPath = path;
    return true;
}

QList<ParamValue> MainWindow::LoadParamList(const QDomElement &element)
{
    return ReadParamList(element);
}

QList<TaskConfig> MainWindow::LoadTaskList(const QDomElement &element)
{
    return ReadTaskList(element);
}

QList<FifoConfig> MainWindow::LoadFifoList(const QDomElement &element)
{
    return ReadFifoList(element);
}
