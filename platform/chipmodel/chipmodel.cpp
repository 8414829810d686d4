/*
 * Reads the chip database from XML into series objects and answers lookups on them. LoadSerieses
 * reads the index, then each listed file goes through its own SeriesReader, which first gathers
 * the elements and afterwards checks the references between them and attaches GPIOs to package
 * pins. A file with an error yields messages and no series, while the other files still load. The
 * result, the messages and the required instances sit in one shared state object, so required
 * instances must be set before a load to count. The finders are linear scans that return the first
 * match, mostly as copies.
 */
#include "chipmodel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>
#include <QtDebug>

// ---------------------------------------------------------------- value models

QStringList GPIOModel::GetAFs() const
{
    // For a port pin the list opens with the four plain directions that readGpios put in first, so
    // the order of afs is the order shown.
    QStringList out;
    out.reserve(afs.size());
    for (const AFModel &af : afs)
        out << af.name;
    // Callers can rely on at least one entry, so a pin without functions still has something to
    // select.
    if (out.isEmpty())
        out << QStringLiteral("NULL");
    return out;
}

QStringList GPIOModel::GetPupds() const
{
    // "NULL|PUE|PODE" gives three entries in that order. An empty string gives the single entry
    // "NULL".
    QStringList out;
    for (const QString &part : pupd.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        // SkipEmptyParts drops only parts of zero length, so a part made of blanks is caught after
        // trimming: "PUE| |PODE" gives two entries.
        const QString t = part.trimmed();
        if (!t.isEmpty())
            out << t;
    }
    if (out.isEmpty())
        out << QStringLiteral("NULL");
    return out;
}

bool ParamModel::Valid() const { return !name.isEmpty(); }

QString ParamModel::GetDefaultValue() const { return defaultValue; }

QString ParamModel::ValueDesc(const QString &value) const
{
    // A value that is no option is returned unchanged, so free text typed into an editable field
    // still has something to display.
    const int i = ValueIndex(value);
    return i < 0 ? value : optionalValues.at(i).desc;
}

int ParamModel::ValueIndex(const QString &value) const
{
    // The first match wins when two options carry the same value. The comparison is exact,
    // including case.
    for (int i = 0; i < optionalValues.size(); ++i) {
        if (optionalValues.at(i).value == value)
            return i;
    }
    return -1;
}

QString PeriphModel::getIRQFunction() const { return irqFunction; }
QString PeriphModel::getIRQModule() const { return irqModule; }

// ---------------------------------------------------------------- MCU

PeriphModel MCUModel::FindPeriph(const QString &n) const
{
    // A model built without a series answers with the same empty object as a failed search, so
    // callers need only one check. The other lookups that forward to the series do likewise.
    return series ? series->FindPeriph(n) : PeriphModel();
}

QList<ParamModel> MCUModel::FindParams(const QString &periphType) const
{
    return series ? series->FindParams(periphType) : QList<ParamModel>();
}

ParamModel MCUModel::FindParam(const QString &periphType, const QString &n) const
{
    return series ? series->FindParam(periphType, n) : ParamModel();
}

GPIOModel MCUModel::FindGPIO(const QString &n) const
{
    // The result is a copy, so changing it leaves the model as it was. validate() also uses this
    // search to notice a GPIO that is already bonded to this MCU.
    for (const GPIOModel &g : gpios) {
        if (g.name == n)
            return g;
    }
    return GPIOModel();
}

QList<GPIOModel> MCUModel::FindGPIOsByIndex(int p) const
{
    // One package pin may carry several GPIOs, because the gpio attribute of a <pin> is a list.
    // They come back in the order they were bonded, and the list is empty for a pin with none.
    QList<GPIOModel> out;
    for (const GPIOModel &g : gpios) {
        if (g.pin == p)
            out << g;
    }
    return out;
}

QString MCUModel::GetTemplateDirPath() const { return templateDir; }
QString MCUModel::GetPeriphDriverName() const { return driverName; }
QString MCUModel::GetMiddlewaresDirPath() const { return middlewaresDir; }
int MCUModel::GetArmCore() const { return armCore; }
QString MCUModel::GetMcuHeaderFile() const { return headerFile; }

// ---------------------------------------------------------------- series

MCUModel *SeriesModel::FindMcu(const QString &n) const
{
    // Unlike the other finders this returns the stored object itself, or null when the name is
    // unknown. The series keeps ownership, so the caller must not delete it.
    for (MCUModel *m : mcus) {
        if (m && m->name == n)
            return m;
    }
    return nullptr;
}

PeriphModel SeriesModel::FindPeriph(const QString &n) const
{
    for (const PeriphModel &p : periphs) {
        if (p.name == n)
            return p;
    }
    return PeriphModel();
}

MidwareModel SeriesModel::FindMidware(const QString &n) const
{
    // readMidwares() calls this while the list is still growing, to detect a name that was read
    // earlier.
    for (const MidwareModel &m : midwares) {
        if (m.name == n)
            return m;
    }
    return MidwareModel();
}

// The pointer to member selects which field is compared, so peripheral and middleware parameters
// share one loop. Matches keep their order in the database, which is the display order.
static QList<ParamModel> paramsOf(const QList<ParamModel> &all, QString ParamModel::*type,
                                  const QString &t)
{
    QList<ParamModel> out;
    for (const ParamModel &p : all) {
        if (p.*type == t)
            out << p;
    }
    return out;
}

// Both the type and the name must match, since different types may use the same parameter name.
// The first match wins.
static ParamModel paramOf(const QList<ParamModel> &all, QString ParamModel::*type,
                          const QString &t, const QString &n)
{
    for (const ParamModel &p : all) {
        if (p.*type == t && p.name == n)
            return p;
    }
    return ParamModel();
}

QList<ParamModel> SeriesModel::FindParams(const QString &t) const
{
    return paramsOf(params, &ParamModel::periphType, t);
}

QList<ParamModel> SeriesModel::FindMidwareParams(const QString &t) const
{
    return paramsOf(midwareParams, &ParamModel::midwareType, t);
}

ParamModel SeriesModel::FindParam(const QString &t, const QString &n) const
{
    return paramOf(params, &ParamModel::periphType, t, n);
}

ParamModel SeriesModel::FindMidwareParam(const QString &t, const QString &n) const
{
    return paramOf(midwareParams, &ParamModel::midwareType, t, n);
}

// ---------------------------------------------------------------- loader

namespace {

// Everything the library's own load produces, plus the required instances that validate() reads
// for every series file, however it was loaded.
struct LoaderState
{
    // Set before the first load begins and never reset, so a load that fails is not tried again.
    bool loaded = false;
    QList<SeriesModel *> serieses;
    QStringList errors;
    // Pairs of series name and instance id. A series that needs several instances has one pair for
    // each.
    QList<QPair<QString, QString>> required;
};

LoaderState &state()
{
    // A static inside the function is built on first use, so callers that run during static
    // initialisation also find it ready.
    static LoaderState s;
    return s;
}

// The functions a pin has without any peripheral. readGpios() gives them to port pins in this
// order and exempts them from the check that some instance declares them.
const QStringList &gpioFunctions()
{
    static const QStringList f = {QStringLiteral("NULL"), QStringLiteral("GPIO_Input"),
                                  QStringLiteral("GPIO_Output"), QStringLiteral("GPIO_InOut")};
    return f;
}

bool isCIdentifier(const QString &s)
{
    // The pattern is compiled once and reused for each name. "HAL_UART_0" matches, while "0_UART"
    // and the empty string do not.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(s).hasMatch();
}

// Turns a path from the database into a cleaned folder path that ends in one slash: "/db" with
// "a/../tpl" gives "/db/tpl/".
QString dirPath(const QString &dbDir, const QString &rel)
{
    // An absent attribute must stay empty. Joined to dbDir it would name the database folder
    // itself.
    if (rel.isEmpty())
        return QString();
    QString p = QDir::cleanPath(QDir(dbDir).filePath(rel));
    // cleanPath removes a trailing slash except on a root path, hence the test before adding one.
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}

// Blank- or comma-separated list; runs often, so no regular expression.
QStringList splitList(const QString &s)
{
    // For "A, B" the comma at index 1 ends "A", the blank at 2 finds no open word, and the end at
    // index 4 closes "B". Runs of separators therefore give no empty entries.
    QStringList out;
    int start = -1;
    // The loop goes one step past the last character so that a final word without a separator
    // after it is also stored.
    for (int i = 0; i <= s.size(); ++i) {
        // The end test must come first, because at(i) is not valid when i equals the size.
        const bool sep = i == s.size() || s.at(i).isSpace() || s.at(i) == QLatin1Char(',');
        if (sep) {
            if (start >= 0)
                out << s.mid(start, i - start);
            start = -1;
        } else if (start < 0) {
            start = i;
        }
    }
    return out;
}

// One series file. Reads with QXmlStreamReader so that every message carries its line.
class SeriesReader
{
public:
    // The error list is borrowed and must outlive the reader. A reader handles one file, since its
    // line tables and flags are not reset between reads.
    SeriesReader(const QString &path, const QString &dbDir, QStringList *errors)
        : path_(path), dbDir_(dbDir), errors_(errors)
    {
    }

    SeriesModel *Read();
    // Line of the <series> element, for messages about the series as a whole.
    qint64 SeriesLine() const { return seriesLine_; }

private:
    // A <pin> element kept until validate(), because the GPIOs it names may come later in the
    // file. The MCU pointer stays valid since MCUs are allocated singly and are freed only when
    // Read() gives up.
    struct PinRef
    {
        MCUModel *mcu;
        int pin;
        QStringList gpios;
        qint64 line;
    };
    // A function offered by a GPIO, kept until the instances of all <periphs> sections are known.
    struct AfRef
    {
        QString gpio;
        QString af;
        qint64 line;
    };

    // Records a message and marks the file as failed, but does not stop the reading, so one pass
    // can report several mistakes.
    void error(qint64 line, const QString &what)
    {
        // All three texts go into a single arg() call, so a percent sign followed by a digit in
        // the path or message is not taken for a placeholder.
        errors_->append(QStringLiteral("%1:%2: %3").arg(path_, QString::number(line), what));
        ok_ = false;
    }
    qint64 line() const { return xml_.lineNumber(); }
    QString attr(const char *name) const { return xml_.attributes().value(QLatin1String(name)).toString(); }
    int intAttr(const char *name, int def, bool required = false);
    QString requiredAttr(const char *name);
    void unknown();
    bool nextChild(const char *name);

    void readMcus();
    void readMcu();
    void readGpios();
    void readPeriphs();
    void readMidwares();
    void readParams(bool midware);
    void readOptionSets();
    QList<ValueModel> readOptions(const QString &owner);
    ParamModel readParam(bool midware);
    void validate();

    QString path_;
    QString dbDir_;
    QStringList *errors_;
    QXmlStreamReader xml_;
    // Cleared by error() and never set again. Read() returns a series only while this is still
    // true.
    bool ok_ = true;
    SeriesModel *series_ = nullptr;
    // Stays 0 until the root <series> is found. Line numbers start at 1, so 0 safely means that
    // there was none.
    qint64 seriesLine_ = 0;

    QList<GPIOModel> gpios_; // the die's GPIOs; MCUs hold the bonded copies
    // Maps a GPIO name to its position in gpios_, so bonding needs no scan of the list for each
    // pin.
    QHash<QString, int> gpioIndex_;
    QList<PinRef> pinRefs_;
    QList<AfRef> afRefs_;
    // Entry i is the line of entry i in the series' list, and the same holds for the two parameter
    // tables. Both lists must grow together or messages would point to the wrong element.
    QList<qint64> periphLines_;
    QList<qint64> paramLines_;
    QList<qint64> midwareParamLines_;
    QHash<QString, QList<ValueModel>> optionSets_;
};

// An attribute that is present but empty counts as missing. The empty string is still returned, so
// reading goes on after the error is recorded.
QString SeriesReader::requiredAttr(const char *name)
{
    const QString v = attr(name);
    if (v.isEmpty())
        error(line(), QStringLiteral("<%1> needs the attribute \"%2\"")
                          .arg(xml_.name().toString(), QLatin1String(name)));
    return v;
}

// Returns def when the attribute is missing, empty or not an integer. Text that fails to convert
// is an error even for an optional attribute, while a missing one is an error only if required is
// set.
int SeriesReader::intAttr(const char *name, int def, bool required)
{
    const QStringRef v = xml_.attributes().value(QLatin1String(name));
    if (v.isEmpty()) {
        if (required)
            error(line(), QStringLiteral("<%1> needs the attribute \"%2\"")
                              .arg(xml_.name().toString(), QLatin1String(name)));
        return def;
    }
    bool ok = false;
    const int n = v.toInt(&ok);
    if (!ok) {
        error(line(), QStringLiteral("attribute \"%1\" of <%2> is not an integer: \"%3\"")
                          .arg(QLatin1String(name), xml_.name().toString(), v.toString()));
        return def;
    }
    return n;
}

void SeriesReader::unknown()
{
    // The message has to be built before the skip, which moves the reader on and changes both its
    // name and its line.
    error(line(), QStringLiteral("unexpected element <%1>").arg(xml_.name().toString()));
    xml_.skipCurrentElement();
}

// Moves to the next child element called name, reporting and skipping any other; false at the
// end of the parent.
bool SeriesReader::nextChild(const char *name)
{
    // This also returns false once the XML is broken, so the loops built on nextChild() end and
    // Read() reports the parse error.
    while (xml_.readNextStartElement()) {
        if (xml_.name() == QLatin1String(name))
            return true;
        unknown();
    }
    return false;
}

// Works in two phases: the sections are read into the series and the side tables, then validate()
// resolves what refers across sections. The caller owns the returned series and its MCUs; after
// any error both are freed and null is returned.
SeriesModel *SeriesReader::Read()
{
    QFile f(path_);
    if (!f.open(QIODevice::ReadOnly)) {
        errors_->append(QStringLiteral("%1: cannot be read: %2").arg(path_, f.errorString()));
        return nullptr;
    }
    // One read of the whole file parses faster than the reader's own buffered device reads.
    xml_.addData(f.readAll());
    series_ = new SeriesModel;
    series_->filePath = path_;

    if (xml_.readNextStartElement()) {
        if (xml_.name() != QLatin1String("series")) {
            error(line(), QStringLiteral("the root element must be <series>, not <%1>")
                              .arg(xml_.name().toString()));
        } else {
            seriesLine_ = line();
            series_->name = requiredAttr("name");
            series_->desc = attr("desc");
            if (series_->name != series_->name.toLower())
                error(line(), QStringLiteral("series name \"%1\" must be lower case").arg(series_->name));
            // Sections may come in any order and may repeat, with one exception: an option set
            // must be read before the parameters that name it, because readParam() looks it up at
            // once.
            while (!xml_.hasError() && xml_.readNextStartElement()) {
                const QStringRef n = xml_.name();
                if (n == QLatin1String("mcus"))
                    readMcus();
                else if (n == QLatin1String("gpios"))
                    readGpios();
                else if (n == QLatin1String("periphs"))
                    readPeriphs();
                else if (n == QLatin1String("midwares"))
                    readMidwares();
                else if (n == QLatin1String("params"))
                    readParams(false);
                else if (n == QLatin1String("midwareParams"))
                    readParams(true);
                else if (n == QLatin1String("optionSets"))
                    readOptionSets();
                else
                    unknown();
            }
        }
    }
    // Broken XML ends all the loops above quietly, so it is reported here once with the position
    // where parsing stopped.
    if (xml_.hasError()) {
        error(xml_.lineNumber(), QStringLiteral("not well-formed XML: %1").arg(xml_.errorString()));
    } else if (seriesLine_ == 0 && ok_) {
        error(1, QStringLiteral("no <series> element"));
    }
    // The cross checks run only on a file that read without errors. Otherwise one misread element
    // could set off many further messages about references to it.
    if (ok_)
        validate();
    if (!ok_) {
        // The series holds plain pointers and does not delete its MCUs, so they are freed first,
        // while the list still exists.
        qDeleteAll(series_->mcus);
        delete series_;
        return nullptr;
    }
    return series_;
}

void SeriesReader::readMcus()
{
    while (nextChild("mcu"))
        readMcu();
}

void SeriesReader::readMcu()
{
    auto *m = new MCUModel;
    m->series = series_;
    // Added to the series at once, so Read() can free it along with the others if a later check
    // fails.
    series_->mcus << m;
    // Taken before the pins are read, because the reader's line moves on with each child.
    const qint64 mcuLine = line();
    m->name = requiredAttr("name");
    m->pinNum = intAttr("pinNum", 0, true);
    m->pinNum2 = intAttr("pinNum2", 0);
    m->package = attr("package");
    m->brand = attr("brand");
    m->productType = attr("productType");
    m->productSeries = attr("productSeries");
    m->cpuCore = attr("cpuCore");
    m->deviceSubFunctions = attr("deviceSubFunctions");
    m->subFamilySuffix = attr("subFamilySuffix");
    m->gateDriverFunctions = attr("gateDriverFunctions");
    m->pkgDriverVer = attr("pkgDriverVer");
    m->mcuVer = attr("mcuVer");
    m->flashSize = attr("flashSize");
    m->temperature = attr("temperature");
    m->options = attr("options");
    m->armCore = intAttr("armCore", 0);
    m->headerFile = attr("header");
    m->templateDir = dirPath(dbDir_, attr("template"));
    m->driverName = attr("driver");
    m->middlewaresDir = dirPath(dbDir_, attr("middlewares"));
    // A missing or unreadable count arrives here as 0, so it is reported here as well.
    if (m->pinNum < 1)
        error(mcuLine, QStringLiteral("MCU \"%1\" needs a pin count of at least 1").arg(m->name));
    // Both kinds of separator are refused on every platform, since the value is one folder name
    // and not a path.
    if (m->driverName.contains(QLatin1Char('/')) || m->driverName.contains(QLatin1Char('\\')))
        error(mcuLine, QStringLiteral("driver name \"%1\" must not contain a separator").arg(m->driverName));
    for (const MCUModel *other : series_->mcus) {
        // The new MCU is already in the list, so it must be excluded or it would count as its own
        // duplicate.
        if (other != m && other->name == m->name) {
            error(mcuLine, QStringLiteral("MCU \"%1\" is declared twice").arg(m->name));
            break;
        }
    }

    QSet<int> seen;
    // With pinNum 48 the numbers 1 to 48 are accepted, each once per MCU. Not every pin has to be
    // listed.
    while (nextChild("pin")) {
        const qint64 l = line();
        const int n = intAttr("n", 0, true);
        const QStringList g = splitList(attr("gpio"));
        if (n < 1 || n > m->pinNum)
            error(l, QStringLiteral("pin %1 is outside 1..%2 of MCU \"%3\"").arg(n).arg(m->pinNum).arg(m->name));
        else if (seen.contains(n))
            error(l, QStringLiteral("pin %1 of MCU \"%2\" is listed twice").arg(n).arg(m->name));
        seen.insert(n);
        // GPIO names are only noted here; validate() looks them up once all <gpios> sections have
        // been read.
        pinRefs_ << PinRef{m, n, g, l};
        xml_.skipCurrentElement();
    }
}

void SeriesReader::readGpios()
{
    while (nextChild("gpio")) {
        GPIOModel g;
        const qint64 l = line();
        g.name = requiredAttr("name");
        g.type = attr("type");
        // The default of -1 marks a pin that is no port pin. 0 could not serve, as it is a usable
        // port number and bit number.
        g.group = intAttr("group", -1);
        g.pad = intAttr("pad", -1);
        g.pupd = attr("pupd");
        g.exti = attr("exti");
        g.wake = attr("wake");
        // Only a missing type is derived: group 0 with pad 10 gives "IO", while a pin lacking
        // either number gives "POWER". Other types must be written in the file.
        if (g.type.isEmpty())
            g.type = g.group >= 0 && g.pad >= 0 ? QStringLiteral("IO") : QStringLiteral("POWER");
        // Port pins always offer the plain GPIO directions first, in menu order.
        if (g.group >= 0 && g.pad >= 0) {
            for (const QString &f : gpioFunctions())
                g.afs << AFModel{f, QStringLiteral("0"), QStringLiteral("DIGITAL")};
        }
        while (nextChild("af")) {
            AFModel af;
            af.name = requiredAttr("name");
            af.value = attr("value");
            af.mode = attr("mode");
            // The plain GPIO directions need no instance; on a port pin they are already there.
            if (gpioFunctions().contains(af.name)) {
                // On a port pin the entry is dropped, together with its value and mode, as adding
                // it would show the same direction twice.
                if (g.group < 0 || g.pad < 0)
                    g.afs << af;
            } else {
                // Noted for the later check that some instance lists this function among its pins.
                // The line is taken before the element is skipped.
                afRefs_ << AfRef{g.name, af.name, line()};
                g.afs << af;
            }
            xml_.skipCurrentElement();
        }
        if (gpioIndex_.contains(g.name))
            error(l, QStringLiteral("GPIO \"%1\" is declared twice").arg(g.name));
        // The index is the size before the append, so it is the position the GPIO gets on the next
        // line.
        gpioIndex_.insert(g.name, gpios_.size());
        gpios_ << g;
    }
}

void SeriesReader::readPeriphs()
{
    while (nextChild("periph")) {
        PeriphModel p;
        // Recorded once per element, in step with the append to periphs below.
        periphLines_ << line();
        p.name = requiredAttr("name");
        p.desc = attr("desc");
        p.periphType = requiredAttr("type");
        p.index = attr("index");
        p.irqFunction = attr("irq");
        p.irqModule = attr("irqModule");
        // These names are the functions that a GPIO's <af> entries may refer to.
        p.pins = splitList(attr("pins"));
        series_->periphs << p;
        xml_.skipCurrentElement();
    }
}

void SeriesReader::readMidwares()
{
    while (nextChild("midware")) {
        MidwareModel m;
        m.name = requiredAttr("name");
        m.desc = attr("desc");
        m.midwareType = attr("type");
        // The type is what parameters are matched by, so a middleware without one is found under
        // its own name.
        if (m.midwareType.isEmpty())
            m.midwareType = m.name;
        // The check must come before the append, or each middleware would find itself.
        if (!series_->FindMidware(m.name).name.isEmpty())
            error(line(), QStringLiteral("middleware \"%1\" is declared twice").arg(m.name));
        series_->midwares << m;
        xml_.skipCurrentElement();
    }
}

void SeriesReader::readParams(bool midware)
{
    while (nextChild("param")) {
        (midware ? midwareParamLines_ : paramLines_) << line();
        // Reading the parameter also consumes its element through readOptions(), so no skip
        // follows here.
        const ParamModel p = readParam(midware);
        (midware ? series_->midwareParams : series_->params) << p;
    }
}

ParamModel SeriesReader::readParam(bool midware)
{
    static const QStringList kinds = {
        QStringLiteral("LINEEDIT"),   QStringLiteral("COMBO_EDIT"), QStringLiteral("COMBO_NOEDIT"),
        QStringLiteral("MULTICHECK"), QStringLiteral("MCPWMCURVE"), QStringLiteral("MCPWMADC"),
        QStringLiteral("TIMPWMCURVE")};
    ParamModel p;
    // Kept because reading the options moves the reader past the start of the parameter.
    const qint64 l = line();
    (midware ? p.midwareType : p.periphType) = requiredAttr("type");
    p.name = requiredAttr("name");
    p.desc = attr("desc");
    p.showType = attr("show");
    if (p.showType.isEmpty())
        p.showType = QStringLiteral("LINEEDIT");
    p.defaultValue = attr("default");
    p.restrictTo = splitList(attr("restrictTo"));
    p.hidden = intAttr("hidden", 0);
    p.readonly = intAttr("readonly", 0);
    if (!kinds.contains(p.showType))
        error(l, QStringLiteral("parameter \"%1\" has the unknown editor kind \"%2\"").arg(p.name, p.showType));
    const QString set = attr("options");
    // The shared options are copied in, so parameters using the same set do not affect each other.
    if (!set.isEmpty()) {
        const auto it = optionSets_.constFind(set);
        if (it == optionSets_.constEnd())
            error(l, QStringLiteral("parameter \"%1\" names the unknown option set \"%2\"").arg(p.name, set));
        else
            p.optionalValues = *it;
    }
    // Own options follow the shared ones: a set of three plus one <option> gives four, with the
    // own one at index 3. A parameter may use either source, both or none.
    p.optionalValues += readOptions(p.name);
    return p;
}

// <option> children of the current element, up to its end.
QList<ValueModel> SeriesReader::readOptions(const QString &owner)
{
    QList<ValueModel> out;
    while (nextChild("option")) {
        ValueModel v;
        v.value = attr("value");
        v.desc = attr("desc");
        v.restrictTo = splitList(attr("restrictTo"));
        if (v.value.isEmpty())
            error(line(), QStringLiteral("an option of \"%1\" has no value").arg(owner));
        // An option without a value is still stored, but the error already ensures that the series
        // is discarded.
        out << v;
        xml_.skipCurrentElement();
    }
    return out;
}

// Option lists that several parameters share (ADC channels, output states, ...).
void SeriesReader::readOptionSets()
{
    while (nextChild("optionSet")) {
        const qint64 l = line();
        const QString name = requiredAttr("name");
        // Reading the options also moves to the end of the <optionSet>, so the loop can go
        // straight on to the next one.
        const QList<ValueModel> options = readOptions(name);
        if (optionSets_.contains(name))
            error(l, QStringLiteral("option set \"%1\" is declared twice").arg(name));
        optionSets_.insert(name, options);
    }
}

// Expects all sections to have been read. Its errors also clear ok_, so Read() discards the series
// even when some GPIOs have already been bonded.
void SeriesReader::validate()
{
    // Instances: unique C identifiers.
    QSet<QString> ids;
    // Maps each description to the first instance that used it, so the message can name both sides
    // of a clash. Empty descriptions are exempt.
    QHash<QString, QString> descOwner; // <desc>_init and friends must not collide
    QSet<QString> pinFunctions;
    for (int i = 0; i < series_->periphs.size(); ++i) {
        const PeriphModel &p = series_->periphs.at(i);
        const qint64 l = periphLines_.value(i);
        if (p.name.isEmpty())
            continue;
        if (!isCIdentifier(p.name))
            error(l, QStringLiteral("instance id \"%1\" is not a C identifier").arg(p.name));
        if (ids.contains(p.name))
            error(l, QStringLiteral("instance id \"%1\" is declared twice").arg(p.name));
        ids.insert(p.name);
        if (!p.desc.isEmpty() && !isCIdentifier(p.desc))
            error(l, QStringLiteral("description \"%1\" of instance \"%2\" is not a C identifier").arg(p.desc, p.name));
        else if (!p.desc.isEmpty() && descOwner.contains(p.desc))
            error(l, QStringLiteral("description \"%1\" of instance \"%2\" is already used by \"%3\"")
                         .arg(p.desc, p.name, descOwner.value(p.desc)));
        else if (!p.desc.isEmpty())
            descOwner.insert(p.desc, p.name);
        for (const QString &f : p.pins)
            pinFunctions.insert(f);
    }

    // Alternate functions must name a function some instance declares.
    for (const AfRef &r : afRefs_) {
        // If a GPIO offers "UART0_TXD", at least one <periph> must list "UART0_TXD" in its pins
        // attribute.
        if (!pinFunctions.contains(r.af))
            error(r.line, QStringLiteral("GPIO \"%1\" offers \"%2\", which no instance of the series declares")
                              .arg(r.gpio, r.af));
    }

    // Fixed-choice defaults must be one of the options.
    auto checkParams = [this](const QList<ParamModel> &list, const QList<qint64> &lines) {
        for (int i = 0; i < list.size(); ++i) {
            const ParamModel &p = list.at(i);
            // Only this kind is checked, as the other kinds may hold values outside the list.
            // Options with empty values were rejected earlier, so an empty default fails here too.
            if (p.showType == QLatin1String("COMBO_NOEDIT") && p.ValueIndex(p.defaultValue) < 0)
                error(lines.value(i), QStringLiteral("default \"%1\" of parameter \"%2\" is not among its options")
                                          .arg(p.defaultValue, p.name));
        }
    };
    checkParams(series_->params, paramLines_);
    checkParams(series_->midwareParams, midwareParamLines_);

    // Instances another part of the program relies on.
    for (const auto &req : state().required) {
        // Pairs for other series are passed over. The message uses the line of the <series>
        // element, because an absent instance has no line of its own.
        if (req.first == series_->name && !ids.contains(req.second))
            error(seriesLine_, QStringLiteral("series \"%1\" lacks the instance \"%2\" of the divider table")
                                   .arg(series_->name, req.second));
    }

    // Bond the GPIOs to the package pins of every MCU.
    for (const PinRef &r : pinRefs_) {
        for (const QString &g : r.gpios) {
            const auto it = gpioIndex_.constFind(g);
            if (it == gpioIndex_.constEnd()) {
                error(r.line, QStringLiteral("pin %1 of MCU \"%2\" names the unknown GPIO \"%3\"")
                                  .arg(r.pin).arg(r.mcu->name, g));
                continue;
            }
            // A GPIO may appear only once within an MCU, even on different pins. A failed search
            // returns an empty name, which does not equal g.
            if (r.mcu->FindGPIO(g).name == g) {
                error(r.line, QStringLiteral("GPIO \"%1\" is bonded twice in MCU \"%2\"").arg(g, r.mcu->name));
                continue;
            }
            // Each MCU gets its own copy because the pin number differs by package: the same GPIO
            // may be on pin 5 of one model and pin 9 of another.
            GPIOModel copy = gpios_.at(*it);
            copy.pin = r.pin;
            r.mcu->gpios << copy;
        }
    }
}

} // namespace

namespace ChipDb {

QString DatabaseDir()
{
    // The variable takes priority over the executable's folder. An empty value counts as not set.
    const QByteArray env = qgetenv("PINWRIGHT_CHIPDB");
    if (!env.isEmpty())
        return QDir::cleanPath(QString::fromLocal8Bit(env));
    // applicationDirPath() needs an application object, so a caller without one gets the current
    // folder as the base.
    QString base = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    return QDir::cleanPath(base + QStringLiteral("/chipdb"));
}

void SetRequiredInstances(const QList<QPair<QString, QString>> &seriesInstances)
{
    // Replaces the earlier list instead of adding to it. Series that are already loaded are not
    // checked again.
    state().required = seriesInstances;
}

SeriesModel *LoadSeriesFile(const QString &path, const QString &dbDir, QStringList *errors)
{
    QStringList local;
    // The reader needs a list to write to, so a null errors argument gets a local one that is
    // dropped on return.
    SeriesReader r(path, dbDir, errors ? errors : &local);
    return r.Read();
}

// Empty until LoadSerieses has run. Messages about the index file are included.
QStringList LoadErrors() { return state().errors; }

} // namespace ChipDb

// The index file lists the series files in database order, one <series file="..."/> each.
static QStringList readIndex(const QString &dbDir, QStringList *errors)
{
    // Returns full paths in index order. A bad entry is reported and left out, and entries read
    // before an XML error are still returned, so one mistake does not empty the database.
    const QString path = QDir(dbDir).filePath(QStringLiteral("index.xml"));
    QFile f(path);
    QStringList files;
    if (!f.open(QIODevice::ReadOnly)) {
        errors->append(QStringLiteral("%1: cannot be read: %2").arg(path, f.errorString()));
        return files;
    }
    // The reader pulls its data from the open file as it goes, so the file must stay open until
    // the loop ends.
    QXmlStreamReader xml(&f);
    if (xml.readNextStartElement() && xml.name() == QLatin1String("chipdb")) {
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("series")) {
                const QString file = xml.attributes().value(QLatin1String("file")).toString();
                // The test for ".." covers the whole text, so a file name that merely contains two
                // dots in a row is refused as well.
                if (file.isEmpty() || QDir::isAbsolutePath(file) || file.contains(QLatin1String("..")))
                    errors->append(QStringLiteral("%1:%2: <series> needs a file name inside the database folder")
                                       .arg(path, QString::number(xml.lineNumber())));
                else
                    files << QDir(dbDir).filePath(file);
            } else {
                errors->append(QStringLiteral("%1:%2: unexpected element <%3>")
                                   .arg(path, QString::number(xml.lineNumber()), xml.name().toString()));
            }
            // Leaves the current element whether it was accepted or not, so the loop sees only
            // direct children of <chipdb>.
            xml.skipCurrentElement();
        }
    } else if (!xml.hasError()) {
        errors->append(QStringLiteral("%1:%2: the root element must be <chipdb>").arg(path, QString::number(xml.lineNumber())));
    }
    // Checked last because an XML error can appear anywhere, also after valid entries.
    if (xml.hasError())
        errors->append(QStringLiteral("%1:%2: not well-formed XML: %3")
                           .arg(path, QString::number(xml.lineNumber()), xml.errorString()));
    return files;
}

QList<SeriesModel *> ChipDb::LoadDatabase(const QString &dbDir, QStringList *errors)
{
    QStringList local;
    QStringList &errs = errors ? *errors : local;
    QList<SeriesModel *> out;
    QHash<QString, QString> fileOfSeries;
    for (const QString &file : readIndex(dbDir, &errs)) {
        SeriesReader reader(file, dbDir, &errs);
        SeriesModel *series = reader.Read();
        if (!series)
            continue;
        // The first file in index order keeps the name. A later series with the same name is
        // reported and freed here, since it never reaches the caller.
        const auto earlier = fileOfSeries.constFind(series->name);
        if (earlier != fileOfSeries.constEnd()) {
            errs << QStringLiteral("%1:%2: series \"%3\" is already defined by an earlier file (%4)")
                        .arg(file, QString::number(reader.SeriesLine()), series->name, earlier.value());
            qDeleteAll(series->mcus);
            delete series;
            continue;
        }
        fileOfSeries.insert(series->name, file);
        out << series;
    }
    return out;
}

void SeriesModel::LoadSerieses(QList<SeriesModel *> &list)
{
    LoaderState &s = state();
    // Only the first call reads files. Later calls return the same pointers, which keeps those
    // held by earlier callers valid.
    if (!s.loaded) {
        s.loaded = true;
        s.serieses = ChipDb::LoadDatabase(ChipDb::DatabaseDir(), &s.errors);
        for (const QString &e : s.errors)
            qWarning().noquote() << "chip database:" << e;
    }
    for (SeriesModel *series : s.serieses) {
        // A list passed in twice does not receive the same series again, and entries it already
        // holds stay in place.
        if (!list.contains(series))
            list << series;
    }
}

static int registerParamModel()
{
    // Registration by name lets the type travel in queued signals and be looked up by that name at
    // run time.
    return qRegisterMetaType<ParamModel>("ParamModel");
}
// Runs the registration during static initialisation, before main() when linked into the program,
// so no caller has to do it.
Q_CONSTRUCTOR_FUNCTION(registerParamModel)
