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
# Smaller code for the page than RelWithDebInfo's -O2 -g.
set(TESSEL_WEB_OPT "-Os" CACHE STRING "Optimisation of the web build")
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
endfunction()
