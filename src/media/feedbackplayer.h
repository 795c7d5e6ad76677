#pragma once

#include <QByteArray>

namespace media {

// Plays a wave image held in memory and returns when the sound has ended.
// An empty image, or one that is not a playable wave, returns at once.
class FeedbackPlayer
{
public:
    virtual ~FeedbackPlayer() = default;
    virtual void play(const QByteArray &waveImage) = 0;
};

} // namespace media
