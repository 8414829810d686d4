#pragma once

// Running a page's editor dialog. The dialog lives on the heap as the page's child and both are
// watched: an MCU change or an MCP patch may delete the page while the dialog runs its event loop.

#include <QDialog>
#include <QPointer>

#include <limits>

// Runs dialog modally and deletes it; when it was accepted and the page is still there,
// onAccepted(dialog) takes the answer first. Returns whether it did.
template<typename Dialog, typename Accepted>
bool ExecPageDialog(QWidget *page, Dialog *dialog, Accepted onAccepted)
{
    const QPointer<QWidget> self(page);
    const QPointer<Dialog> guard(dialog);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (!self || !guard)
        return false;
    if (accepted)
        onAccepted(*dialog);
    delete dialog;
    return accepted;
}

// The dialogs take frequencies and counts as int.
inline int DialogInt(quint32 value)
{
    return int(qMin<quint32>(value, quint32(std::numeric_limits<int>::max())));
}
