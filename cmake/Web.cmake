# The web build: emscripten (emcmake cmake --preset web). Nothing of the host's libraries may
# reach it, so the header-only libraries are copied from TESSEL_WEB_HEADERS into the build tree
# and included from there (the host's /usr/include itself never goes on the include path), and
# pkg-config is not used.
set(TESSEL_WEB_HEADERS "/usr/include" CACHE PATH
    "Where the header-only nlohmann and stb folders are copied from for the web build")
set(TESSEL_WEB_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
foreach(folder nlohmann stb)
  if(NOT EXISTS ${TESSEL_WEB_HEADERS}/${folder})
    message(FATAL_ERROR "${TESSEL_WEB_HEADERS}/${folder} not found (make web installs "
                        "nlohmann-json3-dev and libstb-dev)")
  endif()
  file(COPY ${TESSEL_WEB_HEADERS}/${folder} DESTINATION ${TESSEL_WEB_INCLUDE})
endforeach()
add_library(nlohmann_json INTERFACE)
target_include_directories(nlohmann_json SYSTEM INTERFACE ${TESSEL_WEB_INCLUDE})
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)
add_library(tessel_stb INTERFACE)
target_include_directories(tessel_stb SYSTEM INTERFACE ${TESSEL_WEB_INCLUDE})

# The game throws and catches; the main loop never blocks, so no ASYNCIFY.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)
# Speed before size: -Os makes a wasm a fifth smaller gzipped (458 against 569 KB) but plays
# three times slower, since it stops inlining; the whole page stays well under its budget.
set(TESSEL_WEB_OPT "-O3" CACHE STRING "Optimisation of the web build")
add_compile_options(${TESSEL_WEB_OPT})
add_link_options(${TESSEL_WEB_OPT})

# The programs of the web build; called once the libraries are defined.
function(tessel_web_programs)
  # The headless game under node, on the real file system: the CI check that the wasm plays
  # the same game as the desktop.
  add_executable(tessel-node src/app/main.cpp)
  target_link_libraries(tessel-node PRIVATE tessel_app tessel_warnings)
  target_compile_definitions(tessel-node PRIVATE TESSEL_BUILD_VERSION="${TESSEL_BUILD_VERSION}")
  target_link_options(tessel-node PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1)
  set_target_properties(tessel-node PROPERTIES SUFFIX ".js")

  # The page's game. The browser front end lives in src/platform/web (its C++ and its
  # JavaScript libraries, *.js); tools/make_web_site.py puts this program, the data package and
  # the page's shell from web/ together into build-web/site.
  # The launcher is built again for the page, with the browser front end in place of the
  # window; the headless runs stay as they are.
  add_executable(tessel-web src/app/main.cpp src/app/CommandLine.cpp src/app/Launcher.cpp)
  target_include_directories(tessel-web PRIVATE ${CMAKE_SOURCE_DIR}/src)
  tessel_sources(WEB_FRONT_END_SOURCES platform/web)
  add_library(tessel_web STATIC ${WEB_FRONT_END_SOURCES})
  target_link_libraries(tessel_web PUBLIC tessel_desktop tessel_common PRIVATE tessel_stb
                        tessel_warnings)
  # stb_vorbis defines one-letter macros: it keeps a translation unit to itself.
  set_source_files_properties(${CMAKE_SOURCE_DIR}/src/platform/web/WebAudio.cpp PROPERTIES
                              SKIP_UNITY_BUILD_INCLUSION ON)
  target_link_libraries(tessel-web PRIVATE tessel_game tessel_headless tessel_web tessel_warnings)
  target_compile_definitions(tessel-web PRIVATE TESSEL_WITH_WEB=1)
  target_link_options(tessel-web PRIVATE -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
                      -sINITIAL_MEMORY=67108864
                      "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/src/platform/web/page/tessel-pre.js")
  set_property(TARGET tessel-web APPEND PROPERTY LINK_DEPENDS
               ${CMAKE_SOURCE_DIR}/src/platform/web/page/tessel-pre.js)
  file(GLOB WEB_JS_LIBRARIES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/web/*.js)
  foreach(library ${WEB_JS_LIBRARIES})
    target_link_options(tessel-web PRIVATE "SHELL:--js-library ${library}")
    set_property(TARGET tessel-web APPEND PROPERTY LINK_DEPENDS ${library})
  endforeach()
  target_compile_definitions(tessel-web PRIVATE TESSEL_BUILD_VERSION="${TESSEL_BUILD_VERSION}")
  # The data package (resources and fonts) is a file of its own, loaded before the game; the
  # player's data folder is mounted on IndexedDB.
  target_link_options(tessel-web PRIVATE -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js
                      -sEXIT_RUNTIME=0)
  set_target_properties(tessel-web PROPERTIES SUFFIX ".js")

  # The tests of the code that differs between the toolchains (floating-point text, the JSON
  # readers, text formats, the cipher), run under node: GoogleTest is built from the source
  # Debian ships with libgtest-dev.
  set(TESSEL_WEB_GTEST_SOURCE "/usr/src/googletest" CACHE PATH "GoogleTest's source for the web tests")
  if(EXISTS ${TESSEL_WEB_GTEST_SOURCE}/CMakeLists.txt)
    set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    add_subdirectory(${TESSEL_WEB_GTEST_SOURCE} googletest EXCLUDE_FROM_ALL)
    set(TESSEL_WEB_TEST_SOURCES
        tests/TestMain.cpp
        tests/engine/FloatTextValuesTest.cpp
        tests/util/FormatTest.cpp
        tests/datafiles/JSONNodeTest.cpp
        tests/datafiles/JSONUtilsTest.cpp
        tests/datafiles/JsonDepthTest.cpp
        tests/config/ConfigTest.cpp
        tests/progress/Aes128Test.cpp)
    add_executable(tessel-web-tests ${TESSEL_WEB_TEST_SOURCES})
    target_include_directories(tessel-web-tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(tessel-web-tests PRIVATE tessel_app GTest::gtest tessel_warnings)
    target_compile_definitions(tessel-web-tests PRIVATE
      TESSEL_RESOURCES_DIR="${CMAKE_SOURCE_DIR}/resources"
      TESSEL_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data")
    target_link_options(tessel-web-tests PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1)
    set_target_properties(tessel-web-tests PROPERTIES SUFFIX ".js")
  endif()
endfunction()
