#pragma once

// In-place editors of the page trees. Each delegate picks the editor of a cell by its column
// and the row's data, offers what the owning page allows and reports the user's choice to that
// page; writing the text into the cell is the standard delegate behaviour.

#include <QItemDelegate>
#include <QPointer>
#include <QString>
#include <QStringList>

class FormBase;
class FormMidware;
class ParamModel;
class ValueModel;
class QComboBox;
class QTreeWidget;
class QTreeWidgetItem;

// The delegates of a page's own trees; they report to that page.
class PageDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    explicit PageDelegate(QObject *parent = nullptr);

    void SetForm(FormBase *form);
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;

protected:
    // Escape takes back what the editor reported before the editor closes unwritten.
    bool eventFilter(QObject *editor, QEvent *event) override;

    QPointer<FormBase> form;
};

// The value column of every parameter tree.
class ParamDelegate : public PageDelegate
{
    Q_OBJECT

public:
    explicit ParamDelegate(QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // The view's resting-pointer tip is the page's cell tip (the rows carry no tip of their own,
    // and the standard answer would hide the one shown on entering the cell).
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;
    // A value the rules refuse is not written: the cell keeps its value and the reason is shown.
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // A value the database gives as a Chinese text (the note of a linked, read-only row) is shown
    // in the interface language; the cell keeps the text itself, which is what is saved.
    Q_INVOKABLE QString DisplayedText(const QModelIndex &index) const;

protected:
    void drawDisplay(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
                     const QString &text) const override;

private:
    mutable bool paintingValue = false;
};

// The assigned-pin and label columns of a peripheral page's GPIO tree.
class GPIODelegate : public PageDelegate
{
    Q_OBJECT

public:
    explicit GPIODelegate(QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

// What the GPIO table page offers the editors of its pin table (columns pin, direction, pull
// mode, initial level, user label). The page implements it; the handlers take the table row.
class GPIOMgrOwner
{
public:
    virtual ~GPIOMgrOwner() = default;

    virtual QStringList PullOptions(const QString &gpioName) const = 0;
    virtual void handleDirectionChanged(QTreeWidgetItem *item, QString direction) = 0;
    virtual void handlePueChanged(QTreeWidgetItem *item, QString pue) = 0;
    virtual void handleInitLevelChanged(QTreeWidgetItem *item, QString initLevel) = 0;
    virtual void handleUserLabelChanged(QTreeWidgetItem *item, QString label) = 0;
};

class GPIOMgrDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    explicit GPIOMgrDelegate(QObject *parent = nullptr);

    void SetForm(GPIOMgrOwner *form);
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    bool eventFilter(QObject *editor, QEvent *event) override;

private:
    GPIOMgrOwner *form = nullptr; // not owned; the page owns the table that owns this delegate
};

// A middleware page's own table: a plain line editor per cell; the page handles the
// committed cell itself.
class MidwareTableDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    explicit MidwareTableDelegate(QObject *parent = nullptr);

    void SetForm(FormMidware *form);
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // A cell the page's rules refuse is not written: it keeps its text and the reason is shown.
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

protected:
    QPointer<FormMidware> form;
};

// The RTOS task table.
class TaskDelegate : public MidwareTableDelegate
{
    Q_OBJECT

public:
    using MidwareTableDelegate::MidwareTableDelegate;
};

// The KFIFO buffer table.
class FifoDelegate : public MidwareTableDelegate
{
    Q_OBJECT

public:
    using MidwareTableDelegate::MidwareTableDelegate;
};

// Whether an option is offered on the page with that module name (its instance id or name).
bool IsOptionOffered(const ValueModel &option, const QString &moduleName);
// Entries of the assigned-pin list: an empty entry, then the available pins of column 1.
QStringList PinChoices(const QString &availableText);
