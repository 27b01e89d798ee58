# The section-3 manual pages as packaged (cmake -DQM_MAN_DIR=... -P FinishManPages.cmake, after Doxygen): each
# page's name without the spaces Doxygen puts inside a template's brackets ("qm::api::Ref< T >" names the page
# qm::api::Ref<T>, which whatis and apropos can read), then compressed as the distribution keeps them.
file(GLOB pages ${QM_MAN_DIR}/man3/*.3qm)
foreach(page ${pages})
  file(READ ${page} text)
  string(REGEX REPLACE "\n(qm::[A-Za-z0-9_:]+)< ([A-Za-z0-9_, ]+) > \\\\-" "\n\\1<\\2> \\\\-" text "${text}")
  string(REGEX REPLACE "^(\\.TH \"qm::[A-Za-z0-9_:]+)< ([A-Za-z0-9_, ]+) >\"" "\\1<\\2>\"" text "${text}")
  file(WRITE ${page} "${text}")
  execute_process(COMMAND gzip -9 -n -f ${page} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip ${page}: ${status}")
  endif()
endforeach()
