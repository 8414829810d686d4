#include "treekeys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTreeWidget>

namespace {

const char kKeyboardEdit[] = "pwKeyboardEdit";

class EditKeys : public QObject
{
public:
    EditKeys(QTreeWidget *tree, int first, int last, const std::function<void(QTreeWidgetItem *, int)> &open)
        : QObject(tree)
        , tree(tree)
        , first(first)
        , last(last)
        , open(open)
    {
        tree->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != tree || event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool editKey = key->key() == Qt::Key_F2 || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        QTreeWidgetItem *row = tree->currentItem();
        // Keys an open editor leaves unhandled reach the tree too; they are not the tree's.
        if (!editKey || modifiers != Qt::NoModifier || !row || !tree->hasFocus())
            return false;
        const int current = tree->currentIndex().column();
        const int column = current >= first && current <= last ? current : first;
        // Open may run a dialog during which the pages are rebuilt: the tree and this filter
        // may be gone when it returns, so nothing of this object is touched after it.
        const QPointer<QTreeWidget> guard = tree;
        const std::function<void(QTreeWidgetItem *, int)> run = open;
        guard->setProperty(kKeyboardEdit, true);
        run(row, column);
        if (guard)
            guard->setProperty(kKeyboardEdit, false);
        return true;
    }

private:
    QPointer<QTreeWidget> tree;
    int first;
    int last;
    std::function<void(QTreeWidgetItem *, int)> open;
};

} // namespace

void InstallEditKeys(QTreeWidget *tree, int firstColumn, int lastColumn,
                     const std::function<void(QTreeWidgetItem *, int)> &open)
{
    if (tree)
        new EditKeys(tree, firstColumn, lastColumn, open);
}

bool OpenedFromKeyboard(const QTreeWidget *tree)
{
    return tree && tree->property(kKeyboardEdit).toBool();
}
