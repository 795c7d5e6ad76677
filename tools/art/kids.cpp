/*
 * Paints four cartoon children waving on a grassy hill under a rainbow. children() passes one
 * scene function to render(), which supplies the painter, so coordinates stay in fixed picture
 * units whatever the output scale. Painting runs back to front: sky, rainbow, sun, clouds, hill,
 * grass, flowers, shadows, then each child from a Child record. drawChild() builds a figure from
 * shape(), limb() and hand(), with the origin between its feet. One random generator feeds clouds,
 * grass and flowers in turn, so adding or moving a call changes what later ones draw.
 */
#include "art.h"
#include "paint.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>

namespace art {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr int W = 425, H = 365;
using P = QPointF;
const QColor kLine(70, 42, 30);

enum class Hair { Pigtails, Spiky, Long, Curly };
enum class Pattern { Plain, Stripes, Star, Dots };

// The table in children() fills these fields by position, so a field added, removed or moved here
// must be matched in each row there. reach comes last because its default lets a row leave it out.
struct Child {
    // x and feetY place the point between the feet in picture units. height is divided by the 220
    // units a figure is designed in, so 206 draws it at about 0.94 of full size.
    double x, feetY, height;
    // legs colours the shorts and both legs, but for a child in a dress it colours the socks and
    // the legs take the skin colour. accent serves the shirt pattern and the bows.
    QColor skin, hair, top, accent, legs, shoes;
    Hair hairStyle;
    Pattern pattern;
    bool dress;
    bool waveLeft, waveRight; // which arms are up, waving
    double lean;              // degrees, a little sway makes the group lively
    double reach = 58;        // how far out a waving hand is held
};

// Fill with a soft top-left light, then outline in the cartoon ink colour.
void shape(QPainter &p, const QPainterPath &path, const QColor &c, double line = 2.0)
{
    QRectF b = path.boundingRect();
    QLinearGradient g(b.topLeft(), b.bottomRight());
    g.setColorAt(0, lighter(c, 0.18));
    g.setColorAt(1, darker(c, 0.1));
    p.setPen(QPen(kLine, line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(g);
    p.drawPath(path);
}

QPainterPath ellipse(P c, double rx, double ry)
{
    QPainterPath e;
    e.addEllipse(c, rx, ry);
    return e;
}

// A limb as a thick inked stroke: outline first, colour on top.
void limb(QPainter &p, const QPainterPath &path, double width, const QColor &c)
{
    p.setBrush(Qt::NoBrush);
    // The ink is 4 units wider than the colour, which leaves a 2 unit edge on both sides. The
    // round caps add half a stroke beyond the ends: a leg of width 16 that stops at y -10 has ink
    // down to y 0.
    p.setPen(QPen(kLine, width + 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
}

void hand(QPainter &p, P c, double angle, const QColor &skin, bool open)
{
    p.save();
    p.translate(c);
    p.rotate(angle);
    QPainterPath h = ellipse(P(0, 0), 8.5, 9);
    if (open) {
        for (int i = 0; i < 4; ++i) {
            double a = -40 + i * 24;
            QPainterPath f;
            f.addRoundedRect(QRectF(-2.6, -17, 5.2, 12), 2.6, 2.6);
            QTransform t;
            t.rotate(a);
            // Joining each finger to the palm gives one silhouette, so shape() inks round the
            // whole hand and not across it where the fingers begin.
            h = h.united(t.map(f));
        }
        QPainterPath thumb;
        thumb.addRoundedRect(QRectF(-2.8, -13, 5.6, 11), 2.8, 2.8);
        QTransform t;
        t.rotate(-85);
        h = h.united(t.map(thumb));
    }
    shape(p, h, skin, 1.8);
    p.restore();
}

void waveLines(QPainter &p, P c, int side)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(90, 120, 200, 200), 2.2, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 2; ++i) {
        double r = 16 + i * 7;
        QRectF rr(c.x() - r, c.y() - r, 2 * r, 2 * r);
        // drawArc() counts in sixteenths of a degree, anticlockwise from three o'clock. The right
        // side spans 10 to 60 degrees and the left 120 to 170, its mirror image.
        p.drawArc(rr, (side > 0 ? 10 : 120) * 16, 50 * 16);
    }
}

void drawChild(QPainter &p, const Child &k)
{
    p.save();
    // The feet become the origin before scaling and turning, so size and lean leave them where
    // they stand. Until the last restore() heights are negative y values, and pen widths scale
    // with the child.
    p.translate(k.x, k.feetY);
    p.scale(k.height / 220.0, k.height / 220.0);
    p.rotate(k.lean);

    const P head(0, -168);
    const double hr = 36;

    // Long hair and pigtails hang behind everything else.
    if (k.hairStyle == Hair::Long) {
        QPainterPath back;
        back.moveTo(-40, -175);
        back.cubicTo(-52, -120, -50, -100, -36, -92);
        back.lineTo(36, -92);
        back.cubicTo(50, -100, 52, -120, 40, -175);
        back.closeSubpath();
        back = back.united(ellipse(head + P(0, -4), 41, 40));
        shape(p, back, k.hair);
    }
    if (k.hairStyle == Hair::Curly) {
        QPainterPath cloud;
        for (int i = 0; i < 13; ++i) {
            // The angle runs from 1.05 to 1.95 pi, the upper half of a circle when y points down.
            // Puff 6 sits at 1.5 pi, straight above the head.
            double a = kPi * (1.05 + 0.9 * i / 12.0);
            P c = head + P(std::cos(a) * 36, std::sin(a) * 34 - 2);
            cloud = cloud.united(ellipse(c, 13, 13));
        }
        cloud = cloud.united(ellipse(head + P(0, -8), 38, 34));
        shape(p, cloud, k.hair);
    }
    if (k.hairStyle == Hair::Pigtails) {
        for (int s : {-1, 1}) {
            p.save();
            p.translate(head + P(s * 40, -12));
            p.rotate(s * 35);
            QPainterPath tail = ellipse(P(0, 14), 12, 21);
            shape(p, tail, k.hair);
            p.setPen(QPen(darker(k.hair, 0.3), 1.2));
            p.drawLine(P(-4, 4), P(-5, 28));
            p.drawLine(P(4, 4), P(5, 28));
            p.restore();
        }
    }

    // Legs and shoes.
    for (int s : {-1, 1}) {
        // The legs start at y -70 with round tops, which the shorts or the dress painted
        // afterwards will hide.
        QPainterPath leg;
        leg.moveTo(s * 13, -70);
        leg.lineTo(s * 14, -10);
        limb(p, leg, 16, k.dress ? k.skin : k.legs);
        if (k.dress) {
            // Socks up to the shin.
            QPainterPath sock;
            sock.moveTo(s * 14, -30);
            sock.lineTo(s * 14, -10);
            limb(p, sock, 16, k.legs);
        }
        QPainterPath shoe;
        shoe.addRoundedRect(QRectF(s > 0 ? 4 : -30, -13, 26, 14), 7, 7);
        shape(p, shoe, k.shoes);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 120));
        p.drawEllipse(P(s * 17 - 3, -9), 5, 2);
    }

    // Body: a T-shirt with shorts or trousers, or a dress.
    QPainterPath body;
    body.moveTo(-26, -128);
    body.cubicTo(-10, -134, 10, -134, 26, -128);
    if (k.dress) {
        body.cubicTo(34, -110, 44, -70, 48, -52);
        body.cubicTo(20, -44, -20, -44, -48, -52);
        body.cubicTo(-44, -70, -34, -110, -26, -128);
    } else {
        body.cubicTo(32, -110, 32, -86, 30, -66);
        body.lineTo(-30, -66);
        body.cubicTo(-32, -86, -32, -110, -26, -128);
    }
    body.closeSubpath();
    if (!k.dress) {
        QPainterPath shorts;
        // The shorts go under the shirt, whose hem at y -66 covers their top 12 units.
        shorts.addRoundedRect(QRectF(-30, -78, 60, 30), 6, 6);
        shape(p, shorts, k.legs);
        p.setPen(QPen(kLine, 1.6));
        p.drawLine(P(0, -70), P(0, -50));
    }
    shape(p, body, k.top);
    p.save();
    // Within this clip the patterns may run past the body, as stripes from -50 to 50 do. The
    // matching restore() removes the clip before the arms are drawn.
    p.setClipPath(body);
    p.setPen(Qt::NoPen);
    p.setBrush(k.accent);
    switch (k.pattern) {
    case Pattern::Stripes:
        for (int i = 0; i < 5; ++i)
            p.drawRect(QRectF(-50, -120 + i * 13, 100, 6));
        break;
    case Pattern::Dots:
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 7; ++c)
                p.drawEllipse(P(-45 + c * 15 + (r % 2) * 7.5, -122 + r * 13), 3, 3);
        break;
    case Pattern::Star: {
        QPainterPath star;
        for (int i = 0; i < 10; ++i) {
            double a = -kPi / 2 + i * kPi / 5;
            double r = i % 2 ? 7 : 16;
            P q = P(0, -98) + P(std::cos(a) * r, std::sin(a) * r);
            i == 0 ? star.moveTo(q) : star.lineTo(q);
        }
        star.closeSubpath();
        p.setPen(QPen(darker(k.accent, 0.35), 1.4));
        p.drawPath(star);
        break;
    }
    case Pattern::Plain:
        break;
    }
    p.restore();
    // The pattern has painted over the inner half of the body's outline, so the line is drawn once
    // more without a fill.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kLine, 2.0));
    p.drawPath(body);

    // Arms: up and waving, or hanging relaxed with the hand at the hip.
    for (int s : {-1, 1}) {
        bool up = s < 0 ? k.waveLeft : k.waveRight;
        P shoulder(s * 23, -120);
        // elbow is the control point of a quadratic curve, so the arm bends towards it without
        // touching it. With a reach of 58 it lies at 50, 8 units nearer the body than the hand.
        P elbow = up ? P(s * (k.reach - 8), -140) : P(s * 38, -96);
        P handAt = up ? P(s * k.reach, -186) : P(s * 42, -66);
        QPainterPath arm;
        arm.moveTo(shoulder);
        arm.quadTo(elbow, handAt);
        limb(p, arm, 12, k.skin);
        QPainterPath sleeve;
        sleeve.moveTo(shoulder + P(-s * 3, 0));
        sleeve.lineTo(shoulder + (elbow - shoulder) * 0.42);
        limb(p, sleeve, 17, k.top);
        double ang = up ? s * 12.0 : 180 - s * 10.0;
        hand(p, handAt, ang, k.skin, up);
        if (up)
            waveLines(p, handAt + P(s * 2, -8), s);
    }

    // Neck, ears and head.
    QPainterPath neck;
    neck.addRect(QRectF(-8, -140, 16, 14));
    shape(p, neck, darker(k.skin, 0.08), 1.6);
    for (int s : {-1, 1})
        shape(p, ellipse(head + P(s * 35, 4), 8, 9.5), k.skin, 1.8);
    shape(p, ellipse(head, hr + 1, hr - 1), k.skin);

    // Hair over the top of the head, leaving the face free.
    QPainterPath cap = ellipse(head + P(0, -3), hr + 4, hr + 1);
    QPainterPath face = ellipse(head + P(0, 12), hr - 2, hr - 6);
    switch (k.hairStyle) {
    case Hair::Spiky: {
        QPainterPath spikes;
        for (int i = 0; i < 7; ++i) {
            double x = -30 + i * 10;
            spikes.moveTo(x - 7, -190);
            spikes.lineTo(x + (i - 3) * 1.5, -214 + std::abs(i - 3) * 3.5);
            spikes.lineTo(x + 7, -190);
            spikes.closeSubpath();
        }
        // Neighbouring spikes overlap by 4 units, since bases 14 wide stand 10 apart. The winding
        // rule keeps those overlaps filled when simplified() merges the triangles.
        spikes.setFillRule(Qt::WindingFill);
        cap = cap.united(spikes.simplified());
        face = ellipse(head + P(0, 14), hr - 1, hr - 8);
        break;
    }
    case Hair::Curly:
        face = ellipse(head + P(0, 15), hr - 2, hr - 8);
        break;
    case Hair::Long:
    case Hair::Pigtails: {
        // Fringe: a scalloped edge across the forehead.
        QPainterPath fringe;
        for (int i = 0; i < 6; ++i)
            fringe.addEllipse(head + P(-25 + i * 10, -16), 7, 8);
        fringe.setFillRule(Qt::WindingFill);
        // Taking the scallops away from face leaves them in the hair, because face is itself
        // subtracted from cap below.
        face = face.subtracted(fringe.simplified());
        break;
    }
    }
    QPainterPath hairShape = cap.subtracted(face);
    shape(p, hairShape, k.hair);
    p.save();
    p.setClipPath(hairShape);
    p.setPen(QPen(QColor(255, 255, 255, 90), 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(head.x() - 26, head.y() - 34, 30, 26), 100 * 16, 60 * 16);
    p.restore();
    if (k.hairStyle == Hair::Pigtails) {
        for (int s : {-1, 1}) {
            // Bows where the pigtails are tied.
            P b = head + P(s * 36, -24);
            QPainterPath bow;
            bow.moveTo(b);
            bow.lineTo(b + P(-9, -7));
            bow.lineTo(b + P(-9, 7));
            bow.closeSubpath();
            bow.moveTo(b);
            bow.lineTo(b + P(9, -7));
            bow.lineTo(b + P(9, 7));
            bow.closeSubpath();
            shape(p, bow, k.accent, 1.5);
            shape(p, ellipse(b, 3, 3), darker(k.accent, 0.15), 1.2);
        }
    }

    // The face: bright eyes, rosy cheeks, a big smile.
    p.setPen(Qt::NoPen);
    for (int s : {-1, 1}) {
        P e = head + P(s * 13, 2);
        p.setBrush(QColor(255, 120, 120, 90));
        p.drawEllipse(head + P(s * 22, 16), 7, 4.5);
        p.setBrush(QColor(45, 30, 25));
        p.drawEllipse(e, 5, 6.5);
        p.setBrush(Qt::white);
        p.drawEllipse(e + P(1.6, -2.2), 1.9, 1.9);
        p.drawEllipse(e + P(-1.6, 2.0), 0.9, 0.9);
        p.setPen(QPen(darker(k.hair, 0.2), 2.2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(e.x() - 7, e.y() - 14, 14, 8), 30 * 16, 120 * 16);
        // The next round of the loop draws cheek and eye without an outline, so the brow's pen is
        // put away.
        p.setPen(Qt::NoPen);
    }
    p.setPen(QPen(darker(k.skin, 0.3), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(head.x() - 3.5, head.y() + 6, 7, 5), 200 * 16, 140 * 16);
    QPainterPath mouth;
    mouth.moveTo(head + P(-14, 14));
    mouth.cubicTo(head + P(-10, 32), head + P(10, 32), head + P(14, 14));
    mouth.cubicTo(head + P(5, 17), head + P(-5, 17), head + P(-14, 14));
    mouth.closeSubpath();
    p.setPen(QPen(kLine, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(170, 40, 50));
    p.drawPath(mouth);
    p.save();
    // The tongue reaches 34 units below the head's centre and the mouth 27.5 at its lowest, so the
    // clip trims the tongue to the lips. It also shapes the teeth, drawn as a plain rectangle.
    p.setClipPath(mouth);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 120, 130));
    p.drawEllipse(head + P(0, 28), 9, 6);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(head.x() - 12, head.y() + 12, 24, 5.5));
    p.restore();
    p.restore();
}

void smallFlower(QPainter &p, P c, double r, const QColor &col)
{
    p.setPen(QPen(darker(col, 0.4), 0.8));
    p.setBrush(col);
    for (int i = 0; i < 5; ++i) {
        double a = i * 2 * kPi / 5;
        p.drawEllipse(c + P(std::cos(a) * r * 0.7, std::sin(a) * r * 0.7), r * 0.5, r * 0.5);
    }
    p.setBrush(QColor(255, 220, 40));
    p.drawEllipse(c, r * 0.35, r * 0.35);
}

} // namespace

QImage children(int scale)
{
    // The 2 asks render() to paint at twice the output size and shrink the result, which smooths
    // the edges.
    return render(
        W, H, 2,
        [](QPainter &p) {
            Rng rng(4242);
            verticalGradient(p, QRectF(0, 0, W, H), QColor(150, 205, 250), QColor(230, 245, 255));
            // A faint rainbow behind everything.
            const QColor bow[] = {QColor(255, 80, 80),  QColor(255, 170, 50), QColor(255, 235, 70),
                                  QColor(110, 210, 90), QColor(80, 160, 255), QColor(160, 110, 230)};
            p.setBrush(Qt::NoBrush);
            for (int i = 0; i < 6; ++i) {
                // Radii fall from 250 to 205 in steps of 9. The pen is 9.5 wide, so the bands
                // overlap slightly and show no gaps. The ends at y 300 vanish behind the hill.
                double r = 250 - i * 9;
                p.setPen(QPen(withAlpha(bow[i], 90), 9.5, Qt::SolidLine, Qt::FlatCap));
                p.drawArc(QRectF(212 - r, 300 - r, 2 * r, 2 * r), 0, 180 * 16);
            }
            sun(p, P(52, 52), 26);
            cloud(p, P(330, 55), 80, rng);
            cloud(p, P(170, 40), 55, rng, 0.9);
            // Rolling grass hills with little flowers.
            QPainterPath hill;
            hill.moveTo(0, H);
            // The ridge waves between about y 248 and 276. W is a multiple of 5, so the last point
            // falls on the right edge.
            for (int x = 0; x <= W; x += 5)
                hill.lineTo(x, 262 - 14 * std::sin(x * 0.012 + 0.6));
            hill.lineTo(W, H);
            hill.closeSubpath();
            QLinearGradient hg(0, 245, 0, H);
            hg.setColorAt(0, QColor(150, 220, 100));
            hg.setColorAt(1, QColor(80, 175, 60));
            p.setPen(QPen(QColor(70, 140, 50), 1.5));
            p.setBrush(hg);
            p.drawPath(hill);
            grass(p, 0, W, 270, H, QColor(120, 200, 80), QColor(60, 150, 45), rng, 500, 16);
            const QColor fc[] = {QColor(255, 255, 255), QColor(255, 120, 160), QColor(255, 220, 60),
                                 QColor(150, 130, 255)};
            for (int i = 0; i < 26; ++i)
                smallFlower(p, P(rng(5, W - 5), rng(275, H - 5)), rng(3, 5.5), fc[i % 4]);

            // Soft shadows under the children's feet.
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(40, 90, 30, 70));
            // These centres repeat the x of the four rows below; a child that is moved needs its
            // shadow moved too.
            for (double x : {76.0, 170.0, 264.0, 358.0})
                p.drawEllipse(P(x, 348), 40, 8);

            // Row order is paint order, so where neighbours meet the later child covers the
            // earlier one. The third row gives a reach of 44, which holds its raised hand closer
            // in than the default 58.
            const Child kids[] = {
                // A girl with pigtails, a boy with spiky hair, a girl with long hair, a curly boy.
                {76, 350, 206, QColor(255, 218, 188), QColor(200, 100, 40), QColor(255, 90, 150), QColor(255, 235, 80),
                 QColor(255, 255, 255), QColor(230, 40, 60), Hair::Pigtails, Pattern::Dots, true, true, false, -3},
                {170, 352, 220, QColor(238, 188, 145), QColor(40, 35, 40), QColor(40, 140, 240), QColor(255, 255, 255),
                 QColor(60, 70, 140), QColor(240, 120, 20), Hair::Spiky, Pattern::Stripes, false, true, true, 0},
                {264, 350, 212, QColor(250, 210, 175), QColor(250, 205, 70), QColor(140, 90, 220), QColor(255, 220, 60),
                 QColor(255, 150, 190), QColor(150, 60, 200), Hair::Long, Pattern::Star, true, false, true, 2, 44},
                {358, 352, 204, QColor(150, 95, 60), QColor(45, 28, 20), QColor(60, 190, 80), QColor(255, 230, 60),
                 QColor(230, 120, 40), QColor(40, 90, 200), Hair::Curly, Pattern::Plain, false, false, true, 3},
            };
            for (const Child &k : kids)
                drawChild(p, k);
        },
        scale);
}

} // namespace art
