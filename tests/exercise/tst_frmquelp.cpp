/*
 * Drives the main screen as a player would, by clicks on its controls, and checks what it then
 * shows, where it shows it and what a screen reader is told. Each test builds its own MainScreen,
 * writes the fixture files, and calls load() with the random values that fix picture, word and
 * starting pair. Values for later draws must be queued with willDraw() before the click that uses
 * them, in the order the screen draws them. Changes to the files, such as a missing picture or
 * another word list, are made after writeData(), which would overwrite them.
 */
#include "mainscreen.h"

#include "accessibility/accessible.h"
#include "forms/twipsgeometry.h"

#include <QAccessible>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include <sys/stat.h>

namespace {

// The main screen on show with its settings and music panels open.
frmQuelp &shownWithPanelsOpen(MainScreen &screen)
{
    // The files have to exist before load(), because the first game starts there and reads its
    // word, picture and sounds.
    screen.writeData();
    // The values are used in the order of the draws at the start of a game: picture out of 15,
    // word line out of 86 for 5 letters, starting pair out of 7. r(k, n) is the value that makes
    // the game choose k out of n.
    frmQuelp &form = screen.load({r(1, 15), r(1, 86), r(1, 7)});
    form.show();
    clickOn(form, "imgInstellen");
    clickOn(form, "imgMuziek2");
    // The form belongs to screen, so the reference lasts as long as the caller's MainScreen and
    // until its next load().
    return form;
}

} // namespace

class TestFrmQuelp : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the other slots, also when a single test is picked on the
    // command line, so the screen reader tests do not depend on an earlier test.
    void initTestCase() { ui::installAccessibility(); }
    void controlsStandWhereTheLayoutPutsThem_data();
    void controlsStandWhereTheLayoutPutsThem();
    void firstGame();
    void newGameFollowsTheLetterOption();
    void newGameResetsAndLengthensTheTitle();
    void wordDisplay_data();
    void wordDisplay();
    void arrowsStepAndClamp();
    void everyNewWordShowsTheBlank();
    void brokenWordFile_data();
    void brokenWordFile();
    void missingPictureLeavesTheImageEmpty();
    void oddDataFilesCostNothing();
    void secondSettingsClickChangesNothing();
    void panelControlsShowThePanelColour_data();
    void panelControlsShowThePanelColour();
    void panelsShowTheirColourInside_data();
    void panelsShowTheirColourInside();
    void screenReaderFollowsTheGame();
    void screenReaderSeesWhatIsOnScreen();
};

// Positions count from the parent's corner, so opt3 and the music options are measured inside
// their frames. A layout in twips is divided by 15: the 320 pixels of img01 are 4800 twips.
void TestFrmQuelp::controlsStandWhereTheLayoutPutsThem_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("pixels");
    QTest::newRow("img01") << "img01" << QRect(320, 40, 473, 511);
    QTest::newRow("imgSluiten") << "imgSluiten" << QRect(264, 504, 42, 42);
    QTest::newRow("cmdControleer") << "cmdControleer" << QRect(96, 264, 105, 49);
    QTest::newRow("Label5 starts left of the window") << "Label5" << QRect(-56, 456, 185, 25);
    QTest::newRow("opt3 inside its frame") << "opt3" << QRect(8, 96, 129, 26);
    QTest::newRow("optMuziek(6) above optMuziek(5)") << "optMuziek(6)" << QRect(8, 144, 121, 23);
    QTest::newRow("cmdMuziekKeuze") << "cmdMuziekKeuze" << QRect(48, 200, 57, 25);
}

void TestFrmQuelp::controlsStandWhereTheLayoutPutsThem()
{
    QFETCH(QString, name);
    QFETCH(QRect, pixels);
    MainScreen screen;
    screen.writeData();
    frmQuelp &form = screen.load({r(1, 15), r(1, 86), r(1, 7)});
    QCOMPARE(control(form, name)->geometry(), pixels);
}

void TestFrmQuelp::firstGame()
{
    // The screen as the first game leaves it; the game itself is the model's.
    MainScreen screen;
    screen.writeData();
    frmQuelp &form = screen.load({r(3, 15), r(12, 86), r(1, 7)});

    // The scrolling text holds 30 spaces more than the title: 33 + 5 = 38 characters against 3 + 5
    // = 8. The window keeps the short title until the timer first ticks.
    QCOMPARE(form.windowTitle(), QStringLiteral("   QUELP"));
    QCOMPARE(form.TitelTekst(), QString(33, u' ') + QStringLiteral("QUELP"));
    QCOMPARE(caption(form, "lblScore"), QStringLiteral("0"));
    QCOMPARE(caption(form, "lblAantalOef"), QStringLiteral("1"));
    QCOMPARE((QStringList{caption(form, "lblWoord1"), caption(form, "lblWoord2"), caption(form, "lblWoord3")}),
             (QStringList{"b12", "- -", "e12"}));
    QVERIFY(control<QRadioButton>(form, "opt1")->isChecked());
    QVERIFY(control<QCheckBox>(form, "chkGeluid")->isChecked());
    // The form is not shown in this test, so isVisible() would be false for every control.
    // isHidden() tells whether the control itself was hidden.
    for (const char *panel : {"fraInstellen2", "fraInstellen3", "fraMuziek"})
        QVERIFY2(control(form, panel)->isHidden(), panel);
    QVERIFY(control<ui::Picture>(form, "imgControle")->isHidden());
    QVERIFY(control<QPushButton>(form, "cmdControleer")->isEnabled());
    QCOMPARE(form.BloemNr(), 3);
    // The fixture pictures differ in hue by 23 degrees a number, up to 345 for number 15, so the
    // colour tells which one is shown. JPEG changes colours a little, hence sameColour() instead
    // of an exact comparison.
    QVERIFY(sameColour(shownColour(control<ui::Picture>(form, "img01")), pictureColour(3)));
    QVERIFY(screen.fakes.messages.shown.isEmpty());
    QCOMPARE(screen.music.created, 0); // no music before a music control is used
}

void TestFrmQuelp::newGameFollowsTheLetterOption()
{
    // "7 letters" and "Sluiten": the new game's word comes from the 7-letter list.
    MainScreen screen;
    screen.writeData();
    frmQuelp &form = screen.load({r(1, 15), r(1, 86), r(1, 7)});
    clickOn(form, "imgInstellen");
    control<QRadioButton>(form, "opt3")->click();
    // A new game draws picture, word and starting pair again. 213 out of 213 is the last line of
    // the 7-letter list, so this also covers the upper end of the draw.
    screen.willDraw({r(2, 15), r(213, 213), r(2, 7)});
    control<QPushButton>(form, "cmdInstellen")->click();

    QCOMPARE(form.game().Niveau(), 3);
    QCOMPARE(caption(form, "lblWoord1"), QStringLiteral("b213"));
    QVERIFY(control<QGroupBox>(form, "fraInstellen2")->isHidden());
    QVERIFY(control<QGroupBox>(form, "fraInstellen3")->isHidden());
}

void TestFrmQuelp::newGameResetsAndLengthensTheTitle()
{
    MainScreen screen;
    screen.writeData();
    frmQuelp &form = screen.load({r(1, 15), r(1, 86), r(1, 7)});
    // Two right answers: points, a count and a face to reset.
    for (int answer = 0; answer < 2; ++answer) {
        answerRight(form);
        // The next word needs two values, line and starting pair; the picture changes with a new
        // game, not with a new word. They are queued before the click, since that click both
        // judges the answer and fetches the next word.
        screen.willDraw({r(1, 86), r(1, 7)});
        control<QPushButton>(form, "cmdControleer")->click();
    }
    QCOMPARE(caption(form, "lblScore"), QStringLiteral("2"));
    control<QCheckBox>(form, "chkGeluid")->setChecked(false);
    for (int ticks = 0; ticks < 5; ++ticks)
        tick(form, "tmrTitel");
    const QString scrolled = form.windowTitle();
    // Each tick moves one character from the front to the back. Five ticks turn 33 spaces and
    // QUELP into 28 spaces, QUELP and 5 spaces, still 38 characters.
    QCOMPARE(scrolled, QString(28, u' ') + QStringLiteral("QUELP     "));

    screen.willDraw({r(9, 15), r(40, 86), r(2, 7)});
    clickOn(form, "imgInstellen");
    control<QPushButton>(form, "cmdInstellen")->click();

    QCOMPARE(form.game().Punten(), 0);
    QCOMPARE(caption(form, "lblScore"), QStringLiteral("0"));
    QCOMPARE(form.game().AantalOef(), 1);
    QCOMPARE(caption(form, "lblAantalOef"), QStringLiteral("1"));
    QVERIFY(control<ui::Picture>(form, "imgControle")->isHidden());
    QCOMPARE(form.game().txtWoord(), QStringLiteral("w5n40"));
    QCOMPARE(form.BloemNr(), 9);
    QVERIFY(sameColour(shownColour(control<ui::Picture>(form, "img01")), pictureColour(9)));
    // A new game puts 30 spaces before the title as it stands at that moment, scrolled or not: 30
    // + 38 = 68. The text therefore grows with each new game.
    QCOMPARE(form.TitelTekst(), QString(30, u' ') + scrolled);
    QCOMPARE(form.TitelTekst().size(), 68);
    QVERIFY(!control<QCheckBox>(form, "chkGeluid")->isChecked()); // settings live on across games
}

// A line holds the word, its beginning, its pair, its ending and the number of the pair in the
// order au, ou, eu, ei, oe, ui, ie, ij: trein has ei, number 4, and bij has ij, number 8.
// Beginning and ending may be empty, and fields after the fifth are ignored.
void TestFrmQuelp::wordDisplay_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("begin");
    QTest::addColumn<QString>("eind");

    QTest::newRow("beginning and ending") << "trein|tr|ei|n|4"
                                          << "tr"
                                          << "n";
    QTest::newRow("empty beginning") << "eiland||ei|land|4"
                                     << ""
                                     << "land";
    QTest::newRow("empty ending") << "bij|b|ij||8"
                                  << "b"
                                  << "";
    QTest::newRow("more than five fields") << "fiets|f|ie|ts|7|x|y"
                                           << "f"
                                           << "ts";
}

void TestFrmQuelp::wordDisplay()
{
    QFETCH(QString, line);
    QFETCH(QString, begin);
    QFETCH(QString, eind);

    MainScreen screen;
    screen.writeData();
    screen.folder.writeWordList(5, {line});
    frmQuelp &form = screen.load({r(1, 15), r(1, 86), r(1, 7)});

    QCOMPARE(caption(form, "lblWoord1"), begin);
    QCOMPARE(caption(form, "lblWoord2"), QStringLiteral("- -"));
    QCOMPARE(caption(form, "lblWoord3"), eind);
    // The three labels share their top and stand 100 twips apart from the left.
    auto *lblWoord1 = control<ui::Label>(form, "lblWoord1");
    auto *lblWoord2 = control<ui::Label>(form, "lblWoord2");
    auto *lblWoord3 = control<ui::Label>(form, "lblWoord3");
    const double left1 = ui::leftTwips(lblWoord1);
    const double left2 = ui::leftTwips(lblWoord2);
    const double left3 = ui::leftTwips(lblWoord3);
    // 1185 twips are 79 pixels, but the gap of 100 twips is 6 2/3 pixels. The positions are
    // therefore compared in twips, where no rounding to whole pixels gets in the way.
    QCOMPARE(left1, 1185.0);
    QCOMPARE(left2, left1 + ui::widthTwips(lblWoord1) + 100);
    QCOMPARE(left3, left2 + ui::widthTwips(lblWoord2) + 100);
    // With an empty beginning the expected width is 0, and the first label takes up no room before
    // the gap.
    QCOMPARE(ui::twipsGeometry(lblWoord3).top(), 960.0);
    // Auto-sized labels take the width of their text.
    QCOMPARE(lblWoord1->width(), QFontMetrics(lblWoord1->font()).horizontalAdvance(begin));
}

void TestFrmQuelp::arrowsStepAndClamp()
{
    MainScreen screen;
    screen.writeData();
    // Start 7 is ie, the last pair but one. One step right reaches ij, and a second click has to
    // stay there instead of going round to au.
    frmQuelp &form = screen.load({r(1, 15), r(1, 86), r(7, 7)});
    auto *lblWoord1 = control<ui::Label>(form, "lblWoord1");
    auto *lblWoord2 = control<ui::Label>(form, "lblWoord2");
    auto *lblWoord3 = control<ui::Label>(form, "lblWoord3");
    // Taken before the first click, as the positions that must not move while the middle label
    // changes its text and width.
    const double left1 = ui::leftTwips(lblWoord1);
    const double left2 = ui::leftTwips(lblWoord2);

    clickOn(form, "imgPijlR");
    QCOMPARE(lblWoord2->caption(), QStringLiteral("ij"));
    clickOn(form, "imgPijlR");
    QCOMPARE(lblWoord2->caption(), QStringLiteral("ij"));

    // Seven steps from ij down to au, and an eighth click that must stay at au.
    const QStringList leftwards = {"ie", "ui", "oe", "ei", "eu", "ou", "au", "au"};
    for (const QString &pair : leftwards) {
        clickOn(form, "imgPijlL");
        QCOMPARE(lblWoord2->caption(), pair);
        // The beginning and the slot stay; the ending keeps its 100-twip gap.
        QCOMPARE(ui::leftTwips(lblWoord1), left1);
        QCOMPARE(ui::leftTwips(lblWoord2), left2);
        QCOMPARE(ui::leftTwips(lblWoord3), left2 + ui::widthTwips(lblWoord2) + 100);
    }
}

// Neither the drawn pair nor the previous answer may show in a new word, as either could give the
// player a hint or count as an answer.
void TestFrmQuelp::everyNewWordShowsTheBlank()
{
    MainScreen screen;
    screen.writeData();
    frmQuelp &form = screen.load({r(1, 15), r(1, 86), r(1, 7)});
    // The drawn pair, au, is hidden behind the blank. The first click steps on from it, so it
    // shows ou and not au.
    clickOn(form, "imgPijlR");
    QCOMPARE(caption(form, "lblWoord2"), QStringLiteral("ou"));
    // The answer is judged and the next word comes.
    screen.willDraw({r(2, 86), r(2, 7)});
    // The word has ei, so ou is wrong; the next word comes after a wrong answer too.
    control<QPushButton>(form, "cmdControleer")->click();
    QCOMPARE(caption(form, "lblWoord1"), QStringLiteral("b2"));
    QCOMPARE(caption(form, "lblWoord2"), QStringLiteral("- -"));
    // The new starting pair has been drawn, but it does not count as an answer until an arrow is
    // clicked.
    QCOMPARE(form.game().txtAntwoord(), QString());
    QCOMPARE(form.game().AantalOef(), 2);
    QCOMPARE(caption(form, "lblAantalOef"), QStringLiteral("2"));
    auto *lblWoord2 = control<ui::Label>(form, "lblWoord2");
    QCOMPARE(ui::leftTwips(control(form, "lblWoord3")), ui::leftTwips(lblWoord2) + ui::widthTwips(lblWoord2) + 100);
}

// Two ways to have no usable word: no file at all, and a line whose pair is not in small letters.
// The complaints differ, and the second names the line at fault.
void TestFrmQuelp::brokenWordFile_data()
{
    QTest::addColumn<QString>("what"); // "file" with the bytes, or "missing"
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("complaint");

    QTest::newRow("missing") << "missing" << QByteArray() << "is er niet of kan niet gelezen worden";
    QTest::newRow("klank in capitals") << "file" << QByteArray("trein|tr|EI|n|4\r\n") << "Regel 1 van het woordbestand";
}

void TestFrmQuelp::brokenWordFile()
{
    QFETCH(QString, what);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, complaint);

    MainScreen screen;
    screen.writeData();
    screen.folder.remove(QStringLiteral("Data/5quelp.txt"));
    if (what == QLatin1String("file"))
        screen.folder.write(QStringLiteral("Data/5quelp.txt"), bytes);
    // Two values are enough: without a usable word no starting pair is drawn. A spare third value
    // would stay in the queue and shift the draws of the next game below.
    frmQuelp &form = screen.load({r(1, 15), r(1, 86)});

    QCOMPARE(screen.fakes.messages.shown.size(), 1);
    const FakeMessageBoxes::Shown box = screen.fakes.messages.shown.first();
    QCOMPARE(box.kind, QStringLiteral("information"));
    QVERIFY2(box.text.contains(complaint), qPrintable(box.text));
    QVERIFY(box.text.contains(screen.folder.path() + QStringLiteral("/Data/5quelp.txt")));
    // With no word on screen there is nothing to judge, so the button must be off; the new game
    // below turns it on again.
    QVERIFY(!control<QPushButton>(form, "cmdControleer")->isEnabled());
    QCOMPARE(caption(form, "lblWoord1"), QString());
    QCOMPARE(caption(form, "lblWoord2"), QStringLiteral("- -"));
    QCOMPARE(caption(form, "lblWoord3"), QString());
    QCOMPARE(form.game().txtKlank(), QString());

    // The rest of the screen works, and closing the settings panel tries again.
    clickOn(form, "imgInstellen");
    QVERIFY(!control<QGroupBox>(form, "fraInstellen2")->isHidden());
    // The 6-letter list is intact, so the new game succeeds although the 5-letter file is still
    // broken. The count of boxes stays at 1.
    control<QRadioButton>(form, "opt2")->click();
    screen.willDraw({r(1, 15), r(5, 107), r(1, 7)});
    control<QPushButton>(form, "cmdInstellen")->click();
    QVERIFY(control<QPushButton>(form, "cmdControleer")->isEnabled());
    QCOMPARE(form.game().txtWoord(), QStringLiteral("w6n5"));
    QCOMPARE(screen.fakes.messages.shown.size(), 1);
}

void TestFrmQuelp::missingPictureLeavesTheImageEmpty()
{
    MainScreen screen;
    screen.writeData();
    screen.folder.remove(QStringLiteral("Beeld/bloem4.jpg"));
    frmQuelp &form = screen.load({r(4, 15), r(1, 86), r(1, 7)});
    // The number drawn is kept although its file is gone, and the game goes on without a message
    // about the picture.
    QCOMPARE(form.BloemNr(), 4);
    QVERIFY(!control<ui::Picture>(form, "img01")->hasPicture());
    QCOMPARE(form.game().txtWoord(), QStringLiteral("w5n1"));
    QVERIFY(control<QPushButton>(form, "cmdControleer")->isEnabled());
}

void TestFrmQuelp::oddDataFilesCostNothing()
{
    // A FIFO in place of a sound is a missing sound, read without waiting for
    // a writer; a picture that declares a huge size is held at the size shown.
    MainScreen screen;
    screen.writeData();
    // mkfifo() fails when the path exists, so the fixture sound has to go first.
    screen.folder.remove(QStringLiteral("Geluid/goed.wav"));
    // Opening a FIFO for reading normally blocks until a writer comes. None comes here, so a plain
    // open and read would hang the test rather than fail it.
    QCOMPARE(::mkfifo(QFile::encodeName(screen.folder.file(QStringLiteral("Geluid/goed.wav"))).constData(), 0644), 0);
    // At 4 bytes a pixel this takes 5600 x 5600 x 4 = 125,440,000 bytes in full, for a control of
    // 473 x 511.
    QImage huge(5600, 5600, QImage::Format_RGB32);
    huge.fill(pictureColour(3));
    QVERIFY(huge.save(screen.folder.file(QStringLiteral("Beeld/bloem3.jpg")), "JPG", 50));

    frmQuelp &form = screen.load({r(3, 15), r(1, 86), r(1, 7)});
    QCOMPARE(form.game().GoedGeluid(), QByteArray());
    QCOMPARE(form.game().FoutGeluid(), QByteArray("RIFF-fout-wave-image"));
    auto *img01 = control<ui::Picture>(form, "img01");
    QCOMPARE(img01->picture().size(), img01->contentsRect().size());
    QVERIFY(sameColour(shownColour(control<ui::Picture>(form, "img01")), pictureColour(3)));
}

void TestFrmQuelp::secondSettingsClickChangesNothing()
{
    MainScreen screen;
    screen.writeData();
    frmQuelp &form = screen.load({r(1, 15), r(1, 86), r(1, 7)});
    // Needed for isVisible() below, which stays false for a control as long as its window is not
    // shown.
    form.show();
    clickOn(form, "imgInstellen");
    QVERIFY(control<QGroupBox>(form, "fraInstellen2")->isVisible());
    QVERIFY(control<QGroupBox>(form, "fraInstellen3")->isVisible());
    clickOn(form, "imgInstellen");
    QVERIFY(control<QGroupBox>(form, "fraInstellen2")->isVisible());
    QCOMPARE(form.game().AantalOef(), 1);
    // Picture, word and starting pair of the first game. A fourth draw would mean that a click on
    // the settings had begun something new.
    QCOMPARE(screen.fakes.random.drawn, 3);
}

void TestFrmQuelp::panelControlsShowThePanelColour_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("opt1, selected") << "opt1";
    QTest::newRow("opt3") << "opt3";
    QTest::newRow("chkGeluid, ticked") << "chkGeluid";
    QTest::newRow("optMuziek(4)") << "optMuziek(4)";
}

void TestFrmQuelp::panelControlsShowThePanelColour()
{
    QFETCH(QString, name);
    MainScreen screen;
    frmQuelp &form = shownWithPanelsOpen(screen);
    QWidget *option = control(form, name);
    QVERIFY(option->isVisible());

    // Drawn at 15 twips a pixel: beside the text only the panel shows.
    const QImage shot = option->grab().toImage();
    // Holds when one widget pixel is one image pixel. On a display with a ratio of 2, grab() would
    // return twice the width and height, and the coordinates below would miss the edges.
    QCOMPARE(shot.size(), option->size());
    const QColor panel(255, 255, 192);
    // The top and bottom rows and the right column must have exactly the panel's colour; a style
    // that fills the control with its own background would show there first. The left column is
    // not checked.
    for (int x = 0; x < shot.width(); ++x) {
        QCOMPARE(shot.pixelColor(x, 0), panel);
        QCOMPARE(shot.pixelColor(x, shot.height() - 1), panel);
    }
    for (int y = 0; y < shot.height(); ++y)
        QCOMPARE(shot.pixelColor(shot.width() - 1, y), panel);
}

void TestFrmQuelp::panelsShowTheirColourInside_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("fraInstellen2") << "fraInstellen2";
    QTest::newRow("fraInstellen3") << "fraInstellen3";
    QTest::newRow("fraMuziek") << "fraMuziek";
}

void TestFrmQuelp::panelsShowTheirColourInside()
{
    // Between the controls and the right edge of the border, and above the
    // border beside the caption, the frame shows its own colour untinted.
    QFETCH(QString, name);
    MainScreen screen;
    frmQuelp &form = shownWithPanelsOpen(screen);
    auto *frame = control<QGroupBox>(form, name);
    const QImage shot = frame->grab().toImage();
    const QColor panel(255, 255, 192);
    // A group box draws its top border through the middle of the caption, so the border lies about
    // half a line of text down. The column starts 3 pixels below it and stops 3 before the bottom,
    // to stay clear of the border itself.
    const int borderTop = QFontMetrics(frame->font()).height() / 2;
    for (int y = borderTop + 3; y < shot.height() - 3; ++y)
        QCOMPARE(shot.pixelColor(shot.width() - 4, y), panel);
    // Row 1 lies above the border, at the right end and so away from the caption.
    QCOMPARE(shot.pixelColor(shot.width() - 4, 1), panel);
}

namespace {

// Asks for the name as a screen reader would. Qt owns the interface that is returned, so it must
// not be deleted; the widget must exist, as the result is used without a check.
QString spokenName(QWidget *control)
{
    return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
}

QString spokenDescription(QWidget *control)
{
    return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Description);
}

} // namespace

void TestFrmQuelp::screenReaderFollowsTheGame()
{
    MainScreen screen;
    screen.writeData();
    screen.folder.writeWordList(5, {QStringLiteral("trein|tr|ei|n|4")});
    // Start 6 is ui. Two steps left, by way of oe, give the ei of trein.
    frmQuelp &form = screen.load({r(1, 15), r(1, 86), r(6, 7)});

    // The word is read as it is shown, its parts apart as the description.
    QCOMPARE(spokenName(control<ui::Label>(form, "lblWoord2")), QStringLiteral("tr- -n"));
    // The middle label speaks for the whole word. The description puts commas between the parts
    // and says "twee streepjes" (two dashes) for the blank, which would otherwise be easy to miss
    // in speech.
    QCOMPARE(spokenDescription(control<ui::Label>(form, "lblWoord2")), QStringLiteral("tr, twee streepjes, n"));
    QCOMPARE(spokenName(control<ui::Label>(form, "lblWoord1")), QStringLiteral("tr"));
    QCOMPARE(spokenName(control<ui::Label>(form, "lblWoord3")), QStringLiteral("n"));
    QCOMPARE(spokenName(control<QPushButton>(form, "cmdControleer")), QStringLiteral("Juist ?"));
    // The button repeats the parts of the word, so a player who has moved on to it still hears
    // what is about to be judged.
    QVERIFY(spokenDescription(control(form, "cmdControleer")).contains(QStringLiteral("tr, twee streepjes, n")));
    QCOMPARE(spokenName(control<ui::Label>(form, "lblScore")), QStringLiteral("je punten: 0"));
    QCOMPARE(spokenName(control<ui::Label>(form, "lblAantalOef")), QStringLiteral("oefening: 1"));
    QCOMPARE(spokenName(control<ui::Picture>(form, "imgPijlL")), QStringLiteral("pijl naar links"));
    QCOMPARE(spokenName(control<ui::Picture>(form, "imgPijlR")), QStringLiteral("pijl naar rechts"));
    QCOMPARE(spokenName(control<ui::Picture>(form, "imgHelp")), QStringLiteral("uitleg"));
    QCOMPARE(spokenName(control<ui::Picture>(form, "imgSluiten")), QStringLiteral("afsluiten"));
    QCOMPARE(spokenName(control<QCheckBox>(form, "chkGeluid")), QStringLiteral("geluiden aan of uit"));

    // The names follow the pair, the points, the count and the mark.
    clickOn(form, "imgPijlL");
    clickOn(form, "imgPijlL");
    QCOMPARE(spokenName(control<ui::Label>(form, "lblWoord2")), QStringLiteral("trein"));
    QCOMPARE(spokenDescription(control<ui::Label>(form, "lblWoord2")), QStringLiteral("tr, ei, n"));
    QVERIFY(spokenDescription(control<QPushButton>(form, "cmdControleer")).contains(QStringLiteral("tr, ei, n")));
    screen.willDraw({r(1, 86), r(6, 7)});
    control<QPushButton>(form, "cmdControleer")->click();
    QCOMPARE(spokenName(control<ui::Label>(form, "lblScore")), QStringLiteral("je punten: 1"));
    QCOMPARE(spokenName(control<ui::Label>(form, "lblAantalOef")), QStringLiteral("oefening: 2"));
    QCOMPARE(spokenName(control<ui::Picture>(form, "imgControle")), QStringLiteral("blij gezichtje: goed"));
    QCOMPARE(spokenName(control<ui::Label>(form, "lblWoord2")), QStringLiteral("tr- -n"));
    // The same word comes back, and no arrow is clicked before the next press. An empty answer
    // counts as wrong: the sad face appears and the points stay at 1.
    screen.willDraw({r(1, 86), r(6, 7)});
    control<QPushButton>(form, "cmdControleer")->click();
    QCOMPARE(spokenName(control<ui::Picture>(form, "imgControle")), QStringLiteral("verdrietig gezichtje: niet juist"));
    QCOMPARE(spokenName(control<ui::Label>(form, "lblScore")), QStringLiteral("je punten: 1"));

    // A word without an ending still has a name for each of its labels.
    screen.folder.writeWordList(5, {QStringLiteral("kauw|k|au||1")});
    screen.willDraw({r(1, 86), r(5, 7)});
    control<QPushButton>(form, "cmdControleer")->click();
    QCOMPARE(spokenName(control<ui::Label>(form, "lblWoord3")), QStringLiteral("geen letters na de klank"));
    QCOMPARE(spokenName(control<ui::Label>(form, "lblWoord2")), QStringLiteral("k- -"));
    QCOMPARE(spokenDescription(control<ui::Label>(form, "lblWoord2")), QStringLiteral("k, twee streepjes"));
}

void TestFrmQuelp::screenReaderSeesWhatIsOnScreen()
{
    MainScreen screen;
    screen.writeData();
    screen.folder.writeWordList(5, {QStringLiteral("trein|tr|ei|n|4")});
    frmQuelp &form = screen.load({r(1, 15), r(1, 86), r(6, 7)});
    form.show();
    // Waits until the window is really on the screen, since the positions compared below are
    // screen coordinates.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The pointer stays valid because the form lives to the end of the test and load() is not
    // called again.
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&form);

    // Each control once, in the order of the screen's table: the word as one
    // label, the icons and arrows as push buttons, nothing that is hidden.
    const auto tree = [window] {
        QStringList found;
        for (int i = 0; i < window->childCount(); ++i) {
            QAccessibleInterface *child = window->child(i);
            found << QStringLiteral("%1 %2").arg(int(child->role())).arg(child->text(QAccessible::Name));
        }
        return found;
    };
    const auto entry = [](QAccessible::Role role, const char *name) {
        return QStringLiteral("%1 %2").arg(int(role)).arg(QString::fromUtf8(name));
    };
    // The order matters as much as the names: a screen reader steps through the controls in this
    // order. The outer labels of the word are left out, as the middle one already carries all of
    // it.
    QStringList onScreen{entry(QAccessible::Separator, "onderrand van het speelveld"),
                         entry(QAccessible::Separator, "rechterrand van het speelveld"),
                         entry(QAccessible::Client, "menubalk"),
                         entry(QAccessible::Button, "Over ZENTIX"),
                         entry(QAccessible::Button, "muziek aan of uit"),
                         entry(QAccessible::Button, "achtergrondmuziek kiezen"),
                         entry(QAccessible::Button, "uitleg"),
                         entry(QAccessible::Button, "instellingen"),
                         entry(QAccessible::Button, "afsluiten"),
                         entry(QAccessible::StaticText, "Zoek de klank en maak het juiste woord."),
                         entry(QAccessible::StaticText, "tr- -n"),
                         entry(QAccessible::Button, "pijl naar links"),
                         entry(QAccessible::Button, "pijl naar rechts"),
                         entry(QAccessible::StaticText, "Gebruik de twee pijlen."),
                         entry(QAccessible::StaticText, "je punten"),
                         entry(QAccessible::StaticText, "je punten: 0"),
                         entry(QAccessible::StaticText, "oefening"),
                         entry(QAccessible::StaticText, "oefening: 1"),
                         entry(QAccessible::Graphic, "bloementekening"),
                         entry(QAccessible::Button, "Juist ?")};
    QCOMPARE(tree(), onScreen);

    // The word stands where its three labels stand together.
    const QRect word = QAccessible::queryAccessibleInterface(control<ui::Label>(form, "lblWoord2"))->rect();
    for (const char *name : {"lblWoord1", "lblWoord2", "lblWoord3"}) {
        const QWidget *part = control(form, name);
        // The rectangle of an accessible object is in screen coordinates, so each label's corner
        // is mapped to the screen before the comparison.
        QVERIFY2(word.contains(QRect(part->mapToGlobal(QPoint()), part->size())), name);
    }

    // The settings and the mark of an answer appear once they are shown.
    clickOn(form, "imgInstellen");
    screen.willDraw({r(1, 86), r(6, 7)});
    // No arrow was clicked, so the empty answer is judged wrong and the sad face is shown.
    control<QPushButton>(form, "cmdControleer")->click();
    // The mark comes right before the flower picture at index 18. Inserting there leaves 15 and
    // 17, replaced below, at their old places.
    onScreen.insert(18, entry(QAccessible::Graphic, "verdrietig gezichtje: niet juist"));
    // The two settings frames come last. The music panel was not opened, so it must not be in the
    // list.
    onScreen << entry(QAccessible::Grouping, "aantal letters") << entry(QAccessible::Grouping, "geluiden");
    // The points keep their old text after a wrong answer, while the count of exercises goes to 2.
    onScreen.replace(15, entry(QAccessible::StaticText, "je punten: 0"));
    onScreen.replace(17, entry(QAccessible::StaticText, "oefening: 2"));
    QCOMPARE(tree(), onScreen);
}

// Makes a QApplication, which widgets need, so these tests need a platform plugin that can show
// windows.
QTEST_MAIN(TestFrmQuelp)
#include "tst_frmquelp.moc"
