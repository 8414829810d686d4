/*
 * Checks that code kept between BEGIN and END marker lines survives when a generated file is
 * written again. Single lines go to the marker recognisers, and whole files go through a
 * UserCodeFile that is given a path, loads its blocks and is then asked for them by name. That
 * asking matters: a loaded block with content that nobody asks for counts as dropped. The backup
 * of dropped blocks is made while the old file is still on disk.
 */
#include "generate/usercode.h"

#include "pwtest.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextCodec>

namespace {

// The QFile closes when it leaves scope, so the bytes are on disk before the caller loads the
// returned path. Opening WriteOnly truncates, so a second call with the same name replaces the
// content.
QString WriteFile(const QTemporaryDir &dir, const QByteArray &bytes, const QString &name = QStringLiteral("f.c"))
{
    const QString path = dir.filePath(name);
    QFile file(path);
    // No Text flag: the CRLF and BOM rows need their bytes written unchanged on every platform.
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

QByteArray Written(UserCodeFile &store, const QString &name, int indent)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    store.WriteBlock(name, &buffer, indent);
    return buffer.data();
}

} // namespace

// Qt Test feeds each slot from the _data slot of the same name. Every test builds its own store,
// so no loaded block carries over.
class TstUserCode : public QObject
{
    Q_OBJECT

private slots:
    void markers_data();
    void markers();
    void loadBlocks_data();
    void loadBlocks();
    void newBlocks();
    void gbkFileComesBackAsUtf8();
    void unterminatedBlockKeepsTheRest();
    void droppedUserCodeIsBackedUp_data();
    void droppedUserCodeIsBackedUp();
};

void TstUserCode::markers_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("start");
    // An empty start or end column means that the matching recogniser has to reject the line.
    QTest::addColumn<QString>("end");
    QTest::newRow("written start") << "/* USER CODE BEGIN Includes */" << "Includes" << "";
    QTest::newRow("written end") << "/* USER CODE END Includes */" << "" << "Includes";
    QTest::newRow("lower-case keywords keep the name's case") << "/* user code begin Includes */" << "Includes" << "";
    QTest::newRow("code before the marker") << "int x; /* USER CODE BEGIN Defines */" << "Defines" << "";
    // The opening of the comment is not needed for a match, and text after the marker does no
    // harm.
    QTest::newRow("no comment opener") << " USER CODE END 0 */ tail" << "" << "0";
    QTest::newRow("two blanks after BEGIN") << "/* USER CODE BEGIN  A */" << "" << "";
    QTest::newRow("no blank before */") << "/* USER CODE BEGIN A*/" << "" << "";
    QTest::newRow("two blanks before */") << "/* USER CODE BEGIN A  */" << "" << "";
    QTest::newRow("tab for a blank") << "/*\tUSER CODE BEGIN A */" << "" << "";
    // The two recognisers judge a line independently, so one line can satisfy both; loadBlocks
    // shows which of them wins when a file is read.
    QTest::newRow("both on one line") << "/* USER CODE BEGIN A */ /* USER CODE END A */" << "A" << "A";
}

void TstUserCode::markers()
{
    QFETCH(QString, line);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QString name;
    // Both calls share name, so it is compared only after a call that is expected to match.
    QCOMPARE(UserCodeMarkers::IsStart(line, &name), !start.isEmpty());
    if (!start.isEmpty())
        QCOMPARE(name, start);
    QCOMPARE(UserCodeMarkers::IsEnd(line, &name), !end.isEmpty());
    if (!end.isEmpty())
        QCOMPARE(name, end);
}

void TstUserCode::loadBlocks_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("written");   // what WriteBlock gives back for the first name
    QTest::newRow("zero bytes") << QByteArray() << QStringList() << QString();
    QTest::newRow("LF") << QByteArray("x\n/* USER CODE BEGIN A */\nkeep\n/* USER CODE END A */\ny\n")
                        << QStringList{"A"} << "/* USER CODE BEGIN A */\nkeep\n/* USER CODE END A */\n";
    // The CR stays at the end of each loaded line, and writing adds only the LF.
    QTest::newRow("CRLF keeps CR") << QByteArray("/* USER CODE BEGIN A */\r\nkeep\r\n/* USER CODE END A */\r\n")
                                   << QStringList{"A"} << "/* USER CODE BEGIN A */\r\nkeep\r\n/* USER CODE END A */\r\n";
    // The last line has no line end in the input and gains an LF when written.
    QTest::newRow("mixed line ends") << QByteArray("/* USER CODE BEGIN A */\r\nk\n/* USER CODE END A */")
                                     << QStringList{"A"} << "/* USER CODE BEGIN A */\r\nk\n/* USER CODE END A */\n";
    // The slash ends the last hex escape, as it is no hex digit. A BOM kept as text would appear
    // in front of the first marker in the output.
    QTest::newRow("BOM is not part of the text") << QByteArray("\xEF\xBB\xBF/* USER CODE BEGIN A */\n/* USER CODE END A */\n")
                                                 << QStringList{"A"} << "/* USER CODE BEGIN A */\n/* USER CODE END A */\n";
    // The foreign end marker is kept as the block's last line, and "lost" falls outside the block.
    QTest::newRow("end of another name closes") << QByteArray("/* USER CODE BEGIN A */\nk\n/* USER CODE END B */\nlost\n")
                                                << QStringList{"A"} << "/* USER CODE BEGIN A */\nk\n/* USER CODE END B */\n";
    QTest::newRow("start inside a block is a line of it")
        << QByteArray("/* USER CODE BEGIN A */\n/* USER CODE BEGIN B */\n/* USER CODE END A */\n")
        << QStringList{"A"} << "/* USER CODE BEGIN A */\n/* USER CODE BEGIN B */\n/* USER CODE END A */\n";
    QTest::newRow("duplicate names: the first is written")
        << QByteArray("/* USER CODE BEGIN A */\n1\n/* USER CODE END A */\n/* USER CODE BEGIN A */\n2\n/* USER CODE END A */\n")
        << QStringList{"A", "A"} << "/* USER CODE BEGIN A */\n1\n/* USER CODE END A */\n";
    // The start wins here: the END on the same line closes nothing, and the block runs on to the
    // next END line.
    QTest::newRow("start and end on one line") << QByteArray("/* USER CODE BEGIN A */ /* USER CODE END A */\nk\n/* USER CODE END A */\n")
                                               << QStringList{"A"}
                                               << "/* USER CODE BEGIN A */ /* USER CODE END A */\nk\n/* USER CODE END A */\n";
}

void TstUserCode::loadBlocks()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, names);
    QFETCH(QString, written);
    QTemporaryDir dir;
    UserCodeFile store;
    store.SetPath(WriteFile(dir, bytes));
    store.LoadBlocks();
    QStringList loaded;
    for (const UserCodeBlock &block : store.Blocks())
        loaded << block.name;
    QCOMPARE(loaded, names);
    // The indent of 4 leaves no trace in the expected text: a loaded block comes back as it was,
    // and only a new one is indented.
    if (!names.isEmpty())
        QCOMPARE(QString::fromUtf8(Written(store, names.first(), 4)), written);
}

void TstUserCode::newBlocks()
{
    UserCodeFile store;
    store.SetPath(QStringLiteral("/nonexistent/dir/f.c"));
    store.LoadBlocks();
    QVERIFY(store.Blocks().isEmpty());
    // An unknown name yields an empty new block of three lines. The indent goes on the middle line
    // too, which is where the cursor would start typing.
    QCOMPARE(store.BlockLines(QStringLiteral("Includes"), 4),
             (QStringList{"    /* USER CODE BEGIN Includes */", "    ", "    /* USER CODE END Includes */"}));
    QCOMPARE(Written(store, QStringLiteral("0"), 0), QByteArray("/* USER CODE BEGIN 0 */\n\n/* USER CODE END 0 */\n"));
    // A new block is not remembered: asking again writes another new one.
    QCOMPARE(Written(store, QStringLiteral("0"), 0), QByteArray("/* USER CODE BEGIN 0 */\n\n/* USER CODE END 0 */\n"));
    QVERIFY(store.Blocks().isEmpty());
}

void TstUserCode::gbkFileComesBackAsUtf8()
{
    // The two Chinese characters take 4 bytes in GBK and 6 in UTF-8, so equal bytes at the end
    // prove a real conversion.
    const QString text = QStringLiteral("/* USER CODE BEGIN A */\n// 电机\n/* USER CODE END A */\n");
    QTemporaryDir dir;
    UserCodeFile store;
    store.SetPath(WriteFile(dir, QTextCodec::codecForName("GBK")->fromUnicode(text)));
    store.LoadBlocks();
    QCOMPARE(Written(store, QStringLiteral("A"), 0), text.toUtf8());
}

void TstUserCode::unterminatedBlockKeepsTheRest()
{
    QTemporaryDir dir;
    UserCodeFile store;
    store.SetPath(WriteFile(dir, "/* USER CODE BEGIN A */\nk\nint main(void);"));
    // Must be announced before LoadBlocks emits it. Qt Test also fails the test if the expected
    // warning never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("block A .* no end marker"));
    store.LoadBlocks();
    // Without an end marker everything up to the end of the file belongs to the block, even the
    // declaration after it.
    QCOMPARE(Written(store, QStringLiteral("A"), 0), QByteArray("/* USER CODE BEGIN A */\nk\nint main(void);\n"));
}

void TstUserCode::droppedUserCodeIsBackedUp_data()
{
    QTest::addColumn<QByteArray>("old");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QStringList>("dropped");
    const QByteArray two("/* USER CODE BEGIN A */\na\n/* USER CODE END A */\n/* USER CODE BEGIN B */\nb\n/* USER CODE END B */\n");
    QTest::newRow("every block asked for") << two << QStringList{"A", "B"} << QStringList();
    QTest::newRow("block no longer asked for") << two << QStringList{"A"} << QStringList{"B"};
    // A block holding only blanks counts as empty.
    QTest::newRow("empty block not asked for needs no backup")
        << QByteArray("/* USER CODE BEGIN A */\n  \n/* USER CODE END A */\n") << QStringList() << QStringList();
    // Asking for A hands out the first block only, so the second is dropped and the name stands in
    // both lists.
    QTest::newRow("second block of one name")
        << QByteArray("/* USER CODE BEGIN A */\n1\n/* USER CODE END A */\n/* USER CODE BEGIN A */\n2\n/* USER CODE END A */\n")
        << QStringList{"A"} << QStringList{"A"};
}

void TstUserCode::droppedUserCodeIsBackedUp()
{
    QFETCH(QByteArray, old);
    QFETCH(QStringList, asked);
    QFETCH(QStringList, dropped);
    QTemporaryDir dir;
    UserCodeFile store;
    store.SetPath(WriteFile(dir, old));
    store.LoadBlocks();
    // The returned lines are not needed; the call itself marks the block as asked for.
    for (const QString &name : asked)
        store.BlockLines(name, 4);
    QCOMPARE(store.DroppedBlocks(), dropped);

    // Before the new file replaces the old one; the backup holds the old bytes.
    QVERIFY(store.KeepDroppedBlocks());
    // The default name f.c makes this overwrite the file that was loaded, so the backup must be a
    // copy of its own.
    WriteFile(dir, "new\n");
    const QString backup = store.DroppedBackup();
    // The backup path is empty exactly when nothing was dropped.
    QCOMPARE(backup.isEmpty(), dropped.isEmpty());
    if (!backup.isEmpty()) {
        QVERIFY(backup.startsWith(dir.filePath(QStringLiteral(".backup/f.c."))));
        QFile kept(backup);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), old);
    }
}

PW_TEST_CORE_MAIN(TstUserCode)
#include "tst_usercode.moc"
