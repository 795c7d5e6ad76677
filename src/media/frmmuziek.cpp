/*
 * Turns the music commands into calls on one player, which itself keeps the file and the playing
 * state between them. A choice waits as text in txtMuziek until SpeelKeuze reads it.
 */
#include "frmmuziek.h"

#include "tunes.h"
#include "system/ownfolders.h"
#include "system/system.h"

namespace media {

// Takes over the player but keeps only a reference to the folders, which must outlive this object.
frmMuziek::frmMuziek(std::unique_ptr<MusicPlayer> player, const ui::Folders &folders, QObject *parent)
    : QObject(parent),
      MediaPlayer1(std::move(player)),
      m_folders(folders)
{
    setObjectName(QStringLiteral("frmMuziek"));
    StartMuziek();
}

frmMuziek::~frmMuziek()
{
    Form_Unload();
}

void frmMuziek::StartMuziek()
{
    MediaPlayer1->setFile(tunePath(8));
    MediaPlayer1->play();
}

void frmMuziek::MuziekAanUit()
{
    if (MediaPlayer1->playState() == MusicPlayer::Playing) {
        MediaPlayer1->stop();
        return;
    }
    // A player that is starting or changing reports neither 0 nor 2; then nothing happens.
    if (MediaPlayer1->playState() == MusicPlayer::Stopped)
        MediaPlayer1->play();
}

void frmMuziek::SpeelKeuze()
{
    MediaPlayer1->stop();
    bool isNumber = false;
    // Compared as a number, not as text: "7" and "7.0" both choose tune 7, while "2.5" or a word
    // matches none, so the player starts again with the file it already had.
    const double chosen = txtMuziek.trimmed().toDouble(&isNumber);
    for (int number = 1; number <= 8; ++number) {
        if (isNumber && chosen == number)
            MediaPlayer1->setFile(tunePath(number));
    }
    MediaPlayer1->setPlayCount(20);
    MediaPlayer1->play();
}

void frmMuziek::Form_Unload()
{
    if (MediaPlayer1->playState() == MusicPlayer::Playing)
        MediaPlayer1->stop();
}

QString frmMuziek::tunePath(int number) const
{
    // A teacher's folder without tunes of its own still plays the shipped ones.
    const QString file = QStringLiteral("Geluid") + tuneFile(number);
    return ui::folderHolding(m_folders, {file}) + QLatin1Char('/') + file;
}

} // namespace media
