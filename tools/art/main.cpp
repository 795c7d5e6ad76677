// quelp-art: draws every picture of Quelp and writes it into a source tree.
// Usage: quelp-art <repo-root>

#include "art.h"
#include "gif.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImageWriter>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

int failures = 0;

void report(const QString &path, const QImage &img)
{
    std::printf("%-28s %4d x %-4d %8lld bytes\n", qPrintable(QDir(".").relativeFilePath(path)), img.width(),
                img.height(), static_cast<long long>(QFileInfo(path).size()));
}

// Reads the file back with Qt's own readers, as the program will.
void check(const QString &path, QSize expected)
{
    QImage back(path);
    if (back.isNull() || back.size() != expected) {
        std::fprintf(stderr, "error: %s does not read back as %dx%d\n", qPrintable(path), expected.width(),
                     expected.height());
        ++failures;
    }
}

void save(const QImage &img, const QString &path, const char *format, int quality = -1)
{
    {
        // The writer closes its file when it goes out of scope.
        QImageWriter w(path, format);
        if (quality >= 0)
            w.setQuality(quality);
        if (!w.write(img)) {
            std::fprintf(stderr, "error: cannot write %s: %s\n", qPrintable(path), qPrintable(w.errorString()));
            ++failures;
            return;
        }
    }
    check(path, img.size());
    report(path, img);
}

void saveGif(const QImage &img, const QString &path, const std::vector<QRgb> &exact, bool dither)
{
    if (!writeGif(img, path, exact, dither)) {
        std::fprintf(stderr, "error: cannot write %s\n", qPrintable(path));
        ++failures;
        return;
    }
    check(path, img.size());
    // A broken encoder shows up as garbage, far from the picture it was given;
    // reserved colours must come back exactly.
    QImage back = QImage(path).convertToFormat(QImage::Format_RGB32);
    QImage src = img.convertToFormat(QImage::Format_RGB32);
    if (back.size() == src.size()) {
        double diff = 0;
        for (int y = 0; y < src.height(); ++y)
            for (int x = 0; x < src.width(); ++x) {
                QRgb a = src.pixel(x, y), b = back.pixel(x, y);
                diff += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
                if (std::find(exact.begin(), exact.end(), a | 0xff000000u) != exact.end() &&
                    (a | 0xff000000u) != (b | 0xff000000u)) {
                    std::fprintf(stderr, "error: %s lost colour %06x at %d,%d\n", qPrintable(path), a & 0xffffff, x, y);
                    ++failures;
                    return;
                }
            }
        diff /= 3.0 * src.width() * src.height();
        if (diff > 8) {
            std::fprintf(stderr, "error: %s reads back too far from its picture (%.1f)\n", qPrintable(path), diff);
            ++failures;
        }
    }
    report(path, img);
}

// The double-size variants ("name@2x.ext"), which the program reads on screens
// of more than one device pixel a pixel: each picture drawn again at twice the
// resolution. The farewell gradient needs none; the program draws it smoothly.
void writeDoubleSize(QRgb grey)
{
    const int scale = 2;
    for (int i = 1; i <= 15; ++i)
        save(art::flower(i, scale), QString("Beeld/bloem%1@2x.jpg").arg(i), "jpg", 90);
    saveGif(art::children(scale), "Beeld/kinderen@2x.gif", {}, true);

    save(art::iconInfo(scale), "resources/info@2x.png", "png");
    save(art::iconMusic(scale), "resources/muziek@2x.png", "png");
    save(art::iconMusicChoice(scale), "resources/muziek2@2x.png", "png");
    save(art::iconHelp(scale), "resources/help@2x.png", "png");
    save(art::iconSettings(scale), "resources/instellen@2x.png", "png");
    save(art::iconClose(scale), "resources/sluiten@2x.png", "png");
    save(art::iconSpeak(scale), "resources/spreek@2x.png", "png");
    saveGif(art::arrow(false, scale), "resources/pijllinks@2x.gif", {grey}, false);
    saveGif(art::arrow(true, scale), "resources/pijlrechts@2x.gif", {grey}, false);
    save(art::faceRight(scale), "resources/goed@2x.png", "png");
    save(art::faceWrong(scale), "resources/fout@2x.png", "png");
    save(art::logo(scale), "resources/zentix@2x.png", "png");
    save(art::handCursor(scale), "resources/hand@2x.png", "png");
}

} // namespace

int main(int argc, char **argv)
{
    // Fonts need a GUI application object; no window is ever shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: quelp-art <repo-root>\n");
        return 2;
    }
    QDir root(QString::fromLocal8Bit(argv[1]));
    if (!root.exists() || !root.mkpath("Beeld") || !root.mkpath("resources") || !root.mkpath("packaging/icons")) {
        std::fprintf(stderr, "error: cannot use %s\n", argv[1]);
        return 2;
    }
    // A missing font would fall back silently and change the logo and icons.
    for (const char *family : {"Liberation Sans", "DejaVu Sans"}) {
        if (!QFontDatabase::families().contains(QString::fromLatin1(family))) {
            std::fprintf(stderr, "error: font %s is not installed\n", family);
            return 2;
        }
    }
    QDir::setCurrent(root.absolutePath());
    const QRgb grey = qRgb(224, 224, 224);

    for (int i = 1; i <= 15; ++i)
        save(art::flower(i), QString("Beeld/bloem%1.jpg").arg(i), "jpg", 90);
    saveGif(art::children(), "Beeld/kinderen.gif", {}, true);

    save(art::iconInfo(), "resources/info.png", "png");
    save(art::iconMusic(), "resources/muziek.png", "png");
    save(art::iconMusicChoice(), "resources/muziek2.png", "png");
    save(art::iconHelp(), "resources/help.png", "png");
    save(art::iconSettings(), "resources/instellen.png", "png");
    save(art::iconClose(), "resources/sluiten.png", "png");
    save(art::iconSpeak(), "resources/spreek.png", "png");
    saveGif(art::arrow(false), "resources/pijllinks.gif", {grey}, false);
    saveGif(art::arrow(true), "resources/pijlrechts.gif", {grey}, false);
    save(art::faceRight(), "resources/goed.png", "png");
    save(art::faceWrong(), "resources/fout.png", "png");
    save(art::logo(), "resources/zentix.png", "png");
    save(art::handCursor(), "resources/hand.png", "png");
    save(art::farewellGradient(), "resources/verloop.png", "png");
    for (int size : {48, 64, 128, 256})
        save(art::appIcon(size), QString("packaging/icons/quelp-%1.png").arg(size), "png");
    writeDoubleSize(grey);

    return failures == 0 ? 0 : 1;
}
