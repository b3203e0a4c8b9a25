// The finance window's backdrop: a ledger page with a chest and coins.
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "platform/artwork_qt.h"

namespace bw {

namespace {

constexpr int LedgerWidth = 400;
constexpr int LedgerHeight = 307;

void drawCoin(QPainter& p, QPointF centre, qreal rx, qreal ry)
{
    QRadialGradient shine(centre - QPointF(rx / 3, ry / 3), rx * 1.4);
    shine.setColorAt(0, QColor(255, 241, 160));
    shine.setColorAt(0.6, QColor(231, 182, 52));
    shine.setColorAt(1, QColor(176, 126, 22));
    p.setPen(QPen(QColor(128, 88, 10), 1));
    p.setBrush(shine);
    p.drawEllipse(centre, rx, ry);
    p.setPen(QPen(QColor(150, 104, 16, 170), 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, rx * 0.72, ry * 0.72);
}

// A low stack seen from the side: coins as flat ellipses on top of each other.
void drawStack(QPainter& p, qreal x, qreal bottom, int coins)
{
    for (int i = 0; i < coins; ++i)
        drawCoin(p, QPointF(x, bottom - i * 4.0), 13, 5);
}

void drawOpenChest(QPainter& p, QRectF body)
{
    const QColor wood(133, 76, 34), woodDark(88, 47, 18), brass(214, 165, 50);
    // Open lid behind the body, leaning back.
    QPainterPath lid;
    lid.moveTo(body.left() + 4, body.top());
    lid.lineTo(body.left() - 2, body.top() - 18);
    lid.quadTo(body.center().x(), body.top() - 30, body.right() + 2, body.top() - 18);
    lid.lineTo(body.right() - 4, body.top());
    lid.closeSubpath();
    p.setPen(QPen(woodDark, 1.5));
    p.setBrush(QColor(112, 62, 26));
    p.drawPath(lid);
    // The treasure heaped in the opening.
    for (int i = 0; i < 7; ++i)
        drawCoin(p, QPointF(body.left() + 10 + i * 9, body.top() - 2 - (i % 3) * 3), 7, 4);
    drawCoin(p, QPointF(body.center().x(), body.top() - 9), 7, 4);
    // Planked body with brass bands and a lock.
    QLinearGradient g(body.topLeft(), body.bottomLeft());
    g.setColorAt(0, wood.lighter(115));
    g.setColorAt(1, wood.darker(120));
    p.setPen(QPen(woodDark, 1.5));
    p.setBrush(g);
    p.drawRoundedRect(body, 3, 3);
    p.setPen(QPen(woodDark, 1));
    for (qreal y = body.top() + body.height() / 3; y < body.bottom() - 2; y += body.height() / 3)
        p.drawLine(QPointF(body.left() + 2, y), QPointF(body.right() - 2, y));
    p.setPen(Qt::NoPen);
    p.setBrush(brass);
    p.drawRect(QRectF(body.left() + 10, body.top(), 6, body.height()));
    p.drawRect(QRectF(body.right() - 16, body.top(), 6, body.height()));
    const QRectF lock(body.center().x() - 6, body.top() + 4, 12, 14);
    p.setPen(QPen(QColor(128, 92, 20), 1));
    p.drawRoundedRect(lock, 2, 2);
    p.setBrush(QColor(40, 24, 8));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(lock.center().x(), lock.top() + 5), 2, 2);
    p.drawRect(QRectF(lock.center().x() - 1, lock.top() + 6, 2, 5));
}

} // namespace

QPixmap financesBackdrop()
{
    QPixmap pix(LedgerWidth, LedgerHeight);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);

    // A ledger page: warm paper, pale green rules, a red double margin.
    QLinearGradient paper(0, 0, 0, LedgerHeight);
    paper.setColorAt(0, QColor(252, 247, 228));
    paper.setColorAt(1, QColor(240, 226, 186));
    p.fillRect(pix.rect(), paper);
    p.setPen(QPen(QColor(150, 190, 160, 140), 1));
    for (int y = 14; y < LedgerHeight; y += 12)
        p.drawLine(0, y, LedgerWidth, y);
    p.setPen(QPen(QColor(200, 90, 80, 150), 1));
    p.drawLine(QPointF(LedgerWidth - 114.5, 0), QPointF(LedgerWidth - 114.5, LedgerHeight));
    p.drawLine(QPointF(LedgerWidth - 111.5, 0), QPointF(LedgerWidth - 111.5, LedgerHeight));

    // The foot of the page, below the groups: a chest on the left, stacks of
    // coins on the right.
    drawOpenChest(p, QRectF(24, 272, 78, 29));
    drawStack(p, 300, 298, 5);
    drawStack(p, 330, 298, 8);
    drawStack(p, 360, 298, 3);
    drawCoin(p, QPointF(378, 280), 9, 9);
    return pix;
}

} // namespace bw
