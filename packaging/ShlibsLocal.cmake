# Before cpack packs: the build's shlibs.local into the debian/ of each staged package that holds a program or a
# shared library, where dpkg-shlibdeps looks for it first, so that the dependencies on this build's libraries
# never come from what the machine has installed. CPack removes that debian/ once dpkg-shlibdeps ran; packages
# without binaries never run it, and get none.
file(GLOB staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(dir ${staged})
  file(GLOB_RECURSE binaries "${dir}/usr/bin/*" "${dir}/usr/lib/*.so.*")
  if(IS_DIRECTORY "${dir}" AND binaries)
    file(COPY "${CPACK_QM_SHLIBS_LOCAL}" DESTINATION "${dir}/debian")
  endif()
endforeach()
