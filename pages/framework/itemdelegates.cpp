#include "itemdelegates.h"

#include "formbase.h"
#include "formmidware.h"
#include "prompt.h"
#include "project/configrules.h"
#include "project/translator.h"
#include "treekeys.h"

#include <QComboBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPersistentModelIndex>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace {

// Without a current item in the delegate's tree no editor is made.
bool TreeHasCurrentItem(const QObject *delegate)
{
    const auto *tree = qobject_cast<const QTreeWidget *>(delegate->parent());
    return tree && tree->currentItem();
}

QTreeWidgetItem *RowItem(const QObject *delegate, const QPersistentModelIndex &index)
{
    auto *tree = qobject_cast<QTreeWidget *>(delegate->parent());
    if (!tree || !index.isValid() || index.parent().isValid())
        return nullptr;
    return tree->topLevelItem(index.row());
}

QString CellText(const QModelIndex &index)
{
    return index.data(Qt::DisplayRole).toString();
}

// An option list over the cell, filled before anything is connected.
QComboBox *MakeList(QWidget *parent, const QStyleOptionViewItem &option, const QStringList &entries, bool editable)
{
    auto *combo = new QComboBox(parent);
    combo->setEditable(editable);
    if (editable) {
        // What is typed is the value: no completion from the entries, no entry added on Enter.
        combo->setCompleter(nullptr);
        combo->setInsertPolicy(QComboBox::NoInsert);
    }
    for (const QString &entry : entries)
        combo->addItem(entry);
    combo->setGeometry(option.rect);
    return combo;
}

// What Escape takes back: an editor's reports since it opened. A list reports every change at
// once, so Escape reports the cell's own text again; a line editor reports when it loses the
// focus, which closing it by Escape must not count as.
class EditorUndo : public QObject
{
public:
    EditorUndo(QWidget *editor, std::function<void()> undo)
        : QObject(editor)
        , undo(std::move(undo))
    {
    }

    static void Run(QObject *editor)
    {
        // Not a Qt object class of its own, so findChild would take any child for it.
        for (QObject *child : editor->children()) {
            if (auto *found = dynamic_cast<EditorUndo *>(child)) {
                found->undo();
                return;
            }
        }
    }

private:
    std::function<void()> undo;
};

// The delegates' part of Escape, before the standard handling closes the editor unwritten.
void UndoOnEscape(QObject *editor, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
        EditorUndo::Run(editor);
}

// Shows the cell's text (a non-editable list keeps its first entry when the text is not
// offered), then connects the report, so that filling the list reports nothing. A list that
// cannot be typed into drops down once the view has shown it, so that one click shows the
// choices; not when a key opened it (the arrow keys step, Alt+Down drops it down). An editable
// list never drops down by itself: it would take the keys meant for its field.
template<typename Report>
QComboBox *Arm(QComboBox *combo, const QString &cellText, Report report, bool dropDown)
{
    combo->setCurrentText(cellText);
    auto reported = std::make_shared<QString>(cellText);
    QObject::connect(combo, &QComboBox::currentTextChanged, combo, [reported, report](const QString &text) {
        *reported = text;
        report(text);
    });
    new EditorUndo(combo, [reported, report, cellText]() {
        if (*reported != cellText) {
            *reported = cellText;
            report(cellText);
        }
    });
    if (dropDown && !combo->isEditable()) {
        QTimer::singleShot(0, combo, [combo]() {
            if (combo->isVisible())
                combo->showPopup();
        });
    }
    return combo;
}

// Whether a list made for the delegate's tree drops down at once.
bool DropsDown(const QObject *delegate)
{
    return !OpenedFromKeyboard(qobject_cast<const QTreeWidget *>(delegate->parent()));
}

// Reports the text once editing ended with the focus gone (Enter alone keeps the editor open).
template<typename Report>
QLineEdit *MakeLineEdit(QWidget *parent, const QString &text, Report report)
{
    auto *edit = new QLineEdit(parent);
    edit->setText(text);
    auto undone = std::make_shared<bool>(false);
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit, report, undone]() {
        if (!*undone && !edit->hasFocus())
            report(edit->text());
    });
    new EditorUndo(edit, [undone]() { *undone = true; });
    return edit;
}

// The text an editor of these delegates would commit.
QString EditorText(const QWidget *editor)
{
    if (const auto *edit = qobject_cast<const QLineEdit *>(editor))
        return edit->text();
    if (const auto *combo = qobject_cast<const QComboBox *>(editor))
        return combo->currentText();
    return QString();
}

// Shown once the view has closed the editor: a box opened while it commits would take the
// focus from an editor that is still being closed.
void ShowRefusal(QWidget *page, const ConfigRules::Refusal &refusal)
{
    const QString text = refusal.Text();
    QTimer::singleShot(0, page, [page, text]() {
        Prompt::Warning(page, ConfigRules::Refusal(ConfigRules::Refusal::InvalidValueTitle).Text(), text);
    });
}

} // namespace

bool IsOptionOffered(const ValueModel &option, const QString &moduleName)
{
    return option.restrictTo.isEmpty() || option.restrictTo.contains(moduleName);
}

QStringList PinChoices(const QString &availableText)
{
    QString pins = availableText;
    pins.remove(QLatin1Char(' '));
    // One empty entry only: a function without pins must not show two "no pin" rows.
    QStringList entries{QString()};
    entries += pins.split(QLatin1Char(','), Qt::SkipEmptyParts);
    return entries;
}

PageDelegate::PageDelegate(QObject *parent)
    : QItemDelegate(parent)
{
}

void PageDelegate::SetForm(FormBase *owner)
{
    form = owner;
}

ParamDelegate::ParamDelegate(QObject *parent)
    : PageDelegate(parent)
{
}

QString ParamDelegate::DisplayedText(const QModelIndex &index) const
{
    const QString text = CellText(index);
    return index.column() == 2 ? TranslateText(text) : text;
}

void ParamDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    paintingValue = index.column() == 2;
    PageDelegate::paint(painter, option, index);
    paintingValue = false;
}

void ParamDelegate::drawDisplay(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
                                const QString &text) const
{
    PageDelegate::drawDisplay(painter, option, rect, paintingValue ? TranslateText(text) : text);
}

QSize ParamDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = PageDelegate::sizeHint(option, index);
    const QString shown = DisplayedText(index);
    const QString text = CellText(index);
    if (shown != text) {
        const QVariant font = index.data(Qt::FontRole);
        const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : option.font);
        size.rwidth() += metrics.horizontalAdvance(shown) - metrics.horizontalAdvance(text);
    }
    return size;
}

QWidget *ParamDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!TreeHasCurrentItem(this) || index.column() != 2)
        return nullptr;
    const ParamModel param = FormBase::RowParam(RowItem(this, index));
    const QPersistentModelIndex cell(index);
    const QPointer<FormBase> owner = form;
    auto report = [owner, cell](const QString &text) {
        if (owner)
            owner->OnParamEdited(cell, text);
    };

    if (param.showType == QLatin1String("LINEEDIT"))
        return MakeLineEdit(parent, CellText(index), report);

    const bool editable = param.showType == QLatin1String("COMBO_EDIT");
    if (!editable && param.showType != QLatin1String("COMBO_NOEDIT"))
        return nullptr;

    const QString moduleName = form ? form->ModuleName() : QString();
    QComboBox *combo = MakeList(parent, option, {}, editable);
    for (const ValueModel &choice : param.optionalValues) {
        if (!IsOptionOffered(choice, moduleName))
            continue;
        combo->addItem(choice.value);
        combo->setItemData(combo->count() - 1, TranslateText(choice.desc), Qt::ToolTipRole);
    }
    return Arm(combo, CellText(index), report, DropsDown(this));
}

bool ParamDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                              const QModelIndex &index)
{
    if (event && event->type() == QEvent::ToolTip && form && !form->ParamCellTip(index).isEmpty()) {
        form->ShowParamCellTip(index, event->globalPos());
        return true;
    }
    return PageDelegate::helpEvent(event, view, option, index);
}

void PageDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    QItemDelegate::setEditorData(editor, index);
    // Typing replaces the value shown.
    auto *combo = qobject_cast<QComboBox *>(editor);
    if (QLineEdit *field = combo ? combo->lineEdit() : qobject_cast<QLineEdit *>(editor))
        field->selectAll();
}

bool PageDelegate::eventFilter(QObject *editor, QEvent *event)
{
    UndoOnEscape(editor, event);
    return QItemDelegate::eventFilter(editor, event);
}

void ParamDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    const QString text = EditorText(editor);
    // A value committed as it was changes nothing, whatever a hand-edited file put there.
    const bool changed = text != CellText(index);
    const ConfigRules::Refusal refusal = form && changed ? form->RefuseParamValue(index, text) : ConfigRules::Refusal();
    if (!refusal) {
        QItemDelegate::setModelData(editor, model, index);
        return;
    }
    // An editable list reported what was typed on the way; the page follows the kept value again.
    form->OnParamEdited(index, CellText(index));
    ShowRefusal(form, refusal);
}

GPIODelegate::GPIODelegate(QObject *parent)
    : PageDelegate(parent)
{
}

QWidget *GPIODelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!TreeHasCurrentItem(this))
        return nullptr;
    const QPersistentModelIndex cell(index);
    const QPointer<FormBase> owner = form;

    if (index.column() == 2) {
        const QString available = CellText(index.sibling(index.row(), 1));
        QComboBox *combo = MakeList(parent, option, PinChoices(available), false);
        return Arm(
            combo, CellText(index),
            [owner, cell](const QString &text) {
                if (owner)
                    owner->OnGPIOUseEdited(cell, text);
            },
            DropsDown(this));
    }

    if (index.column() != 3)
        return nullptr;
    auto report = [owner, cell](const QString &text) {
        if (owner)
            owner->OnGPIOLabelEdited(cell, text);
    };
    const QStringList choices = form ? form->UserLabelChoices() : QStringList();
    if (choices.isEmpty())
        return MakeLineEdit(parent, CellText(index), report);

    QComboBox *combo = MakeList(parent, option, {QString()}, true);
    for (const QString &choice : choices) {
        if (choice == QLatin1String("---"))
            combo->insertSeparator(combo->count());
        else
            combo->addItem(choice);
    }
    combo->lineEdit()->setPlaceholderText(tr("自定义或下拉选择"));
    return Arm(combo, CellText(index), report, DropsDown(this));
}

GPIOMgrDelegate::GPIOMgrDelegate(QObject *parent)
    : QItemDelegate(parent)
{
}

void GPIOMgrDelegate::SetForm(GPIOMgrOwner *owner)
{
    form = owner;
}

QWidget *GPIOMgrDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!TreeHasCurrentItem(this))
        return nullptr;
    const QPersistentModelIndex cell(index);
    GPIOMgrOwner *owner = form;
    const QObject *self = this;
    // The row is looked up when the value changes, so a row removed meanwhile reports null.
    auto row = [self, cell]() { return RowItem(self, cell); };

    QStringList entries;
    void (GPIOMgrOwner::*handler)(QTreeWidgetItem *, QString) = nullptr;
    switch (index.column()) {
    case 1:
        entries = QStringList{QString(), QStringLiteral("Input"), QStringLiteral("Output"), QStringLiteral("InOut")};
        handler = &GPIOMgrOwner::handleDirectionChanged;
        break;
    case 2: {
        if (!owner)
            return nullptr;
        entries = owner->PullOptions(CellText(index.sibling(index.row(), 0)));
        const QString current = CellText(index);
        if (!current.isEmpty() && !entries.contains(current))
            entries.append(current);
        handler = &GPIOMgrOwner::handlePueChanged;
        break;
    }
    case 3:
        entries = QStringList{QString(), QStringLiteral("Low"), QStringLiteral("High")};
        handler = &GPIOMgrOwner::handleInitLevelChanged;
        break;
    case 4:
        return MakeLineEdit(parent, CellText(index), [owner, row](const QString &text) {
            if (owner)
                owner->handleUserLabelChanged(row(), text);
        });
    default:
        return nullptr;
    }

    QComboBox *combo = MakeList(parent, option, entries, false);
    return Arm(
        combo, CellText(index),
        [owner, row, handler](const QString &text) {
            if (owner)
                (owner->*handler)(row(), text);
        },
        DropsDown(this));
}

bool GPIOMgrDelegate::eventFilter(QObject *editor, QEvent *event)
{
    UndoOnEscape(editor, event);
    return QItemDelegate::eventFilter(editor, event);
}

MidwareTableDelegate::MidwareTableDelegate(QObject *parent)
    : QItemDelegate(parent)
{
}

void MidwareTableDelegate::SetForm(FormMidware *owner)
{
    form = owner;
}

QWidget *MidwareTableDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    if (!TreeHasCurrentItem(this) || !index.isValid())
        return nullptr;
    return new QLineEdit(parent);
}

void MidwareTableDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    const QString text = EditorText(editor);
    // A cell committed as it was changes nothing, whatever a hand-edited file put there.
    if (form && !index.parent().isValid() && text != CellText(index)) {
        if (const ConfigRules::Refusal refusal = form->RefuseItemCell(index.row(), index.column(), text)) {
            ShowRefusal(form, refusal);
            return;
        }
    }
    QItemDelegate::setModelData(editor, model, index);
}
