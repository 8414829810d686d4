/*
 * Builds a complete project record, writes it as XML, and checks the text, the values read back,
 * the inputs that are refused and what is left on disk when a write fails. FullContent() supplies
 * the record, WriteProjectDocument() turns it into bytes, ParseProjectDocument() turns bytes into
 * a DOM tree, and one reader per section takes its element from there. The file tests hand bytes
 * to WriteProjectFile() and compare what is on disk afterwards. Each test makes its own record,
 * document or temporary directory, so the tests share no state and can run alone. Two failure
 * cases run in a child process, because they need a lowered file-size limit or lowered rights.
 */
#include "project/projectfile.h"
#include "pwtest.h"

#include <QDomDocument>
#include <QTemporaryDir>
#include <QTextCodec>


namespace {

// Other tests reach into this record by position: gpios[0] is P0_1, periphs[1] is HAL_UART_0,
// midwares[0] is RTOS and midwares[1] is KFIFO. Reordering the lists breaks documentShape() and
// the error texts expected in valuesXmlCannotCarry_data(). The values are also chosen so that they
// survive a read unchanged.
ProjectFileContent FullContent()
{
    ProjectFileContent c;
    c.series = QStringLiteral("zqv3m38x");
    c.mcuName = QStringLiteral("ZQV3M38X48");
    // Holds the four characters <, &, > and ", which documentShape() expects to find escaped in
    // the attribute; the directory below adds non-ASCII text for the UTF-8 path.
    c.gen.projName = QStringLiteral("motor<&>\"demo\"");
    c.gen.projDir = QStringLiteral("/home/user/工程/");
    c.gen.ide = QStringLiteral("iar");
    c.gen.mcu = QStringLiteral("zqv3m38x");
    // copyLib and genExample differ from a newly made GenSettings, so a reader that returned an
    // untouched record would fail. genPlatform stays off, because the reader would otherwise force
    // the three flags to false and copyProj could not come back as true.
    c.gen.copyLib = false;
    c.gen.copyProj = true;
    c.gen.genExample = true;
    c.link = 2;
    c.clock = 4000;
    c.eraseAll = true;
    // The modes are already in normal form (upper case, commas, PODE last for GPIO_InOut), since
    // the reader normalises them and roundTrip() compares the text as is. The second pin has no
    // label, and the third has no name, standing for an unassigned pin.
    c.gpios = {{QStringLiteral("P0_1"), QStringLiteral("UART0_TXD"), QStringLiteral("PUE"), QStringLiteral("NULL"),
                QStringLiteral("串口发送")},
               {QStringLiteral("P0_2"), QStringLiteral("GPIO_InOut"), QStringLiteral("PUE,PODE"),
                QStringLiteral("DEFAULT_1"), QString()},
               {QString(), QStringLiteral("NULL"), QStringLiteral("NULL"), QStringLiteral("NULL"), QString()}};
    PeriphConfig clk;
    // Has to be true for the round trip: the reader reports CLK as activated even when the file
    // says 0.
    clk.activated = true;
    clk.name = QStringLiteral("CLK");
    clk.periphType = QStringLiteral("CLK");
    clk.params = {{QStringLiteral("mclk"), QStringLiteral("主频96MHz")}};
    PeriphConfig uart;
    uart.name = QStringLiteral("HAL_UART_0");
    uart.periphType = QStringLiteral("UART");
    uart.params = {{QStringLiteral("baud"), QStringLiteral("115200")}, {QStringLiteral("mode"), QStringLiteral("0")}};
    // Without parameters the element has no children and is written self-closed, which
    // documentShape() looks for.
    PeriphConfig bare;
    bare.activated = true;
    bare.name = QStringLiteral("HAL_IWDG");
    bare.periphType = QStringLiteral("IWDG");
    c.periphs = {clk, uart, bare};
    MidwareConfig rtos;
    rtos.activated = true;
    rtos.name = QStringLiteral("RTOS");
    rtos.midwareType = QStringLiteral("RTOS");
    rtos.params = {{QStringLiteral("heap"), QStringLiteral("8")}};
    // The priority -1 checks that the sign of a task priority survives, unlike a negative link,
    // which is read back as 0.
    rtos.tasks = {{QStringLiteral("motor"), 3, 256}, {QStringLiteral("comm"), -1, 128}};
    MidwareConfig fifo;
    // Left deactivated on purpose: a midware that is off must still be saved together with its
    // FIFOs.
    fifo.name = QStringLiteral("KFIFO");
    fifo.midwareType = QStringLiteral("KFIFO");
    fifo.fifos = {{QStringLiteral("rx"), 512}};
    c.midwares = {rtos, fifo};
    return c;
}

// Looks among the direct children of the root only. If the tag is absent the result is a null
// element, whose attributes read as empty strings, so the caller's comparison fails instead of
// crashing.
QDomElement Child(const QDomDocument &doc, const QString &tag)
{
    return doc.documentElement().firstChildElement(tag);
}

// A failed parse is logged and not asserted, because QVERIFY expands to a plain return and cannot
// stand in a function that returns a value. The comparison in the calling test has to catch the
// failure; the log then tells why.
QDomElement Parse(const QString &xml)
{
    QDomDocument doc;
    QString message;
    int line = 0, column = 0;
    if (!ParseProjectDocument(xml.toUtf8(), doc, &message, &line, &column))
        qWarning() << "parse failed" << message << line << column;
    // The element stays usable after the local document goes out of scope, because QDom nodes are
    // reference-counted handles to shared data.
    return doc.documentElement();
}

// The marker for a file that cannot be opened keeps a missing file distinct from an empty one in
// the comparisons.
QByteArray ReadAll(const QString &path)
{
    // Opened without QIODevice::Text, so line ends arrive untranslated; binaryModeKeepsBytes()
    // depends on that.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

// Qt Test calls the private slots as tests, and a slot named like a test plus _data fills the
// table of rows for it. The names of such a pair have to stay in step, otherwise the test runs
// without its rows and QFETCH fails.
class TestProjectFile : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip();
    void documentShape();
    void sameBytesTwice();
    void readerQuirks_data();
    void readerQuirks();
    void invalidXml();
    void hostileFilesRefused_data();
    void hostileFilesRefused();
    void valuesXmlCannotCarry_data();
    void valuesXmlCannotCarry();
    void writeCreatesDirectories();
    void writeThroughRegularFile();
    void failedWriteKeepsOldFile_data();
    void failedWriteKeepsOldFile();
    void noTemporaryFileKeepsOldFile();
    void binaryModeKeepsBytes();
};

// Writes the full record once, parses the bytes, then reads each section with its own reader and
// compares field by field with the source record. A field added to the record needs its own
// comparison here, since nothing compares whole records.
void TestProjectFile::roundTrip()
{
    const ProjectFileContent c = FullContent();
    QDomDocument doc;
    QString message;
    int line = 0, column = 0;
    QVERIFY(ParseProjectDocument(WriteProjectDocument(c), doc, &message, &line, &column));

    const QDomElement mcu = Child(doc, QStringLiteral("mcu"));
    QCOMPARE(mcu.attribute(QStringLiteral("series")), c.series);
    QCOMPARE(mcu.attribute(QStringLiteral("name")), c.mcuName);

    const GenSettings gen = ReadGenElement(Child(doc, QStringLiteral("gen")));
    QCOMPARE(gen.projName, c.gen.projName);
    QCOMPARE(gen.projDir, c.gen.projDir);
    QCOMPARE(gen.ide, c.gen.ide);
    QCOMPARE(gen.mcu, c.gen.mcu);
    QCOMPARE(gen.copyLib, c.gen.copyLib);
    QCOMPARE(gen.copyProj, c.gen.copyProj);
    QCOMPARE(gen.genExample, c.gen.genExample);
    QCOMPARE(gen.genPlatform, c.gen.genPlatform);

    const EditSettings edit = ReadEditElement(Child(doc, QStringLiteral("edit")));
    QCOMPARE(edit.link, c.link);
    QCOMPARE(edit.clock, c.clock);
    QCOMPARE(edit.eraseAll, c.eraseAll);

    // The unassigned pin (empty name) is written but not read back.
    const QMap<QString, GpioConfig> gpios = ReadGpiosElement(Child(doc, QStringLiteral("gpios")));
    QCOMPARE(Child(doc, QStringLiteral("gpios")).childNodes().count(), 3);
    // QMap returns its keys sorted, so this list is in key order and not in the order of writing.
    QCOMPARE(gpios.keys(), (QStringList{QStringLiteral("P0_1"), QStringLiteral("P0_2")}));
    // mid(0, 2) leaves out the third pin, which has no name and therefore no entry in the map.
    for (const GpioConfig &written : c.gpios.mid(0, 2)) {
        const GpioConfig read = gpios.value(written.name);
        QCOMPARE(read.af, written.af);
        QCOMPARE(read.mode, written.mode);
        QCOMPARE(read.initValue, written.initValue);
        QCOMPARE(read.userLabel, written.userLabel);
    }

    const QList<PeriphConfig> periphs = ReadPeriphsElement(Child(doc, QStringLiteral("periphs")));
    // The sizes are compared before the loops index both lists: QCOMPARE returns from the test on
    // a mismatch, so the indexes below stay in range.
    QCOMPARE(periphs.size(), c.periphs.size());
    for (int i = 0; i < periphs.size(); ++i) {
        QCOMPARE(periphs[i].activated, c.periphs[i].activated);
        QCOMPARE(periphs[i].name, c.periphs[i].name);
        QCOMPARE(periphs[i].periphType, c.periphs[i].periphType);
        QCOMPARE(periphs[i].params.size(), c.periphs[i].params.size());
        for (int j = 0; j < periphs[i].params.size(); ++j) {
            QCOMPARE(periphs[i].params[j].name, c.periphs[i].params[j].name);
            QCOMPARE(periphs[i].params[j].value, c.periphs[i].params[j].value);
        }
    }

    const QList<MidwareConfig> midwares = ReadMidwaresElement(Child(doc, QStringLiteral("midwares")));
    QCOMPARE(midwares.size(), 2);
    QCOMPARE(midwares[0].activated, true);
    QCOMPARE(midwares[0].params.size(), 1);
    QCOMPARE(midwares[0].params[0].value, QStringLiteral("8"));
    QCOMPARE(midwares[0].tasks.size(), 2);
    QCOMPARE(midwares[0].tasks[1].name, QStringLiteral("comm"));
    QCOMPARE(midwares[0].tasks[1].prio, -1);
    QCOMPARE(midwares[0].tasks[1].size, 128);
    QCOMPARE(midwares[1].activated, false);
    QCOMPARE(midwares[1].fifos.size(), 1);
    QCOMPARE(midwares[1].fifos[0].name, QStringLiteral("rx"));
    QCOMPARE(midwares[1].fifos[0].size, 512);
}

// Checks the literal text, which a round trip cannot see: indentation, attribute order, omitted
// attributes and escapes. A change in layout alone breaks this test while roundTrip() still
// passes.
void TestProjectFile::documentShape()
{
    ProjectFileContent c = FullContent();
    // Tasks and FIFOs belong to RTOS and KFIFO only; a negative link is written signed.
    c.midwares[1].tasks = {{QStringLiteral("stray"), 1, 1}};
    c.link = -3;
    const QString text = QString::fromUtf8(WriteProjectDocument(c));

    // The line breaks and blanks inside the expected strings fix the indentation at four blanks
    // per level: <mcu> is one level down and has four, <gpio> is two levels down and has eight.
    QVERIFY(text.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<pinwright>")));
    QVERIFY(text.contains(QStringLiteral("\n    <mcu series=\"zqv3m38x\" name=\"ZQV3M38X48\"/>")));
    QVERIFY(text.contains(QStringLiteral("\n        <gpio name=\"P0_1\" af=\"UART0_TXD\" mode=\"PUE\" initValue=\"NULL\" userLabel=\"串口发送\"/>")));
    QVERIFY2(text.contains(QStringLiteral("<gpio name=\"\" af=\"NULL\" mode=\"NULL\" initValue=\"NULL\"/>")),
             "userLabel is left out when empty");
    QVERIFY(text.contains(QStringLiteral("<periph activated=\"1\" name=\"HAL_IWDG\" periphType=\"IWDG\"/>")));
    QVERIFY(text.contains(QStringLiteral("<edit link=\"-3\" clock=\"4000\" eraseAll=\"1\"/>")));
    QVERIFY(!text.contains(QStringLiteral("stray")));
    QVERIFY(text.contains(QStringLiteral("projName=\"motor&lt;&amp;&gt;&quot;demo&quot;\"")));

    const QDomElement root = Parse(text);
    QStringList order;
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        order << e.tagName();
    // The order of the sections is part of the format, so a new section has to be added to this
    // list at its place.
    QCOMPARE(order, (QStringList{"mcu", "gen", "edit", "gpios", "periphs", "midwares"}));
    // The file holds link="-3", yet the reader yields 0 because it reads the number as unsigned. A
    // negative link is thus written but does not survive a reload.
    QCOMPARE(ReadEditElement(root.firstChildElement(QStringLiteral("edit"))).link, 0);

    // With a default record the sections are still written as empty elements, not left out.
    ProjectFileContent none;
    const QString empty = QString::fromUtf8(WriteProjectDocument(none));
    QVERIFY2(empty.contains(QStringLiteral("<mcu/>")), "no MCU: the element has no attributes");
    QVERIFY(empty.contains(QStringLiteral("<gpios/>")));
}

// Builds a fresh record for each write, so output that depended on memory addresses or on state
// left by an earlier write would show up as a difference.
void TestProjectFile::sameBytesTwice()
{
    const QByteArray first = WriteProjectDocument(FullContent());
    for (int i = 0; i < 5; ++i)
        QCOMPARE(WriteProjectDocument(FullContent()), first);
}

// Each row holds a root with one section; the root may have any tag, since the readers are given
// the section element itself. The expected text is in the short form that readerQuirks() builds
// from the result.
void TestProjectFile::readerQuirks_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("expect");

    // A missing attribute does not mean the default of a new record: GenSettings starts with an
    // IDE name and copyLib on, whereas reading gives an empty IDE and copyLib off.
    QTest::newRow("gen without ide gives an empty IDE, without copyLib turns it off")
        << "<r><gen projName=\"p\" copyProj=\"1\"/></r>" << "gen ide= copyLib=0 copyProj=1 genExample=0 genPlatform=0";
    QTest::newRow("gen with platform forces the three copies off")
        << "<r><gen copyLib=\"1\" copyProj=\"1\" genExample=\"1\" genPlatform=\"1\"/></r>"
        << "gen ide= copyLib=0 copyProj=0 genExample=0 genPlatform=1";
    // copyProj and genExample both hold -1 but come out as 0 and 1. The first acts like an
    // unsigned read, where the sign makes the conversion fail; the second like a signed read,
    // where a non-zero number means on.
    QTest::newRow("gen numbers that are no numbers read as 0")
        << "<r><gen copyLib=\"yes\" copyProj=\"-1\" genExample=\"-1\"/></r>"
        << "gen ide= copyLib=0 copyProj=0 genExample=1 genPlatform=0";
    // Also shows that a flag of 2 counts as on.
    QTest::newRow("edit negative numbers read unsigned as 0")
        << "<r><edit link=\"-1\" clock=\"12\" eraseAll=\"2\"/></r>" << "edit 0 12 1";
    QTest::newRow("edit missing attributes") << "<r><edit/></r>" << "edit 0 0 0";
    QTest::newRow("two gpios of one name: the later wins")
        << "<r><gpios><gpio name=\"P0_1\" af=\"A\"/><gpio name=\"P0_1\" af=\"B\"/></gpios></r>" << "gpios P0_1=B";
    QTest::newRow("gpios of any tag name count, empty and NULL names dropped")
        << "<r><gpios><pin name=\"P1_0\" af=\"X\"/><gpio name=\"\" af=\"Y\"/><gpio name=\"NULL\"/></gpios></r>"
        << "gpios P1_0=X";
    // The bar works as a separator and pue becomes upper case. The level DEFAULT_1 moves out of
    // the mode into the initial value, because that attribute is empty.
    QTest::newRow("gpio mode and level normalised")
        << "<r><gpios><gpio name=\"P0_3\" af=\"GPIO_Output\" mode=\"pue|DEFAULT_1\" initValue=\"\"/></gpios></r>"
        << "gpios P0_3=GPIO_Output/PUE/DEFAULT_1";
    QTest::newRow("CLK with activated 0 is read as activated")
        << "<r><periphs><periph activated=\"0\" name=\"CLK\"/><periph activated=\"0\" name=\"HAL_X\"/></periphs></r>"
        << "periphs CLK:1 HAL_X:0";
    // Unlike the pins, parameters are recognised by their tag, so <other> is skipped here.
    QTest::newRow("param with empty or missing value reads as 0")
        << "<r><periphs><periph activated=\"1\" name=\"A\"><param name=\"p\" value=\"\"/><param name=\"q\"/>"
           "<other name=\"z\"/></periph></periphs></r>"
        << "periphs A:1[p=0,q=0]";
    // The reader takes more than the writer puts out: tasks outside RTOS are read, but are gone
    // after the next save. The priority "x" is no number and reads as 0.
    QTest::newRow("tasks under a midware other than RTOS are read")
        << "<r><midwares><midware activated=\"1\" name=\"RTT\"><task name=\"t\" prio=\"x\" size=\"64\"/>"
           "<fifo name=\"f\" size=\"8\"/></midware></midwares></r>"
        << "midwares RTT:1 tasks=t/0/64 fifos=f/8";
}

// Picks the reader by the tag of the section and turns its result into one line of text, so that a
// single table can serve five readers. A tag without a branch leaves the text empty and the row
// fails.
void TestProjectFile::readerQuirks()
{
    QFETCH(QString, xml);
    QFETCH(QString, expect);
    const QDomElement root = Parse(xml);
    const QDomElement e = root.firstChildElement();
    QString got;
    if (e.tagName() == QLatin1String("gen")) {
        const GenSettings g = ReadGenElement(e);
        got = QStringLiteral("gen ide=%1 copyLib=%2 copyProj=%3 genExample=%4 genPlatform=%5")
                  .arg(g.ide)
                  .arg(int(g.copyLib))
                  .arg(int(g.copyProj))
                  .arg(int(g.genExample))
                  .arg(int(g.genPlatform));
    } else if (e.tagName() == QLatin1String("edit")) {
        const EditSettings s = ReadEditElement(e);
        got = QStringLiteral("edit %1 %2 %3").arg(s.link).arg(s.clock).arg(int(s.eraseAll));
    } else if (e.tagName() == QLatin1String("gpios")) {
        QStringList parts;
        const QMap<QString, GpioConfig> map = ReadGpiosElement(e);
        for (auto it = map.begin(); it != map.end(); ++it) {
            QString part = it.key() + "=" + it->af;
            // Mode and level are added only when one of them is set, so a plain pin shows as
            // P0_1=B and a configured one as P0_3=GPIO_Output/PUE/DEFAULT_1.
            if (it->mode != QLatin1String("NULL") || it->initValue != QLatin1String("NULL"))
                part += "/" + it->mode + "/" + it->initValue;
            parts << part;
        }
        got = "gpios " + parts.join(' ');
    } else if (e.tagName() == QLatin1String("periphs")) {
        QStringList parts;
        for (const PeriphConfig &p : ReadPeriphsElement(e)) {
            QString part = p.name + ":" + QString::number(int(p.activated));
            QStringList params;
            for (const ParamValue &v : p.params)
                params << v.name + "=" + v.value;
            if (!params.isEmpty())
                part += "[" + params.join(',') + "]";
            parts << part;
        }
        got = "periphs " + parts.join(' ');
    } else if (e.tagName() == QLatin1String("midwares")) {
        QStringList parts;
        for (const MidwareConfig &m : ReadMidwaresElement(e)) {
            QString part = m.name + ":" + QString::number(int(m.activated));
            // Each task adds its own " tasks=" part, and FIFOs follow the same pattern, so a row
            // with two tasks has to expect the word twice.
            for (const TaskConfig &t : m.tasks)
                part += QStringLiteral(" tasks=%1/%2/%3").arg(t.name).arg(t.prio).arg(t.size);
            for (const FifoConfig &f : m.fifos)
                part += QStringLiteral(" fifos=%1/%2").arg(f.name).arg(f.size);
            parts << part;
        }
        got = "midwares " + parts.join(' ');
    }
    QCOMPARE(got, expect);
}

void TestProjectFile::invalidXml()
{
    QDomDocument doc;
    QString message;
    int line = 0, column = 0;
    QVERIFY(!ParseProjectDocument("<pinwright>\n<mcu></pinwright>", doc, &message, &line, &column));
    QVERIFY(!message.isEmpty());
    QCOMPARE(line, 2);
    QVERIFY(column > 0);
}

// Rows come in pairs around each limit, such as 8 and 9 levels or 16 MiB and one byte more, so a
// limit shifted by one fails on one side. Moving a limit means changing both rows and the refusal
// text.
void TestProjectFile::hostileFilesRefused_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("refusal"); // empty: parses

    // nested(2) gives <a><a></a></a>: balanced markup with exactly the given depth, the root
    // included.
    const auto nested = [](int depth) {
        QByteArray open, close;
        for (int i = 0; i < depth; ++i) {
            open += "<a>";
            close += "</a>";
        }
        return open + close;
    };
    QTest::newRow("50,000 nested elements refused (once overflowed the stack)")
        << nested(50000) << "line 1: elements nested deeper than 8 levels";
    QTest::newRow("nesting of 8 levels parses") << nested(8) << QString();
    QTest::newRow("9 levels refused") << nested(9) << "line 1: elements nested deeper than 8 levels";
    QTest::newRow("internal entity refused (once expanded without bound)")
        << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE pinwright [<!ENTITY e \"xxxx\">]>\n"
                      "<pinwright><gen projName=\"&e;&e;&e;\"/></pinwright>")
        << "line 2: a document type or entity declaration, which a project file never has";
    QTest::newRow("document type without entities refused")
        << QByteArray("<!DOCTYPE pinwright><pinwright/>")
        << "line 1: a document type or entity declaration, which a project file never has";
    // The real depth is <pinwright> plus seven <a>, which is exactly 8. The comment, the character
    // data and the processing instruction hold nine <a> each, so counting any of them as elements
    // would pass the limit. The quoted > and /> must not end the <gen> tag early.
    QTest::newRow("markup inside comments, character data and quotes does not count")
        << QByteArray("<pinwright><!-- <a><a><a><a><a><a><a><a><a> --><![CDATA[<a><a><a><a><a><a><a><a><a>]]>"
                      "<?pi <a><a><a><a><a><a><a><a><a>?><gen projName=\"a/>b>\" projDir='>'/>"
                      "<a><a><a><a><a><a><a></a></a></a></a></a></a></a></pinwright>")
        << QString();
    QByteArray attributes = "<pinwright";
    // The names run from a0 to a99999, because XML forbids two attributes of the same name in one
    // element.
    for (int i = 0; i < 100000; ++i)
        attributes += " a" + QByteArray::number(i) + "=\"\"";
    QTest::newRow("100,000 attributes in one element parse (once took half a minute in the check)")
        << attributes + "/>" << QString();
    // The document parser tells wide encodings from a byte order mark or from how "<" starts.
    const auto wide = [](const QString &codec, const QByteArray &text) {
        // Qt's codecs write a byte order mark unless told not to; only plain "UTF-16" keeps it here.
        QTextCodec::ConverterState state(codec == "UTF-16" ? QTextCodec::DefaultConversion : QTextCodec::IgnoreHeader);
        const QString unicode = QString::fromLatin1(text);
        return QTextCodec::codecForName(codec.toLatin1())->fromUnicode(unicode.constData(), unicode.size(), &state);
    };
    // Checks the helper itself: the first form must start without a byte order mark and the second
    // with one. Otherwise the rows below would cover another case than their names say. The
    // expected mark is that of a little-endian host.
    QVERIFY(wide("UTF-16LE", "<a/>").startsWith('<') && wide("UTF-16", "<a/>").startsWith("\xFF\xFE"));
    QTest::newRow("UTF-16 file with byte order mark parses")
        << wide("UTF-16", "<pinwright><gen projName=\"x\"/></pinwright>") << QString();
    QTest::newRow("8 levels in UTF-16LE without byte order mark parse") << wide("UTF-16LE", nested(8)) << QString();
    QTest::newRow("8 levels in UTF-32LE without byte order mark parse") << wide("UTF-32LE", nested(8)) << QString();
    const QString nestedRefusal = QStringLiteral("line 1: elements nested deeper than 8 levels");
    QTest::newRow("nesting in UTF-16 with byte order mark refused") << wide("UTF-16", nested(9)) << nestedRefusal;
    QTest::newRow("nesting in UTF-16LE without byte order mark refused") << wide("UTF-16LE", nested(9)) << nestedRefusal;
    QTest::newRow("nesting in UTF-16BE without byte order mark refused") << wide("UTF-16BE", nested(9)) << nestedRefusal;
    QTest::newRow("nesting in UTF-32LE without byte order mark refused") << wide("UTF-32LE", nested(9)) << nestedRefusal;
    // Twenty end tags would take a simple counter to -20, and nine start tags would only bring it
    // back to -11, well below the limit. The depth must therefore not sink below zero. The
    // expected text also shows that the nesting check reports before the XML parser complains
    // about the stray tags.
    QTest::newRow("surplus end tags do not hide nesting")
        << QByteArray("</a>").repeated(20) + nested(9) << nestedRefusal;
    // A comment serves as filler, so the size grows without adding elements. Head and tail are 15
    // bytes each, which leaves the limit minus 30 bytes of x for a file of exactly the permitted
    // size.
    const QByteArray head = "<pinwright><!--";
    const QByteArray tail = "--></pinwright>";
    QTest::newRow("16 MiB parses")
        << head + QByteArray(MaxProjectFileBytes - head.size() - tail.size(), 'x') + tail << QString();
    QTest::newRow("one byte over 16 MiB refused")
        << head + QByteArray(MaxProjectFileBytes + 1 - head.size() - tail.size(), 'x') + tail
        << "the file is larger than 16 MiB";
}

void TestProjectFile::hostileFilesRefused()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, refusal);
    QDomDocument doc;
    QString message, why;
    int line = 0, column = 0;
    const bool ok = ParseProjectDocument(data, doc, &message, &line, &column, &why);
    // Compared before the result flag, so a failing row prints the reason and not just true
    // against false. For rows that parse, the reason has to stay empty.
    QCOMPARE(why, refusal);
    QCOMPARE(ok, refusal.isEmpty());
    if (!ok) {
        // The same text arrives in both outputs, so a caller that passes no last argument still
        // learns the reason.
        QCOMPARE(message, refusal);
        QVERIFY2(doc.documentElement().isNull(), "nothing is built from a refused file");
    }
}

// The expected errors name the attribute and the elements around it, from the inside out, so that
// a user can find the value. These names come from FullContent().
void TestProjectFile::valuesXmlCannotCarry_data()
{
    QTest::addColumn<QString>("where"); // which value gets the text
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error"); // empty: saved and read back the same

    // The first of the high surrogates, valid only when a low surrogate follows; in the row below
    // an x follows instead.
    const QString surrogate(QChar(0xD800));
    QTest::newRow("lone surrogate in the project name (once wrote a file that no longer parsed)")
        << "projName" << QStringLiteral("motor") + surrogate + QStringLiteral("x")
        << "the attribute \"projName\" of <gen> holds the character U+D800, which XML cannot carry";
    // The literal is split because a hex escape takes in as many hex digits as follow: unsplit,
    // the b would become part of the character code.
    QTest::newRow("control character in a pin label (once dropped)")
        << "userLabel" << QStringLiteral("a\x01" "b")
        << "the attribute \"userLabel\" of <gpio name=\"P0_1\"> holds the character U+0001, which XML cannot carry";
    QTest::newRow("U+FFFF in a parameter value (once dropped)")
        << "param" << QString(QChar(0xFFFF))
        << "the attribute \"value\" of <param name=\"baud\"> of <periph name=\"HAL_UART_0\"> holds the character "
           "U+FFFF, which XML cannot carry";
    // The broken character sits in the very name that the message quotes to locate the task, so it
    // appears there as the replacement character U+FFFD.
    QTest::newRow("U+FFFE in a task name") << "task" << QString(QChar(0xFFFE))
                                           << "the attribute \"name\" of <task name=\"\uFFFD\"> of <midware "
                                              "name=\"RTOS\"> holds the character U+FFFE, which XML cannot carry";
    // In a QString this character is a high and a low surrogate. The check has to accept such a
    // pair while it rejects a lone half.
    QTest::newRow("character outside the basic plane is kept")
        << "userLabel" << QString::fromUtf8("motor \xF0\x9F\x94\xA7") << QString();
    // An XML parser turns raw tabs and line ends inside attributes into blanks, so they survive
    // only if the writer puts them out as character references.
    QTest::newRow("tab and line ends are kept") << "projName" << QStringLiteral("a\tb\nc\rd") << QString();
}

void TestProjectFile::valuesXmlCannotCarry()
{
    QFETCH(QString, where);
    QFETCH(QString, text);
    QFETCH(QString, error);
    ProjectFileContent c = FullContent();
    if (where == "projName")
        c.gen.projName = text;
    else if (where == "userLabel")
        c.gpios[0].userLabel = text;
    else if (where == "param")
        c.periphs[1].params[0].value = text;
    else
        c.midwares[0].tasks[0].name = text;

    // Starts with a marker, so the comparison also proves that a successful write clears the error
    // text instead of leaving it alone.
    QString got = QStringLiteral("<not set>");
    const QByteArray bytes = WriteProjectDocument(c, &got);
    QCOMPARE(got, error);
    if (!error.isEmpty()) {
        // A refused value yields no bytes at all, so a caller cannot save half a document by
        // mistake.
        QVERIFY(bytes.isEmpty());
        return;
    }
    QDomDocument doc;
    QString message;
    int line = 0, column = 0;
    QVERIFY2(ParseProjectDocument(bytes, doc, &message, &line, &column), qPrintable(message));
    // Rows that are saved use projName or userLabel, and this reads back just those two. A new row
    // that saves a parameter or a task name needs a branch of its own here.
    if (where == "projName")
        QCOMPARE(ReadGenElement(Child(doc, QStringLiteral("gen"))).projName, text);
    else
        QCOMPARE(ReadGpiosElement(Child(doc, QStringLiteral("gpios"))).value(QStringLiteral("P0_1")).userLabel, text);
}

// None of the three directories exists beforehand; the write has to make the whole chain, and the
// error text stays empty on success.
void TestProjectFile::writeCreatesDirectories()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/a/b/c/proj.pinproj");
    QString error;
    const QByteArray bytes = WriteProjectDocument(FullContent());
    QVERIFY2(WriteProjectFile(path, bytes, &error), qPrintable(error));
    QCOMPARE(ReadAll(path), bytes);
    QVERIFY(error.isEmpty());
}

// A plain file stands where a directory is needed, so the directory cannot be made, and the
// message names the full directory that was wanted, not the file in the way.
void TestProjectFile::writeThroughRegularFile()
{
    QTemporaryDir dir;
    QFile blocker(dir.path() + QStringLiteral("/plain"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QString error;
    QVERIFY(!WriteProjectFile(dir.path() + QStringLiteral("/plain/sub/proj.pinproj"), "x", &error));
    QCOMPARE(error, QStringLiteral("Cannot create directory: %1/plain/sub").arg(dir.path()));

    // A directory standing where the file should be cannot be opened.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("isdir.pinproj")));
    QVERIFY(!WriteProjectFile(dir.path() + QStringLiteral("/isdir.pinproj"), "x", &error));
    // Only the start is compared, since the text in parentheses is the system's own reason.
    QVERIFY2(error.startsWith(QStringLiteral("Cannot open file for writing: %1/isdir.pinproj (").arg(dir.path())),
             qPrintable(error));
}

void TestProjectFile::failedWriteKeepsOldFile_data()
{
    QTest::addColumn<int>("size");
    // Both sizes are above the 512-byte limit set in the test, so both writes must fail, but at
    // different moments.
    QTest::newRow("large document") << 256 * 1024;
    // Smaller than the file buffer: the cut-off write would only show at commit.
    QTest::newRow("small document, short write at flush") << 2048;
}

void TestProjectFile::failedWriteKeepsOldFile()
{
    QFETCH(int, size);
    // Root ignores permissions, so a child process lowers its file-size limit instead: the
    // write then fails with EFBIG.
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/proj.pinproj");
    const QByteArray old = "<pinwright>old project</pinwright>\n";
    {
        // The inner block closes the file, which flushes the old content to disk before the child
        // process starts.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    const QByteArray big(size, 'x');

    // The checks inside the child are reported through its exit code: 1 means the write succeeded,
    // 2 that the message starts differently, 3 that it does not give the size as the reason. Zero
    // is the expected failure.
    const int code = PwTest::ExitCodeWithFileLimit(512, [&]() {
        QString error;
        const bool ok = WriteProjectFile(path, big, &error);
        int result = 0;
        if (ok)
            result = 1;
        else if (!error.startsWith(QStringLiteral("Cannot write file: %1 (").arg(path)))
            result = 2;
        else if (!error.contains(QStringLiteral("too large"), Qt::CaseInsensitive))
            result = 3;
        return result;
    });
    QCOMPARE(code, 0);
    QCOMPARE(ReadAll(path), old);
    // Hidden files are listed too, so a temporary file left behind by the failed write would be
    // noticed.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("proj.pinproj")});
}

void TestProjectFile::noTemporaryFileKeepsOldFile()
{
    // The folder takes no new file, while the project file in it is writable: the one case where
    // writing in place was once the way out, and a cut-off write destroyed the project.
    QTemporaryDir dir;
    // QTemporaryDir creates its directory for the owner alone. The child process runs with lower
    // rights and must be able to pass through it, or the write would fail for another reason than
    // the one under test.
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                  | QFile::ReadOther | QFile::ExeOther));
    const QString folder = dir.path() + QStringLiteral("/locked");
    const QString path = folder + QStringLiteral("/proj.pinproj");
    QVERIFY(QDir().mkdir(folder));
    const QByteArray old = "<pinwright>old project</pinwright>\n";
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::WriteOther));
    // Done last, because creating the project file above needs write permission on the folder.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));

    // Exit code 1 means the write went through, 2 that it failed with another message. The child
    // needs lowered rights because root may create files in a folder regardless of its
    // permissions.
    const int code = PwTest::ExitCodeUnprivileged([&]() {
        QString error;
        if (WriteProjectFile(path, WriteProjectDocument(FullContent()), &error))
            return 1;
        const QString expected = QStringLiteral("Cannot open file for writing: %1 (no temporary file can be created "
                                                "beside it in %2: ")
                                     .arg(path, folder);
        return error.startsWith(expected) ? 0 : 2;
    });
    QCOMPARE(code, 0);
    QCOMPARE(ReadAll(path), old);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("proj.pinproj")});
}

void TestProjectFile::binaryModeKeepsBytes()
{
    // Generated sources keep their CR LF line ends exactly, on every platform.
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/main.c");
    // Ends with a lone LF and a lone CR after the CR LF lines, so a translation in either
    // direction would change the bytes.
    const QByteArray bytes = "int main(void)\r\n{\r\n    return 0;\r\n}\r\n\n\r";
    QString error;
    QVERIFY2(WriteProjectFile(path, bytes, &error, FileWriteMode::Binary), qPrintable(error));
    QCOMPARE(ReadAll(path), bytes);
}

// The moc output has to be included after this line, because the Q_OBJECT class is declared in a
// .cpp file and not in a header.
PW_TEST_CORE_MAIN(TestProjectFile)
#include "tst_projectfile.moc"
