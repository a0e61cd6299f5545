# The package's maintainer from its settings, by the same function as the
# configure step: cmake -DSOURCE_DIR=... -DWORK_DIR=... -P maintainer_setting.cmake
cmake_minimum_required(VERSION 3.25)
include(${SOURCE_DIR}/cmake/KalkoraMaintainer.cmake)

set(placeholder "${KALKORA_PLACEHOLDER_MAINTAINER}")
# name | KALKORA_MAINTAINER | mail contact (as the links check leaves it) | expected, or ERROR
set(cases
  "nothing set|||${placeholder}"
  "a setting|Équipe TICE <tice@ac-exemple.fr>|ecole@ac-exemple.fr|Équipe TICE <tice@ac-exemple.fr>"
  "the contact serves||ecole@ac-exemple.fr|Kalkora 2 <ecole@ac-exemple.fr>"
  "a contact without a domain||ecole@localhost|${placeholder}"
  "no name|<tice@ac-exemple.fr>||ERROR"
  "no brackets|tice@ac-exemple.fr||ERROR"
  "a host without a domain|TICE <tice@invalid>||ERROR"
  "two addresses|TICE <a@b.fr>, X <c@d.fr>||ERROR")

foreach(c IN LISTS cases)
  string(REPLACE "|" ";" fields "${c}")
  list(GET fields 0 name)
  list(GET fields 1 setting)
  list(GET fields 2 contact)
  list(GET fields 3 expected)
  file(WRITE ${WORK_DIR}/maintainer_case.cmake
       "cmake_minimum_required(VERSION 3.25)\ninclude(${SOURCE_DIR}/cmake/KalkoraMaintainer.cmake)\n"
       "kalkora_package_maintainer([==[${setting}]==] [==[${contact}]==] m)\nmessage(STATUS \"[\${m}]\")\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -P ${WORK_DIR}/maintainer_case.cmake
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expected STREQUAL "ERROR")
    string(FIND "${err}" "KALKORA_MAINTAINER = \"${setting}\": not a maintainer" at)
    if(rc EQUAL 0 OR at EQUAL -1)
      message(SEND_ERROR "${name}: expected a stop, got rc ${rc}: ${out}${err}")
    endif()
  elseif(NOT rc EQUAL 0 OR NOT out MATCHES "\\[(.*)\\]" OR NOT CMAKE_MATCH_1 STREQUAL expected)
    message(SEND_ERROR "${name}: expected [${expected}], got rc ${rc}: ${out}${err}")
  endif()
endforeach()
