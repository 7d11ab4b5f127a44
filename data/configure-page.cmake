# SPDX-License-Identifier: GPL-3.0-or-later
# Puts the version and the release date into a translated manual page, as configure_file
# does for the English one; run at build time, since po4a writes the page then.
# Usage: cmake -DIN=PAGE.in -DOUT=PAGE -DPROJECT_VERSION=... -DVORLANE_RELEASE_DATE=... -P
configure_file(${IN} ${OUT} @ONLY)
