# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by scripts/build-package. `build_info CHANGELOG BUILD-DEPENDS PACKAGE...` writes the
# .buildinfo of a build beside its packages, with dpkg-genbuildinfo, as a Debian build leaves
# it: each package's checksums, the architectures, the versions of the packages installed
# that the build needed (BUILD-DEPENDS, build-essential and all they depend on), the build
# variables of the environment and the date. The packages are NAME_VERSION_ARCH.deb, the
# first the main one; one in section debug is listed as an automatic debug-symbol package,
# as debhelper lists its own. Prints the path of the .buildinfo.
build_info() {
  local changelog=$1 depends=$2 package=$3 work buildinfo file section
  shift 2
  work=$(dirname "$package")/buildinfo
  rm -rf "$work" && mkdir "$work"
  buildinfo=${package%.deb}.buildinfo
  printf 'Source: %s\nMaintainer: %s\nBuild-Depends: %s\n' "$(dpkg-deb -f "$package" Package)" \
    "$(dpkg-deb -f "$package" Maintainer)" "$depends" >"$work/control"
  for file in "$@"; do
    printf '\nPackage: %s\nArchitecture: any\nDescription: %s\n' \
      "$(dpkg-deb -f "$file" Package)" "$(dpkg-deb -f "$file" Description | head -n 1)"
    section=$(dpkg-deb -f "$file" Section)
    [[ $section == debug ]] && section+=" optional automatic=yes" || section+=" optional"
    printf '%s %s\n' "$(basename "$file")" "$section" >>"$work/files"
  done >>"$work/control"
  dpkg-genbuildinfo --build=binary -c"$work/control" -l"$changelog" \
    -f"$work/files" -u"$(dirname "$package")" -O"$buildinfo"
  echo "$buildinfo"
}
