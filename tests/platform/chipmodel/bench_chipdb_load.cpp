// Time to read and check the whole shipped database (the start-up load). Prints the figure;
// asserts nothing about time.
#include "chipmodel.h"
#include "pwtest.h"

#include <QElapsedTimer>

class BenchChipDbLoad : public QObject
{
    Q_OBJECT
private slots:
    void loadAllSeries();
};

void BenchChipDbLoad::loadAllSeries()
{
    const QString dir = ChipDb::DatabaseDir();
    int count = 0;
    QBENCHMARK {
        QStringList errors;
        const QList<SeriesModel *> list = ChipDb::LoadDatabase(dir, &errors);
        count = list.size();
        for (SeriesModel *s : list) {
            qDeleteAll(s->mcus);
            delete s;
        }
    }
    QCOMPARE(count, 10);
}

PW_TEST_CORE_MAIN(BenchChipDbLoad)
#include "bench_chipdb_load.moc"
