// Any byte string handed to the small readers of the program: the reference
// table CSV reader (a refusal names its line, anything else is a fault), the
// receipt line of a transmitted volume and the Windows-1252 conversion. No
// crash, hang, leak or undefined behaviour; what is read back is consistent.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/common/Csv.h"
#include "core/declfile/Cp1252.h"
#include "core/declfile/ugHashCompara.h"

using namespace orvela;

namespace {

void falha(const char* porque)
{
    std::fprintf(stderr, "%s\n", porque);
    std::abort();
}

void csv(const std::string& texto)
{
    try {
        Csv c = leCsv(texto, "entrada.csv");
        if (c.linhas.size() != c.numeroLinha.size())
            falha("CSV: cada registro precisa do número da sua linha");
        for (const auto& l : c.linhas)
            if (l.size() != c.cabecalho.size())
                falha("CSV: registro com número de campos diferente do cabeçalho aceito");
        // What was read writes back and reads the same.
        std::string de_novo = escreveCsv(c.cabecalho) + "\n";
        for (const auto& l : c.linhas)
            de_novo += escreveCsv(l) + "\n";
        Csv d;
        try {
            d = leCsv(de_novo);
        } catch (const ErroCsv&) {
            falha("CSV: o que foi lido e escrito de novo é recusado");
        }
        if (d.cabecalho != c.cabecalho || d.linhas != c.linhas)
            falha("CSV: o que foi lido não se relê igual");
    } catch (const ErroCsv& e) {
        if (e.linha < 0)
            falha("CSV: recusa sem linha");
    }
}

void recibo(std::string_view linha)
{
    const bool valido = verificaRecibo(linha);
    DadosRecibo d = leDadosRecibo(linha);
    if (valido && d.crcRecibo.size() != 10)
        falha("recibo verificado sem CRC de dez dígitos");
    quantidadeRecibo(linha.substr(0, 6));
    crcRecibo(linha);
}

void paginaDeCodigo(const std::string& bytes)
{
    // Any file shows as UTF-8 and goes back byte for byte.
    const std::string utf8 = cp1252::paraUtf8(bytes);
    std::string volta;
    if (!cp1252::deUtf8(utf8, volta) || volta != bytes)
        falha("Windows-1252: a volta não reproduz os bytes");
    if (cp1252::caracteres(utf8) != bytes.size())
        falha("Windows-1252: um byte não virou um caractere");
    // The same bytes taken as UTF-8 typed by a user: refused or converted, never a fault.
    std::string saida, invalido;
    cp1252::deUtf8(bytes, saida, &invalido);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    if (tamanho == 0)
        return 0;
    const std::string texto(reinterpret_cast<const char*>(dados + 1), tamanho - 1);
    switch (dados[0] % 3) {
    case 0: csv(texto); break;
    case 1: recibo(texto); break;
    default: paginaDeCodigo(texto); break;
    }
    return 0;
}
