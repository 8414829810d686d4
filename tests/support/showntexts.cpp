/*
 * Reads the texts that a shown widget tree presents and finds those with too little width. Both
 * tasks use WalkVisible, which passes visible widgets to a One method: Collector picks texts by
 * widget type, ClipChecker compares the width needed with the width available. Widgets embedded in
 * a graphics scene start a nested walk, with the view's path as prefix. The report functions turn
 * the resulting lists into printable lines. The tree must be visible and laid out beforehand,
 * since hidden widgets are skipped and measurements use current sizes.
 */
#include "showntexts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QToolTip>
#include <QTreeView>
#include <QtCharts/QAbstractAxis>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>

namespace PwTest {

namespace {

// Names starting with qt_ belong to Qt's own helper widgets, such as a scroll area's viewport.
// They count as unnamed, so they add no step to a path.
QString Segment(const QObject *object)
{
    const QString name = object->objectName();
    return name.isEmpty() || name.startsWith(QLatin1String("qt_")) ? QString() : name;
}

// Object names from the window down; an unnamed widget is named by its class.
QString PathOf(const QWidget *widget, const QString &prefix)
{
    // Unnamed ancestors are left out, while the widget itself falls back to its class name. An
    // unnamed QLabel in "panel" inside the window "main" gives "main/panel/QLabel".
    QStringList parts;
    for (const QObject *o = widget; o; o = o->parent()) {
        const QString part = Segment(o);
        if (!part.isEmpty())
            parts.prepend(part);
        else if (o == widget)
            parts.prepend(QString::fromLatin1(o->metaObject()->className()));
        // A dialog can have a parent in another window; stopping at the first window keeps that
        // parent's names out of the path.
        if (o->isWidgetType() && static_cast<const QWidget *>(o)->isWindow())
            break;
    }
    const QString path = parts.join(QLatin1Char('/'));
    // The prefix is the path of the graphics view that holds an embedded widget, as in
    // "main/canvas > form/QLabel".
    return prefix.isEmpty() ? path : prefix + QStringLiteral(" > ") + path;
}

QString Plain(const QString &text)
{
    // Rich text is reduced to the words a reader sees; without this, tags and attributes would be
    // reported as shown text.
    return Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

// What a view's delegate paints for a cell: a delegate may show a text of its own for the data
// (it then offers DisplayedText(QModelIndex)).
QString CellText(const QAbstractItemView *view, const QModelIndex &index)
{
    QAbstractItemDelegate *delegate = view->itemDelegate(index);
    // The lookup finds only methods known to the meta-object, so a delegate has to declare
    // DisplayedText as a slot or invokable, with exactly this parameter type.
    if (delegate && delegate->metaObject()->indexOfMethod("DisplayedText(QModelIndex)") >= 0) {
        QString text;
        // The direct call runs before invokeMethod returns, so text is already filled on the next
        // line.
        QMetaObject::invokeMethod(delegate, "DisplayedText", Qt::DirectConnection, Q_RETURN_ARG(QString, text),
                                  Q_ARG(QModelIndex, index));
        return text;
    }
    // displayText formats numbers and dates for the view's locale, so the result matches the
    // painted cell more closely than the plain conversion below.
    if (auto *styled = qobject_cast<QStyledItemDelegate *>(delegate))
        return styled->displayText(index.data(Qt::DisplayRole), view->locale());
    return index.data(Qt::DisplayRole).toString();
}

// Visits all cells of a row, then the rows below it, one level deeper. It walks the model and not
// the view, so collapsed branches are included. Depth starts at 0 for top-level rows.
void ForEachIndex(const QAbstractItemModel *model, const QModelIndex &parent,
                  const std::function<void(const QModelIndex &, int depth)> &visit, int depth = 0)
{
    for (int row = 0; row < model->rowCount(parent); ++row) {
        for (int column = 0; column < model->columnCount(parent); ++column)
            visit(model->index(row, column, parent), depth);
        // Children are looked for under column 0 only, the usual place for them in Qt tree models.
        const QModelIndex first = model->index(row, 0, parent);
        if (model->hasChildren(first))
            ForEachIndex(model, first, visit, depth + 1);
    }
}

// Gives null for a view without a header, such as a list, so callers have to test the result.
QHeaderView *HeaderOf(const QAbstractItemView *view)
{
    if (auto *tree = qobject_cast<const QTreeView *>(view))
        return tree->header();
    return view->findChild<QHeaderView *>(QString(), Qt::FindDirectChildrenOnly);
}

// The visible widgets of root, root first; other windows are walked on their own, when shown.
void WalkVisible(QWidget *root, const QString &prefix, const std::function<void(QWidget *, const QString &)> &visit)
{
    // isVisible is false while any ancestor is hidden or the window was never shown. An unshown
    // root therefore yields nothing, and a hidden tab page drops out together with its children.
    if (!root->isVisible())
        return;
    visit(root, prefix);
    for (QWidget *child : root->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow())
            WalkVisible(child, prefix, visit);
    }
}

// Gathers texts in the order of the walk. Widget starts a walk and One reads a single widget;
// Scene calls Widget again for widgets embedded in a scene, so the two recurse into each other.
class Collector
{
public:
    QList<ShownText> texts;

    void Add(const QString &where, const QString &text)
    {
        // Blank texts are dropped here, which lets callers pass tips and titles without testing
        // them. A text that is kept goes in untrimmed.
        if (!text.trimmed().isEmpty())
            texts.append({where, text});
    }

    void Actions(const QString &where, const QList<QAction *> &actions)
    {
        // Reads the actions themselves, so menus need not be open. Submenus recurse with the
        // action's place as their prefix, giving paths like "menuFile > actionRecent > ...".
        for (QAction *action : actions) {
            if (action->isSeparator() || !action->isVisible())
                continue;
            const QString at = where + QStringLiteral(" > ") + (action->objectName().isEmpty() ? action->text() : action->objectName());
            // The mark for the keyboard mnemonic is not shown as a character: "&Open" is recorded
            // as "Open".
            Add(at, QString(action->text()).remove(QLatin1Char('&')));
            // QAction returns its own text when no tip was set, so such an action is listed twice,
            // once here and once as its text.
            Add(at + QStringLiteral(": tool tip"), action->toolTip());
            Add(at + QStringLiteral(": status tip"), action->statusTip());
            if (QMenu *menu = action->menu()) {
                Add(at + QStringLiteral(": menu"), QString(menu->title()).remove(QLatin1Char('&')));
                Actions(at, menu->actions());
            }
        }
    }

    void View(QAbstractItemView *view, const QString &where)
    {
        QAbstractItemModel *model = view->model();
        if (!model)
            return;
        QHeaderView *header = HeaderOf(view);
        if (header && !header->isHidden()) {
            // Columns are logical model columns, so the number in the place stays the same when
            // the user moves a section.
            for (int c = 0; c < model->columnCount(); ++c) {
                if (!header->isSectionHidden(c))
                    Add(where + QStringLiteral(": header %1").arg(c), model->headerData(c, Qt::Horizontal).toString());
            }
        }
        // Hovering a cell: a view that tracks the mouse may show a tip of its own.
        const bool hovers = view->hasMouseTracking();
        // Row numbers are relative to the parent index, so children of different branches can
        // share a place such as "item 0/1".
        ForEachIndex(model, QModelIndex(), [&](const QModelIndex &index, int) {
            if (header && header->isSectionHidden(index.column()))
                return;
            const QString at = where + QStringLiteral(": item %1/%2").arg(index.row()).arg(index.column());
            Add(at, CellText(view, index));
            Add(at + QStringLiteral(": tool tip"), index.data(Qt::ToolTipRole).toString());
            if (hovers) {
                QToolTip::hideText();
                // Emits the view's signal by name, as if the mouse had moved onto the cell.
                // Directly connected handlers run within the call, so a tip they show can be read
                // on the next line.
                QMetaObject::invokeMethod(view, "entered", Qt::DirectConnection, Q_ARG(QModelIndex, index));
                if (QToolTip::isVisible())
                    Add(at + QStringLiteral(": hover tip"), QToolTip::text());
                QToolTip::hideText();
            }
        });
    }

    void Chart(QtCharts::QChartView *view, const QString &where)
    {
        QtCharts::QChart *chart = view->chart();
        if (!chart)
            return;
        Add(where + QStringLiteral(": chart title"), chart->title());
        for (QtCharts::QAbstractAxis *axis : chart->axes()) {
            // A title is displayed only when both the axis and its title are visible, so both
            // flags are needed.
            if (axis->isVisible() && axis->isTitleVisible())
                Add(where + QStringLiteral(": axis title"), axis->titleText());
        }
        if (chart->legend() && chart->legend()->isVisible()) {
            for (QtCharts::QLegendMarker *marker : chart->legend()->markers()) {
                // Markers can be hidden one by one, for instance to keep a helper series out of
                // the legend.
                if (marker->isVisible())
                    Add(where + QStringLiteral(": legend"), marker->label());
            }
        }
    }

    void Scene(QGraphicsScene *scene, const QString &where)
    {
        // items() already lists child items as well, so no recursion through the item tree is
        // needed.
        for (QGraphicsItem *item : scene->items()) {
            if (!item->isVisible())
                continue;
            Add(where + QStringLiteral(": scene tip"), item->toolTip());
            // These casts compare the item's type(), so a subclass with a type number of its own
            // yields just its tool tip. An embedded widget is walked like a window of its own,
            // with this view's path in front.
            if (auto *text = qgraphicsitem_cast<QGraphicsTextItem *>(item))
                Add(where + QStringLiteral(": scene text"), text->toPlainText());
            else if (auto *simple = qgraphicsitem_cast<QGraphicsSimpleTextItem *>(item))
                Add(where + QStringLiteral(": scene text"), simple->text());
            else if (auto *proxy = qgraphicsitem_cast<QGraphicsProxyWidget *>(item); proxy && proxy->widget())
                Widget(proxy->widget(), where);
        }
    }

    // The window title and tool tip are read for any widget; after that the first matching type
    // decides what else is read. Base classes therefore have to come after the classes derived
    // from them.
    void One(QWidget *w, const QString &prefix)
    {
        const QString where = PathOf(w, prefix);
        if (w->isWindow())
            Add(where + QStringLiteral(": window title"), w->windowTitle());
        Add(where + QStringLiteral(": tool tip"), w->toolTip());
        if (auto *label = qobject_cast<QLabel *>(w))
            Add(where, Plain(label->text()));
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            Add(where, QString(button->text()).remove(QLatin1Char('&')));
        else if (auto *group = qobject_cast<QGroupBox *>(w))
            Add(where, QString(group->title()).remove(QLatin1Char('&')));
        else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            // All entries are read, not just the current one, so texts that appear only in the
            // open list are found too.
            for (int i = 0; i < combo->count(); ++i) {
                Add(where + QStringLiteral(": entry %1").arg(i), combo->itemText(i));
                Add(where + QStringLiteral(": entry %1 tool tip").arg(i), combo->itemData(i, Qt::ToolTipRole).toString());
            }
        } else if (auto *menu = qobject_cast<QMenu *>(w)) {
            // A menu is a popup window, which the walk does not enter from its parent. It gets
            // here as the root of a walk; otherwise its actions are read through the menu bar or
            // the action that opens it.
            Actions(where, menu->actions());
        } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            // The line edit of an editable combo box shows the combo's entry, read above.
            if (!qobject_cast<QComboBox *>(w->parentWidget()))
                Add(where, edit->text());
            Add(where + QStringLiteral(": placeholder"), edit->placeholderText());
        } else if (auto *spin = qobject_cast<QAbstractSpinBox *>(w)) {
            // This is the text a spin box shows in place of its minimum value, so it is read even
            // when another value is set now.
            Add(where + QStringLiteral(": special value"), spin->specialValueText());
            if (auto *intSpin = qobject_cast<QSpinBox *>(w))
                Add(where + QStringLiteral(": affixes"), intSpin->prefix() + intSpin->suffix());
        } else if (auto *tabs = qobject_cast<QTabBar *>(w)) {
            for (int i = 0; i < tabs->count(); ++i) {
                Add(where + QStringLiteral(": tab %1").arg(i), tabs->tabText(i));
                Add(where + QStringLiteral(": tab %1 tool tip").arg(i), tabs->tabToolTip(i));
            }
        } else if (auto *status = qobject_cast<QStatusBar *>(w)) {
            // This covers the temporary message; labels added to the status bar are child widgets
            // and are met by the walk.
            Add(where + QStringLiteral(": message"), status->currentMessage());
        } else if (auto *bar = qobject_cast<QMenuBar *>(w)) {
            Actions(where, bar->actions());
        } else if (auto *text = qobject_cast<QTextEdit *>(w)) {
            // The content of the editor is not collected, only the hint it shows while empty.
            Add(where + QStringLiteral(": placeholder"), text->placeholderText());
        } else if (auto *plain = qobject_cast<QPlainTextEdit *>(w)) {
            Add(where + QStringLiteral(": placeholder"), plain->placeholderText());
        } else if (auto *chart = qobject_cast<QtCharts::QChartView *>(w)) {
            // QChartView derives from QGraphicsView, so it has to be tested before the general
            // case below. Otherwise its texts would be read as loose scene items, without the axis
            // and legend places.
            Chart(chart, where);
        } else if (auto *graphics = qobject_cast<QGraphicsView *>(w)) {
            if (graphics->scene())
                Scene(graphics->scene(), where);
        } else if (auto *view = qobject_cast<QAbstractItemView *>(w); view && !qobject_cast<QHeaderView *>(w)) {
            // A header shows the sections its view names, read with the view.
            View(view, where);
        }
    }

    void Widget(QWidget *root, const QString &prefix)
    {
        WalkVisible(root, prefix, [this](QWidget *w, const QString &at) { One(w, at); });
    }
};

// Follows the same walk and path names as Collector, so a place reported here can be matched with
// one there. All findings go through Check, in pixels.
class ClipChecker
{
public:
    explicit ClipChecker(int cellLimit)
        : cellLimit(cellLimit)
    {
    }

    QList<ClippedText> clipped;

    void Check(const QString &where, const QString &text, int needed, int room)
    {
        // A text that needs exactly the room it has still fits: 80 in 80 passes, 81 in 80 is
        // recorded.
        if (!text.isEmpty() && needed > room)
            clipped.append({where, text, needed, room});
    }

    void View(QAbstractItemView *view, const QString &where)
    {
        QAbstractItemModel *model = view->model();
        QHeaderView *header = HeaderOf(view);
        // Column widths come from the header, so a view without one, such as a list, has nothing
        // to measure against and is skipped.
        if (!model || !header)
            return;
        if (!header->isHidden()) {
            for (int c = 0; c < model->columnCount(); ++c) {
                if (!header->isSectionHidden(c))
                    Check(where + QStringLiteral(": header %1").arg(c), model->headerData(c, Qt::Horizontal).toString(),
                          header->sectionSizeHint(c), header->sectionSize(c));
            }
        }
        auto *tree = qobject_cast<QTreeView *>(view);
        // Converts the leftmost visual position to its logical column, because the indexes visited
        // below carry logical numbers and the two differ once sections have been moved.
        const int firstColumn = header->logicalIndex(0);
        ForEachIndex(model, QModelIndex(), [&](const QModelIndex &index, int depth) {
            const int column = index.column();
            if (header->isSectionHidden(column))
                return;
            const int room = header->sectionSize(column);
            // Interactive columns can be dragged wider by the user, so they are accepted once they
            // reach cellLimit. With a limit of 200, a 220 px column passes even if a cell needs
            // 300, while a 150 px one is checked. Columns in other resize modes are checked at any
            // width.
            const bool widenable = header->sectionResizeMode(column) == QHeaderView::Interactive;
            if (widenable && room >= cellLimit)
                return;
            int needed = view->sizeHintForIndex(index).width();
            // The size hint covers the cell's content alone, so the branch space in front is
            // added. With an indentation of 20, depth 2 and a decorated root, that is 20 * 3 = 60,
            // and a 70 px cell needs 130. An undecorated root saves one step.
            if (tree && column == firstColumn)
                needed += tree->indentation() * (depth + (tree->rootIsDecorated() ? 1 : 0));
            Check(where + QStringLiteral(": item %1/%2").arg(index.row()).arg(column), CellText(view, index), needed, room);
        });
    }

    void Combo(QComboBox *combo, const QString &where)
    {
        // The style works out the text area from this option: initFrom supplies the widget's
        // rectangle, state and font, and the fields below add what is specific to a combo box. The
        // resulting room excludes the arrow and frame.
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        option.frame = combo->hasFrame();
        option.iconSize = combo->iconSize();
        const int room = combo->style()
                             ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
                             .width();
        const QFontMetrics metrics(combo->font());
        // Any entry may become the current one, so each is measured, not only the one selected
        // now. With a 16 px icon, a 90 px text needs 90 + 20 = 110 and is recorded if the field
        // has 100.
        for (int i = 0; i < combo->count(); ++i) {
            const int icon = combo->itemIcon(i).isNull() ? 0 : combo->iconSize().width() + 4;
            Check(where + QStringLiteral(": entry %1").arg(i), combo->itemText(i),
                  metrics.horizontalAdvance(combo->itemText(i)) + icon, room);
        }
    }

    void One(QWidget *w, const QString &prefix)
    {
        const QString where = PathOf(w, prefix);
        if (auto *label = qobject_cast<QLabel *>(w)) {
            // A wrapping label breaks its text into lines instead of needing the full width. For
            // the others the size hint includes margins and measures rich text as rendered, while
            // the report carries the plain words.
            if (!label->wordWrap() && !label->text().isEmpty())
                Check(where, Plain(label->text()), label->sizeHint().width(), label->width());
        } else if (auto *push = qobject_cast<QPushButton *>(w)) {
            // A push button's size hint has a least width of its own, which its text may not need.
            if (!push->text().isEmpty()) {
                const QFontMetrics metrics(push->font());
                // TextShowMnemonic keeps the "&" of a mnemonic from counting towards the width.
                int needed = metrics.size(Qt::TextShowMnemonic, push->text()).width();
                // The icon is tested through its pixmap, so an icon that yields no image at this
                // size adds no width.
                if (!push->icon().pixmap(push->iconSize()).isNull())
                    needed += push->iconSize().width() + 4;
                needed += push->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, push)
                          + 2 * push->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, push);
                // The smaller figure wins, so a hint raised by the style's least width does not
                // report a short text. With 20 px of text, a margin of 6 and frames of 2, 30 px
                // are needed; a 40 px button passes although its hint may be 75.
                Check(where, push->text(), qMin(needed, push->sizeHint().width()), push->width());
            }
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            // Check boxes, radio buttons and tool buttons rely on the size hint, which already
            // includes their indicator or icon.
            if (!button->text().isEmpty())
                Check(where, button->text(), button->sizeHint().width(), button->width());
        } else if (auto *group = qobject_cast<QGroupBox *>(w)) {
            QStyleOptionGroupBox option;
            option.initFrom(group);
            option.text = group->title();
            option.subControls = QStyle::SC_GroupBoxLabel;
            option.textAlignment = group->alignment();
            if (group->isCheckable())
                option.subControls |= QStyle::SC_GroupBoxCheckBox;
            const int needed = QFontMetrics(group->font()).horizontalAdvance(group->title());
            const int room = group->width() - 2 * group->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, group);
            Check(where, group->title(), needed, room);
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            // An editor inside a cell has the cell's width; its list shows every entry whole.
            const bool inCell = w->parentWidget() && qobject_cast<QAbstractItemView *>(w->parentWidget()->parentWidget());
            // inCell looks two levels up because a cell editor is a child of the view's viewport,
            // and the viewport is a child of the view.
            if (!inCell)
                Combo(combo, where);
        } else if (auto *tabs = qobject_cast<QTabBar *>(w)) {
            const QFontMetrics metrics(tabs->font());
            const int space = tabs->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, tabs);
            // tabRect gives the width the tab has now, so tabs squeezed by a narrow bar are found.
            // A 60 px text with 24 px of style space needs 84 and is recorded in a 70 px tab.
            for (int i = 0; i < tabs->count(); ++i) {
                const int icon = tabs->tabIcon(i).isNull() ? 0 : tabs->iconSize().width() + 4;
                Check(where + QStringLiteral(": tab %1").arg(i), tabs->tabText(i),
                      metrics.horizontalAdvance(tabs->tabText(i)) + space + icon, tabs->tabRect(i).width());
            }
        } else if (qobject_cast<QtCharts::QChartView *>(w)) {
            // Charts lay their texts out themselves.
        } else if (auto *graphics = qobject_cast<QGraphicsView *>(w)) {
            if (!graphics->scene())
                return;
            // Only widgets embedded in the scene are measured; text items drawn directly in it are
            // not checked.
            for (QGraphicsItem *item : graphics->scene()->items()) {
                auto *proxy = qgraphicsitem_cast<QGraphicsProxyWidget *>(item);
                if (proxy && proxy->isVisible() && proxy->widget())
                    Widget(proxy->widget(), where);
            }
        } else if (auto *view = qobject_cast<QAbstractItemView *>(w); view && !qobject_cast<QHeaderView *>(w)) {
            View(view, where);
        }
    }

    void Widget(QWidget *root, const QString &prefix)
    {
        WalkVisible(root, prefix, [this](QWidget *w, const QString &at) { One(w, at); });
    }

private:
    // Width in pixels from which a column the user can resize counts as wide enough. It affects
    // item cells only, not headers or other widgets.
    int cellLimit;
};

} // namespace

QList<ShownText> ShownTexts(QWidget *root)
{
    Collector collector;
    // A null root gives an empty list, the same result as a root that is not visible, so an empty
    // list alone does not prove that a window was read.
    if (root)
        collector.Widget(root, QString());
    return collector.texts;
}

QList<ClippedText> ClippedTexts(QWidget *root, int cellLimit)
{
    // The result holds for the current window size and font; after a resize the call has to be
    // repeated.
    ClipChecker checker(cellLimit);
    if (root)
        checker.Widget(root, QString());
    return checker.clipped;
}

bool HasCjk(const QString &text)
{
    // Built once and reused, since this runs for each collected text. The ranges also hold
    // punctuation and full-width forms, so Latin letters around a full-width comma count as CJK.
    // The last range lies beyond 16 bits, where QString stores two units, but the pattern matches
    // them as one character.
    static const QRegularExpression cjk(QStringLiteral(
        "[\\x{2E80}-\\x{2FDF}\\x{3000}-\\x{30FF}\\x{3100}-\\x{31FF}\\x{3200}-\\x{9FFF}\\x{AC00}-\\x{D7AF}"
        "\\x{F900}-\\x{FAFF}\\x{FE30}-\\x{FE4F}\\x{FF00}-\\x{FFEF}\\x{20000}-\\x{2FA1F}]"));
    return text.contains(cjk);
}

QString CjkReport(const QList<ShownText> &texts)
{
    // One line per text, at its first place: a tip on every pin would otherwise bury the rest.
    QStringList order;
    // Maps a text to its first place and its number of occurrences. A QHash has no dependable
    // order, so the list above keeps the order in which texts were first met.
    QHash<QString, QPair<QString, int>> seen;
    for (const ShownText &shown : texts) {
        if (!HasCjk(shown.text))
            continue;
        auto it = seen.find(shown.text);
        if (it == seen.end()) {
            seen.insert(shown.text, {shown.where, 1});
            order.append(shown.text);
        } else {
            ++it->second;
        }
    }
    QStringList lines;
    for (const QString &text : order) {
        const auto &first = seen.value(text);
        // Line breaks are written as a visible \n so that each text stays on a single line of the
        // report.
        QString line = first.first + QStringLiteral(": ") + QString(text).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
        // A text found three times is listed once, at its first place, followed by "(3 places)".
        if (first.second > 1)
            line += QStringLiteral(" (%1 places)").arg(first.second);
        lines.append(line);
    }
    // The result is an empty string when no text contains CJK characters, so a test can check for
    // that and print the report otherwise.
    return lines.join(QLatin1Char('\n'));
}

QString ClippedReport(const QList<ClippedText> &texts)
{
    QStringList lines;
    for (const ClippedText &clip : texts)
        lines.append(QStringLiteral("%1: \"%2\" needs %3 px, has %4").arg(clip.where, clip.text).arg(clip.needed).arg(clip.room));
    // Only fully identical lines are merged, such as equal cells with the same row and column
    // under different parents. The same text in two differently named places keeps both lines,
    // unlike in CjkReport.
    lines.removeDuplicates();
    return lines.join(QLatin1Char('\n'));
}

} // namespace PwTest
