// The main screen's work around one judged answer, on the shipped word lists:
// the top-10 update as the check button runs it (goal: median under 1 ms) and
// everything from the closing of the message box to the next word on screen
// (goal: median under 2 ms). Message boxes and sounds are fakes that return
// at once; the files and the widgets are real.

#include "answering.h"
#include "appfolder.h"
#include "benchutil.h"
#include "fakemedia.h"
#include "fakes.h"

#include "exercise/frmquelp.h"
#include "scores/frmscores1.h"
#include "system/realsystem.h"
#include "forms/widgets.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRadioButton>

namespace {

struct Fixture {
    AppFolder folder;
    FakeServices fakes;
    ui::ClockRandom random;
    ui::Services services{fakes.messages, random, fakes.folders, fakes.links, fakes.exit};
    exercise::Player player;
    FakeFeedbackPlayer sound;
    FakeMusicPlayerFactory music;

    Fixture()
    {
        folder.copyShipped(QStringLiteral("Data"));
        folder.copyShipped(QStringLiteral("Geluid/goed.wav"));
        folder.copyShipped(QStringLiteral("Geluid/fout.wav"));
        fakes.folders.appDir = folder.path();
        fakes.folders.workDir = folder.path();
    }
};

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    Fixture fixture;
    scores::ScoreFile scoreFile(fixture.fakes.folders.appDir, fixture.fakes.folders.userDir);
    frmQuelp form(fixture.services, fixture.player, scoreFile, fixture.sound, fixture.music);
    form.show();

    // The top-10 steps on a game of their own beside the screen's, on the same score file.
    exercise::Game game(fixture.random, fixture.fakes.folders, scoreFile, fixture.player);
    game.startGame(1);
    measureMicroseconds("  read", 500, [&] { game.LeesScores(); });
    measureMicroseconds("  offer", 500, [&] { game.VerwerkScore(); });
    measureMicroseconds("  save", 500, [&] { game.BewaarScores(); });
    measureMicroseconds("top-10 update (locked read, offer, save, read; list twice)", 2000, [&] {
        game.updateTopTen([&](const scores::ScoreTabel &table) { form.scoresWindow()->fillList(table); });
    });

    auto *judge = control<QPushButton>(form, "cmdControleer");
    for (const char *option : {"opt1", "opt3"}) {
        control<QRadioButton>(form, option)->click();
        control<QPushButton>(form, "cmdInstellen")->click();
        QElapsedTimer sinceBox;
        fixture.fakes.messages.onShow = [&](const FakeMessageBoxes::Shown &) { sinceBox.start(); };
        // The arrows are clicked to the right pair before each check and not timed.
        std::vector<qint64> whole;
        std::vector<qint64> afterBox;
        QElapsedTimer check;
        for (int run = -10; run < 2000; ++run) {
            answerRight(form);
            check.start();
            judge->click();
            if (run >= 0) {
                whole.push_back(check.nsecsElapsed());
                afterBox.push_back(sinceBox.nsecsElapsed());
            }
        }
        const auto report = [option](const char *what, std::vector<qint64> times) {
            std::sort(times.begin(), times.end());
            std::printf(
                "%-58s median %9.1f us   p90 %9.1f us   (%zu runs)\n",
                qPrintable(QStringLiteral("%1 (%2)").arg(QString::fromLatin1(what), QString::fromLatin1(option))),
                static_cast<double>(times[times.size() / 2]) / 1000.0,
                static_cast<double>(times[times.size() * 9 / 10]) / 1000.0, times.size());
        };
        report("whole check, box closed at once", whole);
        report("  from the box closing to the next word", afterBox);
    }
    return 0;
}
