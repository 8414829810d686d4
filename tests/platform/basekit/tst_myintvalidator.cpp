/*
 * Fixes how MyIntValidator grades text against a bottom and a top bound, first by direct calls
 * from a table and then through a QLineEdit. A number outside the range is Invalid at once unless
 * more digits could still bring it inside, and that is what lets the line edit drop the offending
 * key.
 */
#include "myintvalidator.h"
#include "pwtest.h"

#include <QLineEdit>

// QFETCH and addColumn need the state type known to Qt's meta-type system.
Q_DECLARE_METATYPE(QValidator::State)

class TestMyIntValidator : public QObject
{
    Q_OBJECT
private slots:
    void validate_data()
    {
        QTest::addColumn<int>("bottom");
        QTest::addColumn<int>("top");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QValidator::State>("state");
        QTest::newRow("empty is partial") << -100 << 100 << "" << QValidator::Intermediate;
        QTest::newRow("lone minus with negative range") << -100 << 100 << "-" << QValidator::Intermediate;
        QTest::newRow("lone minus with positive range") << 0 << 100 << "-" << QValidator::Invalid;
        QTest::newRow("in range") << -100 << 100 << "42" << QValidator::Acceptable;
        QTest::newRow("negative in range") << -100 << 100 << "-42" << QValidator::Acceptable;
        QTest::newRow("bounds included") << -100 << 100 << "-100" << QValidator::Acceptable;
        QTest::newRow("above top refused outright") << -100 << 100 << "101" << QValidator::Invalid;
        QTest::newRow("below bottom refused outright") << -100 << 100 << "-101" << QValidator::Invalid;
        QTest::newRow("prefix of an allowed number") << 10 << 100 << "1" << QValidator::Intermediate;
        // With 10 to 100, a 1 can still grow into 10, but a leading zero is not accepted as the
        // start of 010.
        QTest::newRow("zero cannot grow into range") << 10 << 100 << "0" << QValidator::Invalid;
        QTest::newRow("letters") << 0 << 100 << "1a" << QValidator::Invalid;
        QTest::newRow("too many digits") << 0 << 100 << "99999999999" << QValidator::Invalid;
        QTest::newRow("top at int max") << 0 << INT_MAX << "2147483647" << QValidator::Acceptable;
        // One more than INT_MAX: it has to be seen as an overflow, not wrapped to a negative
        // number.
        QTest::newRow("past int max") << 0 << INT_MAX << "2147483648" << QValidator::Invalid;
    }
    void validate()
    {
        QFETCH(int, bottom);
        QFETCH(int, top);
        QFETCH(QString, input);
        QFETCH(QValidator::State, state);
        MyIntValidator v;
        v.setBottom(bottom);
        v.setTop(top);
        // validate takes the cursor position by reference, so it needs a variable.
        int pos = input.size();
        QCOMPARE(v.validate(input, pos), state);
    }

    void typingStopsAtTheRange()
    {
        QLineEdit edit;
        auto *v = new MyIntValidator(&edit);
        v->setBottom(-500);
        v->setTop(500);
        edit.setValidator(v);
        QTest::keyClicks(&edit, "-5009");
        QCOMPARE(edit.text(), QString("-500")); // the 9 was refused
        edit.clear();
        QTest::keyClicks(&edit, "600");
        // 6 and 60 fit under 500, while 600 does not, so the last key is dropped.
        QCOMPARE(edit.text(), QString("60"));
        edit.setText("9999"); // set by the program: not checked
        QCOMPARE(edit.text(), QString("9999"));
    }
};

PW_TEST_MAIN(TestMyIntValidator)
#include "tst_myintvalidator.moc"
