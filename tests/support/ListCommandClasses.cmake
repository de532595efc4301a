# Lists the command classes that the headers of src/Sensor declare, each
# with the header that declares it: the registry the catalogue tests walk
# their class indexes against (tests/support/CommandCatalogue.h).  Run as
#   cmake -DCOMPILER=<C++ compiler> -DSOURCE=<source tree> -DOUTPUT=<file> -P ListCommandClasses.cmake
# The headers are read as the compiler preprocesses them, so a class that a
# macro declares (a tolerance item's pair) is listed as the header that
# expands the macro; a class is a command class when it derives from
# InstrumentCommand, directly or through another command class.  One line a
# class: "<header, from src/> <class>".
cmake_minimum_required(VERSION 3.20)
foreach(var COMPILER SOURCE OUTPUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "ListCommandClasses.cmake: -D${var}=... is missing")
  endif()
endforeach()

file(GLOB headers RELATIVE ${SOURCE}/src ${SOURCE}/src/Sensor/*/*.h)
list(SORT headers)
set(unit "")
foreach(header IN LISTS headers)
  string(APPEND unit "#include \"${header}\"\n")
endforeach()
get_filename_component(dir ${OUTPUT} DIRECTORY)
file(MAKE_DIRECTORY ${dir})
file(WRITE ${OUTPUT}.cpp "${unit}")
execute_process(COMMAND ${COMPILER} -std=c++20 -E -I${SOURCE}/src -I${SOURCE}/include -x c++ ${OUTPUT}.cpp
                OUTPUT_FILE ${OUTPUT}.i RESULT_VARIABLE failed ERROR_VARIABLE said)
if(failed)
  message(FATAL_ERROR "ListCommandClasses.cmake: the headers of src/Sensor do not preprocess:\n${said}")
endif()

# The line markers ('# 12 "…/src/Sensor/Halvo/Halvo1Settings.h"') and the
# lines that declare a class with a base.
file(STRINGS ${OUTPUT}.i lines REGEX "^# [0-9]+ \"|class [A-Za-z_][A-Za-z0-9_]* (final )?: public ")
set(current "")
set(declared "")
foreach(line IN LISTS lines)
  if(line MATCHES "^# [0-9]+ \"([^\"]*)\"")
    set(current ${CMAKE_MATCH_1})
    continue()
  endif()
  if(NOT current MATCHES "/src/(Sensor/[^/]+/[^/]+\\.h)$")
    continue()
  endif()
  set(in ${CMAKE_MATCH_1})
  string(REGEX MATCHALL "class [A-Za-z_][A-Za-z0-9_]* (final )?: public [A-Za-z_][A-Za-z0-9_]*" found "${line}")
  foreach(declaration IN LISTS found)
    string(REGEX REPLACE "^class ([A-Za-z0-9_]+) (final )?: public ([A-Za-z0-9_]+)$" "\\1;\\3" pair "${declaration}")
    list(GET pair 0 name)
    list(GET pair 1 base)
    set(base_of_${name} ${base})
    set(header_of_${name} ${in})
    list(APPEND declared ${name})
  endforeach()
endforeach()

# A command class: InstrumentCommand among its bases.
set(out "")
list(REMOVE_DUPLICATES declared)
foreach(name IN LISTS declared)
  set(at ${name})
  set(steps 0)
  while(DEFINED base_of_${at} AND NOT base_of_${at} STREQUAL "InstrumentCommand" AND steps LESS 20)
    set(at ${base_of_${at}})
    math(EXPR steps "${steps} + 1")
  endwhile()
  if(DEFINED base_of_${at} AND base_of_${at} STREQUAL "InstrumentCommand")
    string(APPEND out "${header_of_${name}} ${name}\n")
  endif()
endforeach()
file(REMOVE ${OUTPUT}.cpp ${OUTPUT}.i)
file(WRITE ${OUTPUT} "${out}")
