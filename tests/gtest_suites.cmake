# Run by ctest before the tests: lists the tests of the gtest executable and
# gives CTest one entry per suite, since starting the sanitised executable
# costs more than most of its tests. Set by the caller:
#   EXE              the gtest executable
#   CMAKE_BIN        cmake, to run the listing with ENV
#   WORK_DIR         where the entries run, and where the listing is kept
#   ENV              one NAME=VALUE for every entry
#   OWN_PROCESS      regex of suites whose tests each keep an entry of their own
#                    (death tests, forks and kills: a process of their own each)
#   UNPRIVILEGED     full names of tests run through UNPRIVILEGED_RUNNER
#                    (as nobody when the tests run as root)
#   UNPRIVILEGED_RUNNER  the script that runs them
cmake_policy(VERSION 3.25)
set(entries ${WORK_DIR}/kalkora_tests_entries.cmake)

if(NOT EXISTS "${EXE}")
  # Fails in ctest's own output rather than vanishing from the list.
  file(WRITE ${entries} "add_test([==[kalkora_tests_NOT_BUILT]==] [==[kalkora_tests_NOT_BUILT]==])\n")
  include(${entries})
  return()
endif()

# Listed again when the executable, this script or the caller's settings change.
if(NOT EXISTS ${entries} OR "${EXE}" IS_NEWER_THAN ${entries} OR "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN ${entries}
   OR "${CMAKE_PARENT_LIST_FILE}" IS_NEWER_THAN ${entries})
  # The listing alone runs with the entries' variable: set in ctest's own
  # environment, it would reach every test of the run, the X11 ones too.
  execute_process(COMMAND ${CMAKE_BIN} -E env ${ENV} ${EXE} --gtest_list_tests
                  WORKING_DIRECTORY ${WORK_DIR} TIMEOUT 60
                  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${EXE} --gtest_list_tests failed (${rc}):\n${listing}\n${errors}")
  endif()
  # Parameter dumps and type names follow a "#"; brackets would upset list splitting.
  string(REGEX REPLACE "[ ]*#[^\n]*" "" listing "${listing}")
  string(REGEX REPLACE "[][;]" "" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")

  set(suites "")
  set(suite "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ ]+)\\.$")
      set(suite ${CMAKE_MATCH_1})
      list(APPEND suites ${suite})
      set(tests_${suite} "")
    elseif(line MATCHES "^  ([^ ]+)$" AND suite)
      list(APPEND tests_${suite} ${CMAKE_MATCH_1})
    endif()
  endforeach()

  set(out "")
  macro(entry name)
    set(command "")
    foreach(arg IN ITEMS ${ARGN})
      string(APPEND command " [==[${arg}]==]")
    endforeach()
    string(APPEND out "add_test([==[${name}]==]${command})\n"
                      "set_tests_properties([==[${name}]==] PROPERTIES ENVIRONMENT [==[${ENV}]==]"
                      " WORKING_DIRECTORY [==[${WORK_DIR}]==]${extra})\n")
  endmacro()
  set(unprivileged_seen "")
  foreach(suite IN LISTS suites)
    # A value-parameterised suite ("Sizes/ScreenWalk") sweeps seeds or screen
    # sizes: the longest entries. Split per test and started first, they do not
    # run on alone at the end of the run.
    set(split OFF)
    set(extra "")
    if(suite MATCHES "${OWN_PROCESS}")
      set(split ON)
    elseif(suite MATCHES "/")
      set(split ON)
      set(extra " COST 100")
    endif()
    set(excluded "")
    foreach(test IN LISTS tests_${suite})
      if("${suite}.${test}" IN_LIST UNPRIVILEGED)
        list(APPEND excluded "${suite}.${test}")
        list(APPEND unprivileged_seen "${suite}.${test}")
      elseif(split)
        entry("${suite}.${test}" "${EXE}" "--gtest_filter=${suite}.${test}")
      endif()
    endforeach()
    list(LENGTH tests_${suite} count)
    list(LENGTH excluded n_excluded)
    if(NOT split AND count GREATER n_excluded)
      list(JOIN excluded ":" negative)
      if(negative)
        set(negative ":-${negative}")
      endif()
      entry("${suite}.*" "${EXE}" "--gtest_filter=${suite}.*${negative}")
    endif()
  endforeach()
  # A skip is a failure here: these entries exist so that the tests run.
  set(extra " FAIL_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==]")
  foreach(name IN LISTS UNPRIVILEGED)
    if(name IN_LIST unprivileged_seen)
      entry(${name} "${UNPRIVILEGED_RUNNER}" "${EXE}" "--gtest_filter=${name}")
    else()
      # A renamed test must not drop out of the run unnoticed.
      entry(${name} "${name}_NOT_FOUND_IN_kalkora_tests")
    endif()
  endforeach()
  file(WRITE ${entries} "${out}")
endif()
include(${entries})
