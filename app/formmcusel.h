#pragma once

// The window in which the user picks the series and model of a new project. One instance lives
// for the whole run (g_formMcuSel); it is shown by the New action and the home page.

#include <QString>
#include <QWidget>

class QCompleter;
class Ui_FormMcuSel;

class FormMcuSel : public QWidget
{
    Q_OBJECT

public:
    explicit FormMcuSel(QWidget *parent = nullptr);
    ~FormMcuSel() override;

    void LoadSeriesList();
    void SelectMcu(const QString &seriesName, const QString &modelName);
    void Reset();
    // Shows the window centred over the given one (the main window), on that window's screen.
    void ShowOver(const QWidget *window);

    // Test access to the form.
    Ui_FormMcuSel *Form() const { return ui; }
    QCompleter *Completer() const { return completer; }

signals:
    void sig_selected(QString seriesName, QString modelName);

public slots:
    void onSerierActivated(int index);
    void onModelActivated(int index);
    void on_btnOK_clicked();
    void DealCompleter(QString sel);

protected:
    void changeEvent(QEvent *event) override;

private:
    Ui_FormMcuSel *ui = nullptr;
    QCompleter *completer = nullptr;
};

extern FormMcuSel *g_formMcuSel;
