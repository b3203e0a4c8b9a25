/*
 * Draws the program's pictures with QPainter instead of loading them from files: a 640 by 480
 * ruled sheet, 32 by 32 button icons picked by an enum, a rooster at any square size, and 16 by 16
 * tick and cross glyphs. Each public function makes a transparent or filled pixmap or image, opens
 * a painter on it, turns on antialiasing through smooth, and draws straight away or hands the
 * painter to a helper in the unnamed namespace. The helpers paint in the icon's own 32-unit pixel
 * space and set their own pens and brushes. Shapes painted later cover earlier ones, so the order
 * of the calls decides what sits in front.
 */
#include "platform/artwork_qt.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace bw {

namespace {

// A new QPixmap's contents are undefined, so it is filled with transparency; whatever the drawing
// leaves untouched stays see-through.
QPixmap blank(int w, int h)
{
    QPixmap pm(w, h);
    pm.fill(Qt::transparent);
    return pm;
}

// Callers turn this on right after opening the painter. notepadSheet turns it on only after its
// ruled and margin lines, so those are drawn without antialiasing.
void smooth(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing, true);
}

// Layers run back to front: the coins, then the lid over their lower halves, the body, the plank
// lines, and last the bands and lock over the planks.
void drawChest(QPainter& p)
{
    const QColor outline(0x4a, 0x2a, 0x10);
    const QColor gold(0xe8, 0xb8, 0x20);
    p.setPen(QPen(outline, 1));
    // Gold spilling over the rim.
    p.setBrush(gold);
    p.drawEllipse(QRectF(8, 7, 6, 4));
    p.drawEllipse(QRectF(13, 5.5, 6, 4));
    p.drawEllipse(QRectF(18, 7, 6, 4));
    // Lid, raised a little.
    QPainterPath lid;
    lid.moveTo(3, 15);
    // The control points at y 7 arch the lid from (3,15) to (29,15). closeSubpath adds the
    // straight bottom edge, which lies on the body's top edge at y 15.
    lid.cubicTo(3, 7, 29, 7, 29, 15);
    lid.closeSubpath();
    p.setBrush(QColor(0xa8, 0x5c, 0x2a));
    p.drawPath(lid);
    // Body with its planks.
    p.setBrush(QColor(0x8b, 0x4f, 0x22));
    p.drawRect(QRectF(3, 15, 26, 13));
    p.setPen(QPen(QColor(0x5e, 0x34, 0x14), 1));
    p.drawLine(QPointF(4, 20), QPointF(28, 20));
    p.drawLine(QPointF(4, 24.5), QPointF(28, 24.5));
    // Bands and lock.
    p.setPen(QPen(outline, 0.8));
    p.setBrush(gold);
    // The bands run from y 10 to 28, from the lid down to the body's bottom edge, and are drawn
    // after the planks so they cross over them.
    p.drawRect(QRectF(6.5, 10, 3, 18));
    p.drawRect(QRectF(22.5, 10, 3, 18));
    p.drawRect(QRectF(13.5, 13, 5, 6));
    // The keyhole is a small circle over a thin slot, drawn without an outline.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(QRectF(15.2, 14.6, 1.6, 1.6));
    p.drawRect(QRectF(15.6, 15.8, 0.8, 2));
}

void drawSilhouette(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(QRectF(9.5, 2.5, 13, 15));
    QPainterPath body;
    // The shoulders curve up from (3,31) to the neck, run straight across from x 13 to 19 at y
    // 18.5, and mirror down to (29,31), so the shape is symmetric about x 16 like the head.
    body.moveTo(3, 31);
    body.cubicTo(3, 22, 9, 19.5, 13, 18.5);
    body.lineTo(19, 18.5);
    body.cubicTo(23, 19.5, 29, 22, 29, 31);
    body.closeSubpath();
    p.drawPath(body);
}

void drawFolder(QPainter& p)
{
    const QColor outline(0x8a, 0x64, 0x08);
    p.setPen(QPen(outline, 1));
    QPainterPath back;
    // The back panel's top edge carries the tab: flat from x 2 to 11 at y 7, then sloping down to
    // y 10.
    back.moveTo(2, 27);
    back.lineTo(2, 7);
    back.lineTo(11, 7);
    back.lineTo(13.5, 10);
    back.lineTo(29, 10);
    back.lineTo(29, 27);
    back.closeSubpath();
    p.setBrush(QColor(0xe0, 0xa8, 0x20));
    p.drawPath(back);
    // A sheet of paper peeking out.
    p.setBrush(Qt::white);
    // The front panel drawn next covers this sheet from y 14 down, so only the strip from y 11.5
    // to 14 stays visible.
    p.drawRect(QRectF(5, 11.5, 21, 6));
    QPolygonF front;
    // The front is slanted: its top edge runs from x 5 to 31 and its bottom edge from x 2 to 28.5.
    front << QPointF(5, 14) << QPointF(31, 14) << QPointF(28.5, 27) << QPointF(2, 27);
    // The gradient spans y 14 to 27, the front's own height, so the whole colour range falls on
    // the panel.
    QLinearGradient shade(0, 14, 0, 27);
    shade.setColorAt(0, QColor(0xff, 0xe0, 0x60));
    shade.setColorAt(1, QColor(0xf2, 0xbe, 0x2c));
    p.setBrush(shade);
    p.drawPolygon(front);
}

void drawBomb(QPainter& p)
{
    // Fuse and spark first, so the ball covers the fuse's root.
    p.setPen(QPen(QColor(0x7a, 0x55, 0x30), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath fuse;
    fuse.moveTo(21, 9);
    fuse.cubicTo(23, 4, 26, 7, 27, 3.5);
    p.drawPath(fuse);
    p.setPen(QPen(QColor(0xff, 0x80, 0x00), 1.2, Qt::SolidLine, Qt::RoundCap));
    const QPointF spark(27.5, 3);
    // There are eight rays 45 degrees apart, long (3.2) for even i and short (2.0) for odd i. For
    // example, i = 2 turns (3.2, 0) by 90 degrees into (0, 3.2), a long ray pointing straight down
    // in Qt's downward y.
    for (int i = 0; i < 8; ++i) {
        const qreal len = i % 2 ? 2.0 : 3.2;
        QPointF d(len, 0);
        QTransform t;
        t.rotate(i * 45.0);
        p.drawLine(spark, spark + t.map(d));
    }
    p.setPen(Qt::NoPen);
    // The yellow dot covers the point where the rays meet.
    p.setBrush(QColor(0xff, 0xf0, 0x40));
    p.drawEllipse(spark, 1.3, 1.3);
    // Cap and ball.
    p.setPen(QPen(Qt::black, 0.8));
    p.setBrush(QColor(0x50, 0x50, 0x58));
    // save and restore keep the translate and rotate to the cap alone, a square turned into a
    // diamond centred at (19.5, 10.5). The ball then draws in plain coordinates.
    p.save();
    p.translate(19.5, 10.5);
    p.rotate(45);
    p.drawRect(QRectF(-3, -2.5, 6, 5));
    p.restore();
    // The gradient's centre (10.5, 15) lies up and left of the ball's centre (14, 19.5), so the
    // ball is lightest there. Its radius of 13 reaches past the ball's 10.5.
    QRadialGradient ball(QPointF(10.5, 15), 13);
    ball.setColorAt(0, QColor(0x70, 0x70, 0x78));
    ball.setColorAt(0.35, QColor(0x28, 0x28, 0x2e));
    ball.setColorAt(1, QColor(0x05, 0x05, 0x08));
    p.setBrush(ball);
    p.drawEllipse(QPointF(14, 19.5), 10.5, 10.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 170));
    p.drawEllipse(QRectF(8, 13, 4, 3));
}

// A small beige monitor with a blue screen; r is its outer rectangle.
void drawMonitor(QPainter& p, const QRectF& r)
{
    // Layers: the stand, the casing over the stand's top, then the screen and its two text lines.
    const QColor beige(0xdc, 0xd4, 0xbc);
    const QColor outline(0x55, 0x50, 0x44);
    p.setPen(QPen(outline, 1));
    p.setBrush(beige);
    // The neck is 30% of the width, centred, 2.5 high from bottom minus 4; the foot is twice as
    // wide, on the last 1.5. For r = (2, 2, 24, 23) the neck spans x 10.4 to 17.6 and the foot x
    // 6.8 to 21.2, ending at y 25.
    const qreal standW = r.width() * 0.3;
    p.drawRect(QRectF(r.center().x() - standW / 2, r.bottom() - 4, standW, 2.5));
    p.drawRect(QRectF(r.center().x() - standW, r.bottom() - 1.5, standW * 2, 1.5));
    // The casing keeps the bottom 4 units free, so its lower edge meets the top of the neck.
    p.drawRoundedRect(QRectF(r.left(), r.top(), r.width(), r.height() - 4), 1.5, 1.5);
    // The screen is inset 2.5 at the sides and top and 3.5 above the casing's bottom edge. For r =
    // (2, 2, 24, 23) it is (4.5, 4.5, 19, 13).
    QRectF screen(r.left() + 2.5, r.top() + 2.5, r.width() - 5, r.height() - 10);
    QLinearGradient glow(screen.topLeft(), screen.bottomRight());
    glow.setColorAt(0, QColor(0x3a, 0x6e, 0xd8));
    glow.setColorAt(1, QColor(0x12, 0x2a, 0x78));
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 0.8));
    p.setBrush(glow);
    p.drawRect(screen);
    p.setPen(QPen(QColor(0xc8, 0xe0, 0xff), 0.8));
    p.drawLine(QPointF(screen.left() + 2, screen.top() + 2.5),
               QPointF(screen.right() - 4, screen.top() + 2.5));
    p.drawLine(QPointF(screen.left() + 2, screen.top() + 5), QPointF(screen.right() - 7, screen.top() + 5));
}

void drawComputerWithFloppy(QPainter& p)
{
    // The disk is drawn after the monitor and covers its lower right corner.
    drawMonitor(p, QRectF(2, 2, 24, 23));
    // The floppy disk in front.
    p.setPen(QPen(Qt::black, 0.8));
    QPainterPath disk;
    // The disk spans 16 to 31 across and 17 to 31 down. Its top right corner is cut off from (29,
    // 17) to (31, 19).
    disk.moveTo(16, 17);
    disk.lineTo(29, 17);
    disk.lineTo(31, 19);
    disk.lineTo(31, 31);
    disk.lineTo(16, 31);
    disk.closeSubpath();
    p.setBrush(QColor(0x24, 0x24, 0x60));
    p.drawPath(disk);
    p.setBrush(QColor(0xc8, 0xc8, 0xcc));
    // The grey shutter, its dark window, then the white label with one red line.
    p.drawRect(QRectF(19.5, 17, 8, 5));
    p.setBrush(QColor(0x24, 0x24, 0x60));
    p.drawRect(QRectF(24.5, 18, 2, 3));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(18.5, 24.5, 10.5, 6.5));
    p.setPen(QPen(QColor(0xd0, 0x30, 0x30), 0.7));
    p.drawLine(QPointF(19.5, 26.5), QPointF(28, 26.5));
}

void drawCrystalBall(QPainter& p)
{
    p.setPen(QPen(QColor(0x4a, 0x2a, 0x10), 0.8));
    QPolygonF stand;
    // The stand's top edge runs from x 9 to 23 and its foot from x 5 to 27. The ball drawn next
    // reaches y 25.5 and hides the stand's top edge at y 24.
    stand << QPointF(9, 24) << QPointF(23, 24) << QPointF(27, 30.5) << QPointF(5, 30.5);
    QLinearGradient wood(0, 24, 0, 31);
    wood.setColorAt(0, QColor(0xc0, 0x80, 0x30));
    wood.setColorAt(1, QColor(0x7a, 0x46, 0x14));
    p.setBrush(wood);
    p.drawPolygon(stand);
    // The glass is lightest at (12, 10), up and left of the ball's centre.
    QRadialGradient glass(QPointF(12, 10), 15);
    glass.setColorAt(0, QColor(0xf4, 0xfc, 0xff));
    glass.setColorAt(0.45, QColor(0x9c, 0xc8, 0xf0));
    glass.setColorAt(1, QColor(0x50, 0x40, 0xb0));
    p.setPen(QPen(QColor(0x30, 0x28, 0x70), 0.8));
    p.setBrush(glass);
    p.drawEllipse(QPointF(16, 14), 11.5, 11.5);
    // Mist and a glint.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 110));
    p.drawEllipse(QRectF(11, 15, 12, 4));
    p.setBrush(QColor(255, 255, 255, 220));
    p.drawEllipse(QRectF(9, 7, 5, 3.5));
}

void drawComputerWithPrinter(QPainter& p)
{
    // A smaller monitor than in the floppy icon, so the printer fits below and to its right.
    drawMonitor(p, QRectF(1, 1, 20, 19));
    const QColor outline(0x40, 0x40, 0x44);
    // Paper going in at the back, the printer, paper coming out at the front.
    p.setPen(QPen(outline, 0.8));
    p.setBrush(Qt::white);
    // Back to front: the paper going in, the printer body hiding its lower part, a dark slot, and
    // the printout in front.
    p.drawRect(QRectF(16, 12, 12, 8));
    p.setBrush(QColor(0xb8, 0xb8, 0xbe));
    p.drawRoundedRect(QRectF(11, 18, 20, 9), 1.5, 1.5);
    p.setBrush(QColor(0x80, 0x80, 0x88));
    p.drawRect(QRectF(14, 21, 14, 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(15, 25, 12, 6));
    p.setPen(QPen(QColor(0x50, 0x50, 0x50), 0.6));
    p.drawLine(QPointF(16.5, 27), QPointF(25.5, 27));
    p.drawLine(QPointF(16.5, 29), QPointF(23, 29));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x30, 0xc0, 0x30));
    p.drawEllipse(QPointF(28.5, 20), 0.9, 0.9);
}

void drawQuestionMark(QPainter& p)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(34);
    QPainterPath mark;
    // addText puts the baseline at y 0, so the glyph sits mostly above the origin. The translate
    // below moves the centre of its bounding box to (16, 16) whatever the font's metrics are.
    mark.addText(0, 0, f, QStringLiteral("?"));
    const QRectF b = mark.boundingRect();
    mark.translate(16 - b.center().x(), 16 - b.center().y());
    p.setPen(QPen(QColor(0x6a, 0x50, 0x00), 1.6));
    // The gradient spans the full icon height, from 0 to 32.
    QLinearGradient shine(0, 0, 0, 32);
    shine.setColorAt(0, QColor(0xff, 0xf2, 0x70));
    shine.setColorAt(1, QColor(0xf0, 0xb4, 0x00));
    p.setBrush(shine);
    p.drawPath(mark);
}

} // namespace

QPixmap notepadSheet()
{
    // The sheet is filled with an opaque colour, unlike the transparent icons.
    const int w = 640, h = 480;
    QPixmap pm(w, h);
    pm.fill(QColor(0xff, 0xf4, 0x9c));
    QPainter p(&pm);
    p.setPen(QPen(QColor(0x80, 0xa8, 0xe0), 1));
    // Ruled lines are drawn every 22 pixels from y 46, which gives 20 lines, the last at y 464.
    for (int y = 46; y < h; y += 22)
        p.drawLine(0, y, w, y);
    p.setPen(QPen(QColor(0xe0, 0x50, 0x50), 1));
    p.drawLine(302, 0, 302, h);
    p.drawLine(305, 0, 305, h);
    // Punched holes show the silver desk underneath.
    smooth(p);
    // The pen and brush are set again on each pass because the shadow at the end of the loop
    // switches the pen off.
    for (int y : {120, 400}) {
        p.setPen(QPen(QColor(0xb0, 0xa0, 0x50), 1));
        p.setBrush(QColor(0xc0, 0xc0, 0xc0));
        p.drawEllipse(QPointF(13, y), 7, 7);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x90, 0x90, 0x90));
        // The chord's rectangle is the hole's bounds (13 ± 7). Angles are in sixteenths of a
        // degree, here from 30 to 150 degrees, a darker band across the hole's upper part.
        p.drawChord(QRectF(6, y - 7, 14, 14), 30 * 16, 120 * 16);
    }
    return pm;
}

QPixmap buttonIcon(ButtonIcon icon)
{
    QPixmap pm = blank(32, 32);
    QPainter p(&pm);
    smooth(p);
    // There is no default case, so any value not listed returns the blank transparent pixmap.
    switch (icon) {
    case ButtonIcon::TreasureChest:
        drawChest(p);
        break;
    case ButtonIcon::Silhouette:
        drawSilhouette(p);
        break;
    case ButtonIcon::Folder:
        drawFolder(p);
        break;
    case ButtonIcon::Bomb:
        drawBomb(p);
        break;
    case ButtonIcon::ComputerWithFloppy:
        drawComputerWithFloppy(p);
        break;
    case ButtonIcon::CrystalBall:
        drawCrystalBall(p);
        break;
    case ButtonIcon::ComputerWithPrinter:
        drawComputerWithPrinter(p);
        break;
    case ButtonIcon::QuestionMark:
        drawQuestionMark(p);
        break;
    }
    return pm;
}

QImage roosterImage(int size)
{
    // A new QImage's contents are undefined, so it is filled before painting.
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    smooth(p);
    // Drawn on a 64 by 64 grid.
    p.scale(size / 64.0, size / 64.0);
    const QColor ink(0x2a, 0x18, 0x08);

    // Sickle feathers of the tail.
    const QColor tails[] = {QColor(0x10, 0x40, 0x30), QColor(0x18, 0x28, 0x50), QColor(0x20, 0x60, 0x40)};
    // Three feathers are painted first so the body covers their roots. Each one shifts with i: i =
    // 0 runs from (24, 40) to a tip at (12, 6), and i = 2 from (24, 36) to (18, 12).
    for (int i = 0; i < 3; ++i) {
        QPainterPath f;
        f.moveTo(24, 40 - i * 2);
        f.cubicTo(10 - i * 2, 34 - i * 6, 4 + i * 2, 18 - i * 4, 12 + i * 3, 6 + i * 3);
        f.cubicTo(12 + i * 2, 18 - i * 2, 20, 28, 30, 34);
        f.closeSubpath();
        p.setPen(QPen(ink, 1));
        p.setBrush(tails[i]);
        p.drawPath(f);
    }
    // Legs and feet.
    p.setPen(QPen(QColor(0xe0, 0xa0, 0x10), 2.6, Qt::SolidLine, Qt::RoundCap));
    // The legs start inside the body, which is drawn later and hides their tops.
    p.drawLine(QPointF(31, 48), QPointF(29, 59));
    p.drawLine(QPointF(39, 48), QPointF(41, 59));
    p.setPen(QPen(QColor(0xe0, 0xa0, 0x10), 1.8, Qt::SolidLine, Qt::RoundCap));
    // Each foot has three toes from (x, 59): one forward, one back and one straight down.
    for (qreal x : {29.0, 41.0}) {
        p.drawLine(QPointF(x, 59), QPointF(x - 4, 61));
        p.drawLine(QPointF(x, 59), QPointF(x + 4, 61));
        p.drawLine(QPointF(x, 59), QPointF(x, 62));
    }
    // Body.
    p.setPen(QPen(ink, 1));
    // The gradient is centred at (40, 34), away from the ellipse's centre (34, 38), so the body is
    // lightest to the upper right.
    QRadialGradient chest(QPointF(40, 34), 20);
    chest.setColorAt(0, QColor(0xd8, 0x70, 0x28));
    chest.setColorAt(1, QColor(0x90, 0x30, 0x10));
    p.setBrush(chest);
    p.drawEllipse(QPointF(34, 38), 15, 12);
    // Golden neck hackles up to the head.
    QPainterPath neck;
    neck.moveTo(33, 30);
    neck.cubicTo(36, 20, 38, 16, 42, 12);
    neck.lineTo(50, 16);
    neck.cubicTo(49, 24, 50, 30, 47, 36);
    neck.closeSubpath();
    p.setBrush(QColor(0xe8, 0xa0, 0x30));
    // The neck is drawn before the wing and head, which overlap its ends.
    p.drawPath(neck);
    // Wing.
    QPainterPath wing;
    wing.moveTo(26, 36);
    wing.cubicTo(30, 30, 42, 32, 44, 38);
    wing.cubicTo(38, 46, 30, 45, 26, 36);
    p.setBrush(QColor(0x7a, 0x28, 0x0c));
    p.drawPath(wing);
    // Head, comb, beak, wattle, eye.
    p.setBrush(QColor(0xe8, 0xa0, 0x30));
    p.drawEllipse(QPointF(46, 13), 6.5, 6);
    // This red brush is still set when the wattle is drawn after the three comb circles.
    p.setBrush(QColor(0xe0, 0x20, 0x20));
    p.drawEllipse(QPointF(41.5, 6.5), 3, 3);
    p.drawEllipse(QPointF(45.5, 4.5), 3.2, 3.2);
    p.drawEllipse(QPointF(49.5, 6), 3, 3);
    QPainterPath wattle;
    wattle.moveTo(49, 18);
    wattle.cubicTo(47, 24, 53, 26, 52, 18);
    wattle.closeSubpath();
    p.drawPath(wattle);
    p.setBrush(QColor(0xf4, 0xc8, 0x20));
    QPolygonF beak;
    beak << QPointF(51.5, 11.5) << QPointF(59, 14.5) << QPointF(51.5, 17);
    p.drawPolygon(beak);
    // The eye is drawn without an outline so the small dot stays solid.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(47.5, 12), 1.3, 1.3);
    return img;
}

QIcon roosterIcon()
{
    QIcon icon;
    // Each size is painted at its own resolution instead of being scaled from one image; QIcon
    // picks the closest one for each use.
    for (int size : {16, 32, 48, 64})
        icon.addPixmap(QPixmap::fromImage(roosterImage(size)));
    return icon;
}

QPixmap okGlyph()
{
    QPixmap pm = blank(16, 16);
    QPainter p(&pm);
    smooth(p);
    p.setPen(QPen(QColor(0x10, 0x90, 0x20), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPolygonF tick;
    // Round joins and caps soften the tick's corner at (6.5, 12.5) and its ends.
    tick << QPointF(2.5, 8.5) << QPointF(6.5, 12.5) << QPointF(13.5, 3.5);
    p.drawPolyline(tick);
    return pm;
}

QPixmap cancelGlyph()
{
    QPixmap pm = blank(16, 16);
    QPainter p(&pm);
    smooth(p);
    p.setPen(QPen(QColor(0xd0, 0x20, 0x20), 2.6, Qt::SolidLine, Qt::RoundCap));
    // The two diagonals cross at (8, 8), the glyph's centre.
    p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
    p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
    return pm;
}

} // namespace bw
