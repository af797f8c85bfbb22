# SQLiteCpp and sqlite3.h sit in /usr/include, where every target finds them,
# so linking the core privately does not by itself keep them out of a window.
# orvela_sem_sqlite() puts, ahead of the system folders, a header of the same
# name for each of them that stops the build: a window (or the command-line
# tool) that includes one fails to compile and must use a function of the core.

set(ORVELA_SEM_SQLITE_DIR ${CMAKE_BINARY_DIR}/sem-sqlite)

get_target_property(_orvela_sqlitecpp_inc SQLiteCpp INTERFACE_INCLUDE_DIRECTORIES)
set(_orvela_sqlite_headers sqlite3.h sqlite3ext.h SQLiteCpp/SQLiteCpp.h SQLiteCpp/Database.h)
foreach(_dir ${_orvela_sqlitecpp_inc})
  file(GLOB _achados RELATIVE ${_dir} ${_dir}/SQLiteCpp/*.h)
  list(APPEND _orvela_sqlite_headers ${_achados})
endforeach()
list(REMOVE_DUPLICATES _orvela_sqlite_headers)
foreach(_h ${_orvela_sqlite_headers})
  file(CONFIGURE OUTPUT ${ORVELA_SEM_SQLITE_DIR}/${_h} CONTENT
    "#error \"${_h}: this target never reaches SQLite; call a store function of the core (src/core/store)\"\n")
endforeach()

function(orvela_sem_sqlite)
  foreach(alvo ${ARGN})
    target_include_directories(${alvo} BEFORE PRIVATE ${ORVELA_SEM_SQLITE_DIR})
  endforeach()
endfunction()
