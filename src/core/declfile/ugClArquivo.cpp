/*
 * Builds the field layouts of the four record types of a declaration file, in both layout years,
 * and offers helpers for reading a field out of a record and for padding a stored value for
 * writing. Each record is described once as a static table of segments in position order, each
 * covering positions 1-550. segmentos() turns the tables into vectors on first use and derives the
 * previous-year variants of records 0 and 1 by patching copies. LayoutArquivo::carrega then copies
 * the slotted segments into its fixed-size descriptor sets through preenche, so readers address
 * fields by set and slot, whichever year is loaded.
 */
#include "core/declfile/ugClArquivo.h"

#include <stdexcept>

#include "core/common/Maiusculas.h"
#include "core/common/Registro.h"
#include "core/declfile/Cp1252.h"

namespace orvela {

// Only AnoLayout::Atual gives 2009; every other value, which is Anterior, gives 2008.
int anoDoLayout(AnoLayout ano)
{
    return ano == AnoLayout::Atual ? 2009 : 2008;
}

namespace {

// One-letter aliases keep the kind column of the tables below short; a slot of -1 in a table marks
// a stretch that fills no descriptor.
constexpr TipoCampo N = TipoCampo::Numerico;
constexpr TipoCampo A = TipoCampo::Alfa;
constexpr TipoCampo D = TipoCampo::Data;
constexpr TipoCampo C = TipoCampo::Constante;
constexpr TipoCampo B = TipoCampo::Brancos;

// {slot, start, length, kind, label, store field, default or constant}
const SegmentoRegistro kRegistro0[] = {
    {0, 1, 6, N, "Sequencial", "", ""},
    {1, 7, 14, N, "CGC/CEI/CNPJ", "", ""},
    {2, 21, 2, N, "Prefixo", "", ""},
    {3, 23, 1, C, "Tipo", "", "0"},
    {4, 24, 1, C, "InReciboDefinitivo", "InReciboParaRespArquivo", "1"},
    {5, 25, 14, N, "CGC/CEI/CNPJResp", "CoCgcCeiResponsavel", ""},
    {6, 39, 1, N, "TipoInscricao", "InInscrResponsavel", ""},
    {7, 40, 40, A, "Nome/Firma/Razão Social", "NoResponsavelArquivo", ""},
    {8, 80, 40, A, "Endereco do Responsavel", "EdLogradouroRespArquivo", ""},
    {9, 120, 6, A, "Numero", "NuLogradouroRespArquivo", ""},
    {10, 126, 21, A, "Complemento", "TxComplementoRespArquivo", ""},
    {11, 147, 19, A, "Bairro", "NoBairroRespArquivo", ""},
    {12, 166, 8, N, "CEP", "CoCepRespArquivo", ""},
    {13, 174, 7, N, "Codigo do Municipio", "CoMunicipioRespArquivo", ""},
    {14, 181, 30, A, "Nome do Municipio", "NoMunicipioRespArquivo", ""},
    {15, 211, 2, A, "UF", "SgUfRespArquivo", ""},
    {16, 213, 2, N, "DDDTelefone", "NuFoneDDD", ""},
    {17, 215, 8, N, "NuTelefone", "NuFoneAssinante", ""},
    {18, 223, 1, C, "Indicador de Retificação", "InRetificacao", ""},
    {19, 224, 8, D, "Data de Retificação", "DaRetificacao", "00000000"},
    {20, 232, 8, D, "Data de geracao do arquivo", "DaGeracao", "00000000"},
    {21, 240, 45, A, "e-mail do responsavel", "TxEMailRespArquivo", ""},
    {22, 285, 52, A, "Nome do responsavel", "NoResponsavelDeclaracao", ""},
    {-1, 337, 20, B, "", "", ""},
    {-1, 357, 4, C, "", "", "0550"},
    {23, 361, 11, N, "CPF do responsavel", "CoCpfResponsavel", ""},
    {24, 372, 12, A, "Retifica o CREA", "CoCrea", "000000000000"},
    {25, 384, 8, D, "Data de Nascimento do Responsavel", "DaNascimentoRespArquivo", ""},
    {-1, 392, 5, C, "", "", ""},
    {-1, 397, 2, C, "", "", ""},
    {-1, 399, 152, B, "", "", ""},
};
// Slots 0-51 fill all 52 descriptors of TArquivoTukaTipoUm, but not in position order: slot 39
// (e-mail) sits at 219, between slots 14 and 15. The unslotted stretch at 281 names the same store
// field as slot 21 at 283, so that field covers 14 characters while the descriptor sees only the
// last 12. Slot 22's label is the year; registro1Anterior relabels it.
const SegmentoRegistro kRegistro1[] = {
    {0, 1, 6, N, "Sequencial", "", ""},
    {1, 7, 14, N, "CNPJ/CEI", "CoCgcCeiEstabelecimento", ""},
    {2, 21, 2, N, "Prefixo", "NuPrefixoEstabelecimento", ""},
    {3, 23, 1, C, "Tipo", "", "1"},
    {4, 24, 52, A, "Nome/Firma/Razão Social", "NoRazaoEstabelecimento", ""},
    {5, 76, 40, A, "Endereco", "EdEstabelecimento", ""},
    {6, 116, 6, A, "Numero", "NuEnderecoEstabelecimento", ""},
    {7, 122, 21, A, "Complemento", "TxComplemEstabelecimento", ""},
    {8, 143, 19, A, "Bairro", "NoBairroEstabelecimento", ""},
    {9, 162, 8, N, "CEP", "CoCepEstabelecimento", ""},
    {10, 170, 7, N, "Código do Município", "CoMunicipio", ""},
    {11, 177, 30, A, "Nome do Municipio", "NoMunicEstabelecimento", ""},
    {12, 207, 2, A, "Sigla da UF", "SgUf", ""},
    {13, 209, 2, N, "DDD do Telefone", "NuDDD", ""},
    {14, 211, 8, N, "Número do Telefone", "NuTelefone", ""},
    {39, 219, 45, A, "E-mail do Estabelecimento", "TxEmailEstabelecimento", ""},
    {15, 264, 7, N, "CNAE", "CoCnae2", ""},
    {16, 271, 4, N, "Natureza Jurídica", "CoNaturezaJuridica", ""},
    {17, 275, 2, N, "Número de Proprietarios", "NuProprietEstabelecimento", ""},
    {18, 277, 2, N, "Data Base", "MeDataBase", ""},
    {19, 279, 1, N, "Tipo de inscrição do estabelecimento", "InInscrEstabelecimento", ""},
    {20, 280, 1, C, "Tipo de TUKA", "InTukaNegEstabelecimento", ""},
    {-1, 281, 2, N, "", "CoCgcVinculado", ""},
    {21, 283, 12, N, "Matrícula CEI vinculada a uma inscrição CNPJ", "CoCgcVinculado", ""},
    {22, 295, 4, N, "2009", "AnBase", ""},
    {38, 299, 1, C, "Porte da Empresa", "InPorte", ""},
    {26, 300, 1, C, "Optante pelo Simples", "InOptanteSimples", ""},
    {23, 301, 1, C, "PAT", "InParticipaPAT", ""},
    {28, 302, 6, N, "Vinculos do PAT até 5 salarios minimos", "NuVinculoPATMenor5", "000000"},
    {29, 308, 6, N, "Vinculos do PAT acima de 5 salarios minimos", "NuVinculoPATMaior5", "000000"},
    {30, 314, 3, N, "% Empregados serviço próprio", "PoServicoProprio", "000"},
    {31, 317, 3, N, "% Empregados Administração Cozinha", "PoAdmCozinha", "000"},
    {32, 320, 3, N, "% Empregados Refeição Convenio", "PoRefeicaoConvenio", "000"},
    {33, 323, 3, N, "% Empregados Refeição Transportadora", "PoRefeicaoTransportadora", "000"},
    {34, 326, 3, N, "% Empregados Cesta Alimento", "PoCestaAlimento", "000"},
    {35, 329, 3, N, "% Empregados Alimentação Convenio", "PoAlimentacaoConvenio", "000"},
    {36, 332, 1, C, "Indicador Encerramento Atividade", "InEncerramentoAtividade", ""},
    {37, 333, 8, D, "Data Encerramento Atividade", "DaEncerramentoAtividade", "00000000"},
    {40, 341, 14, N, "CNPJ da entidade sindical patronal beneficiada pela contribuição associativa",
     "CoCNPJAssociativa", "00000000000000"},
    {41, 355, 9, N, "Valor global acumulado e repassado como contribuição associativa", "VaGlobalAssociativa",
     "000000000"},
    {42, 364, 14, N, "CNPJ da entidade sindical patronal beneficiada pela contribuição sindical",
     "CoCNPJSindical", "00000000000000"},
    {43, 378, 9, N, "Valor global acumulado e repassado como contribuição sindical", "VaGlobalSindical",
     "000000000"},
    {44, 387, 14, N,
     "CNPJ da entidade sindical patronal beneficiada pelas contribuições da negociação coletiva "
     "(assistencial)",
     "CoCNPJAssistencial", "00000000000000"},
    {45, 401, 9, N,
     "Valor global acumulado e repassado como contribuição prevista na negociação coletiva (assistencial)",
     "VaGlobalAssistencial", "000000000"},
    {46, 410, 14, N,
     "CNPJ da entidade sindical patronal beneficiada pelas contribuições da negociação coletiva "
     "(confederativa)",
     "CoCNPJConfederativa", "00000000000000"},
    {47, 424, 9, N,
     "Valor global acumulado e repassado como contribuição prevista na negociação coletiva (confederativa)",
     "VaGlobalConfederativa", "000000000"},
    {48, 433, 1, C, "Esteve em Atividade no ano base", "InAtividadeAnoBase", ""},
    {51, 434, 1, C, "Indicador Centralizada", "InCentralizada", "2"},
    {49, 435, 14, N, "CNPJ Centralizadora", "CoCNPJCentralizada", "00000000000000"},
    {50, 449, 1, C, "Indicador Sindicalizada", "InSindicalizada", "2"},
    {-1, 450, 89, B, "", "", ""},
    {27, 539, 12, A, "Reservado para informação de uso exclusivo da empresa", "TxUsoEstabelecimento", ""},
};
// Slots 0-86 fill all 87 descriptors of TArquivoTukaTipoDois, again not in position order: slot 86
// is at 294 and slot 40 is the last stretch at 539. This table serves both layout years unchanged.
const SegmentoRegistro kRegistro2[] = {
    {0, 1, 6, N, "Sequencial", "", ""},
    {1, 7, 14, N, "Inscricao", "CoCgcCeiEstabelecimento", ""},
    {2, 21, 2, N, "Prefixo", "NuPrefixoEstabelecimento", ""},
    {3, 23, 1, C, "Tipo", "", "2"},
    {4, 24, 11, N, "Código PIS/PASEP", "CoPisPasepEmpregado", ""},
    {5, 35, 52, A, "Nome do Empregado", "NoEmpregado", ""},
    {6, 87, 8, D, "Data de Nascimento(ddmmaaaa)", "DaNascimentoEmpregado", ""},
    {7, 95, 2, N, "Nacionalidade", "CoNacionalidade", ""},
    {8, 97, 4, N, "Ano de chegada no país (aaaa)", "AnChegadaEmpregado", ""},
    {9, 101, 2, N, "Grau de instrução", "CoInstrucao", ""},
    {10, 103, 11, N, "CPF", "CoCpfEmpregado", ""},
    {11, 114, 8, N, "Carteira de Trabalho(numero)", "NuCartTrabEmpregado", ""},
    {12, 122, 5, A, "Carteira de Trabalho(serie)", "SeCartTrabEmpregado", "00000"},
    {13, 127, 8, D, "Data de Admissão/Data de Transferência(ddmmaaaa)", "DaAdmissaoEmpregado", ""},
    {14, 135, 1, N, "Tipo de Admissão", "CoTipoAdmissao", ""},
    {15, 136, 9, N, "Salário Contratual(valor com centavos)", "VaSalContratualEmpregado", ""},
    {16, 145, 1, N, "Tipo de Salário Contratual", "CoTipoSalarioContratual", ""},
    {17, 146, 2, N, "Horas semanais", "HoSemanaisEmpregado", ""},
    {18, 148, 6, A, "CBO", "CoCbo", ""},
    {19, 154, 2, N, "Vínculo", "CoVinculo", ""},
    {20, 156, 2, N, "Código de desligamento", "CoCausaDesligamento", ""},
    {21, 158, 4, N, "Data do desligamento(ddmm)", "DaDesligamentoEmpregado", ""},
    {22, 162, 9, N, "Remuneracao JANEIRO(valor com centavos)", "VaJaneiroEmpregado", ""},
    {23, 171, 9, N, "Remuneracao FEVEREIRO(valor com centavos)", "VaFevereiroEmpregado", ""},
    {24, 180, 9, N, "Remuneracao MARÇO(valor com centavos)", "VaMarcoEmpregado", ""},
    {25, 189, 9, N, "Remuneracao ABRIL(valor com centavos)", "VaAbrilEmpregado", ""},
    {26, 198, 9, N, "Remuneracao MAIO(valor com centavos)", "VaMaioEmpregado", ""},
    {27, 207, 9, N, "Remuneracao JUNHO(valor com centavos)", "VaJunhoEmpregado", ""},
    {28, 216, 9, N, "Remuneracao JULHO(valor com centavos)", "VaJulhoEmpregado", ""},
    {29, 225, 9, N, "Remuneracao AGOSTO(valor com centavos)", "VaAgostoEmpregado", ""},
    {30, 234, 9, N, "Remuneracao SETEMBRO(valor com centavos)", "VaSetembroEmpregado", ""},
    {31, 243, 9, N, "Remuneracao OUTUBRO(valor com centavos)", "VaOutubroEmpregado", ""},
    {32, 252, 9, N, "Remuneracao NOVEMBRO(valor com centavos)", "VaNovembroEmpregado", ""},
    {33, 261, 9, N, "Remuneracao DEZEMBRO(valor com centavos)", "VaDezembroEmpregado", ""},
    {34, 270, 9, N, "Remuneracao 13o ADIANTAMENTO(valor com centavos)", "Va13AdiantamentoEmpregado", ""},
    {35, 279, 2, N, "Mês de pagamento 13o ADIANTAMENTO", "Me13AdiantamentoEmpregado", ""},
    {36, 281, 9, N, "Remuneracao 13o FINAL(valor com centavos)", "Va13ParcelaFinalEmpregado", ""},
    {37, 290, 2, N, "Mês de pagamento 13o FINAL", "Me13ParcelaFinalEmpregado", ""},
    {38, 292, 1, C, "Raça/Cor", "CoTipoRaca", "9"},
    {39, 293, 1, C, "Indicador Deficiente físico", "InDeficienteFisico", ""},
    {86, 294, 1, C, "Código de deficiência", "CoDeficienteFisico", "0"},
    {42, 295, 1, C, "Alvara", "InAlvaraEmpregado", ""},
    {41, 296, 9, N, "Aviso Previo Indenizado", "VaAvisoPrevioEmpregado", ""},
    {43, 305, 1, C, "Sexo", "InSexo", ""},
    {44, 306, 2, N, "Motivo Primeiro Afastamento", "CoMotivoPrimAfas", ""},
    {45, 308, 4, N, "Data Inicio Primeiro Afastamento", "DaInicioPrimeiroAfas", ""},
    {46, 312, 4, N, "Data Final Primeiro Afastamento", "DaFinalPrimeiroAfas", ""},
    {47, 316, 2, N, "Motivo Segundo Afastamento", "CoMotivoSeguAfas", ""},
    {48, 318, 4, N, "Data Inicio Segundo Afastamento", "DaInicioSegundoAfas", ""},
    {49, 322, 4, N, "Data Final Segundo Afastamento", "DaFinalSegundoAfas", ""},
    {50, 326, 2, N, "Motivo Terceiro Afastamento", "CoMotivoTercAfas", ""},
    {51, 328, 4, N, "Data Inicio Terceiro Afastamento", "DaInicioTerceiroAfas", ""},
    {52, 332, 4, N, "Data Final Terceiro Afastamento", "DaFinalTerceiroAfas", ""},
    {53, 336, 3, N, "Quant Dias Afastamento", "QtDiasAfas", ""},
    {54, 339, 8, N, "Valores  férias indenizadas.", "VaGlobalFerias", ""},
    {55, 347, 8, N, "Valor banco de horass.", "VaGlobalBcoHoras", ""},
    {56, 355, 2, N, "Quantitativo de competências(meses) banco de horas.", "QtCompBcoHoras", ""},
    {57, 357, 8, N, "Valor do dissidio coletivo.", "VaGlobalDissidio", ""},
    {58, 365, 2, N, "Quantitativo de competências(meses) do dissídio coletivo).", "QtCompDissidio", ""},
    {59, 367, 8, N, "Valores de outras gratificações.", "VaGlobalGratificacoes", ""},
    {60, 375, 2, N, "Quantitativo de competências(meses) outras.", "QtCompGratificacoes", ""},
    {61, 377, 8, N, "Valores da multa por rescisão de contrato de trabalho sem justa causa.",
     "VaGlobalMultas", ""},
    {62, 385, 14, N,
     "CNPJ da primeira entidade sindical de empregados beneficiada com a contribuição associativa.",
     "CoCnpjPrimAssociativa", "00000000000000"},
    {63, 399, 8, N, "Valor global acumulado no ano-base e repassado a título de contribuição associativa.",
     "VaGlobalPrimAssociativa", ""},
    {64, 407, 14, N,
     "CNPJ da segunda entidade sindical de empregados beneficiado com a contribuição associativa.",
     "CoCnpjSegAssociativa", "00000000000000"},
    {65, 421, 8, N, "Valor global acumulado no ano-base e repassado a título de contribuição associativa.",
     "VaGlobalSegAssociativa", "00000000"},
    {66, 429, 14, N, "CNPJ da entidade sindical de empregados beneficiado com a contribuição sindical.",
     "CoCnpjSindical", "00000000000000"},
    {67, 443, 8, N, "Valor global acumulado no ano-base e repassado a título de contribuição sindical.",
     "VaGlobalSindical", ""},
    {68, 451, 14, N,
     "CNPJ da entidade sindical de empregados beneficiada com a contribuição da negociação "
     "coletiva(assistencial).",
     "CoCnpjAssistencial", "00000000000000"},
    {69, 465, 8, N,
     "Valor global acumulado no ano-base e repassado a título de contribuição coletiva(assistencial).",
     "VaGlobalAssistencial", ""},
    {70, 473, 14, N,
     "CNPJ da entidade sindical de empregados beneficiada com a contribuição coletiva(confederativa).",
     "CoCnpjConfederativa", "00000000000000"},
    {71, 487, 8, N,
     "Valor global acumulado no ano-base e repassado a título de contribuição da negociação "
     "coletiva(confederativa).",
     "VaGlobalConfederativa", ""},
    {72, 495, 7, N, "Código do município onde o empregado esteja trabalhando ou prestando serviço",
     "CoMunicipioTrabalho", "0000000"},
    {73, 502, 3, N, "Horas extras Janeiro", "HoTrabalhadasJaneiro", "000"},
    {74, 505, 3, N, "Horas trabalhadas Fevereiro", "HoTrabalhadasFevereiro", "000"},
    {75, 508, 3, N, "Horas trabalhadas Março", "HoTrabalhadasMarco", "000"},
    {76, 511, 3, N, "Horas trabalhadas Abril", "HoTrabalhadasAbril", "000"},
    {77, 514, 3, N, "Horas trabalhadas Maio", "HoTrabalhadasMaio", "000"},
    {78, 517, 3, N, "Horas trabalhadas Junho", "HoTrabalhadasJunho", "000"},
    {79, 520, 3, N, "Horas trabalhadas Julho", "HoTrabalhadasJulho", "000"},
    {80, 523, 3, N, "Horas trabalhadas Agosto", "HoTrabalhadasAgosto", "000"},
    {81, 526, 3, N, "Horas trabalhadas Setembro", "HoTrabalhadasSetembro", "000"},
    {82, 529, 3, N, "Horas trabalhadas Outubro", "HoTrabalhadasOutubro", "000"},
    {83, 532, 3, N, "Horas trabalhadas Novembro", "HoTrabalhadasNovembro", "000"},
    {84, 535, 3, N, "Horas trabalhadas Dezembro", "HoTrabalhadasDezembro", "000"},
    {85, 538, 1, C, "Indicador Sindicalizada", "InSindicalizadoVinculo", ""},
    {40, 539, 12, A, "Reservado para informação de uso exclusivo da empresa", "TxUsoEmpregado", ""},
};
// Slot 6 is absent, so in TArquivoTukaTipoNove that descriptor is never filled and keeps start 0
// and length 0, which vazio() reports as empty. The 459 blanks at 60 bring the hash at 519 to end
// at position 550.
const SegmentoRegistro kRegistro9[] = {
    {0, 1, 6, N, "Sequencial", "", ""},
    {1, 7, 14, N, "Inscricao CNPJ/CEI do último", "", ""},
    {2, 21, 2, N, "Prefixo do último", "", ""},
    {3, 23, 1, C, "Tipo", "", "9"},
    {4, 24, 6, N, "Total de registros do tipo 1", "", ""},
    {5, 30, 6, N, "Total de registros do tipo 2", "", ""},
    {7, 36, 2, C, "Estatística", "", ""},
    {8, 38, 22, A, "Pesquisa", "NuRespostaPesquisa", ""},
    {-1, 60, 459, B, "", "", ""},
    {9, 519, 32, A, "Hashcode", "", ""},
};

// Record 1 of the previous year from position 341 on: the four contribution
// amounts are eight digits wide.
const SegmentoRegistro kRegistro1CaudaAnterior[] = {
    {40, 341, 14, N, "CNPJ da entidade sindical patronal beneficiada pela contribuição associativa",
     "CoCNPJAssociativa", "00000000000000"},
    {41, 355, 8, N, "Valor global acumulado e repassado como contribuição associativa", "VaGlobalAssociativa",
     "00000000"},
    {42, 363, 14, N, "CNPJ da entidade sindical patronal beneficiada pela contribuição sindical",
     "CoCNPJSindical", "00000000000000"},
    {43, 377, 8, N, "Valor global acumulado e repassado como contribuição sindical", "VaGlobalSindical",
     "00000000"},
    {44, 385, 14, N,
     "CNPJ da entidade sindical patronal beneficiada pelas contribuições da negociação coletiva "
     "(assistencial)",
     "CoCNPJAssistencial", "00000000000000"},
    {45, 399, 8, N,
     "Valor global acumulado e repassado como contribuição prevista na negociação coletiva (assistencial)",
     "VaGlobalAssistencial", "00000000"},
    {46, 407, 14, N,
     "CNPJ da entidade sindical patronal beneficiada pelas contribuições da negociação coletiva "
     "(confederativa)",
     "CoCNPJConfederativa", "00000000000000"},
    {47, 421, 8, N,
     "Valor global acumulado e repassado como contribuição prevista na negociação coletiva (confederativa)",
     "VaGlobalConfederativa", "00000000"},
    {48, 429, 1, C, "Esteve em Atividade no ano base", "InAtividadeAnoBase", ""},
    {51, 430, 1, C, "Indicador Centralizada", "InCentralizada", "2"},
    {49, 431, 14, N, "CNPJ Centralizadora", "CoCNPJCentralizada", "00000000000000"},
    {50, 445, 1, C, "Indicador Sindicalizada", "InSindicalizada", "2"},
    {-1, 446, 93, B, "", "", ""},
    {27, 539, 12, A, "Reservado para informação de uso exclusivo da empresa", "TxUsoEstabelecimento", ""},
};

// K is deduced from the array bound, so the vector always holds every row of the table it is
// given.
template <std::size_t K>
std::vector<SegmentoRegistro> lista(const SegmentoRegistro (&t)[K])
{
    return std::vector<SegmentoRegistro>(t, t + K);
}

// Same positions as the current record 0, but the eight characters at 384 become an unslotted
// blank stretch. Because preenche skips slot -1, loading the previous year leaves slot 25 of
// tipoZero as it was: a LayoutArquivo first loaded as Atual and then as Anterior still holds the
// birth-date descriptor there.
std::vector<SegmentoRegistro> registro0Anterior()
{
    auto r = lista(kRegistro0);
    for (auto& s : r)
        if (s.slot == 25)  // the previous year does not describe the birth date
            s = {-1, s.inicio, s.tamanho, B, "", "", ""};
    return r;
}

// Keeps every current segment that starts before 341, which ends with slot 37 covering 333-340,
// and then appends the previous-year tail from 341. The result stays in position order and still
// ends at 550, because the tail's four amounts are one digit narrower and its blank stretch is
// four longer (93 instead of 89).
std::vector<SegmentoRegistro> registro1Anterior()
{
    std::vector<SegmentoRegistro> r;
    for (const auto& s : kRegistro1)
        if (s.inicio < 341)
            r.push_back(s);
    // The copies are edited after the first loop, so the static kRegistro1 keeps its own label.
    for (auto& s : r)
        if (s.slot == 22)
            s.rotulo = "2008";
    for (const auto& s : kRegistro1CaudaAnterior)
        r.push_back(s);
    return r;
}

// Copies only label, start, length and kind. The store field and the default stay in the segment
// tables, and a slot outside the set's size throws std::out_of_range from operator[].
void preenche(TArquivoTuka& conjunto, const std::vector<SegmentoRegistro>& segs)
{
    for (const auto& s : segs) {
        if (s.slot < 0)
            continue;
        auto& d = conjunto[s.slot];
        d.rotulo = s.rotulo;
        d.inicio = s.inicio;
        d.tamanho = s.tamanho;
        d.tipo = s.tipo;
    }
}

}  // namespace

// The six vectors are function-local statics, built once on the first call and shared by every
// later one, so the returned references stay valid for the rest of the program. Records 2 and 9
// have a single layout for both years.
const std::vector<SegmentoRegistro>& segmentos(char tipoRegistro, AnoLayout ano)
{
    static const std::vector<SegmentoRegistro> r0 = lista(kRegistro0), r0a = registro0Anterior(),
                                               r1 = lista(kRegistro1), r1a = registro1Anterior(),
                                               r2 = lista(kRegistro2), r9 = lista(kRegistro9);
    const bool atual = ano == AnoLayout::Atual;
    switch (tipoRegistro) {
    case '0': return atual ? r0 : r0a;
    case '1': return atual ? r1 : r1a;
    case '2': return r2;
    case '9': return r9;
    }
    // Reached only for a type other than '0', '1', '2' or '9'; the offending character is appended
    // to the message.
    throw std::invalid_argument(std::string("tipo de registro desconhecido: ") + tipoRegistro);
}

// Fills the four sets in the fixed order 0, 1, 2, 9, taking the year's segments each time, and
// records the year so ano() reflects the last load.
void LayoutArquivo::carrega(AnoLayout ano)
{
    ano_ = ano;
    // Record length without the CR LF terminator, that is, 550 rather than 552.
    tamanhoRegistro_ = TamanhoRegistro;
    preenche(tipoZero, segmentos('0', ano));
    preenche(tipoUm, segmentos('1', ano));
    preenche(tipoDois, segmentos('2', ano));
    preenche(tipoNove, segmentos('9', ano));
}

// Unlike segmentos, an unknown type gives nullptr rather than throwing. The pointer is to a
// member, so it is valid only while this LayoutArquivo lives.
const TArquivoTuka* LayoutArquivo::conjunto(char tipoRegistro) const
{
    switch (tipoRegistro) {
    case '0': return &tipoZero;
    case '1': return &tipoUm;
    case '2': return &tipoDois;
    case '9': return &tipoNove;
    }
    return nullptr;
}

std::string extraiCampo(std::string_view registro, const TArquivo& d)
{
    // Rejects a non-positive start or length, a length over 256 and a field reaching past 65536.
    // An empty descriptor (start 0) therefore always yields an empty string.
    if (d.inicio <= 0 || d.tamanho <= 0 || d.tamanho > 256 || d.inicio + d.tamanho > 65536)
        return {};
    // Descriptors are 1-based, so position 1 is index 0.
    const std::size_t ini = std::size_t(d.inicio - 1);
    // A start past the end of a short record gives an empty string instead of letting substr
    // throw.
    if (ini >= registro.size())
        return {};
    // substr clamps to what is left. For example, with a 300-character record and a descriptor at
    // 295 of length 9, index 294 yields the 6 characters at positions 295-300.
    return std::string(registro.substr(ini, std::size_t(d.tamanho)));
}

// A negative length, or text shorter than the length, gives false. A length of 0 gives true for
// any text, including an empty one. Characters after the first `tamanho` are not looked at.
bool ehNumerico(std::string_view texto, int tamanho)
{
    if (tamanho < 0 || texto.size() < std::size_t(tamanho))
        return false;
    for (int i = 0; i < tamanho; ++i)
        if (texto[i] < '0' || texto[i] > '9')
            return false;
    return true;
}

// The field's width comes from the store table's definition. The value's length is measured with
// cp1252::caracteres, so both the check and the padding count characters, not bytes.
std::string gravaCampo(const Registro& linha, std::string_view campo)
{
    const auto& def = linha.tabela().campo(campo);
    const std::string& valor = linha[campo];
    const std::size_t n = cp1252::caracteres(valor);
    // A width of 0 turns off the length check, and the padding below then adds nothing. A value
    // exactly as long as the width passes and gets no blanks.
    if (def.largura > 0 && n > std::size_t(def.largura))
        throw std::length_error("campo " + def.nome + " mais longo que " + std::to_string(def.largura) +
                                " caracteres: \"" + valor + "\"");
    // The padding uses n, counted before Maiusculas. For instance, with width 6 and n of 4, two
    // blanks are appended to the capitalised text.
    std::string r = Maiusculas(valor);
    if (std::size_t(def.largura) > n)
        r.append(std::size_t(def.largura) - n, ' ');
    return r;
}

}  // namespace orvela
