/*
 * Drives the help window tick by tick and checks what it draws, where it stands, and when it
 * restarts and closes. A test makes a Fixture, opens a window on it directly or through
 * HelpWindows, and calls the timer's handler by hand. Text is found by comparing a frame with the
 * one after the first tick, when the gradient shows and no line has come in yet. The tick counts
 * are exact because the window's own timer fires only from an event loop. The Fixture must outlive
 * the window, which reads the help text again at each restart.
 */
#include "help/frmhelp.h"
#include "help/helpwindows.h"
#include "appfolder.h"
#include "fakes.h"
#include "windows.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QScopedPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

using help::frmHelp;
using help::HelpWindows;
using namespace Qt::StringLiterals;

namespace {

// The help window's parts, found by the names they carry.
QWidget *picEinde(const QWidget &window)
{
    return control(window, QStringLiteral("picEinde"));
}

QPushButton *cmdEinde(const QWidget &window)
{
    return control<QPushButton>(window, QStringLiteral("cmdEinde"));
}

QTimer *tmrVeld(const QWidget &window)
{
    return control<QTimer>(window, QStringLiteral("tmrVeld"));
}

// The drawing surface is picEinde without its border of two pixels on each side: 561 - 4 by 281 -
// 4.
constexpr int W = 557;
constexpr int H = 277;
// A place on the screen for a window without an owner; with an owner it is counted from the corner
// of the owner's frame.
const QPoint OpeningPlace(200, 160);

// An application folder with the given help text, and the services that point at it.
struct Fixture {
    explicit Fixture(const QByteArray &help)
    {
        app.write(u"Data/Help.txt"_s, help);
        fakes.folders.appDir = app.path();
    }
    // Writes no help file at all. That is not the same as passing an empty text, which makes an
    // empty file: emptyFileNeverRestarts and opensWithoutHelpText expect different behaviour for
    // the two.
    Fixture() { fakes.folders.appDir = app.path(); }

    // The tests declare their Fixture before the window, so that the window is destroyed first and
    // folder and services are still there while it exists.
    AppFolder app;
    FakeServices fakes;
};

// The last line gets its CR LF too, which adds no extra line: helpText(40) is a text of exactly 40
// lines.
QByteArray helpText(int lines, const QByteArray &line = "MMMM")
{
    QByteArray bytes;
    for (int i = 0; i < lines; ++i)
        bytes += line + "\r\n";
    return bytes;
}

// Calls the handler directly instead of waiting for the timer. A pass of 322 ticks would take over
// 32 seconds at the real interval of 100 ms. It also works when the timer has been stopped.
void tick(frmHelp &window, int times = 1)
{
    for (int i = 0; i < times; ++i)
        window.tmrVeld_Timer();
}

// What picEinde shows inside its border.
QImage frame(frmHelp &window)
{
    // Grabbing renders the widget even when the window was never shown, so some tests leave out
    // show(). RGB32 makes pixels opaque, which lets them be compared directly with qRgb values.
    const QImage shown = picEinde(window)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    return shown.copy(2, 2, W, H);
}

bool allBlack(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(0, 0, 0))
                return false;
    return true;
}

// The pixels of rows [top, top + 18) that differ from the bare gradient.
QList<QPoint> textPixels(const QImage &image, const QImage &gradient, int top)
{
    // The rows are limited to the surface, so a line that is partly outside gives the pixels still
    // in view: top -10 searches rows 0 to 7. A row wholly outside, such as top 288, gives an empty
    // list.
    QList<QPoint> found;
    for (int y = std::max(top, 0); y < std::min(top + 18, H); ++y)
        for (int x = 0; x < W; ++x)
            if (image.pixel(x, y) != gradient.pixel(x, y))
                found.append(QPoint(x, y));
    return found;
}

// The colour of a fully covered pixel of text: the one furthest from the gradient.
QRgb textColour(const QImage &image, const QImage &gradient, const QList<QPoint> &pixels)
{
    // Smoothed letter edges are a mix of text colour and gradient, so they lie nearer to the
    // gradient than a covered pixel does. Starting the distance at -1 makes the first pixel count
    // in any case. An empty list gives 0, which is transparent and so differs from qRgb(0, 0, 0).
    QRgb best = 0;
    int bestDistance = -1;
    for (const QPoint &p : pixels) {
        const QRgb c = image.pixel(p);
        const QRgb g = gradient.pixel(p);
        const int distance =
            std::abs(qRed(c) - qRed(g)) + std::abs(qGreen(c) - qGreen(g)) + std::abs(qBlue(c) - qBlue(g));
        if (distance > bestDistance) {
            bestDistance = distance;
            best = c;
        }
    }
    return best;
}

// Hidden windows count as well, so a window that was closed but not yet deleted is still seen.
int frmHelpsAlive()
{
    int count = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        count += qobject_cast<frmHelp *>(w) != nullptr;
    return count;
}

// A deferred delete normally waits for control to return to the event loop, which does not happen
// inside a test. This delivers the waiting deletes at once, for whatever object they were posted.
void deleteClosedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestFrmHelp : public QObject
{
    Q_OBJECT

private slots:
    void opensAsLaidOut();
    void gradientRows();
    void lineColourOnScreen_data();
    void lineColourOnScreen();
    void emptyLineLeavesAnEmptyRow();
    void linesAreCentredAndCutOnBothSides_data();
    void linesAreCentredAndCutOnBothSides();
    void passEndsAtTheWorkedTick_data();
    void passEndsAtTheWorkedTick();
    void everyByteValueDraws();
    void emptyFileNeverRestarts();
    void draggedWindowJumpsBackAtRestart();
    void opensWithoutHelpText_data();
    void opensWithoutHelpText();
    void helpTextGoneBeforeRestart();
    void threeWindowsClosedOneByOneAndAll();
    void cascadeStaysOnTheOwner_data();
    void cascadeStaysOnTheOwner();
    void cascadeLeavesTheIconsFree_data();
    void cascadeLeavesTheIconsFree();
    void closedWindowsAreDeleted();
};

void TestFrmHelp::opensAsLaidOut()
{
    Fixture f(helpText(1));
    QScopedPointer<frmHelp> window(new frmHelp(f.fakes.services));
    window->show();

    QCOMPARE(window->objectName(), u"frmHelp"_s);
    QCOMPARE(window->windowTitle(), u"   UITLEG  BIJ   QUELP"_s);
    QCOMPARE(window->size(), QSize(561, 328));
    QCOMPARE(window->pos(), OpeningPlace);
    QVERIFY(window->windowFlags().testFlag(Qt::Tool));
    // The title bar offers no close button, so closing is left to cmdEinde, which stays hidden
    // until the first pass through the text has ended.
    QVERIFY(!window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QCOMPARE(picEinde(*window)->geometry(), QRect(0, 0, 561, 281));
    QCOMPARE(cmdEinde(*window)->geometry(), QRect(248, 288, 81, 33));
    QCOMPARE(cmdEinde(*window)->text(), u"Sluiten"_s);
    QCOMPARE(cmdEinde(*window)->palette().color(QPalette::Button), QColor(0, 255, 255));
    QVERIFY(!cmdEinde(*window)->isVisible());
    QVERIFY(tmrVeld(*window)->isActive());
    QCOMPARE(tmrVeld(*window)->interval(), 100);
    // A coarse timer, Qt's default, may be off by five percent, which would make the text roll
    // unevenly.
    QCOMPARE(tmrVeld(*window)->timerType(), Qt::PreciseTimer);
    // Until the first tick the surface shows black.
    QVERIFY(allBlack(frame(*window)));
}

void TestFrmHelp::gradientRows()
{
    Fixture f(helpText(1));
    QScopedPointer<frmHelp> window(new frmHelp(f.fakes.services));
    tick(*window);
    const QImage gradient = frame(*window);

    // Row p shows the last band over it: band 3p + 1.
    const QList<std::pair<int, QRgb>> rows = {{0, qRgb(0, 0, 255)}, {138, qRgb(0, 0, 128)}, {276, qRgb(0, 0, 1)}};
    // Row 138 shows band 3 * 138 + 1 = 415, whose level is 128, and row 276 shows band 829 with
    // level 1. Every column is checked, as the gradient may vary from top to bottom only.
    for (const auto &[y, expected] : rows)
        for (int x = 0; x < W; ++x)
            QVERIFY2(gradient.pixel(x, y) == expected, qPrintable(u"row %1, column %2"_s.arg(y).arg(x)));
}

void TestFrmHelp::lineColourOnScreen_data()
{
    // Both outer heights leave part of the line outside the surface: at 270 its rows 270 to 276
    // are in view, and at -10 its rows 0 to 7.
    QTest::addColumn<int>("top");
    QTest::addColumn<QRgb>("colour");

    // The colours by height are the crawl's rules; here they reach the screen.
    QTest::newRow("270 white, coming in at the bottom") << 270 << qRgb(255, 255, 255);
    QTest::newRow("100") << 100 << qRgb(109, 109, 255);
    QTest::newRow("-10 black, leaving at the top") << -10 << qRgb(0, 0, 0);
}

void TestFrmHelp::lineColourOnScreen()
{
    QFETCH(int, top);
    QFETCH(QRgb, colour);

    Fixture f(helpText(1));
    QScopedPointer<frmHelp> window(new frmHelp(f.fakes.services));
    window->show();
    tick(*window);
    // Tick 1 puts the line at 295, below the last row 276, so this frame is the bare gradient.
    // That tick counts: for top 270 another 296 - 270 - 1 = 25 follow, making 26.
    const QImage gradient = frame(*window);

    // Tick t draws line 1 with its top at 296 - t.
    tick(*window, 296 - top - 1);
    const QImage image = frame(*window);
    const QList<QPoint> pixels = textPixels(image, gradient, top);
    // Without this check a line that was not drawn at all would reach the colour comparison with
    // an empty list.
    QVERIFY(pixels.size() > 10);
    QCOMPARE(textColour(image, gradient, pixels), colour);
    // Nothing of the line lies outside its row.
    QCOMPARE(textPixels(image, gradient, top - 18), QList<QPoint>());
    // The row below is searched for tops 100 and -10; for 270 it starts at 288, off the surface,
    // and is empty in any case. The row above is likewise off the surface for -10.
    QCOMPARE(textPixels(image, gradient, top + 18), QList<QPoint>());
}

void TestFrmHelp::emptyLineLeavesAnEmptyRow()
{
    // The text ends without a line break, yet "MMMM" after the empty line still counts as the
    // third line.
    Fixture f("MMMM\r\n\r\nMMMM");
    QScopedPointer<frmHelp> window(new frmHelp(f.fakes.services));
    tick(*window);
    const QImage gradient = frame(*window);
    tick(*window, 195); // tick 196: line 1 at 100

    const QImage image = frame(*window);
    QVERIFY(!textPixels(image, gradient, 100).isEmpty());
    QCOMPARE(textPixels(image, gradient, 118), QList<QPoint>());
    QVERIFY(!textPixels(image, gradient, 136).isEmpty());
}

void TestFrmHelp::linesAreCentredAndCutOnBothSides_data()
{
    // centredMarks asks whether the letters stand in the middle, reachesBothEdges whether the text
    // fills the width. A long row of letters alone has no marks to find the middle by, so the last
    // two rows set letters amid dots.
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("centredMarks");
    QTest::addColumn<bool>("reachesBothEdges");

    const QByteArray marks("MMMM");
    QTest::newRow("4 letters") << marks << true << false;
    QTest::newRow("45 letters") << QByteArray(45, 'M') << false << true;
    QTest::newRow("512 letters") << QByteArray(512, 'M') << false << true;
    QTest::newRow("513 letters") << QByteArray(513, 'M') << false << true;
    // A line far wider than the surface must still be drawn, and still be cut on both sides.
    QTest::newRow("3 million letters") << QByteArray(3'000'000, 'M') << false << true;
    QTest::newRow("letters amid 400 dots") << QByteArray(200, '.') + marks + QByteArray(200, '.') << true << true;
    QTest::newRow("letters amid 20000 dots") << QByteArray(10000, '.') + marks + QByteArray(10000, '.') << true << true;
}

void TestFrmHelp::linesAreCentredAndCutOnBothSides()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, centredMarks);
    QFETCH(bool, reachesBothEdges);

    Fixture f(line);
    QScopedPointer<frmHelp> window(new frmHelp(f.fakes.services));
    // No frame of the gradient is needed here: its red is 0 everywhere, while text at this height
    // has red 109, so any red marks text.
    tick(*window, 196); // line 1 at 100, drawn in (109, 109, 255) on blue
    const QImage image = frame(*window);

    // The columns with text in rows [from, to); the upper rows of the line hold
    // capitals only, no dots.
    const auto extent = [&image](int from, int to) {
        int left = W, right = -1;
        for (int y = from; y < to; ++y)
            for (int x = 0; x < W; ++x)
                if (qRed(image.pixel(x, y)) > 0) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return std::pair(left, right);
    };
    if (centredMarks) {
        const auto [left, right] = extent(100, 108);
        QCOMPARE_GT(left, 200);
        // With equal margins left + right is W - 1 = 556, for example 260 and 296. A difference of
        // 2 leaves room for a line that is one pixel off the middle.
        QCOMPARE_LE(std::abs(left + right - (W - 1)), 2);
    }
    if (reachesBothEdges) {
        // Between two letters or dots there are at most two columns free.
        const auto [left, right] = extent(100, 118);
        // The last column is 556, so a right end of 554 or more leaves at most two columns free,
        // as on the left.
        QCOMPARE_LE(left, 2);
        QCOMPARE_GE(right, W - 3);
    }
}

void TestFrmHelp::passEndsAtTheWorkedTick_data()
{
    // A pass over n lines ends at tick 18n + 304: 322 for one line and 1024 for forty. The second
    // pass takes one tick less, so its restart comes at 322 + 321 = 643 and at 1024 + 1023 = 2047.
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("restart");
    QTest::addColumn<int>("secondRestart");

    // The first pass starts at offset H, later ones at H - 1, one tick shorter.
    QTest::newRow("one line") << 1 << 322 << 643;
    QTest::newRow("forty lines") << 40 << 1024 << 2047;
}

void TestFrmHelp::passEndsAtTheWorkedTick()
{
    QFETCH(int, lines);
    QFETCH(int, restart);
    QFETCH(int, secondRestart);

    Fixture f(helpText(lines));
    QScopedPointer<frmHelp> window(new frmHelp(f.fakes.services));
    window->show();
    tick(*window);
    const QImage gradient = frame(*window);

    // Together with the tick above this makes restart - 1 ticks, the last moment before the pass
    // ends. The button must still be hidden then, and the surface must still be drawn.
    tick(*window, restart - 2);
    QVERIFY(!cmdEinde(*window)->isVisible());
    QVERIFY(!allBlack(frame(*window)));

    tick(*window); // the restart
    QVERIFY(cmdEinde(*window)->isVisible());
    QVERIFY(tmrVeld(*window)->isActive());
    // The restart tick clears the surface and draws nothing on it; the gradient comes back with
    // the next tick.
    QVERIFY(allBlack(frame(*window)));
    QCOMPARE(window->Verschuiving(), H - 1);

    tick(*window); // the gradient again, without text
    QCOMPARE(frame(*window), gradient);

    tick(*window, secondRestart - restart - 2);
    QVERIFY(!allBlack(frame(*window)));
    tick(*window);
    QVERIFY(allBlack(frame(*window)));
    // The button was shown at the first restart and must not be hidden again by later ones.
    QVERIFY(cmdEinde(*window)->isVisible());
    QVERIFY(tmrVeld(*window)->isActive());
}

void TestFrmHelp::everyByteValueDraws()
{
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    // LF and CR end lines, so the 256 bytes are three lines, then "MMMM".
    Fixture f(bytes + "\r\nMMMM\r\n");
    QScopedPointer<frmHelp> window(new frmHelp(f.fakes.services));
    window->show();
    QCOMPARE(window->AantalRegels(), 4);

    // Four lines end their pass at tick 18 * 4 + 304 = 376, so after 375 ticks the button is still
    // hidden. A byte that broke a line in two or swallowed a line end would move that moment.
    tick(*window, 18 * 4 + 303);
    QVERIFY(!cmdEinde(*window)->isVisible());
    tick(*window);
    QVERIFY(cmdEinde(*window)->isVisible());
}

void TestFrmHelp::emptyFileNeverRestarts()
{
    Fixture f(QByteArray{});
    QScopedPointer<frmHelp> window(new frmHelp(f.fakes.services));
    window->show();
    tick(*window);
    const QImage gradient = frame(*window);

    // Without lines the rule for other texts would give a restart at tick 304. The window must
    // pass that point and go on showing the gradient, with its button hidden.
    tick(*window, 5000);
    QCOMPARE(window->AantalRegels(), 0);
    QVERIFY(!cmdEinde(*window)->isVisible());
    QVERIFY(tmrVeld(*window)->isActive());
    QCOMPARE(frame(*window), gradient);
}

void TestFrmHelp::draggedWindowJumpsBackAtRestart()
{
    Fixture f(helpText(1));
    QScopedPointer<frmHelp> window(new frmHelp(f.fakes.services));
    window->show();
    window->move(500, 400);

    // One tick short of the restart at 322. Until then the window must stay where the user dragged
    // it, as only the restart puts it back.
    tick(*window, 321);
    QCOMPARE(window->pos(), QPoint(500, 400));
    tick(*window);
    QCOMPARE(window->pos(), OpeningPlace);
}

void TestFrmHelp::opensWithoutHelpText_data()
{
    QTest::addColumn<bool>("folderInItsPlace");

    QTest::newRow("missing") << false;
    QTest::newRow("a folder in its place") << true;
}

void TestFrmHelp::opensWithoutHelpText()
{
    QFETCH(bool, folderInItsPlace);

    Fixture f;
    // Writing a file inside Data/Help.txt makes that name a folder, so something exists there but
    // cannot be read as a file.
    if (folderInItsPlace)
        f.app.write(u"Data/Help.txt/inhoud"_s, "MMMM\r\n");
    QScopedPointer<frmHelp> window(new frmHelp(f.fakes.services));
    window->show();

    QCOMPARE(window->AantalRegels(), 0);
    // Without a text no pass can end and bring up the button, so it must be there from the start.
    // An existing but empty file is treated otherwise, as emptyFileNeverRestarts shows.
    QVERIFY(cmdEinde(*window)->isVisible());
    QVERIFY(tmrVeld(*window)->isActive());
    QCOMPARE(window->pos(), OpeningPlace);

    // After 200 ticks a first line would stand at 296 - 200 = 96, well in view, so text would be
    // noticed.
    tick(*window, 200);
    const QImage image = frame(*window);
    QCOMPARE(image.pixel(0, 0), qRgb(0, 0, 255));
    QCOMPARE(image.pixel(W - 1, H - 1), qRgb(0, 0, 1));
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            QVERIFY2(qRed(image.pixel(x, y)) == 0, "text where there is none");
}

void TestFrmHelp::helpTextGoneBeforeRestart()
{
    Fixture f(helpText(1));
    QScopedPointer<frmHelp> window(new frmHelp(f.fakes.services));
    window->show();
    tick(*window, 321);
    window->move(500, 400);
    // The running pass works from lines already read. The loss of the file shows only when the
    // restart at tick 322 reads it again.
    f.app.remove(u"Data/Help.txt"_s);

    tick(*window);
    // With the text gone the timer stops for good, but the window stays open, black and back in
    // its place, until the user closes it with the button.
    QVERIFY(!tmrVeld(*window)->isActive());
    QVERIFY(cmdEinde(*window)->isVisible());
    QVERIFY(allBlack(frame(*window)));
    QCOMPARE(window->pos(), OpeningPlace);

    QTest::mouseClick(cmdEinde(*window), Qt::LeftButton);
    QVERIFY(!window->isVisible());
}

void TestFrmHelp::threeWindowsClosedOneByOneAndAll()
{
    Fixture f(helpText(1));
    HelpWindows help(f.fakes.services);
    help.closeAll(); // none open: nothing happens
    QCOMPARE(help.windows(), QList<frmHelp *>());

    QWidget owner;
    owner.setGeometry(30, 20, 1200, 900);
    // The owner has to be shown first: its native window and its frame are used below as the
    // measure for the help windows.
    owner.show();
    // A QPointer turns null when its window is deleted, which is how the end of this test tells
    // closed from deleted.
    QPointer<frmHelp> first = help.open(&owner);
    QPointer<frmHelp> second = help.open(&owner);
    QPointer<frmHelp> third = help.open(&owner);
    QCOMPARE(help.windows(), (QList<frmHelp *>{first, second, third}));
    // The first at the layout's place counted from the owner's corner, each
    // next one a step up and right.
    int step = 0;
    for (frmHelp *window : help.windows()) {
        QVERIFY(window->isVisible());
        QVERIFY(window->isWindow());
        QCOMPARE(window->windowHandle()->transientParent(), owner.windowHandle());
        QCOMPARE(window->pos(), owner.frameGeometry().topLeft() + OpeningPlace + QPoint(24, -24) * step++);
        QVERIFY(tmrVeld(*window)->isActive());
    }

    // Only the second window is moved on, to its restart, because its button has to be visible
    // before it can be clicked.
    tick(*second, 322);
    QVERIFY(cmdEinde(*second)->isVisible());
    QTest::mouseClick(cmdEinde(*second), Qt::LeftButton);
    // The window may still be used here: closing hides it, stops its timer and takes it off the
    // list, while its deletion waits until deleteClosedWindows.
    QVERIFY(!second->isVisible());
    QVERIFY(!tmrVeld(*second)->isActive());
    QCOMPARE(help.windows(), (QList<frmHelp *>{first, third}));
    QVERIFY(first->isVisible() && third->isVisible());
    QVERIFY(tmrVeld(*first)->isActive() && tmrVeld(*third)->isActive());

    help.closeAll();
    QCOMPARE(help.windows(), QList<frmHelp *>());
    for (frmHelp *window : {first.data(), third.data()}) {
        QVERIFY(!window->isVisible());
        QVERIFY(!tmrVeld(*window)->isActive());
    }

    deleteClosedWindows();
    QVERIFY(!first && !second && !third);
    // Closing everything once more after the windows are deleted must not touch any of them.
    help.closeAll();
}

void TestFrmHelp::cascadeStaysOnTheOwner_data()
{
    // Each number in steps is the place expected for the next window opened: n steps of 24 pixels
    // right and 24 up from the first place.
    QTest::addColumn<QSize>("owner");
    QTest::addColumn<QList<int>>("steps");

    // A help window is 561 x 328 pixels; the first one reaches 761 x 488.
    QTest::newRow("the layout's desktop: room for one step right") << QSize(800, 575) << QList<int>{0, 1, 0, 1};
    // Step 6 has its top at 160 - 6 * 24 = 16. Step 7 would be at -8, above the owner, so the
    // cascade starts again at 0. On the 800 wide desktop it is the right side that ends it: step 1
    // reaches 785, step 2 would reach 809.
    QTest::newRow("a large window: up to the top") << QSize(1920, 1050) << QList<int>{0, 1, 2, 3, 4, 5, 6, 0};
    QTest::newRow("no room at all") << QSize(600, 400) << QList<int>{0, 0, 0};
}

void TestFrmHelp::cascadeStaysOnTheOwner()
{
    QFETCH(QSize, owner);
    QFETCH(QList<int>, steps);

    Fixture f(helpText(1));
    HelpWindows help(f.fakes.services);
    QWidget main;
    main.setGeometry(QRect(QPoint(), owner));
    main.show();
    const QPoint corner = main.frameGeometry().topLeft();
    for (int step : std::as_const(steps))
        QCOMPARE(help.open(&main)->pos(), corner + OpeningPlace + QPoint(24, -24) * step);

    // With none open the next one takes the first place again.
    help.closeAll();
    // The closed windows are not deleted yet at this point, and they must no longer count for the
    // cascade.
    QCOMPARE(help.open(&main)->pos(), corner + OpeningPlace);
    help.closeAll();
    deleteClosedWindows();
}

void TestFrmHelp::cascadeLeavesTheIconsFree_data()
{
    // The main screen on a 1920 x 1080 desktop at the factors the game
    // chooses there and at two others, in logical pixels, its play area in the corner.
    QTest::addColumn<QSize>("owner");
    // The widths are the desktop's 1920 divided by the factor and rounded: 1561 for 1.23 and 1110
    // for 1.73.
    QTest::newRow("factor 1") << QSize(1920, 1050);
    QTest::newRow("factor 1.23") << QSize(1561, 854);
    QTest::newRow("factor 1.73") << QSize(1110, 600);
    QTest::newRow("the layout's desktop") << QSize(800, 575);
}

void TestFrmHelp::cascadeLeavesTheIconsFree()
{
    QFETCH(QSize, owner);

    Fixture f(helpText(1));
    HelpWindows help(f.fakes.services);
    QWidget main;
    main.setGeometry(QRect(QPoint(), owner));
    // The row of icons under the play area, from "imgInfo" to "imgSluiten".
    QWidget info(&main), close(&main);
    info.setObjectName(QStringLiteral("imgInfo"));
    info.setGeometry(24, 504, 42, 42);
    close.setObjectName(QStringLiteral("imgSluiten"));
    close.setGeometry(264, 504, 42, 42);
    main.show();
    // QRect takes its second corner as the last pixel inside, hence the QPoint(1, 1). The
    // rectangle spans the whole row between the two icons, in the main window from (24, 504) to
    // (305, 545). A window at the first place ends at row 487, just above it.
    const QRect icons(info.mapToGlobal(QPoint()), close.mapToGlobal(QPoint(42, 42)) - QPoint(1, 1));
    for (int i = 0; i < HelpWindows::MaxOpen; ++i) {
        frmHelp *window = help.open(&main);
        const QRect place(window->pos(), window->size());
        const QString where = QStringLiteral("window %1 at %2,%3").arg(i).arg(place.x()).arg(place.y());
        QVERIFY2(!place.intersects(icons), qPrintable(where));
        // Each within the main window, but the first, which keeps its place whatever the room.
        QVERIFY2(main.frameGeometry().contains(place) ||
                     place.topLeft() == main.frameGeometry().topLeft() + OpeningPlace,
                 qPrintable(where));
    }
    help.closeAll();
    deleteClosedWindows();
}

void TestFrmHelp::closedWindowsAreDeleted()
{
    Fixture f(helpText(1));
    HelpWindows help(f.fakes.services);
    QWidget owner;
    // Even cycles close a window before its first tick, odd ones run it to its restart and click
    // the button, so both ways of closing are tested in turn.
    for (int cycle = 0; cycle < 200; ++cycle) {
        frmHelp *window = help.open(&owner);
        if (cycle % 2 == 0) {
            help.closeAll();
        } else {
            tick(*window, 322);
            QTest::mouseClick(cmdEinde(*window), Qt::LeftButton);
        }
        deleteClosedWindows();
        // The owner lives through all cycles, so a closed window that was kept until its owner's
        // end would be counted here.
        QCOMPARE(frmHelpsAlive(), 0);
    }
    QCOMPARE(help.windows(), QList<frmHelp *>());
}

// Widgets need a full QApplication, which this main function makes before the tests run.
QTEST_MAIN(TestFrmHelp)
#include "tst_frmhelp.moc"
