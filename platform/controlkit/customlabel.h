#pragma once

#include <QLabel>
#include <QString>

// A label that carries a tag text besides what it shows (the home page keeps a project
// file path in it).
class CustomLabel : public QLabel
{
    Q_OBJECT
public:
    explicit CustomLabel(QWidget *parent = nullptr);
    explicit CustomLabel(const QString &text, QWidget *parent = nullptr);

    void SetTag(const QString &tag);
    QString GetTag() const;

private:
    QString m_tag;
};
