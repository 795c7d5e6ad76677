#include "sdllibrary.h"

#include "system/log.h"

#include <dlfcn.h>

namespace media {

namespace {

void *handle = nullptr;

const SdlLibrary *open()
{
    handle = dlopen(QUELP_SDL_MIXER_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        qCWarning(ui::quelpLog, "%s; het spel blijft stil.", dlerror());
        return nullptr;
    }
    static SdlLibrary library;
    bool complete = true;
    // SDL2's functions are found through SDL2_mixer, which depends on it.
#define QUELP_SDL_RESOLVE(name)                                                                                        \
    library.name = reinterpret_cast<decltype(library.name)>(dlsym(handle, #name));                                     \
    if (!library.name) {                                                                                               \
        qCWarning(ui::quelpLog, "%s heeft geen %s; het spel blijft stil.", QUELP_SDL_MIXER_LIBRARY, #name);            \
        complete = false;                                                                                              \
    }
    QUELP_SDL_FUNCTIONS(QUELP_SDL_RESOLVE)
#undef QUELP_SDL_RESOLVE
    return complete ? &library : nullptr;
}

} // namespace

const SdlLibrary *SdlLibrary::load()
{
    static const SdlLibrary *const library = open();
    return library;
}

void *SdlLibrary::function(const char *name)
{
    return load() ? dlsym(handle, name) : nullptr;
}

} // namespace media
