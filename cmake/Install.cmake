# `cmake --install` lays out the game as one self-contained folder, the program
# beside its Data, Beeld and Geluid folders, with a launcher that starts it from
# there, a desktop entry, its icons, AppStream metainfo and a manual page.
include(GNUInstallDirs)
set(QUELP_INSTALL_DIR "lib/quelp" CACHE STRING "Folder of the game under the install prefix")
set(QUELP_APP_ID "io.github.quelp.Quelp")

if(TARGET quelp)
    install(TARGETS quelp RUNTIME DESTINATION "${QUELP_INSTALL_DIR}")
endif()
install(DIRECTORY "${PROJECT_SOURCE_DIR}/Data" "${PROJECT_SOURCE_DIR}/Beeld" "${PROJECT_SOURCE_DIR}/Geluid"
        DESTINATION "${QUELP_INSTALL_DIR}")

# The launcher finds the game from where it lies itself, so it holds only the
# way from the one folder to the other.
file(RELATIVE_PATH QUELP_FOLDER_FROM_LAUNCHER "/prefix/${CMAKE_INSTALL_BINDIR}" "/prefix/${QUELP_INSTALL_DIR}")
configure_file("${PROJECT_SOURCE_DIR}/packaging/quelp.in" "${CMAKE_BINARY_DIR}/packaging/quelp" @ONLY)
install(PROGRAMS "${CMAKE_BINARY_DIR}/packaging/quelp" DESTINATION "${CMAKE_INSTALL_BINDIR}")

# The desktop entry names the launcher by its full path, known only at install
# time (the prefix can be given to cmake --install); DESTDIR is a staging root.
install(CODE "
    set(QUELP_LAUNCHER \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/quelp\")
    configure_file(\"${PROJECT_SOURCE_DIR}/packaging/${QUELP_APP_ID}.desktop.in\"
                   \"${CMAKE_BINARY_DIR}/packaging/install/${QUELP_APP_ID}.desktop\" @ONLY)
    file(INSTALL \"${CMAKE_BINARY_DIR}/packaging/install/${QUELP_APP_ID}.desktop\"
         DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\")
")
foreach(size 48 64 128 256)
    install(FILES "${PROJECT_SOURCE_DIR}/packaging/icons/quelp-${size}.png"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps" RENAME quelp.png)
endforeach()

configure_file("${PROJECT_SOURCE_DIR}/packaging/${QUELP_APP_ID}.metainfo.xml.in"
               "${CMAKE_BINARY_DIR}/packaging/${QUELP_APP_ID}.metainfo.xml" @ONLY)
install(FILES "${CMAKE_BINARY_DIR}/packaging/${QUELP_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

# The Dutch guide for teachers and parents, which the word-list window opens.
install(FILES "${PROJECT_SOURCE_DIR}/packaging/handleiding.txt" DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/quelp")

# Manual pages are installed compressed, without a time stamp in the header:
# the English one and, beside it, the Dutch one.
find_program(QUELP_GZIP gzip REQUIRED)
set(QUELP_MANPAGES)
function(quelp_manpage source section)
    set(compressed "${CMAKE_BINARY_DIR}/packaging/${section}/quelp.6.gz")
    add_custom_command(OUTPUT "${compressed}"
        COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/packaging/${section}"
        COMMAND sh -c "\"$0\" -9nc \"$1\" > \"$2\"" "${QUELP_GZIP}" "${PROJECT_SOURCE_DIR}/packaging/${source}"
                "${compressed}"
        DEPENDS "${PROJECT_SOURCE_DIR}/packaging/${source}"
        VERBATIM)
    install(FILES "${compressed}" DESTINATION "${CMAKE_INSTALL_MANDIR}/${section}")
    set(QUELP_MANPAGES ${QUELP_MANPAGES} "${compressed}" PARENT_SCOPE)
endfunction()
quelp_manpage(quelp.6 man6)
quelp_manpage(quelp.nl.6 nl/man6)
add_custom_target(quelp_manpage ALL DEPENDS ${QUELP_MANPAGES})
