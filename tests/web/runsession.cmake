# Runs the desktop driver on a session and checks its exit status and, when given, its output.
# -DTOOL, -DACTIONS, -DOUTPUT; -DEXPECTED (the states file it must print) or -DEXPECTED_RESULT.
if(NOT DEFINED EXPECTED_RESULT)
    set(EXPECTED_RESULT 0)
endif()
execute_process(COMMAND "${TOOL}" "${ACTIONS}" OUTPUT_FILE "${OUTPUT}"
    ERROR_VARIABLE errors RESULT_VARIABLE result)
if(NOT result STREQUAL "${EXPECTED_RESULT}")
    message(FATAL_ERROR "exit status ${result}, expected ${EXPECTED_RESULT}:\n${errors}")
endif()
if(EXPECTED_RESULT EQUAL 2 AND NOT errors MATCHES "unknown action")
    message(FATAL_ERROR "no word of the unknown action:\n${errors}")
endif()
if(DEFINED EXPECTED)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${EXPECTED}" "${OUTPUT}"
        RESULT_VARIABLE different)
    if(different)
        execute_process(COMMAND diff -u "${EXPECTED}" "${OUTPUT}")
        message(FATAL_ERROR "the states differ from ${EXPECTED}; printed: ${OUTPUT}")
    endif()
endif()
