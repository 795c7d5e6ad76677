#pragma once

#include "musicplayer.h"

#include <QObject>
#include <QString>

#include <memory>

namespace ui {
class Folders;
}

namespace media {

// The invisible holder of the background music: the player and the chosen
// tune number. Creating it starts the default tune.
class frmMuziek : public QObject
{
    Q_OBJECT

public:
    frmMuziek(std::unique_ptr<MusicPlayer> player, const ui::Folders &folders, QObject *parent = nullptr);
    ~frmMuziek() override;

    // The working directory's Geluid/cooleys.mid, played.
    void StartMuziek();
    // Stops a playing tune; starts a stopped one; leaves any other state alone.
    void MuziekAanUit();
    // Stops, takes the tune whose number txtMuziek holds (a number outside 1 to 8
    // keeps the file set before) and plays it twenty times in a row.
    void SpeelKeuze();
    // The closing step: stops the player if it reports playing.
    void Form_Unload();

    const std::unique_ptr<MusicPlayer> MediaPlayer1;
    QString txtMuziek = QStringLiteral("7");

private:
    QString tunePath(int number) const;

    const ui::Folders &m_folders;
};

} // namespace media
