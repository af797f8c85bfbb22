#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "core/rules/Formatos.h"

// Small stateless functions on field texts: check digits of the registration
// numbers, text and date tests, message-code primitives, padders and display
// formats. Values are text exactly as stored (digits with leading zeros, dates
// DDMMYYYY, money in cents). None of these functions throws.

namespace orvela {

// ---- helpers -------------------------------------------------------------

// Removes leading and trailing blanks.
std::string_view Apara(std::string_view s);
// Number of characters of a UTF-8 text.
std::size_t ContaCaracteres(std::string_view s);
// Value of a text of digits (after trimming); `padrao` when it is not one or is too large.
long long ValorNumerico(std::string_view s, long long padrao = 0);

// ---- predicates ------------------------------------------------------------

bool SoDigitos(std::string_view s);          // trimmed, non-empty, all '0'..'9'
bool SoZeros(std::string_view s);            // non-empty, all '0' (no trimming)
bool SoLetras(std::string_view s);           // all 'A'..'Z' / 'a'..'z'; empty is true
bool TextoImprimivel(std::string_view s);    // all 32..126 and no quotes; empty is true
bool DigitosDiferentes(std::string_view s);  // all '0', or not one repeated character
bool SemRepeticao(std::string_view s);       // no four equal non-blank characters in a row
bool NaoEhMatriz(std::string_view cnpj);     // false only for a head-office CNPJ ("0001")

bool ValidaCnpj(std::string_view cnpj);  // 14 digits, branch not "0000", both check digits
// The entry used by the transmission screen: digits only and exactly 14 long.
bool ValidaCnpjTransmissao(std::string_view cnpj);
bool ValidaCei(std::string_view cei);  // 14 digits, "00" in front, base not "0000..."
bool ValidaCpf(std::string_view cpf);  // 11 digits, both check digits
bool ValidaPis(std::string_view pis);  // 11 digits, first 1 or 2, check digit, not excluded

// DDMMYYYY of a real calendar day (year 0001 to 9999, taken as written).
bool DataValida(std::string_view ddmmaaaa);
bool EmailValido(std::string_view email);

// Minimum wage of the base year for a month (1..12), in cents.
long long SalarioMinimo(int mes);
bool AbaixoDoMinimo(long long centavos, int mes);
bool AcimaDoTeto(long long centavos, int mes);
// Text forms (digits in cents, month as digits); a non-digit amount is false.
bool AbaixoDoMinimo(std::string_view centavos, std::string_view mes);
bool AcimaDoTeto(std::string_view centavos, std::string_view mes);

// ---- primitives returning a message code ----------------------------------

std::string ChecaNumerico(std::string_view valor, int largura);
std::string ChecaNumerico(std::string_view valor, std::string_view largura);
std::string ChecaNumericoCurto(std::string_view valor, int largura);
std::string ChecaNumericoCurto(std::string_view valor, std::string_view largura);
std::string ChecaDigitos(std::string_view valor);
std::string ChecaNome(std::string_view valor);
std::string ClassificaInscricao(std::string_view inscricao);
std::string ClassificaInscricaoCpf(std::string_view inscricao, int dica);
std::string ClassificaInscricaoCpf(std::string_view inscricao, std::string_view dica);

// ---- check digits (one character: '0'..'9', or 'X' when there is none) ---

char DigitoCnpj(std::string_view digitos);
char DigitoCpf(std::string_view digitos);
char DigitoPis(std::string_view digitos);
char DigitoCei(std::string_view digitos);

// ---- text functions ------------------------------------------------------

std::string DataInvertida(std::string_view ddmmaaaa);  // YYYYMMDD
int ContaPalavras(std::string_view s);
std::string CompletaZeros(std::string_view s, int n);    // '0' on the left, then cut to n characters
std::string CompletaBrancos(std::string_view s, int n);  // blanks on the right, then cut to n characters
std::string TiraZerosEsquerda(std::string_view s);
std::string Brancos(int n);
std::string Zeros(int n);

// Month name; "Totalização" for 99; empty for anything else.
std::string NomeMes(std::string_view mes);
// Telephone for display: leading zeros removed, "-" before the last four digits.
std::string FormataTelefone(std::string_view numero);

// ---- money for display ("Erro" when the text is not a number) -------------

std::string FormataValor(std::string_view decimal);           // "1.234,50" style, padded
std::string FormataValorLargo(std::string_view decimal);      // the wide field's padding
std::string FormataValor9Digitos(std::string_view centavos);  // 9 digits in cents
std::string FormataValor8Digitos(std::string_view centavos);  // 8 digits in cents
std::string FormataValorCentavos(std::string_view centavos);  // any cents text

// ---- raw buffers of a declaration file (bytes in Windows-1252) ------------

bool BufferNumerico(const char* buf, std::size_t n);          // every byte a digit
std::size_t TamanhoNumerico(const char* buf, std::size_t n);  // leading run of digits
void PreencheBuffer(char* buf, std::size_t n, char c);
bool TemQuebraLinha(const char* buf, std::size_t n);  // any CR or LF in the first n bytes
// At most 256 bytes from the 1-based position `pos` of a buffer of `tamanho`
// bytes; empty when pos or len is 0 or the range passes 65536. Never reads
// past the buffer.
std::string CopiaBuffer(const char* buf, std::size_t tamanho, std::size_t pos, std::size_t len);
bool BufferImprimivel(const char* buf, std::size_t n);          // every byte 32..126
std::size_t TamanhoImprimivel(const char* buf, std::size_t n);  // leading printable run
bool ByteImprimivel(unsigned char c);                           // 32..126 or a letter of Windows-1252
// Line end at the 0-based index `i` (from that byte and the one before it):
// 1 CR LF, 2 LF CR, 3 CR alone, 4 LF alone, 0 none.
int TipoFimLinha(const char* buf, std::size_t tamanho, std::size_t i);
// True when index `i` ends a line of kind `tipo`; kind 0 always passes.
bool EhFimLinha(const char* buf, std::size_t tamanho, std::size_t i, int tipo);
std::string ByteHex(unsigned char c);  // two upper-case hexadecimal digits

}  // namespace orvela
