/*
 * Shows a text file for editing with C colouring and a line number strip, and writes it back in
 * the form it was read. Load records the encoding, byte-order mark, line-end style and a digest of
 * the raw bytes; Save uses the first three to rebuild the bytes and then renews the digest, which
 * DiskChanged compares with the file. Inside the editor lines end in a plain "\n". The strip is a
 * child widget that hands its painting back to the editor, and the editor keeps it in step with
 * scrolling and line count.
 */
#include "codeeditor.h"
#include "edittool.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPainter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCodec>

namespace {

class LineNumberArea : public QWidget
{
public:
    explicit LineNumberArea(CodeEditor *editor) : QWidget(editor), m_editor(editor) {}
    QSize sizeHint() const override { return QSize(m_editor->LineNumberAreaWidth(), 0); }

protected:
    // Painting is done by the editor because the block geometry calls it needs are protected
    // members of QPlainTextEdit.
    void paintEvent(QPaintEvent *event) override { m_editor->PaintLineNumbers(event); }

private:
    CodeEditor *m_editor;
};

QTextCharFormat Format(const QColor &color, bool bold = false, bool italic = false)
{
    QTextCharFormat f;
    f.setForeground(color);
    if (bold)
        f.setFontWeight(QFont::Bold);
    f.setFontItalic(italic);
    return f;
}

} // namespace

// Builds the rules in painting order: highlightBlock applies them one after another, so where two
// match the same characters the later one decides the colour.
CHighlighter::CHighlighter(QTextDocument *document)
    : QSyntaxHighlighter(document),
      m_commentFormat(Format(QColor(0, 128, 0), false, true))
{
    // Without this check an empty list would give the pattern "\b(?:)\b", which matches with zero
    // length at word boundaries.
    const QStringList words = Keywords();
    if (!words.isEmpty()) {
        QStringList escaped;
        for (const QString &w : words)
            escaped.append(QRegularExpression::escape(w));
        m_rules.append({QRegularExpression(QStringLiteral("\\b(?:%1)\\b").arg(escaped.join(QLatin1Char('|')))),
                        Format(QColor(0, 0, 192), true)});
    }
    m_rules.append({QRegularExpression(QStringLiteral("\\b(?:0[xX][0-9A-Fa-f]+|\\d+(?:\\.\\d*)?)[uUlLfF]*\\b")),
                    Format(QColor(160, 80, 0))});
    m_rules.append({QRegularExpression(QStringLiteral("^\\s*#\\s*\\w+")), Format(QColor(128, 0, 128))});
    m_rules.append({QRegularExpression(QStringLiteral("\"(?:[^\"\\\\]|\\\\.)*\"")), Format(QColor(163, 21, 21))});
    m_rules.append({QRegularExpression(QStringLiteral("'(?:[^'\\\\]|\\\\.)*'")), Format(QColor(163, 21, 21))});
    m_rules.append({QRegularExpression(QStringLiteral("//[^\n]*")), m_commentFormat});
}

QStringList CHighlighter::Keywords()
{
    // The list is read once, on the first call, and shared from then on. A resource that fails to
    // open is remembered as an empty list and not tried again.
    static const QStringList words = [] {
        QStringList out;
        QFile file(QStringLiteral(":/editor/c_keywords.txt"));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return out;
        for (const QByteArray &raw : file.readAll().split('\n')) {
            const QString word = QString::fromUtf8(raw).trimmed();
            if (!word.isEmpty() && !word.startsWith(QLatin1Char('#')))
                out.append(word);
        }
        return out;
    }();
    return words;
}

void CHighlighter::highlightBlock(const QString &text)
{
    for (const Rule &rule : qAsConst(m_rules)) {
        auto it = rule.pattern.globalMatch(text);
        while (it.hasNext()) {
            const auto m = it.next();
            setFormat(m.capturedStart(), m.capturedLength(), rule.format);
        }
    }
    // Block comments last, so they win over whatever the rules painted inside them.
    setCurrentBlockState(0);
    // Block state 1 means the line ends inside an open block comment. The first line of the
    // document has no predecessor and reports -1, so it starts outside one.
    bool continued = previousBlockState() == 1;
    int start = continued ? 0 : text.indexOf(QLatin1String("/*"));
    while (start >= 0) {
        const int end = text.indexOf(QLatin1String("*/"), continued ? start : start + 2);
        int length;
        if (end < 0) {
            setCurrentBlockState(1);
            length = text.length() - start;
        } else {
            length = end + 2 - start;
        }
        setFormat(start, length, m_commentFormat);
        start = text.indexOf(QLatin1String("/*"), start + length);
        continued = false;
    }
}

CodeEditor::CodeEditor(QWidget *parent) : QPlainTextEdit(parent), m_lineNumbers(new LineNumberArea(this))
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSize(10);
    setFont(font);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTabStopDistance(QFontMetricsF(font).horizontalAdvance(QLatin1Char(' ')) * 4);
    // The highlighter becomes a child of the document, which deletes it, so no pointer is kept.
    new CHighlighter(document());
    connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { setViewportMargins(LineNumberAreaWidth(), 0, 0, 0); });
    connect(this, &QPlainTextEdit::updateRequest, this, &CodeEditor::UpdateLineNumberArea);
    setViewportMargins(LineNumberAreaWidth(), 0, 0, 0);
}

// When the file cannot be opened, nothing in the editor changes. On success the text is replaced,
// the cursor returns to the start and the document counts as unmodified.
bool CodeEditor::Load(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const QByteArray data = file.readAll();
    // The digest covers the raw bytes, before decoding and line-end conversion, so it can be
    // compared directly with a later read of the file.
    m_diskDigest = QCryptographicHash::hash(data, QCryptographicHash::Sha1);
    m_encoding = EditTool::detectEncoding(data);
    QString text = EditTool::decodeData(data, m_encoding);
    // An empty text from non-empty data is how decodeData reports failure. The bytes are then read
    // as UTF-8, with replacement characters where they do not fit.
    if (text.isEmpty() && !data.isEmpty()) {
        m_encoding = QStringLiteral("UTF-8");
        text = QString::fromUtf8(data);
    }
    m_hadBom = data.startsWith("\xEF\xBB\xBF") || data.startsWith("\xFF\xFE") || data.startsWith("\xFE\xFF");
    // Looked for in the text: in UTF-16 the bytes of a line end are not "\r\n".
    m_crlf = text.contains(QLatin1String("\r\n"));
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    setPlainText(text);
    document()->setModified(false);
    m_path = QFileInfo(path).absoluteFilePath();
    return true;
}

// Undoes the conversions made by Load: line ends first, then encoding, then the byte-order mark.
bool CodeEditor::Save(QString *error)
{
    if (m_path.isEmpty())
        return false;
    QString text = toPlainText();
    if (m_crlf)
        text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    QTextCodec *codec = QTextCodec::codecForName(m_encoding.toLatin1());
    if (!codec)
        codec = QTextCodec::codecForName("UTF-8");
    // The file's encoding (GBK) may not hold what was typed: it would be written as "?".
    // UTF-8 keeps every character, and is what generated files use anyway.
    if (!codec->canEncode(text))
        codec = QTextCodec::codecForName("UTF-8");
    QByteArray bytes = codec->fromUnicode(text);
    // fromUnicode adds a mark for UTF-16 on its own; UTF-8 keeps one only if the file had it.
    if (m_hadBom && codec->name() == "UTF-8")
        bytes.prepend("\xEF\xBB\xBF");
    else if (!m_hadBom && codec->name().startsWith("UTF-16") && (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")))
        bytes.remove(0, 2);
    // QSaveFile writes to a temporary file and replaces the target in commit, so a failed write
    // leaves the old file intact.
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // Hashing the bytes just written lets DiskChanged tell this save from a change made by another
    // program.
    m_diskDigest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
    // If the text had to fall back to UTF-8, the editor stays with UTF-8 for later saves too.
    m_encoding = QString::fromLatin1(codec->name());
    document()->setModified(false);
    return true;
}

bool CodeEditor::DiskChanged() const
{
    QFile file(m_path);
    // A file that cannot be read counts as changed; a caller that then reloads gets the reason
    // from Load.
    if (!file.open(QIODevice::ReadOnly))
        return true;
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1) != m_diskDigest;
}

// The line is taken before Load, which resets the cursor. If the file has become shorter than that
// line, GoToLine does nothing and the cursor stays at the start.
bool CodeEditor::Reload(QString *error)
{
    const int line = CurrentLine();
    if (!Load(m_path, error))
        return false;
    GoToLine(line);
    return true;
}

// Works in two passes: the first decides the direction for the whole selection, the second edits
// each line. With "a();" and "// b();" selected not every line is commented, so both get a prefix,
// and the next toggle takes exactly that prefix off again.
void CodeEditor::ToggleComment()
{
    QTextCursor cursor = textCursor();
    QTextBlock first = document()->findBlock(cursor.selectionStart());
    QTextBlock last = document()->findBlock(cursor.selectionEnd());
    // A selection ending at the start of a line does not take that line in.
    if (cursor.hasSelection() && last.position() == cursor.selectionEnd() && last != first)
        last = last.previous();
    bool allCommented = true;
    for (QTextBlock b = first; b.isValid(); b = b.next()) {
        const QString t = b.text().trimmed();
        if (!t.isEmpty() && !t.startsWith(QLatin1String("//")))
            allCommented = false;
        if (b == last)
            break;
    }
    // A separate cursor leaves the user's selection to the document's own adjustment, and the edit
    // block makes the whole toggle one undo step.
    QTextCursor edit(document());
    edit.beginEditBlock();
    for (QTextBlock b = first; b.isValid(); b = b.next()) {
        const QString t = b.text();
        // The mark goes in at the first non-blank character, which keeps the indentation. Blank
        // lines give -1 and are left alone.
        const int indent = t.indexOf(QRegularExpression(QStringLiteral("\\S")));
        if (indent >= 0) {
            edit.setPosition(b.position() + indent);
            if (allCommented) {
                // Takes the space after the slashes along if there is one: 3 characters for "//
                // x", 2 for "//x".
                const int len = t.midRef(indent).startsWith(QLatin1String("// ")) ? 3 : 2;
                edit.setPosition(b.position() + indent + len, QTextCursor::KeepAnchor);
                edit.removeSelectedText();
            } else {
                edit.insertText(QStringLiteral("// "));
            }
        }
        if (b == last)
            break;
    }
    edit.endEditBlock();
}

// Lines count from 1; 0 and negative values go to the first line, and a line past the end is
// ignored.
void CodeEditor::GoToLine(int line)
{
    const QTextBlock block = document()->findBlockByNumber(qMax(0, line - 1));
    if (!block.isValid())
        return;
    QTextCursor cursor(block);
    setTextCursor(cursor);
    centerCursor();
}

int CodeEditor::CurrentLine() const
{
    return textCursor().blockNumber() + 1;
}

int CodeEditor::LineNumberAreaWidth() const
{
    int digits = 1;
    // Counts decimal digits: 1234 lines pass through 1234, 123 and 12, giving 4. At least three
    // digits are reserved, so the margin keeps its width up to 999 lines.
    for (int max = qMax(1, blockCount()); max >= 10; max /= 10)
        ++digits;
    return 8 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * qMax(3, digits);
}

void CodeEditor::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    const QRect cr = contentsRect();
    m_lineNumbers->setGeometry(QRect(cr.left(), cr.top(), LineNumberAreaWidth(), cr.height()));
}

void CodeEditor::UpdateLineNumberArea(const QRect &rect, int dy)
{
    // A non-zero dy is a vertical scroll, where the painted numbers can be moved along; otherwise
    // the given band is repainted.
    if (dy)
        m_lineNumbers->scroll(0, dy);
    else
        m_lineNumbers->update(0, rect.y(), m_lineNumbers->width(), rect.height());
}

void CodeEditor::PaintLineNumbers(QPaintEvent *event)
{
    QPainter painter(m_lineNumbers);
    painter.fillRect(event->rect(), palette().color(QPalette::AlternateBase));
    painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    QTextBlock block = firstVisibleBlock();
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    int bottom = top + qRound(blockBoundingRect(block).height());
    // Walks down from the first visible block and stops below the area to repaint, so the cost
    // depends on the visible lines and not on the file's length.
    while (block.isValid() && top <= event->rect().bottom()) {
        if (block.isVisible() && bottom >= event->rect().top())
            painter.drawText(0, top, m_lineNumbers->width() - 4, fontMetrics().height(), Qt::AlignRight,
                             QString::number(block.blockNumber() + 1));
        block = block.next();
        top = bottom;
        bottom = top + qRound(blockBoundingRect(block).height());
    }
}
