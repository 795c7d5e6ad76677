#pragma once

#include "forms/services.h"

#include <QList>
#include <QStringList>
#include <QUrl>

#include <functional>

// A shared record of what happened, in order, across several fakes.
using Journal = QStringList;

// Message boxes that record every box and answer from a script.
class FakeMessageBoxes final : public ui::MessageBoxes
{
public:
    struct Shown {
        QString kind; // "information" or "yesno"
        QString title;
        QString text;
    };

    explicit FakeMessageBoxes(Journal *journal = nullptr) : m_journal(journal) {}

    void information(QWidget *parent, const QString &title, const QString &text) override;
    bool askYesNo(QWidget *parent, const QString &title, const QString &text) override;

    QList<Shown> shown;
    QList<bool> answers;                       // for askYesNo, taken in order
    std::function<void(const Shown &)> onShow; // runs while the box is "open"

private:
    Journal *m_journal;
};

// Returns the scripted values in order; running out ends the test loudly.
class SequenceRandom final : public ui::RandomSource
{
public:
    SequenceRandom() = default;
    explicit SequenceRandom(QList<float> scripted) : values(std::move(scripted)) {}
    float next() override;

    QList<float> values;
    int drawn = 0;
    std::function<void()> onDraw; // runs before each draw
};

class FixedFolders final : public ui::Folders
{
public:
    QString applicationDir() const override { return appDir; }
    QString workingDir() const override { return workDir; }
    QString userDataDir() const override { return userDir; }
    QString userDataDirProblem() const override { return userDirProblem; }

    QString appDir;
    QString workDir;
    QString userDir;
    QString userDirProblem;
};

class FakeLinks final : public ui::Links
{
public:
    bool open(const QUrl &url) override;

    QList<QUrl> opened;
    bool succeeds = true;
};

class FakeExit final : public ui::ProcessExit
{
public:
    explicit FakeExit(Journal *journal = nullptr) : m_journal(journal) {}
    void endNow() override;

    int calls = 0;

private:
    Journal *m_journal;
};

// Records the moves between screens that a screen asks for, by the names of
// Program's moves, without making any: connect a screen's signals to it
// (watchMoves() of the screen's test fixture).
class FakeScreens final
{
public:
    explicit FakeScreens(Journal *journal = nullptr) : m_journal(journal) {}
    void showMain() { note(QStringLiteral("showMain")); }
    void openAgreement() { note(QStringLiteral("openAgreement")); }
    void openHelp() { note(QStringLiteral("openHelp")); }
    void closeAllHelp() { note(QStringLiteral("closeAllHelp")); }
    void closeNewestHelp() { note(QStringLiteral("closeNewestHelp")); }
    void showFarewell() { note(QStringLiteral("showFarewell")); }

    QStringList calls;

private:
    void note(const QString &call);
    Journal *m_journal;
};

// The fakes a screen needs, wired into one ui::Services.
struct FakeServices {
    Journal journal;
    FakeMessageBoxes messages{&journal};
    SequenceRandom random;
    FixedFolders folders;
    FakeLinks links;
    FakeExit exit{&journal};
    FakeScreens screens{&journal};
    ui::Services services{messages, random, folders, links, exit};
};

// A random value that makes floor(count * r + 1) come out as `wanted`.
float randomFor(int wanted, int count);
