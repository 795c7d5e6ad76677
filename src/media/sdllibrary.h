#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

namespace media {

// The functions of SDL2 and SDL2_mixer that the players call.
#define QUELP_SDL_FUNCTIONS(F)                                                                                         \
    F(SDL_SetHint)                                                                                                     \
    F(SDL_SetHintWithPriority)                                                                                         \
    F(SDL_InitSubSystem)                                                                                               \
    F(SDL_QuitSubSystem)                                                                                               \
    F(SDL_RWFromConstMem)                                                                                              \
    F(SDL_Delay)                                                                                                       \
    F(Mix_Init)                                                                                                        \
    F(Mix_Quit)                                                                                                        \
    F(Mix_OpenAudio)                                                                                                   \
    F(Mix_CloseAudio)                                                                                                  \
    F(Mix_SetSoundFonts)                                                                                               \
    F(Mix_RegisterEffect)                                                                                              \
    F(Mix_LoadWAV_RW)                                                                                                  \
    F(Mix_QuickLoad_RAW)                                                                                               \
    F(Mix_QuerySpec)                                                                                                   \
    F(Mix_ReserveChannels)                                                                                             \
    F(Mix_VolumeMusic)                                                                                                 \
    F(Mix_FreeChunk)                                                                                                   \
    F(Mix_PlayChannelTimed)                                                                                            \
    F(Mix_Playing)                                                                                                     \
    F(Mix_HaltChannel)                                                                                                 \
    F(Mix_LoadMUSType_RW)                                                                                              \
    F(Mix_FreeMusic)                                                                                                   \
    F(Mix_PlayMusic)                                                                                                   \
    F(Mix_PlayingMusic)                                                                                                \
    F(Mix_HaltMusic)

// SDL2_mixer, with SDL2, FluidSynth and the forty-odd libraries they bring,
// is loaded at the first sound rather than with the program: the first screen
// needs none of it. The functions have the types the headers give them.
struct SdlLibrary {
#define QUELP_SDL_POINTER(name) decltype(&::name) name = nullptr;
    QUELP_SDL_FUNCTIONS(QUELP_SDL_POINTER)
#undef QUELP_SDL_POINTER

    // The library, loaded at the first call from any thread; null when it or
    // one of its functions cannot be found, and then every sound is silent.
    static const SdlLibrary *load();

    // Another function of the library, by name; null when the library cannot
    // be loaded or has no such function.
    static void *function(const char *name);
};

} // namespace media
