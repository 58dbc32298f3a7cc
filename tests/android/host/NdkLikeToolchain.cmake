# The desktop standing in for the NDK when scripts/android-checks configures
# android/app/jni/CMakeLists.txt: clang with LLVM's libc++ as the NDK has them,
# shared libraries linked with no undefined symbol as the NDK links them, and the
# NDK's find rules: libraries, headers and packages are looked for only in the
# sysroot (KORVATH_HOST_SYSROOT, which holds the zlib every Android system has),
# never among the desktop's, so a library the phone lacks fails the configure.
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_FLAGS_INIT "-stdlib=libc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-fuse-ld=lld -stdlib=libc++ -Wl,--no-undefined")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fuse-ld=lld -stdlib=libc++")

set(CMAKE_FIND_ROOT_PATH "$ENV{KORVATH_HOST_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config is no way around them either.
set(ENV{PKG_CONFIG_LIBDIR} "$ENV{KORVATH_HOST_SYSROOT}/usr/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
