# The layers of src/ as libraries, each compiled against an include root of its
# own. Every include is written from src/ ("ui/assets.h"); a layer's root, made
# here under the build tree, holds links to just the folders it may use, so an
# include that runs up the layers (or into another game) does not compile.
#
#   kalkora_layer(NAME FOLDERS dir... SEES dir... [LINKS target...])
#
# FOLDERS are the layer's own folders under src/ (their .cpp and .h files are
# its sources); SEES the folders below it that it may include, besides its own.

set(KALKORA_LAYER_ROOTS ${CMAKE_BINARY_DIR}/layers)
set(KALKORA_LAYERED_SOURCES "")

# Every layer is built with the same libraries, so that their compiles agree
# with one precompiled header.
add_library(kalkora_deps INTERFACE)
target_link_libraries(kalkora_deps INTERFACE
  Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Svg Qt6::Multimedia Qt6::Charts
  PkgConfig::QRENCODE PkgConfig::SODIUM PkgConfig::SQLITE PkgConfig::ZXING)
if(XCB_FOUND)
  target_link_libraries(kalkora_deps INTERFACE PkgConfig::XCB)
  target_compile_definitions(kalkora_deps INTERFACE KALKORA_HAVE_XCB)
endif()
if(XCB_SHM_FOUND)
  target_link_libraries(kalkora_deps INTERFACE PkgConfig::XCB_SHM)
  target_compile_definitions(kalkora_deps INTERFACE KALKORA_HAVE_XCB_SHM)
endif()

function(kalkora_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 L "" "" "FOLDERS;SEES;LINKS")
  set(root ${KALKORA_LAYER_ROOTS}/${name})
  # Made afresh at each configure: a folder a layer may no longer use must not linger.
  file(REMOVE_RECURSE ${root} ${root}.folders)
  set(sources "")
  foreach(folder IN LISTS L_FOLDERS L_SEES)
    if(NOT IS_DIRECTORY ${CMAKE_SOURCE_DIR}/src/${folder})
      message(FATAL_ERROR "layer ${name}: no folder src/${folder}")
    endif()
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  # Which folders are the layer's own, for the layers test (tests/check_layers.sh):
  # it checks the headers that no file of the layer compiles.
  list(JOIN L_FOLDERS "\n" own)
  file(WRITE ${root}.folders "${own}\n")
  foreach(folder IN LISTS L_FOLDERS)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp
         ${CMAKE_SOURCE_DIR}/src/${folder}/*.h)
    list(APPEND sources ${found})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PRIVATE ${root})
  target_link_libraries(${name} PUBLIC kalkora_deps ${L_LINKS})
  if(KALKORA_PCH)
    if(TARGET kalkora_engine AND NOT name STREQUAL "kalkora_engine")
      target_precompile_headers(${name} REUSE_FROM kalkora_engine)
    else()
      target_precompile_headers(${name} PRIVATE ${KALKORA_PCH_HEADERS})
    endif()
  endif()
  set(KALKORA_LAYERED_SOURCES ${KALKORA_LAYERED_SOURCES} ${sources} PARENT_SCOPE)
endfunction()
