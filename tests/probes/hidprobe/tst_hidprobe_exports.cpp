/*
 * Inspects the built library from outside, in two ways. One test lists its dynamic symbols with nm
 * and compares them with a fixed list, so a missing export fails just as an extra one does. The
 * other loads the library as a host would and looks names up. Both take its path from
 * HIDPROBE_LIB.
 */
#include "pwtest.h"

#include <QLibrary>
#include <QProcess>

// The shipped library shows hosts the probe class and the hidapi functions, nothing else:
// the static hidapi linked into it defines a few more that must stay private.
class TestHidProbeExports : public QObject
{
    Q_OBJECT

private slots:
    void exportedSymbols()
    {
        const QString library = qEnvironmentVariable("HIDPROBE_LIB");
        QVERIFY2(QFile::exists(library), qPrintable(library));
        QProcess nm;
        // With -C the parameter types become part of each C++ name, so a changed signature shows
        // up as a difference; a changed return type does not.
        nm.start(qEnvironmentVariable("HIDPROBE_NM", "nm"), {"-D", "--defined-only", "-C", library});
        QVERIFY(nm.waitForFinished(30000));
        QCOMPARE(nm.exitCode(), 0);

        QStringList names;
        for (const QString &line : QString::fromLocal8Bit(nm.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
            const QString type = line.section(' ', 1, 1);
            // Takes the whole rest of the line, since a demangled name such as
            // HidProbe::operator=(HidProbe const&) contains spaces.
            const QString name = line.section(' ', 2);
            // T marks a global symbol in the code section. Exported data or a weak symbol, such as
            // an inline function's, fails here whatever its name.
            QVERIFY2(type == "T", qPrintable(line));
            // A constructor or destructor can have several symbols that demangle to the same text,
            // while the expected list holds it once.
            if (!names.contains(name))
                names << name;
        }
        names.sort();

        QStringList expected = {
            "HidProbe::HidProbe()",
            "HidProbe::~HidProbe()",
            "HidProbe::operator=(HidProbe const&)",
            "HidProbe::OpenULink()",
            "HidProbe::CloseULink()",
            "HidProbe::IsOpen()",
            "HidProbe::Connect(int)",
            "HidProbe::Disconnect()",
            "HidProbe::ResetTarget()",
            "HidProbe::ReadIdCode()",
            "HidProbe::ReadMem(unsigned int, int, void*)",
            "HidProbe::ReadU8(unsigned int, bool*)",
            "HidProbe::ReadU16(unsigned int, bool*)",
            "HidProbe::ReadU32(unsigned int, bool*)",
            "HidProbe::WriteMem(unsigned int, int, void*)",
            "HidProbe::WriteU8(unsigned int, unsigned char)",
            "HidProbe::WriteU16(unsigned int, unsigned short)",
            "HidProbe::WriteU32(unsigned int, unsigned int)",
            "HidProbe::DoTest()",
            "hid_init",
            "hid_exit",
            "hid_enumerate",
            "hid_free_enumeration",
            "hid_open",
            "hid_open_path",
            "hid_write",
            "hid_read",
            "hid_read_timeout",
            "hid_set_nonblocking",
            "hid_send_feature_report",
            "hid_get_feature_report",
            "hid_close",
            "hid_get_manufacturer_string",
            "hid_get_product_string",
            "hid_get_serial_number_string",
            "hid_get_indexed_string",
            "hid_error",
        };
        expected.sort();
        QCOMPARE(names, expected);
    }

    // Everything the library needs resolves when a host loads it.
    void loadsAndResolves()
    {
        QLibrary library(qEnvironmentVariable("HIDPROBE_LIB"));
        // Has to precede load(): with everything bound at once, an unresolved function fails the
        // load instead of its first call.
        library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        QVERIFY2(library.load(), qPrintable(library.errorString()));
        QVERIFY(library.resolve("hid_read_timeout"));
        // QLibrary looks up raw symbol names, so a C++ method needs its mangled form.
        QVERIFY(library.resolve("_ZN8HidProbe9OpenULinkEv"));
        QVERIFY(!library.resolve("hid_version_str"));
        QVERIFY(!library.resolve("hid_get_input_report"));
        library.unload();
    }
};

PW_TEST_CORE_MAIN(TestHidProbeExports)
#include "tst_hidprobe_exports.moc"
