#include "art.h"
#include "paint.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <vector>

namespace art {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr int W = 473, H = 511;
using P = QPointF;

double rad(double deg)
{
    return deg * kPi / 180;
}
P polar(P c, double r, double deg)
{
    return c + P(std::sin(rad(deg)) * r, -std::cos(rad(deg)) * r);
}

// Soft out-of-focus dots of light, for garden backgrounds.
void bokeh(QPainter &p, Rng &rng, int n, const std::vector<QColor> &cols, double rmin, double rmax,
           QRectF area = QRectF(0, 0, W, H))
{
    p.setPen(Qt::NoPen);
    for (int i = 0; i < n; ++i) {
        P c(rng(area.left(), area.right()), rng(area.top(), area.bottom()));
        double r = rng(rmin, rmax);
        QColor col = cols[size_t(rng.pick(0, int(cols.size())))];
        QRadialGradient g(c, r);
        g.setColorAt(0, withAlpha(col, 120));
        g.setColorAt(0.8, withAlpha(col, 90));
        g.setColorAt(1, withAlpha(col, 0));
        p.setBrush(g);
        p.drawEllipse(c, r, r);
    }
}

void hills(QPainter &p, double y, double amp, const QColor &col, double phase, double waves = 1.5)
{
    QPainterPath h;
    h.moveTo(0, H);
    for (int x = 0; x <= W; x += 4)
        h.lineTo(x, y - amp * std::sin(phase + x / double(W) * kPi * waves));
    h.lineTo(W, H);
    h.closeSubpath();
    QLinearGradient g(0, y - amp, 0, y + 80);
    g.setColorAt(0, lighter(col, 0.15));
    g.setColorAt(1, darker(col, 0.1));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(h);
}

// ---- flower heads -------------------------------------------------------

void tulip(QPainter &p, P base, double h, const QColor &c, double angle)
{
    p.save();
    p.translate(base);
    p.rotate(angle);
    PetalStyle back{darker(c, 0.45), darker(c, 0.1), 0.55, 0.3, h * 0.3, 5, 0.2, true, 0.15};
    PetalStyle side{darker(c, 0.3), lighter(c, 0.12), 0.55, 0.3, h * 0.22, 5, 0.18, true, 0.25};
    PetalStyle front{darker(c, 0.25), lighter(c, 0.3), 0.55, 0.32, h * 0.26, 6, 0.16, true, 0.4};
    petal(p, P(0, 0), 0, h * 1.02, h * 0.64, back);
    petal(p, P(-h * 0.08, h * 0.02), -10, h * 0.95, h * 0.5, side);
    petal(p, P(h * 0.08, h * 0.02), 10, h * 0.95, h * 0.5, side);
    petal(p, P(0, h * 0.05), 0, h * 0.9, h * 0.5, front);
    // A lit streak down the middle petal gives the cup its roundness.
    QPainterPath streak;
    streak.moveTo(-h * 0.05, -h * 0.15);
    streak.quadTo(-h * 0.1, -h * 0.5, -h * 0.06, -h * 0.78);
    p.setPen(QPen(QColor(255, 255, 255, 40), h * 0.05, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(streak);
    p.restore();
}

void sunflower(QPainter &p, P c, double r, Rng &rng, double squash = 1.0)
{
    p.save();
    p.translate(c);
    p.scale(1, squash);
    PetalStyle backSt{QColor(215, 120, 0), QColor(245, 175, 10), 0.45, 0.35, 0, 3, 0.3, true, 0.1};
    PetalStyle frontSt{QColor(240, 150, 0), QColor(255, 222, 50), 0.45, 0.35, 0, 3, 0.28, true, 0.3};
    const int n = 24;
    for (int i = 0; i < n; ++i)
        petal(p, polar(P(0, 0), r * 0.36, i * 360.0 / n + 7.5), i * 360.0 / n + 7.5 + rng(-4, 4),
              r * 0.64 * rng(0.9, 1.05), r * 0.26, backSt);
    for (int i = 0; i < n; ++i)
        petal(p, polar(P(0, 0), r * 0.37, i * 360.0 / n), i * 360.0 / n + rng(-5, 5), r * 0.62 * rng(0.88, 1.05),
              r * 0.24, frontSt);
    // The seed disc: a golden-angle spiral of seeds, dark at the rim, green-gold inside.
    const double dr = r * 0.42;
    QRadialGradient g(P(-dr * 0.2, -dr * 0.2), dr * 1.3);
    g.setColorAt(0, QColor(120, 90, 20));
    g.setColorAt(0.5, QColor(90, 50, 10));
    g.setColorAt(1, QColor(50, 25, 5));
    p.setPen(QPen(QColor(60, 30, 5), 1.5));
    p.setBrush(g);
    p.drawEllipse(P(0, 0), dr, dr);
    const int seeds = 420;
    p.setPen(Qt::NoPen);
    for (int i = 0; i < seeds; ++i) {
        double a = i * 2.39996323;
        double t = std::sqrt((i + 0.5) / seeds);
        double rr = dr * 0.95 * t;
        P q(std::cos(a) * rr, std::sin(a) * rr);
        double d = dr * 0.05 * (0.6 + 0.6 * t);
        QColor sc = t < 0.35 ? mix(QColor(140, 150, 40), QColor(110, 70, 10), t / 0.35)
                             : mix(QColor(100, 55, 10), QColor(40, 20, 5), (t - 0.35) / 0.65);
        p.setBrush(sc);
        p.drawEllipse(q, d, d);
        p.setBrush(QColor(255, 220, 120, 70));
        p.drawEllipse(q - P(d * 0.3, d * 0.3), d * 0.4, d * 0.4);
    }
    // A ring of tiny flowering florets between the seeds and the petals.
    for (int i = 0; i < 60; ++i) {
        P q = polar(P(0, 0), dr * rng(0.72, 0.92), i * 6 + rng(-2, 2));
        p.setBrush(QColor(255, 200, 40, 170));
        p.drawEllipse(q, dr * 0.035, dr * 0.035);
    }
    p.restore();
}

void daisy(QPainter &p, P c, double r, Rng &rng, double squash = 1.0, double turn = 0,
           const QColor &tipCol = QColor(255, 255, 255), const QColor &baseCol = QColor(225, 225, 238))
{
    p.save();
    p.translate(c);
    p.rotate(turn);
    p.scale(1, squash);
    PetalStyle st{baseCol, tipCol, 0.6, 0.75, r * 0.04, 1, 0.2, true, 0.0};
    const int n = 21;
    for (int i = 0; i < n; ++i) {
        double a = i * 360.0 / n + rng(-4, 4);
        petal(p, P(0, 0), a, r * rng(0.88, 1.04), r * 0.26, st);
    }
    flowerDisc(p, P(0, 0), r * 0.3, QColor(255, 235, 80), QColor(240, 170, 0), rng);
    p.restore();
}

void crescent(QPainter &p, P c, double r, double startDeg, double sweep, double thick, const QColor &col)
{
    QRectF outer(c.x() - r, c.y() - r, 2 * r, 2 * r);
    double mid = rad(startDeg + sweep / 2);
    P shift(std::cos(mid) * thick, -std::sin(mid) * thick);
    double ri = r - thick * 0.2;
    QRectF inner(c.x() - ri + shift.x() * -1.0, c.y() - ri + shift.y() * -1.0, 2 * ri, 2 * ri);
    QPainterPath path;
    path.arcMoveTo(outer, startDeg);
    path.arcTo(outer, startDeg, sweep);
    path.arcTo(inner, startDeg + sweep, -sweep);
    path.closeSubpath();
    QRadialGradient g(c - shift * 0.5, r * 1.1);
    g.setColorAt(0, darker(col, 0.35));
    g.setColorAt(0.75, col);
    g.setColorAt(1, lighter(col, 0.4));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(path);
    QPainterPath rim;
    rim.arcMoveTo(outer, startDeg + 8);
    rim.arcTo(outer, startDeg + 8, sweep - 16);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(withAlpha(lighter(col, 0.6), 140), std::max(0.8, r * 0.06), Qt::SolidLine, Qt::RoundCap));
    p.drawPath(rim);
}

void rose(QPainter &p, P c, double r, const QColor &col, Rng &rng)
{
    PetalStyle outer{darker(col, 0.25), lighter(col, 0.3), 0.62, 1.05, r * 0.25, 0, 0.12, true, 0.3};
    PetalStyle mid{darker(col, 0.3), lighter(col, 0.2), 0.62, 1.05, r * 0.2, 0, 0.12, true, 0.25};
    for (int i = 0; i < 5; ++i)
        petal(p, c, i * 72 + rng(-6, 6) + 10, r * 1.0, r * 1.2, outer);
    for (int i = 0; i < 5; ++i)
        petal(p, c, i * 72 + 46 + rng(-6, 6), r * 0.8, r * 0.95, mid);
    glow(p, c, r * 0.7, withAlpha(darker(col, 0.5), 160));
    const int n = 10;
    for (int k = 0; k < n; ++k) {
        double t = double(k) / n;
        double rk = r * 0.66 * (1 - t * 0.85);
        P off(std::cos(k * 2.4) * r * 0.04, std::sin(k * 2.4) * r * 0.04);
        crescent(p, c + off, rk, k * 137.5 + 20, 190 + 40 * t, rk * 0.42, mix(col, darker(col, 0.25), t));
    }
    glow(p, c, r * 0.12, withAlpha(darker(col, 0.6), 220));
}

void roseLeaves(QPainter &p, P at, double size, double angle, const QColor &col)
{
    // Three leaflets on one stalk, as roses carry them.
    p.save();
    p.translate(at);
    p.rotate(angle);
    p.setPen(QPen(darker(col, 0.3), size * 0.05, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(P(0, 0), P(size * 1.4, 0));
    leaf(p, P(size * 1.35, 0), P(size * 2.3, -size * 0.05), size * 0.6, 0.05, col, 5, 0.25, 0.8);
    leaf(p, P(size * 0.8, 0), P(size * 1.4, -size * 0.6), size * 0.5, 0.05, col, 4, 0.25, 0.8);
    leaf(p, P(size * 0.8, 0), P(size * 1.4, size * 0.6), size * 0.5, -0.05, col, 4, 0.25, 0.8);
    p.restore();
}

void poppy(QPainter &p, P c, double r, Rng &rng, double squash = 1.0, double turn = 0)
{
    p.save();
    p.translate(c);
    p.rotate(turn);
    p.scale(1, squash);
    PetalStyle back{QColor(150, 0, 0), QColor(225, 25, 15), 0.62, 1.1, r * 0.3, 7, 0.22, true, 0.15};
    PetalStyle front{QColor(190, 10, 5), QColor(255, 70, 40), 0.62, 1.1, r * 0.3, 7, 0.2, true, 0.35};
    for (int i = 0; i < 2; ++i)
        petal(p, P(0, 0), 45 + i * 180 + rng(-8, 8), r, r * 1.35, back);
    for (int i = 0; i < 2; ++i)
        petal(p, P(0, 0), -45 + i * 180 + rng(-8, 8), r * 0.95, r * 1.3, front);
    // Crumpled silk: a few soft folds.
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 10; ++i) {
        double a = rng(0, 360);
        P s = polar(P(0, 0), r * 0.35, a), e = polar(P(0, 0), r * rng(0.7, 0.9), a + rng(-15, 15));
        p.setPen(QPen(QColor(130, 0, 0, 60), r * 0.03, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(curve(s, polar(P(0, 0), r * 0.6, a + rng(-20, 20)), e));
    }
    // Black blotch, ring of stamens and the green seed box.
    QRadialGradient blot(P(0, 0), r * 0.42);
    blot.setColorAt(0, QColor(10, 5, 10, 255));
    blot.setColorAt(0.65, QColor(20, 5, 10, 230));
    blot.setColorAt(1, QColor(40, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(blot);
    p.drawEllipse(P(0, 0), r * 0.42, r * 0.42);
    for (int i = 0; i < 36; ++i) {
        P q = polar(P(0, 0), r * rng(0.2, 0.3), i * 10 + rng(-4, 4));
        p.setBrush(QColor(30, 20, 40));
        p.drawEllipse(q, r * 0.03, r * 0.03);
    }
    QRadialGradient box(P(-r * 0.04, -r * 0.04), r * 0.17);
    box.setColorAt(0, QColor(190, 210, 150));
    box.setColorAt(1, QColor(80, 110, 60));
    p.setBrush(box);
    p.drawEllipse(P(0, 0), r * 0.14, r * 0.14);
    p.setPen(QPen(QColor(50, 30, 60), r * 0.025, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 8; ++i)
        p.drawLine(P(0, 0), polar(P(0, 0), r * 0.12, i * 45));
    p.restore();
}

void poppyBud(QPainter &p, P stemTop, double s, double angle)
{
    p.save();
    p.translate(stemTop);
    p.rotate(angle);
    QPainterPath bud;
    bud.addEllipse(P(0, s * 0.7), s * 0.42, s * 0.7);
    QLinearGradient g(-s * 0.4, 0, s * 0.4, 0);
    g.setColorAt(0, QColor(150, 190, 100));
    g.setColorAt(1, QColor(60, 100, 40));
    p.setPen(QPen(QColor(40, 70, 30), s * 0.05));
    p.setBrush(g);
    p.drawPath(bud);
    p.setPen(QPen(QColor(220, 40, 30), s * 0.12));
    p.drawLine(P(0, s * 0.25), P(0, s * 1.3));
    p.restore();
}

void cornflower(QPainter &p, P c, double r, Rng &rng, double turn = 0)
{
    p.save();
    p.translate(c);
    p.rotate(turn);
    // Bracts: a scaly green cup beneath the florets.
    QPainterPath cup;
    cup.addEllipse(P(0, r * 0.42), r * 0.3, r * 0.38);
    QLinearGradient cg(-r * 0.3, 0, r * 0.3, 0);
    cg.setColorAt(0, QColor(140, 180, 100));
    cg.setColorAt(1, QColor(60, 100, 50));
    p.setPen(QPen(QColor(50, 80, 40), r * 0.03));
    p.setBrush(cg);
    p.drawPath(cup);
    p.setPen(QPen(QColor(110, 80, 40, 170), r * 0.025));
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j) {
            P q(-r * 0.18 + j * r * 0.18, r * 0.22 + i * r * 0.14);
            p.drawArc(QRectF(q.x() - r * 0.08, q.y() - r * 0.05, r * 0.16, r * 0.12), 200 * 16, 140 * 16);
        }
    // Outer florets: little trumpets with ragged mouths, fanned out in a ring.
    auto floret = [&](double angle, double len, double width, const QColor &inner, const QColor &outer) {
        p.save();
        p.rotate(angle);
        QPainterPath f;
        f.moveTo(-width * 0.12, 0);
        f.lineTo(-width * 0.5, -len * 0.85);
        const int teeth = 5;
        for (int t = 0; t <= teeth; ++t) {
            double x = -width * 0.5 + width * t / teeth;
            f.lineTo(x, -len * (t % 2 ? 1.0 : 0.82));
            if (t < teeth)
                f.lineTo(x + width / teeth * 0.5, -len * (t % 2 ? 0.86 : 1.02));
        }
        f.lineTo(width * 0.12, 0);
        f.closeSubpath();
        QLinearGradient g(0, 0, 0, -len);
        g.setColorAt(0, inner);
        g.setColorAt(1, outer);
        p.setPen(QPen(darker(outer, 0.4), len * 0.02));
        p.setBrush(g);
        p.drawPath(f);
        p.setPen(QPen(withAlpha(darker(outer, 0.35), 120), len * 0.015));
        for (int k = -1; k <= 1; ++k)
            p.drawLine(P(0, -len * 0.2), P(k * width * 0.28, -len * 0.85));
        p.restore();
    };
    const int n = 10;
    for (int i = 0; i < n; ++i)
        floret(i * 360.0 / n + rng(-8, 8) - 90, r * rng(0.85, 1.0), r * 0.55, QColor(60, 70, 200),
               QColor(70, 140, 255));
    for (int i = 0; i < 7; ++i)
        floret(i * 360.0 / 7 + rng(-8, 8) - 60, r * 0.55, r * 0.34, QColor(70, 40, 150), QColor(90, 90, 230));
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 20; ++i) {
        P q = polar(P(0, 0), r * rng(0.02, 0.25), rng(0, 360));
        p.setBrush(QColor(90, 30, 120));
        p.drawEllipse(q, r * 0.05, r * 0.05);
        p.setBrush(QColor(200, 170, 255));
        p.drawEllipse(q - P(r * 0.01, r * 0.01), r * 0.02, r * 0.02);
    }
    p.restore();
}

void lily(QPainter &p, P c, double r, Rng &rng, double turn = 0)
{
    p.save();
    p.translate(c);
    p.rotate(turn);
    auto lilyPetal = [&](double angle, double len, double width, bool front) {
        p.save();
        p.rotate(angle);
        QPainterPath path = petalPath(len, width, 0.42, 0.12, width * 0.15);
        QLinearGradient g(0, 0, 0, -len);
        g.setColorAt(0, QColor(250, 245, 190));
        g.setColorAt(0.25, QColor(245, 90, 150));
        g.setColorAt(0.7, QColor(230, 40, 110));
        g.setColorAt(1, QColor(250, 160, 200));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPath(path);
        // White frilled rim.
        p.setClipPath(path);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(255, 240, 248, 230), width * 0.16));
        p.drawPath(path);
        QRadialGradient hl(P(-width * 0.1, -len * 0.5), len * 0.4);
        hl.setColorAt(0, QColor(255, 255, 255, front ? 80 : 40));
        hl.setColorAt(1, QColor(255, 255, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(hl);
        p.drawPath(path);
        // Nectar groove and the dark freckles near it.
        p.setPen(QPen(QColor(170, 210, 90, 200), width * 0.07, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(P(0, 0), P(0, -len * 0.45));
        p.setPen(QPen(QColor(140, 10, 60, 150), width * 0.02));
        p.drawLine(P(0, -len * 0.45), P(0, -len * 0.9));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(130, 0, 50));
        for (int i = 0; i < 14; ++i) {
            double y = -len * rng(0.15, 0.55);
            double x = rng(-0.28, 0.28) * width * (1 - y / -len * 0.3);
            double s = width * rng(0.025, 0.05);
            p.drawEllipse(P(x, y), s, s * 1.4);
        }
        p.setClipping(false);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(170, 30, 90, 120), width * 0.02));
        p.drawPath(path);
        p.restore();
    };
    for (int i = 0; i < 3; ++i)
        lilyPetal(i * 120 + 60, r, r * 0.42, false);
    for (int i = 0; i < 3; ++i)
        lilyPetal(i * 120, r * 0.97, r * 0.46, true);
    // Stamens and pistil reach out from the throat.
    glow(p, P(0, 0), r * 0.15, QColor(200, 240, 120, 200));
    for (int i = 0; i < 6; ++i) {
        double a = i * 60 + 30 + rng(-10, 10);
        P tip = polar(P(0, 0), r * rng(0.55, 0.68), a);
        P ctrl = polar(P(0, 0), r * 0.35, a - 12);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(220, 240, 180), r * 0.025, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(curve(P(0, 0), ctrl, tip));
        p.save();
        p.translate(tip);
        p.rotate(a + 90);
        QRadialGradient ag(P(-r * 0.01, -r * 0.01), r * 0.06);
        ag.setColorAt(0, QColor(230, 120, 60));
        ag.setColorAt(1, QColor(140, 50, 20));
        p.setPen(Qt::NoPen);
        p.setBrush(ag);
        p.drawEllipse(P(0, 0), r * 0.08, r * 0.03);
        p.restore();
    }
    P st = polar(P(0, 0), r * 0.5, 200);
    p.setPen(QPen(QColor(190, 220, 140), r * 0.03, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(curve(P(0, 0), polar(P(0, 0), r * 0.3, 190), st));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 160, 60));
    p.drawEllipse(st, r * 0.05, r * 0.05);
    p.restore();
}

void lilyBud(QPainter &p, P base, double len, double angle)
{
    p.save();
    p.translate(base);
    p.rotate(angle);
    QPainterPath b = petalPath(len, len * 0.32, 0.55, 0.25, len * 0.06);
    QLinearGradient g(0, 0, 0, -len);
    g.setColorAt(0, QColor(140, 190, 90));
    g.setColorAt(0.5, QColor(200, 200, 120));
    g.setColorAt(1, QColor(240, 120, 170));
    p.setPen(QPen(QColor(90, 120, 60), len * 0.015));
    p.setBrush(g);
    p.drawPath(b);
    p.setPen(QPen(QColor(255, 255, 255, 90), len * 0.02));
    p.drawLine(P(-len * 0.04, -len * 0.15), P(-len * 0.05, -len * 0.8));
    p.restore();
}

void pansy(QPainter &p, P c, double r, const QColor &top, const QColor &low, const QColor &blotch, Rng &rng,
           double turn = 0)
{
    p.save();
    p.translate(c);
    p.rotate(turn);
    auto round = [&](double angle, double len, double width, const QColor &col, double hl) {
        PetalStyle st{darker(col, 0.15), lighter(col, 0.12), 0.62, 1.15, width * 0.2, 9, 0.12, true, hl};
        petal(p, P(0, 0), angle, len, width, st);
    };
    round(-28, r, r * 1.05, top, 0.2);
    round(28, r, r * 1.05, top, 0.2);
    round(-100, r * 0.9, r * 0.95, low, 0.25);
    round(100, r * 0.9, r * 0.95, low, 0.25);
    round(180, r * 1.0, r * 1.25, low, 0.3);
    // The dark face with its whiskers.
    QRadialGradient g(P(0, r * 0.1), r * 0.6);
    g.setColorAt(0, withAlpha(blotch, 255));
    g.setColorAt(0.55, withAlpha(blotch, 220));
    g.setColorAt(1, withAlpha(blotch, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(P(0, r * 0.12), r * 0.62, r * 0.55);
    p.setPen(QPen(withAlpha(darker(blotch, 0.3), 200), r * 0.025, Qt::SolidLine, Qt::RoundCap));
    for (int i = -3; i <= 3; ++i) {
        double a = 180 + i * 16 + rng(-3, 3);
        p.drawLine(polar(P(0, 0), r * 0.12, a), polar(P(0, 0), r * rng(0.45, 0.6), a));
    }
    for (int s = -1; s <= 1; s += 2)
        for (int i = 0; i < 3; ++i) {
            double a = s * (80 + i * 12);
            p.drawLine(polar(P(0, 0), r * 0.1, a), polar(P(0, 0), r * 0.4, a));
        }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 215, 0));
    p.drawEllipse(P(0, r * 0.02), r * 0.13, r * 0.11);
    p.setBrush(QColor(255, 255, 255));
    p.drawEllipse(P(0, -r * 0.02), r * 0.06, r * 0.05);
    p.setBrush(QColor(60, 150, 50));
    p.drawEllipse(P(0, r * 0.06), r * 0.035, r * 0.035);
    p.restore();
}

void lavenderSpike(QPainter &p, P base, P tip, double size, Rng &rng)
{
    p.setBrush(Qt::NoBrush);
    P ctrl = (base + tip) / 2 + P(rng(-8, 8), 0);
    stem(p, curve(base, ctrl, tip), size * 0.18, QColor(110, 150, 90));
    // Whorls of buds, tighter and smaller towards the tip.
    const int whorls = 11;
    for (int i = 0; i < whorls; ++i) {
        double t = 0.55 + 0.45 * i / (whorls - 1);
        double u = 1 - t;
        P q = base * u * u + ctrl * 2 * u * t + tip * t * t;
        double s = size * (1.0 - 0.45 * i / whorls);
        for (int k = 0; k < 6; ++k) {
            P b = q + P(rng(-s * 0.7, s * 0.7), rng(-s * 0.4, s * 0.4));
            QColor col = mix(QColor(100, 40, 190), QColor(165, 100, 235), rng(0, 1));
            QRadialGradient g(b - P(s * 0.15, s * 0.15), s * 0.5);
            g.setColorAt(0, lighter(col, 0.4));
            g.setColorAt(1, darker(col, 0.25));
            p.setPen(QPen(QColor(60, 20, 110, 160), s * 0.05));
            p.setBrush(g);
            p.drawEllipse(b, s * 0.34, s * 0.44);
        }
    }
}

void dandelionFlower(QPainter &p, P c, double r, Rng &rng)
{
    for (int layer = 0; layer < 4; ++layer) {
        double lr = r * (1.0 - layer * 0.22);
        int n = 26 - layer * 4;
        QColor base = layer < 2 ? QColor(245, 175, 0) : QColor(240, 150, 0);
        QColor tip = layer < 2 ? QColor(255, 232, 40) : QColor(255, 210, 30);
        PetalStyle st{base, tip, 0.7, 0.9, 0, 1, 0.25, true, 0.15};
        for (int i = 0; i < n; ++i) {
            double a = i * 360.0 / n + layer * 7 + rng(-4, 4);
            petal(p, c, a, lr * rng(0.9, 1.05), lr * 0.16, st);
        }
    }
    glow(p, c, r * 0.3, QColor(230, 140, 0, 180));
}

// Seed head: every seed a thin stalk to a little parachute, spread over a ball.
void dandelionClock(QPainter &p, P c, double R, Rng &rng)
{
    struct Seed {
        double x, y, z;
    };
    std::vector<Seed> seeds;
    const int n = 150;
    for (int i = 0; i < n; ++i) {
        double z = 1 - 2.0 * (i + 0.5) / n;
        double rr = std::sqrt(1 - z * z);
        double a = i * 2.39996323;
        seeds.push_back({std::cos(a) * rr, std::sin(a) * rr, z});
    }
    std::sort(seeds.begin(), seeds.end(), [](const Seed &a, const Seed &b) { return a.z < b.z; });
    glow(p, c, R * 1.25, QColor(255, 255, 255, 70));
    for (const Seed &s : seeds) {
        if (s.y > 0.75) // the stem side of the ball has fallen away already
            continue;
        P end = c + P(s.x * R * 0.62, s.y * R * 0.62);
        double front = (s.z + 1) / 2;
        int a = int(90 + 150 * front);
        p.setPen(QPen(QColor(240, 240, 230, a), 0.7));
        p.drawLine(c, end);
        // Parachute: fine hairs fanning outward from the end of the stalk.
        P dir(s.x, s.y);
        double dl = std::hypot(dir.x(), dir.y());
        double base = dl < 1e-3 ? rng(0, 360) : std::atan2(dir.y(), dir.x()) * 180 / kPi;
        double spread = 70 + 50 * (1 - dl);
        p.setPen(QPen(QColor(255, 255, 255, a), 0.55));
        for (int h = 0; h < 11; ++h) {
            double ang = rad(base - spread / 2 + spread * h / 10.0);
            double hl = R * 0.36 * (0.85 + 0.15 * std::sin(h));
            p.drawLine(end, end + P(std::cos(ang) * hl, std::sin(ang) * hl));
        }
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, a));
        p.drawEllipse(end, 0.9, 0.9);
    }
    QRadialGradient g(c - P(R * 0.05, R * 0.05), R * 0.14);
    g.setColorAt(0, QColor(170, 140, 90));
    g.setColorAt(1, QColor(100, 80, 40));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, R * 0.1, R * 0.1);
}

void flyingSeed(QPainter &p, P c, double s, double angle)
{
    p.save();
    p.translate(c);
    p.rotate(angle);
    p.setPen(QPen(QColor(120, 100, 70), 1.0));
    p.drawLine(P(0, 0), P(0, s * 0.8));
    p.setBrush(QColor(110, 85, 50));
    p.setPen(Qt::NoPen);
    p.drawEllipse(P(0, s * 0.9), s * 0.05, s * 0.14);
    p.setPen(QPen(QColor(255, 255, 255, 230), 0.6));
    for (int h = 0; h < 13; ++h) {
        double a = rad(-90 - 65 + 130 * h / 12.0);
        p.drawLine(P(0, 0), P(std::cos(a) * s * 0.55, std::sin(a) * s * 0.55));
    }
    p.restore();
}

// One small five-petalled flower, as many make up a geranium head.
void floret5(QPainter &p, P c, double r, const QColor &col, double turn)
{
    PetalStyle st{darker(col, 0.2), lighter(col, 0.15), 0.62, 1.2, r * 0.2, 3, 0.15, true, 0.12};
    for (int i = 0; i < 5; ++i)
        petal(p, c, turn + i * 72, r, r * 0.95, st);
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(darker(col, 0.45), 200));
    p.drawEllipse(c, r * 0.18, r * 0.18);
    p.setBrush(QColor(255, 240, 200));
    p.drawEllipse(c, r * 0.07, r * 0.07);
}

void geraniumHead(QPainter &p, P c, double R, const QColor &col, Rng &rng)
{
    struct F {
        P at;
        double z;
    };
    std::vector<F> fs;
    for (int i = 0; i < 22; ++i) {
        double z = 1 - 2.0 * (i + 0.5) / 22;
        double rr = std::sqrt(1 - z * z);
        double a = i * 2.39996323;
        fs.push_back({c + P(std::cos(a) * rr * R, std::sin(a) * rr * R * 0.85), z});
    }
    std::sort(fs.begin(), fs.end(), [](const F &a, const F &b) { return a.z < b.z; });
    for (const F &f : fs)
        floret5(p, f.at, R * 0.42 * (0.8 + 0.2 * f.z), mix(darker(col, 0.2), col, (f.z + 1) / 2), rng(0, 72));
}

void geraniumLeaf(QPainter &p, P c, double r, Rng &rng)
{
    QPainterPath path;
    const int n = 120;
    for (int i = 0; i <= n; ++i) {
        double a = 2 * kPi * i / n;
        double rr = r * (1 + 0.07 * std::sin(a * 9));
        P q = c + P(std::cos(a) * rr, std::sin(a) * rr * 0.85);
        i == 0 ? path.moveTo(q) : path.lineTo(q);
    }
    path.closeSubpath();
    QRadialGradient g(c - P(r * 0.3, r * 0.3), r * 1.3);
    g.setColorAt(0, QColor(120, 190, 80));
    g.setColorAt(1, QColor(40, 110, 40));
    p.setPen(QPen(QColor(30, 80, 30), 1.0));
    p.setBrush(g);
    p.drawPath(path);
    // The darker horseshoe band that garden geraniums show.
    p.save();
    p.setClipPath(path);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(70, 60, 20, 90), r * 0.16));
    p.drawEllipse(c, r * 0.6, r * 0.5);
    p.setPen(QPen(QColor(170, 220, 130, 150), r * 0.03));
    for (int i = 0; i < 9; ++i) {
        double a = 2 * kPi * i / 9 + rng(-0.1, 0.1);
        p.drawLine(c, c + P(std::cos(a) * r * 0.9, std::sin(a) * r * 0.75));
    }
    p.restore();
}

void waterLilyFlower(QPainter &p, P c, double r, Rng &rng)
{
    // Petals on three tilted rings; the ones at the back are drawn first.
    struct Pt {
        double phi, ring;
    };
    std::vector<Pt> all;
    for (int ring = 0; ring < 3; ++ring) {
        int n = 8 - ring;
        for (int i = 0; i < n; ++i)
            all.push_back({i * 360.0 / n + 360.0 / n / 2 + ring * 22 + rng(-5, 5), double(ring)});
    }
    auto depth = [](const Pt &a) { return -std::cos(rad(a.phi)); };
    std::stable_sort(all.begin(), all.end(), [&](const Pt &a, const Pt &b) {
        if (a.ring != b.ring)
            return a.ring < b.ring;
        return depth(a) < depth(b);
    });
    for (const Pt &pt : all) {
        double spread = 1.0 - pt.ring * 0.32; // outer ring lies flatter
        double len = r * (1.0 - pt.ring * 0.16);
        double sx = std::sin(rad(pt.phi));
        double sy = std::cos(rad(pt.phi)); // + is towards the viewer
        P base = c + P(sx * r * 0.12, sy * r * 0.05);
        P dir(sx * spread, -(1 - spread) * 1.2 - 0.25 + sy * spread * 0.32);
        double angle = std::atan2(dir.x(), -dir.y()) * 180 / kPi;
        double shown = std::hypot(dir.x(), dir.y());
        QColor tipC = QColor(255, 200, 225), baseC = QColor(235, 80, 150);
        if (pt.ring == 2) {
            tipC = QColor(255, 225, 240);
            baseC = QColor(245, 110, 170);
        }
        PetalStyle st{baseC, tipC, 0.5, 0.3, r * 0.05, 5, 0.18, true, 0.35};
        petal(p, base, angle, len * std::clamp(shown, 0.45, 1.0), r * 0.36, st);
    }
    // Golden stamens in the cup.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 40; ++i) {
        P q = c + P(rng(-r * 0.16, r * 0.16), rng(-r * 0.12, r * 0.02));
        p.setBrush(mix(QColor(255, 200, 0), QColor(255, 240, 120), rng(0, 1)));
        p.drawEllipse(q, r * 0.035, r * 0.05);
    }
}

void lilyPad(QPainter &p, P c, double r, double squash, double notchDeg, const QColor &col)
{
    p.save();
    p.translate(c);
    p.scale(1, squash);
    QPainterPath pad;
    pad.moveTo(0, 0);
    pad.arcTo(QRectF(-r, -r, 2 * r, 2 * r), notchDeg + 10, 340);
    pad.closeSubpath();
    QRadialGradient g(P(-r * 0.3, -r * 0.3), r * 1.4);
    g.setColorAt(0, lighter(col, 0.25));
    g.setColorAt(1, darker(col, 0.25));
    p.setPen(QPen(darker(col, 0.5), r * 0.03));
    p.setBrush(g);
    p.drawPath(pad);
    p.setClipPath(pad);
    p.setPen(QPen(withAlpha(lighter(col, 0.35), 150), r * 0.02));
    for (int i = 0; i < 16; ++i) {
        double a = rad(notchDeg + 15 + i * 330.0 / 15);
        p.drawLine(P(0, 0), P(std::cos(a) * r, -std::sin(a) * r));
    }
    p.setPen(QPen(QColor(255, 255, 255, 60), r * 0.08));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(-r * 0.8, -r * 0.8, r * 1.6, r * 1.6), 100 * 16, 60 * 16);
    p.restore();
}

void crocus(QPainter &p, P base, double h, const QColor &col, double angle, bool stripes)
{
    p.save();
    p.translate(base);
    p.rotate(angle);
    // Tube of the flower, then a cup of three outer and three inner petals.
    p.setPen(Qt::NoPen);
    QLinearGradient tube(-h * 0.06, 0, h * 0.06, 0);
    tube.setColorAt(0, QColor(245, 245, 235));
    tube.setColorAt(1, QColor(200, 205, 190));
    p.setBrush(tube);
    p.drawRect(QRectF(-h * 0.05, -h * 0.05, h * 0.1, h * 0.5));
    auto cp = [&](double a, double len, double w, double lit) {
        PetalStyle st{darker(col, 0.2), lighter(col, lit),    0.55, 0.7, h * 0.06,
                      stripes ? 7 : 5,  stripes ? 0.6 : 0.25, true, lit};
        if (stripes)
            st.vein = QColor(110, 40, 190);
        petal(p, P(0, 0), a, len, w, st);
    };
    cp(0, h * 0.98, h * 0.5, 0.15);
    cp(-20, h * 0.92, h * 0.42, 0.1);
    cp(20, h * 0.92, h * 0.42, 0.1);
    // Orange stigma peeking out between the petals.
    p.setPen(QPen(QColor(255, 120, 0), h * 0.05, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(P(0, -h * 0.4), P(h * 0.05, -h * 0.8));
    p.drawLine(P(0, -h * 0.4), P(-h * 0.06, -h * 0.78));
    cp(-9, h * 0.9, h * 0.36, 0.35);
    cp(9, h * 0.9, h * 0.36, 0.35);
    p.restore();
}

void hibiscus(QPainter &p, P c, double r, Rng &rng)
{
    const QColor red(225, 15, 45);
    for (int i = 0; i < 5; ++i) {
        double a = i * 72 + 18 + rng(-5, 5);
        p.save();
        p.translate(c);
        p.rotate(a);
        // A wide fan-shaped petal with a wavy outer edge.
        QPainterPath path;
        path.moveTo(0, 0);
        const int n = 40;
        for (int k = 0; k <= n; ++k) {
            double t = double(k) / n;
            double ang = rad(-42 + 84 * t);
            double rr = r * (0.95 + 0.05 * std::sin(t * kPi * 6 + i)) * (0.88 + 0.12 * std::sin(t * kPi));
            path.lineTo(std::sin(ang) * rr, -std::cos(ang) * rr);
        }
        path.closeSubpath();
        QRadialGradient g(P(0, 0), r);
        g.setColorAt(0, QColor(120, 0, 30));
        g.setColorAt(0.22, QColor(170, 0, 40));
        g.setColorAt(0.35, red);
        g.setColorAt(0.9, QColor(250, 55, 80));
        g.setColorAt(1, QColor(255, 100, 115));
        p.setPen(QPen(QColor(150, 0, 30, 160), 1.0));
        p.setBrush(g);
        p.drawPath(path);
        p.setClipPath(path);
        QRadialGradient hl(P(-r * 0.15, -r * 0.6), r * 0.45);
        hl.setColorAt(0, QColor(255, 255, 255, 70));
        hl.setColorAt(1, QColor(255, 255, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(hl);
        p.drawPath(path);
        p.setBrush(Qt::NoBrush);
        for (int v = 0; v < 9; ++v) {
            double ang = rad(-38 + v * 76.0 / 8 + rng(-2, 2));
            P end(std::sin(ang) * r * 0.95, -std::cos(ang) * r * 0.95);
            p.setPen(QPen(QColor(150, 0, 40, 70), r * 0.012));
            p.drawPath(curve(P(0, 0), end * 0.5 + P(rng(-3, 3), 0), end));
        }
        // Shadow where the next petal overlaps this one.
        p.setPen(Qt::NoPen);
        QLinearGradient sh(P(std::sin(rad(30)) * r * 0.5, 0), P(std::sin(rad(42)) * r * 0.5, 0));
        sh.setColorAt(0, QColor(80, 0, 20, 0));
        sh.setColorAt(1, QColor(80, 0, 20, 70));
        p.setBrush(sh);
        p.drawPath(path);
        p.restore();
    }
    // The long staminal column with pollen and five stigma pads.
    P tip = c + P(r * 0.55, -r * 0.62);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(200, 30, 60), r * 0.06, Qt::SolidLine, Qt::RoundCap));
    P ctrl = c + P(r * 0.1, -r * 0.5);
    p.drawPath(curve(c, ctrl, tip));
    p.setPen(QPen(QColor(255, 140, 150, 160), r * 0.02, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(curve(c + P(-r * 0.01, -r * 0.01), ctrl + P(-r * 0.02, 0), tip));
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 30; ++i) {
        double t = rng(0.45, 0.92);
        double u = 1 - t;
        P q = c * u * u + ctrl * 2 * u * t + tip * t * t + P(rng(-r * 0.06, r * 0.06), rng(-r * 0.05, r * 0.05));
        p.setBrush(QColor(255, 200, 30));
        p.drawEllipse(q, r * 0.022, r * 0.022);
        p.setBrush(QColor(255, 240, 140));
        p.drawEllipse(q - P(r * 0.006, r * 0.006), r * 0.01, r * 0.01);
    }
    for (int i = 0; i < 5; ++i) {
        P q = tip + P(std::cos(rad(i * 72 - 30)) * r * 0.06, std::sin(rad(i * 72 - 30)) * r * 0.06);
        p.setPen(QPen(QColor(200, 20, 60), r * 0.015));
        p.drawLine(tip, q);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(170, 0, 50));
        p.drawEllipse(q, r * 0.03, r * 0.03);
    }
}

// ---- the fifteen pictures ----------------------------------------------

void redTulip(QPainter &p)
{
    Rng rng(101);
    verticalGradient(p, QRectF(0, 0, W, H), QColor(120, 190, 250), QColor(210, 240, 255));
    cloud(p, P(110, 80), 120, rng);
    cloud(p, P(390, 130), 90, rng);
    blurredLayer(p, W, H, 10, [&](QPainter &q) {
        hills(q, 360, 18, QColor(120, 200, 90), 0.5);
        // Far rows of tulips as soft dabs of colour.
        for (int row = 0; row < 3; ++row)
            for (int i = 0; i < 30; ++i) {
                QColor cs[] = {QColor(255, 60, 60), QColor(255, 210, 40), QColor(255, 120, 180), QColor(255, 140, 30)};
                q.setPen(Qt::NoPen);
                q.setBrush(cs[(i + row) % 4]);
                q.drawEllipse(P(i * 17 + rng(-4, 4) + row * 6, 375 + row * 22), 6 + row * 2, 8 + row * 3);
            }
    });
    grass(p, 0, W, 400, H, QColor(110, 190, 70), QColor(40, 130, 40), rng, 900, 70);
    // Two friends behind, the big red one in front.
    stem(p, curve(P(95, 520), P(110, 380), P(100, 250)), 8, QColor(70, 150, 50));
    blade(p, P(100, 520), P(30, 340), 30, 0.3, QColor(70, 160, 60));
    tulip(p, P(100, 255), 95, QColor(255, 205, 0), -6);
    stem(p, curve(P(385, 520), P(370, 380), P(378, 270)), 8, QColor(70, 150, 50));
    blade(p, P(380, 520), P(455, 350), 30, -0.3, QColor(80, 160, 70));
    tulip(p, P(378, 275), 90, QColor(255, 110, 170), 5);
    stem(p, curve(P(240, 530), P(222, 400), P(236, 245)), 12, QColor(70, 160, 50));
    blade(p, P(236, 520), P(130, 310), 50, 0.3, QColor(90, 170, 75));
    blade(p, P(240, 520), P(340, 340), 46, -0.3, QColor(80, 160, 70));
    tulip(p, P(236, 250), 160, QColor(235, 20, 30), 0);
    bee(p, P(345, 175), 16, -10);
}

void sunflowerScene(QPainter &p)
{
    Rng rng(202);
    verticalGradient(p, QRectF(0, 0, W, H), QColor(40, 130, 235), QColor(170, 220, 255));
    cloud(p, P(380, 70), 130, rng);
    cloud(p, P(80, 150), 80, rng, 0.9);
    hills(p, 440, 20, QColor(120, 180, 60), 1.0);
    grass(p, 0, W, 445, H, QColor(120, 180, 60), QColor(60, 130, 30), rng, 600, 40);
    // A small one further off.
    stem(p, curve(P(400, 520), P(405, 400), P(395, 300)), 9, QColor(80, 140, 40));
    leaf(p, P(402, 400), P(460, 360), 36, 0.1, QColor(70, 140, 40));
    sunflower(p, P(395, 290), 62, rng, 0.9);
    // The big one.
    stem(p, curve(P(210, 530), P(190, 400), P(205, 280)), 16, QColor(80, 145, 40));
    leaf(p, P(200, 430), P(70, 390), 90, -0.12, QColor(70, 145, 40), 7, 0.1);
    leaf(p, P(205, 360), P(330, 330), 80, 0.12, QColor(80, 155, 45), 7, 0.1);
    leaf(p, P(198, 480), P(320, 470), 70, 0.1, QColor(60, 130, 35), 6, 0.1);
    sunflower(p, P(205, 205), 150, rng);
    butterfly(p, P(95, 95), 26, -20, QColor(255, 120, 0), QColor(255, 220, 120));
}

void daisyMeadow(QPainter &p)
{
    Rng rng(303);
    verticalGradient(p, QRectF(0, 0, W, 240), QColor(90, 165, 245), QColor(200, 235, 255));
    sun(p, P(400, 70), 34);
    cloud(p, P(130, 90), 110, rng);
    hills(p, 215, 25, QColor(130, 200, 90), 0.2, 2.0);
    hills(p, 250, 18, QColor(100, 185, 70), 2.0, 1.2);
    grass(p, 0, W, 240, H, QColor(120, 190, 80), QColor(40, 140, 40), rng, 1800, 50);
    // Daisies in rows from the far field to the front, growing as they come closer.
    struct D {
        P at;
        double r;
    };
    std::vector<D> ds;
    for (int i = 0; i < 70; ++i) {
        double t = std::pow(rng(0, 1), 1.4);
        double y = 255 + t * 210;
        ds.push_back({P(rng(0, W), y), 4 + t * 22});
    }
    std::sort(ds.begin(), ds.end(), [](const D &a, const D &b) { return a.at.y() < b.at.y(); });
    for (const D &d : ds) {
        p.setPen(QPen(QColor(60, 140, 40), std::max(1.0, d.r * 0.12)));
        p.drawLine(d.at, d.at + P(0, d.r * 2));
        daisy(p, d.at, d.r, rng, 0.55 + rng(0, 0.2), rng(-10, 10));
    }
    // Three big ones right at the front.
    for (auto [x, y, r, ang] :
         {std::tuple{90.0, 430.0, 62.0, -12.0}, {250.0, 400.0, 75.0, 5.0}, {400.0, 450.0, 58.0, 14.0}}) {
        stem(p, curve(P(x, y), P(x + ang, y + 60), P(x - ang * 0.5, 530)), 7, QColor(70, 150, 45));
        daisy(p, P(x, y), r, rng, 0.8, ang);
    }
    butterfly(p, P(330, 300), 20, 15, QColor(120, 80, 230), QColor(200, 180, 255));
}

void pinkRose(QPainter &p)
{
    Rng rng(404);
    QRadialGradient bg(P(240, 220), 420);
    bg.setColorAt(0, QColor(255, 245, 235));
    bg.setColorAt(0.6, QColor(250, 215, 225));
    bg.setColorAt(1, QColor(200, 160, 190));
    p.fillRect(QRectF(0, 0, W, H), bg);
    blurredLayer(p, W, H, 14, [&](QPainter &q) {
        bokeh(q, rng, 40, {QColor(255, 255, 255), QColor(255, 190, 210), QColor(190, 230, 170)}, 15, 45);
        for (int i = 0; i < 6; ++i)
            leaf(q, P(rng(0, W), rng(300, 520)), P(rng(0, W), rng(250, 500)), 60, 0.1, QColor(90, 150, 80), 0);
    });
    stem(p, curve(P(230, 530), P(250, 400), P(236, 260)), 11, QColor(70, 130, 50));
    // Thorns.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(140, 90, 60));
    for (auto [y, s] : {std::pair{330.0, 1.0}, {400.0, -1.0}, {470.0, 1.0}}) {
        QPainterPath t;
        double x = 242 + (y - 330) * -0.05;
        t.moveTo(x, y - 6);
        t.lineTo(x + s * 14, y - 12);
        t.lineTo(x, y + 4);
        p.drawPath(t);
    }
    roseLeaves(p, P(240, 400), 60, 205, QColor(70, 140, 60));
    roseLeaves(p, P(242, 460), 56, -25, QColor(60, 130, 55));
    // A bud on its own stalk.
    stem(p, curve(P(240, 440), P(370, 430), P(390, 385)), 5, QColor(70, 130, 50));
    {
        p.save();
        p.translate(40, 160);
        QPainterPath bud;
        bud.moveTo(350, 185);
        bud.cubicTo(375, 200, 370, 225, 350, 225);
        bud.cubicTo(330, 225, 325, 200, 350, 185);
        QLinearGradient g(335, 185, 365, 225);
        g.setColorAt(0, QColor(255, 170, 200));
        g.setColorAt(1, QColor(210, 50, 110));
        p.setPen(QPen(QColor(170, 40, 90), 1));
        p.setBrush(g);
        p.drawPath(bud);
        for (int s : {-1, 1})
            leaf(p, P(350, 225), P(350 + s * 16, 200), 9, s * 0.1, QColor(80, 140, 60), 0);
        p.restore();
    }
    rose(p, P(232, 215), 135, QColor(245, 90, 150), rng);
    // Dew drops on the petals.
    for (auto [x, y, r] : {std::tuple{150.0, 150.0, 6.0}, {320.0, 270.0, 5.0}, {300.0, 120.0, 4.0}}) {
        QRadialGradient d(P(x - r * 0.3, y - r * 0.3), r);
        d.setColorAt(0, QColor(255, 255, 255, 240));
        d.setColorAt(0.4, QColor(255, 220, 235, 140));
        d.setColorAt(1, QColor(200, 60, 120, 120));
        p.setPen(Qt::NoPen);
        p.setBrush(d);
        p.drawEllipse(P(x, y), r, r);
    }
}

void poppies(QPainter &p)
{
    Rng rng(505);
    verticalGradient(p, QRectF(0, 0, W, 300), QColor(70, 150, 240), QColor(205, 235, 255));
    cloud(p, P(330, 80), 120, rng);
    cloud(p, P(70, 60), 70, rng, 0.9);
    hills(p, 260, 15, QColor(200, 200, 100), 0.3, 1.0);
    grass(p, 0, W, 262, H, QColor(200, 200, 110), QColor(90, 150, 50), rng, 1400, 55);
    // Far poppies as red dots in the field.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 120; ++i) {
        double t = rng(0, 1);
        double y = 265 + t * t * 120;
        p.setBrush(QColor(230, 30, 20, 220));
        double s = 1.5 + t * 5;
        p.drawEllipse(P(rng(0, W), y), s, s * 0.7);
    }
    struct Pp {
        double x, y, r, sq, turn;
    };
    const Pp ps[] = {{90, 250, 55, 0.8, -10},
                     {330, 215, 62, 0.85, 8},
                     {215, 320, 78, 0.9, -3},
                     {395, 360, 60, 0.8, 12},
                     {70, 395, 58, 0.85, -15}};
    for (const Pp &q : ps) {
        QPainterPath s;
        s.moveTo(q.x + rng(-30, 30), 530);
        s.quadTo(q.x + rng(-20, 20), (q.y + 530) / 2, q.x, q.y + q.r * 0.3);
        stem(p, s, 5, QColor(90, 150, 60));
    }
    stem(p, curve(P(280, 530), P(300, 300), P(268, 150)), 4, QColor(90, 150, 60));
    poppyBud(p, P(268, 150), 24, 160);
    stem(p, curve(P(150, 530), P(120, 350), P(160, 170)), 4, QColor(90, 150, 60));
    poppyBud(p, P(160, 170), 20, 200);
    leaf(p, P(210, 520), P(120, 440), 30, 0.1, QColor(90, 150, 60), 4, 0.35);
    leaf(p, P(300, 520), P(400, 460), 30, -0.1, QColor(90, 150, 60), 4, 0.35);
    for (const Pp &q : ps)
        poppy(p, P(q.x, q.y), q.r, rng, q.sq, q.turn);
}

void cornflowers(QPainter &p)
{
    Rng rng(606);
    verticalGradient(p, QRectF(0, 0, W, H), QColor(255, 248, 215), QColor(240, 215, 140));
    blurredLayer(p, W, H, 12, [&](QPainter &q) {
        // Ripe wheat far behind, soft and golden.
        for (int i = 0; i < 60; ++i) {
            P b(rng(0, W), rng(250, 520));
            q.setPen(QPen(QColor(210, 170, 70, 200), 4));
            q.drawLine(b, b + P(rng(-20, 20), -rng(80, 200)));
            q.setPen(Qt::NoPen);
            q.setBrush(QColor(235, 190, 80));
            q.drawEllipse(b + P(0, -rng(150, 250)), 7, 22);
        }
        bokeh(q, rng, 25, {QColor(255, 255, 255), QColor(150, 190, 255)}, 10, 30);
    });
    struct Cf {
        double x, y, r, turn;
    };
    const Cf cs[] = {{120, 160, 62, -15}, {330, 130, 70, 10}, {230, 270, 80, 0}, {90, 360, 55, -8}, {385, 330, 60, 14}};
    for (const Cf &c : cs) {
        QPainterPath s;
        s.moveTo(c.x + rng(-30, 30), 530);
        s.quadTo(c.x + rng(-25, 25), (c.y + 530) / 2, c.x, c.y + c.r * 0.6);
        stem(p, s, 5, QColor(110, 150, 100));
        P on = s.pointAtPercent(rng(0.25, 0.55));
        double side = rng.chance(0.5) ? 1 : -1;
        blade(p, on, on + P(side * rng(40, 70), -rng(50, 90)), 8, -side * 0.1, QColor(110, 150, 100));
    }
    for (const Cf &c : cs)
        cornflower(p, P(c.x, c.y), c.r, rng, c.turn);
    bee(p, P(395, 215), 15, 15);
}

void lilyScene(QPainter &p)
{
    Rng rng(707);
    QRadialGradient bg(P(230, 200), 450);
    bg.setColorAt(0, QColor(235, 250, 225));
    bg.setColorAt(0.5, QColor(170, 215, 150));
    bg.setColorAt(1, QColor(60, 130, 80));
    p.fillRect(QRectF(0, 0, W, H), bg);
    blurredLayer(p, W, H, 12, [&](QPainter &q) {
        bokeh(q, rng, 30, {QColor(255, 255, 230), QColor(200, 240, 170), QColor(255, 200, 230)}, 12, 40);
        for (int i = 0; i < 8; ++i)
            blade(q, P(rng(0, W), 530), P(rng(0, W), rng(200, 380)), 24, 0.1, QColor(70, 140, 70));
    });
    stem(p, curve(P(250, 530), P(262, 400), P(240, 290)), 10, QColor(80, 140, 60));
    for (int i = 0; i < 6; ++i) {
        double y = 500 - i * 35;
        double s = (i % 2) ? 1 : -1;
        blade(p, P(252 - i * 2, y), P(252 + s * rng(80, 110), y - rng(40, 70)), 15, -s * 0.15, QColor(70, 145, 60));
    }
    stem(p, curve(P(252, 330), P(330, 300), P(360, 250)), 5, QColor(80, 140, 60));
    lilyBud(p, P(360, 252), 105, 25);
    stem(p, curve(P(248, 380), P(160, 340), P(120, 300)), 5, QColor(80, 140, 60));
    lilyBud(p, P(120, 302), 80, -35);
    lily(p, P(235, 210), 165, rng, 8);
}

void pansyBed(QPainter &p)
{
    Rng rng(808);
    verticalGradient(p, QRectF(0, 0, W, H), QColor(95, 70, 50), QColor(60, 40, 28));
    // Soil crumbs.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 500; ++i) {
        p.setBrush(withAlpha(rng.chance(0.5) ? QColor(130, 100, 70) : QColor(40, 25, 15), 120));
        double s = rng(1, 3.5);
        p.drawEllipse(P(rng(0, W), rng(0, H)), s, s * 0.7);
    }
    // A carpet of leaves.
    for (int i = 0; i < 160; ++i) {
        P b(rng(-20, W + 20), rng(-20, H + 20));
        double a = rng(0, 2 * kPi);
        double l = rng(35, 55);
        leaf(p, b, b + P(std::cos(a) * l, std::sin(a) * l), l * 0.55, rng(-0.1, 0.1),
             mix(QColor(50, 120, 40), QColor(90, 160, 60), rng(0, 1)), 4, 0.12, 0.8);
    }
    struct Col {
        QColor top, low, blotch;
    };
    const Col cols[] = {
        {QColor(110, 40, 170), QColor(255, 215, 0), QColor(60, 10, 80)},
        {QColor(60, 90, 230), QColor(80, 120, 245), QColor(20, 20, 90)},
        {QColor(255, 140, 20), QColor(255, 170, 30), QColor(120, 30, 10)},
        {QColor(245, 245, 250), QColor(250, 250, 255), QColor(90, 40, 140)},
        {QColor(200, 30, 60), QColor(255, 200, 40), QColor(90, 10, 30)},
        {QColor(150, 90, 220), QColor(200, 170, 255), QColor(60, 20, 110)},
        {QColor(255, 230, 40), QColor(255, 235, 60), QColor(120, 60, 10)},
    };
    // A loose grid of flowers, each row nudged so the bed looks planted by hand.
    int k = 0;
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 4; ++col) {
            double x = 60 + col * 118 + (row % 2) * 55 + rng(-14, 14);
            double y = 55 + row * 105 + rng(-12, 12);
            const Col &c = cols[(k * 3 + row) % 7];
            ++k;
            pansy(p, P(x, y), rng(44, 54), c.top, c.low, c.blotch, rng, rng(-18, 18));
        }
}

void lavenderField(QPainter &p)
{
    Rng rng(909);
    verticalGradient(p, QRectF(0, 0, W, 200), QColor(110, 170, 245), QColor(255, 220, 230));
    sun(p, P(90, 80), 30);
    cloud(p, P(360, 60), 100, rng, 0.95);
    // Rows of lavender running to the horizon.
    const P vanish(260, 175);
    {
        // Far woods in the haze, then the green field the rows grow in.
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 26; ++i) {
            p.setBrush(mix(QColor(110, 150, 140), QColor(150, 180, 170), rng(0, 1)));
            p.drawEllipse(P(i * 19 + rng(-5, 5), vanish.y() - 4), rng(10, 16), rng(7, 12));
        }
        QLinearGradient field(0, vanish.y(), 0, H);
        field.setColorAt(0, QColor(150, 175, 120));
        field.setColorAt(1, QColor(90, 140, 50));
        p.setBrush(field);
        p.drawRect(QRectF(0, vanish.y() - 1, W, H));
    }
    // The field is slightly out of focus, so the spikes in front stand out.
    blurredLayer(p, W, H, 3, [&](QPainter &q) {
        q.setPen(Qt::NoPen);
        for (int r = -14; r <= 14; ++r) {
            QPainterPath row;
            double xb = vanish.x() + r * 95;
            row.moveTo(vanish + P(r * 1.0 - 0.6, 0));
            row.lineTo(xb - 34, H + 60);
            row.lineTo(xb + 34, H + 60);
            row.lineTo(vanish + P(r * 1.0 + 0.6, 0));
            row.closeSubpath();
            QLinearGradient g(0, vanish.y(), 0, H);
            g.setColorAt(0, QColor(180, 160, 215));
            g.setColorAt(0.5, QColor(140, 90, 200));
            g.setColorAt(1, QColor(110, 60, 180));
            q.setBrush(g);
            q.drawPath(row);
        }
        // Texture of flower spikes along the rows.
        for (int i = 0; i < 2500; ++i) {
            double t = std::pow(rng(0, 1), 1.6);
            double y = vanish.y() + 5 + t * (H - vanish.y());
            double r = rng(-14, 14);
            double xb = vanish.x() + r * 95;
            double x = vanish.x() + (xb - vanish.x()) * (y - vanish.y()) / (H + 60 - vanish.y()) + rng(-1, 1) * 34 * t;
            double s = 0.6 + t * 4;
            q.setBrush(mix(QColor(110, 60, 180), QColor(200, 160, 240), rng(0, 1)));
            q.drawEllipse(P(x, y), s * 0.6, s * 1.4);
        }
    });
    grass(p, 0, W, 440, H + 20, QColor(120, 150, 110), QColor(70, 110, 60), rng, 500, 70);
    // Close-up spikes in front, bending in the breeze.
    for (int i = 0; i < 16; ++i) {
        double x = 10 + i * 30 + rng(-10, 10);
        lavenderSpike(p, P(x, 530), P(x + rng(-40, 40), rng(270, 360)), rng(11, 14), rng);
    }
    bee(p, P(300, 290), 18, -15);
    butterfly(p, P(140, 260), 22, 20, QColor(255, 200, 0), QColor(255, 250, 190));
}

void dandelions(QPainter &p)
{
    Rng rng(1010);
    verticalGradient(p, QRectF(0, 0, W, H), QColor(60, 150, 240), QColor(190, 230, 255));
    cloud(p, P(370, 90), 120, rng);
    cloud(p, P(60, 190), 80, rng, 0.9);
    hills(p, 420, 15, QColor(110, 190, 70), 1.0);
    grass(p, 0, W, 420, H, QColor(120, 195, 80), QColor(50, 140, 40), rng, 900, 60);
    // Leaves with their deep "lion's teeth".
    for (auto [a, b] : {std::pair{P(300, 505), P(420, 440)}, {P(290, 505), P(190, 455)}}) {
        leaf(p, a, b, 36, 0.05, QColor(70, 150, 50), 5, 0.45, 0.9);
    }
    stem(p, curve(P(300, 520), P(320, 400), P(335, 330)), 6, QColor(110, 170, 80));
    dandelionFlower(p, P(338, 325), 48, rng);
    stem(p, curve(P(170, 530), P(150, 350), P(185, 205)), 6, QColor(150, 190, 110));
    dandelionClock(p, P(185, 200), 120, rng);
    for (auto [x, y, s, a] : {std::tuple{330.0, 150.0, 26.0, 20.0},
                              {400.0, 220.0, 22.0, 35.0},
                              {300.0, 215.0, 20.0, 10.0},
                              {440.0, 120.0, 18.0, 40.0},
                              {360.0, 250.0, 16.0, 25.0}}) {
        flyingSeed(p, P(x, y), s, a);
    }
    butterfly(p, P(90, 380), 20, -25, QColor(80, 160, 255), QColor(200, 240, 255));
}

void windowSill(QPainter &p)
{
    Rng rng(1111);
    // Wall around the window.
    verticalGradient(p, QRectF(0, 0, W, H), QColor(255, 240, 200), QColor(245, 220, 170));
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 14; ++i) {
        p.setBrush(QColor(240, 200, 150, 60));
        p.drawRect(QRectF(i * 36, 0, 14, H));
    }
    // The view outside: sky, a tree and a hill.
    const QRectF glass(70, 40, 333, 330);
    p.save();
    p.setClipRect(glass);
    verticalGradient(p, glass, QColor(90, 170, 245), QColor(200, 235, 255));
    cloud(p, P(150, 110), 90, rng);
    sun(p, P(350, 90), 26);
    hills(p, 320, 20, QColor(120, 200, 80), 1.3, 1.2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 80, 40));
    p.drawRect(QRectF(330, 240, 12, 80));
    for (int i = 0; i < 8; ++i) {
        QRadialGradient g(P(336 + rng(-30, 30), 220 + rng(-25, 20)), 34);
        g.setColorAt(0, QColor(110, 190, 70));
        g.setColorAt(1, QColor(50, 130, 40));
        p.setBrush(g);
        p.drawEllipse(P(336 + rng(-30, 30), 215 + rng(-25, 20)), 30, 26);
    }
    p.restore();
    // Frame with glazing bars.
    p.setPen(QPen(QColor(200, 200, 205), 1));
    p.setBrush(QColor(250, 250, 252));
    QPainterPath frame;
    frame.addRect(QRectF(58, 28, 357, 354));
    QPainterPath hole;
    hole.addRect(glass);
    p.drawPath(frame.subtracted(hole));
    p.drawRect(QRectF(230, 40, 12, 330));
    p.drawRect(QRectF(70, 198, 333, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 60));
    QPainterPath shine;
    shine.moveTo(90, 40);
    shine.lineTo(140, 40);
    shine.lineTo(80, 140);
    shine.lineTo(70, 140);
    shine.lineTo(70, 80);
    p.drawPath(shine);
    // Curtains on both sides.
    for (int side : {-1, 1}) {
        QPainterPath c;
        double x0 = side < 0 ? 0 : W;
        double inner = side < 0 ? 72 : W - 72;
        c.moveTo(x0, 0);
        c.lineTo(inner, 0);
        c.cubicTo(inner - side * 30, 150, inner + side * 10, 260, inner - side * 45, 400);
        c.lineTo(x0, 400);
        c.closeSubpath();
        QLinearGradient g(x0, 0, inner, 0);
        for (int k = 0; k <= 8; ++k)
            g.setColorAt(k / 8.0, k % 2 ? QColor(255, 120, 130) : QColor(225, 70, 90));
        p.setPen(QPen(QColor(180, 50, 70), 1));
        p.setBrush(g);
        p.drawPath(c);
        // White polka dots, in offset rows.
        p.save();
        p.setClipPath(c);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 210));
        for (int row = 0; row < 17; ++row)
            for (int k = 0; k < 6; ++k)
                p.drawEllipse(P((side < 0 ? 0 : W - 150) + k * 28 + (row % 2) * 14, 12 + row * 24), 3.2, 3.2);
        p.restore();
    }
    // The sill.
    QLinearGradient sill(0, 382, 0, 420);
    sill.setColorAt(0, QColor(255, 255, 255));
    sill.setColorAt(1, QColor(215, 215, 220));
    p.setPen(QPen(QColor(170, 170, 180), 1));
    p.setBrush(sill);
    p.drawRect(QRectF(30, 382, W - 60, 22));
    p.setBrush(QColor(200, 200, 210));
    p.drawRect(QRectF(40, 404, W - 80, 10));
    blurredLayer(p, W, H, 8, [](QPainter &q) {
        q.setPen(Qt::NoPen);
        q.setBrush(QColor(60, 40, 20, 90));
        q.drawEllipse(P(248, 386), 95, 10);
    });
    // Leaves of the plant, then its flower heads on stalks.
    const P potTop(236, 300);
    for (int i = 0; i < 11; ++i) {
        double a = -170 + i * 16 + rng(-5, 5);
        P c = potTop + P(std::cos(rad(a)) * rng(70, 115), std::sin(rad(a)) * rng(25, 75));
        p.setPen(QPen(QColor(70, 120, 50), 3));
        p.drawLine(potTop, c);
        geraniumLeaf(p, c, rng(28, 36), rng);
    }
    const P heads[] = {P(165, 180), P(250, 135), P(325, 190)};
    for (const P &h : heads)
        stem(p, curve(potTop, (potTop + h) / 2 + P(rng(-15, 15), 0), h + P(0, 20)), 4, QColor(90, 140, 60));
    for (const P &h : heads)
        geraniumHead(p, h, rng(36, 42), QColor(240, 25, 45), rng);
    // Terracotta pot.
    QPainterPath pot;
    pot.moveTo(170, 300);
    pot.lineTo(302, 300);
    pot.lineTo(286, 392);
    pot.lineTo(186, 392);
    pot.closeSubpath();
    QLinearGradient pg(170, 0, 302, 0);
    pg.setColorAt(0, QColor(170, 80, 40));
    pg.setColorAt(0.35, QColor(235, 130, 75));
    pg.setColorAt(1, QColor(150, 65, 30));
    p.setPen(QPen(QColor(120, 50, 20), 1.5));
    p.setBrush(pg);
    p.drawPath(pot);
    p.drawRoundedRect(QRectF(160, 290, 152, 26), 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 240, 200));
    for (int i = 0; i < 5; ++i)
        p.drawEllipse(P(200 + i * 18, 350), 5, 5);
}

void bouquet(QPainter &p)
{
    Rng rng(1212);
    // Striped wallpaper and a wooden table.
    p.fillRect(QRectF(0, 0, W, H), QColor(200, 230, 250));
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 12; ++i) {
        p.setBrush(QColor(170, 210, 240));
        p.drawRect(QRectF(i * 42, 0, 18, 400));
        for (int j = 0; j < 8; ++j) {
            p.setBrush(QColor(255, 255, 255, 150));
            p.drawEllipse(P(i * 42 + 30, j * 52 + (i % 2) * 26 + 10), 4, 4);
        }
    }
    QLinearGradient table(0, 400, 0, H);
    table.setColorAt(0, QColor(205, 140, 80));
    table.setColorAt(1, QColor(150, 90, 45));
    p.fillRect(QRectF(0, 400, W, H - 400), table);
    p.setPen(QPen(QColor(130, 75, 35, 120), 1.2));
    for (int i = 0; i < 9; ++i)
        p.drawLine(P(0, 412 + i * 12 + rng(-3, 3)), P(W, 410 + i * 12 + rng(-3, 3)));
    blurredLayer(p, W, H, 8, [](QPainter &q) {
        q.setPen(Qt::NoPen);
        q.setBrush(QColor(60, 30, 10, 110));
        q.drawEllipse(P(250, 470), 100, 16);
    });
    // Stems fan out of the vase mouth.
    const P mouth(236, 330);
    struct Bloom {
        int kind;
        P at;
        double size;
        QColor col;
    };
    const Bloom blooms[] = {
        {0, P(110, 175), 70, QColor(255, 200, 0)},
        {0, P(370, 170), 70, QColor(255, 100, 160)},
        {0, P(236, 95), 80, QColor(240, 30, 40)},
        {1, P(160, 110), 44, QColor()},
        {1, P(320, 95), 42, QColor()},
        {2, P(170, 230), 48, QColor(250, 110, 140)},
        {2, P(300, 220), 52, QColor(255, 160, 60)},
        {3, P(90, 270), 34, QColor()},
        {3, P(390, 275), 34, QColor()},
        {1, P(236, 200), 40, QColor()},
    };
    for (const Bloom &b : blooms) {
        stem(p, curve(mouth + P(0, 40), mouth + (b.at - mouth) * 0.4 + P(0, -10), b.at), 5, QColor(70, 140, 50));
    }
    for (int i = 0; i < 7; ++i) {
        P tip(rng(60, 410), rng(140, 300));
        leaf(p, mouth + P(rng(-10, 10), 0), tip, 26, rng(-0.15, 0.15), QColor(60, 140, 55), 4);
    }
    // Little blue filler flowers between the big ones.
    for (int i = 0; i < 26; ++i) {
        P c(rng(80, 400), rng(80, 300));
        floret5(p, c, rng(6, 9), QColor(90, 150, 255), rng(0, 72));
    }
    for (const Bloom &b : blooms) {
        switch (b.kind) {
        case 0:
            tulip(p, b.at + P(0, b.size * 0.5), b.size, b.col, (b.at.x() - mouth.x()) * 0.12);
            break;
        case 1:
            daisy(p, b.at, b.size, rng, 0.9, rng(-15, 15));
            break;
        case 2:
            rose(p, b.at, b.size, b.col, rng);
            break;
        case 3:
            cornflower(p, b.at, b.size, rng, (b.at.x() - mouth.x()) * 0.1);
            break;
        }
    }
    // Round blue vase with a white band of dots.
    QPainterPath vase;
    vase.moveTo(205, 320);
    vase.lineTo(267, 320);
    vase.cubicTo(267, 345, 330, 360, 330, 410);
    vase.cubicTo(330, 450, 300, 470, 236, 472);
    vase.cubicTo(172, 470, 142, 450, 142, 410);
    vase.cubicTo(142, 360, 205, 345, 205, 320);
    vase.closeSubpath();
    QLinearGradient vg(142, 0, 330, 0);
    vg.setColorAt(0, QColor(20, 70, 180));
    vg.setColorAt(0.35, QColor(70, 150, 255));
    vg.setColorAt(1, QColor(15, 45, 140));
    p.setPen(QPen(QColor(10, 30, 100), 1.5));
    p.setBrush(vg);
    p.drawPath(vase);
    p.save();
    p.setClipPath(vase);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawRect(QRectF(130, 395, 220, 14));
    p.setBrush(QColor(255, 200, 0));
    for (int i = 0; i < 11; ++i)
        p.drawEllipse(P(150 + i * 18, 402), 4, 4);
    p.setBrush(QColor(255, 255, 255, 70));
    p.drawEllipse(P(185, 390), 12, 40);
    p.restore();
    p.setPen(QPen(QColor(10, 30, 100), 1.5));
    p.setBrush(QColor(40, 100, 210));
    p.drawEllipse(P(236, 320), 34, 7);
}

void waterLily(QPainter &p)
{
    Rng rng(1313);
    QLinearGradient water(0, 0, 0, H);
    water.setColorAt(0, QColor(40, 110, 140));
    water.setColorAt(0.5, QColor(50, 150, 170));
    water.setColorAt(1, QColor(20, 90, 120));
    p.fillRect(QRectF(0, 0, W, H), water);
    // Reflection of the sky and ripple rings.
    blurredLayer(p, W, H, 14, [&](QPainter &q) {
        bokeh(q, rng, 18, {QColor(200, 240, 255), QColor(130, 220, 230)}, 30, 70);
    });
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 40; ++i) {
        P c(rng(0, W), rng(0, H));
        double r = rng(15, 60);
        p.setPen(QPen(QColor(220, 250, 255, 70), 1.3));
        p.drawEllipse(c, r, r * 0.3);
    }
    lilyPad(p, P(90, 80), 70, 0.45, 230, QColor(70, 150, 60));
    lilyPad(p, P(390, 120), 85, 0.45, 300, QColor(80, 160, 60));
    lilyPad(p, P(400, 440), 95, 0.5, 120, QColor(60, 140, 55));
    lilyPad(p, P(70, 420), 80, 0.5, 40, QColor(80, 160, 60));
    lilyPad(p, P(240, 330), 140, 0.48, 80, QColor(75, 155, 60));
    lilyPad(p, P(160, 200), 50, 0.45, 200, QColor(90, 170, 70));

    Rng rng2(1314);
    waterLilyFlower(p, P(240, 300), 115, rng2);
    // A little closed flower on a second pad.
    waterLilyFlower(p, P(90, 410), 40, rng2);
    // A dragonfly resting above the water.
    p.save();
    p.translate(380, 250);
    p.rotate(-15);
    p.setPen(QPen(QColor(30, 60, 100, 150), 0.8));
    p.setBrush(QColor(220, 245, 255, 150));
    for (int s : {-1, 1}) {
        p.drawEllipse(P(-14, s * 18), 9, 22);
        p.drawEllipse(P(0, s * 17), 7, 20);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 100, 200));
    p.drawRoundedRect(QRectF(-40, -3, 62, 6), 3, 3);
    p.setBrush(QColor(20, 70, 150));
    p.drawEllipse(P(25, 0), 7, 6);
    p.restore();
}

void crocusesInSnow(QPainter &p)
{
    Rng rng(1414);
    verticalGradient(p, QRectF(0, 0, W, 230), QColor(80, 160, 245), QColor(210, 235, 255));
    sun(p, P(380, 70), 30);
    // Snowy trees in the distance.
    for (int i = 0; i < 9; ++i) {
        double x = 20 + i * 55 + rng(-10, 10);
        double h = rng(60, 100);
        QPainterPath t;
        t.moveTo(x, 220 - h);
        t.lineTo(x + h * 0.32, 222);
        t.lineTo(x - h * 0.32, 222);
        t.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 120, 100));
        p.drawPath(t);
        p.setBrush(QColor(245, 250, 255));
        for (int k = 0; k < 3; ++k)
            p.drawEllipse(P(x + rng(-h * 0.15, h * 0.15), 222 - h * (0.3 + k * 0.22)), h * 0.12, h * 0.04);
    }
    // Snow banks with blue shade in their dips.
    for (int layer = 0; layer < 3; ++layer) {
        QPainterPath s;
        double y0 = 215 + layer * 60;
        s.moveTo(0, H);
        for (int x = 0; x <= W; x += 4)
            s.lineTo(x, y0 + 12 * std::sin(x * 0.015 + layer * 2.0) + 6 * std::sin(x * 0.05 + layer));
        s.lineTo(W, H);
        s.closeSubpath();
        QLinearGradient g(0, y0 - 15, 0, y0 + 120);
        g.setColorAt(0, QColor(255, 255, 255));
        g.setColorAt(1, QColor(200, 220, 245));
        p.setBrush(g);
        p.drawPath(s);
    }
    // Crocuses pushing through the snow.
    struct C {
        double x, y, h, ang;
        QColor col;
        bool stripes;
    };
    const C cs[] = {
        {80, 300, 70, -8, QColor(150, 80, 220), false},   {170, 330, 85, 4, QColor(245, 245, 255), true},
        {270, 300, 80, -4, QColor(255, 205, 20), false},  {370, 320, 75, 8, QColor(170, 110, 235), true},
        {120, 430, 100, -6, QColor(130, 60, 200), false}, {240, 450, 110, 3, QColor(190, 140, 245), true},
        {360, 440, 100, 10, QColor(255, 215, 30), false}, {440, 380, 60, 6, QColor(245, 245, 255), true},
        {30, 380, 60, -10, QColor(255, 200, 20), false},
    };
    for (const C &c : cs) {
        for (int k = -1; k <= 1; k += 2)
            blade(p, P(c.x, c.y + c.h * 0.45), P(c.x + k * c.h * 0.35, c.y - c.h * 0.55), c.h * 0.07, -k * 0.05,
                  QColor(60, 140, 50), true);
        crocus(p, P(c.x, c.y), c.h, c.col, c.ang, c.stripes);
        // A little drift of snow around the foot.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(250, 252, 255));
        p.drawEllipse(P(c.x, c.y + c.h * 0.48), c.h * 0.3, c.h * 0.08);
    }
    // Glitter in the snow.
    for (int i = 0; i < 80; ++i) {
        P q(rng(0, W), rng(230, H));
        p.setBrush(QColor(255, 255, 255, 230));
        p.drawEllipse(q, 1.2, 1.2);
    }
}

void hibiscusScene(QPainter &p)
{
    Rng rng(1515);
    QRadialGradient bg(P(200, 200), 480);
    bg.setColorAt(0, QColor(200, 245, 235));
    bg.setColorAt(0.6, QColor(90, 200, 190));
    bg.setColorAt(1, QColor(20, 120, 120));
    p.fillRect(QRectF(0, 0, W, H), bg);
    blurredLayer(p, W, H, 14, [&](QPainter &q) {
        for (int i = 0; i < 10; ++i) {
            P b(rng(0, W), rng(0, H));
            double a = rng(0, 2 * kPi);
            leaf(q, b, b + P(std::cos(a) * 120, std::sin(a) * 120), 60, 0.1, QColor(40, 130, 80), 0);
        }
        bokeh(q, rng, 25, {QColor(255, 255, 220), QColor(255, 180, 200)}, 10, 30);
    });
    // Glossy leaves behind the flower.
    leaf(p, P(240, 300), P(420, 420), 110, 0.1, QColor(40, 130, 50), 7, 0.15, 0.75);
    leaf(p, P(230, 300), P(50, 440), 100, -0.1, QColor(50, 140, 55), 7, 0.15, 0.75);
    leaf(p, P(230, 280), P(80, 120), 90, 0.08, QColor(45, 135, 50), 6, 0.15, 0.75);
    stem(p, curve(P(330, 530), P(300, 420), P(250, 300)), 9, QColor(70, 120, 50));
    // A closed bud on the side.
    {
        stem(p, curve(P(300, 420), P(380, 380), P(400, 330)), 5, QColor(70, 120, 50));
        QPainterPath bud;
        bud.moveTo(405, 270);
        bud.cubicTo(430, 300, 420, 335, 400, 335);
        bud.cubicTo(380, 335, 380, 300, 405, 270);
        QLinearGradient g(385, 270, 420, 335);
        g.setColorAt(0, QColor(255, 110, 130));
        g.setColorAt(1, QColor(190, 20, 50));
        p.setPen(QPen(QColor(150, 10, 40), 1));
        p.setBrush(g);
        p.drawPath(bud);
        for (int s : {-1, 1})
            leaf(p, P(400, 338), P(400 + s * 16, 305), 10, 0, QColor(70, 140, 50), 0);
    }
    hibiscus(p, P(225, 250), 165, rng);
    butterfly(p, P(395, 110), 45, 18, QColor(30, 120, 255), QColor(150, 230, 255));
}

} // namespace

QImage flower(int number, int scale)
{
    using Scene = void (*)(QPainter &);
    static const Scene scenes[15] = {redTulip,    sunflowerScene, daisyMeadow, pinkRose,       poppies,
                                     cornflowers, lilyScene,      pansyBed,    lavenderField,  dandelions,
                                     windowSill,  bouquet,        waterLily,   crocusesInSnow, hibiscusScene};
    Scene s = scenes[std::clamp(number, 1, 15) - 1];
    return render(
        W, H, 2, [s](QPainter &p) { s(p); }, scale);
}

} // namespace art
