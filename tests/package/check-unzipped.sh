#!/usr/bin/env bash
# The release as a user meets it: unzips it into a fresh folder, points the
# shipped vostrel.ini at a record folder (nothing else changed), starts
# vostrel.exe there under Wine, checks that the window lists the recordings
# with each line whole in its column, that the status line fills, and that
# closing it wrote vostrel.ini2 and vostrel.tmp beside it and nothing anywhere
# else.
#
#   check-unzipped.sh SOURCE_DIR ZIP TOP SMOKE_TESTS.exe
set -euo pipefail
source_dir=$1 zip=$2 top=$3 smoke=$4
runner=$source_dir/cmake/wine-run.sh
fresh=$(mktemp -d)
trap 'rm -rf "$fresh"' EXIT

unzip -q "$zip" -d "$fresh"
expected="$top/LICENSE $top/THIRD-PARTY-NOTICES.txt $top/readme.txt $top/vostrel-list.exe $top/vostrel.exe $top/vostrel.ini $top/vostrela.exe"
actual=$(cd "$fresh" && find . -mindepth 1 -printf '%P\n' | LC_ALL=C sort | grep -v "^$top$" | tr '\n' ' ')
if [ "$actual" != "$expected " ]; then
  echo "The zip holds: $actual" >&2
  echo "expected:      $expected" >&2
  exit 1
fi
for doc in readme.txt vostrel.ini THIRD-PARTY-NOTICES.txt; do
  cmp "$source_dir/package/$doc" "$fresh/$top/$doc"
done

# Four recordings as mAgicTV writes them (code page 932): titles in Japanese,
# one longer than any title column, so that it is cut.
rec=$fresh/rec
recording() {  # folder name, title
  mkdir -p "$rec/$1/ChpBmp0000"
  printf '<title>%s</title>\r\n<supplement></supplement>\r\n<protect>0</protect>\r\n<filename>%s.mpg</filename>\r\n' \
    "$2" "$1" | iconv -f UTF-8 -t CP932 > "$rec/$1/$1-0.gno"
  : > "$rec/$1/$1.mpg"
}
recording 12-03-05-10-43-00-News Weekly
recording 12-03-06-21-00-00-Drama ドラマ
recording 12-03-07-07-30-00-Weather 天気予報
recording 12-03-08-22-00-00-NHK ＮＨＫスペシャル　映像の世紀バタフライエフェクト「ベトナム戦争　マクナマラの誤算」

# Wine sees "/" as drive Z:. The shipped "Dir=" line gets the record folder.
windows_path() { local p=${1//\//\\}; echo "Z:$p"; }
LC_ALL=C sed -i "s|^Dir=\r\$|Dir=$(windows_path "$rec" | sed 's/\\/\\\\/g')\r|" "$fresh/$top/vostrel.ini"
grep -q "^Dir=Z:" "$fresh/$top/vostrel.ini" || { echo "no Dir= line to fill in the shipped vostrel.ini" >&2; exit 1; }

snapshot() { (cd "$fresh" && find . -mindepth 1 -printf '%P %y %s %T@\n' | LC_ALL=C sort); }
before=$(snapshot)
# A program that dies under Wine can still exit with 0: gtest's summary decides.
output=$("$runner" "$smoke" --unzipped "$(windows_path "$fresh/$top")" 4 --gtest_filter='Unzipped.*' 2>&1) || true
echo "$output"
if ! grep -q '^\[  PASSED  \] 1 test' <<< "$output"; then
  echo "vostrel.exe from the unzipped folder did not list the recordings whole, fill the status line and close" >&2
  exit 1
fi
after=$(snapshot)

changes=$( (diff <(echo "$before") <(echo "$after") || true) | grep '^[<>]' | awk '{print $1, $2}' | LC_ALL=C sort -u)
written=$(printf '> %s/vostrel.ini2\n> %s/vostrel.tmp' "$top" "$top")
# The folder itself changes its time when files are added to it.
changes=$(echo "$changes" | grep -v "^[<>] $top\$" || true)
if [ "$changes" != "$written" ]; then
  echo "Closing vostrel.exe changed (< before, > after):" >&2
  echo "$changes" >&2
  exit 1
fi
echo "vostrel.exe from the unzipped $top listed the recordings and wrote only vostrel.ini2 and vostrel.tmp"
