# Most of the time a source file takes to compile goes into reading the C++
# library and QtCore headers (2.5 of 3.9 s for a typical file of the game).
# They are parsed once per build instead, into a precompiled header that every
# target of the game, the tests and the benchmarks reuses. Only QtCore is in
# it, so a target that links no Widgets still cannot use them unseen.
#
# The program's own code and the tests are compiled with different
# definitions (src/ forbids implicit casts from 8-bit strings), and a
# precompiled header serves only code compiled like it: one for each.

option(QUELP_PCH "Precompile the standard and QtCore headers that every source file reads" ON)

set(QUELP_PCH_HEADERS
    <algorithm> <memory> <optional> <utility> <vector>
    <QByteArray> <QDir> <QFile> <QFileInfo> <QList> <QObject>
    <QRegularExpression> <QString> <QStringList> <QTimer>)

# quelp_pch_donor(<name> <definitions>...): an otherwise empty library whose
# precompiled header the targets of one kind reuse.
function(quelp_pch_donor name)
    file(WRITE "${CMAKE_BINARY_DIR}/${name}.cpp" "// Only carries the precompiled header.\n")
    add_library(${name} STATIC "${CMAKE_BINARY_DIR}/${name}.cpp")
    target_link_libraries(${name} PRIVATE Qt6::Core)
    target_compile_definitions(${name} PRIVATE ${ARGN})
    target_precompile_headers(${name} PRIVATE ${QUELP_PCH_HEADERS})
endfunction()

# Every C++ target defined in `dir` and below.
function(quelp_targets_below dir out)
    get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS subdirs)
        quelp_targets_below("${sub}" more)
        list(APPEND targets ${more})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The game's code reuses one donor's header, the tests' and benchmarks' code
# the other's; the generated resources and the code that calls SDL are left
# as they are.
function(quelp_reuse_pch)
    quelp_targets_below("${PROJECT_SOURCE_DIR}" targets)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        get_target_property(own ${target} PRECOMPILE_HEADERS)
        get_target_property(dir ${target} SOURCE_DIR)
        file(RELATIVE_PATH dir "${PROJECT_SOURCE_DIR}" "${dir}")
        get_target_property(links ${target} LINK_LIBRARIES)
        if(own OR NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
            continue()
        elseif(NOT links MATCHES "Qt6::|quelp_")
            continue() # no Qt at all
        elseif(links MATCHES "quelp_sdl_headers|PkgConfig::SDL2MIXER")
            # SDL's flags (_DEFAULT_SOURCE, _XOPEN_SOURCE) change what the C
            # library's headers declare, so the shared header does not fit.
            continue()
        elseif(dir MATCHES "^src(/|$)")
            set_property(TARGET ${target} PROPERTY PRECOMPILE_HEADERS_REUSE_FROM quelp_pch_src)
        elseif(dir MATCHES "^(tests|bench)(/|$)")
            set_property(TARGET ${target} PROPERTY PRECOMPILE_HEADERS_REUSE_FROM quelp_pch_tests)
        endif()
    endforeach()
endfunction()

if(QUELP_PCH)
    get_directory_property(src_definitions DIRECTORY "${PROJECT_SOURCE_DIR}/src" COMPILE_DEFINITIONS)
    quelp_pch_donor(quelp_pch_src ${src_definitions})
    quelp_pch_donor(quelp_pch_tests)
    quelp_reuse_pch()
endif()
