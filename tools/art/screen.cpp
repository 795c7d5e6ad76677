#include "art.h"
#include "paint.h"

#include <QFont>
#include <QLinearGradient>
#include <QPolygonF>
#include <QRadialGradient>
#include <cmath>
#include <functional>

namespace art {

namespace {
constexpr double kPi = 3.14159265358979323846;
const QColor kScreenGrey(224, 224, 224);
const QColor kInk(35, 35, 45);

QFont boldFont(double pixelSize, const QString &family = QStringLiteral("Liberation Sans"))
{
    QFont f(family);
    f.setPixelSize(int(std::round(pixelSize)));
    f.setBold(true);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// Text as a path centred on c, so it can be outlined and filled like a shape.
QPainterPath textPath(const QString &s, const QFont &f, QPointF c)
{
    QPainterPath p;
    p.addText(0, 0, f, s);
    QRectF b = p.boundingRect();
    return p.translated(c - b.center());
}

// A raised grey toolbar button 42 x 42: light top and left edges, dark bottom
// and right edges; `symbol` is drawn on its face.
QImage iconButton(const std::function<void(QPainter &)> &symbol, int scale)
{
    const int n = 42;
    QImage img(n * scale, n * scale, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&img);
        if (scale != 1)
            p.scale(scale, scale);
        QLinearGradient face(0, 0, 0, n);
        face.setColorAt(0, QColor(216, 216, 216));
        face.setColorAt(1, QColor(190, 190, 190));
        p.fillRect(0, 0, n, n, face);
        const QColor light[3] = {QColor(255, 255, 255), QColor(238, 238, 238), QColor(226, 226, 226)};
        const QColor dark[3] = {QColor(48, 48, 48), QColor(118, 118, 118), QColor(160, 160, 160)};
        for (int i = 2; i >= 0; --i) {
            // Inner rings first, so each outer ring overwrites its corner pixels.
            p.fillRect(i, i, n - 2 * i, 1, light[i]);
            p.fillRect(i, i, 1, n - 2 * i, light[i]);
            p.fillRect(i, n - 1 - i, n - 2 * i, 1, dark[i]);
            p.fillRect(n - 1 - i, i, 1, n - 2 * i, dark[i]);
        }
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setClipRect(3, 3, n - 6, n - 6);
        symbol(p);
    }
    return img.convertToFormat(QImage::Format_RGB32);
}

QLinearGradient metal(QPointF a, QPointF b)
{
    QLinearGradient g(a, b);
    g.setColorAt(0, QColor(245, 247, 252));
    g.setColorAt(0.45, QColor(190, 196, 208));
    g.setColorAt(1, QColor(105, 110, 125));
    return g;
}

QLinearGradient brass(QPointF a, QPointF b)
{
    QLinearGradient g(a, b);
    g.setColorAt(0, QColor(255, 240, 150));
    g.setColorAt(0.5, QColor(246, 196, 40));
    g.setColorAt(1, QColor(196, 130, 10));
    return g;
}
} // namespace

QImage iconInfo(int scale)
{
    return iconButton(
        [](QPainter &p) {
            const QColor edge(110, 70, 0);
            const QPointF bow(13.5, 13.5);
            // Shaft and teeth, along the diagonal from the bow to the lower right.
            p.save();
            p.translate(bow);
            p.rotate(45);
            QPainterPath key;
            key.addRect(QRectF(8, -2.6, 20.5, 5.2));
            key.addRect(QRectF(18.5, 2.0, 3.2, 4.6));
            key.addRect(QRectF(24.2, 2.0, 3.4, 5.6));
            key = key.simplified();
            p.setPen(QPen(edge, 1.1));
            p.setBrush(brass(QPointF(0, -3), QPointF(0, 8)));
            p.drawPath(key);
            p.restore();
            // The bow carries the maker's Z.
            p.setPen(QPen(edge, 1.2));
            QRadialGradient g(bow + QPointF(-3, -3), 13);
            g.setColorAt(0, QColor(255, 244, 170));
            g.setColorAt(0.55, QColor(248, 200, 45));
            g.setColorAt(1, QColor(200, 130, 10));
            p.setBrush(g);
            p.drawEllipse(bow, 10.2, 10.2);
            QPainterPath z = textPath(QStringLiteral("Z"), boldFont(15), bow + QPointF(0.2, 0.2));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(200, 20, 40));
            p.drawPath(z);
        },
        scale);
}

QImage iconMusic(int scale)
{
    return iconButton(
        [](QPainter &p) {
            const QColor edge(20, 20, 30);
            QPainterPath box;
            box.addRoundedRect(QRectF(5.5, 15.5, 7, 11), 1.2, 1.2);
            QPainterPath cone;
            cone.moveTo(12.5, 16);
            cone.lineTo(21.5, 7.5);
            cone.lineTo(21.5, 34.5);
            cone.lineTo(12.5, 26);
            cone.closeSubpath();
            QLinearGradient g(0, 8, 0, 34);
            g.setColorAt(0, QColor(120, 125, 140));
            g.setColorAt(0.4, QColor(70, 74, 86));
            g.setColorAt(1, QColor(30, 30, 38));
            p.setPen(QPen(edge, 1.1));
            p.setBrush(g);
            p.drawPath(cone);
            p.drawPath(box);
            p.setPen(QPen(QColor(200, 205, 220), 1.0));
            p.drawLine(QPointF(7.2, 17.5), QPointF(7.2, 24.5));
            // Sound waves spreading from the cone.
            p.setBrush(Qt::NoBrush);
            const QPointF c(21.5, 21);
            for (int i = 0; i < 3; ++i) {
                double r = 5.5 + i * 5.2;
                QRectF rr(c.x() - r, c.y() - r, 2 * r, 2 * r);
                p.setPen(QPen(QColor(0, 70, 210), 2.4, Qt::SolidLine, Qt::RoundCap));
                p.drawArc(rr, -48 * 16, 96 * 16);
            }
        },
        scale);
}

QImage iconMusicChoice(int scale)
{
    return iconButton(
        [](QPainter &p) {
            const QColor ink(30, 20, 110);
            auto head = [&](QPointF c) {
                p.save();
                p.translate(c);
                p.rotate(-22);
                QRadialGradient g(QPointF(-1.5, -1.2), 6);
                g.setColorAt(0, QColor(110, 100, 230));
                g.setColorAt(1, ink);
                p.setPen(Qt::NoPen);
                p.setBrush(g);
                p.drawEllipse(QPointF(0, 0), 5.4, 3.8);
                p.restore();
            };
            p.setPen(QPen(ink, 2.0, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(QPointF(15.6, 31), QPointF(15.6, 10.5));
            p.drawLine(QPointF(32.6, 27), QPointF(32.6, 6.5));
            QPainterPath beam;
            beam.moveTo(14.6, 9.0);
            beam.lineTo(33.6, 4.5);
            beam.lineTo(33.6, 10.0);
            beam.lineTo(14.6, 14.5);
            beam.closeSubpath();
            p.setPen(Qt::NoPen);
            p.setBrush(ink);
            p.drawPath(beam);
            head(QPointF(11.2, 31.6));
            head(QPointF(28.2, 27.6));
        },
        scale);
}

QImage iconHelp(int scale)
{
    return iconButton(
        [](QPainter &p) {
            // Pages seen from the side, then the cover in front of them.
            QPainterPath pages;
            pages.moveTo(13, 8);
            pages.lineTo(33, 6);
            pages.lineTo(33, 35);
            pages.lineTo(13, 37);
            pages.closeSubpath();
            p.setPen(QPen(QColor(120, 110, 90), 1.0));
            p.setBrush(QColor(250, 246, 230));
            p.drawPath(pages);
            p.setPen(QPen(QColor(200, 190, 170), 0.8));
            for (int i = 0; i < 3; ++i)
                p.drawLine(QPointF(31 + i * 0.0, 8.0 + i * 9), QPointF(31, 12.0 + i * 9));
            QPainterPath cover;
            cover.addRoundedRect(QRectF(7.5, 7.5, 23, 29), 2, 2);
            QLinearGradient g(7, 7, 30, 37);
            g.setColorAt(0, QColor(70, 130, 255));
            g.setColorAt(1, QColor(10, 40, 170));
            p.setPen(QPen(QColor(10, 20, 90), 1.1));
            p.setBrush(g);
            p.drawPath(cover);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 20, 110, 150));
            p.drawRect(QRectF(8, 8, 3.2, 28));
            QPainterPath q = textPath(QStringLiteral("?"), boldFont(25), QPointF(20.5, 22));
            p.setPen(QPen(QColor(90, 50, 0), 1.6));
            p.setBrush(Qt::NoBrush);
            p.drawPath(q);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 222, 30));
            p.drawPath(q);
        },
        scale);
}

QImage iconSettings(int scale)
{
    return iconButton(
        [](QPainter &p) {
            const QColor edge(45, 45, 60);
            // Screwdriver from the lower right to the upper left, under the wrench.
            p.save();
            p.translate(21, 21);
            p.rotate(45);
            p.setPen(QPen(edge, 0.9));
            p.setBrush(metal(QPointF(0, -1.5), QPointF(0, 1.5)));
            p.drawRect(QRectF(-1.5, -19, 3, 16));
            p.drawRect(QRectF(-2.1, -19.5, 4.2, 2.5));
            QPainterPath handle;
            handle.addRoundedRect(QRectF(-3.8, -3.5, 7.6, 18), 3, 3);
            QLinearGradient hg(-4, 0, 4, 0);
            hg.setColorAt(0, QColor(255, 120, 100));
            hg.setColorAt(0.45, QColor(225, 20, 20));
            hg.setColorAt(1, QColor(130, 0, 0));
            p.setBrush(hg);
            p.setPen(QPen(QColor(90, 0, 0), 1.0));
            p.drawPath(handle);
            p.setPen(QPen(QColor(255, 200, 190, 180), 0.8));
            p.drawLine(QPointF(-1.5, 0), QPointF(-1.5, 12));
            p.restore();
            // Wrench from the lower left to the upper right.
            p.save();
            p.translate(21, 21);
            p.rotate(-45);
            QPainterPath w;
            w.addRoundedRect(QRectF(-2.9, -8, 5.8, 25), 2.9, 2.9);
            w.addEllipse(QPointF(0, -12), 7.2, 7.2);
            QPainterPath slot;
            slot.addRect(QRectF(-2.6, -21, 5.2, 9.5));
            w = w.subtracted(slot);
            QPainterPath ring;
            ring.addEllipse(QPointF(0, 15), 1.6, 1.6);
            w = w.subtracted(ring);
            p.setPen(QPen(edge, 1.1));
            p.setBrush(metal(QPointF(-6, 0), QPointF(6, 0)));
            p.drawPath(w);
            p.restore();
        },
        scale);
}

QImage iconClose(int scale)
{
    return iconButton(
        [](QPainter &p) {
            // Door frame with a dark doorway.
            p.setPen(QPen(QColor(70, 40, 10), 1.1));
            p.setBrush(QColor(150, 95, 40));
            p.drawRect(QRectF(4.5, 4.5, 22, 33));
            QLinearGradient dark(0, 7, 0, 36);
            dark.setColorAt(0, QColor(20, 20, 40));
            dark.setColorAt(1, QColor(60, 60, 90));
            p.setBrush(dark);
            p.setPen(Qt::NoPen);
            p.drawRect(QRectF(7.5, 7.5, 16, 30));
            // The door stands open into the room, hinged on the left.
            QPainterPath door;
            door.moveTo(7.5, 7.5);
            door.lineTo(15.5, 10.5);
            door.lineTo(15.5, 34.5);
            door.lineTo(7.5, 37.5);
            door.closeSubpath();
            QLinearGradient wood(7, 0, 16, 0);
            wood.setColorAt(0, QColor(230, 160, 80));
            wood.setColorAt(1, QColor(170, 100, 35));
            p.setPen(QPen(QColor(90, 50, 10), 0.9));
            p.setBrush(wood);
            p.drawPath(door);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 220, 60));
            p.drawEllipse(QPointF(13.6, 23), 1.2, 1.5);
            // The arrow leaves through the doorway.
            QPainterPath a;
            a.moveTo(17, 19);
            a.lineTo(28, 19);
            a.lineTo(28, 13.5);
            a.lineTo(38.5, 22);
            a.lineTo(28, 30.5);
            a.lineTo(28, 25);
            a.lineTo(17, 25);
            a.closeSubpath();
            QLinearGradient g(0, 13, 0, 31);
            g.setColorAt(0, QColor(120, 240, 90));
            g.setColorAt(1, QColor(10, 150, 20));
            p.setPen(QPen(QColor(0, 70, 0), 1.1));
            p.setBrush(g);
            p.drawPath(a);
        },
        scale);
}

QImage arrow(bool right, int scale)
{
    // The arrow is shown squeezed to about 67 x 73 pixels, so its shape, bevel
    // and light are worked out in that squeezed space (x halved) and widened here.
    const double sx = 0.51;
    const double W = 361 * sx, H = 200;
    QPolygonF poly;
    const double m = 10, headX = W * 0.47, shaftT = H * 0.27, shaftB = H * 0.73;
    poly << QPointF(m, shaftT) << QPointF(headX, shaftT) << QPointF(headX, m + 2) << QPointF(W - m, H / 2)
         << QPointF(headX, H - m - 2) << QPointF(headX, shaftB) << QPointF(m, shaftB);
    if (!right)
        for (QPointF &pt : poly)
            pt.setX(W - pt.x());
    // Points go round clockwise on screen for the right arrow; mirrored, they
    // go the other way, which flips which side of an edge is outside.
    const double orient = right ? 1 : -1;
    const int n = poly.size();
    auto inset = [&](double d) {
        QPolygonF out;
        for (int i = 0; i < n; ++i) {
            QPointF a = poly[(i + n - 1) % n], b = poly[i], c = poly[(i + 1) % n];
            auto inward = [&](QPointF u, QPointF v) {
                QPointF e = v - u;
                double l = std::hypot(e.x(), e.y());
                return QPointF(-e.y() / l, e.x() / l) * orient;
            };
            QPointF n1 = inward(a, b), n2 = inward(b, c);
            QPointF bis = n1 + n2;
            double cosHalf = (n1.x() * bis.x() + n1.y() * bis.y()) / std::hypot(bis.x(), bis.y());
            double len = d / cosHalf;
            out << b + bis / std::hypot(bis.x(), bis.y()) * len;
        }
        return out;
    };
    const QPolygonF inner = inset(18);
    const QPointF light = QPointF(-1, -1.3) / std::hypot(1, 1.3);

    const QColor base(255, 140, 0);
    QImage img(361 * scale, 200 * scale, QImage::Format_ARGB32_Premultiplied);
    img.fill(kScreenGrey);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale / sx, scale);
        // Soft shadow towards the lower right.
        blurredLayer(p, int(W), int(H), 6, [&](QPainter &q) {
            q.setPen(Qt::NoPen);
            q.setBrush(QColor(0, 0, 0, 90));
            q.drawPolygon(poly.translated(5, 6));
        });
        for (int i = 0; i < n; ++i) {
            int j = (i + 1) % n;
            QPointF e = poly[j] - poly[i];
            double l = std::hypot(e.x(), e.y());
            QPointF outward = QPointF(e.y() / l, -e.x() / l) * orient;
            double lit = outward.x() * light.x() + outward.y() * light.y(); // -1..1
            QColor c = lit >= 0 ? mix(base, QColor(255, 236, 150), lit) : mix(base, QColor(150, 55, 0), -lit);
            QPolygonF facet;
            facet << poly[i] << poly[j] << inner[j] << inner[i];
            p.setPen(QPen(c, 0.8));
            p.setBrush(c);
            p.drawPolygon(facet);
        }
        QLinearGradient face(0, 20, 0, H - 20);
        face.setColorAt(0, QColor(255, 196, 60));
        face.setColorAt(0.5, QColor(255, 160, 20));
        face.setColorAt(1, QColor(245, 120, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(face);
        p.drawPolygon(inner);
        // A gloss on the upper half of the face.
        p.save();
        QPainterPath clip;
        clip.addPolygon(inner);
        p.setClipPath(clip);
        QLinearGradient gloss(0, 20, 0, H / 2);
        gloss.setColorAt(0, QColor(255, 255, 255, 120));
        gloss.setColorAt(1, QColor(255, 255, 255, 0));
        p.setBrush(gloss);
        p.drawRect(QRectF(0, 0, W, H / 2));
        p.restore();
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(200, 120, 20, 160), 1.0));
        p.drawPolygon(inner);
        p.setPen(QPen(QColor(110, 45, 0), 2.2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawPolygon(poly);
    }
    return img.convertToFormat(QImage::Format_RGB32);
}

namespace {
QImage face(bool happy, int scale)
{
    const QColor ground(17, 129, 255);
    return render(
        32, 32, 8,
        [&](QPainter &p) {
            p.fillRect(QRectF(0, 0, 32, 32), ground);
            QRadialGradient g(QPointF(12, 11), 18);
            g.setColorAt(0, QColor(255, 250, 150));
            g.setColorAt(0.6, QColor(255, 222, 0));
            g.setColorAt(1, QColor(240, 170, 0));
            p.setPen(QPen(QColor(120, 70, 0), 1.3));
            p.setBrush(g);
            p.drawEllipse(QPointF(16, 16), 14.2, 14.2);
            p.setPen(Qt::NoPen);
            p.setBrush(kInk);
            p.drawEllipse(QPointF(11.2, 12.5), 2.0, 2.8);
            p.drawEllipse(QPointF(20.8, 12.5), 2.0, 2.8);
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(11.7, 11.4), 0.7, 0.7);
            p.drawEllipse(QPointF(21.3, 11.4), 0.7, 0.7);
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(kInk, 2.0, Qt::SolidLine, Qt::RoundCap));
            QPainterPath mouth;
            if (happy) {
                mouth.moveTo(9, 18.5);
                mouth.cubicTo(11.5, 25.5, 20.5, 25.5, 23, 18.5);
                QPainterPath open = mouth;
                open.closeSubpath();
                p.setBrush(QColor(190, 40, 30));
                p.drawPath(open);
                p.setBrush(Qt::NoBrush);
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(255, 120, 90, 120));
                p.drawEllipse(QPointF(7.5, 19), 2.2, 1.5);
                p.drawEllipse(QPointF(24.5, 19), 2.2, 1.5);
            } else {
                mouth.moveTo(10, 24.5);
                mouth.cubicTo(12.5, 18.5, 19.5, 18.5, 22, 24.5);
                p.drawPath(mouth);
                // Worried brows and a tear.
                p.setPen(QPen(kInk, 1.3, Qt::SolidLine, Qt::RoundCap));
                p.drawLine(QPointF(8.5, 8.5), QPointF(12.8, 7.2));
                p.drawLine(QPointF(23.5, 8.5), QPointF(19.2, 7.2));
                QPainterPath tear;
                tear.moveTo(22.5, 15.5);
                tear.cubicTo(21.2, 17.5, 21.2, 19.2, 22.5, 19.2);
                tear.cubicTo(23.8, 19.2, 23.8, 17.5, 22.5, 15.5);
                p.setPen(QPen(QColor(0, 80, 200), 0.6));
                p.setBrush(QColor(120, 200, 255));
                p.drawPath(tear);
            }
        },
        scale);
}
} // namespace

QImage faceRight(int scale)
{
    return face(true, scale);
}
QImage faceWrong(int scale)
{
    return face(false, scale);
}

QImage logo(int scale)
{
    return render(
        360, 204, 2,
        [](QPainter &p) {
            p.fillRect(QRectF(0, 0, 360, 204), kScreenGrey);
            // An open book with a star rising from its pages.
            const QPointF bookC(180, 74);
            auto page = [&](int side) {
                QPainterPath pg;
                pg.moveTo(bookC.x(), bookC.y());
                pg.cubicTo(bookC.x() + side * 22, bookC.y() - 12, bookC.x() + side * 48, bookC.y() - 10,
                           bookC.x() + side * 62, bookC.y() - 2);
                pg.lineTo(bookC.x() + side * 62, bookC.y() + 26);
                pg.cubicTo(bookC.x() + side * 48, bookC.y() + 18, bookC.x() + side * 22, bookC.y() + 16, bookC.x(),
                           bookC.y() + 28);
                pg.closeSubpath();
                return pg;
            };
            QPainterPath cover;
            cover.moveTo(bookC.x(), bookC.y() + 34);
            cover.cubicTo(bookC.x() - 24, bookC.y() + 22, bookC.x() - 52, bookC.y() + 24, bookC.x() - 68,
                          bookC.y() + 32);
            cover.lineTo(bookC.x() - 68, bookC.y() + 2);
            cover.lineTo(bookC.x() + 68, bookC.y() + 2);
            cover.lineTo(bookC.x() + 68, bookC.y() + 32);
            cover.cubicTo(bookC.x() + 52, bookC.y() + 24, bookC.x() + 24, bookC.y() + 22, bookC.x(), bookC.y() + 34);
            cover.closeSubpath();
            p.setPen(QPen(QColor(10, 40, 120), 2));
            QLinearGradient cg(0, bookC.y(), 0, bookC.y() + 34);
            cg.setColorAt(0, QColor(40, 110, 230));
            cg.setColorAt(1, QColor(15, 50, 160));
            p.setBrush(cg);
            p.drawPath(cover);
            for (int side : {-1, 1}) {
                QLinearGradient pgG(bookC.x(), 0, bookC.x() + side * 62, 0);
                pgG.setColorAt(0, QColor(225, 220, 205));
                pgG.setColorAt(0.3, QColor(255, 253, 244));
                pgG.setColorAt(1, QColor(245, 240, 225));
                p.setPen(QPen(QColor(120, 110, 90), 1.4));
                p.setBrush(pgG);
                p.drawPath(page(side));
                p.setPen(QPen(QColor(160, 175, 205), 1.6, Qt::SolidLine, Qt::RoundCap));
                for (int l = 0; l < 3; ++l) {
                    double y = bookC.y() + 6 + l * 6;
                    p.drawLine(QPointF(bookC.x() + side * 12, y + 1), QPointF(bookC.x() + side * 50, y - 2));
                }
            }
            // The star, with a few sparkles around it.
            QPainterPath star;
            const QPointF sc(180, 38);
            for (int i = 0; i < 10; ++i) {
                double a = -kPi / 2 + i * kPi / 5;
                double r = (i % 2 == 0) ? 27 : 12;
                QPointF q = sc + QPointF(std::cos(a) * r, std::sin(a) * r);
                i == 0 ? star.moveTo(q) : star.lineTo(q);
            }
            star.closeSubpath();
            glow(p, sc, 40, QColor(255, 255, 200, 200));
            QRadialGradient sg(sc + QPointF(-6, -8), 32);
            sg.setColorAt(0, QColor(255, 252, 190));
            sg.setColorAt(0.5, QColor(255, 214, 0));
            sg.setColorAt(1, QColor(245, 150, 0));
            p.setPen(QPen(QColor(170, 90, 0), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(sg);
            p.drawPath(star);
            p.setPen(QPen(QColor(255, 120, 0), 2.2, Qt::SolidLine, Qt::RoundCap));
            for (auto [x, y, s] :
                 {std::tuple{128.0, 30.0, 6.0}, {232.0, 26.0, 7.0}, {222.0, 58.0, 4.0}, {140.0, 58.0, 4.0}}) {
                p.drawLine(QPointF(x - s, y), QPointF(x + s, y));
                p.drawLine(QPointF(x, y - s), QPointF(x, y + s));
            }

            // The word itself: each letter its own bright colour, white rim, soft shadow.
            const QString word = QStringLiteral("ZENTIX");
            const QColor cols[6] = {QColor(230, 30, 40), QColor(255, 140, 0),  QColor(20, 170, 60),
                                    QColor(0, 120, 230), QColor(150, 60, 200), QColor(230, 30, 130)};
            QFont f = boldFont(74, QStringLiteral("DejaVu Sans"));
            f.setLetterSpacing(QFont::AbsoluteSpacing, 1);
            QPainterPath all;
            all.addText(0, 0, f, word);
            const QRectF bb = all.boundingRect();
            const QPointF off = QPointF(180, 150) - bb.center();
            blurredLayer(p, 360, 204, 4, [&](QPainter &q) {
                q.setPen(QPen(QColor(0, 0, 0, 110), 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
                q.setBrush(QColor(0, 0, 0, 110));
                q.drawPath(all.translated(off + QPointF(3, 4)));
            });
            QPainterPath pathW = all.translated(off);
            p.setPen(QPen(Qt::white, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::white);
            p.drawPath(pathW);
            p.setPen(QPen(QColor(60, 60, 80), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPath(pathW);
            double x = 0;
            QFontMetricsF fm(f);
            for (int i = 0; i < word.size(); ++i) {
                QPainterPath l;
                l.addText(x, 0, f, word.mid(i, 1));
                x += fm.horizontalAdvance(word.at(i)) + 1;
                l.translate(off);
                QRectF lb = l.boundingRect();
                QLinearGradient lg(lb.topLeft(), lb.bottomLeft());
                lg.setColorAt(0, lighter(cols[i], 0.35));
                lg.setColorAt(0.55, cols[i]);
                lg.setColorAt(1, darker(cols[i], 0.2));
                p.setPen(Qt::NoPen);
                p.setBrush(lg);
                p.drawPath(l);
                p.save();
                p.setClipPath(l);
                p.setBrush(QColor(255, 255, 255, 70));
                p.drawRect(QRectF(lb.left(), lb.top(), lb.width(), lb.height() * 0.42));
                p.restore();
            }
            QFont tf = boldFont(15);
            QPainterPath tag = textPath(QStringLiteral("educatieve software"), tf, QPointF(180, 193));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(40, 60, 130));
            p.drawPath(tag);
        },
        scale);
}

namespace {
// The hand's outline through the middle of its outline pixels at scale 1,
// going round from the tip of the index finger, and the lines inside it.
const QPolygonF kHandOutline{
    {11.5, 6.5},  {12.5, 5.5},  {14.5, 5.5},  {15.5, 6.5},  {15.5, 11.5}, {18.5, 11.5}, {19.5, 12.5}, {19.5, 13.5},
    {21.5, 13.5}, {23.5, 14.5}, {23.5, 15.5}, {25.5, 15.5}, {27.5, 17.5}, {27.5, 23.5}, {26.5, 24.5}, {26.5, 25.5},
    {25.5, 26.5}, {25.5, 27.5}, {24.5, 28.5}, {24.5, 29.5}, {10.5, 29.5}, {10.5, 28.5}, {9.5, 27.5},  {9.5, 26.5},
    {8.5, 25.5},  {8.5, 24.5},  {2.5, 18.5},  {2.5, 17.5},  {3.5, 16.5},  {4.5, 16.5},  {10.5, 22.5}, {11.5, 21.5},
};
const QLineF kHandLines[] = {{15.5, 11.5, 15.5, 16.5}, {19.5, 13.5, 19.5, 16.5}, {23.5, 15.5, 23.5, 16.5}};
const QRectF kHandCuff(10.5, 29.5, 14, 2);

// The hand drawn as lines one pixel wide along its outline, at `scale`.
QImage smoothHand(int scale)
{
    QImage img(32 * scale, 32 * scale, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    p.setPen(QPen(Qt::black, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPolygon(kHandOutline);
    p.drawRect(kHandCuff);
    for (const QLineF &line : kHandLines)
        p.drawLine(line);
    return img;
}
} // namespace

QImage handCursor(int scale)
{
    if (scale != 1)
        return smoothHand(scale);
    // '#' outline, '.' white, ' ' transparent. The tip of the index finger,
    // the hot spot, is the outline pixel at column 13 of row 5.
    static const char *rows[32] = {
        "                                ", "                                ", "                                ",
        "                                ", "                                ", "            ###                 ",
        "           #...#                ", "           #...#                ", "           #...#                ",
        "           #...#                ", "           #...#                ", "           #...####             ",
        "           #...#...#            ", "           #...#...###          ", "           #...#...#...#        ",
        "           #...#...#...###      ", "   ##      #...#...#...#..#     ", "  #..#     #...............#    ",
        "  #...#    #...............#    ", "   #...#   #...............#    ", "    #...#  #...............#    ",
        "     #...# #...............#    ", "      #...##...............#    ", "       #...................#    ",
        "        #.................#     ", "        #.................#     ", "         #...............#      ",
        "         #...............#      ", "          #.............#       ", "          ###############       ",
        "          #.............#       ", "          ###############       ",
    };
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            char c = rows[y][x];
            if (c == '#')
                img.setPixel(x, y, qRgba(0, 0, 0, 255));
            else if (c == '.')
                img.setPixel(x, y, qRgba(255, 255, 255, 255));
        }
    return img;
}

QImage farewellGradient()
{
    const int w = 850, h = 580;
    const int top[3] = {138, 185, 242}, bottom[3] = {224, 244, 252};
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        int c[3];
        for (int k = 0; k < 3; ++k)
            c[k] = int(std::lround(top[k] + double(bottom[k] - top[k]) * y / (h - 1)));
        QRgb *row = reinterpret_cast<QRgb *>(img.scanLine(y));
        std::fill(row, row + w, qRgb(c[0], c[1], c[2]));
    }
    return img;
}

} // namespace art

namespace art {

QImage iconSpeak(int scale)
{
    // A loudspeaker on a yellow disc, the colour of "Juist ?", with red waves:
    // unlike the grey music icon, it speaks the word it stands beside.
    return render(
        40, 40, 2,
        [](QPainter &p) {
            p.fillRect(QRectF(0, 0, 40, 40), kScreenGrey);
            p.setPen(QPen(QColor(120, 100, 0), 1.2));
            QRadialGradient disc(QPointF(15, 13), 24);
            disc.setColorAt(0, QColor(255, 255, 170));
            disc.setColorAt(1, QColor(245, 205, 0));
            p.setBrush(disc);
            p.drawEllipse(QRectF(1.5, 1.5, 37, 37));
            QPainterPath speaker;
            speaker.addRect(QRectF(8, 15, 6, 10));
            speaker.moveTo(14, 15);
            speaker.lineTo(22, 8);
            speaker.lineTo(22, 32);
            speaker.lineTo(14, 25);
            speaker.closeSubpath();
            p.setPen(QPen(QColor(20, 20, 30), 1.2));
            p.setBrush(QColor(40, 44, 60));
            p.drawPath(speaker.simplified());
            p.setBrush(Qt::NoBrush);
            for (int i = 0; i < 2; ++i) {
                const double r = 5.0 + i * 5.0;
                p.setPen(QPen(QColor(200, 0, 0), 2.4, Qt::SolidLine, Qt::RoundCap));
                p.drawArc(QRectF(22 - r, 20 - r, 2 * r, 2 * r), -50 * 16, 100 * 16);
            }
        },
        scale);
}

} // namespace art
