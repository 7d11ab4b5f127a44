# SPDX-License-Identifier: GPL-3.0-or-later
# Builds for another processor with Debian's cross compiler, statically, so that its tests
# run under qemu-user with no foreign libraries. Give -DVORLANE_PROCESSOR=arm64, armhf
# or i686. MPFR and GMP for the fuzzer's reference come from Debian's multiarch packages.
# The whole program for arm64, against the arm64 Qt, is built with cross-arm64-qt.cmake.
set(CMAKE_SYSTEM_NAME Linux)
if(VORLANE_PROCESSOR STREQUAL "arm64")
  set(CMAKE_SYSTEM_PROCESSOR aarch64)
  set(triplet aarch64-linux-gnu)
  set(multiarch aarch64-linux-gnu)
  set(emulator qemu-aarch64)
elseif(VORLANE_PROCESSOR STREQUAL "armhf")
  set(CMAKE_SYSTEM_PROCESSOR arm)
  set(triplet arm-linux-gnueabihf)
  set(multiarch arm-linux-gnueabihf)
  set(emulator qemu-arm)
elseif(VORLANE_PROCESSOR STREQUAL "i686")
  set(CMAKE_SYSTEM_PROCESSOR i686)
  set(triplet i686-linux-gnu)
  set(multiarch i386-linux-gnu)
  set(emulator qemu-i386)
else()
  message(FATAL_ERROR "VORLANE_PROCESSOR must be arm64, armhf or i686, not '${VORLANE_PROCESSOR}'")
endif()
# try_compile projects see only the variables listed here.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VORLANE_PROCESSOR)

set(CMAKE_CXX_COMPILER ${triplet}-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR ${emulator})
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_LIBRARY_ARCHITECTURE ${multiarch})
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${multiarch}/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
