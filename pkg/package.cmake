# Installing and packaging. `cmake --install` and the .deb that `make
# package` builds lay out the same files, in Debian's layout for games: the
# programs in games/, the puzzle files in share/games/sudoku, the manual
# pages in section 6, the copyright and changelog in share/doc.

set(SUDOKU_MAINTAINER
    "Sudoku Kalvento maintainers <maintainers@users.noreply.c-seed-ecf8c587.example>")

include(GNUInstallDirs)
set(SUDOKU_INSTALL_GAMESDIR games CACHE STRING "Where the programs go, under the prefix")
set(SUDOKU_INSTALL_PUZZLEDIR ${CMAKE_INSTALL_DATADIR}/games/sudoku
    CACHE STRING "Where the puzzle files go, under the prefix")
set(SUDOKU_INSTALL_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/${SUDOKU_PACKAGE_NAME})
set(SUDOKU_INSTALL_MANDIR ${CMAKE_INSTALL_MANDIR}/man6)
# Whatever the installing user's umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The companion command is packaged with the game when this tree builds it.
set(programs sudoku)
if(TARGET sudoku-puzzles)
  list(APPEND programs sudoku-puzzles)
endif()

# The latest changelog entry must be this version: a new version starts with
# a new entry.
set(changelog ${CMAKE_CURRENT_LIST_DIR}/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})
file(STRINGS ${changelog} latest_entry LIMIT_COUNT 1)
if(NOT latest_entry MATCHES "^${SUDOKU_PACKAGE_NAME} \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "The latest entry of pkg/changelog is not for ${SUDOKU_PACKAGE_NAME} "
                      "${PROJECT_VERSION}: '${latest_entry}'")
endif()

# Manual pages and the changelog go out compressed, as man(1) reads them and
# Debian wants them: gzip -9, without a name or time stamp, so that the same
# sources give the same bytes.
sudoku_find_program(GZIP gzip)
if(NOT GZIP)
  message(FATAL_ERROR "gzip is needed to compress the manual pages and the changelog "
                      "(Debian package ${GZIP_PACKAGE})")
endif()
set(compressed)
function(sudoku_compress source_copy)
  get_filename_component(folder ${source_copy} DIRECTORY)
  get_filename_component(name ${source_copy} NAME)
  add_custom_command(OUTPUT ${source_copy}.gz
    COMMAND ${GZIP} -9nkf ${name}
    WORKING_DIRECTORY ${folder}
    DEPENDS ${source_copy}
    VERBATIM)
  set(compressed ${compressed} ${source_copy}.gz PARENT_SCOPE)
endfunction()

# The pages name the version they describe. Both are made, for the tests to
# check; each is installed with its program.
set(man_dir ${PROJECT_BINARY_DIR}/man)
foreach(page sudoku sudoku-puzzles)
  configure_file(${PROJECT_SOURCE_DIR}/man/${page}.6.in ${man_dir}/${page}.6 @ONLY)
  sudoku_compress(${man_dir}/${page}.6)
endforeach()
foreach(program IN LISTS programs)
  install(FILES ${man_dir}/${program}.6.gz DESTINATION ${SUDOKU_INSTALL_MANDIR})
endforeach()

set(doc_dir ${PROJECT_BINARY_DIR}/doc)
configure_file(${changelog} ${doc_dir}/changelog COPYONLY)
sudoku_compress(${doc_dir}/changelog)
add_custom_target(compressed_docs ALL DEPENDS ${compressed})

# The programs read what a player types and puzzle files from anywhere: their
# relocations are resolved at start and then made read-only, as Debian asks
# of the programs it ships.
foreach(program IN LISTS programs)
  target_link_options(${program} PRIVATE LINKER:-z,relro,-z,now)
endforeach()
install(TARGETS ${programs} RUNTIME DESTINATION ${SUDOKU_INSTALL_GAMESDIR})
install(FILES ${PROJECT_SOURCE_DIR}/data/sudoku1.txt ${PROJECT_SOURCE_DIR}/data/sudoku2.txt
              ${PROJECT_SOURCE_DIR}/data/sudoku3.txt
        DESTINATION ${SUDOKU_INSTALL_PUZZLEDIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${doc_dir}/changelog.gz
        DESTINATION ${SUDOKU_INSTALL_DOCDIR})

# `make package`: a .deb for /usr, its dependencies found by dpkg-shlibdeps
# (dpkg-dev) from the programs it holds, the programs stripped.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${SUDOKU_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${SUDOKU_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "console sudoku game with a solver")
set(CPACK_PACKAGE_DESCRIPTION
    "Sudoku: Kalvento is a sudoku game for the text console. Type a puzzle of\n"
    "your own or pick a stored one by difficulty, fill in cells from a menu\n"
    "while the puzzle's givens stay protected, then ask for the solution: the\n"
    "solver prints every completion and says whether your board is one.\n")
if(TARGET sudoku-puzzles)
  list(APPEND CPACK_PACKAGE_DESCRIPTION
       "\n"
       "The companion command sudoku-puzzles makes fresh puzzles of a chosen level,\n"
       "rates puzzles by the solving techniques a person needs, solves and explains\n"
       "them step by step, gives hints, and prints puzzles on paper.\n")
endif()
list(APPEND CPACK_PACKAGE_DESCRIPTION
     "\n"
     "The game is installed as /usr/games/sudoku, so this package conflicts with\n"
     "Debian's sudoku package, which ships a program of the same name.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Debian's own sudoku package ships a /usr/games/sudoku too: one or the other.
set(CPACK_DEBIAN_PACKAGE_CONFLICTS sudoku)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# sudoku-puzzles draws its pages' text in DejaVu Sans, when it draws.
if(TARGET sudoku-puzzles AND SUDOKU_WITH_CAIRO)
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-dejavu-core)
endif()
# No source packages: the source is the git repository.
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
