#pragma once

#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStringList>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <QVector>

// C highlighting: keywords (from the editor's keyword list), numbers, strings, characters,
// preprocessor lines and both comment forms, block comments across lines included.
class CHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT
public:
    explicit CHighlighter(QTextDocument *document);

    // The keyword list shipped in the resources (":/editor/c_keywords.txt"), one word a line,
    // '#' starting a comment line. Empty when the resource is not linked in.
    static QStringList Keywords();

protected:
    void highlightBlock(const QString &text) override;

private:
    struct Rule
    {
        QRegularExpression pattern;
        QTextCharFormat format;
    };
    QVector<Rule> m_rules;
    QTextCharFormat m_commentFormat;
};

// One editor tab: a file's text with line numbers; remembers its path and encoding so
// saving writes back what was read.
class CodeEditor : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit CodeEditor(QWidget *parent = nullptr);

    bool Load(const QString &path, QString *error = nullptr);
    bool Save(QString *error = nullptr);
    // Whether the file on disk is no longer what this editor last read or wrote.
    bool DiskChanged() const;
    // Reads the file again, keeping the cursor's line.
    bool Reload(QString *error = nullptr);
    QString Path() const { return m_path; }
    QString Encoding() const { return m_encoding; }

    // Comments out the selected lines with "//", or removes it when every non-empty line has it.
    void ToggleComment();
    void GoToLine(int line);
    int CurrentLine() const;

    int LineNumberAreaWidth() const;
    void PaintLineNumbers(QPaintEvent *event);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void UpdateLineNumberArea(const QRect &rect, int dy);

    QWidget *m_lineNumbers;
    QString m_path;
    QString m_encoding = QStringLiteral("UTF-8");
    QByteArray m_diskDigest;
    bool m_hadBom = false;
    bool m_crlf = false;
};
