#pragma once

#include "answering.h"
#include "appfolder.h"
#include "fakemedia.h"
#include "fakes.h"
#include "wordlists.h"

#include "exercise/frmquelp.h"
#include "forms/widgets.h"

#include <QColor>
#include <QImage>
#include <QTest>

#include <memory>

// The colour of fixture picture bloem<N>.jpg, so a test can tell which is shown.
inline QColor pictureColour(int nr)
{
    return QColor::fromHsv((nr * 23) % 360, 200, 220);
}

// A main screen on fakes, in a temporary application folder that is also the
// working directory. The random values for loading are given to load().
// Has `moves` record each move to another screen that the main screen asks
// for, by the name of the Program function that makes it.
inline void watchMoves(frmQuelp &form, FakeScreens &moves)
{
    QObject::connect(&form, &frmQuelp::agreementAsked, [&moves] { moves.openAgreement(); });
    QObject::connect(&form, &frmQuelp::helpAsked, [&moves] { moves.openHelp(); });
    QObject::connect(&form, &frmQuelp::helpDismissed, [&moves] { moves.closeAllHelp(); });
    QObject::connect(&form, &frmQuelp::newestHelpDismissed, [&moves] { moves.closeNewestHelp(); });
    QObject::connect(&form, &frmQuelp::farewellAsked, [&moves] { moves.showFarewell(); });
}

struct MainScreen {
    AppFolder folder;
    FakeServices fakes;
    FakeFeedbackPlayer sound{&fakes.journal};
    FakeMusicPlayerFactory music;
    exercise::Player player;
    std::unique_ptr<scores::ScoreFile> scoreFile;
    std::unique_ptr<frmQuelp> form;

    MainScreen()
    {
        fakes.folders.appDir = folder.path();
        fakes.folders.workDir = folder.path();
    }

    // Word lists of 86, 107 and 213 lines, ten pictures-worth of colours and
    // the two feedback sounds.
    void writeData() const
    {
        writeWordLists(folder);
        for (int nr = 1; nr <= 15; ++nr) {
            QImage picture(20, 20, QImage::Format_RGB32);
            picture.fill(pictureColour(nr));
            picture.save(folder.file(QStringLiteral("Beeld/bloem%1.jpg").arg(nr)), "JPG", 100);
        }
        folder.write(QStringLiteral("Geluid/goed.wav"), QByteArray("RIFF-goed-wave-image"));
        folder.write(QStringLiteral("Geluid/fout.wav"), QByteArray("RIFF-fout-wave-image"));
    }

    frmQuelp &load(const QList<float> &randoms)
    {
        fakes.random.values = randoms;
        fakes.random.drawn = 0;
        // Chosen as the program chooses it at start, from the folders as they are now.
        form.reset();
        scoreFile = std::make_unique<scores::ScoreFile>(fakes.folders.appDir, fakes.folders.userDir);
        form = std::make_unique<frmQuelp>(fakes.services, player, *scoreFile, sound, music);
        watchMoves(*form, fakes.screens);
        return *form;
    }

    // Appends random values for the draws still to come.
    void willDraw(const QList<float> &randoms) { fakes.random.values += randoms; }
};

// The colour in the middle of a picture control, as it is drawn.
inline QColor shownColour(const ui::Picture *picture)
{
    const QImage image = picture->picture().toImage();
    if (image.isNull())
        return QColor();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

inline bool sameColour(const QColor &a, const QColor &b, int tolerance = 6)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}
