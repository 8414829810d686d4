#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace PwTest {

// One text a user can see, and where: the path of object names down to the widget, then the
// part of it ("header 2", "item 3/1", "tool tip").
struct ShownText
{
    QString where;
    QString text;
};

// A text that does not fit the room it is shown in.
struct ClippedText
{
    QString where;
    QString text;
    int needed = 0;
    int room = 0;
};

// Every text of root and of its visible descendants: window titles, label, button, group and
// tab texts, combo entries, line edit texts and placeholders, tree, list and table headers and
// cells (as the view's delegate shows them) with their tool tips, widget tool tips, status bar
// messages, menu bar menus and their entries, chart titles, axis titles and legends, and the
// texts, tool tips and widgets of graphics scenes. Editor documents (file contents) are left out.
QList<ShownText> ShownTexts(QWidget *root);

// Labels, buttons, group titles, tabs, combo entries and header sections of the visible widgets
// under root whose text needs more width than they have; cells too, except in a column the user
// can widen that is already cellLimit wide or wider.
QList<ClippedText> ClippedTexts(QWidget *root, int cellLimit);

// Whether text holds a character of the CJK ranges (ideographs, radicals, CJK punctuation,
// kana, Hangul, full-width forms).
bool HasCjk(const QString &text);

// The texts of a list that hold CJK characters, one line each ("where: text").
QString CjkReport(const QList<ShownText> &texts);
QString ClippedReport(const QList<ClippedText> &texts);

} // namespace PwTest
