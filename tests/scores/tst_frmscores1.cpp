/*
 * Checks the top-10 window from the outside: the text of its rows, its frame and colours, and
 * which input it obeys. Each test builds a fresh Top10, writes a score file if it needs one, and
 * only then opens the window, because the rows are read at creation. The window is then inspected
 * through its named child controls, its grabbed pixels and the calls recorded by the fake screens.
 * A test ends by deleting the window itself or by pressing its button and waiting until the window
 * has deleted itself.
 */
#include "appfolder.h"
#include "fakes.h"
#include "scores/frmscores1.h"
#include "scores/scorefile.h"
#include "forms/layout.h"

#include <QFontInfo>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {

struct Top10 {
    // Declared before the score file, whose initialiser calls folder.path(): members are built in
    // the order of declaration.
    AppFolder folder;
    FakeServices fakes;

    // The top-10 beside the program, in Data/scores1.dat.
    scores::ScoreFile file{folder.path(), QString()};
    // The caller owns the returned window. The connection below captures this Top10 and lasts as
    // long as the window, so the Top10 must outlive it. A window that is not exposed in time gives
    // only a warning, and the test goes on.
    frmScores1 *open()
    {
        auto *window = new frmScores1(fakes.services, file);
        QObject::connect(window, &frmScores1::farewellAsked, [this] { fakes.screens.showFarewell(); });
        window->show();
        if (!QTest::qWaitForWindowExposed(window))
            qWarning("the top-10 window was not exposed");
        return window;
    }
};

// Builds a ten-row table with the first `filled` rows used, scores falling from 99: rows(2) starts
// with kind1 at 99 and kind2 at 98, both level 2, then eight empty rows. An empty row is exactly 8
// bytes long, so rows(0).mid(8) leaves nine of them to follow a handmade first row.
QByteArray rows(int filled)
{
    QByteArray bytes;
    for (int i = 1; i <= 10; ++i)
        bytes += i <= filled ? "\"kind" + QByteArray::number(i) + "\"," + QByteArray::number(100 - i) + ",2\r\n"
                             : QByteArray("\"\",0,0\r\n");
    return bytes;
}

} // namespace

class TestFrmScores1 : public QObject
{
    Q_OBJECT

private slots:
    void fillsItsListFromTheFileWhenCreated();
    void missingFileListsEmptyRows();
    void longNameIsNotCut();
    void windowFrame();
    void listIsDrawnNormallyButTakesNoInput();
    void enterPressesSluiten();
    void escapeAndCloseRequestsDoNotClose();
};

void TestFrmScores1::fillsItsListFromTheFileWhenCreated()
{
    Top10 t;
    t.folder.write(QStringLiteral("Data/scores1.dat"), QByteArray("\"vriendje\",12,1\r\n") + rows(0).mid(8));
    QPointer<frmScores1> window = t.open();
    QCOMPARE(ui::control<QListWidget>(window, "lstScores")->count(), 10);
    // Name and padding together fill 27 characters, here 8 + 19, so the score starts in the same
    // column as in an empty row with its 27 spaces.
    QCOMPARE(ui::control<QListWidget>(window, "lstScores")->item(0)->text(),
             QStringLiteral("1. vriendje") + QString(19, u' ') + QStringLiteral("12    1"));
    QCOMPARE(ui::control<QListWidget>(window, "lstScores")->item(9)->text(),
             QStringLiteral("10.") + QString(27, u' ') + QStringLiteral("0    0"));
    // Showing again does not read the file again.
    t.folder.write(QStringLiteral("Data/scores1.dat"), rows(10));
    // If showing read the file again, the first row would now be kind1.
    window->hide();
    window->show();
    QVERIFY(ui::control<QListWidget>(window, "lstScores")->item(0)->text().contains(QStringLiteral("vriendje")));
    delete window;
}

void TestFrmScores1::missingFileListsEmptyRows()
{
    Top10 t;
    QPointer<frmScores1> window = t.open();
    QCOMPARE(ui::control<QListWidget>(window, "lstScores")->count(), 10);
    // Stops before the tenth row, whose number "10." has no space after it and would not fit this
    // pattern.
    for (int i = 0; i < 9; ++i)
        QCOMPARE(ui::control<QListWidget>(window, "lstScores")->item(i)->text(),
                 QStringLiteral("%1. ").arg(i + 1) + QString(27, u' ') + QStringLiteral("0    0"));
    delete window;
}

void TestFrmScores1::longNameIsNotCut()
{
    Top10 t;
    t.folder.write(QStringLiteral("Data/scores1.dat"), "\"" + QByteArray(40, 'M') + "\",12,1\r\n" + rows(0).mid(8));
    QPointer<frmScores1> window = t.open();
    QListWidget *list = ui::control<QListWidget>(window, "lstScores");
    const QFontMetrics metrics(list->font());
    // Score and level are pushed past the list's right edge.
    QVERIFY(metrics.horizontalAdvance(list->item(0)->text()) > list->viewport()->width());

    // The rightmost ink of the row is a clipped M, tall as a capital, and not
    // the low dots of "…".
    const QRect row = list->visualItemRect(list->item(0));
    const QImage shot = list->viewport()->grab(row).toImage();
    // Ink is judged by red and green alone: the blue text has little of either, the pale yellow
    // background has both in full.
    const auto ink = [&shot](int x, int y) {
        const QColor c = shot.pixelColor(x, y);
        return c.red() < 128 && c.green() < 128;
    };
    // Columns are scanned from left to right, so the last hit is the rightmost column with ink.
    int last = -1;
    for (int x = 0; x < shot.width(); ++x)
        for (int y = 0; y < shot.height(); ++y)
            if (ink(x, y))
                last = x;
    QVERIFY(last > shot.width() / 2);
    bool tall = false;
    // Looks back half an M from that column, in the upper half of the row only, where the dots of
    // an ellipsis do not reach.
    for (int x = std::max(0, last - metrics.horizontalAdvance(u'M') / 2); x <= last && !tall; ++x)
        for (int y = 0; y < shot.height() / 2 && !tall; ++y)
            tall = ink(x, y);
    QVERIFY(tall);
    delete window;
}

void TestFrmScores1::windowFrame()
{
    Top10 t;
    QPointer<frmScores1> window = t.open();
    QCOMPARE(window->windowTitle(), QStringLiteral("  QUELP  -  DE  TOP  10"));
    QCOMPARE(window->size(), QSize(429, 287));
    QCOMPARE(window->minimumSize(), window->maximumSize());
    const Qt::WindowFlags flags = window->windowFlags();
    // The window type is a value of several bits that shares some with other types, so it is
    // masked out and compared whole.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(!(flags & Qt::WindowCloseButtonHint));
    QVERIFY(!(flags & Qt::WindowMinMaxButtonsHint));
    QVERIFY(!(flags & Qt::WindowSystemMenuHint));
    // QFontInfo tells which font is really used, so a substitute for a missing font would show
    // here.
    QCOMPARE(QFontInfo(ui::control<QListWidget>(window, "lstScores")->font()).family(),
             QStringLiteral("Liberation Mono"));
    QVERIFY(QFontInfo(ui::control<QListWidget>(window, "lstScores")->font()).fixedPitch());
    QVERIFY(ui::control<QPushButton>(window, "cmdSluiten")->isDefault());
    delete window;
}

void TestFrmScores1::listIsDrawnNormallyButTakesNoInput()
{
    Top10 t;
    t.folder.write(QStringLiteral("Data/scores1.dat"), rows(10));
    QPointer<frmScores1> window = t.open();
    QListWidget *list = ui::control<QListWidget>(window, "lstScores");

    // The list's own colours, not the greyed colours of a disabled control.
    const QImage shot = list->grab().toImage();
    QCOMPARE(shot.pixelColor(shot.width() - 5, shot.height() / 2), QColor(255, 255, 192));
    // Glyph edges may be blended with the background, so one pixel of the pure text colour near
    // the top is enough.
    bool blueText = false;
    for (int x = 0; x < shot.width() && !blueText; ++x)
        for (int y = 0; y < 20 && !blueText; ++y)
            blueText = shot.pixelColor(x, y) == QColor(0, 0, 192);
    QVERIFY(blueText);
    // All ten rows fit: nothing scrolls.
    QVERIFY(list->verticalScrollBar()->maximum() == 0);

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(40, 30));
    QTest::keyClick(window, Qt::Key_Down);
    // One wheel notch downwards, sent straight to the viewport, where a scroll area receives its
    // mouse and wheel events.
    QWheelEvent wheel(QPointF(40, 30), list->mapToGlobal(QPointF(40, 30)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(list->viewport(), &wheel);
    QVERIFY(list->selectedItems().isEmpty());
    QVERIFY(!list->hasFocus());
    QCOMPARE(list->verticalScrollBar()->value(), 0);
    delete window;
}

void TestFrmScores1::enterPressesSluiten()
{
    Top10 t;
    QPointer<frmScores1> window = t.open();
    window->activateWindow();
    QTest::keyClick(window, Qt::Key_Return);
    QCOMPARE(t.fakes.screens.calls, QStringList{QStringLiteral("showFarewell")});
    QTRY_VERIFY(!window); // closed and deleted
}

void TestFrmScores1::escapeAndCloseRequestsDoNotClose()
{
    Top10 t;
    QPointer<frmScores1> window = t.open();
    QTest::keyClick(window, Qt::Key_Escape);
    // close() returns false when the window refuses the close event.
    QVERIFY(!window->close());
    QVERIFY(window->isVisible());
    QVERIFY(t.fakes.screens.calls.isEmpty());
    ui::control<QPushButton>(window, "cmdSluiten")->click();
    // The QPointer turns null once the window is destroyed; the macro keeps events running until
    // then.
    QTRY_VERIFY(!window);
    QCOMPARE(t.fakes.screens.calls, QStringList{QStringLiteral("showFarewell")});
}

// Widgets need the QApplication that this macro creates.
QTEST_MAIN(TestFrmScores1)
#include "tst_frmscores1.moc"
