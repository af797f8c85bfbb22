#!/usr/bin/env bash
# Makes the Debian package from an existing build folder and checks it.
#   testa.sh CPACK BUILD_DIR [--com-transmissor]
set -euo pipefail
cpack=$1 build=$2
saida=$(mktemp -d)
trap 'rm -rf "$saida"' EXIT
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$saida" >"$saida/cpack.log" 2>&1 ||
  { cat "$saida/cpack.log" >&2; exit 1; }
debs=("$saida"/orvela_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "cpack não fez um único orvela_*.deb" >&2; ls "$saida" >&2; exit 1; }
"$(dirname "$0")/verifica.sh" "${debs[0]}" "${@:3}"
