# SPDX-License-Identifier: GPL-3.0-or-later
# GoogleTest built in this tree for WebAssembly: its targets exist already.
if(NOT TARGET GTest::gtest_main)
  message(FATAL_ERROR "GoogleTest must be added before the tests")
endif()
