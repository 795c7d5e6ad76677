#pragma once

#include <QString>

#include <memory>

namespace media {

// The background music player: it plays on its own; no call waits for a tune.
class MusicPlayer
{
public:
    // Starting: asked to play, but no sound of the tune has been mixed yet.
    enum PlayState { Stopped = 0, Starting = 1, Playing = 2 };

    virtual ~MusicPlayer() = default;
    virtual void setFile(const QString &path) = 0; // the next play plays this file
    virtual void play() = 0;                       // from the start of the file
    virtual void stop() = 0;
    virtual int playState() const = 0;        // 2 playing, 0 stopped, 1 starting
    virtual void setPlayCount(int count) = 0; // how many times in a row the next play plays the tune
};

class MusicPlayerFactory
{
public:
    virtual ~MusicPlayerFactory() = default;
    virtual std::unique_ptr<MusicPlayer> create() = 0;
};

} // namespace media
