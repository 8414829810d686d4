/*
 * Makes the Up and Down keys step the shown integer and leaves other keys to QLineEdit.
 */
#include "numberedit.h"

#include <QKeyEvent>

NumberEdit::NumberEdit(QWidget *parent)
    : QLineEdit(parent)
{
}

void NumberEdit::StepBy(int step)
{
    bool ok = false;
    const qint64 value = text().trimmed().toLongLong(&ok, 10);
    // setText emits textChanged, so listeners treat a step like typing.
    setText(QString::number(ok ? value + step : qint64(step)));
    selectAll();
}

void NumberEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Up) {
        StepBy(1);
        return;
    }
    if (event->key() == Qt::Key_Down) {
        StepBy(-1);
        return;
    }
    QLineEdit::keyPressEvent(event);
}
