/*
 * Keeps a list of FIFOs as table rows and turns them into C source text. The rows hold the data:
 * GetFifoList() reads them back whenever the list is saved, a cell is checked or code is
 * generated, and both loaded and new rows go in through AddFifoItem(). The generated macro, buffer
 * and object names all come from ConfigRules, so the init body, the example body and the
 * definitions for main.c refer to the same objects.
 */
#include "formmidwarekfifo.h"

#include "pages/framework/genflags.h"
#include "pages/framework/itemdelegates.h"

#include <QTreeWidget>
#include <QTreeWidgetItem>

namespace {

constexpr int NewFifoBytes = 128;

} // namespace

FormMidwareKfifo::FormMidwareKfifo(QWidget *parent)
    : FormMidwareTable(parent)
{
}

FormMidwareKfifo::~FormMidwareKfifo() = default;

void FormMidwareKfifo::InitGPIOTree(QTreeWidget *tree)
{
    auto *delegate = new FifoDelegate(tree);
    delegate->SetForm(this);
    SetUpTable(tree, {NameColumnWidth}, delegate);
}

QStringList FormMidwareKfifo::TableHeaders() const
{
    return {tr("FIFO名称(右键菜单添加)"), tr("FIFO栈大小(Byte)")};
}

void FormMidwareKfifo::SaveItemList(MidwareConfig &record)
{
    record.fifos = GetFifoList();
}

void FormMidwareKfifo::LoadItemList(const MidwareConfig &record)
{
    // Loading replaces the rows; without the clear, a second load would append to the first.
    ClearTable();
    for (const FifoConfig &fifo : record.fifos)
        AddFifoItem(fifo);
}

QList<FifoConfig> FormMidwareKfifo::GetFifoList() const
{
    QList<FifoConfig> fifos;
    // List index and table row stay equal, which RefuseItemCell() relies on when it passes its row
    // on to the name check.
    for (const QTreeWidgetItem *row : TableRows())
        fifos.append(FifoConfig{row->text(0), CellNumber(row->text(1))});
    return fifos;
}

void FormMidwareKfifo::AddFifoItem(const FifoConfig &fifo)
{
    AddTableRow({fifo.name, QString::number(fifo.size)});
}

ConfigRules::Refusal FormMidwareKfifo::RefuseItemCell(int row, int column, const QString &text) const
{
    const QList<FifoConfig> fifos = GetFifoList();
    // A row outside the table has nothing to check and gets an empty refusal.
    if (row < 0 || row >= fifos.size())
        return ConfigRules::Refusal();
    if (column == 0)
        return ConfigRules::CheckFifoName(text, row, fifos, SiblingItems(QStringLiteral("RTOS")).tasks,
                                          ConfigRules::NameScopeOf(mcu));
    // The text must pass as a count first: toLongLong() gives 0 for text it cannot read, which
    // would then be judged as a size of 0.
    if (const ConfigRules::Refusal refusal = ConfigRules::CheckCountText(text))
        return refusal;
    return ConfigRules::CheckFifoSize(text.toLongLong());
}

QString FormMidwareKfifo::AddItemText() const
{
    return tr("添加FIFO");
}

QString FormMidwareKfifo::DeleteItemText() const
{
    return tr("删除FIFO");
}

void FormMidwareKfifo::AddDefaultRow()
{
    // Numbered after the rows, moving on past a name the generation would refuse.
    QList<FifoConfig> fifos = GetFifoList();
    const QList<TaskConfig> tasks = SiblingItems(QStringLiteral("RTOS")).tasks;
    const ConfigRules::NameScope scope = ConfigRules::NameScopeOf(mcu);
    const int n = fifos.size();
    // The candidate joins the local copy before its name is checked, so that index n is a valid
    // entry of the list. With two rows the first try is kfifo2; if that is refused, kfifo3
    // follows, and so on. The table itself changes only once a name has passed.
    fifos.append(FifoConfig{QString(), NewFifoBytes});
    for (int k = n;; ++k) {
        fifos.last().name = QStringLiteral("kfifo%1").arg(k);
        if (!ConfigRules::CheckFifoName(fifos.last().name, n, fifos, tasks, scope))
            break;
    }
    AddFifoItem(fifos.last());
}

QStringList FormMidwareKfifo::GenInitCode()
{
    const QList<FifoConfig> fifos = GetFifoList();
    QStringList lines;
    // For each FIFO the size macro comes before the buffer whose length it sets. The kfifo_init()
    // calls follow in a second pass, after every declaration they use. The object is only declared
    // extern here; its definition is the line GetFifoDefinitions() writes.
    for (const FifoConfig &fifo : fifos) {
        lines << QStringLiteral("    #define %1 %2").arg(ConfigRules::FifoSizeMacro(fifo.name), QString::number(fifo.size));
        lines << QStringLiteral("    static u8 %1[%2] = {0x00};").arg(ConfigRules::FifoBufferName(fifo.name), ConfigRules::FifoSizeMacro(fifo.name));
        lines << QStringLiteral("    extern struct kfifo %1;").arg(ConfigRules::FifoObjectName(fifo.name));
        lines << QString();
    }
    for (const FifoConfig &fifo : fifos) {
        lines << QStringLiteral("    kfifo_init(&%1, %2, %3);")
                     .arg(ConfigRules::FifoObjectName(fifo.name), ConfigRules::FifoBufferName(fifo.name), ConfigRules::FifoSizeMacro(fifo.name));
    }
    return lines;
}

QStringList FormMidwareKfifo::GenExampleCode()
{
    const QList<FifoConfig> fifos = GetFifoList();
    QStringList lines;
    if (fifos.isEmpty())
        return lines;
    for (const FifoConfig &fifo : fifos)
        lines << QStringLiteral("    extern struct kfifo %1;").arg(ConfigRules::FifoObjectName(fifo.name));
    lines << QString();
    lines << QStringLiteral("    u8 put_data[8] = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07};");
    lines << QStringLiteral("    u8 get_data[8] = {0};");
    lines << QString();
    lines << QStringLiteral("    /* put example */");
    for (const FifoConfig &fifo : fifos)
        lines << QStringLiteral("    kfifo_put(&%1, put_data, 8);").arg(ConfigRules::FifoObjectName(fifo.name));
    lines << QString();
    lines << QStringLiteral("    /* gut example */");
    // All gets read into the same get_data, so each overwrites the bytes of the one before. Only
    // the lengths stay apart, as len0, len1 and so on by row, and the PRINTF lines below use the
    // same numbers.
    for (int i = 0; i < fifos.size(); ++i)
        lines << QStringLiteral("    u8 len%1 = kfifo_get(&%2, get_data, 8);").arg(QString::number(i), ConfigRules::FifoObjectName(fifos.at(i).name));
    if (g_rttEnabled) {
        for (int i = 0; i < fifos.size(); ++i) {
            lines << QStringLiteral("    PRINTF(\"get %d bytes from ") + ConfigRules::FifoObjectName(fifos.at(i).name)
                         + QStringLiteral("\\r\\n\", len") + QString::number(i) + QStringLiteral(");");
        }
    }
    return lines;
}

QStringList FormMidwareKfifo::GetFifoDefinitions() const
{
    QStringList lines;
    for (const FifoConfig &fifo : GetFifoList())
        lines << QStringLiteral("struct kfifo %1;").arg(ConfigRules::FifoObjectName(fifo.name));
    // The separating blank line is added only after a definition, so a project without FIFOs gets
    // an empty list.
    if (!lines.isEmpty())
        lines << QString();
    return lines;
}
