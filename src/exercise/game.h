#pragma once

#include "scores/scoretabel.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace scores {
class ScoreFile;
}

namespace ui {
class Folders;
class RandomSource;
} // namespace ui

namespace exercise {

// The folder whose Data holds the word lists the game plays: the first of the
// working folder, the user's data folder and the program's folder that holds
// any of the three lists (ui::ownFolders), looked up at every draw.
QString wordListFolder(const ui::Folders &folders);

// The player's name, the one value the whole program shares. Nothing asks for
// it: where it is shown or stored while it is empty, "vriendje" stands in.
class Player
{
public:
    const QString &Naam() const { return m_Naam; }
    void setNaam(const QString &naam) { m_Naam = naam; }

    // Naam, or "vriendje" while it is empty.
    QString shownName() const;
    // The first offer to the top-10 makes an empty name "vriendje".
    void fillIn();

private:
    QString m_Naam;
};

// A judged answer, as the practice record keeps it.
struct JudgedAnswer {
    int level = 0;
    QString word;
    QString asked;  // the word's pair
    QString chosen; // the answer; empty when no arrow was clicked
    bool right = false;
};

// The running game of the main screen, without the screen: its state under
// the names the screen's procedures use, and every rule that changes it. The
// main screen calls these steps in its own order and shows the state.
class Game
{
public:
    Game(ui::RandomSource &random, const ui::Folders &folders, scores::ScoreFile &scoreFile, Player &player);

    // The game's state, read here and changed only by the steps below.
    int Punten() const { return m_Punten; }
    int AantalOef() const { return m_AantalOef; }
    int Niveau() const { return m_Niveau; }
    int AantalWoorden() const { return m_AantalWoorden; }
    int Regel() const { return m_Regel; }
    const QString &WoordBestand() const { return m_WoordBestand; }
    int KlankNr() const { return m_KlankNr; }
    const QByteArray &GoedGeluid() const { return m_GoedGeluid; }
    const QByteArray &FoutGeluid() const { return m_FoutGeluid; }

    // The line of the word on screen, as the hidden text boxes and the two
    // word labels hold it, and the player's answer.
    const QString &txtWoord() const { return m_txtWoord; }
    const QString &Begin() const { return m_Begin; }
    const QString &txtKlank() const { return m_txtKlank; }
    const QString &Eind() const { return m_Eind; }
    const QString &txtKlik() const { return m_txtKlik; }
    const QString &txtAntwoord() const { return m_txtAntwoord; }

    // The main screen's copy of the top-10 and the row of the last entry.
    const scores::ScoreTabel &ScoreTabel() const { return m_ScoreTabel; }
    int Plaats() const { return m_Plaats; }

    // A new game at letter option 1 to 3: level and line count from the
    // option, points and exercises back to 0, the two feedback sounds read.
    void startGame(int option);
    // The whole file Geluid/<name> beside the program, byte for byte; empty
    // when it cannot be read or is larger than any playable wave.
    QByteArray LaadGeluid(const QString &name) const;

    // The next exercise: one more counted, the answer cleared, a line drawn
    // among AantalWoorden of the word file of `option` (the letter option as
    // it is now) and read, and the hidden start on the sound row drawn.
    // Returns what is wrong with the word file, in Dutch, when no word could
    // be read; the word fields are empty then.
    QString VolgendeOefening(int option);

    // One step on the sound row, stopping at its ends; the pair there becomes
    // the answer.
    void stepLeft();
    void stepRight();

    // The answer is right when it is exactly the word's pair.
    bool isRight() const;
    // The answer judged, with the word and the level it was given at.
    JudgedAnswer judge() const;
    // Points for a judged answer: 1, 2 or 3 by level when right, none when wrong.
    static int pointsFor(bool right, int niveau);
    void addPoints(bool right);

    // After a judged answer: the top-10 read, offered the running score,
    // saved and read again, under the score file's lock; `listed` is told the
    // table after each read.
    void updateTopTen(const std::function<void(const scores::ScoreTabel &)> &listed);
    void LeesScores();
    void VerwerkScore();
    void BewaarScores();

private:
    void KiesStartRegel(int option);
    QString LeesWoord();
    // The hidden start on the sound row for a word whose right pair is at `klik`.
    void KiesStartKlank(int klik);
    void clearWord();

    ui::RandomSource &m_random;
    const ui::Folders &m_folders;
    scores::ScoreFile &m_scoreFile;
    Player &m_player;

    int m_Punten = 0;
    int m_AantalOef = 0;
    int m_Niveau = 0;
    int m_AantalWoorden = 0;
    int m_Regel = 0;
    QString m_WoordBestand;
    int m_KlankNr = 0;
    QByteArray m_GoedGeluid;
    QByteArray m_FoutGeluid;
    QString m_txtWoord;
    QString m_Begin;
    QString m_txtKlank;
    QString m_Eind;
    QString m_txtKlik;
    QString m_txtAntwoord;
    scores::ScoreTabel m_ScoreTabel;
    int m_Plaats = 0;
};

} // namespace exercise
