/*
 * Supplies the painting tools the pictures are built from: colour mixing, an antialiased canvas,
 * blurring, and ready-made sky, plant and insect parts. render() makes the canvas and runs the
 * caller's scene on it; the drawing helpers paint through a painter in the caller's units, from
 * back layer to front. Petals, leaves, blades and insects are built around the origin, then moved
 * and turned inside a save() and restore() pair. glow(), cloud(), grass() and flowerDisc() leave
 * their pen and brush set. Random variation comes from the caller's generator, so call order
 * shapes the picture.
 */
#include "paint.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <vector>

namespace art {

namespace {
constexpr double kPi = 3.14159265358979323846;

// Replaces each value by the average of the 2r+1 values around it, along rows or along columns. A
// running sum gains one value and loses one per step, so the cost per value does not grow with r.
// Past an edge the outermost value is repeated.
void boxPass(std::vector<int> &ch, int w, int h, int r, bool horizontal)
{
    std::vector<int> line(std::max(w, h));
    const int n = horizontal ? w : h, lines = horizontal ? h : w;
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> int & { return horizontal ? ch[size_t(l) * w + i] : ch[size_t(i) * w + l]; };
        long sum = 0;
        // The first window is centred on 0. With r = 2 it holds values 0, 0, 0, 1 and 2; the first
        // step below then adds value 3 and drops one 0.
        for (int i = -r; i <= r; ++i)
            sum += at(std::clamp(i, 0, n - 1));
        for (int i = 0; i < n; ++i) {
            line[i] = int(sum / (2 * r + 1));
            sum += at(std::min(i + r + 1, n - 1));
            sum -= at(std::max(i - r, 0));
        }
        // Results wait in line until the sum is done, because the sum still has to subtract values
        // to the left in their original state.
        for (int i = 0; i < n; ++i)
            at(i) = line[i];
    }
}
} // namespace

QColor mix(const QColor &a, const QColor &b, double t)
{
    // Callers may pass a t outside 0 to 1, as grass() does with its random shift; the clamp then
    // gives a or b itself.
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(
        float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
        float(a.blueF() + (b.blueF() - a.blueF()) * t), float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

QColor lighter(const QColor &c, double t)
{
    // White takes the alpha of c, so mixing changes the colour and keeps the transparency. With t
    // = 0.2 a channel of 100 becomes 131.
    return mix(c, QColor(255, 255, 255, c.alpha()), t);
}
QColor darker(const QColor &c, double t)
{
    return mix(c, QColor(0, 0, 0, c.alpha()), t);
}

QColor withAlpha(QColor c, int alpha)
{
    c.setAlpha(alpha);
    return c;
}

// Paints scene at ss times the wanted size, then shrinks it so that each output pixel blends
// several painted ones. For 425 by 365 with ss 2 and scale 2, big is 1700 by 1460 and the result
// 850 by 730. Scene coordinates stay in w by h units throughout.
QImage render(int w, int h, int ss, const std::function<void(QPainter &)> &scene, int scale)
{
    QImage big(w * scale * ss, h * scale * ss, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::white);
    {
        // The painter lives in its own block because it must have finished before big is read
        // below.
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.scale(scale * ss, scale * ss);
        scene(p);
    }
    if (ss == 1)
        return big.convertToFormat(QImage::Format_RGB32);
    return big.scaled(w * scale, h * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

void blur(QImage &img, int radius)
{
    if (radius <= 0)
        return;
    img = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = img.width(), h = img.height();
    // Each box reaches half the radius, and the three rounds together spread further: radius 7
    // gives r = 3, and radius 1 still gives 1.
    const int r = std::max(1, radius / 2);
    // All four bytes of a pixel get the same treatment, so their order does not matter. In
    // premultiplied form colour counts by its opacity, so clear pixels do not darken the edges,
    // and a colour value stays at or below its alpha.
    for (int c = 0; c < 4; ++c) {
        std::vector<int> ch(size_t(w) * h);
        for (int y = 0; y < h; ++y) {
            const uchar *row = img.constScanLine(y);
            for (int x = 0; x < w; ++x)
                ch[size_t(y) * w + x] = row[x * 4 + c];
        }
        // Three rounds of box averaging come close to a Gaussian blur.
        for (int pass = 0; pass < 3; ++pass) {
            boxPass(ch, w, h, r, true);
            boxPass(ch, w, h, r, false);
        }
        for (int y = 0; y < h; ++y) {
            uchar *row = img.scanLine(y);
            for (int x = 0; x < w; ++x)
                row[x * 4 + c] = uchar(ch[size_t(y) * w + x]);
        }
    }
}

void blurredLayer(QPainter &p, int, int, int radius, const std::function<void(QPainter &)> &layer)
{
    // The layer is drawn at device resolution with the painter's own transform,
    // so it lines up with everything else drawn through p.
    const QTransform t = p.transform();
    QImage img(p.device()->width(), p.device()->height(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter q(&img);
        q.setRenderHint(QPainter::Antialiasing);
        q.setTransform(t);
        layer(q);
    }
    // The determinant is the area factor of the transform and its root the length factor. At 4
    // device pixels a unit it is 16, so a radius of 5 units becomes 20 pixels.
    blur(img, int(radius * std::sqrt(std::abs(t.determinant()))));
    p.save();
    p.resetTransform();
    p.drawImage(0, 0, img);
    p.restore();
}

void verticalGradient(QPainter &p, const QRectF &r, const QColor &top, const QColor &bottom)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(r, g);
}

void glow(QPainter &p, QPointF c, double r, const QColor &col)
{
    QRadialGradient g(c, r);
    g.setColorAt(0, col);
    // The colour fades to nothing exactly at r, so the rim of the circle does not show.
    g.setColorAt(1, withAlpha(col, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, r, r);
}

void cloud(QPainter &p, QPointF c, double size, Rng &rng, double alpha)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill); // overlapping puffs must merge, not cancel out
    const int puffs = 6;
    for (int i = 0; i < puffs; ++i) {
        double t = (i + 0.5) / puffs;
        double x = c.x() + (t - 0.5) * size * 1.7;
        // hump rises from the sides to the middle, so the middle puffs are larger and sit higher.
        double hump = std::sin(t * kPi);
        double r = size * (0.22 + 0.22 * hump) * rng(0.85, 1.15);
        double y = c.y() - hump * size * 0.22 + rng(-2, 2);
        path.addEllipse(QPointF(x, y), r, r * 0.9);
    }
    path.addRoundedRect(QRectF(c.x() - size * 0.85, c.y() - size * 0.05, size * 1.7, size * 0.3), size * 0.15,
                        size * 0.15);
    path = path.simplified();
    const int a = int(255 * alpha);
    QLinearGradient g(c.x(), c.y() - size * 0.6, c.x(), c.y() + size * 0.3);
    g.setColorAt(0, QColor(255, 255, 255, a));
    g.setColorAt(0.6, QColor(250, 252, 255, a));
    g.setColorAt(1, QColor(214, 228, 245, a));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(path);
}

void sun(QPainter &p, QPointF c, double r, int rays)
{
    glow(p, c, r * 3.2, QColor(255, 250, 200, 140));
    p.save();
    p.translate(c);
    for (int i = 0; i < rays; ++i) {
        p.save();
        p.rotate(360.0 * i / rays);
        QPainterPath ray;
        ray.moveTo(-r * 0.22, -r * 1.18);
        ray.lineTo(0, -r * 1.75);
        ray.lineTo(r * 0.22, -r * 1.18);
        ray.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 205, 40));
        p.drawPath(ray);
        p.restore();
    }
    QRadialGradient g(QPointF(-r * 0.3, -r * 0.3), r * 1.4);
    g.setColorAt(0, QColor(255, 250, 170));
    g.setColorAt(0.6, QColor(255, 214, 50));
    g.setColorAt(1, QColor(255, 170, 20));
    p.setBrush(g);
    p.setPen(QPen(QColor(240, 150, 20), r * 0.06));
    p.drawEllipse(QPointF(0, 0), r, r);
    p.restore();
}

void grass(QPainter &p, double x0, double x1, double y0, double y1, const QColor &far, const QColor &nearC, Rng &rng,
           int blades, double maxLen)
{
    p.setPen(Qt::NoPen);
    for (int i = 0; i < blades; ++i) {
        double t = std::pow(double(i) / blades, 0.8); // more blades towards the front
        double y = y0 + (y1 - y0) * t + rng(-4, 4);
        double x = rng(x0 - 10, x1 + 10);
        // The random shift can push depth a little outside 0 to 1: with y0 = 270 and y1 = 365 it
        // can start at about -0.04. max() avoids a division by zero when the strip has no height.
        double depth = (y - y0) / std::max(1.0, y1 - y0);
        double len = maxLen * (0.3 + 0.7 * depth) * rng(0.5, 1.1);
        double w = (1.0 + 3.0 * depth) * rng(0.7, 1.2);
        double lean = rng(-0.5, 0.5) * len;
        QColor c = mix(far, nearC, depth + rng(-0.15, 0.15));
        c = rng(0, 1) < 0.5 ? lighter(c, rng(0, 0.25)) : darker(c, rng(0, 0.25));
        QPainterPath b;
        b.moveTo(x - w, y);
        b.quadTo(x - w * 0.5 + lean * 0.3, y - len * 0.6, x + lean, y - len);
        b.quadTo(x + w * 0.5 + lean * 0.3, y - len * 0.6, x + w, y);
        b.closeSubpath();
        p.setBrush(c);
        p.drawPath(b);
    }
}

// The petal stands on the origin and points up to (0, -len). widest is the fraction of the length
// where it is broadest: len 100 and widest 0.6 put that at y -60. A tipRound of 0 gives a point,
// larger values a blunter tip. baseWidth is a length, not a fraction.
QPainterPath petalPath(double len, double w, double widest, double tipRound, double baseWidth)
{
    const double yw = -len * widest, hw = w / 2, bw = baseWidth / 2;
    const double rest = len - len * widest;
    QPainterPath p;
    p.moveTo(bw, 0);
    p.lineTo(-bw, 0);
    p.cubicTo(-bw - hw * 0.35, -len * widest * 0.25, -hw, yw + len * widest * 0.45, -hw, yw);
    p.cubicTo(-hw, yw - rest * 0.55, -hw * tipRound, -len, 0, -len);
    p.cubicTo(hw * tipRound, -len, hw, yw - rest * 0.55, hw, yw);
    p.cubicTo(hw, yw + len * widest * 0.45, bw + hw * 0.35, -len * widest * 0.25, bw, 0);
    p.closeSubpath();
    return p;
}

void petal(QPainter &p, QPointF base, double angleDeg, double len, double width, const PetalStyle &st)
{
    p.save();
    p.translate(base);
    p.rotate(angleDeg);
    QPainterPath path = petalPath(len, width, st.widest, st.tipRound, st.baseWidth);
    QLinearGradient g(0, 0, 0, -len);
    g.setColorAt(0, st.base);
    g.setColorAt(1, st.tip);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(path);
    if (st.highlight > 0) {
        QRadialGradient h(QPointF(-width * 0.1, -len * 0.6), len * 0.45);
        h.setColorAt(0, QColor(255, 255, 255, int(255 * st.highlight)));
        h.setColorAt(1, QColor(255, 255, 255, 0));
        p.setBrush(h);
        p.drawPath(path);
    }
    if (st.veins > 0) {
        p.setClipPath(path);
        QColor vc = st.vein.isValid() ? st.vein : darker(st.base, 0.35);
        vc.setAlphaF(float(st.veinAlpha));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(vc, std::max(0.5, width * 0.025), Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < st.veins; ++i) {
            // f spreads the veins from -1 to 1: three give -1, 0 and 1. A single vein goes in the
            // middle, which also avoids dividing by zero.
            double f = st.veins == 1 ? 0 : (double(i) / (st.veins - 1) - 0.5) * 2;
            QPainterPath v;
            v.moveTo(0, 0);
            v.quadTo(f * width * 0.3, -len * 0.5, f * width * 0.32, -len * 0.88);
            p.drawPath(v);
        }
        p.setClipping(false);
    }
    if (st.outline) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(withAlpha(darker(st.base, 0.3), 110), std::max(0.5, width * 0.02)));
        p.drawPath(path);
    }
    p.restore();
}

namespace {
struct LeafGeom {
    double L;
    // The three lists run in step: index i is the same distance along the midrib in each, and
    // leaf() relies on it to lead a vein from mid to an edge.
    std::vector<QPointF> upper, lower, mid;
};

LeafGeom leafGeom(double L, double width, double bend, double serration, double roundness, int samples = 48)
{
    LeafGeom g;
    g.L = L;
    for (int i = 0; i <= samples; ++i) {
        double t = double(i) / samples;
        // The midrib is a parabola that is zero at both ends and reaches bend * L halfway: with L
        // = 100 and bend = 0.1 it lies 10 units off the axis there.
        double my = bend * L * 4 * t * (1 - t);
        double dmy = bend * L * 4 * (1 - 2 * t) / L;
        double nx = -dmy, ny = 1;
        double nl = std::hypot(nx, ny);
        nx /= nl;
        ny /= nl;
        // roundness moves the widest point: 1 puts it halfway, 0.5 at a quarter of the length and
        // 2 at about 0.71.
        double prof = std::pow(std::sin(kPi * std::pow(t, roundness)), 0.9);
        double hw = width / 2 * prof;
        if (serration > 0 && t > 0.05 && t < 0.97) {
            // s climbs from 0 towards 1 again and again, fourteen times over a full length, and
            // each drop back to 0 makes a tooth. The very ends are left smooth.
            double s = std::fmod(t * 14, 1.0);
            hw *= 1 - serration * s;
        }
        g.mid.emplace_back(t * L, my);
        g.upper.emplace_back(t * L - nx * hw, my - ny * hw);
        g.lower.emplace_back(t * L + nx * hw, my + ny * hw);
    }
    return g;
}
} // namespace

void leaf(QPainter &p, QPointF base, QPointF tip, double width, double bend, const QColor &col, int veins,
          double serration, double roundness)
{
    const double dx = tip.x() - base.x(), dy = tip.y() - base.y();
    const double L = std::hypot(dx, dy);
    LeafGeom g = leafGeom(L, width, bend, serration, roundness);
    p.save();
    p.translate(base);
    p.rotate(std::atan2(dy, dx) * 180 / kPi);

    QPainterPath outline, upperHalf;
    // Out along the upper edge and back along the lower one, hence the reversed walk; without it
    // the outline would cross the leaf.
    outline.moveTo(g.upper[0]);
    for (auto &pt : g.upper)
        outline.lineTo(pt);
    for (auto it = g.lower.rbegin(); it != g.lower.rend(); ++it)
        outline.lineTo(*it);
    outline.closeSubpath();
    upperHalf.moveTo(g.upper[0]);
    for (auto &pt : g.upper)
        upperHalf.lineTo(pt);
    for (auto it = g.mid.rbegin(); it != g.mid.rend(); ++it)
        upperHalf.lineTo(*it);
    upperHalf.closeSubpath();

    QLinearGradient lg(0, 0, L, 0);
    lg.setColorAt(0, darker(col, 0.25));
    lg.setColorAt(0.5, col);
    lg.setColorAt(1, lighter(col, 0.1));
    p.setPen(Qt::NoPen);
    p.setBrush(lg);
    p.drawPath(outline);
    QLinearGradient ug(0, 0, L, 0);
    ug.setColorAt(0, withAlpha(lighter(col, 0.25), 120));
    ug.setColorAt(1, withAlpha(lighter(col, 0.35), 160));
    p.setBrush(ug);
    p.drawPath(upperHalf);

    p.setClipPath(outline);
    QColor vein = lighter(col, 0.45);
    p.setBrush(Qt::NoBrush);
    QPainterPath midrib;
    midrib.moveTo(g.mid[0]);
    for (auto &pt : g.mid)
        midrib.lineTo(pt);
    p.setPen(QPen(withAlpha(vein, 220), std::max(0.8, width * 0.05), Qt::SolidLine, Qt::RoundCap));
    p.drawPath(midrib);
    p.setPen(QPen(withAlpha(vein, 150), std::max(0.5, width * 0.022), Qt::SolidLine, Qt::RoundCap));
    const int n = int(g.mid.size()) - 1;
    for (int i = 1; i <= veins; ++i) {
        // With three veins t is 0.28, 0.48 and 0.68. For the first, k is 13 of 48 and the edge
        // point 19, so the vein slants towards the tip; min() keeps that index inside the lists.
        double t = 0.08 + 0.8 * i / (veins + 1);
        int k = int(t * n);
        for (int side = -1; side <= 1; side += 2) {
            QPointF a = g.mid[k];
            int k2 = std::min(n, k + n / 7);
            QPointF edge = side < 0 ? g.upper[k2] : g.lower[k2];
            QPointF ctrl = a + (edge - a) * 0.5 + QPointF(-L * 0.02, 0);
            QPainterPath v;
            v.moveTo(a);
            v.quadTo(ctrl, a + (edge - a) * 0.9);
            p.drawPath(v);
        }
    }
    p.setClipping(false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(withAlpha(darker(col, 0.45), 140), std::max(0.5, width * 0.02)));
    p.drawPath(outline);
    p.restore();
}

void blade(QPainter &p, QPointF base, QPointF tip, double width, double bend, const QColor &col, bool stripe)
{
    const double dx = tip.x() - base.x(), dy = tip.y() - base.y();
    const double L = std::hypot(dx, dy);
    p.save();
    p.translate(base);
    p.rotate(std::atan2(dy, dx) * 180 / kPi);
    QPainterPath path, half;
    const int n = 40;
    std::vector<QPointF> up, lo, mid;
    for (int i = 0; i <= n; ++i) {
        double t = double(i) / n;
        // The bend grows with the square of t, so the blade leaves the base straight and its end
        // lies bend * L to the side of tip. A leaf() comes back to its tip instead.
        double my = bend * L * t * t;
        // The blade narrows slowly to 0.8875 of its width at t = 0.75, then tapers to nothing. The
        // 0.89 makes both parts meet there without a visible step.
        double hw = width / 2 * (t < 0.75 ? 1.0 - 0.15 * t : (1 - t) / 0.25 * 0.89);
        up.emplace_back(t * L, my - hw);
        lo.emplace_back(t * L, my + hw);
        mid.emplace_back(t * L, my);
    }
    path.moveTo(up[0]);
    for (auto &q : up)
        path.lineTo(q);
    for (auto it = lo.rbegin(); it != lo.rend(); ++it)
        path.lineTo(*it);
    path.closeSubpath();
    half.moveTo(up[0]);
    for (auto &q : up)
        half.lineTo(q);
    for (auto it = mid.rbegin(); it != mid.rend(); ++it)
        half.lineTo(*it);
    half.closeSubpath();
    QLinearGradient g(0, 0, L, 0);
    g.setColorAt(0, darker(col, 0.2));
    g.setColorAt(1, lighter(col, 0.15));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(path);
    p.setBrush(withAlpha(lighter(col, 0.3), 110));
    p.drawPath(half);
    if (stripe) {
        QPainterPath s;
        s.moveTo(mid[0]);
        for (auto &q : mid)
            s.lineTo(q);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(235, 245, 225, 200), width * 0.18, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(s);
    }
    p.setPen(QPen(withAlpha(darker(col, 0.45), 120), std::max(0.5, width * 0.05)));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.restore();
}

void stem(QPainter &p, const QPainterPath &path, double width, const QColor &col)
{
    // Three strokes of falling width, the upper two moved further and further left, look like a
    // round stem lit from the left. At width 10 on an upright stem they span -5 to 5, -4.5 to 2.5
    // and -3.3 to -1.1. The shift is sideways whatever the direction of the path.
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(darker(col, 0.3), width, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(path);
    p.setPen(QPen(col, width * 0.7, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(path.translated(-width * 0.1, 0));
    p.setPen(QPen(withAlpha(lighter(col, 0.45), 170), width * 0.22, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(path.translated(-width * 0.22, 0));
    p.restore();
}

QPainterPath curve(QPointF a, QPointF ctrl, QPointF b)
{
    QPainterPath p;
    p.moveTo(a);
    p.quadTo(ctrl, b);
    return p;
}

void flowerDisc(QPainter &p, QPointF c, double r, const QColor &inner, const QColor &outer, Rng &rng)
{
    QRadialGradient g(c + QPointF(-r * 0.25, -r * 0.3), r * 1.2);
    g.setColorAt(0, lighter(inner, 0.3));
    g.setColorAt(0.7, outer);
    g.setColorAt(1, darker(outer, 0.25));
    p.setPen(QPen(darker(outer, 0.35), std::max(0.5, r * 0.06)));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    // Florets on a golden-angle spiral, as they grow in real flower heads.
    const int n = std::max(12, int(r * r * 0.5));
    p.setPen(Qt::NoPen);
    // Small discs still get 12 florets. One random number is drawn for each, so a different r also
    // changes what the generator gives later callers.
    for (int i = 0; i < n; ++i) {
        double a = i * 2.39996323;
        // The square root gives each floret an equal area; with a plain fraction they would crowd
        // in the middle.
        double rr = r * 0.9 * std::sqrt((i + 0.5) / n);
        QPointF q = c + QPointF(std::cos(a) * rr, std::sin(a) * rr);
        double d = std::max(0.4, r * 0.07);
        p.setBrush(withAlpha(darker(outer, rng(0.2, 0.45)), 170));
        p.drawEllipse(q, d, d);
        p.setBrush(withAlpha(lighter(inner, 0.5), 140));
        p.drawEllipse(q - QPointF(d * 0.3, d * 0.3), d * 0.45, d * 0.45);
    }
}

void butterfly(QPainter &p, QPointF c, double s, double angleDeg, const QColor &wing, const QColor &wing2)
{
    p.save();
    p.translate(c);
    p.rotate(angleDeg);
    for (int side = -1; side <= 1; side += 2) {
        p.save();
        // The wings are described for the right side, and a scale of -1 mirrors them for the left.
        p.scale(side, 1);
        QPainterPath up;
        up.moveTo(0, -s * 0.05);
        up.cubicTo(s * 0.3, -s * 0.75, s * 1.05, -s * 0.85, s * 0.95, -s * 0.35);
        up.cubicTo(s * 0.9, -s * 0.05, s * 0.4, s * 0.05, 0, s * 0.02);
        QPainterPath lo;
        lo.moveTo(0, s * 0.02);
        lo.cubicTo(s * 0.45, s * 0.0, s * 0.8, s * 0.3, s * 0.55, s * 0.62);
        lo.cubicTo(s * 0.35, s * 0.85, s * 0.1, s * 0.5, 0, s * 0.15);
        // The lower wing goes first so that the upper one overlaps it.
        for (auto *w : {&lo, &up}) {
            QRadialGradient g(QPointF(s * 0.1, 0), s * 1.0);
            g.setColorAt(0, wing2);
            g.setColorAt(0.55, wing);
            g.setColorAt(1, darker(wing, 0.35));
            p.setBrush(g);
            p.setPen(QPen(QColor(40, 25, 30), s * 0.04));
            p.drawPath(*w);
        }
        // Spots along the wing edge.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 230));
        p.drawEllipse(QPointF(s * 0.78, -s * 0.5), s * 0.07, s * 0.07);
        p.drawEllipse(QPointF(s * 0.6, -s * 0.66), s * 0.06, s * 0.06);
        p.drawEllipse(QPointF(s * 0.5, s * 0.5), s * 0.05, s * 0.05);
        p.setBrush(QColor(40, 25, 30, 200));
        p.drawEllipse(QPointF(s * 0.55, -s * 0.4), s * 0.09, s * 0.09);
        p.restore();
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(50, 35, 35));
    p.drawEllipse(QPointF(0, s * 0.05), s * 0.07, s * 0.42);
    p.drawEllipse(QPointF(0, -s * 0.38), s * 0.09, s * 0.09);
    p.setPen(QPen(QColor(50, 35, 35), s * 0.025, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve({0, -s * 0.42}, {-s * 0.1, -s * 0.7}, {-s * 0.25, -s * 0.8}));
    p.drawPath(curve({0, -s * 0.42}, {s * 0.1, -s * 0.7}, {s * 0.25, -s * 0.8}));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(-s * 0.25, -s * 0.8), s * 0.035, s * 0.035);
    p.drawEllipse(QPointF(s * 0.25, -s * 0.8), s * 0.035, s * 0.035);
    p.restore();
}

void bee(QPainter &p, QPointF c, double s, double angleDeg)
{
    p.save();
    p.translate(c);
    // At angle 0 the bee faces left, since its head lies at negative x.
    p.rotate(angleDeg);
    // Wings first, behind the body.
    p.setPen(QPen(QColor(120, 150, 180, 200), s * 0.04));
    p.setBrush(QColor(230, 245, 255, 190));
    p.drawEllipse(QPointF(-s * 0.15, -s * 0.45), s * 0.25, s * 0.38);
    p.drawEllipse(QPointF(s * 0.2, -s * 0.42), s * 0.22, s * 0.34);
    QPainterPath body;
    body.addEllipse(QPointF(0, 0), s * 0.6, s * 0.38);
    QRadialGradient g(QPointF(-s * 0.15, -s * 0.15), s * 0.7);
    g.setColorAt(0, QColor(255, 230, 90));
    g.setColorAt(1, QColor(240, 170, 20));
    p.setBrush(g);
    p.setPen(QPen(QColor(60, 40, 20), s * 0.05));
    p.drawPath(body);
    p.save();
    p.setClipPath(body);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(50, 35, 25));
    for (double x : {-0.15, 0.15, 0.45})
        p.drawRect(QRectF(s * (x - 0.07), -s, s * 0.14, s * 2));
    p.restore();
    p.setBrush(QColor(50, 35, 25));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(-s * 0.62, 0), s * 0.22, s * 0.22);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(-s * 0.7, -s * 0.05), s * 0.07, s * 0.07);
    p.restore();
}

} // namespace art
