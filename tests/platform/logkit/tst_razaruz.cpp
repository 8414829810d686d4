/*
 * Drives the process-wide logger through a real file in a temporary folder and judges it by
 * reading that file back. The first step points the log at the folder and opens it; later cases
 * add lines, bring them to the file by a level of 2 or more, by Flush or by waiting, and compare
 * the end of the file. They share one growing file, so several note its line count or size first
 * and look only at what follows. The last case shuts the logger for good, so a new case belongs
 * before it.
 */
#include "pwtest.h"
#include "razaruz.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <cstdlib>

// The logger is process-wide and Exitance is final, so the cases run in this order.
class TestRazAruz : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Reads the file anew on each call, so it shows only what has already left the logger's
    // memory. Skipping empty parts drops the piece after the final line break.
    QStringList Lines() const
    {
        QFile file(RazAruz::Instance()->FilePath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Set before InitLog, so that the file is opened in the temporary folder. The subfolder
        // does not exist yet; the logger has to make it.
        RazAruz::SetLogDirOverride(m_dir.path() + "/zqv-data");
        QVERIFY(RazAruz::Instance()->InitLog(33));
        QVERIFY(RazAruz::Instance()->FilePath().startsWith(m_dir.path() + "/zqv-data/"));
    }

    // First, while no line waits and no writer thread runs, so that the fork copies no lock.
    void exitWithoutEndLogKeepsTheLines()
    {
        // The child gets a copy of the stdout buffer and std::exit flushes it, so text still
        // waiting here would be printed twice.
        std::fflush(stdout);
        const int code = PwTest::ExitCodeWithFileLimit(1 << 30, [] {
            RazAruz::Instance()->AddLog(1, QStringLiteral("said just before exit"));
            // Neither Flush nor EndLog is called before the exit. The return below only gives the
            // lambda its int result.
            std::exit(7);
            return 0;
        });
        QCOMPARE(code, 7);
        // A lost line would give 0 here, and one written by both processes 2.
        QVERIFY(Lines().filter("said just before exit").size() == 1);
    }

    void levelsWrittenByName_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("name");
        // True where the line must be in the file when AddLog returns.
        QTest::addColumn<bool>("atOnce");
        QTest::newRow("debug, within a moment") << 0 << "[DEBUG]" << false;
        QTest::newRow("info, within a moment") << 1 << "[INFO]" << false;
        QTest::newRow("warning, at once") << 2 << "[WARNING]" << true;
        QTest::newRow("critical, at once") << 3 << "[CRITICAL]" << true;
        QTest::newRow("fatal, at once") << 4 << "[FATAL]" << true;
    }
    void levelsWrittenByName()
    {
        QFETCH(int, level);
        QFETCH(QString, name);
        QFETCH(bool, atOnce);
        const QString text = QString("level line %1").arg(level);
        RazAruz::Instance()->AddLog(level, text);
        const auto written = [&] {
            // With no lines the index is -1 and value() gives an empty string, where last() would
            // assert.
            const QString last = Lines().value(Lines().size() - 1);
            return last.contains(name) && last.endsWith(text);
        };
        if (atOnce)
            QVERIFY(written());
        else
            QTRY_VERIFY(written()); // nobody writes again: the log's own writer does
    }

    void warningTakesTheWaitingLinesAlong()
    {
        const int before = Lines().size();
        RazAruz::Instance()->AddLog(1, QStringLiteral("step one"));
        RazAruz::Instance()->AddLog(0, QStringLiteral("step two"));
        RazAruz::Instance()->AddLog(2, QStringLiteral("it failed"));
        // The info and debug lines may still wait in memory when the warning comes, yet all three
        // must be there without a Flush, in the order of the calls.
        const QStringList lines = Lines().mid(before);
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines.at(0).endsWith("step one") && lines.at(1).endsWith("step two") && lines.at(2).endsWith("it failed"));
    }

    void textIsNeverAFormat()
    {
        // Taken as a format, %s and %n would reach for arguments that were not passed. The Chinese
        // characters check the UTF-8 output.
        const QString text = "MCP call begin tool=x args={\"a\":\"100% %s %n %d\"} 中文";
        RazAruz::Instance()->AddLog(1, text);
        RazAruz::Instance()->Flush();
        QVERIFY(Lines().last().endsWith(text));
    }

    void printfForm()
    {
        // A plain literal with arguments selects the printf overload; level 2 makes a Flush
        // unnecessary.
        RazAruz::Instance()->AddLog(2, "port=%d name=%s", 9125, "pinwright");
        QVERIFY(Lines().last().endsWith("port=9125 name=pinwright"));
    }

    void everyLineCarriesThePrefix_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("bodies");
        QTest::newRow("one line") << "one" << QStringList{"one"};
        QTest::newRow("two lines, guards a bare second line") << "first\nsecond" << QStringList{"first", "second"};
        QTest::newRow("CR LF") << "first\r\nsecond" << QStringList{"first", "second"};
        QTest::newRow("empty line inside") << "a\n\nb" << QStringList{"a", "", "b"};
        QTest::newRow("final line break adds no line") << "tail\n" << QStringList{"tail"};
    }
    void everyLineCarriesThePrefix()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, bodies);
        // A byte offset for the seek below. Nothing older is still waiting, since the case before
        // and each row end with a level 2 line.
        const qint64 before = QFileInfo(RazAruz::Instance()->FilePath()).size();
        RazAruz::Instance()->AddLog(2, text);
        QFile read(RazAruz::Instance()->FilePath());
        QVERIFY(read.open(QIODevice::ReadOnly));
        QVERIFY(read.seek(before));
        // Empty parts are kept here, unlike in Lines(), so a bare empty line would show. "a\n\nb"
        // gives three prefixed lines and a last empty piece, four in all.
        const QStringList lines = QString::fromUtf8(read.readAll()).split('\n');
        QCOMPARE(lines.size(), bodies.size() + 1); // the file ends with a line break
        // The process id before the thread tells apart two programs writing one daily file.
        const QRegularExpression prefix(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} \\[WARNING\\] \\[%1:[0-9a-f]+\\] (.*)$")
                                            .arg(QCoreApplication::applicationPid()));
        for (int i = 0; i < bodies.size(); ++i) {
            const auto m = prefix.match(lines.at(i));
            QVERIFY2(m.hasMatch(), qPrintable(lines.at(i)));
            QCOMPARE(m.captured(1), bodies.at(i));
        }
    }

    void timeIsLocalTime()
    {
        const QDateTime before = QDateTime::currentDateTime().addMSecs(-1);
        RazAruz::Instance()->AddLog(1, QStringLiteral("clock"));
        RazAruz::Instance()->Flush();
        const QDateTime after = QDateTime::currentDateTime().addMSecs(1);
        // The stamp fills the first 23 characters and is parsed as local time, so one in UTC would
        // miss the range wherever the zone differs.
        const QDateTime stamp = QDateTime::fromString(Lines().last().left(23), QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
        QVERIFY2(stamp.isValid() && stamp >= before && stamp <= after, qPrintable(Lines().last()));
    }

    void twoThreadsAtOnce()
    {
        const int before = Lines().size();
        constexpr int kPerThread = 2000;
        auto writer = [](char tag) {
            return QThread::create([tag] {
                for (int i = 0; i < kPerThread; ++i) {
                    // Alternates the two overloads, so that both run against each other.
                    if (i % 2)
                        RazAruz::Instance()->AddLog(1, QString("thread %1 line %2").arg(tag).arg(i));
                    else
                        RazAruz::Instance()->AddLog(1, "thread %c line %d", tag, i);
                }
            });
        };
        QScopedPointer<QThread> a(writer('A')), b(writer('B'));
        a->start();
        b->start();
        QVERIFY(a->wait(20000));
        QVERIFY(b->wait(20000));
        RazAruz::Instance()->Flush();
        const QStringList lines = Lines().mid(before);
        QCOMPARE(lines.size(), 2 * kPerThread);
        const QRegularExpression whole("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} \\[INFO\\] \\[\\d+:[0-9a-f]+\\] thread ([AB]) line (\\d+)$");
        int next[2] = {0, 0};
        for (const QString &line : lines) {
            const auto m = whole.match(line);
            QVERIFY2(m.hasMatch(), qPrintable("torn or mixed line: " + line));
            const int t = m.captured(1) == "A" ? 0 : 1;
            // Lines A 0, B 0, A 1 take next from {0, 0} to {2, 1}; a lost, doubled or swapped line
            // breaks the count.
            QCOMPARE(m.captured(2).toInt(), next[t]++); // each thread's lines in its own order
        }
    }

    void afterExitanceIsHarmless()
    {
        std::atomic<bool> stop{false};
        // Qt may still log from another thread while the program shuts the log.
        QScopedPointer<QThread> late(QThread::create([&] {
            while (!stop)
                RazAruz::Instance()->AddLog(0, QStringLiteral("late"));
        }));
        late->start();
        // Gives the other thread time to be logging when the shutdown begins.
        QTest::qWait(20);
        RazAruz::Instance()->AddLog(1, QStringLiteral("pinwright exit"));
        RazAruz::Instance()->EndLog();
        RazAruz::Exitance();
        // Taken while the other thread still logs, so any line written after Exitance makes the
        // later comparison fail.
        const QStringList closed = Lines();
        stop = true;
        // The thread uses stop by reference and must end before this function returns.
        QVERIFY(late->wait(5000));
        RazAruz::Instance()->AddLog(1, QStringLiteral("after exit"));
        RazAruz::Instance()->AddLog(1, "after exit %d", 1);
        QVERIFY(!RazAruz::Instance()->InitLog(33));
        QCOMPARE(Lines(), closed);
        QVERIFY(closed.filter("pinwright exit").size() == 1);
    }
};

PW_TEST_CORE_MAIN(TestRazAruz)
#include "tst_razaruz.moc"
