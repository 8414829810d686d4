// Build tool: renders the user manual from Markdown to the PDF the Help action opens.
//
//   render_manual <manual.md> <out.pdf> [--images <folder>] [--png <folder>]
//
// The pictures the manual names ("![...](window.png)") are read from the images folder and
// scaled to the width of the text. With --png it also writes each page as a PNG, laid out the
// same way, for a person to look at.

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
#include <QTextImageFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdio>
#include <memory>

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

// The width of the text between the margins of an A4 page, at 96 dots per inch.
constexpr qreal kTextWidth = 650;

// The pictures become resources of the document, no wider than the text. A picture the manual
// names and the folder lacks is an error: the manual would show an empty frame.
bool AddImages(QTextDocument &doc, const QString &folder, QString *missing)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            const QImage image(QDir(folder).filePath(format.name()));
            if (image.isNull()) {
                *missing = format.name();
                return false;
            }
            doc.addResource(QTextDocument::ImageResource, QUrl(format.name()), image);
            const qreal width = qMin(qreal(image.width()), kTextWidth);
            format.setWidth(width);
            format.setHeight(width * image.height() / image.width());
            QTextCursor cursor(&doc);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
    }
    return true;
}

bool Fill(QTextDocument &doc, const QString &markdown, const QString &images, QString *missing)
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
            if (fragment.charFormat().fontFamily().isEmpty() || fragment.charFormat().isImageFormat())
                continue;
            QTextCursor cursor(&doc);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(code);
        }
    }
    return AddImages(doc, images, missing);
}

bool WritePdf(const QTextDocument &source, const QString &title, const QString &path)
{
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    {
        QPdfWriter writer(&out);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Pinwright"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 18, 18, 18),
                                         QPageLayout::Millimeter));
        source.print(&writer);
    }
    return out.commit();
}

// A4 at 96 dots per inch with the same margins.
bool WritePngs(const QTextDocument &source, const QString &folder)
{
    const QSizeF page(794, 1123);
    const qreal margin = 68;
    std::unique_ptr<QTextDocument> copy(source.clone());
    QTextDocument &doc = *copy;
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
    QStringList args = QCoreApplication::arguments().mid(1);
    QString images, pngs;
    for (const char *option : {"--images", "--png"}) {
        const int at = args.indexOf(QLatin1String(option));
        if (at >= 0 && at + 1 < args.size()) {
            (QLatin1String(option) == QLatin1String("--png") ? pngs : images) = args.at(at + 1);
            args.erase(args.begin() + at, args.begin() + at + 2);
        }
    }
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: render_manual <manual.md> <out.pdf> [--images <folder>] [--png <folder>]\n");
        return 2;
    }
    QFile in(args.at(0));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "render_manual: cannot read %s\n", qPrintable(args.at(0)));
        return 1;
    }
    const QString markdown = QString::fromUtf8(in.readAll());
    QTextDocument doc;
    QString missing;
    if (!Fill(doc, markdown, images, &missing)) {
        std::fprintf(stderr, "render_manual: %s names the picture %s, which %s does not hold\n", qPrintable(args.at(0)),
                     qPrintable(missing), qPrintable(images.isEmpty() ? QStringLiteral("the current folder") : images));
        return 1;
    }
    // The first heading is the title.
    const QString title = doc.begin().text();
    if (!WritePdf(doc, title, args.at(1))) {
        std::fprintf(stderr, "render_manual: cannot write %s\n", qPrintable(args.at(1)));
        return 1;
    }
    if (!pngs.isEmpty() && !WritePngs(doc, pngs)) {
        std::fprintf(stderr, "render_manual: cannot write the pages into %s\n", qPrintable(pngs));
        return 1;
    }
    return 0;
}
