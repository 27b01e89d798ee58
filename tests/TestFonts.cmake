# The fonts the tests draw with: only the files listed here (installed by scripts/install-deps.sh), under a
# fontconfig file of the tests' own with its own cache, so that no font added to or removed from the machine
# changes a test's result. Every test program and test script runs with FONTCONFIG_FILE=${QM_TEST_FONTS_CONF}.
set(QM_TEST_FONT_FILES
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSerif-Italic.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSerif-BoldItalic.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSansMono-Oblique.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSansMono-BoldOblique.ttf
  # The metric-compatible faces the classic face names resolve to (platform/draw/FaceNames.h).
  /usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf
  /usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf
  /usr/share/fonts/truetype/liberation2/LiberationSans-Italic.ttf
  /usr/share/fonts/truetype/liberation2/LiberationSans-BoldItalic.ttf
  /usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf
  /usr/share/fonts/truetype/liberation2/LiberationSerif-Bold.ttf
  /usr/share/fonts/truetype/liberation2/LiberationSerif-Italic.ttf
  /usr/share/fonts/truetype/liberation2/LiberationSerif-BoldItalic.ttf
  /usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf
  /usr/share/fonts/truetype/liberation2/LiberationMono-Bold.ttf
  /usr/share/fonts/truetype/liberation2/LiberationMono-Italic.ttf
  /usr/share/fonts/truetype/liberation2/LiberationMono-BoldItalic.ttf
  # A face with Chinese and Japanese characters, which none of the above has: where fallback finds them.
  /usr/share/fonts/truetype/wqy/wqy-microhei.ttc
)
# Faces forms and controls name, each with the generic family it resolves through.
set(QM_TEST_FONT_ALIAS_ROWS
  "MS Sans Serif=sans-serif" "Microsoft Sans Serif=sans-serif" "Arial=sans-serif" "Helvetica=sans-serif"
  "Tahoma=sans-serif" "Verdana=sans-serif" "Segoe UI=sans-serif"
  "Times New Roman=serif" "Times=serif" "MS Serif=serif"
  "Courier New=monospace" "Courier=monospace"
)

set(QM_TEST_FONTS_DIR ${PROJECT_BINARY_DIR}/test-fonts)
set(QM_TEST_FONTS_CONF ${QM_TEST_FONTS_DIR}/fonts.conf)
file(REMOVE_RECURSE ${QM_TEST_FONTS_DIR}/files)
file(MAKE_DIRECTORY ${QM_TEST_FONTS_DIR}/files ${QM_TEST_FONTS_DIR}/cache)
set(QM_TEST_FONTS_MISSING "")
foreach(font ${QM_TEST_FONT_FILES})
  get_filename_component(name ${font} NAME)
  if(EXISTS ${font})
    file(CREATE_LINK ${font} ${QM_TEST_FONTS_DIR}/files/${name} SYMBOLIC)
  else()
    list(APPEND QM_TEST_FONTS_MISSING ${font})
  endif()
endforeach()
if(QM_TEST_FONTS_MISSING)
  string(REPLACE ";" " " missing "${QM_TEST_FONTS_MISSING}")
  message(WARNING "the tests' pinned fonts are missing (scripts/install-deps.sh installs them): ${missing}")
endif()
# The test programs refuse to run without every pinned font rather than draw with a stand-in.
string(REPLACE ";" "\n" missing_lines "${QM_TEST_FONTS_MISSING}")
file(WRITE ${QM_TEST_FONTS_DIR}/missing.txt "${missing_lines}")

set(QM_TEST_FONT_ALIASES "")
foreach(row ${QM_TEST_FONT_ALIAS_ROWS})
  string(REPLACE "=" ";" pair "${row}")
  list(GET pair 0 face)
  list(GET pair 1 generic)
  string(APPEND QM_TEST_FONT_ALIASES
         "  <alias binding=\"same\"><family>${face}</family><default><family>${generic}</family></default></alias>\n")
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/support/fonts.conf.in ${QM_TEST_FONTS_CONF} @ONLY)

# The environment of every test: the pinned fonts, and the marker the programs read to run as under test.
set(QM_TEST_ENVIRONMENT "QM_TEST=1;FONTCONFIG_FILE=${QM_TEST_FONTS_CONF}")
# For gtest_discover_tests, which splits list values: the fonts as an environment modification of their own.
set(QM_TEST_FONTS_MODIFICATION "FONTCONFIG_FILE=set:${QM_TEST_FONTS_CONF}")
