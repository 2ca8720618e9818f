#!/usr/bin/env bash
# The manifest inside each shipped program: its own architecture (Windows
# refuses to start a 32-bit program whose manifest says amd64), asInvoker
# (else a 32-bit program under Program Files writes to VirtualStore), Windows 7
# among the supported systems; and the file version in the version resource.
#
#   check-manifest.sh ARCHITECTURE FILE_VERSION PROGRAM.exe...
set -euo pipefail
arch=$1 version=$2
shift 2
# The version resource's strings are UTF-16.
version_utf16=$(printf '%s' "$version" | iconv -f ASCII -t UTF-16LE | od -An -tx1 | tr -d ' \n')
failed=0
for exe in "$@"; do
  name=$(basename "$exe")
  manifest=$(LC_ALL=C grep -aoz '<assembly.*</assembly>' "$exe" | tr -d '\0')
  for want in "processorArchitecture=\"$arch\"" 'level="asInvoker"' '{35138b9a-5d96-4fbd-8e2d-a2440225f93a}' \
              '<dpiAware' 'Microsoft.Windows.Common-Controls'; do
    grep -qF -- "$want" <<< "$manifest" || { echo "$name: the manifest lacks $want" >&2; failed=1; }
  done
  od -An -tx1 -v "$exe" | tr -d ' \n' | grep -q "$version_utf16" \
    || { echo "$name: no file version $version in its resources" >&2; failed=1; }
done
[ $failed -eq 0 ] && echo "manifests ($arch) and file version $version in: $*"
exit $failed
