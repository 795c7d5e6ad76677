# cmake -DOBJDUMP=<objdump> -DBINARY=<test> -P nowindows.cmake: fails when a
# test that runs without a display loads Qt's Gui or Widgets library.
execute_process(COMMAND "${OBJDUMP}" -p "${BINARY}" OUTPUT_VARIABLE dump RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "objdump could not read ${BINARY}")
endif()
if(dump MATCHES "NEEDED +(libQt6(Gui|Widgets)[^ \n]*)")
    message(FATAL_ERROR "${BINARY} tests rules without a display but loads ${CMAKE_MATCH_1}")
endif()
