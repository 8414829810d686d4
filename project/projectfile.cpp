#include "projectfile.h"

#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextCodec>
#include <QXmlStreamWriter>

namespace {

QString Flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Index of the first character of `text` that an XML 1.0 document cannot hold (control
// characters other than tab and line ends, U+FFFE, U+FFFF, a lone half of a surrogate pair),
// or -1 when there is none.
int FirstCharacterXmlCannotCarry(const QString &text)
{
    for (int i = 0; i < text.size(); ++i) {
        const ushort c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        const bool allowed = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c < 0xD800) || (c >= 0xE000 && c <= 0xFFFD);
        if (!allowed)
            return i;
    }
    return -1;
}

// The text with every such character shown as U+FFFD, for messages.
QString Printable(QString text)
{
    for (int i; (i = FirstCharacterXmlCannotCarry(text)) >= 0;)
        text[i] = QChar::ReplacementCharacter;
    return text;
}

// Writes attributes and remembers the first value the file could not carry, naming its field:
// such a value would otherwise be dropped or leave a document that no longer parses.
class DocumentWriter
{
public:
    explicit DocumentWriter(QByteArray *bytes) : xml(bytes) {}

    // Names the element whose attributes follow, for the error text.
    void Element(const QString &tag, const QString &name = QString())
    {
        m_where = name.isNull() ? QStringLiteral("<%1>").arg(tag)
                                : QStringLiteral("<%1 name=\"%2\">").arg(tag, Printable(name));
        if (!m_owner.isEmpty())
            m_where += QStringLiteral(" of ") + m_owner;
    }
    // Elements named from here on belong to this one.
    void Owner(const QString &tag, const QString &name)
    {
        m_owner = QStringLiteral("<%1 name=\"%2\">").arg(tag, Printable(name));
    }
    void ClearOwner() { m_owner.clear(); }

    void Attribute(const QString &name, const QString &value)
    {
        const int bad = FirstCharacterXmlCannotCarry(value);
        if (bad >= 0 && error.isEmpty()) {
            const QString code = QStringLiteral("%1").arg(value.at(bad).unicode(), 4, 16, QLatin1Char('0')).toUpper();
            error = QStringLiteral("the attribute \"%1\" of %2 holds the character U+%3, which XML cannot carry")
                        .arg(name, m_where, code);
        }
        xml.writeAttribute(name, value);
    }

    QXmlStreamWriter xml;
    QString error;

private:
    QString m_where;
    QString m_owner;
};

void WriteParams(DocumentWriter &out, const QList<ParamValue> &params)
{
    for (const ParamValue &param : params) {
        out.xml.writeEmptyElement(QStringLiteral("param"));
        out.Element(QStringLiteral("param"), param.name);
        out.Attribute(QStringLiteral("name"), param.name);
        out.Attribute(QStringLiteral("value"), param.value.isEmpty() ? QStringLiteral("0") : param.value);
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

QByteArray WriteProjectDocument(const ProjectFileContent &content, QString *error)
{
    QByteArray bytes;
    DocumentWriter out(&bytes);
    QXmlStreamWriter &xml = out.xml;
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(4);
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    xml.writeStartElement(QStringLiteral("pinwright"));

    xml.writeEmptyElement(QStringLiteral("mcu"));
    out.Element(QStringLiteral("mcu"));
    if (!content.series.isEmpty() || !content.mcuName.isEmpty()) {
        out.Attribute(QStringLiteral("series"), content.series);
        out.Attribute(QStringLiteral("name"), content.mcuName);
    }

    const GenSettings &gen = content.gen;
    xml.writeEmptyElement(QStringLiteral("gen"));
    out.Element(QStringLiteral("gen"));
    out.Attribute(QStringLiteral("projName"), gen.projName);
    out.Attribute(QStringLiteral("projDir"), gen.projDir);
    out.Attribute(QStringLiteral("ide"), gen.ide);
    out.Attribute(QStringLiteral("mcu"), gen.mcu);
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
            out.Element(QStringLiteral("gpio"), gpio.name);
            out.Attribute(QStringLiteral("name"), gpio.name);
            out.Attribute(QStringLiteral("af"), gpio.af);
            out.Attribute(QStringLiteral("mode"), gpio.mode);
            out.Attribute(QStringLiteral("initValue"), gpio.initValue);
            if (!gpio.userLabel.isEmpty())
                out.Attribute(QStringLiteral("userLabel"), gpio.userLabel);
        }
    });

    WriteElement(xml, QStringLiteral("periphs"), !content.periphs.isEmpty(), [&] {
        for (const PeriphConfig &periph : content.periphs) {
            WriteElement(xml, QStringLiteral("periph"), !periph.params.isEmpty(), [&] {
                out.Element(QStringLiteral("periph"), periph.name);
                xml.writeAttribute(QStringLiteral("activated"), Flag(periph.activated));
                out.Attribute(QStringLiteral("name"), periph.name);
                out.Attribute(QStringLiteral("periphType"), periph.periphType);
                out.Owner(QStringLiteral("periph"), periph.name);
                WriteParams(out, periph.params);
                out.ClearOwner();
            });
        }
    });

    WriteElement(xml, QStringLiteral("midwares"), !content.midwares.isEmpty(), [&] {
        for (const MidwareConfig &midware : content.midwares) {
            const bool withTasks = midware.name == QLatin1String("RTOS") && !midware.tasks.isEmpty();
            const bool withFifos = midware.name == QLatin1String("KFIFO") && !midware.fifos.isEmpty();
            WriteElement(xml, QStringLiteral("midware"), !midware.params.isEmpty() || withTasks || withFifos, [&] {
                out.Element(QStringLiteral("midware"), midware.name);
                xml.writeAttribute(QStringLiteral("activated"), Flag(midware.activated));
                out.Attribute(QStringLiteral("name"), midware.name);
                out.Attribute(QStringLiteral("midwareType"), midware.midwareType);
                out.Owner(QStringLiteral("midware"), midware.name);
                WriteParams(out, midware.params);
                if (withTasks) {
                    for (const TaskConfig &task : midware.tasks) {
                        xml.writeEmptyElement(QStringLiteral("task"));
                        out.Element(QStringLiteral("task"), task.name);
                        out.Attribute(QStringLiteral("name"), task.name);
                        xml.writeAttribute(QStringLiteral("prio"), QString::number(task.prio));
                        xml.writeAttribute(QStringLiteral("size"), QString::number(task.size));
                    }
                }
                if (withFifos) {
                    for (const FifoConfig &fifo : midware.fifos) {
                        xml.writeEmptyElement(QStringLiteral("fifo"));
                        out.Element(QStringLiteral("fifo"), fifo.name);
                        out.Attribute(QStringLiteral("name"), fifo.name);
                        xml.writeAttribute(QStringLiteral("size"), QString::number(fifo.size));
                    }
                }
                out.ClearOwner();
            });
        }
    });

    xml.writeEndElement();
    xml.writeEndDocument();
    QString reason = out.error;
    if (reason.isEmpty() && xml.hasError())
        reason = QStringLiteral("the XML writer failed");
    if (error)
        *error = reason;
    return reason.isEmpty() ? bytes : QByteArray();
}

bool WriteProjectFile(const QString &absolutePath, const QByteArray &bytes, QString *error, FileWriteMode mode)
{
    const QFileInfo info(absolutePath);
    const QString dirPath = info.absolutePath();
    if (!QDir(dirPath).exists() && !QDir().mkpath(dirPath)) {
        *error = QStringLiteral("Cannot create directory: %1").arg(dirPath);
        return false;
    }

    // Written beside the file and renamed over it, never in place: a write that fails part-way
    // (a full disk) must leave the former file as it was. Where no file can be made beside it,
    // the save fails.
    QSaveFile file(absolutePath);
    QIODevice::OpenMode openMode = QIODevice::WriteOnly | QIODevice::Unbuffered;
    if (mode == FileWriteMode::Text)
        openMode |= QIODevice::Text;
    // Unbuffered: a buffered write that the system takes only in part would otherwise be
    // flushed at commit without notice, and a cut-off file would replace the old one.
    if (!file.open(openMode)) {
        // The file itself is refused (a directory, not writable) before the temporary file is tried.
        const bool targetRefused = info.isDir() || (info.exists() && !info.isWritable());
        const QString reason = targetRefused ? file.errorString()
                                             : QStringLiteral("no temporary file can be created beside it in %1: %2")
                                                   .arg(dirPath, file.errorString());
        *error = QStringLiteral("Cannot open file for writing: %1 (%2)").arg(absolutePath, reason);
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

bool FileHoldsProjectBytes(const QString &path, const QByteArray &bytes)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > MaxProjectFileBytes)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    return file.readAll() == bytes;
}

namespace {

// The UTF-16 or UTF-32 codec the document parser takes from a file's first bytes (a byte order
// mark, or the "<" of the start as a wide character), or null when it reads the bytes as they are.
const QTextCodec *WideCodecFromFirstBytes(const QByteArray &data)
{
    const auto starts = [&data](const char *bytes, int size) { return data.startsWith(QByteArray(bytes, size)); };
    int mib = 0;
    if (starts("\x00\x00\xFE\xFF", 4) || starts("\xFF\xFE\x00\x00", 4))
        mib = 1017; // UTF-32 with its byte order mark
    else if (starts("<\x00\x00\x00", 4))
        mib = 1019; // UTF-32LE
    else if (starts("\x00\x00\x00<", 4))
        mib = 1018; // UTF-32BE
    else if (starts("\xFE\xFF", 2) || starts("\xFF\xFE", 2))
        mib = 1015; // UTF-16 with its byte order mark
    else if (starts("<\x00", 2))
        mib = 1014; // UTF-16LE
    else if (starts("\x00<", 2))
        mib = 1013; // UTF-16BE
    return mib ? QTextCodec::codecForMib(mib) : nullptr;
}

QString DeclarationRefusal(int line)
{
    return QStringLiteral("line %1: a document type or entity declaration, which a project file never has").arg(line);
}

// Why these bytes cannot be a project file, found by one pass over the markup that builds
// nothing and does not recurse: the document parser recurses per level and expands entities in
// full, so what could exhaust it is turned away first. Only the lexical structure is followed
// (comments, character data sections, processing instructions, quoted attribute values);
// whether the rest is well-formed is the document parser's to say. Empty when nothing is refused.
QString RefusalOfProjectDocument(QByteArray data)
{
    if (data.size() > MaxProjectFileBytes)
        return ProjectFileSizeRefusal();
    // Markup of a UTF-16 or UTF-32 file is found in its UTF-8 form; every other encoding a
    // project file may declare keeps the ASCII markup characters as they are.
    if (const QTextCodec *codec = WideCodecFromFirstBytes(data))
        data = codec->toUnicode(data).toUtf8();
    const auto lineAt = [&data](int pos) { return int(data.left(pos).count('\n')) + 1; };
    const auto skipPast = [&data](int from, const char *end) {
        const int at = data.indexOf(end, from);
        return at < 0 ? data.size() : at + int(qstrlen(end));
    };
    int depth = 0;
    int pos = 0;
    while ((pos = data.indexOf('<', pos)) >= 0) {
        const QByteArray markup = data.mid(pos, 9);
        if (markup.startsWith("<!--")) {
            pos = skipPast(pos + 4, "-->");
        } else if (markup.startsWith("<![CDATA[")) {
            pos = skipPast(pos + 9, "]]>");
        } else if (markup.startsWith("<?")) {
            pos = skipPast(pos + 2, "?>");
        } else if (markup.startsWith("<!")) {
            return DeclarationRefusal(lineAt(pos));
        } else if (markup.startsWith("</")) {
            depth = qMax(0, depth - 1); // a surplus end tag already makes the file fail to parse
            pos = skipPast(pos + 2, ">");
        } else {
            // A start tag ends at the first ">" outside quotes; "/>" closes it at once.
            int end = pos + 1;
            char quote = 0;
            for (; end < data.size(); ++end) {
                const char c = data.at(end);
                if (quote) {
                    if (c == quote)
                        quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    break;
                }
            }
            if (end >= data.size() || data.at(end - 1) != '/') {
                if (++depth > MaxProjectDepth)
                    return QStringLiteral("line %1: elements nested deeper than %2 levels").arg(lineAt(pos)).arg(MaxProjectDepth);
            }
            pos = end + 1;
        }
    }
    return QString();
}

} // namespace

QString ProjectFileSizeRefusal()
{
    return QStringLiteral("the file is larger than %1 MiB").arg(MaxProjectFileBytes / (1024 * 1024));
}

bool ParseProjectDocument(const QByteArray &data, QDomDocument &doc, QString *message, int *line, int *column,
                          QString *refusal)
{
    const QString refused = RefusalOfProjectDocument(data);
    if (refusal)
        *refusal = refused;
    if (!refused.isEmpty()) {
        *message = refused;
        *line = 0;
        *column = 0;
        return false;
    }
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
