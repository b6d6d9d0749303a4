#!/usr/bin/env bash
# A short tour of libVokCommon on the bundled data, through the command-line tool.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
vok() { echo "\$ ./vok $*"; "$root/vok" "$@"; echo; }
vok region countries
