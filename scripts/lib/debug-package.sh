# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by scripts/build-package. `debug_package PACKAGE DEBUG-ROOT` makes the
# debug-symbol package beside PACKAGE from the files that data/split-debug.cmake left in
# DEBUG-ROOT, as debhelper makes one: NAME-dbgsym in section debug, depending on this very
# version of NAME, listing its programs' build ids, its documents' folder a link to NAME's,
# every date SOURCE_DATE_EPOCH's. Prints the path of the package.
debug_package() {
  local package=$1 root=$2
  local name version arch ids size debug
  name=$(dpkg-deb -f "$package" Package)
  version=$(dpkg-deb -f "$package" Version)
  arch=$(dpkg-deb -f "$package" Architecture)
  ids=$(cd "$root/usr/lib/debug/.build-id" && printf '%s\n' */*.debug | tr -d / |
    sed 's/\.debug$//' | sort | tr '\n' ' ')
  mkdir -p "$root/usr/share/doc" "$root/DEBIAN"
  ln -sfn "$name" "$root/usr/share/doc/$name-dbgsym"
  (cd "$root" && find usr -type f -print0 | sort -z | xargs -0 md5sum) >"$root/DEBIAN/md5sums"
  # As dpkg-gencontrol counts it: each file's size in KiB, rounded up, and 1 for anything else.
  size=$(cd "$root" && find usr \( -type f -printf '%s\n' \) -o -printf '1\n' |
    awk '{ k += int(($1 + 1023) / 1024) } END { print k }')
  cat >"$root/DEBIAN/control" <<EOF
Package: $name-dbgsym
Source: $name
Version: $version
Auto-Built-Package: debug-symbols
Architecture: $arch
Maintainer: $(dpkg-deb -f "$package" Maintainer)
Installed-Size: $size
Depends: $name (= $version)
Section: debug
Priority: optional
Description: debug symbols for $name
Build-Ids: ${ids% }
EOF
  find "$root" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
  debug=$(dirname "$package")/${name}-dbgsym_${version}_$arch.deb
  dpkg-deb --root-owner-group -Zxz --threads-max=1 --build "$root" "$debug" >/dev/null
  echo "$debug"
}
