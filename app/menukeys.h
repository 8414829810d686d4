#pragma once

// The keyboard's way into the main window's menus: the standard key sequences of the project
// actions and a mnemonic letter for every menu and menu entry, in either language.

#include <QChar>
#include <QString>

class Ui_MainWindow;

// The text with key as its mnemonic: before the letter where the text has it (a word's first
// letter preferred, any letter case), else "(&K)" appended, as Chinese menus write it. A text
// that has a mnemonic already is kept.
QString WithMnemonic(const QString &text, QChar key);

// Gives the form's menus and actions their mnemonics and the project actions their standard
// key sequences; run again whenever the texts are set anew (a language change). Tool buttons
// keep showing the text without the mnemonic.
void ApplyMenuKeys(Ui_MainWindow &form);
