# cmake -DSIMULATOR=PATH -DWORKDIR=DIR -P GatewaySimulatorOptionsTest.cmake
#
# The simulator's options: --help prints them and exits with 0, and options it cannot use end it
# with 2 and the option named. Neither serves nor writes anything: each run starts in an empty
# directory that must stay empty, and a time limit catches a simulator that serves instead.
cmake_minimum_required(VERSION 3.16)

# Runs the simulator with the given arguments in an empty WORKDIR; sets exit_code, out and err.
function(run_simulator)
  file(REMOVE_RECURSE "${WORKDIR}")
  file(MAKE_DIRECTORY "${WORKDIR}")
  execute_process(COMMAND "${SIMULATOR}" ${ARGN} WORKING_DIRECTORY "${WORKDIR}" TIMEOUT 20
    RESULT_VARIABLE code OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr)
  file(GLOB_RECURSE written LIST_DIRECTORIES true "${WORKDIR}/*")
  if(written)
    message(FATAL_ERROR "gateway_simulator ${ARGN} wrote ${written}")
  endif()
  set(exit_code "${code}" PARENT_SCOPE)
  set(out "${stdout}" PARENT_SCOPE)
  set(err "${stderr}" PARENT_SCOPE)
endfunction()

function(expect_help)
  run_simulator(${ARGN})
  if(NOT exit_code STREQUAL "0" OR NOT out MATCHES "^usage: gateway_simulator .*--workdir DIR.*--lifetime SECONDS"
     OR NOT err STREQUAL "")
    message(FATAL_ERROR "gateway_simulator ${ARGN}: exit ${exit_code}, output:\n${out}\nerrors:\n${err}")
  endif()
endfunction()

function(expect_refusal expected)
  run_simulator(${ARGN})
  if(NOT exit_code STREQUAL "2" OR NOT err STREQUAL "gateway_simulator: ${expected} (--help lists the options)\n"
     OR NOT out STREQUAL "")
    message(FATAL_ERROR "gateway_simulator ${ARGN}: exit ${exit_code}, output:\n${out}\nerrors:\n${err}")
  endif()
endfunction()

expect_help(--help)
expect_help(-h)
expect_help(--workdir sub --url-file url --help)

expect_refusal("unknown option --port" --port 8443)
expect_refusal("unknown option help" help)
expect_refusal("--lifetime needs a value" --workdir sub --lifetime)
expect_refusal("--workdir needs a value" --workdir --lifetime 5)
expect_refusal("--lifetime takes a whole number, not \"soon\"" --lifetime soon)
expect_refusal("--lifetime takes a number of seconds from 1 up, not 0" --lifetime 0)
