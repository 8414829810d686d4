#pragma once

// A line edit whose integer steps with the arrow keys (Up +1, Down -1).

#include <QLineEdit>

class NumberEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit NumberEdit(QWidget *parent = nullptr);

    // Adds step to the number shown; text that is no number becomes the step itself.
    void StepBy(int step);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
