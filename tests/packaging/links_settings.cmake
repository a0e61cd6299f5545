# The three link settings, checked by the same function as the configure step:
# cmake -DSOURCE_DIR=... -DWORK_DIR=... -P links_settings.cmake
cmake_minimum_required(VERSION 3.25)
include(${SOURCE_DIR}/cmake/KalkoraLinks.cmake)

# The articles are written with "," or "+" here, "+" standing for ";" (a CMake list), which a list of
# cases cannot hold.
set(fourteen "101+102+103+104+105+106+107+108+109+110+111+112+113+114")
# name | mail | site | articles | expected header lines joined by ~~, or ERROR: and a part of the message
set(cases
  "nothing set||||#define KALKORA_MAIL_CONTACT \"\"~~#define KALKORA_SITE_BASE \"\"~~#define KALKORA_ARTICLES $"
  "all set|mailto:Ecrire.Nous@ecole-a.fr|https://ac.example.fr:8080/spip/|${fourteen}|#define KALKORA_MAIL_CONTACT \"Ecrire.Nous@ecole-a.fr\"~~#define KALKORA_SITE_BASE \"https://ac.example.fr:8080/spip/\"~~#define KALKORA_ARTICLES 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114$"
  "plain address, base without slash, commas|a@b|http://ac.fr/x|1,2,3,4,5,6,7,8,9,10,11,12,13,14|#define KALKORA_MAIL_CONTACT \"a@b\"~~#define KALKORA_SITE_BASE \"http://ac.fr/x/\"~~#define KALKORA_ARTICLES 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14$"
  "mail as a web address|https://ecole.fr/contact|||ERROR:KALKORA_MAIL_CONTACT = \"https://ecole.fr/contact\": not a mailto address"
  "mail with a query|a@b.fr?cc=c@d.fr|||ERROR:KALKORA_MAIL_CONTACT"
  "site as ftp||ftp://ac.fr/|${fourteen}|ERROR:KALKORA_SITE_BASE = \"ftp://ac.fr/\": not an http or https address"
  "site as mailto||mailto:a@b.fr|${fourteen}|ERROR:KALKORA_SITE_BASE"
  "site without scheme||ac.fr/|${fourteen}|ERROR:KALKORA_SITE_BASE"
  "site with a quote||https://ac.fr/\"x|${fourteen}|ERROR:KALKORA_SITE_BASE"
  "site with a query||https://ac.fr/?p=1|${fourteen}|ERROR:KALKORA_SITE_BASE"
  "site without articles||https://ac.fr/||ERROR:the 14 article numbers are needed"
  "13 articles||https://ac.fr/|1,2,3,4,5,6,7,8,9,10,11,12,13|ERROR:holds 13 numbers"
  "15 articles|||1,2,3,4,5,6,7,8,9,10,11,12,13,14,15|ERROR:holds 15 numbers"
  "a zero article||https://ac.fr/|0,2,3,4,5,6,7,8,9,10,11,12,13,14|ERROR:\"0\" is not a positive whole number"
  "a word article|||1,deux,3,4,5,6,7,8,9,10,11,12,13,14|ERROR:\"deux\" is not a positive whole number")

set(failures 0)
foreach(c IN LISTS cases)
  # Split on '|' by hand: the articles themselves are a ';' list.
  string(REPLACE "|" ";" fields "${c}")
  list(GET fields 0 name)
  list(GET fields 1 mail)
  list(GET fields 2 site)
  list(GET fields 3 rest)
  list(GET fields 4 expected)
  string(REPLACE "+" ";" rest "${rest}")
  set(out ${WORK_DIR}/links_case.h)
  file(REMOVE ${out})
  file(WRITE ${WORK_DIR}/links_case.cmake
       "cmake_minimum_required(VERSION 3.25)\ninclude(${SOURCE_DIR}/cmake/KalkoraLinks.cmake)\nkalkora_links_header([==[${mail}]==] [==[${site}]==] [==[${rest}]==] [==[${out}]==])\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -P ${WORK_DIR}/links_case.cmake
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  string(REGEX REPLACE "[ \n]+" " " err "${err}")
  if(expected MATCHES "^ERROR:(.*)")
    string(FIND "${err}" "${CMAKE_MATCH_1}" at)
    if(rc EQUAL 0 OR at EQUAL -1 OR EXISTS ${out})
      message(SEND_ERROR "${name}: expected a stop with \"${CMAKE_MATCH_1}\", got rc ${rc}: ${err}")
    endif()
  else()
    if(NOT rc EQUAL 0)
      message(SEND_ERROR "${name}: stopped: ${err}")
      continue()
    endif()
    file(READ ${out} header)
    string(REPLACE "~~" ";" lines "${expected}")
    foreach(line IN LISTS lines)
      if(line MATCHES "\\$$")
        string(REGEX REPLACE "\\$$" "" line "${line}")
        string(FIND "${header}" "${line}\n" at)
      else()
        string(FIND "${header}" "${line}" at)
      endif()
      if(at EQUAL -1)
        message(SEND_ERROR "${name}: the header lacks [${line}]:\n${header}")
      endif()
    endforeach()
  endif()
endforeach()

# And the real configure step stops on a wrong address, with the same message.
set(bad_build ${WORK_DIR}/bad_configure)
file(REMOVE_RECURSE ${bad_build})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${bad_build} -DKALKORA_TESTS=OFF
                        "-DKALKORA_SITE_BASE=javascript:alert(1)"
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
string(REGEX REPLACE "[ \n]+" " " err "${err}")
string(FIND "${err}" "KALKORA_SITE_BASE = \"javascript:alert(1)\": not an http or https address" at)
if(rc EQUAL 0 OR at EQUAL -1)
  message(SEND_ERROR "configure with a javascript: address: rc ${rc}: ${err}")
endif()
file(REMOVE_RECURSE ${bad_build})
