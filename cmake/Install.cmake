# `cmake --install` lays out the game as one self-contained folder, the program
# beside its Data, Beeld and Geluid folders, so it runs from its own folder.
set(QUELP_INSTALL_DIR "lib/quelp" CACHE STRING "Folder of the game under the install prefix")

if(TARGET quelp)
    install(TARGETS quelp RUNTIME DESTINATION "${QUELP_INSTALL_DIR}")
endif()
install(DIRECTORY "${PROJECT_SOURCE_DIR}/Data" "${PROJECT_SOURCE_DIR}/Beeld" "${PROJECT_SOURCE_DIR}/Geluid"
        DESTINATION "${QUELP_INSTALL_DIR}")
