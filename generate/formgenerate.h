#pragma once

// The generate page: the form of the generation settings, read into and shown from a
// GenSettings record.

#include "project/records.h"

#include <QString>
#include <QStringList>
#include <QWidget>

class Ui_FormGenerate;

class FormGenerate : public QWidget
{
    Q_OBJECT

public:
    explicit FormGenerate(QWidget *parent = nullptr);
    ~FormGenerate() override;

    // Empties the name, directory and MCU fields and selects "keil_v5"; check boxes stay.
    void ClearForm();
    void ReadSettings(GenSettings &out) const;
    void ShowSettings(const GenSettings &in);
    void SetMcuText(const QString &text);
    // Keeps the platform box in step with the pin page's PLATFORM middleware page.
    void SyncPlatformCheck();

    Ui_FormGenerate *Form() const { return ui; }

    bool force = false;
    bool mcpMode = false;
    QString lastError;
    QStringList backupFiles;

protected:
    void changeEvent(QEvent *event) override;

private:
    Ui_FormGenerate *ui = nullptr;
    GenSettings settings;
    ProjectSnapshot snapshot;
};
