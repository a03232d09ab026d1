#!/usr/bin/env bash
# Builds the Debian package from the build tree, lists what it holds and runs lintian:
# errors fail, warnings are shown.
#   debian_package.sh BUILD_DIR
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" ||
  { cat "$scratch/cpack.log"; exit 1; }
deb=$(ls "$scratch"/ombrel_*.deb)
contents=$(dpkg-deb --contents "$deb" | awk '{print $6}')
echo "$contents"
for path in ./usr/bin/ombrel ./usr/share/ombrel/filetypes.dat ./usr/share/ombrel/hbox.txt \
  ./usr/share/ombrel/Help/help.html ./usr/share/ombrel/sounds/s0.wav ./usr/share/ombrel/sounds/s00.wav \
  ./usr/share/ombrel/sounds/s1.wav ./usr/share/ombrel/sounds/s3.wav \
  ./usr/share/applications/org.ombrel.Ombrel.desktop \
  ./usr/share/icons/hicolor/scalable/apps/org.ombrel.Ombrel.svg \
  ./usr/share/metainfo/org.ombrel.Ombrel.metainfo.xml ./usr/share/mime/packages/org.ombrel.Ombrel.xml \
  ./usr/share/man/man1/ombrel.1.gz ./usr/share/bash-completion/completions/ombrel \
  ./usr/share/doc/ombrel/copyright ./usr/share/doc/ombrel/changelog.gz; do
  grep -qxF "$path" <<<"$contents" || { echo "FAIL: the package lacks $path"; exit 1; }
done
# The window's module, in a folder of its own under the library folder.
grep -qE '^\./usr/lib/([^/]+/)?ombrel/libombrel_window\.so$' <<<"$contents" ||
  { echo "FAIL: the package lacks the window module"; exit 1; }
# Dependencies come from dpkg-shlibdeps; the version from the project. Only the window's module
# needs Qt Widgets, so finding it shows that the module was read too.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
grep -q 'libqt6widgets6' <<<"$depends" || { echo "FAIL: no Qt Widgets dependency found"; exit 1; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || { echo "FAIL: package version is not $version"; exit 1; }

# Unless the build names them, the package names no web address and no one's mail address but
# a reserved one that can reach nobody: an address we do not hold could be taken by someone else.
homepage=$(sed -n 's/^OMBREL_HOMEPAGE:STRING=//p' "$build/CMakeCache.txt")
maintainer=$(sed -n 's/^OMBREL_MAINTAINER:STRING=//p' "$build/CMakeCache.txt")
if [ -z "$homepage" ] && [ -z "$maintainer" ] && [ -z "${DEBEMAIL:-}" ]; then
  mkdir "$scratch/tree"
  dpkg-deb -R "$deb" "$scratch/tree"
  found=$(grep -rIhoE 'https?://[^" <]+|[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+' "$scratch/tree" |
    grep -vE '^https?://(www\.)?(freedesktop\.org|w3\.org)|@ombrel\.invalid$' || true)
  [ -z "$found" ] || { echo "FAIL: the package names addresses nobody gave it: $found"; exit 1; }
fi
# The completions of the three shells, where Debian's shells look for them.
for path in ./usr/share/zsh/vendor-completions/_ombrel ./usr/share/fish/vendor_completions.d/ombrel.fish; do
  grep -qxF "$path" <<<"$contents" || { echo "FAIL: the package lacks $path"; exit 1; }
done

lintian --no-tag-display-limit "$deb" 2>/dev/null | tee "$scratch/lintian.log" || true
if grep -q '^E: ' "$scratch/lintian.log"; then
  echo "FAIL: lintian reports errors"; exit 1
fi
echo "lintian: $(grep -c '^W: ' "$scratch/lintian.log" || true) warnings"
echo "debian package ok"
