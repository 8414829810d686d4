#include "chipmodel.h"
#include "pwtest.h"

class TstChipModel : public QObject
{
    Q_OBJECT
private slots:
    void loadsFixture();
};

void TstChipModel::loadsFixture()
{
    QList<SeriesModel *> list;
    SeriesModel::LoadSerieses(list);
    QVERIFY2(ChipDb::LoadErrors().isEmpty(), qPrintable(ChipDb::LoadErrors().join('\n')));
    QVERIFY(!list.isEmpty());
    MCUModel *m = list.first()->mcus.value(0);
    QVERIFY(m);
    QCOMPARE(m->FindGPIOsByIndex(2).size(), 2);
}

PW_TEST_CORE_MAIN(TstChipModel)
#include "tst_chipmodel.moc"
