// The generate page's settings form as the main window and the project file use it.

#include "generate/formgenerate.h"

#include "pwtest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QMainWindow>

class TestFormGenerate : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void unknownIdeStaysUntilOneIsPicked();
    void platformClearsCopiesInRecordOnly();
    void clearFormKeepsBoxes();
    void progressWaitsOnlyForAShownWindow();
};

void TestFormGenerate::roundTrip_data()
{
    QTest::addColumn<QString>("ide");
    QTest::addColumn<int>("fileOptions");
    QTest::addColumn<bool>("copyLib");
    QTest::addColumn<bool>("example");
    QTest::newRow("keil, no options") << "keil_v5" << 0 << true << false;
    QTest::newRow("iar, all options") << "iar" << 15 << false << true;
    QTest::newRow("gcc, bits 2 and 8") << "gcc" << 10 << true << true;
}

void TestFormGenerate::roundTrip()
{
    QFETCH(QString, ide);
    QFETCH(int, fileOptions);
    QFETCH(bool, copyLib);
    QFETCH(bool, example);
    FormGenerate page;
    GenSettings in;
    in.projName = QStringLiteral("demo");
    in.projDir = QStringLiteral("C:\\work\\demo");
    in.ide = ide;
    in.mcu = QStringLiteral("zqv3m41x");
    in.copyLib = copyLib;
    in.genExample = example;
    in.fileOptions = fileOptions;
    page.ShowSettings(in);
    GenSettings out;
    page.ReadSettings(out);
    QCOMPARE(out.projName, in.projName);
    QCOMPARE(out.projDir, QStringLiteral("C:/work/demo/")); // adjusted: "/" separators, one trailing "/"
    QCOMPARE(out.ide, ide);
    QCOMPARE(out.mcu, in.mcu);
    QCOMPARE(out.copyLib, copyLib);
    QCOMPARE(out.copyProj, true);
    QCOMPARE(out.genExample, example);
    QCOMPARE(out.genPlatform, false);
    QCOMPARE(out.fileOptions, fileOptions);
}

// An IDE the generator does not know stays as the file named it, so that saving keeps it and
// the run refuses it; once the user picks a known one it is gone from the list.
void TestFormGenerate::unknownIdeStaysUntilOneIsPicked()
{
    FormGenerate page;
    auto *combo = page.findChild<QComboBox *>(QStringLiteral("comboIDE"));
    QVERIFY(combo);
    GenSettings in;
    in.ide = QStringLiteral("iar");
    page.ShowSettings(in);
    GenSettings out;
    for (const char *unknown : {"eclipse", "GCC"}) {
        in.ide = QLatin1String(unknown);
        page.ShowSettings(in);
        page.ReadSettings(out);
        QCOMPARE(out.ide, QLatin1String(unknown));
        QCOMPARE(combo->count(), 4); // the one before it is replaced, not kept beside it
    }
    QVERIFY(combo->itemData(3, Qt::ToolTipRole).toString().contains(QStringLiteral("GCC")));
    in.ide.clear(); // a file without one keeps what the form shows
    page.ShowSettings(in);
    page.ReadSettings(out);
    QCOMPARE(out.ide, QStringLiteral("GCC"));

    combo->setCurrentIndex(2);
    page.ReadSettings(out);
    QCOMPARE(out.ide, QStringLiteral("gcc"));
    QCOMPARE(combo->count(), 3);
    in.ide = QStringLiteral("eclipse");
    page.ShowSettings(in);
    page.ClearForm();
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->currentText(), QStringLiteral("keil_v5"));
}

void TestFormGenerate::platformClearsCopiesInRecordOnly()
{
    FormGenerate page;
    GenSettings in;
    in.genExample = true;
    in.genPlatform = true;
    page.ShowSettings(in);
    GenSettings out;
    page.ReadSettings(out);
    QVERIFY(out.genPlatform);
    QVERIFY(!out.copyLib && !out.copyProj && !out.genExample);
    QVERIFY(page.findChild<QCheckBox *>(QStringLiteral("checkCopyLib"))->isChecked());
    QVERIFY(page.findChild<QCheckBox *>(QStringLiteral("checkExample"))->isChecked());
}

void TestFormGenerate::clearFormKeepsBoxes()
{
    FormGenerate page;
    GenSettings in;
    in.projName = QStringLiteral("demo");
    in.projDir = QStringLiteral("/tmp/demo/");
    in.ide = QStringLiteral("gcc");
    in.mcu = QStringLiteral("zqv3m41x");
    in.copyLib = false;
    page.ShowSettings(in);
    page.ClearForm();
    GenSettings out;
    page.ReadSettings(out);
    QVERIFY(out.projName.isEmpty() && out.projDir.isEmpty() && out.mcu.isEmpty());
    QCOMPARE(out.ide, QStringLiteral("keil_v5"));
    QVERIFY(!out.copyLib);
    QVERIFY(page.findChild<QGroupBox *>(QStringLiteral("groupBoxFileOptions"))->isHidden());
}

void TestFormGenerate::progressWaitsOnlyForAShownWindow()
{
    // A headless program never shows its window: its runs must not sit in painting waits.
    QCOMPARE(FormGenerate::ProgressWait(nullptr), 0);
    QMainWindow window;
    QCOMPARE(FormGenerate::ProgressWait(&window), 0);
    window.show();
    QCOMPARE(FormGenerate::ProgressWait(&window), 120);
    window.showMinimized();
    QCOMPARE(FormGenerate::ProgressWait(&window), 120);
    window.hide();
    QCOMPARE(FormGenerate::ProgressWait(&window), 0);
}

PW_TEST_MAIN(TestFormGenerate)
#include "tst_formgenerate.moc"
