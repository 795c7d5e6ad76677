#pragma once

#include "fakes.h"

#include "media/feedbackplayer.h"
#include "media/musicplayer.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

// Records each feedback sound instead of playing it.
class FakeFeedbackPlayer final : public media::FeedbackPlayer
{
public:
    explicit FakeFeedbackPlayer(Journal *journal = nullptr) : m_journal(journal) {}
    void play(const QByteArray &waveImage) override
    {
        played.append(waveImage);
        if (m_journal)
            m_journal->append(QStringLiteral("sound:") + QString::fromLatin1(waveImage.left(16)));
    }

    QList<QByteArray> played;

private:
    Journal *m_journal;
};

// Records every call that changes the music in a list that outlives it, and
// answers playState() from a script, then with laterState.
class FakeMusicPlayer final : public media::MusicPlayer
{
public:
    explicit FakeMusicPlayer(QStringList &calls) : m_calls(calls) {}

    void setFile(const QString &path) override { m_calls.append(QStringLiteral("setFile ") + path); }
    void play() override { m_calls.append(QStringLiteral("play")); }
    void stop() override { m_calls.append(QStringLiteral("stop")); }
    int playState() const override { return states.isEmpty() ? laterState : states.takeFirst(); }
    void setPlayCount(int count) override { m_calls.append(QStringLiteral("setPlayCount %1").arg(count)); }

    mutable QList<int> states;
    int laterState = 0;

private:
    QStringList &m_calls;
};

// Hands out fake players that all record into `calls`; `created` counts them.
class FakeMusicPlayerFactory final : public media::MusicPlayerFactory
{
public:
    std::unique_ptr<media::MusicPlayer> create() override
    {
        ++created;
        auto player = std::make_unique<FakeMusicPlayer>(calls);
        player->states = states;
        player->laterState = laterState;
        last = player.get();
        return player;
    }

    QStringList calls;
    QList<int> states; // the play states the next player will report
    int laterState = 0;
    int created = 0;
    FakeMusicPlayer *last = nullptr;
};
