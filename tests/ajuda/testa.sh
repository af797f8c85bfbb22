#!/usr/bin/env bash
# The help generator: an entry cites its messages with the table's text and
# kind, an unknown code or a field without a page stops it, and --confere
# tells an up-to-date page from a stale one.
#   testa.sh GERA-AJUDA TB8MSG.csv
set -euo pipefail
gera=$1
msg=$2
t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
falhas=0
falha() { echo "FALHA: $*" >&2; falhas=$((falhas + 1)); }

mkdir -p "$t/fonte/modelos" "$t/saida"
printf '<html><body><h1>X</h1>\n<!-- verbetes -->\n</body></html>\n' >"$t/fonte/modelos/TfmX.html"
cat >"$t/fonte/campos.csv" <<'CSV'
Janela,Controles,Campo,Descricao,Formato,Mensagens
TfmX,dePis dePis2,PIS,"O número, com ""aspas"".",Onze dígitos.,0153 0171
CSV
"$gera" "$t/fonte" "$msg" "$t/saida" || falha "gerador recusou uma fonte correta"
p=$t/saida/TfmX.html
grep -q '<h3><a name="dePis"></a><a name="dePis2"></a>PIS</h3>' "$p" || falha "âncoras do verbete"
grep -q 'Erro 0153: “PIS/PASEP não informado. Informe o número do PIS/PASEP do empregado.”' "$p" || falha "texto da mensagem 0153"
grep -q 'Aviso 0171: “' "$p" || falha "tipo da mensagem 0171"
grep -q 'O número, com "aspas".' "$p" || falha "descrição"
grep -q 'verbetes' "$p" && falha "marca deixada na página"
"$gera" "$t/fonte" "$msg" "$t/saida" --confere || falha "página recém-gerada dada como desatualizada"
echo "<!-- mexida -->" >>"$p"
if "$gera" "$t/fonte" "$msg" "$t/saida" --confere 2>/dev/null; then falha "página alterada dada como atualizada"; fi
ls "$t/saida" | grep -q tmp && falha "arquivo temporário deixado"

sed -i 's/0153 0171/0153 9998/' "$t/fonte/campos.csv"
set +e
erro=$("$gera" "$t/fonte" "$msg" "$t/saida" 2>&1); rc=$?
set -e
[ $rc -eq 2 ] || falha "código inexistente: saída $rc"
grep -q 9998 <<<"$erro" || falha "código inexistente não citado: $erro"

sed -i 's/9998/0153/; s/^TfmX,/TfmY,/' "$t/fonte/campos.csv"
set +e
erro=$("$gera" "$t/fonte" "$msg" "$t/saida" 2>&1); rc=$?
set -e
[ $rc -eq 2 ] || falha "janela sem modelo: saída $rc"
grep -q TfmY <<<"$erro" || falha "janela sem modelo não citada: $erro"

[ $falhas -eq 0 ] || { echo "$falhas falha(s)" >&2; exit 1; }
echo "gerador da ajuda conferido"
