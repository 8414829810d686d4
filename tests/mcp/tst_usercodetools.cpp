// The user-code block tools on files on disk: every mode, the key and duplicate rules, the diff,
// the line ends and encodings written back, the backups, and each refusal with its file untouched.

#include "mcp/tooltext.h"

#include "toolcall.h"

#include "pwtest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextCodec>

#include <sys/stat.h>

namespace {

// Nine lines: an empty block at 2-3, a block with one body line at 6-8.
const QByteArray kSource = "#include \"main.h\"\r\n"
                           "/* USER CODE BEGIN Includes */\r\n"
                           "/* USER CODE END Includes */\r\n"
                           "int main(void)\r\n"
                           "{\r\n"
                           "    /* USER CODE BEGIN MainWhile */\r\n"
                           "    run();\r\n"
                           "    /* USER CODE END MainWhile */\r\n"
                           "}\r\n";

// A file that cannot be opened reads as "<missing>", while an empty one reads as no bytes, so a
// comparison with the expected content tells the two apart.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Opening with WriteOnly truncates the file, and without the Text flag the bytes go out as given,
// so the tests control CR and LF exactly. Returns false when the file does not open or takes fewer
// bytes than it was given.
bool WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Builds both the GBK input files and the bytes expected back, so the tests compare raw bytes and
// not decoded text.
QByteArray Gbk(const QString &text)
{
    return QTextCodec::codecForName("GBK")->fromUnicode(text);
}

// Lines count from 1 and both ends are included. A block range takes in its two marker lines: the
// empty Includes block of kSource is Range(2, 3).
QJsonObject Range(int begin, int end)
{
    return QJsonObject{{"beginLine", begin}, {"endLine", end}};
}

// The expected answer of a call that wrote, without "backupDir" and "backupFile": the backup's
// name differs from run to run, so inject() takes both out of the answer before comparing. The
// rest is compared as a whole object, so a key too many or too few fails the test.
QJsonObject Applied(const QString &mode, const QString &diff, const QJsonObject &written, const QJsonObject &block,
                    const QString &encoding = "UTF-8", const QString &codeSource = "code")
{
    return QJsonObject{{"applied", true},         {"skipped", false},      {"changed", true},
                       {"mode", mode},            {"codeSource", codeSource}, {"encoding", encoding},
                       {"diff", diff},            {"writtenRange", written}, {"blockRange", block}};
}

// The expected answer of a call that found nothing to do. It has no diff, written range or code
// source, because nothing was written, and the block range is the one the file already has.
QJsonObject Skipped(const QString &mode, const QString &reason, const QJsonObject &block,
                    const QJsonObject &hit = QJsonObject())
{
    QJsonObject result{{"applied", false}, {"skipped", true},  {"changed", false},
                       {"mode", mode},     {"encoding", "UTF-8"}, {"reason", reason}, {"blockRange", block}};
    // "hitRange" is there only when a search found lines. A replace whose body is already
    // identical has no such range, and the key must then be absent, not an empty object.
    if (!hit.isEmpty())
        result.insert("hitRange", hit);
    return result;
}

// A refusal consists of the error object alone. The tests here expect -32602 for bad arguments and
// -32000 for encoding mismatches and failed writes.
QJsonObject Error(int code, const QString &message)
{
    return QJsonObject{{"error", QJsonObject{{"code", code}, {"message", message}}}};
}

// Hidden files are listed too, so a leftover whose name starts with a dot would change the count.
// A folder that does not exist gives an empty list.
QStringList BackupsIn(const QString &dir)
{
    return QDir(dir + "/.backup").entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

// Qt Test pairs each function with the "_data" function of the same name and runs it once per row.
// The rows share one server but get a new folder each from init(), so no file or backup passes
// from one row to the next. The class is declared in a .cpp file, hence the .moc include at the
// end.
class TstUserCodeTools : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void inject_data();
    void inject();
    void fileRefusals_data();
    void fileRefusals();
    void controlCharactersInPaths_data();
    void controlCharactersInPaths();
    void repeatedCallsAreSkipped();
    void gbkRoundTrip();
    void undecodableFileIsLeftAlone();
    void threeInjectionsKeepEveryBackup();
    void failedWriteKeepsFile_data();
    void failedWriteKeepsFile();
    void benchmarkLargeFile_data();
    void benchmarkLargeFile();
    void benchmarkLargeInjection_data();
    void benchmarkLargeInjection();

private:
    QJsonObject Call(const QString &tool, const QJsonObject &args) { return CallTool(server, tool, args); }

    // Lives from initTestCase() to cleanupTestCase(), so a state it keeps between calls would
    // carry over from one test to the next.
    McpConfig *server = nullptr;
    // Deleting a QTemporaryDir removes the folder with its content, which is how init() clears
    // away the files and backups of the row before.
    QTemporaryDir *dir = nullptr;
    // Just the path: init() does not create the file, so a test has to write it before calling a
    // tool on it.
    QString file;
};

void TstUserCodeTools::initTestCase()
{
    server = new McpConfig(nullptr);
}

void TstUserCodeTools::cleanupTestCase()
{
    delete server;
}

// Runs before every data row as well as before every plain test. The first time, dir is still null
// and the delete does nothing.
void TstUserCodeTools::init()
{
    delete dir;
    dir = new QTemporaryDir;
    QVERIFY(dir->isValid());
    // inject() expects backup names that start with "main.c.", so this name and that check must
    // change together.
    file = dir->filePath("main.c");
}

// In "expected", "{file}" stands for the path of the file the call works on and "{dir}" for its
// folder. "after" is what the file holds afterwards.
void TstUserCodeTools::inject_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QJsonObject>("args");
    // A null array means no code file. An array that is empty but not null asks for a code file of
    // zero bytes, as the row "empty code file" needs.
    QTest::addColumn<QByteArray>("codeFile");
    QTest::addColumn<QJsonObject>("expected");
    QTest::addColumn<QByteArray>("after");

    // Default-constructed, therefore null and not merely empty: inject() tells the two apart with
    // isNull().
    const QByteArray none;
    // Diff lines carry a two-character prefix: two blanks for context, "+ " for an added line, "-
    // " for a removed one. A source line indented by four blanks therefore shows up with six.
    const QString includesBlock = "  /* USER CODE BEGIN Includes */\n";
    const QString includesEnd = "  /* USER CODE END Includes */\n";

    QTest::newRow("append at the end of an empty block")
        << kSource << QJsonObject{{"block", "Includes"}, {"code", "#include \"a.h\""}} << none
        << Applied("append", includesBlock + "+ #include \"a.h\"\n" + includesEnd, Range(3, 3), Range(2, 4))
        << QByteArray(kSource).replace("Includes */\r\n/*", "Includes */\r\n#include \"a.h\"\r\n/*");
    // The new line takes number 7 and run() moves to 8. The diff has one context line on either
    // side, here the start marker and the old body line, and leaves out the end marker.
    QTest::newRow("append at begin, before the old body")
        << kSource << QJsonObject{{"block", "MainWhile"}, {"code", "    prepare();"}, {"position", "begin"}} << none
        << Applied("append", "      /* USER CODE BEGIN MainWhile */\n+     prepare();\n      run();\n", Range(7, 7),
                   Range(6, 9))
        << QByteArray(kSource).replace("    run();", "    prepare();\r\n    run();");
    QTest::newRow("append at end, after the old body")
        << kSource << QJsonObject{{"block", "MainWhile"}, {"code", "    next();"}, {"position", "end"}} << none
        << Applied("append", "      run();\n+     next();\n      /* USER CODE END MainWhile */\n", Range(8, 8),
                   Range(6, 9))
        << QByteArray(kSource).replace("    run();", "    run();\r\n    next();");
    QTest::newRow("replace a body")
        << kSource << QJsonObject{{"block", "MainWhile"}, {"mode", "replace"}, {"code", "    stop();\n    halt();"}}
        << none
        << Applied("replace",
                   "      /* USER CODE BEGIN MainWhile */\n-     run();\n+     stop();\n+     halt();\n"
                   "      /* USER CODE END MainWhile */\n",
                   Range(7, 8), Range(6, 9))
        << QByteArray(kSource).replace("    run();", "    stop();\r\n    halt();");
    // The mode is trimmed and put in lower case before use, and the answer reports the normalized
    // "replace".
    QTest::newRow("replace an empty body, mode in capitals with blanks")
        << kSource << QJsonObject{{"block", "Includes"}, {"mode", " REPLACE "}, {"code", "int x;"}} << none
        << Applied("replace", includesBlock + "+ int x;\n" + includesEnd, Range(3, 3), Range(2, 4))
        << QByteArray(kSource).replace("Includes */\r\n/*", "Includes */\r\nint x;\r\n/*");
    // The block range stays at 6-8 and there is no hit range. A position is checked in replace
    // mode too, as the row with "top" shows, but a valid one changes nothing.
    QTest::newRow("replace with the current body is skipped, a valid position has no effect")
        << kSource << QJsonObject{{"block", "MainWhile"}, {"mode", "replace"}, {"code", "    run();"}, {"position", "begin"}}
        << none << Skipped("replace", "block MainWhile content already identical (replace mode)", Range(6, 8))
        << kSource;
    // The code splits into an empty line, a blank one, the tab line and more blank ones. Only the
    // tab line stays: its leading tab is indentation and is kept, while the two blanks and the CR
    // behind it go.
    QTest::newRow("code lines: blank lines around dropped, tab kept, blanks and CR behind dropped")
        << kSource << QJsonObject{{"block", "Includes"}, {"code", "\n  \n\tfoo();  \r\n \t\n"}} << none
        << Applied("append", includesBlock + "+ \tfoo();\n" + includesEnd, Range(3, 3), Range(2, 4))
        << QByteArray(kSource).replace("Includes */\r\n/*", "Includes */\r\n\tfoo();\r\n/*");
    // The key is trimmed to "k1" before it is written. Blank code is accepted here because the key
    // line is something to inject; without a key the same kind of code is refused further down.
    QTest::newRow("blank code with a key injects the key line alone")
        << kSource << QJsonObject{{"block", "Includes"}, {"code", " \n\t"}, {"idempotentKey", "  k1 "}} << none
        << Applied("append", includesBlock + "+ // idempotentKey=k1\n" + includesEnd, Range(3, 3), Range(2, 4))
        << QByteArray(kSource).replace("Includes */\r\n/*", "Includes */\r\n// idempotentKey=k1\r\n/*");
    // The whole file is written back with CRLF, so lines outside the block change as well. The
    // diff shows only the injected line and its neighbours.
    QTest::newRow("LF file comes back with CRLF, the last line too")
        << QByteArray("a\n/* USER CODE BEGIN X */\n/* USER CODE END X */\nb\n")
        << QJsonObject{{"block", "X"}, {"code", "c"}} << none
        << Applied("append", "  /* USER CODE BEGIN X */\n+ c\n  /* USER CODE END X */\n", Range(3, 3), Range(2, 4))
        << QByteArray("a\r\n/* USER CODE BEGIN X */\r\nc\r\n/* USER CODE END X */\r\nb\r\n");
    QTest::newRow("byte-order mark dropped, written back as UTF-8 without it")
        << QByteArray("\xEF\xBB\xBF/* USER CODE BEGIN X */\r\n/* USER CODE END X */")
        << QJsonObject{{"block", "X"}, {"code", "// \xC3\xA9"}} << none
        << Applied("append", "  /* USER CODE BEGIN X */\n+ // \u00e9\n  /* USER CODE END X */\n", Range(2, 2), Range(1, 3))
        << QByteArray("/* USER CODE BEGIN X */\r\n// \xC3\xA9\r\n/* USER CODE END X */\r\n");
    QTest::newRow("an end marker of another name does not close the block")
        << QByteArray("/* USER CODE BEGIN A */\n/* USER CODE END B */\n/* USER CODE END A */\n")
        << QJsonObject{{"block", "A"}, {"code", "x"}} << none
        << Applied("append", "  /* USER CODE END B */\n+ x\n  /* USER CODE END A */\n", Range(3, 3), Range(1, 4))
        << QByteArray("/* USER CODE BEGIN A */\r\n/* USER CODE END B */\r\nx\r\n/* USER CODE END A */\r\n");
    // The second block gets no code; its lines merely take on the CRLF ends of the rewritten file.
    QTest::newRow("two blocks of one name: the first")
        << QByteArray("/* USER CODE BEGIN X */\n/* USER CODE END X */\n/* USER CODE BEGIN X */\n/* USER CODE END X */\n")
        << QJsonObject{{"block", "X"}, {"code", "x"}} << none
        << Applied("append", "  /* USER CODE BEGIN X */\n+ x\n  /* USER CODE END X */\n", Range(2, 2), Range(1, 3))
        << QByteArray("/* USER CODE BEGIN X */\r\nx\r\n/* USER CODE END X */\r\n/* USER CODE BEGIN X */\r\n"
                      "/* USER CODE END X */\r\n");
    QTest::newRow("code from a file")
        << kSource << QJsonObject{{"block", "Includes"}} << QByteArray("int y;\r\n")
        << Applied("append", includesBlock + "+ int y;\n" + includesEnd, Range(3, 3), Range(2, 4), "UTF-8", "codePath")
        << QByteArray(kSource).replace("Includes */\r\n/*", "Includes */\r\nint y;\r\n/*");
    // If the mark were kept, it would end up in the middle of the target file, in front of "int
    // y;".
    QTest::newRow("code file with a byte-order mark")
        << kSource << QJsonObject{{"block", "Includes"}} << QByteArray("\xEF\xBB\xBFint y;")
        << Applied("append", includesBlock + "+ int y;\n" + includesEnd, Range(3, 3), Range(2, 4), "UTF-8", "codePath")
        << QByteArray(kSource).replace("Includes */\r\n/*", "Includes */\r\nint y;\r\n/*");

    const QByteArray overlapping = "/* USER CODE BEGIN X */\na();\na();\na();\nb();\n/* USER CODE END X */\n";
    // White space around a line does not count in the comparison, so the indented second code line
    // still matches. A skipped call writes nothing, which is why this file keeps its LF ends.
    QTest::newRow("code found behind a partial match of itself, guards a search that skips past it")
        << overlapping << QJsonObject{{"block", "X"}, {"code", "a();\n  a();\nb();"}} << none
        << Skipped("append", "identical text already exists in block X (lines 3-5)", Range(1, 6), Range(3, 5))
        << overlapping;
    // The NUL is added as a char because a string literal converted to QByteArray stops at the
    // first NUL. Were the file taken for GBK, the answer would name another encoding and the
    // accented letter would not be written as C3 A9.
    QTest::newRow("UTF-8 holding a NUL stays UTF-8, guards writing the code as GBK")
        << QByteArray("a") + '\0' + "b\n/* USER CODE BEGIN X */\n/* USER CODE END X */\n"
        << QJsonObject{{"block", "X"}, {"code", "// \xC3\xA9"}} << none
        << Applied("append", "  /* USER CODE BEGIN X */\n+ // \u00e9\n  /* USER CODE END X */\n", Range(3, 3), Range(2, 4))
        << QByteArray("a") + '\0' + "b\r\n/* USER CODE BEGIN X */\r\n// \xC3\xA9\r\n/* USER CODE END X */\r\n";
    QTest::newRow("code file holding a NUL is read whole")
        << kSource << QJsonObject{{"block", "Includes"}} << QByteArray("a") + '\0' + "b\nc"
        << Applied("append", includesBlock + "+ a" + QChar(0) + "b\n+ c\n" + includesEnd, Range(3, 4), Range(2, 5),
                   "UTF-8", "codePath")
        << QByteArray(kSource).replace("Includes */\r\n/*", QByteArray("Includes */\r\na") + '\0' + "b\r\nc\r\n/*");
    // inject() puts the real path in place of "{file}", since the folder is not known when the
    // rows are built.
    const QString mismatch = "ENCODING_MISMATCH: file {file} is UTF-8-encoded but the code to inject contains characters "
                             "not representable in UTF-8; file left unchanged";
    // Half of a surrogate pair has no UTF-8 form, so the code cannot be stored as sent. The call
    // is refused before the file or a backup is written.
    QTest::newRow("a lone surrogate in the code, guards writing \"?\" for it")
        << kSource << QJsonObject{{"block", "Includes"}, {"code", QString("int x; // ") + QChar(0xD800)}} << none
        << Error(-32000, mismatch) << kSource;
    // The key line is encoded along with the code and has to pass the same check. A key stored in
    // altered form would not be found by the next call, which would then inject the code again.
    QTest::newRow("a lone surrogate in the key, guards a key that never matches again")
        << kSource << QJsonObject{{"block", "Includes"}, {"code", "int x;"}, {"idempotentKey", QString(QChar(0xDC00))}}
        << none << Error(-32000, mismatch) << kSource;

    // Listing.
    const QByteArray odd = "/* user code begin Includes */\n/*USER CODE END\tIncludes*/\n"
                           "/* USER CODE BEGIN  Open */\n";
    // "Open" has no end marker and is left out of the list. The answer has no "applied" key, so
    // inject() takes the branch that also checks that no backup folder was made.
    QTest::newRow("list: keywords in lower case, a tab and no blanks inside the comment")
        << odd << QJsonObject{{"mode", "list"}} << none
        << QJsonObject{{"file", "{file}"},
                       {"encoding", "UTF-8"},
                       {"blocks", QJsonArray{QJsonObject{{"name", "Includes"}, {"beginLine", 1}, {"endLine", 2}}}}}
        << odd;

    // Refusals; the file stays as it was.
    QTest::newRow("no file") << kSource << QJsonObject{{"file", ""}} << none
                             << Error(-32602, "Missing required parameter: file") << kSource;
    QTest::newRow("relative file") << kSource << QJsonObject{{"file", "src\\main.c"}} << none
                                   << Error(-32602, "Invalid file: must be an absolute path (received: src\\main.c)")
                                   << kSource;
    QTest::newRow("missing file") << kSource << QJsonObject{{"file", "{dir}/none.c"}} << none
                                  << Error(-32602, "File not found: {dir}/none.c (file must be an absolute path; verify it exists)")
                                  << kSource;
    // The message shows the mode as normalized, "insert" and not " Insert".
    QTest::newRow("mode not allowed") << kSource << QJsonObject{{"mode", " Insert"}, {"block", "X"}} << none
                                      << Error(-32602, "Invalid mode: insert; allowed: append, replace, list")
                                      << kSource;
    QTest::newRow("no block") << kSource << QJsonObject{{"code", "x"}} << none
                              << Error(-32602, "Missing required parameter: block (or mode=list)") << kSource;
    // The non-null code file makes inject() add "codePath" beside the "code" given here. kSource
    // has no block X, so the row also shows that this refusal comes before the block is looked up.
    QTest::newRow("code and codePath") << kSource << QJsonObject{{"block", "X"}, {"code", "x"}} << QByteArray("y")
                                       << Error(-32602, "Provide either code or codePath, not both") << kSource;
    QTest::newRow("relative codePath") << kSource << QJsonObject{{"block", "X"}, {"codePath", "c.txt"}} << none
                                       << Error(-32602, "Invalid codePath: must be an absolute path (received: c.txt)")
                                       << kSource;
    QTest::newRow("missing codePath") << kSource << QJsonObject{{"block", "X"}, {"codePath", "{dir}/none.txt"}} << none
                                      << Error(-32602, "codePath file not found: {dir}/none.txt") << kSource;
    // A code file of zero bytes counts as no code at all and gets the same message as a call with
    // neither argument.
    QTest::newRow("empty code file") << kSource << QJsonObject{{"block", "X"}} << QByteArray("")
                                     << Error(-32602, "Missing required parameter: code (or codePath)") << kSource;
    // Unlike the mode, the position is compared exactly as sent, so "End" is not taken for "end".
    QTest::newRow("position with a capital") << kSource << QJsonObject{{"block", "X"}, {"code", "x"}, {"position", "End"}}
                                             << none << Error(-32602, "Invalid position: End (expected begin|end)")
                                             << kSource;
    QTest::newRow("position checked in replace mode too")
        << kSource << QJsonObject{{"block", "X"}, {"code", "x"}, {"mode", "replace"}, {"position", "top"}} << none
        << Error(-32602, "Invalid position: top (expected begin|end)") << kSource;
    // Block names are case-sensitive although the marker keywords are not. The message lists the
    // blocks in file order, so that the client can correct the name.
    QTest::newRow("block name in another letter case")
        << kSource << QJsonObject{{"block", "includes"}, {"code", "x"}} << none
        << Error(-32602, "USER CODE block not found: includes; available blocks: Includes, MainWhile (mode=list)")
        << kSource;
    // Without an end marker of its own, A is neither found nor offered among the available blocks;
    // only C is.
    QTest::newRow("block whose end marker names another is not found")
        << QByteArray("/* USER CODE BEGIN C */\n/* USER CODE END C */\n/* USER CODE BEGIN A */\nx\n/* USER CODE END B */\n")
        << QJsonObject{{"block", "A"}, {"code", "y"}} << none
        << Error(-32602, "USER CODE block not found: A; available blocks: C (mode=list)")
        << QByteArray("/* USER CODE BEGIN C */\n/* USER CODE END C */\n/* USER CODE BEGIN A */\nx\n/* USER CODE END B */\n");
    QTest::newRow("only blank code lines") << kSource << QJsonObject{{"block", "Includes"}, {"code", "\n \n\t"}} << none
                                           << Error(-32602, "code has no non-blank lines to inject") << kSource;

    // The key is written into a single "//" comment line. Both rules keep it there: a line break
    // would turn the rest of the key into code, and a backslash at the end would pull the next
    // source line into the comment.
    const QString badKey = "Invalid idempotentKey: must be one line and must not end in a backslash";
    QTest::newRow("key with a line break, guards the split key")
        << kSource << QJsonObject{{"block", "Includes"}, {"code", "x"}, {"idempotentKey", "a\nb"}} << none
        << Error(-32602, badKey) << kSource;
    // The blank behind the backslash is there on purpose: the key is trimmed before it is written,
    // so the check has to look at the trimmed text.
    QTest::newRow("key ending in a backslash, guards the comment running on")
        << kSource << QJsonObject{{"block", "Includes"}, {"code", "x"}, {"idempotentKey", "dir\\ "}} << none
        << Error(-32602, badKey) << kSource;
    // kSource has no block "None", yet the answer is about the key. A lone CR counts as a line
    // break too.
    QTest::newRow("key checked before the block is searched")
        << kSource << QJsonObject{{"block", "None"}, {"code", "x"}, {"idempotentKey", "a\rb"}} << none
        << Error(-32602, badKey) << kSource;
    QTest::newRow("code holding the block's end marker, guards the early end")
        << kSource << QJsonObject{{"block", "Includes"}, {"code", "x();\n/* USER CODE END Includes */\ny();"}} << none
        << Error(-32602, "code must not contain USER CODE markers (line 2)") << kSource;
    QTest::newRow("code holding a start marker only the generator reads, guards the regeneration")
        << kSource << QJsonObject{{"block", "Includes"}, {"code", "\n\nx(); // USER CODE BEGIN Extra */"}} << none
        << Error(-32602, "code must not contain USER CODE markers (line 1)") << kSource;
    QTest::newRow("key line holding a marker, checked before the block is searched")
        << kSource
        << QJsonObject{{"block", "None"}, {"code", "x"}, {"idempotentKey", "/* user code end Includes */"}} << none
        << Error(-32602, "code must not contain USER CODE markers (line 2)") << kSource;
}

// Runs one row: writes the file, fills in the paths, makes the call, then compares the answer and
// the file's bytes. Rows that must not write are also checked for the absence of a backup folder.
void TstUserCodeTools::inject()
{
    QFETCH(QByteArray, before);
    QFETCH(QJsonObject, args);
    QFETCH(QByteArray, codeFile);
    QFETCH(QJsonObject, expected);
    QFETCH(QByteArray, after);

    QVERIFY(WriteAll(file, before));
    // Takes its text by value because QString::replace() changes the string it is called on.
    const auto fill = [this](QString text) { return text.replace("{file}", file).replace("{dir}", dir->path()); };
    // A row that leaves "file" out gets the real path. One that sets it keeps its own value, even
    // an empty string, so that bad paths reach the tool.
    if (!args.contains("file"))
        args.insert("file", file);
    else
        args.insert("file", fill(args.value("file").toString()));
    if (args.contains("codePath"))
        args.insert("codePath", fill(args.value("codePath").toString()));
    // isNull() and not isEmpty(), so that a row can ask for an empty code file.
    if (!codeFile.isNull()) {
        QVERIFY(WriteAll(dir->filePath("code.txt"), codeFile));
        args.insert("codePath", dir->filePath("code.txt"));
    }
    // Going through the JSON text fills the placeholders at any depth, such as in the message
    // inside "error". The path lands in that text unescaped, so it must not hold characters that
    // JSON escapes.
    expected = QJsonDocument::fromJson(fill(JsonObjectToText(expected)).toUtf8()).object();

    QJsonObject answer = Call("inject-user-code", args);
    if (answer.value("applied").toBool()) {
        const QString backupDir = dir->path() + "/.backup/";
        // take() removes the key as it reads it, which leaves an answer that can be compared whole
        // with Applied().
        QCOMPARE(answer.take("backupDir").toString(), backupDir);
        const QString backup = answer.take("backupFile").toString();
        QVERIFY2(backup.startsWith(backupDir + "main.c.") && backup.endsWith(".bak"), qPrintable(backup));
        // The backup holds the original bytes, with their LF ends and byte-order mark, and not the
        // normalized text.
        QCOMPARE(ReadAll(backup), before);
    } else {
        QVERIFY(!QFileInfo::exists(dir->filePath(".backup")));
    }
    QCOMPARE(answer, expected);
    QCOMPARE(ReadAll(file), after);
}

// "%1" in the messages stands for the path of the odd entry, which the test fills in.
void TstUserCodeTools::fileRefusals_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("file: a folder") << "file" << "folder" << "Invalid file: not a regular file: %1";
    // Opening a FIFO for reading blocks until a writer appears, so the kind of file has to be
    // checked before it is opened.
    QTest::newRow("file: a FIFO, guards the hang") << "file" << "fifo" << "Invalid file: not a regular file: %1";
    QTest::newRow("file: a link to a folder") << "file" << "link" << "Invalid file: not a regular file: %1";
    QTest::newRow("file: over 16 MiB, guards the message the transport drops")
        << "file" << "large" << "Invalid file: larger than 16 MiB: %1";
    QTest::newRow("codePath: a folder") << "codePath" << "folder" << "Invalid codePath: not a regular file: %1";
    QTest::newRow("codePath: a FIFO, guards the hang") << "codePath" << "fifo" << "Invalid codePath: not a regular file: %1";
    QTest::newRow("codePath: over 16 MiB") << "codePath" << "large" << "Invalid codePath: larger than 16 MiB: %1";
}

// Makes an entry called "odd" of the given kind and passes it as one argument. main.c is valid
// throughout and must come out unchanged.
void TstUserCodeTools::fileRefusals()
{
    QFETCH(QString, argument);
    QFETCH(QString, kind);
    QFETCH(QString, message);

    const QString odd = dir->filePath("odd");
    if (kind == "folder") {
        QVERIFY(QDir().mkdir(odd));
    } else if (kind == "fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(odd).constData(), 0600), 0);
    } else if (kind == "link") {
        QVERIFY(QDir().mkdir(dir->filePath("folder")));
        // The link itself is not a folder but its target is, so the check has to follow the link.
        QVERIFY(QFile::link(dir->filePath("folder"), odd));
    } else {
        QFile large(odd);
        QVERIFY(large.open(QIODevice::WriteOnly));
        // One byte over the limit, 16777217 in all. resize() sets the size without the test having
        // to write that much data.
        QVERIFY(large.resize(16 * 1024 * 1024 + 1));
    }
    QVERIFY(WriteAll(file, kSource));
    // No code is given, so for "file" the refusal has to come before the check for missing code.
    // For "codePath" the valid main.c stays in "file", and only the code file can be at fault.
    QJsonObject args{{"file", file}, {"block", "Includes"}};
    args.insert(argument, odd);
    QCOMPARE(Call("inject-user-code", args), Error(-32602, message.arg(odd)));
    // Listing reads the same file and must refuse it with the same message. It is not tried for
    // "codePath", which plays no part in listing.
    if (argument == "file")
        QCOMPARE(Call("list-blocks", args), Error(-32602, message.arg(odd)));
    QCOMPARE(ReadAll(file), kSource);
}

void TstUserCodeTools::controlCharactersInPaths_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("tail");
    // The NUL is built from a QChar because a string literal would end at it.
    QTest::newRow("a NUL in file, guards editing the file the name stops at") << "file" << QString(QChar(0)) + ".txt";
    QTest::newRow("a line break in codePath") << "codePath" << "\nx";
}

// The name with the control character is refused whole; the file it starts with stays as it was.
void TstUserCodeTools::controlCharactersInPaths()
{
    QFETCH(QString, argument);
    QFETCH(QString, tail);
    QVERIFY(WriteAll(file, kSource));
    // For the NUL row this is "main.c", NUL, ".txt". A system call that takes a C string would see
    // only main.c, which exists, so the wrong file would be edited without any error.
    const QString named = file + tail;
    QJsonObject args{{"file", file}, {"block", "Includes"}};
    if (argument == "file") {
        args.insert("file", named);
        args.insert("code", "int y;");
    } else {
        args.insert("codePath", named);
    }
    // Four hexadecimal digits in capitals: the NUL gives 0000, the line break 000A.
    const QString hex = QStringLiteral("%1").arg(tail.at(0).unicode(), 4, 16, QLatin1Char('0')).toUpper();
    // Characters count from 1, so the first one behind a path of n characters is n + 1. The first
    // arg() fills %1 and %2 together and leaves %3 for the position.
    QCOMPARE(Call("inject-user-code", args),
             Error(-32602, QStringLiteral("Invalid %1: holds the control character U+%2 (character %3)")
                               .arg(argument, hex)
                               .arg(file.size() + 1)));
    QCOMPARE(ReadAll(file), kSource);
    QVERIFY(!QFileInfo::exists(dir->filePath(".backup")));
}

// The calls build on each other: each expected range follows from the lines that earlier calls
// have added, so their order cannot be changed.
void TstUserCodeTools::repeatedCallsAreSkipped()
{
    QVERIFY(WriteAll(file, kSource));
    const QJsonObject append{{"file", file}, {"block", "MainWhile"}, {"code", "    a();\n    b();"}};
    QJsonObject first = Call("inject-user-code", append);
    QVERIFY2(first.value("applied").toBool(), qPrintable(JsonObjectToText(first)));
    QCOMPARE(first.value("writtenRange").toObject(), Range(8, 9));
    const QByteArray once = ReadAll(file);

    // The same code, and the same with other white space around its lines: found where the first
    // call put it.
    const QJsonObject again = Call("inject-user-code", append);
    const QJsonObject skipped = Skipped("append", "identical text already exists in block MainWhile (lines 8-9)",
                                        Range(6, 10), Range(8, 9));
    QCOMPARE(again, skipped);
    QJsonObject respaced = append;
    // Blanks behind, tabs in front and extra empty lines at the end: none of it makes the code
    // count as new.
    respaced.insert("code", "a();  \n\t\tb();\n\n");
    QCOMPARE(Call("inject-user-code", respaced), skipped);
    QCOMPARE(ReadAll(file), once);

    // With a key the key line goes in last; the key alone then stops any later call, a replace too.
    QJsonObject keyed{{"file", file}, {"block", "Includes"}, {"code", "int k;"}, {"idempotentKey", "init-k"}};
    const QJsonObject withKey = Call("inject-user-code", keyed);
    QCOMPARE(withKey.value("writtenRange").toObject(), Range(3, 4));
    QVERIFY(ReadAll(file).contains("/* USER CODE BEGIN Includes */\r\nint k;\r\n// idempotentKey=init-k\r\n"));
    keyed.insert("mode", "replace");
    keyed.insert("code", "int other;");
    QCOMPARE(Call("inject-user-code", keyed),
             Skipped("replace", "idempotentKey=init-k already present in block Includes", Range(2, 5), Range(4, 4)));
    // Five calls so far, of which two wrote. The skipped ones leave no backup.
    QCOMPARE(BackupsIn(dir->path()).size(), 2);

    // "list-blocks" lists whatever mode the client sent.
    QCOMPARE(Call("list-blocks", QJsonObject{{"file", file}, {"mode", "append"}, {"block", "Includes"}, {"code", "x"}}),
             (QJsonObject{{"file", file},
                          {"encoding", "UTF-8"},
                          {"blocks", QJsonArray{QJsonObject{{"name", "Includes"}, {"beginLine", 2}, {"endLine", 5}},
                                                QJsonObject{{"name", "MainWhile"}, {"beginLine", 8}, {"endLine", 12}}}}}));
}

// The file is not valid UTF-8, so it is read as GBK and must be written back as GBK, with the
// injected text in that encoding too.
void TstUserCodeTools::gbkRoundTrip()
{
    const QString text = QString::fromUtf8("// 中文注释\r\n/* USER CODE BEGIN Includes */\r\n/* USER CODE END Includes */\r\n");
    QVERIFY(WriteAll(file, Gbk(text)));
    QCOMPARE(Call("list-blocks", {{"file", file}}).value("encoding").toString(), QStringLiteral("GBK"));

    const QJsonObject answer =
        Call("inject-user-code", {{"file", file}, {"block", "Includes"}, {"code", QString::fromUtf8("// 初始化")}});
    QVERIFY2(answer.value("applied").toBool(), qPrintable(JsonObjectToText(answer)));
    QCOMPARE(answer.value("encoding").toString(), QStringLiteral("GBK"));
    // Works on a copy of text, since replace() changes its string in place. The expected bytes are
    // encoded from the whole edited text.
    const QByteArray written = Gbk(QString(text).replace("Includes */\r\n/*", QString::fromUtf8("Includes */\r\n// 初始化\r\n/*")));
    QCOMPARE(ReadAll(file), written);

    // A character GBK cannot hold: nothing written, no backup taken.
    const QJsonObject refused =
        Call("inject-user-code", {{"file", file}, {"block", "Includes"}, {"code", QString::fromUtf8("// \U0001F600")}});
    QCOMPARE(refused, Error(-32000, QStringLiteral("ENCODING_MISMATCH: file %1 is GBK-encoded but the code to inject "
                                                   "contains characters not representable in GBK; file left unchanged")
                                        .arg(file)));
    QCOMPARE(ReadAll(file), written);
    // The one backup is from the successful call; the refused one added none.
    QCOMPARE(BackupsIn(dir->path()).size(), 1);
}

void TstUserCodeTools::undecodableFileIsLeftAlone()
{
    // Valid GBK around a lead byte without its second byte: decoding turns it into a replacement
    // character, and writing the text back would destroy it.
    const QByteArray bytes = Gbk(QString::fromUtf8("// 注释\r\n/* USER CODE BEGIN X */\r\n")) + "char c = '\x81';\r\n"
                             + "/* USER CODE END X */\r\n";
    QVERIFY(WriteAll(file, bytes));
    // Listing still works on such a file because it writes nothing back; only the injection is
    // refused.
    QCOMPARE(Call("list-blocks", {{"file", file}}).value("blocks").toArray().size(), 1);
    QCOMPARE(Call("inject-user-code", {{"file", file}, {"block", "X"}, {"code", "int y;"}}),
             Error(-32000, QStringLiteral("ENCODING_MISMATCH: file %1 does not decode losslessly as GBK; file left "
                                          "unchanged")
                               .arg(file)));
    QCOMPARE(ReadAll(file), bytes);
    QVERIFY(!QFileInfo::exists(dir->filePath(".backup")));

    // The same test holds for a code file.
    const QString code = dir->filePath("code.c");
    QVERIFY(WriteAll(code, "int c = '\x81';\n"));
    // The target is reset to clean UTF-8, so that the code file is the only possible reason for
    // the refusal. The code is now -32602, since the fault lies in an argument and not in the file
    // to edit.
    QVERIFY(WriteAll(file, kSource));
    QCOMPARE(Call("inject-user-code", {{"file", file}, {"block", "Includes"}, {"codePath", code}}),
             Error(-32602, QStringLiteral("codePath file does not decode losslessly: %1").arg(code)));
    QCOMPARE(ReadAll(file), kSource);
}

void TstUserCodeTools::threeInjectionsKeepEveryBackup()
{
    QVERIFY(WriteAll(file, kSource));
    // Starts with the original, and each call adds the content it left behind. Thus states.at(i)
    // is the file just before call i, which is what backups.at(i) must hold.
    QList<QByteArray> states{kSource};
    QStringList backups;
    for (int i = 0; i < 3; ++i) {
        const QJsonObject answer =
            Call("inject-user-code", {{"file", file}, {"block", "Includes"}, {"code", QStringLiteral("int v%1;").arg(i)}});
        QVERIFY2(answer.value("applied").toBool(), qPrintable(JsonObjectToText(answer)));
        backups << answer.value("backupFile").toString();
        states << ReadAll(file);
    }
    // The calls follow one another at once, so the backup names must differ even then; a repeated
    // name would overwrite a backup and lower the count.
    QCOMPARE(BackupsIn(dir->path()).size(), 3);
    // Each backup holds the file as it was before its own call.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(ReadAll(backups.at(i)), states.at(i));
}

void TstUserCodeTools::failedWriteKeepsFile_data()
{
    QTest::addColumn<bool>("lockFolder");
    QTest::newRow("folder takes no temporary file, guards the write in place") << true;
    QTest::newRow("write fails part-way, guards the cut-off file") << false;
}

// Makes the write fail in one of two ways and checks that the call reports it and that the file
// still has its old bytes.
void TstUserCodeTools::failedWriteKeepsFile()
{
    QFETCH(bool, lockFolder);
    const QString folder = dir->filePath("locked");
    QVERIFY(QDir().mkdir(folder));
    const QString path = folder + "/main.c";
    QVERIFY(WriteAll(path, kSource));
    // Other users may write the file itself, so writing in place would succeed in the locked
    // folder. The expected error then shows that the tool did not fall back to that.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::WriteOther));
    const QJsonObject args{{"file", path}, {"block", "Includes"}, {"code", "int x;"}};
    // Gives 0 when the answer is the expected error and 1 otherwise, because the helpers hand the
    // result back as an exit code.
    const auto call = [&]() {
        return Call("inject-user-code", args) == Error(-32000, "Failed to write file: " + path) ? 0 : 1;
    };
    int code = 0;
    if (lockFolder) {
        // QTemporaryDir makes its folder for the owner alone. Other users need the right to pass
        // through it, or the call would fail at finding the file and not at writing it.
        QVERIFY(QFile::setPermissions(dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                       | QFile::ReadOther | QFile::ExeOther));
        // Without write permission on the folder, neither a temporary file nor a backup folder can
        // be created beside main.c.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
        code = PwTest::ExitCodeUnprivileged(call);
        // Gives the owner write access again, so that the folder's content can be deleted when
        // init() discards the temporary folder.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    } else {
        // Below the file's size: the backup copy fails too, and the answer does not wait on it.
        code = PwTest::ExitCodeWithFileLimit(64, call);
    }
    QCOMPARE(code, 0);
    QCOMPARE(ReadAll(path), kSource);
}

void TstUserCodeTools::benchmarkLargeFile_data()
{
    QTest::addColumn<QString>("mode");
    QTest::newRow("list") << "list";
    QTest::newRow("replace, written with its backup") << "replace";
}

// A source of 50000 lines (about 2 MB) with a block in its middle.
void TstUserCodeTools::benchmarkLargeFile()
{
    QFETCH(QString, mode);
    QByteArray bytes;
    for (int i = 0; i < 25000; ++i)
        bytes += "    value_" + QByteArray::number(i) + " = compute(value_" + QByteArray::number(i) + ");\r\n";
    bytes += "/* USER CODE BEGIN Big */\r\n/* USER CODE END Big */\r\n";
    for (int i = 0; i < 25000; ++i)
        bytes += "    other_" + QByteArray::number(i) + " = compute(other_" + QByteArray::number(i) + ");\r\n";
    QVERIFY(WriteAll(file, bytes));
    // Counts on across the rounds of the benchmark, so the code alternates between "int round0;"
    // and "int round1;". A repeated body would be skipped as identical and the write would not be
    // measured. In list mode the code plays no part.
    int round = 0;
    QBENCHMARK {
        // Alternating bodies, so that every replace writes.
        const QJsonObject answer = Call("inject-user-code", {{"file", file},
                                                             {"mode", mode},
                                                             {"block", "Big"},
                                                             {"code", QStringLiteral("int round%1;").arg(round++ % 2)}});
        QVERIFY(answer.contains(mode == "list" ? "blocks" : "applied"));
    }
}

void TstUserCodeTools::benchmarkLargeInjection_data()
{
    QTest::addColumn<QString>("tool");
    QTest::newRow("inject 117 KB of code into a 117 KB file, with its backup and diff") << "inject-user-code";
    QTest::newRow("list-blocks on the result") << "list-blocks";
}

// A block of 30,000 short lines, and code of 13,350 lines that match them but for white space in
// front, and the last line: the search for the code in the block meets a near match at each of
// its lines. Both are 117 KB.
void TstUserCodeTools::benchmarkLargeInjection()
{
    QFETCH(QString, tool);
    const QByteArray bytes = "/* USER CODE BEGIN Big */\r\n" + QByteArray("x;\r\n").repeated(30000)
                             + "/* USER CODE END Big */\r\n";
    // The 13351 code lines can start at 16650 places in the 30000 body lines, and each start
    // matches 13350 lines before it fails at "y;". Comparing afresh from each start would take
    // about 222 million line comparisons.
    const QString code = QStringLiteral("      x;\n").repeated(13350) + QStringLiteral("      y;");
    // These two checks keep the sizes in line with the row's name if the line counts above are
    // changed.
    QCOMPARE(bytes.size() / 1024, 117);
    QCOMPARE(code.size() / 1024, 117);
    const QJsonObject inject{{"file", file}, {"block", "Big"}, {"code", code}};
    QVERIFY(WriteAll(file, bytes));
    // For the listing the code is injected once beforehand, outside the measured part.
    if (tool == "list-blocks")
        QVERIFY(Call("inject-user-code", inject).value("applied").toBool());
    // The file is reset in each round of the injection, and that write is part of the measured
    // time. Without it the second round would find the code already in the block and skip.
    QBENCHMARK {
        if (tool == "inject-user-code")
            WriteAll(file, bytes);
        const QJsonObject answer = Call(tool, tool == "list-blocks" ? QJsonObject{{"file", file}} : inject);
        QVERIFY(answer.contains(tool == "list-blocks" ? "blocks" : "applied"));
    }
}

PW_TEST_CORE_MAIN(TstUserCodeTools)
#include "tst_usercodetools.moc"
