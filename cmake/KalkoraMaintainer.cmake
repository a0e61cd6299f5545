# The maintainer the Debian package and its changelog name.
# kalkora_package_maintainer(SETTING MAIL_ADDRESS OUT_VAR): the setting when it
# is given (and well formed), else the mail contact when it has a domain, else
# a well-formed placeholder under the domain reserved for names that lead nowhere.
set(KALKORA_PLACEHOLDER_MAINTAINER "Kalkora 2 <kalkora2@kalkora2.invalid>")

function(kalkora_package_maintainer setting address out)
  if(NOT setting STREQUAL "")
    if(NOT setting MATCHES "^[^<>@\"]*[^<>@\" ] <[A-Za-z0-9._%+-]+@[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)+>$")
      message(FATAL_ERROR "KALKORA_MAINTAINER = \"${setting}\": "
                          "not a maintainer (expected Name <name@host.domain>)")
    endif()
    set(${out} "${setting}" PARENT_SCOPE)
  elseif(address MATCHES "@[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)+$")
    set(${out} "Kalkora 2 <${address}>" PARENT_SCOPE)
  else()
    set(${out} "${KALKORA_PLACEHOLDER_MAINTAINER}" PARENT_SCOPE)
  endif()
endfunction()
