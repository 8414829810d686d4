/*
 * Declares the interface behind the program's dialogs, with static shortcuts for the four message
 * kinds. The shortcuts all end in the virtual Message of the current prompt, so a replacement
 * answers them by overriding that one method. File dialogs have no shortcut and are called on
 * Current() directly.
 */
#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

// Every message box and file dialog of the program goes through here, so tests can
// answer them without a visible window. The default shows the Qt dialogs.
class Prompt
{
public:
    virtual ~Prompt() = default;

    // Returns the button chosen. A replacement should return one of the offered buttons, since
    // callers branch on the result.
    virtual QMessageBox::StandardButton Message(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                                                const QString &text, QMessageBox::StandardButtons buttons,
                                                QMessageBox::StandardButton defaultButton) = 0;
    // An empty result means that nothing was chosen, here and in the two methods below; callers
    // must test for it before using the path.
    virtual QString OpenFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter) = 0;
    virtual QString SaveFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter) = 0;
    virtual QString ExistingDirectory(QWidget *parent, const QString &caption, const QString &dir) = 0;

    // The active prompt; Install(nullptr) restores the Qt dialogs. The caller keeps ownership.
    static Prompt &Current();
    // Takes effect at once for the whole program and does not stack: a second call simply replaces
    // the first prompt.
    static void Install(Prompt *prompt);

    static QMessageBox::StandardButton Information(QWidget *parent, const QString &title, const QString &text,
                                                   QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                                   QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    static QMessageBox::StandardButton Warning(QWidget *parent, const QString &title, const QString &text,
                                               QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                               QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    static QMessageBox::StandardButton Critical(QWidget *parent, const QString &title, const QString &text,
                                                QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                                QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    // Offers Yes and No unless told otherwise, so callers compare the result with Yes rather than
    // Ok.
    static QMessageBox::StandardButton Question(QWidget *parent, const QString &title, const QString &text,
                                                QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No,
                                                QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
};
