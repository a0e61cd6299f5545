# The AppStream screenshots follow KALKORA_SCREENSHOTS_BASE in a configured tree:
# under the publishing address when it is set, none at all when it is empty or
# when an older tree still holds the old default, a host that does not exist.
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -DAPPSTREAMCLI=... -P metainfo_settings.cmake
cmake_minimum_required(VERSION 3.25)
set(tree ${WORK_DIR}/metainfo_tree)
set(metainfo ${tree}/data/org.kalkora.kalkora2.metainfo.xml)
file(REMOVE_RECURSE ${tree})

# base | expected count of screenshot addresses under it (0: no <screenshots> at all)
set(cases "https://depot.example.org/kalkora/|4" "|0" "https://kalkora2.invalid/|0"
          "https://depot.example.org/kalkora/|4")
foreach(c IN LISTS cases)
  string(REPLACE "|" ";" fields "${c}")
  list(GET fields 0 base)
  list(GET fields 1 expected)
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${tree} -DKALKORA_TESTS=OFF
                          "-DKALKORA_SCREENSHOTS_BASE=${base}"
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(SEND_ERROR "base \"${base}\": the configure step stopped: ${err}")
    continue()
  endif()
  file(READ ${metainfo} text)
  string(REGEX MATCHALL "<image[^>]*>[^<]*</image>" images "${text}")
  list(LENGTH images count)
  if(NOT count EQUAL expected)
    message(SEND_ERROR "base \"${base}\": ${count} screenshots, expected ${expected}:\n${text}")
  endif()
  foreach(image IN LISTS images)
    if(NOT image MATCHES ">${base}data/screenshots/[a-z-]+\\.png<")
      message(SEND_ERROR "base \"${base}\": ${image} is not under it")
    endif()
  endforeach()
  if(expected EQUAL 0 AND text MATCHES "<screenshots|\\.invalid")
    message(SEND_ERROR "base \"${base}\": a screenshot block or a host that does not exist is left:\n${text}")
  endif()
  execute_process(COMMAND ${APPSTREAMCLI} validate --no-net ${metainfo} RESULT_VARIABLE rc OUTPUT_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(SEND_ERROR "base \"${base}\": appstreamcli: ${out}")
  endif()
endforeach()
file(REMOVE_RECURSE ${tree})
