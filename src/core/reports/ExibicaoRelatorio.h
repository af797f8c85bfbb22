#pragma once
#include <string>
#include <string_view>

#include "core/rules/AnoReferencia.h"  // AnoEncerramento, the year DisplayDataDeslig takes

// How the reports show the store's digit strings. Every rule takes all it
// needs as arguments (the inscription type, the closing year, the base year),
// so the text of a field never depends on which field was read before it.

namespace orvela {

// Inscription by its type: "1" CNPJ, "3" CEI, "4" CPF; any other type shows nothing.
std::string DisplayCGCCei(std::string_view inscricao, std::string_view tipo);
std::string DisplayCPF(std::string_view cpf);
// Linked CEI and the union CNPJs: all zeros (or blank) show nothing.
std::string DisplayCeiVinculado(std::string_view inscricao);
std::string DisplayCNPJ(std::string_view cnpj);
// A name stored as "0000" or "00000000000" shows blank.
std::string DisplayBranco(std::string_view nome);
// Counts and codes: all zeros "-", else without leading zeros.
std::string DisplayTrim(std::string_view valor);
// Percentages: all zeros "0%", else without leading zeros and a "%".
std::string DisplayTrimPAT(std::string_view valor);
// Amounts in cents, "1.234,56"; a text that is not all digits shows nothing.
std::string DisplayRemuneracao(std::string_view centavos);
std::string DisplayValorTotal(std::string_view centavos);
// Municipality code "99-99999"; all zeros show blank.
std::string DisplayCodMunicipio(std::string_view codigo);
// Absence dates DDMM: "DD/MM", all zeros "-", not digits nothing.
std::string DisplayDatas(std::string_view ddmm);
// Closing date DDMMYYYY of the declaration report: "DD/MM/YYYY", or "-".
std::string DisplayDataEncerramento(std::string_view ddmmaaaa);
// Separation date DDMM: the year is the closing year when that is the year
// after the base year (a declaration of an establishment closed early in the
// next year), otherwise the base year.
std::string DisplayDataDeslig(std::string_view ddmm, std::string_view anoEncerramento, int anoBase);
// Closing date in the protocol: blank or all zeros show blank.
std::string DisplayDataEncerramentoProtocolo(std::string_view ddmmaaaa);

// Display masks of the report fields.
std::string MascaraPrefixo(std::string_view prefixo);                    // "(01)"
std::string MascaraInscricaoPrefixo(std::string_view inscricaoPrefixo);  // "99.999.999/9999-99(99)"
std::string MascaraSequencia(std::string_view seq);                      // "(01)"

// Money in cents as "#,###,##0.00" with Brazilian separators.
std::string FormataCentavos(long long centavos);
// A count with thousands separators ("10.000").
std::string FormataMilhar(long long n);

}  // namespace orvela
