# Read after project() of android/app/jni/CMakeLists.txt in the host dry run
# (CMAKE_PROJECT_KorvathAndroid_INCLUDE): what the phone's system and SDL's
# Android build give the game, stood in for on the desktop. jni.h comes from the
# JDK; SDL's Android functions are declared by android/stubs/native and defined
# here, as libSDL2.so defines them on a phone; "android" and "log" are the
# system libraries main links. None of it runs: the dry run only links.
set(korvath_host ${CMAKE_CURRENT_LIST_DIR})
# The JDK's jni.h and jni_md.h (scripts/android-checks names them).
if(NOT KORVATH_HOST_JNI_INCLUDE)
  message(FATAL_ERROR "KORVATH_HOST_JNI_INCLUDE must name the JDK's include folders")
endif()
include_directories(BEFORE ${korvath_host}/../../../android/stubs/native)
include_directories(SYSTEM ${KORVATH_HOST_JNI_INCLUDE})
add_library(korvath_host_sdl_android STATIC ${korvath_host}/HostAndroidSystem.c)
add_library(android STATIC ${korvath_host}/HostAndroidSystem.c)
add_library(log STATIC ${korvath_host}/HostAndroidSystem.c)
target_compile_definitions(korvath_host_sdl_android PRIVATE KORVATH_HOST_SDL_ANDROID)
link_libraries(korvath_host_sdl_android)
