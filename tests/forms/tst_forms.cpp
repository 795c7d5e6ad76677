#include "fakes.h"

#include "desktop/fontsetup.h"
#include "forms/layout.h"
#include "forms/pictures.h"
#include "forms/realservices.h"
#include "system/realsystem.h"
#include "forms/twipsgeometry.h"
#include "forms/units.h"
#include "forms/widgets.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <cmath>

namespace {

// clang-format off
const ui::Control Table[] = {
    {.name = "fraPanel", .kind = ui::Kind::Frame, .caption = "paneel", .at = {300, 450, 3000, 1500},
     .back = 0x00C0FFFF},
    {.name = "lblIn", .kind = ui::Kind::Label, .caption = "tekst", .at = {120, 480, 600, 300},
     .font = ui::arial(27.75, ui::Bold), .fore = 0x000000C0, .flags = ui::AutoSize, .parent = "fraPanel"},
    {.name = "cmdKnop", .kind = ui::Kind::Button, .caption = "&Knop", .at = {-840, 15, 1500, 495},
     .back = 0x0000FFFF, .flags = ui::Hidden},
    {.name = "imgPlaatje", .kind = ui::Kind::Image, .at = {3600, 0, 630, 630}, .flags = ui::Disabled},
};
// clang-format on

// The answer of the real exit question to one key. A key the box ignores
// leaves it open; after a second it is then closed without an answer and
// `ignored` is set.
struct KeyAnswer {
    bool yes = false;
    bool ignored = false;
};

KeyAnswer answerByKey(QKeyCombination key)
{
    KeyAnswer result;
    QTimer::singleShot(0, [&result, key] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !QTest::qWaitForWindowActive(box))
            return;
        QTimer::singleShot(1000, box, [&result, box] {
            result.ignored = true;
            box->done(QDialog::Rejected);
        });
        QTest::keyClick(box, key.key(), key.keyboardModifiers());
    });
    ui::QtMessageBoxes boxes;
    result.yes = boxes.askYesNo(nullptr, QStringLiteral("EINDE VAN 'QUELP'."),
                                QStringLiteral("Wil je de 10 hoogste scores zien ?"));
    return result;
}

} // namespace

class TestUi : public QObject
{
    Q_OBJECT

private slots:
    void colours_data();
    void colours();
    void twipsToPixels_data();
    void twipsToPixels();
    void fonts();
    void fontSetUpEnds_data();
    void fontSetUpEnds();
    void buildsTheTable();
    void twipsGeometryReadsBackExactly();
    void handSetSizeStaysInsideTheScreen_data();
    void handSetSizeStaysInsideTheScreen();
    void autoSizedLabelTakesItsTextsWidth();
    void wrappedLabelKeepsMarksWithTheirWord_data();
    void wrappedLabelKeepsMarksWithTheirWord();
    void clickOnAControlStaysWithIt();
    void clockRandom();
    void exitQuestionAnswersByKey_data();
    void exitQuestionAnswersByKey();
    void okBoxClosesWithEnter();
    void shownWindowAsksAgainForTheKeyboard();
};

void TestUi::colours_data()
{
    QTest::addColumn<quint32>("value");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("dark blue") << quint32(0x00800000) << QColor(0, 0, 128);
    QTest::newRow("red") << quint32(0x000000C0) << QColor(192, 0, 0);
    QTest::newRow("yellow") << quint32(0x0000FFFF) << QColor(255, 255, 0);
    QTest::newRow("pale yellow") << quint32(0x00C0FFFF) << QColor(255, 255, 192);
    QTest::newRow("grey") << quint32(0x00E0E0E0) << QColor(224, 224, 224);
    QTest::newRow("menu colour") << quint32(0x80000004) << QGuiApplication::palette().color(QPalette::Window);
    QTest::newRow("window text") << quint32(0x80000008) << QGuiApplication::palette().color(QPalette::WindowText);
}

void TestUi::colours()
{
    QFETCH(quint32, value);
    QFETCH(QColor, colour);
    QCOMPARE(ui::colour(value), colour);
}

void TestUi::twipsToPixels_data()
{
    QTest::addColumn<double>("twips");
    QTest::addColumn<int>("pixels");
    QTest::newRow("one pixel") << 15.0 << 1;
    QTest::newRow("picture box") << 7095.0 << 473;
    QTest::newRow("negative left") << -840.0 << -56;
    QTest::newRow("rounds up from half") << 7.5 << 1;
    QTest::newRow("rounds down") << 1285.0 << 86;
}

void TestUi::twipsToPixels()
{
    QFETCH(double, twips);
    QFETCH(int, pixels);
    QCOMPARE(ui::pixels(twips), pixels);
}

void TestUi::fonts()
{
    const QFont word = ui::font(ui::arial(27.75, ui::Bold));
    QCOMPARE(word.pointSizeF(), 27.75);
    QVERIFY(word.bold());
    QCOMPARE(QFontInfo(word).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(QFontInfo(word).pixelSize(), 37);
    QVERIFY(ui::font(ui::arial(15.75, ui::Underline)).underline());
    QCOMPARE(QFontInfo(ui::font({"Courier New", 12, ui::Bold})).family(), QStringLiteral("Liberation Mono"));
    QCOMPARE(QFontInfo(ui::font({"MS Sans Serif", 12, ui::Plain})).family(), QStringLiteral("Liberation Sans"));
}

void TestUi::fontSetUpEnds_data()
{
    QTest::addColumn<bool>("applicationMade");
    QTest::newRow("the font list made") << true;
    QTest::newRow("the program ends before it") << false;
}

// The thread that sets up the fonts ends, whether or not the program came as
// far as its application object, and leaves the fonts as Qt finds them.
void TestUi::fontSetUpEnds()
{
    QFETCH(bool, applicationMade);
    {
        ui::FontSetUp fonts;
        if (applicationMade)
            fonts.applicationMade();
    }
    QVERIFY(QFontDatabase::families().contains(QStringLiteral("Liberation Sans")));
    QCOMPARE(QFontInfo(ui::font(ui::arial(12, ui::Bold))).family(), QStringLiteral("Liberation Sans"));
}

void TestUi::buildsTheTable()
{
    QWidget form;
    ui::build(&form, Table);
    auto *frame = ui::control<QGroupBox>(&form, "fraPanel");
    auto *label = ui::control<ui::Label>(&form, "lblIn");
    auto *button = ui::control<QPushButton>(&form, "cmdKnop");
    auto *picture = ui::control<ui::Picture>(&form, "imgPlaatje");
    QCOMPARE(label->parentWidget(), frame);
    QCOMPARE(frame->geometry(), QRect(20, 30, 200, 100));
    QCOMPARE(label->pos(), QPoint(8, 32));
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(192, 0, 0));
    QCOMPARE(frame->palette().color(QPalette::Window), QColor(255, 255, 192));
    QCOMPARE(button->palette().color(QPalette::Button), QColor(255, 255, 0));
    QVERIFY(button->isHidden());
    QVERIFY(!picture->isEnabled());
    QCOMPARE(button->geometry(), QRect(-56, 1, 100, 33));
}

void TestUi::handSetSizeStaysInsideTheScreen_data()
{
    QTest::addColumn<qreal>("ratio");
    for (const qreal ratio : {1.0, 1.23, 1.25, 1.5, 1.73, 2.0, 2.5})
        QTest::addRow("%g", ratio) << ratio;
}

// A maximised window is first given the screen's area by hand; scaled to device
// pixels by Qt's rounding it must not ask for a row more than the screen (a
// manager may keep it), nor leave more than a pixel or two bare.
void TestUi::handSetSizeStaysInsideTheScreen()
{
    QFETCH(qreal, ratio);
    for (int screen = 600; screen <= 2200; ++screen) {
        const int logical = qRound(screen / ratio);
        const QRect inside = ui::insideInDevicePixels(QRect(0, 0, logical, logical), ratio);
        const int device = qRound(inside.height() * ratio);
        QVERIFY2(device <= screen,
                 qPrintable(QStringLiteral("%1 device pixels asked on a screen of %2").arg(device).arg(screen)));
        QVERIFY2(device > screen - std::ceil(ratio) - 1,
                 qPrintable(QStringLiteral("only %1 device pixels asked on a screen of %2").arg(device).arg(screen)));
        QCOMPARE(inside.width(), inside.height());
    }
    QCOMPARE(ui::insideInDevicePixels(QRect(0, 30, 1920, 1050), 1.0), QRect(0, 30, 1920, 1050));
}

void TestUi::twipsGeometryReadsBackExactly()
{
    QWidget form;
    ui::build(&form, Table);
    QWidget *label = ui::control(&form, "lblIn");
    ui::setLeftTwips(label, 1285);
    QCOMPARE(ui::leftTwips(label), 1285.0);
    QCOMPARE(label->x(), 86);
    ui::setTwipsGeometry(label, QRectF(10, 20, 30, 40));
    QCOMPARE(ui::twipsGeometry(label), QRectF(10, 20, 30, 40));
    QCOMPARE(label->geometry(), QRect(1, 1, 2, 3));
}

void TestUi::autoSizedLabelTakesItsTextsWidth()
{
    QWidget form;
    ui::build(&form, Table);
    auto *label = ui::control<ui::Label>(&form, "lblIn");
    const QFontMetrics metrics(label->font());
    for (const QString &text : {QStringLiteral("- -"), QStringLiteral("ij"), QStringLiteral("schr"), QString()}) {
        label->setCaption(text);
        QCOMPARE(label->width(), text.isEmpty() ? 0 : metrics.horizontalAdvance(text));
        QCOMPARE(ui::widthTwips(label), 15.0 * label->width());
        QCOMPARE(label->height(), metrics.height());
        QCOMPARE(ui::leftTwips(label), 120.0); // the left edge stays
    }
}

void TestUi::wrappedLabelKeepsMarksWithTheirWord_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("lastWord");
    QTest::newRow("question") << QStringLiteral("Wil je de 10 hoogste scores zien ?") << QStringLiteral("zien");
    QTest::newRow("exclamation") << QStringLiteral("tot een volgende keer !") << QStringLiteral("keer");
    QTest::newRow("colon") << QStringLiteral("Het woord was :") << QStringLiteral("was");
}

void TestUi::wrappedLabelKeepsMarksWithTheirWord()
{
    QFETCH(QString, text);
    QFETCH(QString, lastWord);
    QWidget form;
    ui::Label label(&form);
    label.setFont(ui::font(ui::arial(15.75, ui::Bold)));
    label.setWordWrap(true);
    label.setCaption(text);
    // Just too narrow for the mark after the last word: the word and its
    // mark go to the next line together, and the caption stays as it was.
    const QFontMetricsF metrics(label.font());
    const QString withoutMark = text.left(text.lastIndexOf(QLatin1Char(' ')));
    label.resize(int(std::ceil(metrics.horizontalAdvance(withoutMark))) + 2, 200);
    QCOMPARE(label.caption(), text);
    const QStringList lines = label.lines();
    QVERIFY2(lines.size() >= 2, qPrintable(lines.join(QLatin1Char('|'))));
    QVERIFY2(lines.last().startsWith(lastWord), qPrintable(lines.join(QLatin1Char('|'))));
    QCOMPARE(lines.join(QString()), text);
}

// Records clicks that reach the form itself.
class ClickForm : public QWidget
{
public:
    int clicks = 0;

protected:
    void mouseReleaseEvent(QMouseEvent *) override { ++clicks; }
};

void TestUi::clickOnAControlStaysWithIt()
{
    ClickForm form;
    ui::build(&form, Table);
    form.resize(400, 300);
    form.show();
    auto *label = ui::control<ui::Label>(&form, "lblIn");
    label->setCaption(QStringLiteral("tekst"));
    QSignalSpy labelClicks(label, &ui::Label::clicked);
    QTest::mouseClick(label, Qt::LeftButton);
    QCOMPARE(labelClicks.count(), 1);
    QCOMPARE(form.clicks, 0);
    QTest::mouseClick(&form, Qt::LeftButton, {}, QPoint(390, 290));
    QCOMPARE(form.clicks, 1);
}

void TestUi::clockRandom()
{
    // Every draw reseeds from the clock; draws within one tick still differ.
    ui::ClockRandom random;
    QSet<float> seen;
    for (int i = 0; i < 1000; ++i) {
        const float r = random.next();
        QVERIFY(r >= 0.0f && r < 1.0f);
        seen.insert(r);
    }
    QVERIFY(seen.size() > 990);
    QCOMPARE(ui::unitFloat(0xFFFFFFFFu), 16777215.0f / 16777216.0f);
    QCOMPARE(ui::unitFloat(0u), 0.0f);
}

void TestUi::exitQuestionAnswersByKey_data()
{
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<bool>("yes");
    QTest::newRow("J") << QKeyCombination(Qt::Key_J) << true;
    QTest::newRow("N") << QKeyCombination(Qt::Key_N) << false;
    QTest::newRow("Alt+J") << QKeyCombination(Qt::AltModifier, Qt::Key_J) << true;
    QTest::newRow("Alt+N") << QKeyCombination(Qt::AltModifier, Qt::Key_N) << false;
    QTest::newRow("Enter: the default Ja") << QKeyCombination(Qt::Key_Return) << true;
    QTest::newRow("Escape: Nee") << QKeyCombination(Qt::Key_Escape) << false;
}

void TestUi::exitQuestionAnswersByKey()
{
    QFETCH(QKeyCombination, key);
    QFETCH(bool, yes);
    const KeyAnswer answer = answerByKey(key);
    QVERIFY2(!answer.ignored, "the box did not answer the key");
    QCOMPARE(answer.yes, yes);
}

void TestUi::okBoxClosesWithEnter()
{
    bool pressedOk = false;
    QTimer::singleShot(0, [&pressedOk] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !QTest::qWaitForWindowActive(box))
            return;
        QTimer::singleShot(1000, box, [box] { box->done(QDialog::Rejected); });
        QTest::keyClick(box, Qt::Key_Return);
        pressedOk = box->clickedButton() && box->clickedButton()->text() == QLatin1String("OK");
    });
    ui::QtMessageBoxes boxes;
    boxes.information(nullptr, QStringLiteral("PRIMA !"), QStringLiteral("Je hebt het woord gevonden."));
    QVERIFY(pressedOk);
}

// A window manager may give the keyboard to no window just as the program
// shows a new one (another window of the program closing in that moment): the
// new window asks again, but leaves a window of the program that has it alone.
void TestUi::shownWindowAsksAgainForTheKeyboard()
{
    const ui::Form form{"frmTop", "TOP 10", 3000, 2000, 0x00E0E0E0u, ui::Centred};
    QWidget shown;
    ui::applyForm(&shown, form);
    auto *closing = new QWidget;
    closing->show();
    QVERIFY(QTest::qWaitForWindowActive(closing));
    // The request for the keyboard is answered before the closing window is gone.
    ui::showForm(&shown, form);
    QCoreApplication::processEvents();
    closing->activateWindow();
    QCoreApplication::processEvents();
    delete closing;
    QVERIFY(!QGuiApplication::focusWindow());
    QTRY_VERIFY_WITH_TIMEOUT(shown.isActiveWindow(), 2000);

    // A window of the program that has the keyboard keeps it.
    shown.hide();
    QWidget other;
    other.show();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    ui::showForm(&shown, form);
    QCoreApplication::processEvents();
    other.activateWindow();
    QTest::qWait(1000);
    QVERIFY(other.isActiveWindow());
}

QTEST_MAIN(TestUi)
#include "tst_forms.moc"
