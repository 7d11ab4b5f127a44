# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that compile. `build_slot COMMAND...` runs a build in the one slot
# that scripts/test hands out (VORLANE_BUILD_SLOT, a lock file): the pieces of a test run
# go on side by side, but their builds take the machine one at a time, since several
# builds each with every core run it out of memory. Outside a test run it just runs.
build_slot() {
  if [[ -n "${VORLANE_BUILD_SLOT:-}" ]]; then
    flock "$VORLANE_BUILD_SLOT" "$@"
  else
    "$@"
  fi
}
