#!/usr/bin/env bash
# Pictures of the main working windows at 1366x768, as an operator sees them,
# under a virtual display: scripts/screenshots.sh [OUTDIR] (default
# build/screenshots). Uses a demo database of its own in a temporary folder.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$(realpath -m "${1:-build/screenshots}")
scripts/build.sh belunor belunor_screenshots >/dev/null

home=$(mktemp -d /tmp/belunor-shots.XXXXXX)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/DataAplikasi/template"
(umask 077 && printf '[koneksi]\r\nprotocol=sqlite\r\npath=DataAplikasi\r\n' > "$home/conf.ini")
cp templates/*.fr3 "$home/DataAplikasi/template/"
password=$(head -c 32 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 12)
printf '%s\n' "$password" | BELUNOR_HOME="$home" build/src/app/belunor init-db --demo --taxpayers 200 \
  --operator admin --name Administrator >/dev/null

entries=(
  Mpengaturan                                                 # connection settings, opened from the login window
  dxBarButton6 dxBarButton7 dxBarButton220 dxBarButton321     # registration, search, status
  dxBarButton31 dxBarButton33 dxBarButton34 dxBarButton32     # hotel, restaurant, entertainment, parking
  dxBarButton134 dxBarButton131                               # swiftlet nests, BPHTB
  dxBarButton312 dxBarButton391                               # reductions
  dxBarButton306 dxBarButton232 dxBarButton221                # reminder placeholders, copy, tax-data search
  dxBarButton138 dxBarButton128 dxBarButton115                # data cards, targets, officials
  bpd2 bpd1 dxBarButton349 str7                               # bank validations, giro letter
  dxBarButton41 dxBarButton324                                # counter payment, penalty simulation
  tgh8 dxBarButton381 dxBarButton49                           # receipt book, deposit slip, treasurer's deposit
  dxBarButton52 dxBarButton53 dxBarButton318                  # other receipts, payment without assessment, its edit
  dxBarButton180 dxBarButton181 dxBarButton183 dxBarButton344 # assessment searches
  dxBarButton296                                              # groundwater records not yet issued
  dxBarButton135                                              # groundwater
  dxBarButton152 dxBarButton154                               # permanent advertising, older and 2016
  dxBarButtonSalinABT dxBarButton16                           # groundwater copy, permit-expiry notices
  dxBarButton295                                              # edit and cancel of issued assessments
  dxBarButton270 ttp10 dxBarButton323                         # reprint searches, groundwater batch print
  dxBarButton346 dxBarButton348                               # penalty-only counter and transfer payments
  dxBarButton314 dxBarButton383 dxBarButton366                # advertising reductions, special assessment
  dxBarButton153 dxBarButton155 dxBarButton372                # incidental advertising, its 2016 window, semi-permanent
  dxBarButton157 dxBarButton379                               # other advertising, older and 2016
  dxBarButton44 dxBarButton249                                # advertising counter and transfer payments
  dxBarButton362 dxBarButton311 dxBarButton368                # groundwater by value, reduction, reminders
  dxBarButton315 dxBarButton384 dxBarButton367                # incidental advertising reductions, special assessment
  dxBarButton46 dxBarButton317 dxBarButton370                 # instalment payments: counter, transfer, simulation
)
BELUNOR_HOME="$home" xvfb-run -a -s "-screen 0 1366x768x24" \
  "$root/build/tools/belunor_screenshots" "$out" admin "$password" "${entries[@]}"
echo "Screenshots in $out"
