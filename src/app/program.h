#pragma once

#include "exercise/frmquelp.h"
#include "practice/recordfile.h"
#include "scores/scorefile.h"
#include "forms/services.h"

#include <QPointer>

#include <memory>

namespace help {
class HelpWindows;
}

namespace media {
class FeedbackPlayer;
class MusicPlayerFactory;
} // namespace media

// Makes the process ready for the game, before anything else runs: a file
// size limit reached while saving makes that save fail instead of ending the
// program.
void prepareProcess();

// The program's screen flow: the agreement screen first, one main screen for
// the whole run, help windows, and the farewell that ends the process. The
// screens ask for each move with a signal, which Program connects here.
class Program final
{
public:
    Program(ui::MessageBoxes &messages, ui::RandomSource &random, ui::Folders &folders, ui::Links &links,
            ui::ProcessExit &exit, media::FeedbackPlayer &sound, media::MusicPlayerFactory &music);
    ~Program();

    // Shows the first agreement screen, maximised, as the only window.
    void start();

    void showMain();
    void openAgreement();
    void openHelp();
    void closeAllHelp();
    void closeNewestHelp();
    void showFarewell();

    ui::Services services;
    // The player, whose name the whole program shares.
    exercise::Player player;
    frmQuelp *mainScreen() const { return m_main; }
    // Where the top-10 of this run lives: chosen once, at start, so the
    // agreement names the place the main screen saves to.
    scores::ScoreFile &scoreFile() { return m_scoreFile; }
    help::HelpWindows &helpWindows() { return *m_help; }
    // The voice the main screen says its words with, given before it is shown.
    void setSpeech(media::Speech *speech) { m_speech = speech; }

private:
    media::FeedbackPlayer &m_sound;
    media::MusicPlayerFactory &m_music;
    media::Speech *m_speech = nullptr;
    scores::ScoreFile m_scoreFile;
    // Every judged answer of the run, for the practice overview.
    practice::RecordFile m_record;
    QPointer<frmQuelp> m_main;
    std::unique_ptr<help::HelpWindows> m_help;
};
