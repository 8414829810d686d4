/*
 * Shows options as checkable rows and hands back the values of the checked ones. The rows must be
 * filled with InitData before InitSeled can check any, and GetSelIndex reads the boxes directly,
 * so no separate selection is kept. The pressed row and its state are remembered only between a
 * mouse press and the click that follows.
 */
#include "seldatadlg.h"
#include "treestyle.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

SelDataDlg::SelDataDlg(QWidget *parent) : QDialog(parent), m_list(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("SelDataDlg"));
    setWindowTitle(tr("选择"));
    m_list->setObjectName(QStringLiteral("treeSel"));
    m_list->setRootIsDecorated(false);
    m_list->setColumnCount(2);
    InitTreeStyle(m_list, true);
    // Set after InitTreeStyle, so this policy stands whatever that call has chosen.
    m_list->setContextMenuPolicy(Qt::NoContextMenu);
    // A click anywhere on a row toggles it, not only on the small box. A click on the box
    // has toggled it already by the time the click is reported, so the state at the press
    // tells the two apart.
    connect(m_list, &QTreeWidget::itemPressed, this, [this](QTreeWidgetItem *item) {
        m_pressedItem = item;
        m_pressedState = item->checkState(0);
    });
    connect(m_list, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        // On an unchecked row, a click on the text still finds Unchecked and checks it here; a
        // click on the box finds Checked already and is left alone, as a second toggle would undo
        // it.
        if (item == m_pressedItem && item->checkState(0) == m_pressedState)
            item->setCheckState(0, m_pressedState == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        m_pressedItem = nullptr;
    });

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
    resize(420, 320);
}

void SelDataDlg::InitData(const QStringList &headers, const QStringList &rows)
{
    // value() yields an empty string for a header that is missing, so a short list is accepted.
    InitData(headers.value(0), headers.value(1), rows);
}

void SelDataDlg::InitData(const QString &valueHeader, const QString &descHeader, const QStringList &rows)
{
    // Forgotten before clear() deletes the rows, so the pointer never refers to a deleted item.
    m_pressedItem = nullptr;
    m_list->clear();
    m_list->setHeaderLabels({valueHeader, descHeader});
    for (const QString &row : rows) {
        // "3,PA1, input" gives the value "3" and the description "PA1, input".
        const int comma = row.indexOf(QLatin1Char(','));
        const QString value = comma < 0 ? row : row.left(comma);
        const QString desc = comma < 0 ? QString() : row.mid(comma + 1);
        auto *item = new QTreeWidgetItem(m_list, {value, desc});
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // The row shows a check box only once it has a check state, so even an unchecked one must
        // be set.
        item->setCheckState(0, Qt::Unchecked);
    }
    m_list->resizeColumnToContents(0);
}

void SelDataDlg::InitSeled(const QStringList &values)
{
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = m_list->topLevelItem(i);
        // Values that match no row are ignored, and rows sharing a value are checked together.
        item->setCheckState(0, values.contains(item->text(0)) ? Qt::Checked : Qt::Unchecked);
    }
}

QStringList SelDataDlg::GetSelIndex() const
{
    QStringList values;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = m_list->topLevelItem(i);
        // Checked rows count, highlighted ones do not; the result holds column 0 texts rather than
        // row numbers.
        if (item->checkState(0) == Qt::Checked)
            values.append(item->text(0));
    }
    return values;
}
