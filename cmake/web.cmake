# The browser build (emcmake; scripts/build-web.sh sets it up). The same sources as the desktop,
# linked into korvend.html with korvend.js, korvend.wasm and the content packed as korvend.data.
#
# KORVEND_WEB_PREFIX lists the folders that hold the libraries built for the web (SDL2, SDL2_ttf,
# SDL2_image, Box2D) and the header-only ones (nlohmann-json, CLI11), each with its CMake or
# pkg-config files. Nothing is looked up on the host: its libraries are for another machine.

set(KORVEND_WEB_PREFIX "" CACHE STRING "Folders with the dependencies built for the web")
if(NOT KORVEND_WEB_PREFIX)
  message(FATAL_ERROR "The web build needs -DKORVEND_WEB_PREFIX=<folders of its dependencies>; "
    "scripts/build-web.sh builds them and passes it")
endif()
list(APPEND CMAKE_PREFIX_PATH ${KORVEND_WEB_PREFIX})
# First, ahead of Emscripten's own sysroot, whose SDL2 config file asks for the port it would
# download.
list(PREPEND CMAKE_FIND_ROOT_PATH ${KORVEND_WEB_PREFIX})
set(pkg_config_dirs)
foreach(dir ${KORVEND_WEB_PREFIX})
  list(APPEND pkg_config_dirs ${dir}/lib/pkgconfig ${dir}/share/pkgconfig)
endforeach()
string(REPLACE ";" ":" pkg_config_dirs "${pkg_config_dirs}")
# LIBDIR replaces pkg-config's default search, so the host's .pc files stay out of reach.
set(ENV{PKG_CONFIG_LIBDIR} "${pkg_config_dirs}")
set(ENV{PKG_CONFIG_PATH} "")

# Test, benchmark and fuzz programs run on the host; sanitizers are not there for the web.
foreach(opt KORVEND_TESTS KORVEND_BENCH KORVEND_FUZZ KORVEND_SANITIZE)
  if(${opt})
    message(STATUS "${opt} is for the desktop build: off for the web")
    set(${opt} OFF CACHE BOOL "" FORCE)
  endif()
endforeach()

# Content and save files report their parse errors as exceptions, so the web build keeps them
# (Emscripten leaves them off by default). The browser's own WebAssembly exceptions make a smaller
# and faster program than JS-emulated ones; js stays for a browser without them.
set(KORVEND_WEB_EXCEPTIONS wasm CACHE STRING "How the web build throws: wasm or js")
if(KORVEND_WEB_EXCEPTIONS STREQUAL "wasm")
  add_compile_options(-fwasm-exceptions)
  add_link_options(-fwasm-exceptions)
elseif(KORVEND_WEB_EXCEPTIONS STREQUAL "js")
  add_compile_options(-fexceptions)
  add_link_options(-fexceptions)
else()
  message(FATAL_ERROR "KORVEND_WEB_EXCEPTIONS is js or wasm, not '${KORVEND_WEB_EXCEPTIONS}'")
endif()

# The pixel loops in WebAssembly's 128-bit SIMD: "sse2" has the hand-written SSE2 loops run on
# Emscripten's SSE2-to-SIMD headers (the stress frame about a tenth faster in Chromium than with
# "portable"), "portable" lets the compiler vectorise the portable loops, "off" leaves SIMD out for
# a browser without it. The pixels are the same each way.
set(KORVEND_WEB_SIMD sse2 CACHE STRING "SIMD of the web build: sse2, portable or off")
if(KORVEND_WEB_SIMD STREQUAL "portable")
  add_compile_options(-msimd128)
elseif(KORVEND_WEB_SIMD STREQUAL "sse2")
  add_compile_options(-msimd128 -msse2)
elseif(NOT KORVEND_WEB_SIMD STREQUAL "off")
  message(FATAL_ERROR "KORVEND_WEB_SIMD is portable, sse2 or off, not '${KORVEND_WEB_SIMD}'")
endif()

# Function names in the wasm, for the browser's profiler; a bigger download, so off by default.
option(KORVEND_WEB_PROFILING "Keep function names in the web build for profiling" OFF)
if(KORVEND_WEB_PROFILING)
  add_link_options(--profiling-funcs)
endif()

# The standard parts Emscripten 3.1.6's libc++ lacks (<coroutine>, std::bit_cast, float
# to_chars/from_chars), for this build alone; -fcoroutines-ts switches on the experimental
# coroutines that <coroutine> maps.
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/web-include)
add_compile_options(-fcoroutines-ts -Wno-deprecated-experimental-coroutine)

set(KORVEND_WEB_PAGE_DIR ${CMAKE_SOURCE_DIR}/web)

# Turns the program target into the page.
function(korvend_web_program target)
  set(page_files)
  set(library_funcs ${CMAKE_BINARY_DIR}/library-funcs.json)
  file(WRITE ${library_funcs} "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
  set(options
    -sALLOW_MEMORY_GROWTH=1
    -sEXIT_RUNTIME=0
    # Debian's Emscripten calls its HTML minifier wrongly (and a page this small gains nothing).
    -sMINIFY_HTML=0
    -lidbfs.js
    # SDL's Emscripten code calls these JS helpers; Emscripten's own SDL port asks for them the
    # same way. From a file, since their '$' does not survive the link command's quoting.
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${library_funcs}"
    # The program finds its content at /content in the page's file system.
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
    "SHELL:--exclude-file ${CMAKE_SOURCE_DIR}/content/README.md")
  if(EXISTS ${KORVEND_WEB_PAGE_DIR}/shell.html)
    list(APPEND options "SHELL:--shell-file ${KORVEND_WEB_PAGE_DIR}/shell.html")
    list(APPEND page_files ${KORVEND_WEB_PAGE_DIR}/shell.html)
  endif()
  if(EXISTS ${KORVEND_WEB_PAGE_DIR}/pre.js)
    list(APPEND options "SHELL:--pre-js ${KORVEND_WEB_PAGE_DIR}/pre.js")
    list(APPEND page_files ${KORVEND_WEB_PAGE_DIR}/pre.js)
  endif()
  target_link_options(${target} PRIVATE ${options})
  # build-web/ itself is the folder to serve.
  set_target_properties(${target} PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  # The page and the packed content are made at link time: a change to them links again.
  file(GLOB_RECURSE content_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${page_files} ${content_files})
endfunction()
