# Precompiled headers by folder.
#
# Most of a source's compile time here is spent in the headers it includes,
# not in its own code: a family's device header pulls in the command classes
# of every protocol the family speaks (about 100,000 lines), and every test
# source also parses GoogleTest.  The sources of one family folder include
# nearly the same headers, so each such folder is compiled as an object
# library of its own with one precompiled header: the headers that at least
# two and at least a quarter of its sources include at their top (a
# family's versions include each other's device headers, so these cover
# nearly all of every source's headers).
#
# velto_precompile_by_folder(TARGET target ROOT dir SOURCES src... [FIRST header...] [LINK lib...])
#   Adds the sources to target (created without sources).  Sources in a
#   direct subfolder of ROOT that holds at least three of them go into the
#   object library <target>_<folder>, whose objects become part of target;
#   the other sources stay in target, with a precompiled header of their own
#   chosen the same way.  FIRST names headers that every precompiled header
#   begins with.  Each object library takes the target's include
#   directories and compile definitions, and the usage requirements of the
#   LINK libraries.
#
# Only headers that stand at the top of a source (before its first line of
# code) are counted, and only project headers ending in .h and C++ standard
# or GoogleTest headers: a header included in the middle of a source, or a
# system header of one platform, is never moved in front of it.

# The headers a source includes at its top, as include names ("a/b.h" or <x>).
function(_velto_top_includes src out)
  file(STRINGS ${src} lines REGEX "^[ \t]*#[ \t]*include|^[ \t]*[^/# \t]")
  set(found "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+\\.h)\"")
      list(APPEND found "\"${CMAKE_MATCH_1}\"")
    elseif(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<((gtest|gmock)/[a-z_]+\\.h|[a-z_]+)>")
      list(APPEND found "<${CMAKE_MATCH_1}>")
    elseif(line MATCHES "^[ \t]*#[ \t]*include")
      # another include (a system header, an .inc or .def file): skipped
    elseif(NOT line MATCHES "^[ \t]*#")
      break()  # the first line of code
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# The headers that at least two and at least a quarter of the sources
# include at their top, in the order they first appear.
function(_velto_common_includes out)
  set(order "")
  set(count 0)
  foreach(src IN LISTS ARGN)
    math(EXPR count "${count} + 1")
    _velto_top_includes(${src} incs)
    list(REMOVE_DUPLICATES incs)
    foreach(inc IN LISTS incs)
      string(MAKE_C_IDENTIFIER "${inc}" key)
      if(NOT DEFINED seen_${key})
        set(seen_${key} 0)
        list(APPEND order "${inc}")
      endif()
      math(EXPR seen_${key} "${seen_${key}} + 1")
    endforeach()
  endforeach()
  set(common "")
  foreach(inc IN LISTS order)
    string(MAKE_C_IDENTIFIER "${inc}" key)
    math(EXPR four_times "${seen_${key}} * 4")
    if(four_times GREATER_EQUAL count AND seen_${key} GREATER_EQUAL 2)
      list(APPEND common "${inc}")
    endif()
  endforeach()
  set(${out} "${common}" PARENT_SCOPE)
endfunction()

function(_velto_precompile target first)
  # Compiled as units of several sources (UNITY_BUILD), a target of one or
  # two units parses its headers no more often than a precompiled header
  # would be loaded, and writing that header costs as much again as parsing
  # it: such a target goes without, its FIRST headers included in front of
  # every unit instead.
  get_target_property(unity ${target} UNITY_BUILD)
  if(unity)
    get_target_property(batch ${target} UNITY_BUILD_BATCH_SIZE)
    list(LENGTH ARGN n)
    math(EXPR units "(${n} + ${batch} - 1) / ${batch}")
    if(units LESS 3)
      foreach(header IN LISTS first)
        string(REGEX REPLACE "^[<\"](.*)[>\"]$" "\\1" header "${header}")
        target_compile_options(${target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${header}>")
      endforeach()
      return()
    endif()
  endif()
  _velto_common_includes(common ${ARGN})
  set(headers ${first} ${common})
  list(REMOVE_DUPLICATES headers)
  if(headers)
    target_precompile_headers(${target} PRIVATE ${headers})
  endif()
endfunction()

function(velto_precompile_by_folder)
  cmake_parse_arguments(P "" "TARGET;ROOT" "SOURCES;FIRST;LINK" ${ARGN})
  set(rest "")
  set(folders "")
  foreach(src IN LISTS P_SOURCES)
    file(RELATIVE_PATH rel ${P_ROOT} ${src})
    if(src MATCHES "\\.cpp$" AND rel MATCHES "^([^/]+)/")
      set(folder ${CMAKE_MATCH_1})
      list(APPEND folders ${folder})
      list(APPEND in_${folder} ${src})
    else()
      list(APPEND rest ${src})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES folders)
  foreach(folder IN LISTS folders)
    list(LENGTH in_${folder} n)
    if(n LESS 3)
      list(APPEND rest ${in_${folder}})
      continue()
    endif()
    set(objects ${P_TARGET}_${folder})
    add_library(${objects} OBJECT ${in_${folder}})
    target_include_directories(${objects} PRIVATE $<TARGET_PROPERTY:${P_TARGET},INCLUDE_DIRECTORIES>)
    target_compile_definitions(${objects} PRIVATE $<TARGET_PROPERTY:${P_TARGET},COMPILE_DEFINITIONS>)
    if(P_LINK)
      target_link_libraries(${objects} PRIVATE ${P_LINK})
    endif()
    _velto_precompile(${objects} "${P_FIRST}" ${in_${folder}})
    target_sources(${P_TARGET} PRIVATE $<TARGET_OBJECTS:${objects}>)
  endforeach()
  set(kept "")
  foreach(src IN LISTS rest)
    if(src MATCHES "\\.cpp$")
      list(APPEND kept ${src})
    else()
      set_source_files_properties(${src} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)  # C sources
    endif()
  endforeach()
  if(kept)
    _velto_precompile(${P_TARGET} "${P_FIRST}" ${kept})
  else()
    # (CMake wants a source of the target's own beside the objects.)
    list(APPEND rest ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  target_sources(${P_TARGET} PRIVATE ${rest})
endfunction()
