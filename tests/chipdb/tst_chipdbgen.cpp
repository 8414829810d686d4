// The committed chip database, its test database and the driver parts that follow from the data
// are what chipdb/tools/gen_chipdb.py writes now, byte for byte, so the two never drift apart.
#include "pwtest.h"

#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextCodec>

namespace {

QString env(const char *name)
{
    return QString::fromLocal8Bit(qgetenv(name));
}

QStringList filesUnder(const QString &root)
{
    QStringList out;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(root).relativeFilePath(it.next());
    out.sort();
    return out;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TstChipDbGen : public QObject
{
    Q_OBJECT

private slots:
    void committedIsGenerated_data();
    void committedIsGenerated();
    void gbkDriverFiles();
};

void TstChipDbGen::committedIsGenerated_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("committed");
    QTest::newRow("shipped database and driver") << "shipped" << env("PW_CHIPDB_SOURCE");
    QTest::newRow("test database") << "fixture" << env("PW_FIXTURE_SOURCE");
}

void TstChipDbGen::committedIsGenerated()
{
    QFETCH(QString, mode);
    QFETCH(QString, committed);

    QTemporaryDir out;
    QVERIFY(out.isValid());
    QProcess gen;
    gen.setProcessChannelMode(QProcess::MergedChannels);
    gen.start(env("PW_PYTHON"), {env("PW_CHIPDB_SOURCE") + "/tools/gen_chipdb.py", mode, out.path()});
    QVERIFY2(gen.waitForFinished(60000), "generator did not finish");
    QVERIFY2(gen.exitStatus() == QProcess::NormalExit && gen.exitCode() == 0, gen.readAll().constData());

    const QStringList written = filesUnder(out.path());
    QVERIFY(!written.isEmpty());
    for (const QString &rel : written)
        QVERIFY2(readAll(out.path() + "/" + rel) == readAll(committed + "/" + rel),
                 qPrintable(rel + " differs from what gen_chipdb.py writes: run it and commit the result"));

    // The driver folder holds generated files only: one the generator no longer writes is stale.
    const QString driver = "templates/zqv3mxx/zqv3mxx_periph_driver";
    if (mode == "shipped") {
        for (const QString &rel : filesUnder(committed + "/" + driver))
            QVERIFY2(written.contains(driver + "/" + rel), qPrintable(rel + " is no longer generated"));
    }
}

void TstChipDbGen::gbkDriverFiles()
{
    // Parts of the maker's package are GBK; one header and its source are, so that the clean-up
    // pass and the HAL summary meet such files.
    const QString base = env("PW_CHIPDB_SOURCE") + "/templates/zqv3mxx/zqv3mxx_periph_driver/hal/";
    for (const QString &rel : {QStringLiteral("include/hal_zadudi_dsp.h"), QStringLiteral("source/hal_zadudi_dsp.c")}) {
        const QByteArray bytes = readAll(base + rel);
        QVERIFY2(!bytes.isEmpty(), qPrintable(rel));
        QTextCodec::ConverterState state;
        QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
        QVERIFY2(state.invalidChars > 0, qPrintable(rel + " reads as UTF-8"));
        QVERIFY2(QTextCodec::codecForName("GBK")->toUnicode(bytes).contains(QString::fromUtf8("编码")),
                 qPrintable(rel));
    }
}

PW_TEST_CORE_MAIN(TstChipDbGen)
#include "tst_chipdbgen.moc"
