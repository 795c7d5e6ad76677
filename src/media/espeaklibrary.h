#pragma once

#include <cstddef>

namespace media {

// The few functions of libespeak-ng that the voice calls, declared as its
// header declares them, so the program builds without it and runs without it.
struct EspeakLibrary {
    // espeak_AUDIO_OUTPUT's AUDIO_OUTPUT_SYNCHRONOUS: samples come to the
    // callback, and espeak_Synth returns once the text is spoken.
    static constexpr int AudioOutputSynchronous = 2;
    static constexpr int InitializeDontExit = 0x8000;
    static constexpr int CharsUtf8 = 1;
    // Text within [[ ]] is phonemes (the pronunciation table's entries).
    static constexpr int Phonemes = 0x100;
    static constexpr int PositionCharacter = 1;
    static constexpr int ParameterRate = 1;
    static constexpr int ParameterVolume = 2;

    using Callback = int(short *wav, int samples, void *events);

    int (*espeak_Initialize)(int output, int bufferMs, const char *path, int options) = nullptr;
    void (*espeak_SetSynthCallback)(Callback *callback) = nullptr;
    int (*espeak_SetVoiceByName)(const char *name) = nullptr;
    int (*espeak_SetParameter)(int parameter, int value, int relative) = nullptr;
    int (*espeak_Synth)(const void *text, size_t size, unsigned int position, int positionType,
                        unsigned int endPosition, unsigned int flags, unsigned int *identifier,
                        void *userData) = nullptr;
    int (*espeak_Terminate)() = nullptr;

    // The library, loaded at the first call; null when it or one of its
    // functions cannot be found, which is said once on stderr. Loaded on the
    // voice's own thread.
    static const EspeakLibrary *load();
};

} // namespace media
