/*
 * Holds the logic shared by the configuration pages: two flat trees, one of parameters and one of
 * GPIO functions, whose cells follow stored records, user edits and the page's own rules. A
 * parameter edit starts in a click or key handler, goes through an inline editor or a dialog, and
 * ends in NotifyParamChanged, which hands the row's ParamModel and its value to the virtual
 * OnParamChanged. GPIO edits leave the page as signals instead, carrying the function, pin or
 * label concerned. Bulk loads fill their rows with the tree's signals blocked. The Init functions
 * must run before rows are added, while most other methods do nothing useful but no harm on a null
 * tree.
 */
#include "formbase.h"

#include "columnfit.h"
#include "itemdelegates.h"
#include "pindiagram.h"
#include "treekeys.h"
#include "project/translator.h"

#include "seldatadlg.h"
#include "treestyle.h"

#include <QCursor>
#include <QHeaderView>
#include <QIcon>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QToolTip>
#include <QTreeWidget>
#include <QTreeWidgetItem>

namespace {

// Decoded once: reading the picture for every tree was a good part of making a page. Never
// freed, so that no pixmap outlives the application object at exit.
const QIcon &EditableIcon()
{
    // Built on the first call, not at program load, when no application object exists yet for a
    // pixmap to rely on.
    static const QIcon *icon = new QIcon(QStringLiteral(":/images/editable2.png"));
    return *icon;
}

// The order is a contract: column 0 is the name, 1 the description, 2 the value, and the code
// below addresses them by number. The texts are the untranslated source strings; callers pass them
// through Translated.
QStringList ParamHeaders()
{
    return {QStringLiteral("配置参数"), QStringLiteral("描述"), QStringLiteral("值")};
}

// Column 0 is the function, 1 the list of pins it can use, 2 the pin in use, 3 the user label.
// Moving one means changing every column number used with treeGPIO.
QStringList GPIOHeaders()
{
    return {QStringLiteral("模块引脚"), QStringLiteral("可用的GPIO"), QStringLiteral("使用的GPIO"), QStringLiteral("用户标签")};
}

// Translates entry by entry and keeps order and count, so the result still lines up with the
// columns or with the tip parts it came from.
QStringList Translated(const QStringList &texts)
{
    QStringList out;
    for (const QString &text : texts)
        out.append(TranslateText(text));
    return out;
}

// Headers, editable-column marks and the least widths of a page tree's columns, which then
// follow their texts; the rest of the look is the common tree style.
void SetUpTree(QTreeWidget *tree, const QStringList &headers, const QList<int> &editable, const QList<int> &widths)
{
    InitTreeStyle(tree, true);
    tree->setHeaderLabels(headers);
    for (int column : editable)
        tree->headerItem()->setIcon(column, EditableIcon());
    ColumnFit::Attach(tree, widths);
}

// A cell may hold the word "NULL" for "nothing set". Mapping it to an empty string lets callers
// test with isEmpty() alone; the match is exact, so "null" stays as it is.
QString NullAsEmpty(const QString &text)
{
    return text == QLatin1String("NULL") ? QString() : text;
}

// Top-level rows only: the page trees are flat.
QList<QTreeWidgetItem *> Rows(const QTreeWidget *tree)
{
    // The list is a snapshot of pointers, and a null tree gives an empty one, so callers can loop
    // without a check. Code that may rebuild the tree inside such a loop must stop using the list
    // afterwards.
    QList<QTreeWidgetItem *> rows;
    if (!tree)
        return rows;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        rows.append(tree->topLevelItem(i));
    return rows;
}

} // namespace

bool IsEnglish()
{
    return IsEnglishInterface();
}

FormBase::FormBase(QWidget *parent)
    : QWidget(parent)
{
    // A queued connection finds its argument types by name, so the pointer type is registered
    // under the spelling used in the signal. Doing it again for each page is harmless: the same id
    // comes back.
    qRegisterMetaType<QTreeWidgetItem *>("QTreeWidgetItem*");
}

FormBase::~FormBase() = default;

// Matches rows to the record by the name in column 0. A row whose stored value is absent or empty
// keeps its present text, normally the default put there by AddParamRow.
void FormBase::SetParamValues(const PageConfig &record)
{
    if (!treeParam)
        return;
    // Keeps itemChanged from firing for half-loaded rows. The view still repaints, since the
    // model's own signals are not blocked.
    const QSignalBlocker blocker(treeParam);
    for (QTreeWidgetItem *row : Rows(treeParam)) {
        const QString stored = FindParamValue(record, row->text(0));
        if (!stored.isEmpty())
            row->setText(2, stored);
    }
    // Reported only after all rows are filled, so that OnParamChanged can read the other
    // parameters at their loaded values. The blocker is still in force here, so cells the page
    // changes in response raise no itemChanged either.
    NotifyParamChanged(nullptr, QString());
}

// Works from function to pin: each row looks up its own function among the records. Rows without a
// record end with empty pin and label cells, so the tree mirrors the given list completely.
void FormBase::SetGPIOUses(const QList<GpioConfig> &records)
{
    if (!treeGPIO)
        return;
    QMap<QString, GpioConfig> byFunction;
    // When two records name the same function, the later one replaces the earlier.
    for (const GpioConfig &record : records)
        byFunction.insert(record.af, record);
    const QSignalBlocker blocker(treeGPIO);
    for (QTreeWidgetItem *row : Rows(treeGPIO)) {
        row->setText(2, QString());
        row->setText(3, QString());
        const auto found = byFunction.constFind(row->text(0));
        if (found != byFunction.constEnd()) {
            row->setText(2, found->name);
            row->setText(3, found->userLabel);
        }
    }
}

// Works the other way round from SetGPIOUses: the map is keyed by pin name, and each row tries the
// pins listed in its column 1. The label is cleared first, but the pin cell is overwritten only on
// a match, so a row without one keeps its pin text.
void FormBase::SyncGPIOs(const QMap<QString, GpioConfig> &records)
{
    if (!treeGPIO)
        return;
    const QSignalBlocker blocker(treeGPIO);
    for (QTreeWidgetItem *row : Rows(treeGPIO)) {
        row->setText(3, QString());
        // The separator has to be the one column 1 was written with: "PA0, PA1" gives "PA0" and
        // "PA1", while "PA0,PA1" would stay one key and match no pin.
        const QStringList pins = row->text(1).split(QStringLiteral(", "), Qt::KeepEmptyParts);
        for (const QString &pin : pins) {
            const auto found = records.constFind(pin);
            // The pin must also be set to this row's function, because several functions can list
            // the same pin. If more than one pin matches, the last in column 1 wins.
            if (found != records.constEnd() && found->af == row->text(0)) {
                row->setText(2, pin);
                row->setText(3, found->userLabel);
            }
        }
    }
}

QString FormBase::ModuleName() const
{
    return QString();
}

void FormBase::RefreshLinkedParams() {}

void FormBase::RecalcDerived() {}

void FormBase::OnParamChanged(const ParamModel &, const QString &) {}

// The default refuses: output stays untouched, and treeParamClicked then leaves the cell alone and
// reports nothing.
bool FormBase::EditSpecialParam(const QString &, const ParamModel &, const QString &, QString &)
{
    return false;
}

// An empty tip makes ShowParamCellTip hide the tooltip instead of showing a blank one.
QString FormBase::SpecialParamTip(const ParamModel &, const QString &) const
{
    return QString();
}

QStringList FormBase::GenInitCode()
{
    return {};
}

QStringList FormBase::GenExampleCode()
{
    return {};
}

QStringList FormBase::UserLabelChoices() const
{
    return {};
}

void FormBase::SetupTrees() {}

QList<ParamModel> FormBase::ParamList() const
{
    return QList<ParamModel>();
}

// Stores the pointer and rebuilds nothing, so trees already built do not follow a later change by
// themselves.
void FormBase::SetMCU(MCUModel *model)
{
    mcu = model;
}

void FormBase::SetPinLabelLookup(const PinLabelLookup &lookup)
{
    pinLabels = lookup;
}

// The pin page calls this on its pages after a language change. An override can hand its row
// building to ReloadKeepingValues to carry the entered values over.
void FormBase::ReloadParams() {}

QStringList FormBase::DerivedParams() const
{
    return {};
}

// The members are set before the null check, so passing null detaches the page from its tree and
// the GPIO methods then do nothing. Call it once per tree, as each call adds another delegate and
// another set of connections.
void FormBase::InitGPIOTree(QTreeWidget *tree)
{
    treeGPIO = tree;
    ownGPIOTree = tree != nullptr;
    if (!tree)
        return;
    // Translated here too: a page built while the interface is English never shows a change.
    SetUpTree(tree, Translated(GPIOHeaders()), {2, 3}, {GPIOColumn0Width, GPIOColumn12Width, GPIOColumn12Width, GPIOColumn3Width});
    auto *delegate = new GPIODelegate(tree);
    delegate->SetForm(this);
    tree->setItemDelegate(delegate);
    connect(tree, &QTreeWidget::itemClicked, this, &FormBase::treeGPIOClicked);
    // Keyboard editing goes through the same slot as a mouse click, so both obey the same column
    // test.
    InstallEditKeys(tree, 2, 3, [this](QTreeWidgetItem *row, int column) { treeGPIOClicked(row, column); });
    connect(tree, &QTreeWidget::itemSelectionChanged, this, &FormBase::treeGPIOSelectionChanged);
}

void FormBase::InitParamTree(QTreeWidget *tree)
{
    treeParam = tree;
    if (!tree)
        return;
    SetUpTree(tree, Translated(ParamHeaders()), {2}, {ParamColumn0Width, ParamColumn1Width});
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    // Without mouse tracking the view emits entered only while a button is pressed, and the cell
    // tips would not appear on plain hovering.
    tree->setMouseTracking(true);
    auto *delegate = new ParamDelegate(tree);
    delegate->SetForm(this);
    tree->setItemDelegate(delegate);
    connect(tree, &QTreeWidget::itemClicked, this, &FormBase::treeParamClicked);
    InstallEditKeys(tree, 2, 2, [this](QTreeWidgetItem *row, int column) { treeParamClicked(row, column); });
    connect(tree, &QTreeWidget::entered, this, &FormBase::treeParamShowTip);
}

// Attaches the row to treeParam through its constructor, so InitParamTree must have run before.
QTreeWidgetItem *FormBase::AddParamRow(const ParamModel &param, bool readOnly)
{
    auto *row = new QTreeWidgetItem(treeParam);
    row->setText(0, param.name);
    row->setText(1, TranslateText(param.desc));
    row->setText(2, param.GetDefaultValue());
    // Leaving out ItemIsEnabled is what makes a row read-only: treeParamClicked turns such rows
    // away before any editor or dialog opens.
    row->setFlags(readOnly ? Qt::ItemIsSelectable : (Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled));
    QFont bold = row->font(2);
    bold.setWeight(75);
    row->setFont(2, bold);
    // A copy of the whole model travels with the row. RowParam reads it back, so handlers need no
    // search by name, and changing the returned copy does not alter the row.
    row->setData(0, Qt::UserRole, QVariant::fromValue(param));
    return row;
}

void FormBase::SetParamTreeTitle(const QString &title)
{
    if (treeParam)
        treeParam->headerItem()->setText(0, title);
}

// Takes a snapshot of name and value, lets the caller rebuild, then writes the values back by
// name. Parameters that are new keep their defaults and those that vanished are dropped; rows
// sharing a name all receive the value of the last one.
void FormBase::ReloadKeepingValues(const std::function<void()> &rebuild)
{
    // Done before the rebuild, as it resets every header text; a title set by SetParamTreeTitle is
    // lost here and has to be set again inside rebuild.
    RetranslateHeaders();
    QMap<QString, QString> previous;
    for (QTreeWidgetItem *row : Rows(treeParam))
        previous.insert(row->text(0), row->text(2));
    rebuild();
    // An empty snapshot means there were no rows before, so nothing is restored or reported. The
    // tree is tested again because rebuild may have replaced or detached it.
    if (previous.isEmpty() || !treeParam)
        return;
    {
        // The inner block ends the signal blocking before the report below, unlike in
        // SetParamValues, where it lasts through the report.
        const QSignalBlocker blocker(treeParam);
        for (QTreeWidgetItem *row : Rows(treeParam)) {
            const auto found = previous.constFind(row->text(0));
            if (found != previous.constEnd())
                row->setText(2, *found);
        }
    }
    NotifyParamChanged(nullptr, QString());
}

void FormBase::GetParamValues(QList<ParamValue> &values)
{
    // Gives the page a chance to bring dependent cells up to date before they are read; afterwards
    // would be too late for this collection.
    RefreshLinkedParams();
    values.clear();
    for (QTreeWidgetItem *row : Rows(treeParam)) {
        ParamValue value;
        value.name = row->text(0);
        value.SetValue(row->text(2));
        values.append(value);
    }
}

QString FormBase::GetParamValue(const QString &name) const
{
    return NullAsEmpty(FindTreeItemText(treeParam, name));
}

// OnParamChanged is not called, but the tree's signals are not blocked, so a text that differs
// still raises itemChanged.
void FormBase::SetParamValue(const QString &name, const QString &value)
{
    for (QTreeWidgetItem *row : Rows(treeParam)) {
        if (row->text(0) == name)
            row->setText(2, value);
    }
}

// The first matching row decides, even if its pin cell is empty: with suffix "_TX", a row
// "UART0_TX" without a pin gives "" although a later "UART1_TX" has one.
QString FormBase::GetModuleGPIO(const QString &suffix) const
{
    for (QTreeWidgetItem *row : Rows(treeGPIO)) {
        if (row->text(0).endsWith(suffix))
            return NullAsEmpty(row->text(2));
    }
    return QString();
}

QString FormBase::GetGPIOUserLabel(const QString &gpioName) const
{
    if (gpioName.isEmpty() || !pinLabels)
        return QString();
    return pinLabels(gpioName);
}

// Moves a pin in one pass: the function's row takes it and any other row holding it is emptied, so
// that two functions do not share a pin. With A on PA0, assigning PA0 to B leaves A empty and B on
// PA0. Labels in column 3 are not touched.
void FormBase::AssignGPIO(const QString &afName, const QString &gpioName)
{
    const bool clearing = afName == QLatin1String("NULL");
    for (QTreeWidgetItem *row : Rows(treeGPIO)) {
        if (!clearing && row->text(0) == afName)
            row->setText(2, gpioName);
        else if (row->text(2) == gpioName)
            row->setText(2, QString());
    }
}

// With a null item the value argument is ignored and the function calls itself once for each row
// that is not derived, so the recursion is one level deep.
void FormBase::NotifyParamChanged(QTreeWidgetItem *item, const QString &value)
{
    if (item) {
        OnParamChanged(RowParam(item), value);
        return;
    }
    // By index: a page may rebuild its rows while it is told about them.
    const QStringList derived = DerivedParams();
    // The tree pointer and the row count are read again on each turn, so rows added or removed by
    // OnParamChanged cannot push the index past the end.
    for (int i = 0; treeParam && i < treeParam->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = treeParam->topLevelItem(i);
        // The text is read just before the report, so a value changed by an earlier row's handler
        // is reported in its new form.
        if (!derived.contains(row->text(0)))
            NotifyParamChanged(row, row->text(2));
    }
}

// The new value is taken from the argument, not from the cell. Indexes of another model or of
// nested rows are ignored, since only a top-level row number can be passed to topLevelItem.
void FormBase::OnParamEdited(const QModelIndex &index, const QString &text)
{
    if (!treeParam || !index.isValid() || index.model() != treeParam->model() || index.parent().isValid())
        return;
    // The page's derived values follow only what the value column may hold.
    if (RefuseParamValue(index, text))
        return;
    if (QTreeWidgetItem *row = treeParam->topLevelItem(index.row()))
        NotifyParamChanged(row, text);
}

// A default Refusal means "no objection", and it is also the answer for indexes and rows that
// carry no valid parameter, so nothing is blocked for lack of a rule.
ConfigRules::Refusal FormBase::RefuseParamValue(const QModelIndex &index, const QString &text) const
{
    if (!treeParam || !index.isValid() || index.model() != treeParam->model() || index.parent().isValid())
        return ConfigRules::Refusal();
    const ParamModel row = RowParam(treeParam->topLevelItem(index.row()));
    if (!row.Valid())
        return ConfigRules::Refusal();
    const QList<ParamModel> list = ParamList();
    // The page's full list is asked first. If it has no valid entry, as with the empty list of
    // this base class, the model stored on the row is used, narrowed to this module.
    const ParamModel descriptor = FindParamForInstance(list, row.name, ModuleName());
    return ConfigRules::CheckParamValue(list, descriptor.Valid() ? descriptor : FilterParamForInstance(row, ModuleName()),
                                        ModuleName(), text);
}

// Turns an editor's index into a row, but only for a top-level cell of this tree in the expected
// column. Anything else gives null, which the callers take as "ignore".
QTreeWidgetItem *FormBase::GPIORowAt(const QModelIndex &index, int column) const
{
    if (!treeGPIO || !index.isValid() || index.model() != treeGPIO->model() || index.parent().isValid()
        || index.column() != column)
        return nullptr;
    return treeGPIO->topLevelItem(index.row());
}

// Does not write the cell. The old pin is read from column 2, so this must be called before the
// new pin is put there.
void FormBase::OnGPIOUseEdited(const QModelIndex &index, const QString &gpioName)
{
    QTreeWidgetItem *row = GPIORowAt(index, 2);
    if (row)
        emit sigTreeGPIOUseChanged(row, row->text(0), row->text(2), gpioName);
}

void FormBase::OnGPIOLabelEdited(const QModelIndex &index, const QString &label)
{
    QTreeWidgetItem *row = GPIORowAt(index, 3);
    if (!row)
        return;
    // Copied before the signal below is sent, because a receiver may refill the tree and delete
    // the row.
    const QString afName = row->text(0);
    if (!row->text(2).isEmpty())
        emit sigTreeGPIOUserLabelChanged(row->text(2), label);

    QStringList choices = UserLabelChoices();
    // The separator is not a label, so choosing or typing it must not carry over to the partner
    // output.
    choices.removeAll(QStringLiteral("---"));
    // Free text stays on its own row; only a label from the page's list is spread. With the empty
    // default list the function ends here.
    if (label.isEmpty() || !choices.contains(label))
        return;

    // A motor phase label goes on both outputs of the channel.
    static const QRegularExpression channel(QStringLiteral("^MCPWM(\\d*)_CH(\\d+)([PN])$"));
    // "MCPWM0_CH1P" gives "0", "1" and "P", so the partner is "MCPWM0_CH1N". For "MCPWM_CH2N" the
    // first capture is empty and the partner becomes "MCPWM_CH2P".
    const QRegularExpressionMatch match = channel.match(afName);
    if (!match.hasMatch())
        return;
    const QString other = match.captured(3) == QLatin1String("P") ? QStringLiteral("N") : QStringLiteral("P");
    const QString partner = match.captured(1).isEmpty()
        ? QStringLiteral("MCPWM_CH%1%2").arg(match.captured(2), other)
        : QStringLiteral("MCPWM%1_CH%2%3").arg(match.captured(1), match.captured(2), other);
    // The label signal above may have refilled the tree; look the rows up afresh.
    for (QTreeWidgetItem *candidate : Rows(treeGPIO)) {
        if (candidate->text(0) != partner)
            continue;
        candidate->setText(3, label);
        if (!candidate->text(2).isEmpty())
            emit sigTreeGPIOUserLabelChanged(candidate->text(2), label);
        // Leaves at once, since the signal just sent may have refilled the tree and made the
        // remaining pointers of the snapshot stale.
        return;
    }
}

// A second tree that is a page's own table keeps its headers, which is what ownGPIOTree is for.
// Only texts are replaced, so the editable-column icons stay.
void FormBase::RetranslateHeaders()
{
    if (treeParam)
        treeParam->setHeaderLabels(Translated(ParamHeaders()));
    if (treeGPIO && ownGPIOTree)
        treeGPIO->setHeaderLabels(Translated(GPIOHeaders()));
}

// Only the part before the first comma is looked up; the rest is appended as it stands. "2,500"
// becomes the description of "2" followed by ", 500".
QString FormBase::ParamTipText(const ParamModel &param, const QString &value) const
{
    const int comma = value.indexOf(QLatin1Char(','));
    const QString key = comma < 0 ? value : value.left(comma);
    const QString rest = comma < 0 ? QString() : value.mid(comma + 1);
    QString tip = param.ValueDesc(key);
    if (!rest.isEmpty())
        tip += QStringLiteral(", ") + rest;
    if (IsEnglish()) {
        // Split, translated and joined with the same separator, so each part is looked up as a
        // text of its own and empty parts keep their place.
        const QString separator = QStringLiteral(" | ");
        tip = Translated(tip.split(separator, Qt::KeepEmptyParts)).join(separator);
    }
    return tip;
}

ParamModel FormBase::RowParam(const QTreeWidgetItem *item)
{
    if (!item)
        return ParamModel();
    return item->data(0, Qt::UserRole).value<ParamModel>();
}

bool FormBase::HoldsGPIORow(const QTreeWidgetItem *item, const QString &afName) const
{
    if (!item || !treeGPIO)
        return false;
    for (int i = 0; i < treeGPIO->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = treeGPIO->topLevelItem(i);
        // A new row can lie at the address of a deleted one, so a matching address alone is not
        // enough and the function name is compared too.
        if (row == item)
            return row->text(0) == afName;
    }
    return false;
}

// The two-argument arg() fills both markers in one pass, so a "%1" inside an argument is not
// replaced. "Foo" with "a" and "b" gives "    Foo(a, b);", and an empty list gives "    Foo();".
QString FormBase::FormatCallLine(const QString &function, const QStringList &args)
{
    return QStringLiteral("    %1(%2);").arg(function, args.join(QStringLiteral(", ")));
}

QString FormBase::FormatCallLineOne(const QString &function, const QString &arg)
{
    return FormatCallLine(function, QStringList{arg});
}

void FormBase::AppendCall(QStringList &lines, const QString &function, const QStringList &args)
{
    lines.append(FormatCallLine(function, args));
}

void FormBase::AppendLine(QStringList &lines, const QString &line)
{
    lines.append(line);
}

// An empty list also gets the blank line, so this can leave one at the very top.
void FormBase::AppendBlankLine(QStringList &lines)
{
    if (lines.isEmpty() || !lines.last().isEmpty())
        lines.append(QString());
}

void FormBase::treeParamClicked(QTreeWidgetItem *item, int column)
{
    if (!item || column != 2 || !treeParam || !(item->flags() & Qt::ItemIsEnabled))
        return;
    // A copy, not a reference into the row: it stays valid if the row is deleted while a dialog is
    // open.
    const ParamModel param = RowParam(item);
    const QString kind = param.showType;
    if (kind == QLatin1String("MULTICHECK")) {
        EditMultiCheck(item, param);
        return;
    }
    if (kind == QLatin1String("TIMPWMCURVE") || kind == QLatin1String("MCPWMCURVE") || kind == QLatin1String("MCPWMADC")) {
        // Has to be tested before treeParam is read after the dialog, because treeParam is a
        // member of the page that may be gone.
        const QPointer<FormBase> self(this);
        QString output;
        const bool accepted = EditSpecialParam(kind, param, item->text(2), output);
        // The dialog ran an event loop: the page or the row may be gone.
        if (!accepted || !self || treeParam->indexOfTopLevelItem(item) < 0)
            return;
        item->setText(2, output);
        NotifyParamChanged(item, output);
        return;
    }
    // The remaining kinds are edited in place by the tree's delegate, and the result comes back
    // through OnParamEdited.
    treeParam->editItem(item, 2);
}

void FormBase::EditMultiCheck(QTreeWidgetItem *item, const ParamModel &param)
{
    QStringList rows;
    // Each dialog row is one string, "value,description", matching the two headers given to
    // InitData.
    for (const ValueModel &option : param.optionalValues)
        rows.append(option.value + QLatin1Char(',') + TranslateText(option.desc));
    const QString separator = QStringLiteral(" | ");
    // On the heap: the dialog is the page's child, and the page may be deleted while the dialog
    // runs its event loop (an MCU change or an MCP patch rebuilds the pages).
    const QPointer<FormBase> self(this);
    // The dialog is a child of the page, so deleting the page deletes it too. The guarded pointer
    // then turns null and prevents a second delete below.
    const QPointer<SelDataDlg> dialog = new SelDataDlg(this);
    dialog->move(QCursor::pos());
    dialog->InitData(Translated({QStringLiteral("数值"), QStringLiteral("描述")}), rows);
    dialog->InitSeled(item->text(2).split(separator, Qt::KeepEmptyParts));
    const int result = dialog->exec();
    if (!self || !dialog)
        return;
    const QStringList chosen = dialog->GetSelIndex();
    // The selection is read before this and the dialog is deleted before the result is tested, so
    // accepting and cancelling both free it.
    delete dialog;
    if (result != QDialog::Accepted || !treeParam || treeParam->indexOfTopLevelItem(item) < 0)
        return;
    // An empty selection is stored as "0", not as an empty cell. Choosing "1" and "4" stores "1 |
    // 4", the form that is split again when the dialog next opens.
    const QString value = chosen.isEmpty() ? QStringLiteral("0") : chosen.join(separator);
    item->setText(2, value);
    NotifyParamChanged(item, value);
}

QString FormBase::ParamCellTip(const QModelIndex &index) const
{
    if (!treeParam || !index.isValid() || index.model() != treeParam->model())
        return QString();
    if (index.column() == 2 && !index.parent().isValid()) {
        if (const QTreeWidgetItem *row = treeParam->topLevelItem(index.row())) {
            const ParamModel param = RowParam(row);
            const QString value = row->text(2);
            // Only this kind asks the page for its tip; the other two curve kinds get the ordinary
            // description.
            return param.showType == QLatin1String("MCPWMCURVE") ? SpecialParamTip(param, value) : ParamTipText(param, value);
        }
    }
    return index.data(Qt::DisplayRole).toString();
}

void FormBase::ShowParamCellTip(const QModelIndex &index, const QPoint &globalPos)
{
    const QString tip = ParamCellTip(index);
    if (tip.isEmpty()) {
        // Removes the tip of the cell the pointer came from, which could otherwise stay up for a
        // long time.
        QToolTip::hideText();
        return;
    }
    // Bound to the cell: the tip is the only way to read an elided value, so it stays while the
    // pointer rests there and goes when it leaves.
    constexpr int kRestingMs = 60 * 60 * 1000;
    // A non-empty tip implies that treeParam is set, as ParamCellTip returns nothing without it.
    // The rectangle is in viewport coordinates, hence the viewport as the widget.
    QToolTip::showText(globalPos, tip, treeParam->viewport(), treeParam->visualRect(index), kRestingMs);
}

void FormBase::treeParamShowTip(QModelIndex index)
{
    ShowParamCellTip(index, QCursor::pos());
}

void FormBase::treeGPIOClicked(QTreeWidgetItem *item, int column)
{
    if (item && treeGPIO && (column == 2 || column == 3))
        treeGPIO->editItem(item, column);
}

// Gathers all selected rows: "PA0, PA1" loses its blanks and adds two pins, and a used pin counts
// unless it is empty or "NULL". The signal is sent for an empty selection too, with two empty
// lists. A pin offered by two rows appears twice.
void FormBase::treeGPIOSelectionChanged()
{
    QStringList avails;
    QStringList selects;
    if (treeGPIO) {
        for (QTreeWidgetItem *row : treeGPIO->selectedItems()) {
            QString pins = row->text(1);
            pins.remove(QLatin1Char(' '));
            if (!pins.isEmpty())
                avails += pins.split(QLatin1Char(','), Qt::SkipEmptyParts);
            const QString used = row->text(2);
            if (!used.isEmpty() && used != QLatin1String("NULL"))
                selects.append(used);
        }
    }
    emit sigTreeGPIOSelChanged(avails, selects);
}
