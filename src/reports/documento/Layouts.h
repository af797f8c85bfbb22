#pragma once
// The layouts behind `monta`, one function a report.
#include "reports/documento/DocumentoRelatorio.h"
#include "reports/documento/HtmlRelatorio.h"

namespace orvela::relatorios {

std::string parametro(const Parametros& p, const std::string& nome);
// Text of a message code from the message table (empty when it has none).
QString textoMensagem(Store& store, const std::string& codigo);
// "Ano-Base: 2009    Versão: 2009.01.01" line of the error reports.
QString linhaAnoVersao(const Parametros& p, const char* ano);
// Address, telephone and postcode as every report prints them.
QString endereco(const std::string& logradouro, const std::string& numero, const std::string& complemento);
QString telefone(const std::string& ddd, const std::string& numero);
QString cep(const std::string& c);
// Indicators: "1" Sim; "2" (or "0" where the field is 0/1) Não; anything else as stored.
QString simNao(const std::string& indicador);

Conteudo rptErros(Store& store, const Parametros& p);
Conteudo rptErrosEstrutura(Store& store, const Parametros& p);
Conteudo rptImportacao(Store& store, const Parametros& p);
Conteudo rptProtocolo(Store& store, const Parametros& p);
Conteudo rptEtiqueta(Store& store, const Parametros& p);
Conteudo transmissao(Store& store, const Parametros& p);
Conteudo relatorioDeclaracao(Store& store, const Parametros& p, const SelecaoDeclaracao* selecao,
                             bool completo);
Conteudo cartela(Store& store, const Parametros& p);

}  // namespace orvela::relatorios
