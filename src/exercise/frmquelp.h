#pragma once

#include "game.h"

#include "scores/scorefile.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QPixmap;
class QTimer;
class frmScores1;

namespace ui {
class KeyGuard;
class Label;
class Picture;
struct Services;
} // namespace ui

namespace media {
class FeedbackPlayer;
class MusicPlayerFactory;
class Speech;
class frmMuziek;
} // namespace media

// The main screen: the exercise, its counters, the settings panel, the menu
// bar, the slideshow and the scrolling title. It owns the running game.
class frmQuelp : public QWidget
{
    Q_OBJECT

public:
    frmQuelp(ui::Services &services, exercise::Player &player, scores::ScoreFile &scoreFile,
             media::FeedbackPlayer &sound, media::MusicPlayerFactory &music, QWidget *parent = nullptr);
    ~frmQuelp() override;

    // The title as it scrolls and the number of the picture on show.
    const QString &TitelTekst() const { return m_TitelTekst; }
    int BloemNr() const { return m_BloemNr; }

    // The running game, which this screen shows.
    const exercise::Game &game() const { return m_game; }

    // The top-10 window, created hidden the first time it is needed.
    frmScores1 *scoresWindow();
    // The music holder, or null before the first use of a music control.
    media::frmMuziek *musicHolder() const { return m_muziek.get(); }

    // The voice that says the word; the loudspeaker beside the word shows
    // once it can speak. Without one the game is played by reading only.
    void setSpeech(media::Speech *speech);

    // The score file of this run (see scores::chooseScoreFile); empty when the
    // top-10 can be kept in memory only.
    QString scoreFile() const { return m_scoreFile.path(); }

signals:
    // An answer has just been judged, before its sound and message box.
    void answerJudged(const exercise::JudgedAnswer &answer);
    // The moves to other screens that the player asks for here.
    void agreementAsked();      // the information icon: a new agreement screen
    void helpAsked();           // the help icon or F1: one more help window
    void helpDismissed();       // a click on the screen: every help window closes
    void newestHelpDismissed(); // Escape: the help window opened last closes
    void farewellAsked();       // the end of the game, here or from the top-10

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private slots:
    // Judging an answer and the top-10.
    void cmdControleer_Click();

    // The other handlers of the screen.
    void imgPijlL_Click();
    void imgPijlR_Click();
    void imgInstellen_Click();
    void cmdInstellen_Click();
    void imgInfo_Click();
    void imgHelp_Click();
    void imgSluiten_Click();
    void Form_Click();
    void imgMuziek_Click();
    void imgMuziek2_Click();
    void optMuziek_Click(int index);
    void cmdMuziekKeuze_Click();
    void tmrTitel_Timer();
    void tmrBloem_Timer();
    void imgSpreek_Click();

private:
    // Starting a game: on loading and when the settings panel closes.
    void Form_Load();
    // The next exercise, drawn by the game and shown.
    void VolgendeOefening();
    // Puts the game's state on the screen: the word with the answer in its
    // slot, the points and the exercise count. Every step of the game ends here.
    void showGame();
    // The answer in the slot (the blank before the first arrow click), with
    // the ending moved to stand after it.
    void ToonKlank();
    // Lays the three word labels out from the left, 100 twips apart.
    void SchikWoord();

    void connectControls();
    // Keyboard play and what a screen reader says (frmquelpaccess.cpp).
    void connectKeys();
    void orderControls();
    void nameControls();
    void updateSpokenNames();
    // Has a screen reader say the word after an arrow step, or that the step
    // met the end of the row (`end`) when the pair in the slot stayed `before`.
    void announceStep(const QString &before, const QString &end);
    // Where the keyboard goes when a panel opens or closes, or the screen is
    // left, by a key: into the panel, or back to "Juist ?".
    bool keyboardOn(const QWidget *control) const;
    void keyboardInto(QGroupBox *panel, const QList<QRadioButton *> &options);
    void chooseLetters(QRadioButton *option);
    int selectedLevelOption() const;
    void wordFileFault(const QString &what);
    void ensureMusicHolder();
    // The voice gets the new word ready, and says it when it is to say every word.
    void wordShown();
    void speechReady(bool canSpeak);
    // Whether the voice may speak by itself: the game's sounds are on.
    bool speaksByItself() const;
    // Picture bloem<nr>.jpg, read at the size img01 shows it.
    QPixmap bloemPicture(int nr) const;

    ui::Label *lblWoord1 = nullptr;
    ui::Label *lblWoord2 = nullptr;
    ui::Label *lblWoord3 = nullptr;
    ui::Label *lblScore = nullptr;
    ui::Label *lblAantalOef = nullptr;
    ui::Picture *imgInfo = nullptr;
    ui::Picture *imgMuziek = nullptr;
    ui::Picture *imgMuziek2 = nullptr;
    ui::Picture *imgHelp = nullptr;
    ui::Picture *imgInstellen = nullptr;
    ui::Picture *imgSluiten = nullptr;
    ui::Picture *imgPijlL = nullptr;
    ui::Picture *imgPijlR = nullptr;
    ui::Picture *imgControle = nullptr;
    ui::Picture *imgGoed = nullptr;
    ui::Picture *imgFout = nullptr;
    ui::Picture *img01 = nullptr;
    ui::Picture *imgSpreek = nullptr;
    QPushButton *cmdControleer = nullptr;
    QPushButton *cmdInstellen = nullptr;
    QPushButton *cmdMuziekKeuze = nullptr;
    QGroupBox *fraInstellen2 = nullptr;
    QGroupBox *fraInstellen3 = nullptr;
    QGroupBox *fraMuziek = nullptr;
    QRadioButton *opt1 = nullptr;
    QRadioButton *opt2 = nullptr;
    QRadioButton *opt3 = nullptr;
    // opt1, opt2 and opt3 by the level each stands for, 1 to 3.
    QButtonGroup *m_levelOptions = nullptr;
    QCheckBox *chkGeluid = nullptr;
    std::array<QRadioButton *, 7> optMuziek{};
    QTimer *tmrTitel = nullptr;
    QTimer *tmrBloem = nullptr;

    QString m_TitelTekst;
    int m_BloemNr = 0;
    ui::Services &m_services;
    media::FeedbackPlayer &m_sound;
    media::MusicPlayerFactory &m_music;
    scores::ScoreFile &m_scoreFile;
    exercise::Game m_game;
    QPointer<frmScores1> m_scores;
    std::unique_ptr<media::frmMuziek> m_muziek;
    ui::KeyGuard *m_keys = nullptr;
    QPointer<media::Speech> m_speech;
    bool m_judging = false;
    bool m_askingExit = false;
    bool m_exiting = false;
};
