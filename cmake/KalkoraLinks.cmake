# The addresses of the information pages: build settings, never typed by a pupil.
# kalkora_links_header(MAIL SITE ARTICLES OUT) checks them and writes the header
# that side_panel.cpp reads; a value that is not a mail or web address stops here.

function(kalkora_links_fail what value why)
  message(FATAL_ERROR "${what} = \"${value}\": ${why}")
endfunction()

function(kalkora_links_header mail site articles out)
  # The mail button: name@host, with or without mailto: in front.
  set(address "${mail}")
  if(NOT address STREQUAL "")
    string(REGEX REPLACE "^mailto:" "" address "${address}")
    if(NOT address MATCHES "^[A-Za-z0-9._%+-]+@[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)*$")
      kalkora_links_fail(KALKORA_MAIL_CONTACT "${mail}"
        "not a mailto address (expected name@host or mailto:name@host)")
    endif()
  endif()

  # The cards: base + "spip.php?article" + number, so the base ends with '/'.
  set(base "${site}")
  if(NOT base STREQUAL "")
    if(NOT base MATCHES "^https?://[A-Za-z0-9.-]+(:[0-9]+)?(/[A-Za-z0-9._~%!$&'()*+,=:@/-]*)?$")
      kalkora_links_fail(KALKORA_SITE_BASE "${site}"
        "not an http or https address (expected http://host/path/ or https://host/path/, without ? or #)")
    endif()
    if(NOT base MATCHES "/$")
      string(APPEND base "/")
    endif()
  endif()

  # A semicolon or comma list of 14 article numbers, card 1 first.
  string(REPLACE "," ";" numbers "${articles}")
  set(clean "")
  foreach(n IN LISTS numbers)
    string(STRIP "${n}" n)
    if(n STREQUAL "")
      continue()
    endif()
    if(NOT n MATCHES "^[1-9][0-9]*$" OR n GREATER 2147483647)
      kalkora_links_fail(KALKORA_ARTICLES "${articles}" "\"${n}\" is not a positive whole number")
    endif()
    list(APPEND clean "${n}")
  endforeach()
  list(LENGTH clean count)
  if(NOT count EQUAL 0 AND NOT count EQUAL 14)
    kalkora_links_fail(KALKORA_ARTICLES "${articles}" "holds ${count} numbers, one for each of the 14 cards is needed")
  endif()
  if(NOT base STREQUAL "" AND count EQUAL 0)
    kalkora_links_fail(KALKORA_ARTICLES "${articles}" "KALKORA_SITE_BASE is set, so the 14 article numbers are needed too")
  endif()

  string(REPLACE ";" ", " list_text "${clean}")
  set(KALKORA_MAIL_ADDRESS_TEXT "${address}")
  set(KALKORA_SITE_BASE_TEXT "${base}")
  set(KALKORA_ARTICLES_TEXT "${list_text}")
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/liens_settings.h.in "${out}" @ONLY)
  set(KALKORA_MAIL_ADDRESS "${address}" PARENT_SCOPE)
endfunction()
