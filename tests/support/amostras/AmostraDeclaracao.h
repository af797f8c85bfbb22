#pragma once
// Sample declarations built in the store: the clean declaration of any size
// the engine tests and benchmarks start from, the establishment as the
// establishment form accepts it, and the fixed reference declaration whose
// generated file is kept as a golden file.
#include <string>

#include "core/common/Registro.h"
#include "core/store/OperacoesEstabelecimento.h"
#include "core/store/Store.h"

namespace orvela::amostra {

// The n-th valid CNPJ of a made-up root (head office "0001").
std::string cnpj(int n);
// The n-th valid PIS (skipping numbers without a check digit or that ValidaPis refuses).
std::string pis(long n);
std::string cpf(long n);

// Complete, valid records: the responsible party, an establishment declaring
// `vinculos` bonds, and the n-th bond of establishment `e` (a full year of
// pay, no dismissal, no absence).
Registro responsavelLimpo(const Tabela& t);
Registro estabelecimentoLimpo(const Tabela& t, const std::string& inscricao, const std::string& prefixo,
                              long vinculos);
Registro vinculoLimpo(const Tabela& t, const Registro& e, long n);
// The same bond with name, dates, occupation, schooling, pay, sex and overtime
// that vary with n, and a union contribution; `sequencial` is its place in
// its establishment.
Registro vinculoVariado(const Tabela& t, const Registro& e, long n, long sequencial);

// The responsible party and `estabelecimentos` establishments of `vinculos`
// bonds each (bond numbers run on across establishments), in one transaction;
// `te8` fills the temporary copies instead, as a file loads them (zeros where
// the store leaves a CNPJ out).
void declaracaoLimpa(Store& store, int estabelecimentos, long vinculos, bool te8 = false);

// A declaration of `vinculos` varied bonds in establishments of
// `porEstabelecimento`, with the union entities it names in the reference
// tables, so that the consistency run finds nothing.
void declaracaoSintetica(Store& store, long vinculos, long porEstabelecimento = 1000);

// An establishment row as the establishment form saves it for a new
// declaration (the store's defaults, then the typed fields).
Registro estabelecimentoCompleto(const ChaveEstabelecimento& chave, const char* razao);

// The fixed reference declaration: a responsible party and two establishments
// with five bonds between them that fill every kind of field (dismissals,
// absences, a foreign and a disabled employee, union contributions, PAT,
// closing of activity, accented municipality names, fields left to their
// defaults), with no consistency error.
// Every value is written out here, none computed.
void declaracaoReferencia(Store& store);

}  // namespace orvela::amostra
