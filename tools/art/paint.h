#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <functional>

namespace art {

// Seeded source of numbers so that every picture comes out the same on every run.
class Rng
{
public:
    explicit Rng(quint32 seed) : g_(seed) {}
    double operator()(double lo, double hi) { return lo + (hi - lo) * g_.generateDouble(); }
    int pick(int lo, int hiExclusive) { return int(g_.bounded(lo, hiExclusive)); }
    bool chance(double p) { return g_.generateDouble() < p; }

private:
    QRandomGenerator g_;
};

QColor mix(const QColor &a, const QColor &b, double t);
QColor lighter(const QColor &c, double t); // t in 0..1 towards white
QColor darker(const QColor &c, double t);  // t in 0..1 towards black
QColor withAlpha(QColor c, int alpha);

// Paints `scene` in w x h coordinates on a canvas `ss` times larger than the
// picture and scales it down, which gives fine lines and edges a soft, even
// finish. The picture is `scale` times w x h: the scene drawn at that resolution.
QImage render(int w, int h, int ss, const std::function<void(QPainter &)> &scene, int scale = 1);

// Three box passes in each direction: close to a gaussian of the given radius.
void blur(QImage &img, int radius);

// Paints `layer` (drawn at the painter's device scale) blurred onto p; used for
// soft backgrounds and shadows.
void blurredLayer(QPainter &p, int w, int h, int radius, const std::function<void(QPainter &)> &layer);

void verticalGradient(QPainter &p, const QRectF &r, const QColor &top, const QColor &bottom);
void glow(QPainter &p, QPointF c, double r, const QColor &col);
void cloud(QPainter &p, QPointF c, double size, Rng &rng, double alpha = 1.0);
void sun(QPainter &p, QPointF c, double r, int rays = 12);

// A band of grass blades between y0 and y1, shorter and paler towards y0.
void grass(QPainter &p, double x0, double x1, double y0, double y1, const QColor &far, const QColor &nearC, Rng &rng,
           int blades, double maxLen);

// Petal with its base at the origin, growing towards negative y.
QPainterPath petalPath(double len, double width, double widest = 0.55, double tipRound = 0.6, double baseWidth = 0.0);

struct PetalStyle {
    QColor base, tip;
    double widest = 0.55;
    double tipRound = 0.6;
    double baseWidth = 0.0;
    int veins = 3;
    double veinAlpha = 0.25;
    bool outline = true;
    double highlight = 0.35; // strength of the soft light in the middle
    QColor vein;             // vein colour; when unset, a darker shade of the base
};
void petal(QPainter &p, QPointF base, double angleDeg, double len, double width, const PetalStyle &st);

// Broad leaf from base to tip with a midrib and side veins; `bend` curves the
// midrib sideways as a fraction of the length.
void leaf(QPainter &p, QPointF base, QPointF tip, double width, double bend, const QColor &col, int veins = 6,
          double serration = 0.0, double roundness = 0.7);

// Long narrow leaf as grown by bulbs and grasses.
void blade(QPainter &p, QPointF base, QPointF tip, double width, double bend, const QColor &col, bool stripe = false);

// A stem along `path`, with a lit side so that it reads as round.
void stem(QPainter &p, const QPainterPath &path, double width, const QColor &col);

QPainterPath curve(QPointF a, QPointF ctrl, QPointF b);

// Yellow-centred disc of small dots, as in daisies and many garden flowers.
void flowerDisc(QPainter &p, QPointF c, double r, const QColor &inner, const QColor &outer, Rng &rng);

void butterfly(QPainter &p, QPointF c, double size, double angleDeg, const QColor &wing, const QColor &wing2);
void bee(QPainter &p, QPointF c, double size, double angleDeg);

} // namespace art
