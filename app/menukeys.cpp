/*
 * Gives the menus and actions their underlined Alt letters and the common commands their standard
 * shortcuts. ApplyMenuKeys passes each pair of action and letter to Mark, which strips the old
 * marker, keeps the plain text for tool buttons and has WithMnemonic place the new one. Because
 * the old marker goes first, the whole can be run again after the texts have changed.
 */
#include "menukeys.h"

#include "ui_mainwindow.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QRegularExpression>

namespace {

// Only ASCII letters count, so a letter right after a Chinese character is seen as the start of a
// word.
bool IsLatinLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

void Mark(QAction *action, QChar key)
{
    // What a tool button shows: the text as it was, without "(&K)".
    QString plain = action->text();
    // Takes off an appended marker at the end of the text: "保存(&S)" becomes "保存".
    plain.remove(QRegularExpression(QStringLiteral("\\(&.\\)$")));
    plain.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    action->setIconText(plain);
    action->setText(WithMnemonic(plain, key));
}

} // namespace

// Prefers the start of a word, then the first occurrence, then an appended letter: "Save As" with
// A gives "Save &As", "Exit" with X gives "E&xit", "保存" with S gives "保存(&S)".
QString WithMnemonic(const QString &text, QChar key)
{
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&')) {
            // A doubled "&&" stands for a plain ampersand and is skipped as a pair; a single one
            // is a marker already set, and the text is returned unchanged.
            if (text.at(i + 1) != QLatin1Char('&'))
                return text;
            ++i;
        }
    }
    const QChar lower = key.toLower();
    int anywhere = -1;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i).toLower() != lower || !IsLatinLetter(text.at(i)))
            continue;
        if (i == 0 || !IsLatinLetter(text.at(i - 1)))
            return text.left(i) + QLatin1Char('&') + text.mid(i);
        if (anywhere < 0)
            anywhere = i;
    }
    if (anywhere >= 0)
        return text.left(anywhere) + QLatin1Char('&') + text.mid(anywhere);
    return text + QStringLiteral("(&") + key.toUpper() + QLatin1Char(')');
}

void ApplyMenuKeys(Ui_MainWindow &ui)
{
    // Letters repeat in the table, S for both menusetup and actionsave for instance; they need to
    // differ only among entries shown in the same menu.
    const struct
    {
        QAction *action;
        char key;
    } entries[] = {
        {ui.menufile->menuAction(), 'F'},   {ui.menusetup->menuAction(), 'S'}, {ui.menuhelp->menuAction(), 'H'},
        {ui.menuedit->menuAction(), 'E'},   {ui.actionlanguage, 'L'},          {ui.actionnew, 'N'},
        {ui.actionopen, 'O'},               {ui.actionsave, 'S'},              {ui.actionsaveas, 'A'},
        {ui.actionclose, 'C'},              {ui.actionskin, 'T'},              {ui.actionexit, 'X'},
        {ui.actionsetup, 'S'},              {ui.actionselectAll, 'A'},         {ui.actionmcp, 'M'},
        {ui.actiontop, 'P'},                {ui.actionabout, 'A'},             {ui.actionhelp, 'U'},
        {ui.actionupdate, 'C'},             {ui.actionbackward, 'B'},          {ui.actionforward, 'F'},
        {ui.actionundo, 'U'},               {ui.actionredo, 'R'},              {ui.actionfind, 'I'},
        {ui.actionfindall, 'A'},            {ui.actiontogglecommnt, 'M'},      {ui.actionenvsettings, 'E'},
        {ui.actionbuild, 'L'},              {ui.actionrebuild, 'D'},           {ui.actiondownload, 'W'},
        {ui.actionscope, 'S'},
    };
    for (const auto &entry : entries)
        Mark(entry.action, QLatin1Char(entry.key));

    // Standard keys follow the platform; where it defines none for a command, the action has no
    // shortcut.
    ui.actionnew->setShortcut(QKeySequence::New);
    ui.actionopen->setShortcut(QKeySequence::Open);
    ui.actionsave->setShortcut(QKeySequence::Save);
    ui.actionsaveas->setShortcut(QKeySequence::SaveAs);
    ui.actionclose->setShortcut(QKeySequence::Close);
    ui.actionexit->setShortcut(QKeySequence::Quit);
    ui.actionhelp->setShortcut(QKeySequence::HelpContents);
}
