# Writes one .pc file at install time (include()d by install(CODE) with QM_PC_TEMPLATE, QM_PC_FILE and
# QM_PC_UP set). A tree staged for a package (DESTDIR) lives at its prefix: the paths are written out, and
# pkg-config leaves the system's own folders out of the flags. A tree installed by hand may move: its paths
# follow the file's own place.
if(DEFINED ENV{DESTDIR} AND NOT "$ENV{DESTDIR}" STREQUAL "")
  set(QM_PC_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
else()
  set(QM_PC_INSTALL_PREFIX "\${pcfiledir}/${QM_PC_UP}")
endif()
configure_file("${QM_PC_TEMPLATE}" "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${QM_PC_FILE}" @ONLY)
message(STATUS "Installing: $ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${QM_PC_FILE}")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${QM_PC_FILE}")
