// Tree columns that follow their texts: as wide as header and cells need, between the width they
// were given and the cap; the last one fills the rest; a column the user resized stays so.

#include "pages/framework/columnfit.h"

#include "pwtest.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTreeWidget>

namespace {

// A text of about that many pixels in the test font.
QString TextOf(int pixels, const QFont &font)
{
    QString text;
    while (QFontMetrics(font).horizontalAdvance(text) < pixels)
        text += QLatin1Char('x');
    return text;
}

struct Tree
{
    explicit Tree(int width = 700)
    {
        tree.setColumnCount(3);
        tree.setHeaderLabels({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        tree.resize(width, 300);
    }

    void Row(int first, int second, int third)
    {
        new QTreeWidgetItem(&tree, {TextOf(first, tree.font()), TextOf(second, tree.font()), TextOf(third, tree.font())});
    }

    void Show()
    {
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
    }

    int Width(int column) const { return tree.header()->sectionSize(column); }

    QTreeWidget tree;
};

} // namespace

class TestColumnFit : public QObject
{
    Q_OBJECT

private slots:
    void widths_data();
    void widths();
    void narrowTreeScrollsInsteadOfCutting();
    void followsNewTexts();
    void userWidthStays();
};

void TestColumnFit::widths_data()
{
    QTest::addColumn<int>("text");
    QTest::addColumn<int>("least");
    QTest::addColumn<bool>("atLeast");
    QTest::addColumn<bool>("capped");
    QTest::newRow("short text keeps the first width") << 20 << 100 << true << false;
    QTest::newRow("long text widens, guards cut titles") << 180 << 100 << true << false;
    QTest::newRow("very long text stops at the cap") << 900 << 100 << false << true;
}

void TestColumnFit::widths()
{
    QFETCH(int, text);
    QFETCH(int, least);
    QFETCH(bool, atLeast);
    QFETCH(bool, capped);
    Tree t(1400);
    t.Row(text, 10, 10);
    ColumnFit::Attach(&t.tree, {least, 50});
    t.Show();
    QTRY_VERIFY(t.Width(0) >= least);
    if (atLeast)
        QTRY_VERIFY(t.Width(0) >= qMax(least, text) && t.Width(0) < qMax(least, text) + 40);
    if (capped)
        QTRY_COMPARE(t.Width(0), int(ColumnFit::MaxWidth));
    // The last column takes the rest of the view.
    QTRY_COMPARE(t.Width(0) + t.Width(1) + t.Width(2), t.tree.viewport()->width());
}

void TestColumnFit::narrowTreeScrollsInsteadOfCutting()
{
    Tree t(300);
    t.Row(150, 150, 200);
    ColumnFit::Attach(&t.tree, {50, 50});
    t.Show();
    // The last column keeps what its text needs: the tree scrolls sideways.
    QTRY_VERIFY(t.Width(2) >= 200);
    QVERIFY(t.Width(0) + t.Width(1) + t.Width(2) > t.tree.viewport()->width());
    QVERIFY(t.tree.horizontalScrollBar()->maximum() > 0);
    QVERIFY(ColumnFit::NeededWidth(&t.tree) >= t.Width(0) + t.Width(1) + t.Width(2));
}

void TestColumnFit::followsNewTexts()
{
    Tree t;
    t.Row(10, 10, 10);
    ColumnFit::Attach(&t.tree, {60, 60});
    t.Show();
    QTRY_COMPARE(t.Width(1), 60);
    // A text changed while shown (an edit, a language switch), a header too.
    t.tree.topLevelItem(0)->setText(1, TextOf(250, t.tree.font()));
    QTRY_VERIFY(t.Width(1) >= 250);
    t.tree.headerItem()->setText(0, TextOf(200, t.tree.font()));
    QTRY_VERIFY(t.Width(0) >= 200);
    // Shorter again: back to the first width.
    t.tree.topLevelItem(0)->setText(1, QStringLiteral("x"));
    QTRY_COMPARE(t.Width(1), 60);
}

void TestColumnFit::userWidthStays()
{
    Tree t;
    t.Row(10, 10, 10);
    ColumnFit *fit = ColumnFit::Attach(&t.tree, {60, 60});
    t.Show();
    QTRY_COMPARE(t.Width(0), 60);
    t.tree.header()->resizeSection(0, 222);
    t.tree.topLevelItem(0)->setText(0, TextOf(300, t.tree.font()));
    fit->Fit();
    QCOMPARE(t.Width(0), 222);
    QTRY_VERIFY(t.Width(0) + t.Width(1) + t.Width(2) >= t.tree.viewport()->width());
}

PW_TEST_MAIN(TestColumnFit)
#include "tst_columnfit.moc"
