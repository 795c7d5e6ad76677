# Runs one fuzzer for a fixed number of inputs, starting from its seeds and an
# empty corpus folder in the build tree (libFuzzer writes the inputs it finds
# there). Fails when the fuzzer exits non-zero: a crash or a broken property.
# Called as cmake -DFUZZER=<program> -DSEEDS=<folder> -DWORK=<folder> -DRUNS=<n> -P run_fuzzer.cmake
file(REMOVE_RECURSE "${WORK}/corpus")
file(MAKE_DIRECTORY "${WORK}/corpus" "${WORK}/artifacts")
execute_process(
    COMMAND "${FUZZER}" "${WORK}/corpus" "${SEEDS}" -runs=${RUNS} -seed=1 -timeout=10
            "-artifact_prefix=${WORK}/artifacts/"
    WORKING_DIRECTORY "${WORK}"
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${FUZZER} exited with ${result}; the input it stopped on is in ${WORK}/artifacts")
endif()
