#pragma once

#include <QIntValidator>

// Integer validator for typed input: a number that no further typing can bring into
// [bottom, top] is refused outright, while partial input ("", "-", or a prefix of an
// allowed number) stays intermediate. Text set by the program is not checked.
class MyIntValidator : public QIntValidator
{
    Q_OBJECT
public:
    explicit MyIntValidator(QObject *parent = nullptr);
    MyIntValidator(int bottom, int top, QObject *parent = nullptr);

    State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
};
