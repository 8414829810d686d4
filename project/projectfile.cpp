#include "projectfile.h"

#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamWriter>

namespace {

QString Flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

void WriteParams(QXmlStreamWriter &xml, const QList<ParamValue> &params)
{
    for (const ParamValue &param : params) {
        xml.writeEmptyElement(QStringLiteral("param"));
        xml.writeAttribute(QStringLiteral("name"), param.name);
        xml.writeAttribute(QStringLiteral("value"), param.value.isEmpty() ? QStringLiteral("0") : param.value);
    }
}

// An element with children is written open and closed, one without as an empty element.
template <typename Body>
void WriteElement(QXmlStreamWriter &xml, const QString &tag, bool hasChildren, Body body)
{
    if (hasChildren)
        xml.writeStartElement(tag);
    else
        xml.writeEmptyElement(tag);
    body();
    if (hasChildren)
        xml.writeEndElement();
}

// Numbers are read leniently: text that is no number reads as 0.
uint ReadUInt(const QDomElement &element, const QString &name)
{
    return element.attribute(name).toUInt();
}

int ReadInt(const QDomElement &element, const QString &name)
{
    return element.attribute(name).toInt();
}

} // namespace

QByteArray WriteProjectDocument(const ProjectFileContent &content)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(4);
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    xml.writeStartElement(QStringLiteral("pinwright"));

    xml.writeEmptyElement(QStringLiteral("mcu"));
    if (!content.series.isEmpty() || !content.mcuName.isEmpty()) {
        xml.writeAttribute(QStringLiteral("series"), content.series);
        xml.writeAttribute(QStringLiteral("name"), content.mcuName);
    }

    const GenSettings &gen = content.gen;
    xml.writeEmptyElement(QStringLiteral("gen"));
    xml.writeAttribute(QStringLiteral("projName"), gen.projName);
    xml.writeAttribute(QStringLiteral("projDir"), gen.projDir);
    xml.writeAttribute(QStringLiteral("ide"), gen.ide);
    xml.writeAttribute(QStringLiteral("mcu"), gen.mcu);
    xml.writeAttribute(QStringLiteral("copyLib"), Flag(gen.copyLib));
    xml.writeAttribute(QStringLiteral("copyProj"), Flag(gen.copyProj));
    xml.writeAttribute(QStringLiteral("genExample"), Flag(gen.genExample));
    xml.writeAttribute(QStringLiteral("genPlatform"), Flag(gen.genPlatform));

    xml.writeEmptyElement(QStringLiteral("edit"));
    xml.writeAttribute(QStringLiteral("link"), QString::number(content.link));
    xml.writeAttribute(QStringLiteral("clock"), QString::number(content.clock));
    xml.writeAttribute(QStringLiteral("eraseAll"), Flag(content.eraseAll));

    WriteElement(xml, QStringLiteral("gpios"), !content.gpios.isEmpty(), [&] {
        for (GpioConfig gpio : content.gpios) {
            gpio.Normalize(false);
            xml.writeEmptyElement(QStringLiteral("gpio"));
            xml.writeAttribute(QStringLiteral("name"), gpio.name);
            xml.writeAttribute(QStringLiteral("af"), gpio.af);
            xml.writeAttribute(QStringLiteral("mode"), gpio.mode);
            xml.writeAttribute(QStringLiteral("initValue"), gpio.initValue);
            if (!gpio.userLabel.isEmpty())
                xml.writeAttribute(QStringLiteral("userLabel"), gpio.userLabel);
        }
    });

    WriteElement(xml, QStringLiteral("periphs"), !content.periphs.isEmpty(), [&] {
        for (const PeriphConfig &periph : content.periphs) {
            WriteElement(xml, QStringLiteral("periph"), !periph.params.isEmpty(), [&] {
                xml.writeAttribute(QStringLiteral("activated"), Flag(periph.activated));
                xml.writeAttribute(QStringLiteral("name"), periph.name);
                xml.writeAttribute(QStringLiteral("periphType"), periph.periphType);
                WriteParams(xml, periph.params);
            });
        }
    });

    WriteElement(xml, QStringLiteral("midwares"), !content.midwares.isEmpty(), [&] {
        for (const MidwareConfig &midware : content.midwares) {
            const bool withTasks = midware.name == QLatin1String("RTOS") && !midware.tasks.isEmpty();
            const bool withFifos = midware.name == QLatin1String("KFIFO") && !midware.fifos.isEmpty();
            WriteElement(xml, QStringLiteral("midware"), !midware.params.isEmpty() || withTasks || withFifos, [&] {
                xml.writeAttribute(QStringLiteral("activated"), Flag(midware.activated));
                xml.writeAttribute(QStringLiteral("name"), midware.name);
                xml.writeAttribute(QStringLiteral("midwareType"), midware.midwareType);
                WriteParams(xml, midware.params);
                if (withTasks) {
                    for (const TaskConfig &task : midware.tasks) {
                        xml.writeEmptyElement(QStringLiteral("task"));
                        xml.writeAttribute(QStringLiteral("name"), task.name);
                        xml.writeAttribute(QStringLiteral("prio"), QString::number(task.prio));
                        xml.writeAttribute(QStringLiteral("size"), QString::number(task.size));
                    }
                }
                if (withFifos) {
                    for (const FifoConfig &fifo : midware.fifos) {
                        xml.writeEmptyElement(QStringLiteral("fifo"));
                        xml.writeAttribute(QStringLiteral("name"), fifo.name);
                        xml.writeAttribute(QStringLiteral("size"), QString::number(fifo.size));
                    }
                }
            });
        }
    });

    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

bool WriteProjectFile(const QString &absolutePath, const QByteArray &bytes, QString *error)
{
    const QFileInfo info(absolutePath);
    const QString dirPath = info.absolutePath();
    if (!QDir(dirPath).exists() && !QDir().mkpath(dirPath)) {
        *error = QStringLiteral("Cannot create directory: %1").arg(dirPath);
        return false;
    }

    // Write beside the file and rename over it, so a failed write never destroys the former
    // file. A writable file in a directory we may not create files in is written in place.
    QSaveFile file(absolutePath);
    file.setDirectWriteFallback(true);
    // Unbuffered: a buffered write that the system takes only in part would otherwise be
    // flushed at commit without notice, and a cut-off file would replace the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Unbuffered)) {
        *error = QStringLiteral("Cannot open file for writing: %1 (%2)").arg(absolutePath, file.errorString());
        return false;
    }
    // A short write is followed by another, so that the system's reason is reported.
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0) {
            const QString reason = file.errorString();
            file.cancelWriting();
            *error = QStringLiteral("Cannot write file: %1 (%2)").arg(absolutePath, reason);
            return false;
        }
        done += written;
    }
    if (!file.commit()) {
        *error = QStringLiteral("Cannot write file: %1 (%2)").arg(absolutePath, file.errorString());
        return false;
    }
    return true;
}

bool ParseProjectDocument(const QByteArray &data, QDomDocument &doc, QString *message, int *line, int *column)
{
    return doc.setContent(data, message, line, column);
}

GenSettings ReadGenElement(const QDomElement &element)
{
    // Missing texts read as empty, not as the defaults.
    GenSettings gen;
    gen.projName = element.attribute(QStringLiteral("projName"));
    gen.projDir = element.attribute(QStringLiteral("projDir"));
    gen.ide = element.attribute(QStringLiteral("ide"));
    gen.mcu = element.attribute(QStringLiteral("mcu"));
    gen.copyLib = ReadUInt(element, QStringLiteral("copyLib")) != 0;
    gen.copyProj = ReadUInt(element, QStringLiteral("copyProj")) != 0;
    gen.genExample = ReadInt(element, QStringLiteral("genExample")) != 0;
    gen.genPlatform = ReadInt(element, QStringLiteral("genPlatform")) != 0;
    gen.Normalize();
    return gen;
}

EditSettings ReadEditElement(const QDomElement &element)
{
    // Written signed, read unsigned: a negative number comes back as 0.
    EditSettings edit;
    edit.link = int(ReadUInt(element, QStringLiteral("link")));
    edit.clock = int(ReadUInt(element, QStringLiteral("clock")));
    edit.eraseAll = ReadUInt(element, QStringLiteral("eraseAll")) != 0;
    return edit;
}

QMap<QString, GpioConfig> ReadGpiosElement(const QDomElement &element)
{
    QMap<QString, GpioConfig> gpios;
    for (QDomNode node = element.firstChild(); !node.isNull(); node = node.nextSibling()) {
        const QDomElement child = node.toElement();
        GpioConfig gpio;
        gpio.name = child.attribute(QStringLiteral("name"));
        gpio.af = child.attribute(QStringLiteral("af"));
        gpio.mode = child.attribute(QStringLiteral("mode"));
        gpio.initValue = child.attribute(QStringLiteral("initValue"));
        gpio.userLabel = child.attribute(QStringLiteral("userLabel"));
        gpio.Normalize(false);
        if (!gpio.name.isEmpty() && gpio.name != QLatin1String("NULL"))
            gpios.insert(gpio.name, gpio);
    }
    return gpios;
}

QList<PeriphConfig> ReadPeriphsElement(const QDomElement &element)
{
    QList<PeriphConfig> periphs;
    for (QDomNode node = element.firstChild(); !node.isNull(); node = node.nextSibling()) {
        const QDomElement child = node.toElement();
        PeriphConfig periph;
        periph.activated = ReadInt(child, QStringLiteral("activated")) != 0;
        periph.name = child.attribute(QStringLiteral("name"));
        periph.periphType = child.attribute(QStringLiteral("periphType"));
        periph.params = ReadParamList(child);
        if (periph.name == QLatin1String("CLK"))
            periph.activated = true;
        periphs.append(periph);
    }
    return periphs;
}

QList<MidwareConfig> ReadMidwaresElement(const QDomElement &element)
{
    QList<MidwareConfig> midwares;
    for (QDomNode node = element.firstChild(); !node.isNull(); node = node.nextSibling()) {
        const QDomElement child = node.toElement();
        MidwareConfig midware;
        midware.activated = ReadInt(child, QStringLiteral("activated")) != 0;
        midware.name = child.attribute(QStringLiteral("name"));
        midware.midwareType = child.attribute(QStringLiteral("midwareType"));
        midware.params = ReadParamList(child);
        midware.tasks = ReadTaskList(child);
        midware.fifos = ReadFifoList(child);
        midwares.append(midware);
    }
    return midwares;
}

namespace {

template <typename Fn>
void ForEachChild(const QDomElement &element, const QString &tag, Fn fn)
{
    for (QDomNode node = element.firstChild(); !node.isNull(); node = node.nextSibling()) {
        const QDomElement child = node.toElement();
        if (!child.isNull() && child.tagName() == tag)
            fn(child);
    }
}

} // namespace

QList<ParamValue> ReadParamList(const QDomElement &element)
{
    QList<ParamValue> params;
    ForEachChild(element, QStringLiteral("param"), [&](const QDomElement &child) {
        params.append(ParamValue(child.attribute(QStringLiteral("name")), child.attribute(QStringLiteral("value"))));
    });
    return params;
}

QList<TaskConfig> ReadTaskList(const QDomElement &element)
{
    QList<TaskConfig> tasks;
    ForEachChild(element, QStringLiteral("task"), [&](const QDomElement &child) {
        TaskConfig task;
        task.name = child.attribute(QStringLiteral("name"));
        task.prio = ReadInt(child, QStringLiteral("prio"));
        task.size = ReadInt(child, QStringLiteral("size"));
        tasks.append(task);
    });
    return tasks;
}

QList<FifoConfig> ReadFifoList(const QDomElement &element)
{
    QList<FifoConfig> fifos;
    ForEachChild(element, QStringLiteral("fifo"), [&](const QDomElement &child) {
        FifoConfig fifo;
        fifo.name = child.attribute(QStringLiteral("name"));
        fifo.size = ReadInt(child, QStringLiteral("size"));
        fifos.append(fifo);
    });
    return fifos;
}

bool IsProjectDocument(const QDomDocument &doc)
{
    static const QStringList kOwnElements{QStringLiteral("mcu"),    QStringLiteral("gen"),
                                          QStringLiteral("edit"),   QStringLiteral("gpios"),
                                          QStringLiteral("periphs"), QStringLiteral("midwares")};
    const QDomElement root = doc.documentElement();
    if (root.tagName() == QLatin1String("pinwright"))
        return true;
    for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (kOwnElements.contains(child.tagName()))
            return true;
    }
    return false;
}
