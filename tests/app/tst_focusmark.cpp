#include "app/frmgebruik.h"
#include "help/frmhelp.h"
#include "largescreen.h"
#include "mainscreen.h"
#include "scores/frmscores1.h"
#include "scores/scorefile.h"
#include "forms/focusmark.h"
#include "forms/realservices.h"
#include "desktop/screenscale.h"
#include "windows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

// The mark of the control that has the keyboard, looked at in the pixels of
// the real windows, at the factor QUELP_FOCUS_FACTOR gives (1 unless set):
// the same window is grabbed with the keyboard on a control and with the
// keyboard nowhere, and the pixels that differ are the mark.
namespace {

double relativeLuminance(QRgb colour)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(colour)) + 0.7152 * channel(qGreen(colour)) + 0.0722 * channel(qBlue(colour));
}

double contrast(QRgb a, QRgb b)
{
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A rectangle of layout pixels as the device pixels it covers.
QRect devicePixels(const QRect &layout, qreal ratio)
{
    return QRect(QPoint(qRound(layout.left() * ratio), qRound(layout.top() * ratio)),
                 QPoint(qRound((layout.left() + layout.width()) * ratio) - 1,
                        qRound((layout.top() + layout.height()) * ratio) - 1));
}

// Where a control's caption is drawn, in its own layout pixels: the text of a
// push button, the text part of an option or a check box, the text of a text
// box or a list, and a picture is its own caption.
QRect captionOf(QWidget *control)
{
    if (auto *toggle = qobject_cast<QAbstractButton *>(control); toggle && !qobject_cast<QPushButton *>(control)) {
        QStyleOptionButton option;
        option.initFrom(toggle);
        option.text = toggle->text();
        const bool radio = qobject_cast<QRadioButton *>(control);
        return toggle->style()->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents,
                                               &option, toggle);
    }
    if (auto *button = qobject_cast<QPushButton *>(control))
        return button->fontMetrics().boundingRect(
            button->rect(), Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, button->text());
    if (auto *area = qobject_cast<QAbstractScrollArea *>(control))
        return area->viewport()->geometry();
    return control->rect();
}

struct Look {
    bool hadFocus = false;
    qreal ratio = 1;
    QImage focused;
    QImage plain;
    QRect control; // device pixels of the window's image
    QRect caption;
};

Look take(QWidget *window, QWidget *control)
{
    Look look;
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return look;
    control->setFocus(Qt::TabFocusReason);
    look.hadFocus = control->hasFocus();
    look.ratio = window->devicePixelRatioF();
    look.focused = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    control->clearFocus();
    look.plain = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint at = control->mapTo(window, QPoint(0, 0));
    look.control = devicePixels(QRect(at, control->size()), look.ratio);
    look.caption = devicePixels(captionOf(control).translated(at), look.ratio);
    return look;
}

// The mark round one side of the control, looked at from the middle of that
// side outward.
void judgeSide(const Look &look, const QString &side, QPoint inside, QPoint step)
{
    const QRgb own = look.plain.pixel(inside);
    const int farthest = int(std::ceil(6 * look.ratio)) + 4;
    QList<QRgb> mark;
    int contrasting = 0, last = -1;
    QPoint p = inside;
    for (int i = 0; i < farthest; ++i) {
        p += step;
        if (!look.plain.rect().contains(p))
            break;
        if (look.focused.pixel(p) == look.plain.pixel(p))
            continue;
        mark << look.focused.pixel(p);
        last = i;
        contrasting += contrast(look.focused.pixel(p), look.plain.pixel(p)) >= 3;
    }
    QVERIFY2(!mark.isEmpty(), qPrintable(u"no mark on the %1 side"_s.arg(side)));
    // At least two layout pixels whose colour changes by 3:1 or more.
    QVERIFY2(
        contrasting >= 2 * look.ratio - 1e-9,
        qPrintable(
            u"the %1 side of the mark is %2 device pixels thick at %3"_s.arg(side).arg(contrasting).arg(look.ratio)));
    const auto best = [&mark](QRgb against) {
        double most = 0;
        for (const QRgb m : mark)
            most = std::max(most, contrast(m, against));
        return most;
    };
    QVERIFY2(best(own) >= 3, qPrintable(u"the %1 side does not stand out from the control"_s.arg(side)));
    const QPoint beyond = inside + step * (last + 2);
    if (look.plain.rect().contains(beyond))
        QVERIFY2(best(look.plain.pixel(beyond)) >= 3,
                 qPrintable(u"the %1 side does not stand out from what lies round it"_s.arg(side)));
}

void judge(const Look &look)
{
    QVERIFY2(look.hadFocus, "the control did not take the keyboard");
    // A mark pixel is one that changes by 3:1 or more with the keyboard: the
    // style may shade a button that has the keyboard a little differently.
    for (int y = look.caption.top(); y <= look.caption.bottom(); ++y)
        for (int x = look.caption.left(); x <= look.caption.right(); ++x)
            if (contrast(look.focused.pixel(x, y), look.plain.pixel(x, y)) >= 3)
                QFAIL(qPrintable(u"the mark covers the caption at %1,%2 (caption %3,%4 %5x%6)"_s.arg(x)
                                     .arg(y)
                                     .arg(look.caption.x())
                                     .arg(look.caption.y())
                                     .arg(look.caption.width())
                                     .arg(look.caption.height())));
    const QRect c = look.control;
    const QPoint middle = c.center();
    judgeSide(look, u"left"_s, QPoint(c.left(), middle.y()), QPoint(-1, 0));
    if (QTest::currentTestFailed())
        return;
    judgeSide(look, u"right"_s, QPoint(c.right(), middle.y()), QPoint(1, 0));
    if (QTest::currentTestFailed())
        return;
    judgeSide(look, u"top"_s, QPoint(middle.x(), c.top()), QPoint(0, -1));
    if (QTest::currentTestFailed())
        return;
    judgeSide(look, u"bottom"_s, QPoint(middle.x(), c.bottom()), QPoint(0, 1));
}

// The button of the next message box, looked at while the box is open.
Look lookAtBox(bool question, const QString &caption)
{
    Look look;
    QTimer::singleShot(0, [&look, caption] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !QTest::qWaitForWindowExposed(box))
            return;
        for (QAbstractButton *button : box->buttons())
            if (button->text().remove(u'&') == caption)
                look = take(box, button);
        box->done(QDialog::Rejected);
    });
    ui::QtMessageBoxes boxes;
    if (question)
        boxes.askYesNo(nullptr, u"QUELP"_s, u"Wil je de 10 hoogste scores zien ?"_s);
    else
        boxes.information(nullptr, u"OEPS !"_s, u"Het woord was: trein"_s);
    return look;
}

} // namespace

class TestFocusMark : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void markStandsOut_data();
    void markStandsOut();
    void markFollowsTheKeyboard();
};

void TestFocusMark::initTestCase()
{
    QCOMPARE(qApp->devicePixelRatio(), qEnvironmentVariable("QUELP_FOCUS_FACTOR", u"1"_s).toDouble());
    // As the program's first window does, so a message box on its own has the mark too.
    ui::installFocusMark();
}

void TestFocusMark::markStandsOut_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("name");
    // The icons, the door and the book among them, on their grey bevels.
    for (const char *icon : {"imgInfo", "imgMuziek", "imgMuziek2", "imgHelp", "imgInstellen", "imgSluiten"})
        QTest::newRow(icon) << u"frmQuelp"_s << QString::fromLatin1(icon);
    QTest::newRow("imgPijlL") << u"frmQuelp"_s << u"imgPijlL"_s;
    QTest::newRow("imgPijlR") << u"frmQuelp"_s << u"imgPijlR"_s;
    QTest::newRow("imgSpreek") << u"frmQuelp"_s << u"imgSpreek"_s;
    QTest::newRow("cmdControleer on its yellow") << u"frmQuelp"_s << u"cmdControleer"_s;
    QTest::newRow("opt1 in the settings") << u"frmQuelp"_s << u"opt1"_s;
    QTest::newRow("chkGeluid, 17 pixels high") << u"frmQuelp"_s << u"chkGeluid"_s;
    QTest::newRow("cmdInstellen") << u"frmQuelp"_s << u"cmdInstellen"_s;
    QTest::newRow("optMuziek(0) in the chooser") << u"frmQuelp"_s << u"optMuziek(0)"_s;
    QTest::newRow("cmdMuziekKeuze") << u"frmQuelp"_s << u"cmdMuziekKeuze"_s;
    QTest::newRow("Text2 of the agreement") << u"frmGebruik"_s << u"Text2"_s;
    QTest::newRow("cmdSluit with its two lines") << u"frmGebruik"_s << u"cmdSluit"_s;
    QTest::newRow("cmdEinde of the help") << u"frmHelp"_s << u"cmdEinde"_s;
    QTest::newRow("lstScores") << u"frmScores1"_s << u"lstScores"_s;
    QTest::newRow("cmdSluiten of the top-10") << u"frmScores1"_s << u"cmdSluiten"_s;
    QTest::newRow("OK of a box") << u"box"_s << u"OK"_s;
    QTest::newRow("Ja of the exit question") << u"question"_s << u"Ja"_s;
    QTest::newRow("Nee of the exit question") << u"question"_s << u"Nee"_s;
}

void TestFocusMark::markStandsOut()
{
    QFETCH(QString, screen);
    QFETCH(QString, name);
    if (screen == u"box"_s || screen == u"question"_s) {
        judge(lookAtBox(screen == u"question"_s, name));
        return;
    }

    MainScreen main;
    std::unique_ptr<QWidget> other;
    QWidget *window = nullptr;
    if (screen == u"frmQuelp"_s) {
        main.writeData();
        window = &main.load({r(1, 15), r(1, 86), r(1, 7)});
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        clickOn(*window, u"imgInstellen"_s);
        // The chooser's icon rests while the chooser is open.
        if (name.contains(u"Muziek"_s) && name != u"imgMuziek2"_s)
            clickOn(*window, u"imgMuziek2"_s);
        // Shown as it is where the voice can speak.
        control(*window, u"imgSpreek"_s)->show();
    } else {
        const scores::ScoreFile file(main.folder.path(), QString());
        main.fakes.folders.appDir = main.folder.path();
        main.folder.write(u"Data/Help.txt"_s, "Druk op de pijlen.\r\n");
        if (screen == u"frmGebruik"_s)
            other = std::make_unique<frmGebruik>(main.fakes.services, file);
        else if (screen == u"frmHelp"_s)
            other = std::make_unique<help::frmHelp>(main.fakes.services);
        else
            other = std::make_unique<frmScores1>(main.fakes.services, file);
        window = other.get();
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window));
        // Tab brings the help window's "Sluiten", also while the text crawls.
        if (screen == u"frmHelp"_s)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_Tab);
    }
    judge(take(window, control(*window, name)));
}

// The one mark goes with the keyboard from window to window, and away with it.
void TestFocusMark::markFollowsTheKeyboard()
{
    MainScreen main;
    main.writeData();
    frmQuelp &form = main.load({r(1, 15), r(1, 86), r(1, 7)});
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QWidget *juist = control(form, u"cmdControleer"_s);
    juist->setFocus(Qt::TabFocusReason);
    ui::FocusMark *mark = ui::FocusMark::instance();
    QVERIFY(mark);
    QCOMPARE(mark->control(), juist);
    QCOMPARE(mark->parentWidget(), &form);
    QVERIFY(mark->isVisible());
    const int out = ui::FocusMark::reach(form.devicePixelRatioF());
    QCOMPARE(mark->geometry(), QRect(juist->mapTo(&form, QPoint(0, 0)), juist->size()).adjusted(-out, -out, out, out));

    bool seenInBox = false;
    QTimer::singleShot(0, [&seenInBox] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box && QTest::qWaitFor(
                       [box] { return QApplication::focusWidget() && QApplication::focusWidget()->window() == box; })) {
            ui::FocusMark *inBox = ui::FocusMark::instance();
            seenInBox = inBox && inBox->window() == box && inBox->control() == box->buttons().value(0) &&
                        inBox->control()->hasFocus() && inBox->isVisible();
        }
        if (box)
            box->done(QDialog::Accepted);
    });
    ui::QtMessageBoxes boxes;
    boxes.information(&form, u"PRIMA !"_s, u"Goed zo"_s);
    QVERIFY(seenInBox);

    // The box is gone with the mark that was in it; the keyboard comes back.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    juist->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(ui::FocusMark::instance() ? ui::FocusMark::instance()->control() : nullptr, juist);
    // A control that goes away while it has the keyboard hands it on, and the
    // mark goes with it.
    ui::FocusMark *mark2 = ui::FocusMark::instance();
    juist->hide();
    QVERIFY(QApplication::focusWidget() != juist);
    QCOMPARE(mark2->control(), QApplication::focusWidget());
    QCOMPARE(mark2->isVisible(), QApplication::focusWidget() != nullptr);
    QCOMPARE(
        mark2->geometry(),
        QRect(mark2->control()->mapTo(&form, QPoint(0, 0)), mark2->control()->size()).adjusted(-out, -out, out, out));
}

int main(int argc, char *argv[])
{
    const double factor =
        qEnvironmentVariableIsSet("QUELP_FOCUS_FACTOR") ? qEnvironmentVariable("QUELP_FOCUS_FACTOR").toDouble() : 1.0;
    // A screen on which the main screen fits at the factor.
    const auto screen = useLargeOffscreenScreen(QSize(2560, 1440));
    const std::unique_ptr<QApplication> app = ui::makeScaledApplication(argc, argv, factor, false);
    TestFocusMark test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_focusmark.moc"
