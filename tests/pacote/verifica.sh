#!/usr/bin/env bash
# Checks a built orvela .deb: control fields, file list, desktop entry, MIME
# type, icons, manual page and bash completion, and that the tool runs from
# the unpacked tree on its installed tables.
#   verifica.sh ARQUIVO.deb [--com-transmissor]
set -euo pipefail
deb=$1
transmissor=${2:-}
trabalho=$(mktemp -d)
trap 'rm -rf "$trabalho"' EXIT
falhas=0
falha() { echo "FALHA: $*" >&2; falhas=$((falhas + 1)); }

campo() { dpkg-deb -f "$deb" "$1"; }
[ "$(campo Package)" = orvela ] || falha "Package: $(campo Package)"
[ "$(campo Architecture)" = "$(dpkg --print-architecture)" ] || falha "Architecture: $(campo Architecture)"
[[ $(basename "$deb") == "orvela_$(campo Version)_$(campo Architecture).deb" ]] || falha "nome do arquivo: $(basename "$deb")"
depende=$(campo Depends)
nomes=$(tr ',' '\n' <<<"$depende" | sed 's/^ *//; s/ .*//')
for p in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libsqlite3-0 libzip4 libssl3 zlib1g \
         qt6-translations-l10n libc6 libstdc++6; do
  grep -qxF "$p" <<<"$nomes" || falha "Depends sem $p: $depende"
done

dpkg-deb -x "$deb" "$trabalho/raiz"
raiz=$trabalho/raiz
dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./|/|' >"$trabalho/lista"
esperados=(
  /usr/bin/orvela /usr/bin/orvela-cli
  /usr/share/orvela/reference/tb8MSG.csv /usr/share/orvela/reference/regras/nomes.csv
  /usr/share/orvela/help/index.html
  /usr/share/applications/orvela.desktop /usr/share/mime/packages/orvela.xml
  /usr/share/icons/hicolor/scalable/apps/orvela.svg
  /usr/share/man/man1/orvela-cli.1.gz /usr/share/bash-completion/completions/orvela-cli
)
for t in 16 32 48 64 128 256; do esperados+=("/usr/share/icons/hicolor/${t}x${t}/apps/orvela.png"); done
[ "$transmissor" = --com-transmissor ] && esperados+=(/usr/lib/orvela/TukaNet2009/TukaNet2009)
for f in "${esperados[@]}"; do grep -qx "$f" "$trabalho/lista" || falha "falta $f"; done
# Everything under /usr, and nothing of the tree that only builds the tables.
grep -v '^/$' "$trabalho/lista" | grep -v '^/usr\(/\|$\)' && falha "arquivos fora de /usr"
grep -E '^/usr/share/orvela/reference/(build|README)' "$trabalho/lista" && falha "gerador das tabelas no pacote"
[ "$(grep -c '^/usr/share/orvela/reference/.*\.csv$' "$trabalho/lista")" -ge 20 ] || falha "tabelas de referência incompletas"
for b in orvela orvela-cli; do
  [ -x "$raiz/usr/bin/$b" ] || falha "$b sem permissão de execução"
done

# Desktop entry and the MIME type it opens.
desktop=$raiz/usr/share/applications/orvela.desktop
desktop-file-validate "$desktop" || falha "desktop-file-validate"
valor() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(valor Name)" = "ORVELA 2009" ] || falha "Name: $(valor Name)"
[ "$(valor Categories)" = "Office;Finance;" ] || falha "Categories: $(valor Categories)"
[ "$(valor Icon)" = orvela ] || falha "Icon: $(valor Icon)"
[[ $(valor Exec) == "orvela %f" ]] || falha "Exec: $(valor Exec)"
[ -n "$(valor GenericName)" ] && [ -n "$(valor Comment)" ] || falha "GenericName/Comment vazios"
mime=$raiz/usr/share/mime/packages/orvela.xml
xmllint --noout "$mime" || falha "XML do tipo MIME"
tipo=$(valor MimeType)
grep -q "type=\"${tipo%;}\"" "$mime" || falha "MimeType $tipo ausente de orvela.xml"
grep -q 'pattern="\*\.dec"' "$mime" || falha "tipo MIME sem *.dec"

for t in 16 32 48 64 128 256; do
  [[ $(file -b "$raiz/usr/share/icons/hicolor/${t}x${t}/apps/orvela.png") == "PNG image data, $t x $t,"* ]] ||
    falha "ícone ${t}x${t}"
done

# The tool runs from the unpacked tree and makes its folder from the
# installed tables.
cli=$raiz/usr/bin/orvela-cli
home=$trabalho/home
info=$(env -u ORVELA_DATA_DIR -u ORVELA_HOME "$cli" --home "$home" --json info) || falha "orvela-cli info"
grep -Eq "\"versao\": *\"$(campo Version)\"" <<<"$info" || falha "versão do pacote difere da do programa: $info"
[ -d "$home/dados" ] && [ -d "$home/Transmite" ] || falha "pasta do programa não criada"

# Manual page: one section per subcommand named by --help, in Portuguese.
man1=$trabalho/orvela-cli.1
gzip -dc "$raiz/usr/share/man/man1/orvela-cli.1.gz" >"$man1"
grep -q '^\.TH ORVELA\\-CLI 1 ' "$man1" || falha "manual sem .TH"
grep -q '^\.SH NOME' "$man1" && grep -q '^\.SH SINOPSE' "$man1" || falha "manual sem NOME/SINOPSE"
subs=$("$cli" --help | awk '/^[^ ].*:$/ {d = tolower($0) ~ /sub.*com/; next} d && /^  [a-z]/ {print $1}')
[ -n "$subs" ] || falha "nenhum subcomando em --help"
for s in $subs; do
  grep -qx "\.SS $s" "$man1" || falha "manual sem o subcomando $s"
done
if command -v groff >/dev/null; then
  avisos=$(groff -k -man -Tutf8 -ww -z "$man1" 2>&1) || true
  [ -z "$avisos" ] || falha "groff: $avisos"
fi

# Bash completion, driven the way bash drives it.
completa() {
  PATH="$raiz/usr/bin:$PATH" bash -c '
    source "$1"; shift
    COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1))
    _orvela_cli
    printf "%s\n" "${COMPREPLY[@]}"' _ "$raiz/usr/share/bash-completion/completions/orvela-cli" "$@"
}
confere() {
  local esperado=$1; shift
  local obtido
  obtido=$(completa "$@" | sort | tr '\n' ' ')
  [ "$obtido" = "$esperado " ] || falha "completar '$*': '$obtido' em vez de '$esperado'"
}
confere "tabelas" orvela-cli ta
confere "atualizar listar" orvela-cli tabelas ""
confere "--gravar" orvela-cli analisar --gr
confere "indexar info" orvela-cli --home /tmp in
confere "info" orvela-cli --home /tmp inf
confere "--json" orvela-cli --js
oferecidos=$(completa orvela-cli "")
for s in $subs; do
  grep -qx "$s" <<<"$oferecidos" || falha "completar não oferece $s"
done

[ $falhas -eq 0 ] || { echo "$falhas falha(s) em $deb" >&2; exit 1; }
echo "pacote conferido: $deb"
