#pragma once

#include "pages/framework/prompt.h"

#include <QList>
#include <QString>
#include <QStringList>

// A Prompt for tests: answers come from a script, every prompt is recorded, and a prompt
// that nobody scripted fails the running test instead of blocking it.
//
// Usage (the test links pinwright_core, which holds Prompt):
//     ScriptedPrompt prompt;                       // installs itself, uninstalls on destruction
//     prompt.AnswerMessage(QMessageBox::Yes);      // next message box answers Yes
//     prompt.AnswerFile("/tmp/x/a.pinproj");       // next file dialog returns this path ("" = cancel)
//     window.DoSomething();
//     QCOMPARE(prompt.Messages().size(), 1);
//     QCOMPARE(prompt.Messages().at(0).text, QString("..."));
//     QVERIFY2(prompt.AllUsed(), qPrintable(prompt.Unused()));
//
// Answers are consumed in order; a message answer met by a file dialog (or the reverse)
// counts as unscripted. SetDefaultAnswer() lets every unscripted message box return the
// given button instead of failing (file dialogs still fail), for tests that only want to
// read what was shown.
class ScriptedPrompt : public Prompt
{
public:
    enum class Kind { Message, OpenFile, SaveFile, Directory };

    struct Shown
    {
        Kind kind = Kind::Message;
        QMessageBox::Icon icon = QMessageBox::NoIcon; // messages only
        QString title;                                // message title or dialog caption
        QString text;                                 // message text; start directory for file dialogs
        QString filter;                               // file dialogs only
        bool scripted = false;                        // false when it had to be failed or defaulted
    };

    ScriptedPrompt();
    ~ScriptedPrompt() override;
    ScriptedPrompt(const ScriptedPrompt &) = delete;
    ScriptedPrompt &operator=(const ScriptedPrompt &) = delete;

    void AnswerMessage(QMessageBox::StandardButton button);
    // For open, save and directory dialogs alike; an empty path is a cancelled dialog.
    void AnswerFile(const QString &path);
    void SetDefaultAnswer(QMessageBox::StandardButton button);
    // Without failing the test: record unscripted prompts only (Unscripted() tells how many).
    void SetFailOnUnscripted(bool fail);

    const QList<Shown> &All() const { return m_shown; }
    QList<Shown> Messages() const;
    QStringList MessageTexts() const;
    int Unscripted() const { return m_unscripted; }
    bool AllUsed() const { return m_answers.isEmpty(); }
    QString Unused() const; // readable list of answers never asked for
    void Clear();

    QMessageBox::StandardButton Message(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton) override;
    QString OpenFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter) override;
    QString SaveFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter) override;
    QString ExistingDirectory(QWidget *parent, const QString &caption, const QString &dir) override;

private:
    struct Answer
    {
        bool isFile = false;
        QMessageBox::StandardButton button = QMessageBox::NoButton;
        QString path;
    };
    QString FileAnswer(Kind kind, const QString &caption, const QString &dir, const QString &filter);
    void Unexpected(const QString &what);

    QList<Answer> m_answers;
    QList<Shown> m_shown;
    QMessageBox::StandardButton m_default = QMessageBox::NoButton;
    bool m_hasDefault = false;
    bool m_failOnUnscripted = true;
    int m_unscripted = 0;
};
