#include "frmquelp.h"

#include "frmquelplayout.h"
#include "slideshow.h"

#include "media/feedbackplayer.h"
#include "media/frmmuziek.h"
#include "media/speech.h"
#include "scores/frmscores1.h"
#include "accessibility/accessible.h"
#include "desktop/keeponscreen.h"
#include "desktop/keyguard.h"
#include "forms/layout.h"
#include "forms/pictures.h"
#include "forms/services.h"
#include "forms/twipsgeometry.h"
#include "forms/widgets.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTimer>

namespace {

const QString WordFileTitle = QStringLiteral("QUELP");

// The loudspeaker beside the word, named also while it is hidden.
const ui::Spoken SpeechSpoken[] = {
    {"imgSpreek", "woord beluisteren", "zegt het woord hardop, ook met de toets W", "W"},
};

// A label of the word stands 100 twips right of the one before it, counted in
// single precision as its sizes are.
void standAfter(QWidget *label, const QWidget *before)
{
    ui::setLeftTwips(label,
                     static_cast<float>(ui::widthTwips(before)) + static_cast<float>(ui::leftTwips(before)) + 100.0f);
}

} // namespace

frmQuelp::frmQuelp(ui::Services &services, exercise::Player &player, scores::ScoreFile &scoreFile,
                   media::FeedbackPlayer &sound, media::MusicPlayerFactory &music, QWidget *parent)
    : QWidget(parent),
      m_services(services),
      m_sound(sound),
      m_music(music),
      m_scoreFile(scoreFile),
      m_game(services.random, services.folders, scoreFile, player)
{
    ui::applyForm(this, exercise::MainForm);
    ui::build(this, exercise::mainLayout());

    lblWoord1 = ui::control<ui::Label>(this, "lblWoord1");
    lblWoord2 = ui::control<ui::Label>(this, "lblWoord2");
    lblWoord3 = ui::control<ui::Label>(this, "lblWoord3");
    lblScore = ui::control<ui::Label>(this, "lblScore");
    lblAantalOef = ui::control<ui::Label>(this, "lblAantalOef");
    imgInfo = ui::control<ui::Picture>(this, "imgInfo");
    imgMuziek = ui::control<ui::Picture>(this, "imgMuziek");
    imgMuziek2 = ui::control<ui::Picture>(this, "imgMuziek2");
    imgHelp = ui::control<ui::Picture>(this, "imgHelp");
    imgInstellen = ui::control<ui::Picture>(this, "imgInstellen");
    imgSluiten = ui::control<ui::Picture>(this, "imgSluiten");
    imgPijlL = ui::control<ui::Picture>(this, "imgPijlL");
    imgPijlR = ui::control<ui::Picture>(this, "imgPijlR");
    imgControle = ui::control<ui::Picture>(this, "imgControle");
    imgGoed = ui::control<ui::Picture>(this, "imgGoed");
    imgFout = ui::control<ui::Picture>(this, "imgFout");
    img01 = ui::control<ui::Picture>(this, "img01");
    imgSpreek = ui::control<ui::Picture>(this, "imgSpreek");
    cmdControleer = ui::control<QPushButton>(this, "cmdControleer");
    cmdInstellen = ui::control<QPushButton>(this, "cmdInstellen");
    cmdMuziekKeuze = ui::control<QPushButton>(this, "cmdMuziekKeuze");
    fraInstellen2 = ui::control<QGroupBox>(this, "fraInstellen2");
    fraInstellen3 = ui::control<QGroupBox>(this, "fraInstellen3");
    fraMuziek = ui::control<QGroupBox>(this, "fraMuziek");
    opt1 = ui::control<QRadioButton>(this, "opt1");
    opt2 = ui::control<QRadioButton>(this, "opt2");
    opt3 = ui::control<QRadioButton>(this, "opt3");
    chkGeluid = ui::control<QCheckBox>(this, "chkGeluid");
    m_levelOptions = new QButtonGroup(this);
    m_levelOptions->addButton(opt1, 1);
    m_levelOptions->addButton(opt2, 2);
    m_levelOptions->addButton(opt3, 3);
    for (int i = 0; i < 7; ++i) {
        const QByteArray name = "optMuziek(" + QByteArray::number(i) + ')';
        optMuziek[static_cast<size_t>(i)] = ui::control<QRadioButton>(this, name.constData());
        optMuziek[static_cast<size_t>(i)]->setProperty(
            "Tag", QString::fromLatin1(exercise::MusicOptionTags[static_cast<size_t>(i)]));
    }

    // Precise, so the title and the pictures keep their beat instead of
    // drifting by up to 5% of the interval.
    tmrTitel = new QTimer(this);
    tmrTitel->setObjectName(QStringLiteral("tmrTitel"));
    tmrTitel->setTimerType(Qt::PreciseTimer);
    tmrTitel->setInterval(600);
    tmrBloem = new QTimer(this);
    tmrBloem->setObjectName(QStringLiteral("tmrBloem"));
    tmrBloem->setTimerType(Qt::PreciseTimer);
    tmrBloem->setInterval(6000);

    connectControls();
    connectKeys();
    orderControls();
    nameControls();
    ui::speak(this, SpeechSpoken);
    Form_Load();
    tmrTitel->start();
    tmrBloem->start();
}

frmQuelp::~frmQuelp() = default;

void frmQuelp::connectControls()
{
    connect(imgPijlL, &ui::Picture::clicked, this, &frmQuelp::imgPijlL_Click);
    connect(imgPijlR, &ui::Picture::clicked, this, &frmQuelp::imgPijlR_Click);
    connect(cmdControleer, &QPushButton::clicked, this, &frmQuelp::cmdControleer_Click);
    connect(imgInstellen, &ui::Picture::clicked, this, &frmQuelp::imgInstellen_Click);
    connect(cmdInstellen, &QPushButton::clicked, this, &frmQuelp::cmdInstellen_Click);
    connect(imgInfo, &ui::Picture::clicked, this, &frmQuelp::imgInfo_Click);
    connect(imgHelp, &ui::Picture::clicked, this, &frmQuelp::imgHelp_Click);
    connect(imgSluiten, &ui::Picture::clicked, this, &frmQuelp::imgSluiten_Click);
    // A click on the picture counts as one on the window.
    connect(img01, &ui::Picture::clicked, this, &frmQuelp::Form_Click);
    connect(imgMuziek, &ui::Picture::clicked, this, &frmQuelp::imgMuziek_Click);
    connect(imgMuziek2, &ui::Picture::clicked, this, &frmQuelp::imgMuziek2_Click);
    for (int i = 0; i < 7; ++i)
        connect(optMuziek[static_cast<size_t>(i)], &QRadioButton::clicked, this, [this, i] { optMuziek_Click(i); });
    connect(cmdMuziekKeuze, &QPushButton::clicked, this, &frmQuelp::cmdMuziekKeuze_Click);
    connect(tmrTitel, &QTimer::timeout, this, &frmQuelp::tmrTitel_Timer);
    connect(tmrBloem, &QTimer::timeout, this, &frmQuelp::tmrBloem_Timer);
}

void frmQuelp::Form_Load()
{
    m_TitelTekst = QString(30, u' ') + windowTitle();
    m_BloemNr = exercise::drawPicture(m_services.random.next());
    // A missing picture leaves the image empty; the game starts all the same.
    img01->setPicture(bloemPicture(m_BloemNr));
    m_game.startGame(selectedLevelOption());
    imgControle->hide();
    VolgendeOefening();
}

int frmQuelp::selectedLevelOption() const
{
    // Exactly one option is ticked; the first counts if none ever were.
    const int option = m_levelOptions->checkedId();
    return option > 0 ? option : 1;
}

void frmQuelp::VolgendeOefening()
{
    // A key that comes with the new word was meant for the one before it.
    m_keys->restart();
    cmdControleer->setEnabled(true);
    const QString fault = m_game.VolgendeOefening(selectedLevelOption());
    showGame();
    wordShown();
    if (!fault.isEmpty())
        wordFileFault(fault);
}

void frmQuelp::wordFileFault(const QString &what)
{
    // No exercise: the game's word is empty and "Juist ?" stays disabled until
    // a new game (closing the settings panel) tries again.
    cmdControleer->setEnabled(false);
    m_services.messages.information(this, WordFileTitle,
                                    what + QStringLiteral("\r\n\r\nEr kan nu geen woord getoond worden. Kies bij de "
                                                          "instellingen een ander aantal letters en klik op "
                                                          "\"Sluiten\", of vraag een volwassene om hulp."));
}

void frmQuelp::showGame()
{
    lblWoord1->setCaption(m_game.Begin());
    lblWoord3->setCaption(m_game.Eind());
    ToonKlank();
    lblScore->setCaption(QString::number(m_game.Punten()));
    lblAantalOef->setCaption(QString::number(m_game.AantalOef()));
    updateSpokenNames();
}

void frmQuelp::ToonKlank()
{
    const QString &answer = m_game.txtAntwoord();
    lblWoord2->setCaption(answer.isEmpty() ? QStringLiteral("- -") : answer);
    SchikWoord();
}

void frmQuelp::SchikWoord()
{
    // The beginning does not move, so a pair in the slot moves only the ending.
    ui::setLeftTwips(lblWoord1, exercise::WordLeft);
    standAfter(lblWoord2, lblWoord1);
    standAfter(lblWoord3, lblWoord2);
}

void frmQuelp::imgPijlL_Click()
{
    const QString before = m_game.txtAntwoord();
    m_game.stepLeft();
    showGame();
    announceStep(before, QStringLiteral("begin van de rij"));
}

void frmQuelp::imgPijlR_Click()
{
    const QString before = m_game.txtAntwoord();
    m_game.stepRight();
    showGame();
    announceStep(before, QStringLiteral("einde van de rij"));
}

void frmQuelp::cmdControleer_Click()
{
    if (m_judging)
        return;
    m_judging = true;
    // Disabled, the button loses the keyboard; a player on the keyboard gets it back with the next word.
    const bool keyboardHere = focusWidget() == cmdControleer;
    // Let go before it is disabled, or Qt hands the keyboard on to the next
    // control ("Over ZENTIX") for the time of the box.
    if (keyboardHere)
        cmdControleer->clearFocus();
    cmdControleer->setEnabled(false);
    const exercise::JudgedAnswer answer = m_game.judge();
    const bool right = answer.right;
    emit answerJudged(answer);
    if (chkGeluid->isChecked())
        m_sound.play(right ? m_game.GoedGeluid() : m_game.FoutGeluid());
    // The word that was meant is heard while its box is read.
    if (!right && speaksByItself())
        m_speech->say(m_game.txtWoord());
    if (right)
        m_services.messages.information(this, QStringLiteral("PRIMA !"),
                                        QStringLiteral("Je hebt het woord gevonden.\r\n\r\n"
                                                       "Probeer het volgende woord eens te vinden."));
    else
        m_services.messages.information(this, QStringLiteral("OEPS !"),
                                        QStringLiteral("Je hebt de klank NIET JUIST gekozen.\r\n\r\n"
                                                       "Het woord dat we zochten was '") +
                                            m_game.txtWoord() +
                                            QStringLiteral("'.\r\n\r\nProbeer het volgende woord eens te vinden."));
    imgControle->setPicture(right ? imgGoed->picture() : imgFout->picture());
    imgControle->setAccessibleName(right ? QStringLiteral("blij gezichtje: goed")
                                         : QStringLiteral("verdrietig gezichtje: niet juist"));
    m_game.addPoints(right);
    showGame();
    imgControle->show();
    m_game.updateTopTen([this](const scores::ScoreTabel &table) { scoresWindow()->fillList(table); });
    VolgendeOefening();
    if (keyboardHere && cmdControleer->isEnabled())
        cmdControleer->setFocus();
    m_judging = false;
}

frmScores1 *frmQuelp::scoresWindow()
{
    if (!m_scores) {
        m_scores = new frmScores1(m_services, m_scoreFile);
        connect(m_scores, &frmScores1::farewellAsked, this, &frmQuelp::farewellAsked);
    }
    return m_scores;
}

void frmQuelp::imgInstellen_Click()
{
    const bool byKeyboard = keyboardOn(imgInstellen);
    fraInstellen2->show();
    fraInstellen3->show();
    if (byKeyboard)
        keyboardInto(fraInstellen2, {opt1, opt2, opt3});
}

void frmQuelp::cmdInstellen_Click()
{
    // Closed by the keyboard, the panel hands it back to "Juist ?" for the new game.
    const bool byKeyboard = fraInstellen2->isAncestorOf(focusWidget()) || fraInstellen3->isAncestorOf(focusWidget());
    if (byKeyboard && cmdControleer->isEnabled())
        cmdControleer->setFocus(Qt::TabFocusReason); // before the panel hides, not through another control
    fraInstellen2->hide();
    fraInstellen3->hide();
    Form_Load();
    if (byKeyboard && cmdControleer->isEnabled())
        cmdControleer->setFocus(Qt::TabFocusReason);
}

void frmQuelp::imgInfo_Click()
{
    // Left by the keyboard, the screen comes back with it on "Juist ?".
    if (keyboardOn(imgInfo))
        cmdControleer->setFocus(Qt::TabFocusReason);
    emit agreementAsked();
    hide();
}

void frmQuelp::imgHelp_Click()
{
    // After an icon's action the keyboard goes back to "Juist ?", so Enter judges again.
    if (keyboardOn(imgHelp))
        cmdControleer->setFocus(Qt::TabFocusReason);
    emit helpAsked();
}

void frmQuelp::Form_Click()
{
    emit helpDismissed();
}

void frmQuelp::imgSluiten_Click()
{
    if (m_askingExit || m_exiting)
        return;
    m_askingExit = true;
    const bool showTop10 = m_services.messages.askYesNo(this, QStringLiteral("EINDE VAN 'QUELP'."),
                                                        QStringLiteral("Wil je de 10 hoogste scores zien ?"));
    if (showTop10) {
        ui::openOver(scoresWindow(), this);
        scoresWindow()->showCentred();
    } else {
        emit farewellAsked();
    }
    emit helpDismissed();
    tmrTitel->stop();
    tmrBloem->stop();
    m_exiting = true;
    m_askingExit = false;
    close();
}

void frmQuelp::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        Form_Click();
    QWidget::mouseReleaseEvent(event);
}

void frmQuelp::closeEvent(QCloseEvent *event)
{
    if (m_exiting) {
        event->accept();
        return;
    }
    // The window has no close box; a close asked by the desktop takes the
    // program's own way out, with its question and farewell.
    event->ignore();
    QTimer::singleShot(0, this, &frmQuelp::imgSluiten_Click);
}

void frmQuelp::ensureMusicHolder()
{
    // The holder comes with the first use of a music control and starts the
    // default tune; it lives as long as the program.
    if (!m_muziek)
        m_muziek = std::make_unique<media::frmMuziek>(m_music.create(), m_services.folders);
}

void frmQuelp::imgMuziek_Click()
{
    if (keyboardOn(imgMuziek))
        cmdControleer->setFocus(Qt::TabFocusReason);
    ensureMusicHolder();
    m_muziek->MuziekAanUit();
}

void frmQuelp::imgMuziek2_Click()
{
    const bool byKeyboard = keyboardOn(imgMuziek2);
    imgMuziek2->setEnabled(false);
    fraMuziek->show();
    if (byKeyboard)
        keyboardInto(fraMuziek, QList<QRadioButton *>(optMuziek.begin(), optMuziek.end()));
}

void frmQuelp::optMuziek_Click(int index)
{
    QRadioButton *option = optMuziek[static_cast<size_t>(index)];
    option->setChecked(true);
    ensureMusicHolder();
    m_muziek->txtMuziek = option->property("Tag").toString();
}

void frmQuelp::cmdMuziekKeuze_Click()
{
    const bool byKeyboard = fraMuziek->isAncestorOf(focusWidget());
    if (byKeyboard)
        cmdControleer->setFocus(Qt::TabFocusReason);
    fraMuziek->hide();
    imgMuziek2->setEnabled(true);
    ensureMusicHolder();
    m_muziek->SpeelKeuze();
}

QPixmap frmQuelp::bloemPicture(int nr) const
{
    return ui::readPicture(exercise::picturePath(m_services.folders.applicationDir(), nr), img01->contentsRect().size(),
                           img01->devicePixelRatioF());
}

void frmQuelp::tmrTitel_Timer()
{
    m_TitelTekst = exercise::rotateTitle(m_TitelTekst);
    setWindowTitle(m_TitelTekst);
}

void frmQuelp::tmrBloem_Timer()
{
    m_BloemNr = exercise::nextPicture(m_BloemNr);
    // A missing picture leaves the one before on screen; the next tick tries
    // the next number.
    const QPixmap picture = bloemPicture(m_BloemNr);
    if (!picture.isNull())
        img01->setPicture(picture);
}

void frmQuelp::setSpeech(media::Speech *speech)
{
    m_speech = speech;
    if (!speech)
        return;
    // Last in the Tab order, after the icons, as it shows last.
    QWidget::setTabOrder(imgSluiten, imgSpreek);
    connect(imgSpreek, &ui::Picture::clicked, this, &frmQuelp::imgSpreek_Click);
    auto *key = new QShortcut(QKeySequence(Qt::Key_W), this);
    key->setAutoRepeat(false);
    connect(key, &QShortcut::activated, this, &frmQuelp::imgSpreek_Click);
    connect(speech, &media::Speech::ready, this, &frmQuelp::speechReady);
    if (!speech->isLoading())
        speechReady(speech->canSpeak());
}

void frmQuelp::speechReady(bool canSpeak)
{
    imgSpreek->setVisible(canSpeak);
    if (canSpeak)
        wordShown();
}

bool frmQuelp::speaksByItself() const
{
    return m_speech && m_speech->canSpeak() && chkGeluid->isChecked();
}

void frmQuelp::wordShown()
{
    if (!m_speech || !m_speech->canSpeak() || m_game.txtWoord().isEmpty())
        return;
    m_speech->prepare(m_game.txtWoord());
    if (m_speech->saysEveryWord() && speaksByItself())
        m_speech->say(m_game.txtWoord());
}

void frmQuelp::imgSpreek_Click()
{
    // Asked for, the word is said also with the game's sounds off.
    if (m_speech && m_speech->canSpeak() && cmdControleer->isEnabled())
        m_speech->say(m_game.txtWoord());
}
