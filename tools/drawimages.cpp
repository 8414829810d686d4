// Draws the program's pictures and icons into the folder it is given (resources/images) and the
// library dialogs' icons into its sibling common_images. Not part of the build; rerun from the
// source root after changing a drawing:
//   g++ -std=c++17 -fPIC tools/drawimages.cpp $(pkg-config --cflags --libs Qt5Gui) -o /tmp/drawimages
//   QT_QPA_PLATFORM=offscreen /tmp/drawimages resources/images
// The package pictures' sizes are fixed: the pin layout's geometry is computed from them.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QDir>
#include <QFile>
#include <QtMath>

#include <functional>

namespace {

// Output folder that the file names are joined to with a slash. main sets it once, before the
// first drawing function runs; Save, the tile pictures, the common icons' folder and the SVG
// writer then read it, so drawing earlier would send files to the root folder.
QString g_dir;

const QColor Ink(40, 70, 120);
const QColor Accent(0, 150, 200);
const QColor Warm(230, 120, 30);

// The suffix of name picks the file format, here .png or .ico. The name may also hold a relative
// path: "../common_images/yes.png" lands beside g_dir, but the folder must exist by then, as
// saving an image creates none.
void Save(const QImage &image, const QString &name)
{
    image.save(g_dir + QLatin1Char('/') + name);
}

// A new QImage holds undefined pixels, so the fill is needed even for a transparent picture. Icons
// and packages keep the transparent default; the tiles and the news picture pass an opaque colour.
QImage Canvas(int w, int h, const QColor &fill = Qt::transparent)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

// A 32 x 32 icon drawn on a 32-unit grid.
void Icon(const QString &name, const std::function<void(QPainter &)> &draw)
{
    QImage image = Canvas(32, 32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The painter arrives with antialiasing on but otherwise with Qt's defaults, a thin black pen
    // and no brush. Each drawing therefore sets its own pen, and shapes drawn before a setBrush
    // stay hollow.
    draw(p);
    p.end();
    Save(image, name);
}

// Round caps reach half the width past both end points, so a line of width 3 needs 1.5 units of
// room before the picture's edge or its end is cut off.
QPen Stroke(const QColor &color, qreal width = 2.5)
{
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The head is two strokes going back from the tip, 8 long and 0.6 radians (about 34 degrees) to
// either side of the shaft. From (5, 16) to (27, 16) the angle is 0 and the strokes end near
// (20.4, 20.5) and (20.4, 11.5). The pen stays changed on return, so a caller that draws on must
// set its own.
void Arrow(QPainter &p, QPointF from, QPointF to, const QColor &color)
{
    p.setPen(Stroke(color, 3));
    p.drawLine(from, to);
    const qreal angle = qAtan2(to.y() - from.y(), to.x() - from.x());
    const qreal head = 8;
    p.drawLine(to, to - QPointF(head * qCos(angle - 0.6), head * qSin(angle - 0.6)));
    p.drawLine(to, to - QPointF(head * qCos(angle + 0.6), head * qSin(angle + 0.6)));
}

// Draws the upper half of an ellipse with a head at its end. Qt counts angles from three o'clock,
// positive counterclockwise: clockwise starts at 180 and sweeps -180, over the top to (26, 17);
// the other way starts at 0 and ends at (6, 17). The path is only stroked as long as the painter
// has no brush.
void CurvedArrow(QPainter &p, bool clockwise, const QColor &color)
{
    p.setPen(Stroke(color, 3));
    QPainterPath path;
    const QRectF box(6, 8, 20, 18);
    // Moves to the arc's start first; without it arcTo would add a straight line from the path's
    // origin to the arc.
    path.arcMoveTo(box, clockwise ? 180 : 0);
    path.arcTo(box, clockwise ? 180 : 0, clockwise ? -180 : 180);
    p.drawPath(path);
    const QPointF end = path.currentPosition();
    // Both strokes start from the arc's real end, so the head follows when box is changed. One
    // leans back towards the middle, hence the sign by direction; the other goes straight up.
    p.drawLine(end, end + QPointF(clockwise ? -6 : 6, -2));
    p.drawLine(end, end + QPointF(0, -7));
}

void Magnifier(QPainter &p, QPointF centre, qreal r)
{
    p.setPen(Stroke(Ink, 3));
    p.setBrush(QColor(220, 240, 255));
    p.drawEllipse(centre, r, r);
    // The handle starts at 0.7 r on both axes, which is practically on the rim at 45 degrees. It
    // ends at 1.8 r, so centre and radius must leave room: (19, 18) with radius 6 ends at (29.8,
    // 28.8), and the cap adds 1.5.
    p.drawLine(centre + QPointF(r * 0.7, r * 0.7), centre + QPointF(r * 1.8, r * 1.8));
}

// The top right corner is cut off by 6 units, so r must be wider and higher than that. The pen and
// the fill brush stay set for whatever the caller draws next.
void Document(QPainter &p, QRectF r, const QColor &fill = Qt::white)
{
    QPainterPath page;
    page.moveTo(r.topLeft());
    page.lineTo(r.right() - 6, r.top());
    page.lineTo(r.right(), r.top() + 6);
    page.lineTo(r.bottomRight());
    page.lineTo(r.bottomLeft());
    page.closeSubpath();
    p.setPen(Stroke(Ink, 2));
    p.setBrush(fill);
    p.drawPath(page);
}

// Draws legs on all four sides, each reaching 4 units out of body, so the caller must leave that
// margin plus the cap.
void Chip(QPainter &p, QRectF body, int legs)
{
    p.setPen(Stroke(QColor(90, 90, 90), 2));
    for (int i = 0; i < legs; ++i) {
        // Each side is split into equal slots with a leg in the middle of each. For a body from 8
        // to 24 with 3 legs the positions are 10.67, 16 and 21.33. With legs at 0 the loop does
        // not run, so nothing is divided by zero.
        const qreal t = body.left() + body.width() * (i + 0.5) / legs;
        const qreal s = body.top() + body.height() * (i + 0.5) / legs;
        p.drawLine(QPointF(t, body.top() - 4), QPointF(t, body.top()));
        p.drawLine(QPointF(t, body.bottom()), QPointF(t, body.bottom() + 4));
        p.drawLine(QPointF(body.left() - 4, s), QPointF(body.left(), s));
        p.drawLine(QPointF(body.right(), s), QPointF(body.right() + 4, s));
    }
    // The body comes after the legs to cover their inner ends, and its outline still uses the
    // legs' pen.
    p.setBrush(QColor(50, 50, 60));
    p.drawRoundedRect(body, 2, 2);
}

void Letters(QPainter &p, const QRectF &r, const QString &text, const QColor &color, int size, bool bold = true)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // Sized in pixels, not points, so the text keeps its proportion to the picture whatever
    // resolution the platform reports. Where the named font is not installed Qt substitutes
    // another, and the pictures come out different.
    font.setPixelSize(size);
    font.setBold(bold);
    p.setFont(font);
    p.setPen(color);
    p.drawText(r, Qt::AlignCenter, text);
}

// Kept as a function because both icon folders get this picture under the same name; DrawRemove is
// shared likewise.
void DrawYes(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 160, 70));
    p.drawEllipse(QRectF(3, 3, 26, 26));
    p.setPen(Stroke(Qt::white, 3.5));
    p.drawPolyline(QPolygonF() << QPointF(9, 16) << QPointF(14, 21) << QPointF(23, 11));
}

void DrawRemove(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(210, 50, 50));
    p.drawEllipse(QRectF(3, 3, 26, 26));
    p.setPen(Stroke(Qt::white, 3.5));
    p.drawLine(QPointF(11, 11), QPointF(21, 21));
    p.drawLine(QPointF(21, 11), QPointF(11, 21));
}

// Also the base of the "save as" icon, which paints a pencil over it.
void DrawSave(QPainter &p)
{
    p.setPen(Stroke(Ink, 2));
    p.setBrush(QColor(70, 110, 190));
    p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 4, 14, 9));
    p.drawRect(QRectF(9, 18, 14, 10));
}

// The library dialogs' own icons.
void DrawCommonIcons()
{
    // Has to precede the icons below, since Save does not create the folder. For resources/images
    // it makes resources/common_images.
    QDir(g_dir).mkpath(QStringLiteral("../common_images"));
    Icon(QStringLiteral("../common_images/yes.png"), DrawYes);
    Icon(QStringLiteral("../common_images/Remove.png"), DrawRemove);
    Icon(QStringLiteral("../common_images/no.png"), [](QPainter &p) {
        p.setPen(Stroke(QColor(120, 120, 120), 3));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(4, 4, 24, 24));
        p.drawLine(QPointF(9, 23), QPointF(23, 9));
    });
    Icon(QStringLiteral("../common_images/saveas.png"), [](QPainter &p) {
        DrawSave(p);
        p.setPen(Stroke(Ink, 1.5));
        p.setBrush(QColor(255, 210, 80));
        QPolygonF pencil;
        pencil << QPointF(17, 29) << QPointF(28, 16) << QPointF(31, 19) << QPointF(20, 31) << QPointF(16, 31);
        p.drawPolygon(pencil);
    });
    Icon(QStringLiteral("../common_images/update.png"), [](QPainter &p) {
        p.setPen(Stroke(QColor(40, 160, 70), 3));
        // drawArc takes sixteenths of a degree, hence the factor 16. The arcs run from 100 to 250
        // and from 280 to 430 (that is 70) degrees, which leaves two gaps of 30 degrees; the short
        // lines below form the heads there.
        p.drawArc(QRectF(5, 5, 22, 22), 100 * 16, 150 * 16);
        p.drawArc(QRectF(5, 5, 22, 22), 280 * 16, 150 * 16);
        p.drawLine(QPointF(13, 27), QPointF(18, 24));
        p.drawLine(QPointF(19, 5), QPointF(14, 8));
    });
    Icon(QStringLiteral("../common_images/Language.png"), [](QPainter &p) {
        p.setPen(Stroke(Accent, 2));
        p.setBrush(QColor(225, 242, 252));
        p.drawEllipse(QRectF(3, 3, 26, 26));
        // This ellipse is filled like the first, so it must come before the two lines or it would
        // hide their middle.
        p.drawEllipse(QRectF(10, 3, 12, 26));
        p.drawLine(QPointF(3, 16), QPointF(29, 16));
        p.drawLine(QPointF(16, 3), QPointF(16, 29));
    });
}

void DrawIcons()
{
    Icon(QStringLiteral("editable2.png"), [](QPainter &p) {
        p.setPen(Stroke(Ink, 2));
        p.setBrush(QColor(255, 210, 80));
        QPolygonF pencil;
        pencil << QPointF(8, 24) << QPointF(22, 6) << QPointF(27, 11) << QPointF(13, 29) << QPointF(6, 30);
        p.drawPolygon(pencil);
        p.drawLine(QPointF(19, 10), QPointF(24, 15));
    });
    Icon(QStringLiteral("Remove.png"), DrawRemove);
    Icon(QStringLiteral("yes.png"), DrawYes);
    Icon(QStringLiteral("about.png"), [](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(Accent);
        p.drawEllipse(QRectF(3, 3, 26, 26));
        Letters(p, QRectF(3, 3, 26, 26), QStringLiteral("i"), Qt::white, 20);
    });
    Icon(QStringLiteral("tips.png"), [](QPainter &p) {
        p.setPen(Stroke(Ink, 2));
        p.setBrush(QColor(255, 230, 90));
        p.drawEllipse(QRectF(8, 3, 16, 16));
        // Filled too, and drawn after the circle, whose lower edge meets its top.
        p.drawRect(QRectF(12, 19, 8, 6));
        p.drawLine(QPointF(13, 28), QPointF(19, 28));
    });
    Icon(QStringLiteral("backward.png"), [](QPainter &p) { Arrow(p, QPointF(27, 16), QPointF(5, 16), Ink); });
    Icon(QStringLiteral("forward.png"), [](QPainter &p) { Arrow(p, QPointF(5, 16), QPointF(27, 16), Ink); });
    Icon(QStringLiteral("download.png"), [](QPainter &p) {
        Arrow(p, QPointF(16, 3), QPointF(16, 22), Accent);
        p.setPen(Stroke(Ink, 3));
        p.drawLine(QPointF(5, 28), QPointF(27, 28));
    });
    Icon(QStringLiteral("edit-undo.png"), [](QPainter &p) { CurvedArrow(p, false, Ink); });
    Icon(QStringLiteral("edit-redo.png"), [](QPainter &p) { CurvedArrow(p, true, Ink); });
    Icon(QStringLiteral("rebuild.png"), [](QPainter &p) {
        p.setPen(Stroke(Accent, 3));
        // Runs from 30 over 300 degrees to 330 and leaves a gap of 60 on the right. The two lines
        // below make a head at the arc's start, near (25, 12).
        p.drawArc(QRectF(5, 5, 22, 22), 30 * 16, 300 * 16);
        p.drawLine(QPointF(25, 6), QPointF(25, 12));
        p.drawLine(QPointF(25, 12), QPointF(19, 12));
    });
    Icon(QStringLiteral("build.png"), [](QPainter &p) {
        p.setPen(Stroke(Ink, 2));
        p.setBrush(QColor(150, 150, 160));
        p.drawRect(QRectF(4, 8, 14, 8));
        p.setBrush(QColor(160, 110, 60));
        p.drawRect(QRectF(10, 16, 4, 13));
        p.setPen(Stroke(Warm, 2.5));
        p.drawLine(QPointF(22, 6), QPointF(28, 4));
        p.drawLine(QPointF(22, 12), QPointF(29, 12));
    });
    Icon(QStringLiteral("color.png"), [](QPainter &p) {
        const QColor colours[] = {QColor(230, 60, 60), QColor(60, 170, 80), QColor(60, 110, 220), QColor(240, 200, 40)};
        // The loop count must match the number of colours. Each quarter goes on counterclockwise
        // from three o'clock: the first fills the top right, the second the top left, the third
        // the bottom left and the last the bottom right.
        for (int i = 0; i < 4; ++i) {
            p.setPen(Qt::NoPen);
            p.setBrush(colours[i]);
            p.drawPie(QRectF(3, 3, 26, 26), i * 90 * 16, 90 * 16);
        }
        // The white disc goes last, as it covers the point where the quarters meet.
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(12, 12, 8, 8));
    });
    Icon(QStringLiteral("connect.png"), [](QPainter &p) {
        p.setPen(Stroke(Ink, 3));
        p.drawLine(QPointF(4, 28), QPointF(11, 21));
        p.drawLine(QPointF(21, 11), QPointF(28, 4));
        p.setBrush(Accent);
        p.drawRoundedRect(QRectF(9, 13, 10, 10), 2, 2);
        // Overlaps the first block and is drawn over its corner, so swapping the two changes which
        // one lies in front.
        p.drawRoundedRect(QRectF(14, 9, 10, 10), 2, 2);
    });
    Icon(QStringLiteral("envsettings.png"), [](QPainter &p) {
        p.setPen(Stroke(Ink, 2.5));
        for (int i = 0; i < 3; ++i) {
            const qreal y = 8 + i * 8;
            p.drawLine(QPointF(4, y), QPointF(28, y));
            p.setBrush(Accent);
            // The knob moves 8 units right with each row, to (8, 8), (16, 16) and (24, 24), so
            // every line has it in another place.
            p.drawEllipse(QPointF(8 + i * 8, y), 3, 3);
        }
    });
    Icon(QStringLiteral("setup.png"), [](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(Ink);
        for (int i = 0; i < 8; ++i) {
            // Saving and restoring keeps each tooth's shift and turn to itself; otherwise they
            // would add up from tooth to tooth, and the discs below would be displaced as well.
            p.save();
            p.translate(16, 16);
            p.rotate(i * 45);
            // Relative to the centre the tooth spans 6 to 14 units outwards. The disc of radius 10
            // drawn later covers the inner part, so 4 units stand out.
            p.drawRect(QRectF(-3, -14, 6, 8));
            p.restore();
        }
        p.drawEllipse(QRectF(6, 6, 20, 20));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(12, 12, 8, 8));
    });
    Icon(QStringLiteral("exit.png"), [](QPainter &p) {
        p.setPen(Stroke(Ink, 2.5));
        p.drawRect(QRectF(4, 4, 14, 24));
        // Drawn after the frame so that the shaft crosses its right edge; Arrow brings its own
        // pen.
        Arrow(p, QPointF(12, 16), QPointF(29, 16), QColor(210, 50, 50));
    });
    Icon(QStringLiteral("filebag1.png"), [](QPainter &p) {
        p.setPen(Stroke(Ink, 2));
        p.setBrush(QColor(240, 190, 90));
        p.drawRoundedRect(QRectF(3, 9, 26, 19), 3, 3);
        p.drawRect(QRectF(11, 5, 10, 4));
    });
    Icon(QStringLiteral("open1.png"), [](QPainter &p) {
        p.setPen(Stroke(Ink, 2));
        p.setBrush(QColor(250, 210, 110));
        QPolygonF folder;
        folder << QPointF(3, 7) << QPointF(12, 7) << QPointF(15, 10) << QPointF(28, 10) << QPointF(28, 27) << QPointF(3, 27);
        p.drawPolygon(folder);
    });
    Icon(QStringLiteral("new.png"), [](QPainter &p) {
        Document(p, QRectF(6, 3, 20, 26));
        p.setPen(Stroke(QColor(40, 160, 70), 3));
        p.drawLine(QPointF(16, 11), QPointF(16, 23));
        p.drawLine(QPointF(10, 17), QPointF(22, 17));
    });
    Icon(QStringLiteral("save.png"), DrawSave);
    Icon(QStringLiteral("find.png"), [](QPainter &p) { Magnifier(p, QPointF(13, 13), 8); });
    Icon(QStringLiteral("findall.png"), [](QPainter &p) {
        Document(p, QRectF(3, 3, 16, 22), QColor(245, 245, 245));
        // The lens comes second to lie over the page's lower right part.
        Magnifier(p, QPointF(19, 18), 6);
    });
    Icon(QStringLiteral("font.png"), [](QPainter &p) { Letters(p, QRectF(0, 0, 32, 32), QStringLiteral("A"), Ink, 26); });
    Icon(QStringLiteral("togglecomment.png"), [](QPainter &p) { Letters(p, QRectF(0, 0, 32, 32), QStringLiteral("//"), QColor(40, 140, 60), 20); });
    Icon(QStringLiteral("selectAll.png"), [](QPainter &p) {
        p.setPen(Stroke(Ink, 2));
        for (int i = 0; i < 3; ++i) {
            // The rows start at 4, 13 and 22, so the last box ends at 29, inside the grid.
            const qreal y = 4 + i * 9;
            p.setBrush(Qt::white);
            p.drawRect(QRectF(4, y, 7, 7));
            p.drawLine(QPointF(14, y + 3.5), QPointF(28, y + 3.5));
            p.setPen(Stroke(QColor(40, 160, 70), 2));
            p.drawPolyline(QPolygonF() << QPointF(5, y + 3) << QPointF(7, y + 6) << QPointF(11, y));
            // Back to the box colour for the next row; without this the second and third boxes and
            // lines would come out green.
            p.setPen(Stroke(Ink, 2));
        }
    });
    Icon(QStringLiteral("scope.png"), [](QPainter &p) {
        p.setPen(Stroke(Ink, 2));
        p.setBrush(QColor(20, 40, 30));
        p.drawRoundedRect(QRectF(2, 5, 28, 22), 3, 3);
        p.setPen(Stroke(QColor(90, 255, 120), 2));
        // The brush is still the screen's colour, so the fill that drawPath gives this open path
        // does not show and only the green line is seen. Another brush here would make filled
        // areas appear under the curve.
        QPainterPath wave;
        wave.moveTo(5, 16);
        // One full sine period over the 22 units from 5 to 27. Since y grows downwards the sine is
        // subtracted to make the first half rise: x = 10 gives about 10.1, and x = 16 is back at
        // 16.
        for (int x = 5; x <= 27; ++x)
            wave.lineTo(x, 16 - 6 * qSin((x - 5) / 22.0 * 2 * M_PI));
        p.drawPath(wave);
    });
    Icon(QStringLiteral("tuding.png"), [](QPainter &p) {
        p.setPen(Stroke(Ink, 2));
        p.setBrush(QColor(220, 60, 60));
        p.drawEllipse(QRectF(9, 3, 14, 12));
        p.drawLine(QPointF(16, 15), QPointF(16, 29));
    });
    Icon(QStringLiteral("mcu.png"), [](QPainter &p) { Chip(p, QRectF(8, 8, 16, 16), 3); });
    Icon(QStringLiteral("recorder.png"), [](QPainter &p) {
        p.setPen(Stroke(Ink, 2));
        p.setBrush(QColor(230, 230, 235));
        p.drawRoundedRect(QRectF(3, 8, 26, 16), 3, 3);
        p.setBrush(QColor(220, 50, 50));
        p.drawEllipse(QRectF(8, 12, 8, 8));
    });
}

// Program icon and the home page's tiles.
void DrawBrandPictures()
{
    QImage logo = Canvas(64, 64);
    {
        // The block ends the painter before the picture is saved, as p.end() does elsewhere.
        QPainter p(&logo);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Accent);
        p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
        Chip(p, QRectF(18, 18, 28, 28), 4);
    }
    Save(logo, QStringLiteral("sparvane.ico"));

    // A tile has either a wave or a chip, with its name at the top right. The text box ends at y =
    // 45, just above the wave's highest point at 46.
    auto tile = [](const QString &name, const QColor &base, const QString &text, bool wave) {
        QImage image = Canvas(200, 90, base);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        if (wave) {
            p.setPen(Stroke(Qt::white, 2));
            QPainterPath path;
            path.moveTo(10, 60);
            // A period is 90 units, so the 180 units from 10 to 190 hold two of them, swinging 14
            // around y = 60. The new painter has no brush yet, so the path is not filled.
            for (int x = 10; x <= 190; ++x)
                path.lineTo(x, 60 - 14 * qSin((x - 10) / 45.0 * M_PI));
            p.drawPath(path);
        } else {
            Chip(p, QRectF(20, 30, 30, 30), 4);
        }
        Letters(p, QRectF(60, 5, 135, 40), text, Qt::white, 20);
        p.end();
        // Does not go through Save because it passes a quality. JPEG has no transparency, so the
        // picture is first turned into a format without alpha; the opaque base colour makes that
        // lossless in look.
        image.convertToFormat(QImage::Format_RGB32).save(g_dir + QLatin1Char('/') + name, "JPG", 92);
    };
    tile(QStringLiteral("vizmora.jpg"), QColor(30, 90, 150), QStringLiteral("Vizmora"), true);
    tile(QStringLiteral("sparvane.jpg"), QColor(40, 120, 90), QStringLiteral("Sparvane"), false);

    QImage news = Canvas(320, 180, QColor(235, 242, 250));
    {
        QPainter p(&news);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Accent);
        p.drawRect(QRectF(0, 0, 320, 36));
        Letters(p, QRectF(0, 0, 320, 36), QStringLiteral("ZQV3 MCU"), Qt::white, 20);
        Chip(p, QRectF(40, 70, 70, 70), 6);
        p.setPen(Stroke(Ink, 3));
        // Lines of text in outline: they start at 150 and end at 290, 265, 240 and 215, each
        // shorter than the one before.
        for (int i = 0; i < 4; ++i)
            p.drawLine(QPointF(150, 75 + i * 20), QPointF(290 - i * 25, 75 + i * 20));
    }
    Save(news, QStringLiteral("news.png"));
}

// A package body with a lead frame along the given edges and a round pin-1 mark. The frame is
// one band per edge, not single leads: the pin buttons around the picture are the pins, and a
// drawn lead count would contradict every package with another count.
void DrawPackage(const QString &name, int w, int h, bool fourSided, QPointF pin1Mark)
{
    QImage image = Canvas(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal stub = 8;
    // The body leaves stub units free on all sides for the bands. For 121 x 242 it is 105 x 226,
    // starting at (8, 8), and a side band is 8 wide and 214 high.
    const QRectF body(stub, stub, w - 2 * stub, h - 2 * stub);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(185, 185, 190));
    const qreal inset = 6; // the band stops short of the body's corners
    p.drawRect(QRectF(0, body.top() + inset, stub, body.height() - 2 * inset));
    p.drawRect(QRectF(w - stub, body.top() + inset, stub, body.height() - 2 * inset));
    // Without fourSided only the left and right edges get a band; the empty strips at top and
    // bottom stay transparent.
    if (fourSided) {
        p.drawRect(QRectF(body.left() + inset, 0, body.width() - 2 * inset, stub));
        p.drawRect(QRectF(body.left() + inset, h - stub, body.width() - 2 * inset, stub));
    }
    p.setPen(QPen(QColor(20, 20, 25), 1.5));
    p.setBrush(QColor(45, 45, 52));
    // Painted after the bands, so its outline lies over their inner edges.
    p.drawRoundedRect(body, 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 120, 130));
    // The mark's centre is in picture coordinates, not relative to the body, and its radius is 6.
    p.drawEllipse(pin1Mark, 6, 6);
    p.end();
    Save(image, name);
}

// Written as text, since the picture is a vector drawing and needs no painter. An existing file is
// replaced.
void DrawCluBackground()
{
    QFile file(g_dir + QStringLiteral("/clu_bg.svg"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    // The raw string lets the SVG keep its quotes unescaped. Its viewBox equals its size, so one
    // unit is one pixel. The connections depend on the boxes' edges: the left lines end at x =
    // 100, where the middle box starts, and the right one leaves at 190, where it ends. Move a box
    // and its lines must follow.
    file.write(R"(<svg xmlns="http://www.w3.org/2000/svg" width="240" height="260" viewBox="0 0 240 260">
  <rect x="0" y="0" width="240" height="260" fill="#f4f7fb"/>
  <rect x="10" y="30" width="60" height="200" rx="6" fill="#ffffff" stroke="#5a6a80" stroke-width="2"/>
  <rect x="100" y="60" width="90" height="140" rx="8" fill="#e3eefb" stroke="#2f4f7a" stroke-width="2"/>
  <text x="145" y="136" font-family="sans-serif" font-size="18" text-anchor="middle" fill="#2f4f7a">CLU</text>
  <path d="M46 51 H100 M46 203 H100" stroke="#2f4f7a" stroke-width="2" fill="none"/>
  <path d="M190 130 H230" stroke="#2f4f7a" stroke-width="2" fill="none"/>
  <polygon points="230,124 238,130 230,136" fill="#2f4f7a"/>
</svg>
)");
}

} // namespace

int main(int argc, char *argv[])
{
    // Must exist before anything is drawn, because Qt needs the application object for fonts. No
    // event loop is started, since all the drawing happens in direct calls.
    QGuiApplication app(argc, argv);
    // Without an argument the pictures go to the current folder and the library icons to a
    // common_images folder next to it.
    g_dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    DrawIcons();
    DrawCommonIcons();
    DrawBrandPictures();
    // The mark sits 14 units in from the body's top left corner both ways. The four-sided package
    // below has it at the bottom left instead: its body ends at y = 234, so 220 is again 14 units
    // in.
    DrawPackage(QStringLiteral("zqv_24pin.png"), 121, 242, false, QPointF(22, 22));
    DrawPackage(QStringLiteral("zqv_48pin.png"), 240, 242, true, QPointF(22, 220));
    DrawCluBackground();
    return 0;
}
