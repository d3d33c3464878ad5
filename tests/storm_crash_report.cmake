# The storm's crash report, read from a storm that aborts on purpose at its third step
# (KORVELIN_STORM_ABORT_AT): the seed and the step that replay it, the jobs Qt ran on its
# thread pool until then, and the backtrace of the thread that aborted, down from the
# function that called abort() through the storm's own frames.
#   cmake -DSTORM=<test_storm> -P storm_crash_report.cmake
cmake_minimum_required(VERSION 3.16)

set(ENV{KORVELIN_STORM_EVENTS} 5)
set(ENV{KORVELIN_STORM_ABORT_AT} 3)
execute_process(COMMAND "${STORM}" storm RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(status EQUAL 0)
  message(FATAL_ERROR "the storm did not abort:\n${output}")
endif()

set(expected
    "crashed at step 3 of 5; replay: KORVELIN_STORM_SEED=[0-9]+ KORVELIN_STORM_EVENTS=3"
    "jobs on Qt's thread pool: [0-9]+ since start-up, 0 in this step"
    "backtrace of the thread that crashed:\n([^\n]*\n)*[^\n]*abortOnPurpose[^\n]*\n[^\n]*TestStorm[^\n]*storm")
foreach(pattern IN LISTS expected)
  if(NOT output MATCHES "${pattern}")
    message(FATAL_ERROR "the crash report lacks \"${pattern}\":\n${output}")
  endif()
endforeach()
