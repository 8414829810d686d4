/*
 * Answers the application's prompts from a queue during a test and keeps a record of each one. A
 * message box or file dialog call adds an entry to m_shown, then takes the front of m_answers if
 * that answer is of the matching kind. Only the front is looked at, so a mismatched answer stays
 * queued and holds back those behind it. Calls left without an answer go to Unexpected, except
 * message boxes covered by a default button. Answers have to be queued before the tested code
 * opens its prompt.
 */
#include "scriptedprompt.h"

#include <QtTest>

namespace {

QString KindName(ScriptedPrompt::Kind kind)
{
    switch (kind) {
    case ScriptedPrompt::Kind::Message: return QStringLiteral("message box");
    case ScriptedPrompt::Kind::OpenFile: return QStringLiteral("open-file dialog");
    case ScriptedPrompt::Kind::SaveFile: return QStringLiteral("save-file dialog");
    case ScriptedPrompt::Kind::Directory: return QStringLiteral("directory dialog");
    }
    return QString();
}

// What an unanswered box amounts to: the way out that commits to nothing.
QMessageBox::StandardButton EscapeButton(QMessageBox::StandardButtons buttons)
{
    // The list order is the priority: Yes|No|Cancel gives Cancel, Yes|No gives No, and a lone Ok
    // matches nothing and gives NoButton.
    for (QMessageBox::StandardButton b : {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Close, QMessageBox::Abort})
        if (buttons.testFlag(b))
            return b;
    return QMessageBox::NoButton;
}

} // namespace

ScriptedPrompt::ScriptedPrompt()
{
    Prompt::Install(this);
}

ScriptedPrompt::~ScriptedPrompt()
{
    // A prompt installed later must stay in place, so this one is removed only while it is still
    // the current one.
    if (&Prompt::Current() == this)
        Prompt::Install(nullptr);
}

void ScriptedPrompt::AnswerMessage(QMessageBox::StandardButton button)
{
    Answer a;
    a.button = button;
    m_answers.append(a);
}

void ScriptedPrompt::AnswerFile(const QString &path)
{
    Answer a;
    a.isFile = true;
    a.path = path;
    m_answers.append(a);
}

void ScriptedPrompt::SetDefaultAnswer(QMessageBox::StandardButton button)
{
    m_default = button;
    m_hasDefault = true;
}

void ScriptedPrompt::SetFailOnUnscripted(bool fail)
{
    m_failOnUnscripted = fail;
}

QList<ScriptedPrompt::Shown> ScriptedPrompt::Messages() const
{
    QList<Shown> out;
    for (const Shown &s : m_shown)
        if (s.kind == Kind::Message)
            out.append(s);
    return out;
}

QStringList ScriptedPrompt::MessageTexts() const
{
    QStringList out;
    for (const Shown &s : m_shown)
        if (s.kind == Kind::Message)
            out.append(s.text);
    return out;
}

QString ScriptedPrompt::Unused() const
{
    QStringList parts;
    for (const Answer &a : m_answers)
        parts.append(a.isFile ? QStringLiteral("file \"%1\"").arg(a.path)
                              : QStringLiteral("button 0x%1").arg(int(a.button), 0, 16));
    return parts.isEmpty() ? QString() : QStringLiteral("unused answers: ") + parts.join(QStringLiteral(", "));
}

void ScriptedPrompt::Clear()
{
    // The default answer and the fail setting survive; only the script, the record and the count
    // start over.
    m_answers.clear();
    m_shown.clear();
    m_unscripted = 0;
}

void ScriptedPrompt::Unexpected(const QString &what)
{
    // qFail marks the test as failed but returns here, so callers must still produce a result for
    // the code under test.
    ++m_unscripted;
    if (m_failOnUnscripted)
        QTest::qFail(qPrintable(QStringLiteral("unscripted ") + what), __FILE__, __LINE__);
}

QMessageBox::StandardButton ScriptedPrompt::Message(QWidget *, QMessageBox::Icon icon, const QString &title,
                                                    const QString &text, QMessageBox::StandardButtons buttons,
                                                    QMessageBox::StandardButton)
{
    Shown s;
    s.kind = Kind::Message;
    s.icon = icon;
    s.title = title;
    s.text = text;
    if (!m_answers.isEmpty() && !m_answers.first().isFile) {
        s.scripted = true;
        m_shown.append(s);
        return m_answers.takeFirst().button;
    }
    m_shown.append(s);
    // A defaulted box leaves before Unexpected, so it is not counted in m_unscripted; its record
    // just keeps scripted false.
    if (m_hasDefault)
        return m_default;
    Unexpected(QStringLiteral("message box \"%1\": %2").arg(title, text));
    return EscapeButton(buttons);
}

QString ScriptedPrompt::FileAnswer(Kind kind, const QString &caption, const QString &dir, const QString &filter)
{
    Shown s;
    s.kind = kind;
    s.title = caption;
    s.text = dir;
    s.filter = filter;
    if (!m_answers.isEmpty() && m_answers.first().isFile) {
        s.scripted = true;
        m_shown.append(s);
        return m_answers.takeFirst().path;
    }
    m_shown.append(s);
    // The default button does not apply here; the dialog is counted and then looks cancelled to
    // the caller, through the empty path.
    Unexpected(QStringLiteral("%1 \"%2\"").arg(KindName(kind), caption));
    return QString();
}

QString ScriptedPrompt::OpenFileName(QWidget *, const QString &caption, const QString &dir, const QString &filter)
{
    return FileAnswer(Kind::OpenFile, caption, dir, filter);
}

QString ScriptedPrompt::SaveFileName(QWidget *, const QString &caption, const QString &dir, const QString &filter)
{
    return FileAnswer(Kind::SaveFile, caption, dir, filter);
}

QString ScriptedPrompt::ExistingDirectory(QWidget *, const QString &caption, const QString &dir)
{
    return FileAnswer(Kind::Directory, caption, dir, QString());
}
