# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds the whole program, Qt and all, for arm64 on an amd64 Debian with the arm64
# libraries installed beside the host's (multiarch) and Qt's build tools (moc, rcc) taken
# from the host: the arm64 package and its window tests. The core alone, built statically
# for its tests, uses cross-linux.cmake.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_STRIP aarch64-linux-gnu-strip)
set(CMAKE_OBJCOPY aarch64-linux-gnu-objcopy)
# Built programs run through qemu: test discovery, and the tests themselves.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)

set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
