#pragma once

#include "feedbackplayer.h"

#include <memory>

namespace media {

class AudioDevice;

// Plays the image on a free mixer channel of the shared device, over any music.
class SdlFeedbackPlayer final : public FeedbackPlayer
{
public:
    SdlFeedbackPlayer();
    ~SdlFeedbackPlayer() override;

    // Blocks the calling thread until the sound has ended; an empty image, one
    // that is no wave, one that SDL cannot read, or no device returns at once.
    void play(const QByteArray &waveImage) override;

private:
    std::shared_ptr<AudioDevice> m_device;
};

} // namespace media
