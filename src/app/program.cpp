#include "program.h"

#include "frmeinde.h"
#include "frmgebruik.h"

#include "exercise/frmquelp.h"
#include "exercise/frmquelplayout.h"
#include "help/helpwindows.h"

#include <QDateTime>

#include <csignal>

void prepareProcess()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

Program::Program(ui::MessageBoxes &messages, ui::RandomSource &random, ui::Folders &folders, ui::Links &links,
                 ui::ProcessExit &exit, media::FeedbackPlayer &sound, media::MusicPlayerFactory &music)
    : services{messages, random, folders, links, exit},
      m_sound(sound),
      m_music(music),
      m_scoreFile(folders.applicationDir(), folders.userDataDir(), folders.userDataDirProblem()),
      m_record(folders.userDataDir(), folders.userDataDirProblem()),
      m_help(std::make_unique<help::HelpWindows>(services))
{}

Program::~Program()
{
    delete m_main;
}

void Program::start()
{
    openAgreement();
}

void Program::showMain()
{
    // One main screen for the whole run: created and loaded (the first game)
    // the first time, shown again as it was after that.
    if (!m_main) {
        m_main = new frmQuelp(services, player, m_scoreFile, m_sound, m_music);
        m_main->setSpeech(m_speech);
        QObject::connect(m_main, &frmQuelp::answerJudged, m_main, [this](const exercise::JudgedAnswer &a) {
            const QDateTime now = QDateTime::currentDateTime();
            m_record.append({now.date(), now.time(), a.level, a.word, a.asked, a.chosen, a.right});
        });
        QObject::connect(m_main, &frmQuelp::agreementAsked, m_main, [this] { openAgreement(); });
        QObject::connect(m_main, &frmQuelp::helpAsked, m_main, [this] { openHelp(); });
        QObject::connect(m_main, &frmQuelp::helpDismissed, m_main, [this] { closeAllHelp(); });
        QObject::connect(m_main, &frmQuelp::newestHelpDismissed, m_main, [this] { closeNewestHelp(); });
        QObject::connect(m_main, &frmQuelp::farewellAsked, m_main, [this] { showFarewell(); });
    }
    ui::showForm(m_main, exercise::MainForm);
    m_help->ownerShown();
}

void Program::openAgreement()
{
    auto *agreement = new frmGebruik(services, m_scoreFile);
    QObject::connect(agreement, &frmGebruik::agreed, agreement, [this] { showMain(); });
    frmGebruik::open(agreement);
}

void Program::openHelp()
{
    m_help->open(m_main);
}

void Program::closeAllHelp()
{
    m_help->closeAll();
}

void Program::closeNewestHelp()
{
    m_help->closeNewest();
}

void Program::showFarewell()
{
    frmEinde::open(new frmEinde(services, player));
}
