# Run at install time: writes the desktop entries and the Windows folder's system.ini for
# the folder being installed into, then installs them. Expects desktop_src, staging, ids.
set(BINDIR "${CMAKE_INSTALL_PREFIX}/bin")
# Exec names the program bare when its path holds none of the characters the desktop
# entry specification reserves (so that xdg-open's generic mode, which splits at blanks and
# takes no quotes, runs it too); else quoted, with ", `, $ and \ escaped by a backslash
# inside the quotes and the entry's own string escaping doubling every backslash once more.
# A % is doubled either way.
function(exec_field path out)
  string(REGEX MATCH "[ \t\n\"'\\><~|&;$*?#()`]" reserved "${path}")
  string(REPLACE "%" "%%" escaped "${path}")
  if(reserved STREQUAL "")
    set(${out} "${escaped}" PARENT_SCOPE)
    return()
  endif()
  string(REPLACE "\\" "\\\\" escaped "${escaped}")
  string(REPLACE "\"" "\\\"" escaped "${escaped}")
  string(REPLACE "`" "\\`" escaped "${escaped}")
  string(REPLACE "$" "\\$" escaped "${escaped}")
  string(REPLACE "\\" "\\\\" escaped "${escaped}")
  set(${out} "\"${escaped}\"" PARENT_SCOPE)
endfunction()
file(MAKE_DIRECTORY "${staging}/applications")
set(entries)
foreach(id ${ids})
  string(REGEX REPLACE "^org\\.vandor\\." "" program "${id}")
  exec_field("${BINDIR}/${program}" EXEC_PROGRAM)
  configure_file("${desktop_src}/${id}.desktop.in" "${staging}/applications/${id}.desktop" @ONLY)
  list(APPEND entries "${staging}/applications/${id}.desktop")
endforeach()
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications" TYPE FILE FILES ${entries})

# The screen saver is named by its bare name, found in the Windows folder under any drive
# table, as in the build folder.
file(WRITE "${staging}/system.ini" "[boot]\r\nSCRNSAVE.EXE=scrnsave.scr\r\n")
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/bin/windows" TYPE FILE FILES "${staging}/system.ini")

# A desktop reads which entries open folders, and which icons there are, from caches; a
# package build (DESTDIR) leaves them to the system's own triggers.
if("$ENV{DESTDIR}" STREQUAL "")
  find_program(update_desktop_database update-desktop-database)
  if(update_desktop_database)
    execute_process(COMMAND ${update_desktop_database} -q "${CMAKE_INSTALL_PREFIX}/share/applications")
  endif()
  find_program(update_icon_cache gtk-update-icon-cache)
  if(update_icon_cache)
    execute_process(COMMAND ${update_icon_cache} -q -t -f "${CMAKE_INSTALL_PREFIX}/share/icons/hicolor"
                    OUTPUT_QUIET ERROR_QUIET)
  endif()
endif()
