#!/usr/bin/env bash
# The launcher, the AppStream data and the file type pass their validators, and the file
# type maps the protected-file extensions once the MIME database is built from it.
#   check_metadata.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src=$1 build=$2
id=org.ombrel.Ombrel
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

desktop-file-validate "$src/packaging/$id.desktop" | tee "$scratch/desktop.log"
if grep -E ': (error|warning):' "$scratch/desktop.log"; then
  echo "FAIL: the launcher has errors or warnings"; exit 1
fi

appstreamcli validate --no-net "$build/packaging/$id.metainfo.xml"

xmllint --noout "$src/packaging/$id.mime.xml"
mkdir -p "$scratch/mime/packages"
cp "$src/packaging/$id.mime.xml" "$scratch/mime/packages/$id.xml"
update-mime-database "$scratch/mime" 2>/dev/null
for pair in 'application/x-ombrel-protected:\*.zor' 'application/x-ombrel-share:\*.isf' \
            'application/x-ombrel-strong:\*.zsf'; do
  type=${pair%%:*} glob=${pair#*:}
  grep -q ":$type:$glob\$" "$scratch/mime/globs2" || { echo "FAIL: $glob is not $type"; cat "$scratch/mime/globs2"; exit 1; }
done
# Classic protected files have no signature: a content rule would claim unrelated files.
if grep -qE 'ombrel-(protected|share)' "$scratch/mime/magic" 2>/dev/null; then
  echo "FAIL: the file type claims a signature that classic protected files do not have"; exit 1
fi
# Strong files are known by their first bytes under any name.
grep -q 'application/x-ombrel-strong' "$scratch/mime/magic" || { echo "FAIL: strong files have no magic"; exit 1; }

# The launcher offers exactly the types the file type declares.
declared=$(grep -o '<mime-type type="[^"]*"' "$src/packaging/$id.mime.xml" | cut -d'"' -f2 | sort | tr '\n' ';')
offered=$(sed -n 's/^MimeType=//p' "$src/packaging/$id.desktop" | tr ';' '\n' | sed '/^$/d' | sort | tr '\n' ';')
[ "$declared" = "$offered" ] || { echo "FAIL: launcher offers '$offered', file type declares '$declared'"; exit 1; }
echo "metadata ok"
