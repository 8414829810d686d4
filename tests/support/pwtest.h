#pragma once

#include <QApplication>
#include <QString>
#include <QtTest>

namespace PwTest {

// Pins what results may not depend on: a private HOME and settings file, the offscreen
// platform, a fixed hash seed and a known font. Called before the application object exists.
void PrepareEnvironment();
// After the application object exists.
void PrepareApplication();
// Folder for PNGs and other files a person may look at after the run.
QString OutputDir();

} // namespace PwTest

// Like QTEST_MAIN, through the shared environment set-up.
#define PW_TEST_MAIN(TestObject)                                                                                       \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        PwTest::PrepareEnvironment();                                                                                  \
        QApplication::setAttribute(Qt::AA_Use96Dpi, true);                                                             \
        QApplication app(argc, argv);                                                                                  \
        PwTest::PrepareApplication();                                                                                  \
        TestObject tc;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }

// For tests that need no widgets.
#define PW_TEST_CORE_MAIN(TestObject)                                                                                  \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        PwTest::PrepareEnvironment();                                                                                  \
        QCoreApplication app(argc, argv);                                                                              \
        TestObject tc;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }
