# velto_layer(NAME DIR dir DEPS layers... [EXCLUDE dirs...])
# Builds velto_<NAME> from every .cpp below dir and records which layers a
# test of this layer has to link (as a rescanned group, so the order of the
# static libraries does not matter).  Each family folder of three or more
# sources is compiled with a precompiled header of its own
# (cmake/VeltoPrecompiled.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/VeltoPrecompiled.cmake)
set_property(GLOBAL PROPERTY VELTO_ALL_LAYERS "")
function(velto_layer name)
  cmake_parse_arguments(L "" "DIR" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${L_DIR}/*.cpp)
  foreach(ex IN LISTS L_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${ex}/")
  endforeach()
  if(NOT srcs)
    set(srcs ${CMAKE_CURRENT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(velto_${name} STATIC)
  velto_precompile_by_folder(TARGET velto_${name} ROOT ${CMAKE_CURRENT_SOURCE_DIR}/${L_DIR} SOURCES ${srcs}
                             LINK Threads::Threads)
  target_include_directories(velto_${name} PUBLIC
    ${CMAKE_CURRENT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR}/include)
  target_compile_definitions(velto_${name} PUBLIC VELTO_BUILDING_LIBRARY=1)
  target_link_libraries(velto_${name} PUBLIC Threads::Threads)
  set(group velto_${name})
  foreach(d IN LISTS L_DEPS)
    list(APPEND group velto_${d})
  endforeach()
  set_property(GLOBAL PROPERTY VELTO_GROUP_${name} "${group}")
  set_property(GLOBAL APPEND PROPERTY VELTO_ALL_LAYERS velto_${name})
endfunction()

# velto_layers_from(list): one velto_layer a folder of the floor list (one
# floor a line, lowest first, its folders separated by spaces; "#" starts a
# comment), each depending on every folder of the floors below it and
# leaving out the folders velto_exclude_<NAME> names.
function(velto_layers_from list)
  set(path ${CMAKE_CURRENT_SOURCE_DIR}/${list})
  set_property(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
  file(STRINGS ${path} floors)
  set(below "")
  foreach(floor IN LISTS floors)
    string(REGEX REPLACE "#.*" "" floor "${floor}")
    string(STRIP "${floor}" floor)
    if(floor STREQUAL "")
      continue()
    endif()
    string(REGEX REPLACE "[ \t]+" ";" folders "${floor}")
    foreach(name IN LISTS folders)
      if(NOT IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/src/${name})
        message(FATAL_ERROR "${list}: no folder src/${name}")
      endif()
      velto_layer(${name} DIR src/${name} DEPS ${below} EXCLUDE ${velto_exclude_${name}})
    endforeach()
    list(PREPEND below ${folders})
  endforeach()
endfunction()

# velto_link_layer(target LAYER): link a test or benchmark against a layer
# and everything below it.
function(velto_link_layer target layer)
  get_property(group GLOBAL PROPERTY VELTO_GROUP_${layer})
  string(REPLACE ";" "," csv "${group}")
  target_link_libraries(${target} PRIVATE "$<LINK_GROUP:RESCAN,${csv}>")
  foreach(l IN LISTS group)
    target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:${l},INTERFACE_INCLUDE_DIRECTORIES>)
    add_dependencies(${target} ${l})
  endforeach()
  target_compile_definitions(${target} PRIVATE VELTO_BUILDING_LIBRARY=1)
  # Device classes register themselves through static objects that nothing
  # else references; a program of the Instrument layer or above takes every
  # object of that layer, as the shared library does.
  if("velto_Instrument" IN_LIST group)
    target_link_options(${target} PRIVATE
      "LINKER:--whole-archive,$<TARGET_FILE:velto_Instrument>,--no-whole-archive")
  endif()
endfunction()
