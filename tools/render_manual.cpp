// Build tool: renders the user manual from Markdown to the PDF the Help action opens.
//
//   render_manual <manual.md> <out.pdf> [--png <folder>]
//
// With --png it also writes each page as a PNG, laid out the same way, for a person to look at.

#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdio>

namespace {

// The body font: a family with Chinese glyphs where the system has one, the menu names are
// given in both languages.
QFont BodyFont()
{
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(10);
    return font;
}

void Fill(QTextDocument &doc, const QString &markdown)
{
    doc.setDefaultFont(BodyFont());
    doc.setMarkdown(markdown);
    // The import gives code the platform's fixed font, which without a desktop may be a
    // proportional one; code is the only text with a family of its own.
    QTextCharFormat code;
    code.setFontFamily(QStringLiteral("WenQuanYi Micro Hei Mono"));
    code.setFontFamilies({QStringLiteral("WenQuanYi Micro Hei Mono")});
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().fontFamily().isEmpty())
                continue;
            QTextCursor cursor(&doc);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(code);
        }
    }
}

bool WritePdf(const QString &markdown, const QString &path)
{
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    {
        QPdfWriter writer(&out);
        writer.setTitle(QStringLiteral("Pinwright User Manual"));
        writer.setCreator(QStringLiteral("Pinwright"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 18, 18, 18),
                                         QPageLayout::Millimeter));
        QTextDocument doc;
        Fill(doc, markdown);
        doc.print(&writer);
    }
    return out.commit();
}

// A4 at 96 dots per inch with the same margins.
bool WritePngs(const QString &markdown, const QString &folder)
{
    const QSizeF page(794, 1123);
    const qreal margin = 68;
    QTextDocument doc;
    Fill(doc, markdown);
    doc.setPageSize(QSizeF(page.width() - 2 * margin, page.height() - 2 * margin));
    QDir().mkpath(folder);
    for (int i = 0; i < doc.pageCount(); ++i) {
        QImage image(page.toSize(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(margin, margin - i * doc.pageSize().height());
        doc.drawContents(&painter, QRectF(QPointF(0, i * doc.pageSize().height()), doc.pageSize()));
        painter.end();
        if (!image.save(QDir(folder).filePath(QStringLiteral("manual-page%1.png").arg(i + 1))))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() != 2 && !(args.size() == 4 && args.at(2) == QLatin1String("--png"))) {
        std::fprintf(stderr, "usage: render_manual <manual.md> <out.pdf> [--png <folder>]\n");
        return 2;
    }
    QFile in(args.at(0));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "render_manual: cannot read %s\n", qPrintable(args.at(0)));
        return 1;
    }
    const QString markdown = QString::fromUtf8(in.readAll());
    if (!WritePdf(markdown, args.at(1))) {
        std::fprintf(stderr, "render_manual: cannot write %s\n", qPrintable(args.at(1)));
        return 1;
    }
    if (args.size() == 4 && !WritePngs(markdown, args.at(3))) {
        std::fprintf(stderr, "render_manual: cannot write the pages into %s\n", qPrintable(args.at(3)));
        return 1;
    }
    return 0;
}
