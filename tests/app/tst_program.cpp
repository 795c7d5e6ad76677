/*
 * Drives a complete Program object through its windows, from the agreement to the farewell, with
 * message boxes, links, exit, sound and music replaced by fakes. A test builds a Run, which copies
 * the data folders, lets the test alter them and then constructs the program; after that the test
 * opens the windows it needs and works their controls by object name. Results are read back from
 * the fakes, the visible windows, the game's state and the files in the temporary folder. Most
 * timers are stepped by hand to save waiting, while key presses on the main screen have to wait
 * until its KeyGuard listens.
 */
#include "answering.h"
#include "appfolder.h"
#include "fakemedia.h"
#include "fakes.h"
#include "windows.h"

#include "accessibility/accessible.h"
#include "app/frmeinde.h"
#include "app/frmgebruik.h"
#include "help/frmhelp.h"
#include "help/helpwindows.h"
#include "app/program.h"
#include "exercise/frmquelp.h"
#include "exercise/woordregel.h"
#include "scores/frmscores1.h"
#include "scores/scorefile.h"
#include "desktop/keyguard.h"
#include "system/realsystem.h"
#include "forms/layout.h"
#include "forms/units.h"
#include "forms/widgets.h"

#include <QAccessible>
#include <QDateTime>
#include <QDir>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <csignal>
#include <functional>
#include <sys/resource.h>

namespace {

// A picture file as an image control shows it: read at the size of its box.
QImage shownIn(const ui::Picture *picture, const QString &path)
{
    QImageReader reader(path);
    // The size is set before read(), so the decoder itself does the scaling. Loading the file
    // whole and scaling it afterwards could give slightly different pixels, and the callers
    // compare images for exact equality.
    reader.setScaledSize(picture->contentsRect().size());
    return reader.read();
}

// Real draws from the clock, counted.
class CountingRandom final : public ui::RandomSource
{
public:
    // Adds one before passing the draw on, so a test can show that no game has begun (0 drawn) or
    // that a word was kept (the same count before and after).
    float next() override
    {
        ++drawn;
        return m_clock.next();
    }
    int drawn = 0;

private:
    ui::ClockRandom m_clock;
};

// The program on fakes, in a temporary copy of the shipped folders.
struct Run {
    AppFolder folder;
    FakeServices fakes;
    FakeFeedbackPlayer sound;
    FakeMusicPlayerFactory music;
    CountingRandom random;
    // Declared last, so it is built after the fakes its constructor is given and would also be
    // destroyed before them.
    std::unique_ptr<Program> program;

    // `prepare` changes the folders before the program starts.
    explicit Run(const std::function<void(Run &)> &prepare = {})
    {
        // Geluid is not copied: the sound and music players of this Run are fakes.
        folder.copyShipped(QStringLiteral("Data"));
        folder.copyShipped(QStringLiteral("Beeld"));
        fakes.folders.appDir = folder.path();
        fakes.folders.workDir = folder.path();
        // The default argument is an empty std::function, and calling that would throw. The
        // changes have to come before the Program is constructed, because the place of the top-10
        // is chosen from these folders when the program starts.
        if (prepare)
            prepare(*this);
        program =
            std::make_unique<Program>(fakes.messages, random, fakes.folders, fakes.links, fakes.exit, sound, music);
    }

    ~Run()
    {
        // Reset by hand because members are destroyed after the destructor's body: without this
        // line the program would still exist while deleteWindows() runs. Windows left over would
        // be found by visibleWindow() in the next test.
        program.reset();
        deleteWindows();
    }

    // Goes through the real button and not straight to the main screen. click() works
    // synchronously, so the main screen exists on return, and callers use the pointer without
    // checking it. The agreement has to be visible after start(), as its pointer is dereferenced
    // at once.
    frmQuelp *startAndAgree()
    {
        program->start();
        control<QPushButton>(*visibleWindow<frmGebruik>(), QStringLiteral("cmdSluit"))->click();
        return program->mainScreen();
    }
};

// Lets the slideshow run until picture `nr` is on show.
void showPicture(frmQuelp &main, int nr)
{
    // The pictures run from 1 to 15 and start again at 1, so 14 ticks reach any number from any
    // other: from 5 to 4 is 10 ticks to 15, one to 1 and three to 4. The bound of 15 stops a
    // slideshow that no longer moves from hanging the test.
    for (int ticks = 0; ticks < 15 && main.BloemNr() != nr; ++ticks)
        tick(main, "tmrBloem");
    // A failing QCOMPARE returns from this helper alone; the calling test is marked failed but
    // goes on with its next line.
    QCOMPARE(main.BloemNr(), nr);
}

// Records which windows are visible at the moment the watched window hides.
class HideWatch : public QObject
{
public:
    // Works as an event filter, so the watched window needs no change. Qt drops the filter when
    // this object is destroyed, and the tests declare it after the Run so that it goes first.
    explicit HideWatch(QWidget *watched) { watched->installEventFilter(this); }
    // Holds the names at the first hide. Empty also means "not recorded yet", so later hides leave
    // a filled list alone.
    QStringList visibleAtHide;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Read while the Hide event is being delivered, because afterwards it can no longer be
        // seen whether the next window was already up or came a moment later.
        if (event->type() == QEvent::Hide && visibleAtHide.isEmpty())
            visibleAtHide = visibleWindowNames();
        // False lets the event through to the window, which hides as usual.
        return false;
    }
};

} // namespace

// Qt Test runs the private slots in the order of declaration and calls a slot ending in _data
// first to get the rows of its test. The tests share no members, so whatever a test changes for
// the whole process, such as a resource limit, it must put back itself.
class TestProgram : public QObject
{
    Q_OBJECT

private slots:
    // Installed once, before the first window exists, because later tests ask QAccessible for the
    // role, name and actions of the program's own controls.
    void initTestCase() { ui::installAccessibility(); }
    void startShowsOnlyTheAgreement();
    void agreementScreen();
    void agreementButtonShowsTheMainScreenWithAGame_data();
    void agreementButtonShowsTheMainScreenWithAGame();
    void contactLinksByKeyboardAndScreenReader_data();
    void contactLinksByKeyboardAndScreenReader();
    void agreementNamesWhereTheTop10Lies_data();
    void agreementNamesWhereTheTop10Lies();
    void contactLabelsOpenMailAndWebSite_data();
    void contactLabelsOpenMailAndWebSite();
    void informationIconKeepsTheGame();
    void helpWindowsOpenAndCloseFromTheMainScreen();
    void helpWindowsBelongToTheMainScreen();
    void twoHundredHelpPressesOpenNoMoreThanTheCap();
    void escapeClosesTheNewestHelpWindow();
    void windowsComeBack_data();
    void windowsComeBack();
    void everyControlHasASpokenName_data();
    void everyControlHasASpokenName();
    void exitWithoutTheTop10();
    void exitThroughTheTop10();
    void farewellScreen();
    void farewellGreetsThePlayer_data();
    void farewellGreetsThePlayer();
    void farewellWithoutItsPicture();
    void farewellEndsTheProcessAfterThreeAndAHalfSeconds();
    void titleScrollsAndPicturesChange();
    void missingPictureKeepsThePreviousOne();
    void fileSizeLimitFailsTheSaveNotTheGame();
    void judgedAnswersGoToThePracticeRecord_data();
    void judgedAnswersGoToThePracticeRecord();
};

// Starting must go no further than the agreement: no main screen, no draw for a word, no music
// player and no sound until the player has pressed the button.
void TestProgram::startShowsOnlyTheAgreement()
{
    Run run;
    run.program->start();
    QCOMPARE(visibleWindowNames(), QStringList{QStringLiteral("frmGebruik")});
    QVERIFY(!run.program->mainScreen());
    QCOMPARE(run.random.drawn, 0); // no game has started
    QCOMPARE(run.music.created, 0);
    QVERIFY(run.sound.played.isEmpty());
    // Tested as a flag, since the state may hold other bits as well, such as the one for the
    // active window.
    QVERIFY(visibleWindow<frmGebruik>()->windowState() & Qt::WindowMaximized);
}

// Checks the agreement's fixed texts, the filled-in places of its long text, the cursors over the
// links and the tab order. The titles and captions are compared to the letter, leading spaces and
// the & of the shortcut included.
void TestProgram::agreementScreen()
{
    Run run;
    run.program->start();
    frmGebruik *screen = visibleWindow<frmGebruik>();
    QCOMPARE(screen->windowTitle(), QStringLiteral("   ZENTIX - Uw partner in educatieve software"));
    QCOMPARE(control<ui::Label>(*screen, QStringLiteral("lblMail"))->caption(), QStringLiteral("info@zentix.example"));
    QCOMPARE(control<ui::Label>(*screen, QStringLiteral("lblURL"))->caption(),
             QStringLiteral("https://www.zentix.example"));
    QCOMPARE(screen->findChild<ui::Label *>(QStringLiteral("lblGebruik"))->caption(),
             QStringLiteral("GEBRUIKSOVEREENKOMST"));
    QCOMPARE(control<QPushButton>(*screen, QStringLiteral("cmdSluit"))->text(),
             QStringLiteral("Ik heb de overeenkomst gelezen en ga &akkoord"));

    // The agreement with the addresses of this build and the place of the
    // top-10 filled in: beside the program here.
    const QString text = control<QPlainTextEdit>(*screen, QStringLiteral("Text2"))->toPlainText();
    QVERIFY(text.startsWith(QStringLiteral("Gebruiksovereenkomst voor Quelp\n")));
    // A brace left in the text would be a place that was never filled in, shown to the player as
    // it stands.
    QVERIFY(!text.contains(u'{'));
    QVERIFY(text.contains(QStringLiteral("E-mail: info@zentix.example\n")));
    QVERIFY(text.contains(QStringLiteral("https://www.zentix.example")));
    QVERIFY(text.contains(
        QStringLiteral("Die lijst staat in het bestand \"scores1.dat\" in de map Data, naast het programma")));
    QVERIFY(control<QPlainTextEdit>(*screen, QStringLiteral("Text2"))->isReadOnly());
    // The text has to open at its beginning, whatever filling it did to the scroll bar.
    QCOMPARE(control<QPlainTextEdit>(*screen, QStringLiteral("Text2"))->verticalScrollBar()->value(), 0);

    // The hand: the cursor's picture with its hot spot on the fingertip.
    QCOMPARE(control<ui::Label>(*screen, QStringLiteral("lblMail"))->cursor().shape(), Qt::BitmapCursor);
    QCOMPARE(control<ui::Label>(*screen, QStringLiteral("lblMail"))->cursor().hotSpot(), QPoint(13, 5));
    QCOMPARE(control<ui::Label>(*screen, QStringLiteral("lblURL"))->cursor().hotSpot(), QPoint(13, 5));

    // The button comes first in the tab order: it has the focus, Tab goes on
    // as the eye reads, to the two links and the agreement text.
    QVERIFY(QTest::qWaitForWindowActive(screen));
    // Without the wait above this could be null: Qt reports no focus widget while none of the
    // application's windows is active.
    QCOMPARE(QApplication::focusWidget(), control<QPushButton>(*screen, QStringLiteral("cmdSluit")));
    // The casts give the list one element type; the labels and the text box are different classes,
    // from which the compiler could not deduce it.
    for (QWidget *next : {static_cast<QWidget *>(control<ui::Label>(*screen, QStringLiteral("lblMail"))),
                          static_cast<QWidget *>(control<ui::Label>(*screen, QStringLiteral("lblURL"))),
                          static_cast<QWidget *>(control<QPlainTextEdit>(*screen, QStringLiteral("Text2")))}) {
        // The key goes to whatever has the focus now, so each step goes on from the previous one
        // and a single wrong stop fails at its own place.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    // Three steps back undo the three forward and must end on the button, which shows that the
    // order is the same in both directions.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), control<QPushButton>(*screen, QStringLiteral("cmdSluit")));
}

void TestProgram::agreementButtonShowsTheMainScreenWithAGame_data()
{
    QTest::addColumn<QKeyCombination>("key"); // none: a click
    QTest::addColumn<bool>("twice");          // the same key again at once, on the main screen
    // A default QKeyCombination holds Qt::Key_unknown, which the test takes to mean a mouse click.
    QTest::newRow("click") << QKeyCombination() << false;
    QTest::newRow("Alt+A") << QKeyCombination(Qt::AltModifier, Qt::Key_A) << false;
    QTest::newRow("Enter on the button that has the keyboard") << QKeyCombination(Qt::Key_Return) << false;
    QTest::newRow("double Enter") << QKeyCombination(Qt::Key_Return) << true;
    QTest::newRow("double Space") << QKeyCombination(Qt::Key_Space) << true;
}

// The button can be pressed in several ways, and all have to end in the same state: the agreement
// gone, the main screen maximised and one exercise waiting. The rows with a double press also
// check that the second press does not count as an answer.
void TestProgram::agreementButtonShowsTheMainScreenWithAGame()
{
    QFETCH(QKeyCombination, key);
    QFETCH(bool, twice);
    Run run;
    run.program->start();
    // The agreement is deleted after its button is pressed. The QPointer turns null at that
    // moment, which the test waits for below; a plain pointer would be left dangling.
    QPointer<frmGebruik> screen = visibleWindow<frmGebruik>();
    QVERIFY(QTest::qWaitForWindowActive(screen));
    // The key is sent to the window and not to the button, so Qt itself finds the control with the
    // focus or the shortcut that matches, as it does for a real key press.
    if (key.key() != Qt::Key_unknown)
        QTest::keyClick(screen->windowHandle(), key.key(), key.keyboardModifiers());
    else
        QTest::mouseClick(control<QPushButton>(*screen, QStringLiteral("cmdSluit")), Qt::LeftButton);
    // Alt+A presses the button a moment later, as a click looks.
    QTRY_VERIFY(run.program->mainScreen());
    frmQuelp *main = run.program->mainScreen();
    // The second press of a double press reaches the main screen before its
    // first word could be seen: it judges nothing.
    if (twice)
        QTest::keyClick(main->windowHandle(), key.key(), key.keyboardModifiers());
    // Polled and not checked at once, as the window may be deleted only when the event loop gets
    // round to it.
    QTRY_VERIFY(!screen);
    // A judged answer shows a message box and moves the exercise count on. No box here, and a
    // count of 1 on the next line, mean that the second press of a double press was held back.
    QVERIFY(run.fakes.messages.shown.isEmpty());
    QCOMPARE(main->game().AantalOef(), 1);
    QCOMPARE(visibleWindowNames(), QStringList{QStringLiteral("frmQuelp")});
    QVERIFY(main->windowState() & Qt::WindowMaximized);
    QCOMPARE(caption(*main, "lblAantalOef"), QStringLiteral("1"));
    QVERIFY(!main->game().txtWoord().isEmpty());
    QVERIFY(control<QTimer>(*main, "tmrTitel")->isActive());
    QVERIFY(control<QTimer>(*main, "tmrBloem")->isActive());
    if (twice) {
        // Once it has been seen, the same key judges it.
        QVERIFY(QTest::qWaitForWindowActive(main));
        // The guard ignores keys until the screen has been up long enough. Without this wait the
        // press below could be dropped like the earlier one, and no box would come.
        QTRY_VERIFY(main->findChild<ui::KeyGuard *>()->listening());
        QTest::keyClick(main->windowHandle(), key.key(), key.keyboardModifiers());
        // One box, for one judged answer: the press held back earlier has not been saved up and
        // played after all.
        QCOMPARE(run.fakes.messages.shown.size(), 1);
    }
}

void TestProgram::contactLabelsOpenMailAndWebSite_data()
{
    QTest::addColumn<bool>("programAnswers");
    QTest::newRow("mail program and browser answer") << true;
    QTest::newRow("nothing answers") << false;
}

// A click must ask for the address to be opened and leave the screen as it was, also when no mail
// program or browser responds: no message box, and the button still leads to the main screen.
void TestProgram::contactLabelsOpenMailAndWebSite()
{
    QFETCH(bool, programAnswers);
    Run run;
    // Makes the fake report success or failure. It records the address in both cases, so the
    // checks below are the same for both rows.
    run.fakes.links.succeeds = programAnswers;
    run.program->start();
    frmGebruik *screen = visibleWindow<frmGebruik>();
    QTest::mouseClick(control<ui::Label>(*screen, QStringLiteral("lblMail")), Qt::LeftButton);
    QTest::mouseClick(control<ui::Label>(*screen, QStringLiteral("lblURL")), Qt::LeftButton);
    QCOMPARE(run.fakes.links.opened.size(), 2);
    // The address is compared in its encoded form first, where the spaces must be %20 while commas
    // and dots stay as they are, and then decoded, as a mail program would show the subject.
    QCOMPARE(
        run.fakes.links.opened[0].toString(QUrl::FullyEncoded),
        QStringLiteral("mailto:info@zentix.example?subject=Een%20bedenking,%20een%20vraagje,%20...%20voor%20ZENTIX."));
    QCOMPARE(run.fakes.links.opened[0].query(QUrl::FullyDecoded),
             QStringLiteral("subject=Een bedenking, een vraagje, ... voor ZENTIX."));
    // The opened address has the path "/", which the label's caption leaves out.
    QCOMPARE(run.fakes.links.opened[1].toString(), QStringLiteral("https://www.zentix.example/"));
    // The screen stays as it was and its button still leads on.
    QCOMPARE(visibleWindowNames(), QStringList{QStringLiteral("frmGebruik")});
    QVERIFY(run.fakes.messages.shown.isEmpty());
    control<QPushButton>(*screen, QStringLiteral("cmdSluit"))->click();
    QVERIFY(run.program->mainScreen());
}

void TestProgram::contactLinksByKeyboardAndScreenReader_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<int>("tabs");      // from the button, which has the keyboard
    QTest::addColumn<QString>("press"); // a key, or "action": a screen reader's press
    QTest::addColumn<QString>("opened");
    const QString mail =
        QStringLiteral("mailto:info@zentix.example?subject=Een%20bedenking,%20een%20vraagje,%20...%20voor%20ZENTIX.");
    const QString web = QStringLiteral("https://www.zentix.example/");
    // The numbers of tabs follow the tab order of the agreement: the button, then the mail label
    // (1), then the web label (2). A control put in between would change them.
    QTest::newRow("mail, Enter") << "lblMail" << 1 << "Enter" << mail;
    QTest::newRow("mail, Space") << "lblMail" << 1 << "Space" << mail;
    QTest::newRow("mail, screen reader") << "lblMail" << 1 << "action" << mail;
    QTest::newRow("website, Enter") << "lblURL" << 2 << "Enter" << web;
    QTest::newRow("website, Space") << "lblURL" << 2 << "Space" << web;
    QTest::newRow("website, screen reader") << "lblURL" << 2 << "action" << web;
}

// Brings the keyboard to a link with Tab, checks what a screen reader is told about it and where
// its caption is drawn, and then presses it by key or through the accessible action. All three
// kinds of press must open the same address once.
void TestProgram::contactLinksByKeyboardAndScreenReader()
{
    QFETCH(QString, link);
    QFETCH(int, tabs);
    QFETCH(QString, press);
    QFETCH(QString, opened);
    Run run;
    run.program->start();
    frmGebruik *screen = visibleWindow<frmGebruik>();
    QVERIFY(QTest::qWaitForWindowActive(screen));
    auto *label = control<ui::Label>(*screen, link);
    for (int i = 0; i < tabs; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), label);

    // A screen reader meets a link named as it reads, that it can press.
    QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(label);
    // The interface belongs to Qt's accessibility cache, so it is not deleted here.
    QCOMPARE(spoken->role(), QAccessible::Link);
    QCOMPARE(spoken->text(QAccessible::Name), label->caption());
    QVERIFY(spoken->state().focusable);
    // Focused as well as focusable: the state is read live from the label that the tabs above have
    // reached.
    QVERIFY(spoken->state().focused);
    QVERIFY(spoken->actionInterface());
    QVERIFY(spoken->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));

    // The caption is drawn where the layout puts it, and the focus mark
    // round it, clear of its letters.
    const QRect text = label->contentsRect();
    // More than one pixel has to stay free above and to the left of the caption, or the focus mark
    // would touch the letters.
    QVERIFY(text.top() > 1 && text.left() > 1);
    // The label's own corner plus the margin inside it must give the place in the layout. With a
    // margin of 4, for instance, the label itself has to start 4 pixels further left and higher,
    // so that the caption does not move.
    QCOMPARE(label->geometry().topLeft() + text.topLeft(),
             QPoint(ui::pixels(5760), ui::pixels(link == QLatin1String("lblMail") ? 240 : 1680)));

    if (press == QLatin1String("Enter"))
        QTest::keyClick(label, Qt::Key_Return);
    else if (press == QLatin1String("Space"))
        QTest::keyClick(label, Qt::Key_Space);
    else
        spoken->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Exactly one: a press that was handled both as a key and as a click would open the address
    // twice.
    QCOMPARE(run.fakes.links.opened.size(), 1);
    QCOMPARE(run.fakes.links.opened[0].toString(QUrl::FullyEncoded), opened);
    // The keyboard stays on the link, the screen as it was.
    QCOMPARE(QApplication::focusWidget(), label);
    QCOMPARE(visibleWindowNames(), QStringList{QStringLiteral("frmGebruik")});
    QVERIFY(!run.program->mainScreen());
}

void TestProgram::agreementNamesWhereTheTop10Lies_data()
{
    // How the program's Data folder is made unusable for the top-10 without
    // relying on file modes, which root does not heed.
    QTest::addColumn<QString>("programFolder"); // "writable", "link" (scores1.dat), "no Data"
    QTest::addColumn<bool>("userFolder");
    QTest::addColumn<QString>("place"); // "program", "user", "nowhere"
    QTest::addColumn<QString>("where"); // article 7's sentence; %1 stands for the user's folder
    QTest::addColumn<QString>("removal");

    // The expected paragraphs are put together from parts: the same opening for all places, then
    // the sentence for the place, then the closing sentences. The last are left out where no file
    // is kept.
    const QString lead = QStringLiteral("Quelp bewaart twee dingen. Het eerste is de lijst van de tien beste scores. ");
    const QString plain = QStringLiteral(" Na elk antwoord wordt de lijst bijgewerkt. Het bestand bevat alleen gewone "
                                         "tekst; u kunt het met een eenvoudig tekstprogramma bekijken.");
    const QString beside = lead +
                           QStringLiteral("Die lijst staat in het bestand \"scores1.dat\" in de map Data, naast het "
                                          "programma, op uw eigen computer.") +
                           plain;
    // The %1 stays open here, because the temporary folder has no name until a row runs; the test
    // fills it in.
    const QString own = lead +
                        QStringLiteral("Die lijst staat in het bestand \"scores1.dat\" in de map \"%1\" van de "
                                       "gebruiker, op uw eigen computer; in de map van het programma zelf kan "
                                       "Quelp niet schrijven.") +
                        plain;
    const QString nowhere =
        lead + QStringLiteral("Op deze computer kan Quelp die lijst nergens bewaren: niet in de map "
                              "van het programma en niet in een map van de gebruiker. De lijst blijft "
                              "alleen bestaan zolang het spel loopt.");
    // The user's folder is available in this row too, yet the program's own folder is expected: it
    // comes first when it can be used.
    QTest::newRow("program folder writable")
        << "writable" << true << "program" << beside << "Verwijdert u de map van Quelp, dan verdwijnt ook deze lijst.";
    QTest::newRow("scores1.dat a link, never written through")
        << "link" << true << "user" << own << "Verwijdert u die map, dan verdwijnt ook deze lijst.";
    QTest::newRow("no Data folder beside the program")
        << "no Data" << true << "user" << own << "Verwijdert u die map, dan verdwijnt ook deze lijst.";
    QTest::newRow("no place at all") << "no Data" << false << "nowhere" << nowhere
                                     << "Stopt het spel, dan verdwijnt ook deze lijst.";
}

// Article 7 names the place where the main screen really keeps the top-10:
// both take it from the one choice the program makes at start.
void TestProgram::agreementNamesWhereTheTop10Lies()
{
    QFETCH(QString, programFolder);
    QFETCH(bool, userFolder);
    QFETCH(QString, place);
    QFETCH(QString, where);
    QFETCH(QString, removal);

    // Set before the Run exists, so the warning is expected from the moment the program is made. A
    // message that was announced this way and never comes fails the test, so in this row the
    // warning is required.
    if (place == QLatin1String("nowhere"))
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^de top-10 kan niet bewaard")));
    Run run([&](Run &r) {
        if (programFolder == QLatin1String("link")) {
            // The shipped file has to go first, because QFile::link() does not replace an existing
            // one. The link points to a file that does not exist; writing through it would create
            // elsewhere.dat, which the end of the test looks for.
            r.folder.remove(QStringLiteral("Data/scores1.dat"));
            QVERIFY(QFile::link(r.folder.file(QStringLiteral("elsewhere.dat")),
                                r.folder.file(QStringLiteral("Data/scores1.dat"))));
        } else if (programFolder == QLatin1String("no Data")) {
            // The words come from the working directory, as ever.
            for (const QString &list : {QStringLiteral("Data/5quelp.txt"), QStringLiteral("Data/6quelp.txt"),
                                        QStringLiteral("Data/7quelp.txt")})
                r.folder.write(QStringLiteral("work/") + list, r.folder.read(list));
            // Removed after the word lists have been copied out of it. With the working directory
            // moved to the copy, the game still has its words and lacks nothing but a place beside
            // the program.
            r.folder.remove(QStringLiteral("Data"));
            r.fakes.folders.workDir = r.folder.file(QStringLiteral("work"));
        }
        if (userFolder)
            r.fakes.folders.userDir = r.folder.file(QStringLiteral("home/.local/share/Quelp"));
    });
    run.program->start();
    const QStringList lines =
        control<QPlainTextEdit>(*visibleWindow<frmGebruik>(), QStringLiteral("Text2"))->toPlainText().split(u'\n');
    // Found as a whole line, and the checks below count from it: the place is 1 line further, the
    // removal 3 and the practice record 4. A paragraph added to this article shifts those numbers.
    const qsizetype article = lines.indexOf(QStringLiteral("Artikel 7 - Wat Quelp bewaart"));
    QVERIFY(article > 0);
    const QString userDir = run.fakes.folders.userDir;
    // replace() leaves a sentence without %1 as it is, where arg() would print a warning about a
    // missing argument.
    QCOMPARE(lines.value(article + 1), QString(where).replace(QStringLiteral("%1"), userDir));
    QCOMPARE(lines.value(article + 3), removal);
    // And where the practice record is kept, in the user's folder or not at all.
    const QString record = userFolder
                               ? QStringLiteral("Het staat in het bestand \"oefeningen.csv\" in de map \"%1\" van "
                                                "de gebruiker, op uw eigen computer, en alleen die gebruiker kan "
                                                "het lezen.")
                                     .arg(userDir)
                               : QStringLiteral("Op deze computer is er geen map van de gebruiker; het "
                                                "oefenoverzicht wordt daarom niet bijgehouden.");
    QVERIFY2(lines.value(article + 4).contains(record), qPrintable(lines.value(article + 4)));

    // A right answer lands where the agreement said, and nowhere else.
    const QString saved = place == QLatin1String("program") ? run.folder.file(QStringLiteral("Data/scores1.dat"))
                          : place == QLatin1String("user")  ? userDir + QStringLiteral("/scores1.dat")
                                                            : QString();
    control<QPushButton>(*visibleWindow<frmGebruik>(), QStringLiteral("cmdSluit"))->click();
    frmQuelp *main = run.program->mainScreen();
    // With no place at all the path is empty, and the main screen has to report exactly that.
    QCOMPARE(main->scoreFile(), saved);
    answerRight(*main);
    control<QPushButton>(*main, "cmdControleer")->click();
    scores::ScoreTabel table;
    // For the empty path nothing can be read, so the table keeps its empty name and the comparison
    // below expects one. In the other rows place 1 must hold "vriendje", the name used for a
    // player who has not given any.
    scores::readScoreFile(saved, table);
    QCOMPARE(table.Namen[1], saved.isEmpty() ? QString() : QStringLiteral("vriendje"));
    QVERIFY(!QFileInfo::exists(run.folder.file(QStringLiteral("elsewhere.dat"))));
}

// Goes from the main screen to the agreement and back in the middle of a game and compares
// everything the player could notice with values noted beforehand: word, chosen answer, score,
// exercise number and title.
void TestProgram::informationIconKeepsTheGame()
{
    Run run;
    frmQuelp *main = run.startAndAgree();
    // Six right answers at 5 letters make 6 points; then an answer is chosen.
    for (int answer = 0; answer < 6; ++answer) {
        answerRight(*main);
        control<QPushButton>(*main, "cmdControleer")->click();
    }
    clickOn(*main, "imgPijlR");
    clickOn(*main, "imgPijlR");
    const QString word = main->game().txtWoord();
    const QString answer = main->game().txtAntwoord();
    const qsizetype title = main->TitelTekst().size();
    // Noted so that the end of the test can show that nothing was drawn in between. A new word
    // would raise the count, even one that happened to be the same.
    const int draws = run.random.drawn;
    // Opened first, to show that a help window stays up while the main screen is hidden.
    run.program->openHelp();

    clickOn(*main, "imgInfo");
    QCOMPARE(visibleWindowNames(), (QStringList{QStringLiteral("frmGebruik"), QStringLiteral("frmHelp")}));
    QVERIFY(main->isHidden());
    QVERIFY(control<QTimer>(*main, "tmrTitel")->isActive()); // the title and pictures go on meanwhile
    QVERIFY(control<QTimer>(*main, "tmrBloem")->isActive());

    control<QPushButton>(*visibleWindow<frmGebruik>(), QStringLiteral("cmdSluit"))->click();
    QCOMPARE(visibleWindowNames(), (QStringList{QStringLiteral("frmHelp"), QStringLiteral("frmQuelp")}));
    // The same object and not a new main screen with copied values.
    QCOMPARE(run.program->mainScreen(), main);
    QCOMPARE(main->game().txtWoord(), word);
    QCOMPARE(main->game().txtAntwoord(), answer);
    QCOMPARE(caption(*main, "lblWoord2"), answer);
    QCOMPARE(caption(*main, "lblScore"), QStringLiteral("6"));
    QCOMPARE(caption(*main, "lblAantalOef"), QStringLiteral("7"));
    QCOMPARE(main->TitelTekst().size(), title);
    QCOMPARE(run.random.drawn, draws);
}

void TestProgram::helpWindowsOpenAndCloseFromTheMainScreen()
{
    Run run;
    frmQuelp *main = run.startAndAgree();
    // With no help window open this click has nothing to do, and must not disturb the presses that
    // follow.
    clickOn(*main, "img01"); // nothing to close
    for (int i = 0; i < 3; ++i)
        clickOn(*main, "imgHelp");
    QCOMPARE(run.program->helpWindows().windows().size(), 3);
    clickOn(*main, "img01");
    QCOMPARE(run.program->helpWindows().windows().size(), 0);

    clickOn(*main, "imgHelp");
    // A click on a label is the label's own; a click on the background closes.
    clickOn(*main, "lblScore");
    QCOMPARE(run.program->helpWindows().windows().size(), 1);
    // The point has to lie on bare background. A control placed there later would take the click
    // for itself, and the help window would stay open.
    QTest::mouseClick(main, Qt::LeftButton, {}, QPoint(900, 700));
    QCOMPARE(run.program->helpWindows().windows().size(), 0);
    QCOMPARE(visibleWindowNames(), QStringList{QStringLiteral("frmQuelp")});
}

void TestProgram::helpWindowsBelongToTheMainScreen()
{
    // Owned by the main screen, they stay above it; they stay open while it is
    // hidden behind an agreement screen and are still its own when it is back.
    Run run;
    frmQuelp *main = run.startAndAgree();
    clickOn(*main, "imgHelp");
    clickOn(*main, "imgHelp");
    // Kept as pointers, so the comparisons below ask for the very same windows in the same order
    // and not just for the same number.
    const QList<help::frmHelp *> open = run.program->helpWindows().windows();
    QCOMPARE(open.size(), 2);
    clickOn(*main, "imgInfo");
    QVERIFY(main->isHidden());
    QCOMPARE(run.program->helpWindows().windows(), open);
    control<QPushButton>(*visibleWindow<frmGebruik>(), QStringLiteral("cmdSluit"))->click();
    QCOMPARE(run.program->helpWindows().windows(), open);
    for (help::frmHelp *help : open) {
        QVERIFY(help->isVisible());
        // A child of the main screen that is still a window of its own: the parent gives
        // ownership, and the window flag keeps it from being drawn inside the main screen.
        QVERIFY(help->isWindow());
        QCOMPARE(help->parentWidget(), main);
        // This is the relation the window system sees, and the one that keeps a help window above
        // the main screen; the widget's parent alone does not prove it.
        QCOMPARE(help->windowHandle()->transientParent(), main->windowHandle());
    }
}

// Counts the times a window is raised.
class RaiseWatch : public QObject
{
public:
    explicit RaiseWatch(QWidget *watched) { watched->installEventFilter(this); }
    int raised = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Qt sends ZOrderChange to a window when raise() is called on it, also when it is already
        // in front. The comparison adds 1 or 0.
        raised += event->type() == QEvent::ZOrderChange;
        return false;
    }
};

void TestProgram::twoHundredHelpPressesOpenNoMoreThanTheCap()
{
    // A child holding or hammering F1: the first presses open windows up to
    // the cap, every further one only brings the newest to the front.
    Run run;
    frmQuelp *main = run.startAndAgree();
    // Keys pressed before the guard listens are ignored, so the first of the 200 would otherwise
    // be lost.
    QTRY_VERIFY(main->findChild<ui::KeyGuard *>()->listening());
    for (int i = 0; i < 200; ++i)
        QTest::keyClick(main->windowHandle(), Qt::Key_F1);
    const QList<help::frmHelp *> open = run.program->helpWindows().windows();
    QCOMPARE(open.size(), help::HelpWindows::MaxOpen);
    // Counted among the children too, so that windows which are no longer in the list but still
    // exist would be noticed.
    QCOMPARE(main->findChildren<help::frmHelp *>().size(), help::HelpWindows::MaxOpen);

    RaiseWatch newest(open.last());
    QTest::keyClick(main->windowHandle(), Qt::Key_F1);
    clickOn(*main, "imgHelp");
    // One for the F1 key and one for the click on the icon, so both ways lead to the same rule at
    // the cap.
    QCOMPARE(newest.raised, 2);
    QCOMPARE(run.program->helpWindows().windows(), open);

    // One closed by its own button makes room for one more.
    open.first()->cmdEinde_Click();
    QTest::keyClick(main->windowHandle(), Qt::Key_F1);
    const QList<help::frmHelp *> now = run.program->helpWindows().windows();
    QCOMPARE(now.size(), help::HelpWindows::MaxOpen);
    // The remaining windows keep their order and the new one comes last. With a cap of 3, windows
    // A B C become B C D after A is closed.
    QCOMPARE(now.mid(0, help::HelpWindows::MaxOpen - 1), open.mid(1));
    QVERIFY(!open.contains(now.last()));
}

// Escape on the main screen closes help windows from the newest back, while Escape in a help
// window closes that window itself. Of three windows the third goes first, then the first by its
// own key, and the second last.
void TestProgram::escapeClosesTheNewestHelpWindow()
{
    Run run;
    frmQuelp *main = run.startAndAgree();
    QVERIFY(QTest::qWaitForWindowActive(main));
    auto *book = control<ui::Picture>(*main, "imgHelp");
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(book, Qt::LeftButton);
    const QList<help::frmHelp *> open = run.program->helpWindows().windows();
    QCOMPARE(open.size(), 3);

    QTRY_VERIFY(main->findChild<ui::KeyGuard *>()->listening());
    QTest::keyClick(main->windowHandle(), Qt::Key_Escape);
    // The first two are left, in their old order.
    QCOMPARE(run.program->helpWindows().windows(), open.mid(0, 2));
    // A help window that has the keyboard closes itself.
    QTest::keyClick(open[0], Qt::Key_Escape);
    // The oldest window closed although a newer one was open, so the key in a help window does not
    // go by age.
    QCOMPARE(run.program->helpWindows().windows(), open.mid(1, 1));
    // The desktop hands the keyboard back to the main screen, which holds keys
    // back until a child could have looked.
    main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main));
    // Checked at once after the activation: becoming active again has to start the guard's waiting
    // time anew. Until it has passed, Escape would have no effect.
    QVERIFY(!main->findChild<ui::KeyGuard *>()->listening());
    QTRY_VERIFY(main->findChild<ui::KeyGuard *>()->listening());
    QTest::keyClick(main->windowHandle(), Qt::Key_Escape);
    QVERIFY(run.program->helpWindows().windows().isEmpty());
    QTest::keyClick(main->windowHandle(), Qt::Key_Escape); // none left: nothing happens
    QCOMPARE(visibleWindowNames(), QStringList{QStringLiteral("frmQuelp")});
}

void TestProgram::windowsComeBack_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<Qt::WindowStates>("madeTo");
    QTest::addColumn<Qt::WindowStates>("backTo");
    const Qt::WindowStates normal = Qt::WindowNoState;
    // The values are wrapped in Qt::WindowStates because a row's data must have exactly the type
    // of its column; the bare enum value is another type.
    QTest::newRow("agreement minimised") << "frmGebruik" << Qt::WindowStates(Qt::WindowMinimized)
                                         << Qt::WindowStates(Qt::WindowMaximized);
    QTest::newRow("agreement made smaller") << "frmGebruik" << normal << Qt::WindowStates(Qt::WindowMaximized);
    QTest::newRow("main screen minimised")
        << "frmQuelp" << Qt::WindowStates(Qt::WindowMinimized) << Qt::WindowStates(Qt::WindowMaximized);
    QTest::newRow("main screen made smaller") << "frmQuelp" << normal << Qt::WindowStates(Qt::WindowMaximized);
    // The top-10 and the help window are shown at their normal size, so after being minimised they
    // return to that and not to maximised.
    QTest::newRow("top-10 minimised") << "frmScores1" << Qt::WindowStates(Qt::WindowMinimized) << normal;
    QTest::newRow("help window minimised") << "frmHelp" << Qt::WindowStates(Qt::WindowMinimized) << normal;
    QTest::newRow("farewell minimised") << "frmEinde" << Qt::WindowStates(Qt::WindowMinimized)
                                        << Qt::WindowStates(Qt::WindowMaximized);
}

void TestProgram::windowsComeBack()
{
    // Whatever buttons a window manager draws, the screen goes back to the way it was shown.
    QFETCH(QString, window);
    QFETCH(Qt::WindowStates, madeTo);
    QFETCH(Qt::WindowStates, backTo);
    Run run;
    // Brings up the window of this row by the shortest way: the agreement and the farewell
    // straight from the program, the others through the main screen.
    if (window == QLatin1String("frmGebruik")) {
        run.program->start();
    } else if (window == QLatin1String("frmEinde")) {
        run.program->showFarewell();
    } else {
        frmQuelp *main = run.startAndAgree();
        if (window == QLatin1String("frmHelp")) {
            run.program->openHelp();
        } else if (window == QLatin1String("frmScores1")) {
            // A yes to the question on leaving opens the top-10.
            run.fakes.messages.answers = {true};
            clickOn(*main, "imgSluiten");
        }
    }
    QWidget *shown = nullptr;
    // Looked up by object name, because the rows name windows of different classes.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == window)
            shown = w;
    QVERIFY(shown);
    const QStringList onScreen = visibleWindowNames();

    shown->setWindowState(madeTo);
    // The window may correct its state a moment later, hence the polling. The active flag is
    // masked out, since it depends on which window has the keyboard and not on the size being
    // tested.
    QTRY_COMPARE(shown->windowState() & ~Qt::WindowActive, backTo);
    QVERIFY(shown->isVisible());
    QCOMPARE(visibleWindowNames(), onScreen);
}

void TestProgram::everyControlHasASpokenName_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("agreement") << "frmGebruik";
    QTest::newRow("main screen") << "frmQuelp";
    QTest::newRow("help window") << "frmHelp";
    QTest::newRow("top-10") << "frmScores1";
    QTest::newRow("farewell") << "frmEinde";
}

// Opens the windows in the same way for all rows and then picks the one of this row. Its named
// controls, and the window itself, must give a screen reader a name that is more than blanks.
void TestProgram::everyControlHasASpokenName()
{
    QFETCH(QString, window);
    Run run;
    frmQuelp *main = run.startAndAgree();
    run.program->openHelp();
    run.program->openAgreement();
    run.program->showFarewell();
    // The top-10 is taken from the main screen without going through the exit, so it need not be
    // visible. The others are found below among the visible windows.
    QWidget *screen = window == QLatin1String("frmScores1") ? main->scoresWindow() : nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == window)
            screen = w;
    QVERIFY(screen);

    QList<QWidget *> controls{screen};
    // Leaves out parts without a name and those Qt makes itself, whose names begin with "qt_". The
    // test on window() is needed for the main screen: the help windows are its children, and
    // findChildren() descends into them.
    for (QWidget *w : screen->findChildren<QWidget *>())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")) && w->window() == screen)
            controls << w;
    // Keeps the test from passing on next to nothing: the window alone, or with one control, would
    // mean that the search no longer finds the controls.
    QVERIFY(controls.size() > 2);
    for (QWidget *control : std::as_const(controls)) {
        QAccessibleInterface *spoken = QAccessible::queryAccessibleInterface(control);
        QVERIFY(spoken);
        QVERIFY2(!spoken->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(control->objectName()));
    }
}

void TestProgram::exitWithoutTheTop10()
{
    Run run;
    frmQuelp *main = run.startAndAgree();
    run.program->openHelp();
    run.program->openHelp();
    // Made before the icon is clicked, as the main screen hides during that click.
    HideWatch watch(main);
    // The fake gives this answer to the question; no real box appears.
    run.fakes.messages.answers = {false};
    clickOn(*main, "imgSluiten");

    QCOMPARE(run.fakes.messages.shown.size(), 1);
    const FakeMessageBoxes::Shown question = run.fakes.messages.shown.first();
    QCOMPARE(question.kind, QStringLiteral("yesno"));
    QCOMPARE(question.title, QStringLiteral("EINDE VAN 'QUELP'."));
    QCOMPARE(question.text, QStringLiteral("Wil je de 10 hoogste scores zien ?"));
    // The farewell is up before the main screen goes: a window is always shown.
    QVERIFY(watch.visibleAtHide.contains(QStringLiteral("frmEinde")));
    QCOMPARE(visibleWindowNames(), QStringList{QStringLiteral("frmEinde")});
    QVERIFY(!control<QTimer>(*main, "tmrTitel")->isActive());
    QVERIFY(!control<QTimer>(*main, "tmrBloem")->isActive());
    // Showing the farewell does not end the program yet; its timer does, and the next line calls
    // that timer's handler directly instead of waiting.
    QCOMPARE(run.fakes.exit.calls, 0);
    visibleWindow<frmEinde>()->Timer1_Timer();
    QCOMPARE(run.fakes.exit.calls, 1);
}

void TestProgram::exitThroughTheTop10()
{
    Run run;
    frmQuelp *main = run.startAndAgree();
    HideWatch watch(main);
    run.fakes.messages.answers = {true};
    clickOn(*main, "imgSluiten");

    // The top-10 was up before the main screen went, so on this way out too there is no moment
    // without a window.
    QVERIFY(watch.visibleAtHide.contains(QStringLiteral("frmScores1")));
    QCOMPARE(visibleWindowNames(), QStringList{QStringLiteral("frmScores1")});
    QPointer<frmScores1> top10 = visibleWindow<frmScores1>();
    QCOMPARE(ui::control<QListWidget>(top10, "lstScores")->count(), 10);
    // An unused place: the number, a full stop and a space make 3 characters, and with 27 spaces
    // the score starts after 30. A change in the padding shows here at once.
    QCOMPARE(ui::control<QListWidget>(top10, "lstScores")->item(0)->text(),
             QStringLiteral("1. ") + QString(27, u' ') + QStringLiteral("0    0"));
    // It stays until its button is pressed.
    QCoreApplication::processEvents();
    // Carries out a deleteLater() that is already pending, which processEvents() may leave
    // waiting. A window that was about to vanish by itself would make the QPointer null before the
    // next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(top10 && top10->isVisible());
    ui::control<QPushButton>(top10, "cmdSluiten")->click();
    // The window is deleted through the event loop, so the pointer need not be null directly after
    // the click.
    QTRY_VERIFY(!top10);
    QCOMPARE(visibleWindowNames(), QStringList{QStringLiteral("frmEinde")});
    QCOMPARE(run.fakes.exit.calls, 0);
}

// Shows the farewell without start(): it needs neither the agreement nor a main screen.
void TestProgram::farewellScreen()
{
    Run run;
    run.program->showFarewell();
    frmEinde *farewell = visibleWindow<frmEinde>();
    QCOMPARE(farewell->windowTitle(), QStringLiteral("  QUELP"));
    QCOMPARE(ui::control<ui::Label>(farewell, "lblNaam")->caption(), QStringLiteral("vriendje"));
    QCOMPARE(farewell->findChild<ui::Label *>(QStringLiteral("Label2"))->caption(), QStringLiteral("Bedankt,"));
    const QString closing = ui::control<ui::Label>(farewell, "Label1")->caption();
    // The parts below add up to this: 29 + 18 + 9 + 16 + 29 + 10 + 23 = 134 characters. The runs
    // of spaces belong to the text and must not be collapsed.
    QCOMPARE(closing.size(), 134);
    QCOMPARE(closing, QStringLiteral("Vond je het de moeite waard ?") + QString(18, u' ') +
                          QStringLiteral("Fijn zo !") + QString(16, u' ') +
                          QStringLiteral("Bedankt voor je moeite en ...") + QString(10, u' ') +
                          QStringLiteral("tot een volgende keer !"));
    // The text holds no line break, so it spreads over several lines only because the label wraps
    // it.
    QVERIFY(ui::control<ui::Label>(farewell, "Label1")->wordWrap());
    QCOMPARE(ui::control<ui::Picture>(farewell, "imgEinde")->picture().size(), QSize(425, 365));
    QVERIFY(farewell->findChild<QTimer *>(QStringLiteral("Timer1"))->isActive());
    // The gradient fills the window, from its top colour to its bottom colour,
    // beyond its own 850 x 580 pixels too.
    const QImage shot = farewell->grab().toImage();
    // The window must have been grabbed at another size than the design's, or the corners below
    // would prove nothing about the area outside it.
    QVERIFY(shot.width() != 850 || shot.height() != 580);
    QCOMPARE(shot.pixelColor(2, 0), QColor(138, 185, 242));
    QCOMPARE(shot.pixelColor(shot.width() - 1, 0), QColor(138, 185, 242));
    // The bottom row must have the exact end colour at both sides. A gradient computed for a
    // height of 580 would reach that colour too early or not at all.
    QCOMPARE(shot.pixelColor(2, shot.height() - 1), QColor(224, 244, 252));
    QCOMPARE(shot.pixelColor(shot.width() - 1, shot.height() - 1), QColor(224, 244, 252));
}

void TestProgram::farewellGreetsThePlayer_data()
{
    QTest::addColumn<QString>("naam");
    QTest::addColumn<QString>("shown");
    QTest::newRow("no name yet") << ""
                                 << "vriendje";
    QTest::newRow("a name") << "Noor"
                            << "Noor";
}

void TestProgram::farewellGreetsThePlayer()
{
    QFETCH(QString, naam);
    QFETCH(QString, shown);
    Run run;
    // Set after the program was made and before the farewell is shown, so the name has to be
    // looked up when the screen opens.
    run.program->player.setNaam(naam);
    run.program->showFarewell();
    QCOMPARE(ui::control<ui::Label>(visibleWindow<frmEinde>(), "lblNaam")->caption(), shown);
}

void TestProgram::farewellWithoutItsPicture()
{
    Run run;
    // Removed while the program already exists: the picture is read when the farewell is shown,
    // and its absence must not stop the timer that ends the program.
    run.folder.remove(QStringLiteral("Beeld/kinderen.gif"));
    run.program->showFarewell();
    frmEinde *farewell = visibleWindow<frmEinde>();
    QVERIFY(!ui::control<ui::Picture>(farewell, "imgEinde")->hasPicture());
    QVERIFY(farewell->findChild<QTimer *>(QStringLiteral("Timer1"))->isActive());
}

void TestProgram::farewellEndsTheProcessAfterThreeAndAHalfSeconds()
{
    Run run;
    // Started before the farewell is shown, so the time measured includes all of the timer's
    // interval.
    QElapsedTimer clock;
    clock.start();
    run.program->showFarewell();
    // Lets the real timer run. The limit of 6000 ms leaves 2500 ms of room for a slow machine.
    QTRY_VERIFY_WITH_TIMEOUT(run.fakes.exit.calls == 1, 6000);
    // The lower bound is strict: a coarse Qt timer may fire up to 5 percent early, which is 175 ms
    // on 3500, and that would fail here.
    QVERIFY(clock.elapsed() >= 3500);
    QCOMPARE(run.fakes.exit.calls, 1);
}

void TestProgram::titleScrollsAndPicturesChange()
{
    // The timers step the title and the pictures by their rules.
    Run run;
    frmQuelp *main = run.startAndAgree();
    QCOMPARE(control<QTimer>(*main, "tmrTitel")->interval(), 600);
    QCOMPARE(control<QTimer>(*main, "tmrBloem")->interval(), 6000);
    QVERIFY(control<QTimer>(*main, "tmrTitel")->isActive() && control<QTimer>(*main, "tmrBloem")->isActive());
    QCOMPARE(main->windowTitle(), QStringLiteral("   QUELP"));
    tick(*main, "tmrTitel");
    QCOMPARE(main->windowTitle(), QString(32, u' ') + QStringLiteral("QUELP "));

    // Goes to the last picture first, so the single tick after it shows the step from 15 back to
    // 1.
    showPicture(*main, 15);
    tick(*main, "tmrBloem");
    QCOMPARE(main->BloemNr(), 1);
    auto *img01 = control<ui::Picture>(*main, "img01");
    // Compared pixel by pixel with the file read at the size of the same box, so the right number
    // with the wrong picture fails.
    QCOMPARE(img01->picture().toImage(), shownIn(img01, run.folder.file(QStringLiteral("Beeld/bloem1.jpg"))));
}

void TestProgram::missingPictureKeepsThePreviousOne()
{
    Run run;
    frmQuelp *main = run.startAndAgree();
    run.folder.remove(QStringLiteral("Beeld/bloem6.jpg"));
    auto *img01 = control<ui::Picture>(*main, "img01");
    // Stops one picture before 5, so that the next tick loads 5 and the one after that meets the
    // missing file.
    showPicture(*main, 4);
    tick(*main, "tmrBloem");
    const QImage five = img01->picture().toImage();
    tick(*main, "tmrBloem");
    // The number moves on although the picture stays. That is what lets the next tick reach 7
    // instead of trying the missing file again and again.
    QCOMPARE(main->BloemNr(), 6);
    QCOMPARE(img01->picture().toImage(), five);
    tick(*main, "tmrBloem");
    QCOMPARE(img01->picture().toImage(), shownIn(img01, run.folder.file(QStringLiteral("Beeld/bloem7.jpg"))));
}

// A user's file size limit reached while the top-10 is saved (as a full disk
// would do) fails that save; the game goes on with the next word.
void TestProgram::fileSizeLimitFailsTheSaveNotTheGame()
{
    Run run;
    frmQuelp *main = run.startAndAgree();
    // The bytes of the top-10 before the failed save; at the end they have to be the same, so a
    // half-written file fails the test.
    const QByteArray before = run.folder.read(QStringLiteral("Data/scores1.dat"));
    // Has to come before the limit is set: writing past it raises SIGXFSZ, which ends a process by
    // default. With the signal ignored the write merely returns an error, which the program can
    // report.
    prepareProcess();
    struct rlimit saved;
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays, so an ordinary user may raise the soft
    // one again afterwards.
    small.rlim_cur = 20;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^de top-10 kon niet bewaard worden")));
    control<QPushButton>(*main, "cmdControleer")->click();
    // Put back before the first check, because a failing check leaves the function at once, and
    // later tests would then run with a limit of 20 bytes.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, SIG_DFL);

    QCOMPARE(run.fakes.messages.shown.size(), 1);
    // The answer was judged and the next exercise has begun, in spite of the failed save.
    QCOMPARE(main->game().AantalOef(), 2);
    QVERIFY(control<QPushButton>(*main, "cmdControleer")->isEnabled());
    QCOMPARE(run.folder.read(QStringLiteral("Data/scores1.dat")), before);
}

void TestProgram::judgedAnswersGoToThePracticeRecord_data()
{
    QTest::addColumn<bool>("folderInItsPlace");
    QTest::newRow("a line an answer") << false;
    QTest::newRow("no record, and the game goes on") << true;
}

// Gives two answers, the first right and the second with no arrow clicked, and compares the record
// file with lines built from the game's own state. In the second row the file cannot be made, and
// the game must go on all the same.
void TestProgram::judgedAnswersGoToThePracticeRecord()
{
    QFETCH(bool, folderInItsPlace);
    Run run([&](Run &r) {
        r.fakes.folders.userDir = r.folder.file(QStringLiteral("home/.local/share/Quelp"));
        // A folder with the name of the record file cannot be opened for writing by anyone, so
        // this blocks the record for root as well, where taking away permissions would not.
        if (folderInItsPlace)
            QDir().mkpath(r.fakes.folders.userDir + QStringLiteral("/oefeningen.csv"));
    });
    const QString record = run.fakes.folders.userDir + QStringLiteral("/oefeningen.csv");
    frmQuelp *main = run.startAndAgree();
    // Announced after the main screen is up: the warning is expected when an answer is recorded,
    // and one that came during the start would be missed here.
    if (folderInItsPlace)
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("oefeningen.csv\" is geen gewoon bestand")));
    QStringList expected;
    for (int answer = 1; answer <= 2; ++answer) {
        // Right the first time, no arrow clicked the second.
        const int wanted = exercise::pairPosition(main->game().txtKlank());
        // Moves one step at a time towards the wanted position from either side, and stops at once
        // if the row already stands there.
        while (answer == 1 && main->game().KlankNr() != wanted)
            main->game().KlankNr() < wanted ? clickOn(*main, "imgPijlR") : clickOn(*main, "imgPijlL");
        // Built before the button is pressed, as judging brings the next word and the old values
        // are gone. The line starts with the semicolon that follows the time, and the arg() with
        // four values fills them in one pass, so a % in a word could not be taken for a place.
        expected.append(QStringLiteral(";1;%1;%2;%3;%4")
                            .arg(main->game().txtWoord(), main->game().txtKlank(), main->game().txtAntwoord(),
                                 answer == 1 ? QStringLiteral("ja") : QStringLiteral("nee")));
        control<QPushButton>(*main, "cmdControleer")->click();
    }
    QCOMPARE(main->game().AantalOef(), 3);
    if (folderInItsPlace) {
        // The folder is still there: it was not removed to make way for the file.
        QVERIFY(QFileInfo(record).isDir());
        return;
    }
    QFile file(record);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The file starts with the three bytes of the UTF-8 mark, which spreadsheet programs use to
    // recognise the encoding. They are cut off below, or the header would not compare equal.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(bytes.sliced(3)).split(QStringLiteral("\r\n"));
    // The header, two answers and the empty piece after the last line end make 4.
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[0], QStringLiteral("datum en tijd;niveau;woord;gevraagde klank;gekozen klank;goed"));
    for (int answer = 1; answer <= 2; ++answer) {
        // The time takes 19 characters: 10 for the date, a space and 8 for the clock. Its value
        // differs from run to run, so only its form is checked, and the rest of the line from
        // position 19 is compared exactly.
        QVERIFY2(QDateTime::fromString(lines[answer].left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid(),
                 qPrintable(lines[answer]));
        QCOMPARE(lines[answer].mid(19), expected[answer - 1]);
    }
    // Empty because the last line is closed with its own line end, so a following answer starts on
    // a new line.
    QCOMPARE(lines[3], QString());
}

// Supplies main() with a QApplication, which the windows need, and runs the slots of the class.
QTEST_MAIN(TestProgram)
#include "tst_program.moc"
