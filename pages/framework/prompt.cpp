/*
 * Routes message boxes and file dialogs through one replaceable object. The static helpers add an
 * icon and call Message on whatever Current returns: the installed prompt, or the built-in one
 * that shows Qt dialogs. The installed pointer is shared by the whole program and has no lock.
 */
#include "prompt.h"

#include <QFileDialog>

namespace {

class DialogPrompt : public Prompt
{
public:
    // Blocks in exec until the box closes, then returns the pressed button. With NoButton as the
    // default, the box picks its own default button.
    QMessageBox::StandardButton Message(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton) override
    {
        QMessageBox box(icon, title, text, buttons, parent);
        box.setDefaultButton(defaultButton);
        return QMessageBox::StandardButton(box.exec());
    }
    // Like the two methods below, it returns an empty string when the user cancels.
    QString OpenFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter) override
    {
        return QFileDialog::getOpenFileName(parent, caption, dir, filter);
    }
    QString SaveFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter) override
    {
        return QFileDialog::getSaveFileName(parent, caption, dir, filter);
    }
    QString ExistingDirectory(QWidget *parent, const QString &caption, const QString &dir) override
    {
        return QFileDialog::getExistingDirectory(parent, caption, dir);
    }
};

DialogPrompt g_dialogPrompt;
// Null means no replacement is installed; it is not owned and never deleted here.
Prompt *g_prompt = nullptr;

} // namespace

// Looked up afresh by each helper call, so an Install takes effect from the next message on.
Prompt &Prompt::Current()
{
    return g_prompt ? *g_prompt : static_cast<Prompt &>(g_dialogPrompt);
}

// Replaces the earlier pointer without keeping it. The installed object must outlive its use, or
// be taken out with a null pointer before it is destroyed.
void Prompt::Install(Prompt *prompt)
{
    g_prompt = prompt;
}

QMessageBox::StandardButton Prompt::Information(QWidget *parent, const QString &title, const QString &text,
                                                QMessageBox::StandardButtons buttons, QMessageBox::StandardButton def)
{
    return Current().Message(parent, QMessageBox::Information, title, text, buttons, def);
}

QMessageBox::StandardButton Prompt::Warning(QWidget *parent, const QString &title, const QString &text,
                                            QMessageBox::StandardButtons buttons, QMessageBox::StandardButton def)
{
    return Current().Message(parent, QMessageBox::Warning, title, text, buttons, def);
}

QMessageBox::StandardButton Prompt::Critical(QWidget *parent, const QString &title, const QString &text,
                                             QMessageBox::StandardButtons buttons, QMessageBox::StandardButton def)
{
    return Current().Message(parent, QMessageBox::Critical, title, text, buttons, def);
}

// Differs from the other three helpers only in its icon here; its Yes and No buttons come from the
// declaration's defaults.
QMessageBox::StandardButton Prompt::Question(QWidget *parent, const QString &title, const QString &text,
                                             QMessageBox::StandardButtons buttons, QMessageBox::StandardButton def)
{
    return Current().Message(parent, QMessageBox::Question, title, text, buttons, def);
}
