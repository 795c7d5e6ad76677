#include "app/frmeinde.h"
#include "exercise/game.h"
#include "help/frmhelp.h"
#include "appfolder.h"
#include "fakes.h"
#include "largescreen.h"
#include "scores/frmscores1.h"
#include "scores/scorefile.h"
#include "forms/pictures.h"
#include "desktop/scale.h"
#include "desktop/screenscale.h"
#include "forms/widgets.h"
#include "forms/layout.h"

#include <QApplication>
#include <QScreen>
#include <QDir>
#include <QImageReader>
#include <QListWidget>
#include <QPushButton>
#include <QScopedPointer>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

// Every window of this test is drawn at factor 2, set before the first window
// exists, as the program sets its factor; a whole factor keeps the expected
// device pixels exact.
namespace {

constexpr double Factor = 2;

QImage shot(QWidget *widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The number of logical rows of `image` whose two device rows differ: zero for
// a picture drawn at one pixel and magnified.
int splitRows(const QImage &image, int x, int fromRow, int toRow)
{
    int split = 0;
    for (int y = fromRow; y < toRow; ++y)
        split += image.pixel(x, 2 * y) != image.pixel(x, 2 * y + 1);
    return split;
}

} // namespace

class TestScaledWindows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void windowKeepsItsLayoutInLogicalPixels();
    void picturesReadTheirDoubleSize_data();
    void picturesReadTheirDoubleSize();
    void pictureControlReadsAtItsScreensRatio();
    void dataPicturesReadTheirDoubleSize_data();
    void dataPicturesReadTheirDoubleSize();
    void pictureIsDrawnFromItsOwnPixels_data();
    void pictureIsDrawnFromItsOwnPixels();
    void cursorAtTheDeviceSize_data();
    void cursorAtTheDeviceSize();
    void helpCrawlAtTheDeviceResolution();
    void farewellGradientAtTheDeviceResolution();
};

void TestScaledWindows::initTestCase()
{
    QCOMPARE(qApp->devicePixelRatio(), Factor);
}

void TestScaledWindows::windowKeepsItsLayoutInLogicalPixels()
{
    AppFolder folder;
    FakeServices fakes;
    const scores::ScoreFile file(folder.path(), QString());
    QScopedPointer<frmScores1> window(new frmScores1(fakes.services, file));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.data()));

    // The layout's twips give the same logical pixels as at factor 1 ...
    QCOMPARE(window->size(), QSize(429, 287));
    QCOMPARE(ui::control<QPushButton>(window.data(), "cmdSluiten")->geometry(), QRect(216, 240, 97, 39));
    QCOMPARE(ui::control<QListWidget>(window.data(), "lstScores")->mapTo(window.data(), QPoint()), QPoint(16, 40));
    // ... and twice as many device pixels: the list's pale yellow starts at
    // device pixel 32, where it starts at pixel 16 at factor 1.
    const QImage image = shot(window.data());
    QCOMPARE(image.size(), QSize(858, 574));
    const QRgb yellow = qRgb(255, 255, 192), grey = qRgb(224, 224, 224);
    QCOMPARE(image.pixel(40, 200), yellow);
    QCOMPARE(image.pixel(20, 200), grey);
    QCOMPARE(image.pixel(2 * (16 + 393) - 8, 200), yellow);
    QCOMPARE(image.pixel(2 * (16 + 393) + 8, 200), grey);
}

void TestScaledWindows::picturesReadTheirDoubleSize_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<qreal>("pictureRatio");

    QTest::newRow("ratio 2") << 2.0 << QSize(84, 84) << 2.0;
    QTest::newRow("ratio 1.5") << 1.5 << QSize(84, 84) << 2.0;
    QTest::newRow("ratio 1") << 1.0 << QSize(42, 42) << 1.0;
}

void TestScaledWindows::picturesReadTheirDoubleSize()
{
    QFETCH(qreal, ratio);
    QFETCH(QSize, pixels);
    QFETCH(qreal, pictureRatio);

    const QPixmap picture = ui::loadPicture(u":/info.png"_s, ratio);
    QCOMPARE(picture.size(), pixels);
    QCOMPARE(picture.devicePixelRatio(), pictureRatio);
}

void TestScaledWindows::pictureControlReadsAtItsScreensRatio()
{
    // An image control reads its picture when it is first asked, at its screen's ratio.
    ui::Picture control;
    control.setPictureFile(u":/info.png"_s);
    QCOMPARE(control.picture().size(), ui::loadPicture(u":/info.png"_s, Factor).size());
    QCOMPARE(control.picture().devicePixelRatio(), Factor);
}

void TestScaledWindows::dataPicturesReadTheirDoubleSize_data()
{
    QTest::addColumn<QString>("doubleSize"); // "file", "none" or "folder"
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QString>("expected"); // the file read, or empty for none

    const QString small = u"Beeld/bloem1.jpg"_s, big = u"Beeld/bloem1@2x.jpg"_s;
    QTest::newRow("ratio 2, double size there") << u"file"_s << 2.0 << big;
    QTest::newRow("ratio 1.73, double size there") << u"file"_s << 1.73 << big;
    QTest::newRow("ratio 1, double size there") << u"file"_s << 1.0 << small;
    QTest::newRow("ratio 2, no double size") << u"none"_s << 2.0 << small;
    QTest::newRow("ratio 2, a folder in its place") << u"folder"_s << 2.0 << small;
}

void TestScaledWindows::dataPicturesReadTheirDoubleSize()
{
    QFETCH(QString, doubleSize);
    QFETCH(qreal, ratio);
    QFETCH(QString, expected);

    AppFolder folder;
    folder.copyShipped(u"Beeld/bloem1.jpg"_s);
    if (doubleSize == u"file"_s)
        folder.copyShipped(u"Beeld/bloem1@2x.jpg"_s);
    else if (doubleSize == u"folder"_s)
        QVERIFY(QDir(folder.path()).mkpath(u"Beeld/bloem1@2x.jpg"_s));

    // As the slideshow shows it: 471 x 509 pixels inside img01's border.
    const QSize shown(471, 509);
    const QPixmap picture = ui::readPicture(folder.file(u"Beeld/bloem1.jpg"_s), shown, ratio);
    QImageReader reader(sourceFile(expected));
    reader.setScaledSize(shown * ratio);
    QImage read = reader.read().convertToFormat(QImage::Format_RGB32);
    read.setDevicePixelRatio(ratio);
    QCOMPARE(picture.devicePixelRatio(), ratio);
    QCOMPARE(picture.toImage().convertToFormat(QImage::Format_RGB32), read);
}

void TestScaledWindows::pictureIsDrawnFromItsOwnPixels_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<bool>("stretch");

    QTest::newRow("icon at its own size") << u":/info.png"_s << QSize(42, 42) << false;
    QTest::newRow("face at its own size") << u":/goed.png"_s << QSize(32, 32) << false;
    QTest::newRow("arrow squeezed into its box") << u":/pijllinks.gif"_s << QSize(67, 73) << true;
}

void TestScaledWindows::pictureIsDrawnFromItsOwnPixels()
{
    QFETCH(QString, file);
    QFETCH(QSize, box);
    QFETCH(bool, stretch);

    ui::Picture control;
    control.setStretch(stretch);
    control.resize(box);
    control.setPictureFile(file);

    // At factor 2 each device pixel comes from the double-size picture, one for
    // one or scaled smoothly into the box, never from the small one magnified.
    const QImage big = QImage(ui::doubleSizeName(file)).convertToFormat(QImage::Format_RGB32);
    const QImage expected = stretch ? big.scaled(box * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation) : big;
    QCOMPARE(shot(&control), expected);
}

void TestScaledWindows::cursorAtTheDeviceSize_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<QPoint>("hotSpot");

    QTest::newRow("factor 1") << u":/hand.png"_s << 1.0 << QSize(32, 32) << QPoint(13, 5);
    QTest::newRow("factor 2") << u":/hand.png"_s << 2.0 << QSize(64, 64) << QPoint(26, 10);
    QTest::newRow("factor 1.5") << u":/hand.png"_s << 1.5 << QSize(48, 48) << QPoint(20, 8);
    QTest::newRow("factor 3.46") << u":/hand.png"_s << 3.46 << QSize(111, 111) << QPoint(45, 17);
}

void TestScaledWindows::cursorAtTheDeviceSize()
{
    QFETCH(QString, file);
    QFETCH(qreal, ratio);
    QFETCH(QSize, pixels);
    QFETCH(QPoint, hotSpot);

    const QCursor cursor = ui::cursorFor(ui::loadPicture(file, ratio), QPoint(13, 5), ratio);
    QCOMPARE(cursor.pixmap().size(), pixels);
    QCOMPARE(cursor.pixmap().devicePixelRatio(), 1.0);
    QCOMPARE(cursor.hotSpot(), hotSpot);
}

void TestScaledWindows::helpCrawlAtTheDeviceResolution()
{
    AppFolder folder;
    folder.write(u"Data/Help.txt"_s, "MMMM\r\n");
    FakeServices fakes;
    fakes.folders.appDir = folder.path();
    QScopedPointer<help::frmHelp> window(new help::frmHelp(fakes.services));
    QCOMPARE(window->size(), QSize(561, 328));

    window->tmrVeld_Timer();
    const QImage gradient = shot(window->findChild<QWidget *>(u"picEinde"_s));
    QCOMPARE(gradient.size(), QSize(1122, 562));
    // Inside the 2-pixel border: full blue at the top, as at factor 1, and the
    // bands finer than the pixels of factor 1.
    QCOMPARE(gradient.pixel(100, 4), qRgb(0, 0, 255));
    QCOMPARE(gradient.pixel(100, 5), qRgb(0, 0, 254));
    QVERIFY(qBlue(gradient.pixel(100, 2 * 278)) <= 2);
    QVERIFY(splitRows(gradient, 100, 2, 279) > 100);

    // Tick 196 draws the line with its top at 100 logical pixels: the colour of
    // that height, within its 18-pixel row, drawn at the device resolution.
    for (int i = 1; i < 196; ++i)
        window->tmrVeld_Timer();
    const QImage image = shot(window->findChild<QWidget *>(u"picEinde"_s));
    int textPixels = 0, outside = 0, bright = 0;
    for (int y = 4; y < image.height() - 4; ++y) {
        for (int x = 4; x < image.width() - 4; ++x) {
            if (image.pixel(x, y) == gradient.pixel(x, y))
                continue;
            const int logicalTop = y / 2 - 2;
            if (logicalTop < 100 || logicalTop >= 118)
                ++outside;
            ++textPixels;
            bright = std::max(bright, qRed(image.pixel(x, y)));
        }
    }
    QVERIFY(textPixels > 100);
    QCOMPARE(outside, 0);
    QCOMPARE(bright, 109); // (109, 109, 255) at height 100
    // The gradient is even across: two device pixels of one logical pixel that
    // differ side by side show text drawn at the device resolution.
    int split = 0;
    for (int y = 2 * 102; y < 2 * 120; ++y)
        for (int x = 4; x + 1 < image.width() - 4; x += 2)
            split += image.pixel(x, y) != image.pixel(x + 1, y);
    QVERIFY2(split > 100, "the text is magnified from single pixels");
}

void TestScaledWindows::farewellGradientAtTheDeviceResolution()
{
    AppFolder folder;
    FakeServices fakes;
    fakes.folders.appDir = folder.path();
    exercise::Player player;
    QScopedPointer<frmEinde> farewell(new frmEinde(fakes.services, player));
    farewell->findChild<QTimer *>(QStringLiteral("Timer1"))->stop();
    const QImage image = shot(farewell.data());

    // The 850 x 580 gradient fills the whole window, from its top colour to
    // its bottom colour, even across, rising evenly and in finer steps than
    // its 580 rows.
    const int bottom = image.height() - 1;
    QCOMPARE(image.width(), 2 * farewell->width());
    QCOMPARE(image.pixel(2, 0), qRgb(138, 185, 242));
    QCOMPARE(image.pixel(2, bottom), qRgb(224, 244, 252));
    QCOMPARE(image.pixel(image.width() - 1, 600), image.pixel(2, 600));
    QCOMPARE(image.pixel(image.width() - 1, bottom), qRgb(224, 244, 252));
    for (int y = 1; y <= bottom; ++y) {
        const QRgb above = image.pixel(2, y - 1), here = image.pixel(2, y);
        QVERIFY(qRed(here) >= qRed(above) && qGreen(here) >= qGreen(above) && qBlue(here) >= qBlue(above));
    }
    QVERIFY(splitRows(image, 2, 0, 580) > 50);
}

int main(int argc, char *argv[])
{
    // Qt takes a factor only as it starts, as the program gives it.
    // A screen on which the main screen fits at the factor.
    const auto screen = useLargeOffscreenScreen(QSize(2560, 1440));
    const std::unique_ptr<QApplication> app = ui::makeScaledApplication(argc, argv, Factor, false);
    if (!qFuzzyCompare(QGuiApplication::primaryScreen()->devicePixelRatio(), Factor))
        qFatal("drawn at %g, not at %g", QGuiApplication::primaryScreen()->devicePixelRatio(), Factor);
    TestScaledWindows test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_scaledwindows.moc"
