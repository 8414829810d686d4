// The kfifo ring buffer of generated projects, built for the host: every row runs a sequence of
// puts and gets against a plain queue of the same capacity.
#include "kfifo.h"
#include "pwtest.h"

#include <deque>
#include <vector>

namespace {

// One step: a put (positive count) or a get (negative count) of that many bytes.
using Steps = std::vector<int>;

} // namespace

Q_DECLARE_METATYPE(Steps)

class TstKfifo : public QObject
{
    Q_OBJECT

private slots:
    void matchesQueue_data();
    void matchesQueue();
    void nullBufferHoldsNothing();
};

void TstKfifo::matchesQueue_data()
{
    QTest::addColumn<unsigned>("size");
    QTest::addColumn<Steps>("steps");

    QTest::newRow("empty: get gives nothing") << 8u << Steps{-1, -8};
    QTest::newRow("put then get in order") << 8u << Steps{5, -3, -2, -1};
    QTest::newRow("full: put stops at the size") << 8u << Steps{6, 6, 1, -8, -1};
    QTest::newRow("exactly full, then one more") << 8u << Steps{8, 1, -8};
    QTest::newRow("wrap-around within a put and a get") << 8u << Steps{6, -5, 6, -7, 3, -3};
    QTest::newRow("wrap-around many times") << 5u << Steps{3, -2, 3, -3, 4, -4, 2, -1, 4, -9};
    QTest::newRow("size not a power of two") << 7u << Steps{7, -3, 3, -7, 5, -2, 4, -7};
    QTest::newRow("size 1") << 1u << Steps{2, -2, 1, 1, -1};
    QTest::newRow("size 0 holds nothing and divides by nothing") << 0u << Steps{1, 8, -1, -8, 0, -0};
    QTest::newRow("zero-length put and get") << 4u << Steps{0, 3, 0, -0, -3};
}

void TstKfifo::matchesQueue()
{
    QFETCH(unsigned, size);
    QFETCH(Steps, steps);

    std::vector<uint8_t> storage(size + 1, 0xEE); // one guard byte past the end
    struct kfifo fifo;
    kfifo_init(&fifo, storage.data(), size);
    std::deque<uint8_t> model;
    uint8_t next = 1;

    for (int step : steps) {
        if (step >= 0) {
            std::vector<uint8_t> in(step);
            for (uint8_t &b : in)
                b = next++;
            const unsigned expected = qMin<unsigned>(step, size - model.size());
            QCOMPARE(kfifo_put(&fifo, in.data(), step), expected);
            model.insert(model.end(), in.begin(), in.begin() + expected);
        } else {
            std::vector<uint8_t> out(-step + 1, 0);
            const unsigned expected = qMin<unsigned>(-step, model.size());
            QCOMPARE(kfifo_get(&fifo, out.data(), -step), expected);
            for (unsigned i = 0; i < expected; ++i) {
                QCOMPARE(out[i], model.front());
                model.pop_front();
            }
            QCOMPARE(out[expected], uint8_t(0)); // nothing written past the count
        }
        QCOMPARE(kfifo_len(&fifo), unsigned(model.size()));
        QCOMPARE(kfifo_avail(&fifo), size - unsigned(model.size()));
        QCOMPARE(storage[size], uint8_t(0xEE));
    }
}

void TstKfifo::nullBufferHoldsNothing()
{
    struct kfifo fifo;
    uint8_t byte = 7;
    kfifo_init(&fifo, nullptr, 16);
    QCOMPARE(kfifo_put(&fifo, &byte, 1), 0u);
    QCOMPARE(kfifo_get(&fifo, &byte, 1), 0u);
    QCOMPARE(kfifo_avail(&fifo), 0u);
}

PW_TEST_CORE_MAIN(TstKfifo)
#include "tst_kfifo.moc"
