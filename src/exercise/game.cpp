#include "game.h"

#include "woordlijst.h"
#include "woordregel.h"

#include "media/wavecheck.h"
#include "scores/scorefile.h"
#include "system/datafile.h"
#include "system/ownfolders.h"
#include "system/system.h"

namespace exercise {

QString wordListFolder(const ui::Folders &folders)
{
    QStringList files;
    for (int option = 1; option <= 3; ++option)
        files << QString::fromLatin1(levelFor(option).file);
    return ui::folderHolding(folders, files);
}

QString Player::shownName() const
{
    return m_Naam.isEmpty() ? QStringLiteral("vriendje") : m_Naam;
}

void Player::fillIn()
{
    m_Naam = shownName();
}

Game::Game(ui::RandomSource &random, const ui::Folders &folders, scores::ScoreFile &scoreFile, Player &player)
    : m_random(random),
      m_folders(folders),
      m_scoreFile(scoreFile),
      m_player(player)
{}

void Game::startGame(int option)
{
    const Level level = levelFor(option);
    m_AantalWoorden = level.AantalWoorden;
    m_Niveau = level.Niveau;
    m_Punten = 0;
    m_AantalOef = 0;
    m_GoedGeluid = LaadGeluid(QStringLiteral("goed.wav"));
    m_FoutGeluid = LaadGeluid(QStringLiteral("fout.wav"));
}

QByteArray Game::LaadGeluid(const QString &name) const
{
    // A file larger than any playable wave is not read in: it would be refused anyway.
    return ui::readDataFile(m_folders.applicationDir() + QStringLiteral("/Geluid/") + name, media::MaxWaveBytes).bytes;
}

QString Game::VolgendeOefening(int option)
{
    m_txtAntwoord.clear();
    ++m_AantalOef;
    KiesStartRegel(option);
    return LeesWoord();
}

void Game::KiesStartRegel(int option)
{
    const int x = drawLine(m_random.next(), m_AantalWoorden);
    // The file follows the letter options as they are now, not the game's level.
    m_WoordBestand = wordListFolder(m_folders) + QLatin1Char('/') + QString::fromLatin1(levelFor(option).file);
    m_Regel = x;
}

QString Game::LeesWoord()
{
    LineLookup lookup = readWordLine(m_WoordBestand, m_Regel);
    if (lookup.opened && !lookup.found && lookup.linesInFile > 0) {
        // A short list, or a shorter one chosen while a game of a longer one
        // runs: the line is drawn again among the lines the file has.
        m_Regel = lineInList(m_Regel, lookup.linesInFile, m_random.next());
        lookup = readWordLine(m_WoordBestand, m_Regel);
    }
    clearWord();
    if (lookup.tooLarge)
        return QStringLiteral("Het woordbestand \"%1\" is groter dan %2 bytes; zo groot is geen woordenlijst.")
            .arg(m_WoordBestand)
            .arg(MaxListBytes);
    if (!lookup.opened)
        return QStringLiteral("Het woordbestand \"%1\" is er niet of kan niet gelezen worden.").arg(m_WoordBestand);
    if (!lookup.found)
        return QStringLiteral("Het woordbestand \"%1\" bevat geen woorden.").arg(m_WoordBestand);
    const ParsedLine parsed = parseLine(lookup.line);
    if (parsed.fault != LineFault::None) {
        const QString quoted = parsed.fault == LineFault::BadKlank  ? parsed.regel.klank
                               : parsed.fault == LineFault::BadKlik ? parsed.regel.klik
                                                                    : QString::fromLatin1(lookup.line);
        return QStringLiteral("Regel %1 van het woordbestand \"%2\" is niet in orde: %3.")
            .arg(m_Regel)
            .arg(m_WoordBestand, lineFaultText(parsed.fault, quoted));
    }
    const WoordRegel &r = parsed.regel;
    m_txtWoord = r.woord;
    m_Begin = r.begin;
    m_txtKlank = r.klank;
    m_Eind = r.eind;
    m_txtKlik = r.klik;
    KiesStartKlank(r.klikNr);
    return QString();
}

void Game::clearWord()
{
    m_txtWoord.clear();
    m_Begin.clear();
    m_txtKlank.clear();
    m_Eind.clear();
    m_txtKlik.clear();
}

void Game::KiesStartKlank(int klik)
{
    int c = 0;
    do {
        c = drawStart(m_random.next());
    } while (!isAllowedStart(c, klik));
    m_KlankNr = c;
}

void Game::stepLeft()
{
    m_KlankNr = exercise::stepLeft(m_KlankNr);
    m_txtAntwoord = pairAt(m_KlankNr);
}

void Game::stepRight()
{
    m_KlankNr = exercise::stepRight(m_KlankNr);
    m_txtAntwoord = pairAt(m_KlankNr);
}

bool Game::isRight() const
{
    return m_txtAntwoord == m_txtKlank;
}

JudgedAnswer Game::judge() const
{
    return {m_Niveau, m_txtWoord, m_txtKlank, m_txtAntwoord, isRight()};
}

int Game::pointsFor(bool right, int niveau)
{
    if (!right)
        return 0;
    int points = 1;
    if (niveau == 2)
        points += 1;
    if (niveau == 3)
        points += 2;
    return points;
}

void Game::addPoints(bool right)
{
    m_Punten += pointsFor(right, m_Niveau);
}

void Game::updateTopTen(const std::function<void(const scores::ScoreTabel &)> &listed)
{
    // Another game that shares the score file cannot save between this read
    // and this save; a game that was stuck meanwhile reads and offers again.
    for (int offer = 0; offer < scores::ScoreFile::Offers; ++offer) {
        const scores::ScoreFile::Update update = m_scoreFile.update();
        LeesScores();
        listed(m_ScoreTabel);
        VerwerkScore();
        BewaarScores();
        if (!m_scoreFile.offerAgain())
            break;
    }
    LeesScores();
    listed(m_ScoreTabel);
}

void Game::LeesScores()
{
    m_scoreFile.read(m_ScoreTabel);
}

void Game::VerwerkScore()
{
    m_player.fillIn();
    const int place = scores::offerScore(m_ScoreTabel, m_Punten, m_Niveau, m_player.Naam());
    if (place > 0)
        m_Plaats = place;
}

void Game::BewaarScores()
{
    // A save that fails leaves the table in memory; the game goes on.
    m_scoreFile.save(m_ScoreTabel);
}

} // namespace exercise
