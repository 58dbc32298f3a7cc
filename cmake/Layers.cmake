if(NOT DEFINED KORVATH_ANDROID_SOURCES)
  set(KORVATH_ANDROID_SOURCES ${ANDROID})
endif()

# korvath_layer(NAME DIR [DEPENDS ...]) makes the library target NAME from every
# source below DIR. Its include root is a folder in the build tree that holds a
# single link, <root>/NAME -> DIR, so sources write #include "NAME/..." and can
# only reach the layers they link against.
# GCC takes a batched source's helpers in unnamed namespaces for another file's
# and warns about every type built on them; the warning means nothing here.
# A dropped [[nodiscard]] result is an error: an event subscription thrown away
# unsubscribes at once, a purchase's answer must be looked at.
set(KORVATH_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND KORVATH_WARNINGS -Wno-subobject-linkage)
endif()
list(APPEND KORVATH_WARNINGS -Werror=unused-result)

# Headers nearly every source of a target includes, compiled once per target:
# they are most of the build time on a two-core machine.
set(KORVATH_COMMON_HEADERS <algorithm> <any> <functional> <map> <memory> <optional> <string>
    <string_view> <unordered_map> <vector> <fmt/format.h> <nlohmann/json.hpp>)

function(korvath_layer name dir)
  cmake_parse_arguments(L "" "" "DEPENDS;PRECOMPILE" ${ARGN})
  set(root ${CMAKE_BINARY_DIR}/include-roots/${name})
  file(MAKE_DIRECTORY ${root})
  if(NOT EXISTS ${root}/${name})
    file(CREATE_LINK ${dir} ${root}/${name} SYMBOLIC)
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${dir}/*.h)
  # Sources in android/ folders speak JNI: only an Android build (or its host
  # dry run, scripts/android-checks) compiles them; the desktop build checks them
  # apart (tests/android). The folder is looked for below DIR only: the checkout's
  # own path may hold an "android" too. Each is an object of its own, never batched:
  # what nothing in the game calls (the JNI entry points) must not ride on a
  # neighbour to survive the link.
  set(android_sources)
  foreach(source ${sources})
    file(RELATIVE_PATH relative ${dir} ${source})
    if(relative MATCHES "(^|/)android/")
      list(APPEND android_sources ${source})
    endif()
  endforeach()
  if(android_sources)
    if(KORVATH_ANDROID_SOURCES)
      set_source_files_properties(${android_sources} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    else()
      list(REMOVE_ITEM sources ${android_sources})
    endif()
  endif()
  if(sources)
    add_library(${name} STATIC ${sources} ${headers})
    target_precompile_headers(${name} PRIVATE ${KORVATH_COMMON_HEADERS} ${L_PRECOMPILE})
    target_include_directories(${name} PUBLIC ${root})
    target_compile_options(${name} PRIVATE ${KORVATH_WARNINGS})
    target_link_libraries(${name} PUBLIC ${L_DEPENDS})
  else()
    # A layer with no sources yet still carries its include root and dependencies.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${root})
    target_link_libraries(${name} INTERFACE ${L_DEPENDS})
  endif()
  # The header check (KORVATH_HEADER_CHECK, scripts/build-variants): each header
  # first and alone in a file of its own, so that one leaning on what its includers
  # happened to include before it fails. Where nothing is batched or precompiled,
  # a header whose own source includes it first is already compiled that way, so
  # it needs no probe of its own (most have one; a probe costs a second parse).
  set(own_source_checks OFF)
  if(NOT CMAKE_UNITY_BUILD AND CMAKE_DISABLE_PRECOMPILE_HEADERS)
    set(own_source_checks ON)
  endif()
  if(KORVATH_HEADER_CHECK AND sources)
    set(probes)
    foreach(header ${headers})
      file(RELATIVE_PATH relative ${dir} ${header})
      if(relative MATCHES "(^|/)android/")
        continue()
      endif()
      string(REGEX REPLACE "\\.h$" ".cpp" own_source ${header})
      if(own_source_checks AND own_source IN_LIST sources)
        file(STRINGS ${own_source} first_include REGEX "^[ \t]*#[ \t]*include" LIMIT_COUNT 1)
        string(REPLACE "." "\\." pattern "${name}/${relative}")
        if(first_include MATCHES "^[ \t]*#[ \t]*include[ \t]*\"${pattern}\"")
          continue()
        endif()
      endif()
      set(probe ${CMAKE_BINARY_DIR}/header-check/${name}/${relative}.cpp)
      if(NOT EXISTS ${probe})
        file(WRITE ${probe} "#include \"${name}/${relative}\"\n")
      endif()
      list(APPEND probes ${probe})
    endforeach()
    if(probes)
      add_library(${name}_headers OBJECT ${probes})
      set_target_properties(${name}_headers PROPERTIES UNITY_BUILD OFF DISABLE_PRECOMPILE_HEADERS ON)
      target_compile_options(${name}_headers PRIVATE ${KORVATH_WARNINGS})
      target_link_libraries(${name}_headers PRIVATE ${name})
    endif()
  endif()
  set_property(GLOBAL PROPERTY KORVATH_ROOT_${name} ${root})
endfunction()

# korvath_tests(NAME DIR LIBS...) builds one GoogleTest executable from DIR.
function(korvath_tests name dir)
  cmake_parse_arguments(T "" "" "LIBS;PRECOMPILE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_precompile_headers(${name} PRIVATE ${KORVATH_COMMON_HEADERS} <gtest/gtest.h> ${T_PRECOMPILE})
  target_compile_options(${name} PRIVATE ${KORVATH_WARNINGS})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  # Helpers every suite shares: #include "testing/TempFolder.h".
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
  target_compile_definitions(${name} PRIVATE
    KORVATH_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    KORVATH_BINARY_DIR="${CMAKE_BINARY_DIR}")
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy")
endfunction()
