/*
 * Loads the speech library at run time and fills one static table of function pointers, which the
 * voice gets whole or not at all: a missing library or function gives null.
 */
#include "espeaklibrary.h"

#include "system/log.h"

#include <dlfcn.h>

#include <type_traits>

#ifndef QUELP_ESPEAK_LIBRARY
#define QUELP_ESPEAK_LIBRARY "libespeak-ng.so.1"
#endif

namespace media {

namespace {

const EspeakLibrary *open()
{
    // The handle stays open, because the pointers in the table are valid only while the library is
    // loaded.
    void *handle = dlopen(QUELP_ESPEAK_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        qCWarning(ui::quelpLog, "%s; de woorden worden niet uitgesproken.", dlerror());
        return nullptr;
    }
    static EspeakLibrary library;
    bool complete = true;
    const auto resolve = [&](auto &function, const char *name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle, name));
        // Only the first missing name is logged; the lookups after it still run.
        if (!function && complete) {
            qCWarning(ui::quelpLog, "%s heeft geen %s; de woorden worden niet uitgesproken.", QUELP_ESPEAK_LIBRARY,
                      name);
            complete = false;
        }
    };
    resolve(library.espeak_Initialize, "espeak_Initialize");
    resolve(library.espeak_SetSynthCallback, "espeak_SetSynthCallback");
    resolve(library.espeak_SetVoiceByName, "espeak_SetVoiceByName");
    resolve(library.espeak_SetParameter, "espeak_SetParameter");
    resolve(library.espeak_Synth, "espeak_Synth");
    resolve(library.espeak_Terminate, "espeak_Terminate");
    return complete ? &library : nullptr;
}

} // namespace

const EspeakLibrary *EspeakLibrary::load()
{
    // The static keeps a failure as well as a success, so neither the loading nor its warning is
    // repeated.
    static const EspeakLibrary *const library = open();
    return library;
}

} // namespace media
