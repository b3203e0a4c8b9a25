/*
 * Paints the Collection button's 32 by 32 icon with QPainter: two outlined cards turned behind a
 * front card shaded by a gradient, then six tiles in two rows of three, each holding a two-ellipse
 * figure in its own colour.
 */
#include "collection/collectionicon_qt.h"

#include <QLinearGradient>
#include <QPainter>

namespace bw {

QPixmap collectionButtonIcon()
{
    QPixmap icon(32, 32);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);

    // Two cards behind, slightly turned, as a stack.
    const QRectF card(4, 6, 24, 22);
    // Counting down from 2 draws the more turned, further offset card first, so it lies
    // underneath.
    for (int i = 2; i >= 1; --i) {
        p.save();
        // Turning about (16, 17), the card's centre, keeps each back card centred; save and
        // restore keep the turn off the front card.
        p.translate(16, 17);
        p.rotate(-6.0 * i);
        p.translate(-16, -17);
        p.setPen(QPen(QColor(120, 100, 60), 1));
        p.setBrush(QColor(250, 244, 222));
        p.drawRoundedRect(card.translated(-i, -i), 2, 2);
        p.restore();
    }
    QLinearGradient paper(card.topLeft(), card.bottomRight());
    paper.setColorAt(0, QColor(255, 255, 250));
    paper.setColorAt(1, QColor(232, 226, 206));
    p.setPen(QPen(QColor(90, 70, 40), 1));
    p.setBrush(paper);
    p.drawRoundedRect(card, 2, 2);

    // A grid of little pictures, each a coloured toy on its tile.
    const QColor toys[] = {QColor(200, 60, 50), QColor(60, 120, 200), QColor(240, 180, 40),
                           QColor(70, 160, 80), QColor(150, 90, 180), QColor(230, 120, 40)};
    int k = 0;
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col) {
            // Tiles 6 wide at 7 apart leave a 1 pixel gap; three columns end 22.5 into the 24-wide
            // card, two rows 19 into its 22.
            const QRectF tile(card.left() + 2.5 + col * 7, card.top() + 3 + row * 9, 6, 7);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 236, 150));
            p.drawRect(tile);
            p.setBrush(toys[k++]);
            p.drawEllipse(QRectF(tile.center().x() - 2, tile.top() + 1.5, 4, 4.5));
            p.drawEllipse(QRectF(tile.center().x() - 1.2, tile.top() + 0.5, 2.4, 2));
        }
    return icon;
}

} // namespace bw
