# What configure needs, named through the one list of Debian packages,
# pkg/build-deps: a need that the list lacks stops the configure, so that
# `make deps` (and so `make test` on a fresh machine) installs all of them.

set(SUDOKU_BUILD_DEPS ${CMAKE_CURRENT_LIST_DIR}/build-deps)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SUDOKU_BUILD_DEPS})

# Sets `out` to the package of the list that brings `thing`, a command or a
# file as the list names it.
function(sudoku_package_for thing out)
  file(STRINGS ${SUDOKU_BUILD_DEPS} entries REGEX "^[a-z]")
  foreach(entry IN LISTS entries)
    if(entry MATCHES "^([^ \t]+)[ \t]+([^ \t]+)" AND CMAKE_MATCH_2 STREQUAL thing)
      set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "pkg/build-deps names no package that brings ${thing}: add one")
endfunction()

# Finds the program `name` into `var`, and sets `var`_PACKAGE to the package
# of the list that brings it.
function(sudoku_find_program var name)
  sudoku_package_for(${name} package)
  find_program(${var} ${name})
  set(${var} ${${var}} PARENT_SCOPE)
  set(${var}_PACKAGE ${package} PARENT_SCOPE)
endfunction()

# How a message tells a missing package: "PACKAGE; make deps installs it".
function(sudoku_install_hint package out)
  set(${out} "Debian package ${package}; `make deps` installs it" PARENT_SCOPE)
endfunction()
