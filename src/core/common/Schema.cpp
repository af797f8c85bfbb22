/*
 * Builds the program's one schema: the declaration tables, the reference tables delivered with the
 * program and the scratch tables, each with its fields, widths and indexes. Field lists are
 * whitespace-separated Name:width strings read by campos, and keys are semicolon-separated lists
 * read by lista. tab and adiciona register each table in tabelas_ and record its position under
 * the lower-cased name. Every later lookup of a table or field lower-cases the name first, so
 * names match without regard to ASCII case. instancia builds the schema once and hands out the
 * same const object.
 */
#include "core/common/Schema.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace orvela {

std::string minusculas(std::string_view s)
{
    std::string r(s);
    // Bytes go through unsigned char so that values above 127 are not passed to std::tolower as
    // negatives. Letters are lowered byte by byte, per the current C locale.
    std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return std::tolower(c); });
    return r;
}

const char* nomeEsquema(Banco b)
{
    switch (b) {
    case Banco::Declaracao: return "main";
    case Banco::Referencia: return "ref";
    case Banco::Trabalho: return "te";
    }
    // Reached only for a value outside the three enumerators.
    return "main";
}

int Tabela::posicao(std::string_view campo) const
{
    // E.g. "cocbo" and "COCBO" give the same position; an unknown name gives -1.
    auto it = porNome_.find(minusculas(campo));
    return it == porNome_.end() ? -1 : it->second;
}

const Campo& Tabela::campo(std::string_view nome) const
{
    // Same lookup as posicao, but an unknown field throws std::out_of_range naming the field and
    // the table.
    int p = posicao(nome);
    if (p < 0)
        throw std::out_of_range("campo inexistente: " + std::string(nome) + " em " + this->nome);
    return campos[p];
}

std::vector<int> Tabela::chave() const
{
    // Only the first primary index is used. For BD8Emp, the key
    // AnBase;CoCgcCeiEstabelecimento;NuPrefixoEstabelecimento gives {0, 1, 2}. For TbUf, the key
    // CoUF;SgUF still resolves to {0, 1} despite its case. A table without a primary index, such
    // as BD8Resp, gives an empty vector.
    std::vector<int> r;
    for (const auto& i : indices)
        if (i.primario) {
            for (const auto& c : i.campos)
                r.push_back(posicao(c));
            break;
        }
    return r;
}

namespace {

// "Nome:14 Outro:L" -> fields; L marks a logical field.
std::vector<Campo> campos(const char* colunas)
{
    std::vector<Campo> r;
    std::istringstream in(colunas);
    std::string tok;
    // Each token splits at its first ':'. "L" after the colon marks a logical field and leaves the
    // width untouched; any other text is read by std::stoi, so "CoCep:5 InFaixa:1" gives widths 5
    // and 1. A token without ':' hands the whole token to std::stoi, which throws
    // std::invalid_argument for a plain name.
    while (in >> tok) {
        auto p = tok.find(':');
        Campo c;
        c.nome = tok.substr(0, p);
        std::string w = tok.substr(p + 1);
        if (w == "L")
            c.logico = true;
        else
            c.largura = std::stoi(w);
        r.push_back(std::move(c));
    }
    return r;
}

std::vector<std::string> lista(const char* s)
{
    std::vector<std::string> r;
    std::string cur;
    // Empty pieces between separators are kept, but a trailing one is dropped: "A;;B;" gives A, an
    // empty piece and B.
    for (const char* p = s; *p; ++p) {
        if (*p == ';') {
            r.push_back(cur);
            cur.clear();
        } else
            cur += *p;
    }
    if (!cur.empty())
        r.push_back(cur);
    return r;
}

Indice primario(const char* arquivo, const char* chave)
{
    // Every primary index built here is named Main and carries the key fields in the order
    // written.
    return Indice{arquivo, "Main", lista(chave), true, false};
}

// The order of the fields here is the table's field order, which Registro's values and
// Tabela::posicao follow.
const char* kResp =
    "CoCgcCeiResponsavel:14 InInscrResponsavel:1 NoResponsavelArquivo:40 EdLogradouroRespArquivo:40 "
    "NuLogradouroRespArquivo:6 TxComplementoRespArquivo:21 NoBairroRespArquivo:19 CoCepRespArquivo:8 "
    "CoMunicipioRespArquivo:7 NoMunicipioRespArquivo:30 SgUfRespArquivo:2 NuFoneDDD:2 NuFoneAssinante:8 "
    "TxEMailRespArquivo:45 InReciboParaRespArquivo:L InRetificacao:L DaRetificacao:8 InAntecipacao:L "
    "DaGeracao:8 InDicasSemEmpregados:L InDicas:L NuRespostaPesquisa:22 HoSenha:6 "
    "NoResponsavelDeclaracao:52 CoCpfResponsavel:11 CoCrea:12 DaNascimentoRespArquivo:8";

const char* kEmp =
    "AnBase:4 CoCgcCeiEstabelecimento:14 NuPrefixoEstabelecimento:2 CoCgcVinculado:14 "
    "NoRazaoEstabelecimento:52 EdEstabelecimento:40 NuEnderecoEstabelecimento:6 TxComplemEstabelecimento:21 "
    "NoBairroEstabelecimento:19 CoCepEstabelecimento:8 CoMunicipio:7 NoMunicEstabelecimento:30 SgUf:2 "
    "NuDDD:2 NuTelefone:8 CoCnae:5 CoNaturezaJuridica:4 NuProprietEstabelecimento:2 MeDataBase:2 "
    "InInscrEstabelecimento:1 InTukaNegEstabelecimento:1 TxUsoEstabelecimento:12 "
    "NuVinculosEstabelecimento:6 NuEstrangeirosEstabelec:5 InOpcaoAberta:1 NuSequencialRegistro:6 "
    "InPorte:1 InOptanteSimples:1 InEncerramentoAtividade:1 DaEncerramentoAtividade:8 InAvisoCnae:L "
    "InParticipaPAT:1 NuVinculoPatMaior5:6 NuVinculoPatMenor5:6 PoAdmCozinha:3 PoServicoProprio:3 "
    "PoRefeicaoConvenio:3 PoRefeicaoTransportadora:3 PoCestaAlimento:3 PoAlimentacaoConvenio:3 "
    "TxEmailEstabelecimento:45 CoCNPJAssociativa:14 VaGlobalAssociativa:9 CoCNPJSindical:14 "
    "VaGlobalSindical:9 CoCNPJAssistencial:14 VaGlobalAssistencial:9 CoCNPJConfederativa:14 "
    "VaGlobalConfederativa:9 InAtividadeAnoBase:1 InSindicalizada:1 CoCNPJCentralizada:14 CoCnae2:7 "
    "InCentralizada:1 TxtCnae:200 TxtNatJur:200";

const char* kVinc =
    "AnBase:4 CoCgcCeiEstabelecimento:14 NuPrefixoEstabelecimento:2 CoPisPasepEmpregado:11 "
    "DaAdmissaoEmpregado:8 NoEmpregado:52 NuSequencialRegistro:6 CoCgcVinculado:14 InInscrEstabelecimento:1 "
    "DaDesligamentoEmpregado:4 CoCbo:6 DaNascimentoEmpregado:8 CoNacionalidade:2 AnChegadaEmpregado:4 "
    "CoInstrucao:2 NuCartTrabEmpregado:8 CoCpfEmpregado:11 CoTipoAdmissao:1 VaSalContratualEmpregado:9 "
    "CoTipoSalarioContratual:1 HoSemanaisEmpregado:2 CoVinculo:2 CoCausaDesligamento:2 "
    "VaJaneiroEmpregado:9 VaFevereiroEmpregado:9 VaMarcoEmpregado:9 VaAbrilEmpregado:9 VaMaioEmpregado:9 "
    "VaJunhoEmpregado:9 VaJulhoEmpregado:9 VaAgostoEmpregado:9 VaSetembroEmpregado:9 VaOutubroEmpregado:9 "
    "VaNovembroEmpregado:9 VaDezembroEmpregado:9 Me13AdiantamentoEmpregado:2 Va13AdiantamentoEmpregado:9 "
    "Me13ParcelaFinalEmpregado:2 Va13ParcelaFinalEmpregado:9 TxUsoEmpregado:12 CoTipoRaca:1 "
    "InDeficienteFisico:1 VaAvisoPrevioEmpregado:9 InAlvaraEmpregado:1 InSexo:1 CoMotivoPrimAfas:2 "
    "DaInicioprimeiroAfas:4 DaFinalPrimeiroAfas:4 CoMotivoSeguAfas:2 DaInicioSegundoAfas:4 "
    "DaFinalSegundoAfas:4 CoMotivoTercAfas:2 DaInicioTerceiroAfas:4 DaFinalTerceiroAfas:4 QtDiasAfas:3 "
    "CoMotivoAfastamento:2 CoCNPJSindical:14 VaGlobalSindical:8 CoCNPJPrimAssociativa:14 "
    "VaGlobalPrimAssociativa:8 CoCNPJSegAssociativa:14 VaGlobalSegAssociativa:8 CoCNPJAssistencial:14 "
    "VaGlobalAssistencial:8 CoCNPJConfederativa:14 VaGlobalConfederativa:8 VaGlobalFerias:8 "
    "VaGlobalMultas:8 VaGlobalBcoHoras:8 QtCompBcoHoras:2 VaGlobalDissidio:8 QtCompDissidio:2 "
    "VaGlobalGratificacoes:8 QtCompGratificacoes:2 CoMunicipioTrabalho:7 NoMunicipioTrabalho:40 "
    "SgUfTrabalho:2 HoTrabalhadasJaneiro:3 HoTrabalhadasFevereiro:3 HoTrabalhadasMarco:3 "
    "HoTrabalhadasAbril:3 HoTrabalhadasMaio:3 HoTrabalhadasJunho:3 HoTrabalhadasJulho:3 "
    "HoTrabalhadasAgosto:3 HoTrabalhadasSetembro:3 HoTrabalhadasOutubro:3 HoTrabalhadasNovembro:3 "
    "HoTrabalhadasDezembro:3 SeCartTrabEmpregado:5 CoDeficienteFisico:1 InSindicalizadoVinculo:1 "
    "TxtCBO:100 TxtVinculo:100 TxtAdmisao:100 TxtRaca:100 TxtDesligamento:100 TxtInstrucao:100 "
    "TxtSalario:10 TxtNacionalidade:30";

// The BD8Vinc primary key: eleven kVinc fields, from AnBase to CoCbo.
const char* kChaveVinc =
    "AnBase;CoCgcCeiEstabelecimento;NuPrefixoEstabelecimento;CoPisPasepEmpregado;DaAdmissaoEmpregado;"
    "NoEmpregado;NuSequencialRegistro;CoCgcVinculado;InInscrEstabelecimento;DaDesligamentoEmpregado;CoCbo";

}  // namespace

Tabela Esquema::copia(const Tabela& modelo, std::string nome, Banco banco)
{
    Tabela t;
    t.nome = std::move(nome);
    t.banco = banco;
    t.campos = modelo.campos;
    for (auto ind : modelo.indices) {
        auto ponto = ind.arquivo.find('.');
        // Index files are renamed after the new table, keeping the model's extension: BD8EMP.PX on
        // te8Emp becomes te8Emp.PX. A file name without a dot gets .PX.
        ind.arquivo = t.nome + (ponto == std::string::npos ? ".PX" : ind.arquivo.substr(ponto));
        t.indices.push_back(std::move(ind));
    }
    // Field positions are mapped by lower-cased name, as adiciona also does when the copy is
    // registered.
    for (size_t i = 0; i < t.campos.size(); ++i)
        t.porNome_[minusculas(t.campos[i].nome)] = int(i);
    return t;
}

void Esquema::adiciona(Tabela t)
{
    // A later field or table whose lower-cased name repeats an earlier one takes over the map
    // entry, while the earlier one stays in its vector.
    for (size_t i = 0; i < t.campos.size(); ++i)
        t.porNome_[minusculas(t.campos[i].nome)] = int(i);
    // The position recorded is the slot the table is about to occupy.
    porNome_[minusculas(t.nome)] = int(tabelas_.size());
    tabelas_.push_back(std::move(t));
}

Esquema::Esquema()
{
    using B = Banco;
    // Parses the field string and registers the table. With no indexes given, the table has none,
    // as with BD8Resp and tbUfCep.
    auto tab = [&](const char* nome, B banco, const char* colunas, std::vector<Indice> ind = {}) {
        Tabela t;
        t.nome = nome;
        t.banco = banco;
        t.campos = campos(colunas);
        t.indices = std::move(ind);
        adiciona(std::move(t));
    };

    // Declarations.
    tab("BD8Resp", B::Declaracao, kResp);
    tab("BD8Emp", B::Declaracao, kEmp,
        {primario("BD8EMP.PX", "AnBase;CoCgcCeiEstabelecimento;NuPrefixoEstabelecimento")});
    tab("BD8Vinc", B::Declaracao, kVinc, {primario("BD8VINC.PX", kChaveVinc)});

    // Reference tables delivered with the program.
    tab("tb8MUNIC", B::Referencia, "CoMunicipio:7 NoMunicipio:40 CoCep:5 InFaixa:1",
        {primario("TB8MUNIC.PX", "CoMunicipio")});
    // Besides the primary key, TbUf has the non-primary index TBUF.XG0, named ISgUf, on SgUF.
    tab("TbUf", B::Referencia, "CoUf:2 SgUf:2 NoUf:19",
        {primario("TBUF.PX", "CoUF;SgUF"), Indice{"TBUF.XG0", "ISgUf", {"SgUF"}, false, true}});
    tab("tbUfCep", B::Referencia, "CoUf:2 IdUf:1 CoCepInicial:5 CoCepFinal:5");
    tab("tb8FXCEP", B::Referencia,
        "CoMunicipio:7 CoCep1Inicial:5 CoCep1Final:5 CoCep2Inicial:5 CoCep2Final:5",
        {primario("TB8FXCEP.PX", "CoMunicipio")});
    // Key names such as CoCNAE need not match the field's case, because posicao resolves them
    // without regard to case.
    tab("tb8Cnae", B::Referencia, "CoCnae:7 NoCnae:200", {primario("TB8CNAE.PX", "CoCNAE")});
    tab("tb8NATJU", B::Referencia, "CoNaturezaJuridica:4 NoNaturezaJuridica:100",
        {primario("TB8NATJU.PX", "CoNaturezaJuridica")});
    tab("tb8NACIO", B::Referencia, "CoNacionalidade:2 NoNacionalidade:30",
        {primario("TB8NACIO.PX", "CoNacionalidade")});
    tab("tb8MSG", B::Referencia, "NuMensagem:4 TpMensagem:5 TxMensagem:200",
        {primario("TB8MSG.PX", "NuMensagem")});
    tab("tb8INSTR", B::Referencia, "CoInstrucao:2 NoInstrucao:150", {primario("TB8INSTR.PX", "CoInstrucao")});
    tab("tb8TPADM", B::Referencia, "CoTipoAdmissao:1 NoTipoAdmissao:190",
        {primario("TB8TPADM.PX", "CoTipoAdmissao")});
    tab("Tb8raca", B::Referencia, "CoRaca:1 NoRaca:160", {primario("TB8RACA.PX", "CoRaca")});
    tab("tb8cbo", B::Referencia, "CoCbo:6 NoCbo:200 InCriticaAna:L InCriticaCbo:L",
        {primario("TB8CBO.PX", "CoCbo")});
    tab("tb8vinc", B::Referencia, "CoVinculo:2 NoVinculo:150", {primario("TB8VINC.PX", "CoVinculo")});
    tab("tb8DESL", B::Referencia, "CoCausaDesligamento:2 NoCausaDesligamento:190",
        {primario("TB8DESL.PX", "CoCausaDesligamento")});
    tab("tb8TPSAL", B::Referencia, "CoTipoSalarioContratual:1 NoTipoSalarioContratual:10",
        {primario("TB8TPSAL.PX", "CoTipoSalarioContratual")});
    tab("tb8Afast", B::Referencia, "CoAfastamento:2 NoAfastamento:50",
        {primario("TB8AFAST.PX", "CoAfastamento")});
    tab("tbDefi", B::Referencia, "CoTipoDeficiencia:1 NoTipoDeficiencia:50",
        {primario("tbDefi.PX", "CoTipoDeficiencia")});
    tab("tbSindic", B::Referencia, "CoCnpjCentrSindical:14",
        {primario("tbSindic.PX", "CoCnpjCentrSindical")});
    tab("tbEmpreg", B::Referencia, "CoCnpjEmpregador:14", {primario("tbEmpreg.PX", "CoCnpjEmpregador")});
    tab("tbTrab", B::Referencia, "CoCnpjTrabalhadores:14", {primario("tbTrab.PX", "CoCnpjTrabalhadores")});
    tab("PISINDEV", B::Referencia, "CoPisPasep:11 NoEmpregado:73", {primario("PISINDEV.PX", "CoPisPasep")});
    tab("TB8BASE", B::Referencia, "MeDataBase:2 NoMes:20", {primario("TB8BASE.PX", "MeDataBase")});

    // Scratch and protocol tables, made and dropped by the runs that use them.
    adiciona(copia(tabela("BD8Resp"), "te8Resp", B::Trabalho));
    // Copies must come after their models: tabela looks a model up among the tables added so far
    // and throws std::out_of_range for a name not yet there.
    adiciona(copia(tabela("BD8Emp"), "te8Emp", B::Trabalho));
    adiciona(copia(tabela("BD8Vinc"), "te8Vinc", B::Trabalho));
    // Like the other scratch tables from here on, te8ProID is built with no index.
    tab("te8ProID", B::Trabalho,
        "NuDisquete:2 AnBase:4 CoCgcCeiEstabelecimento:14 NuPrefixoEstabelecimento:2 "
        "InInscrEstabelecimento:1 "
        "NoRazaoEstabelecimento:52 EdEstabelecimento:40 NuEnderecoEstabelecimento:6 "
        "TxComplemEstabelecimento:21 "
        "NoBairroEstabelecimento:19 CoCepEstabelecimento:8 CoMunicipio:7 NoMunicEstabelecimento:30 SgUf:2 "
        "NuDDD:2 NuTelefone:8 TxEMailEstabelecimento:45 CoCgcCeiResponsavel:14 InInscrResponsavel:1 "
        "NoResponsavelArquivo:40 EdLogradouroRespArquivo:40 NuLogradouroRespArquivo:6 "
        "TxComplementoRespArquivo:21 NoBairroRespArquivo:19 CoCepRespArquivo:8 CoMunicipioRespArquivo:7 "
        "NoMunicipioRespArquivo:30 SgUfRespArquivo:2 NuFoneDDD:2 NuFoneAssinante:8 TxEMailRespArquivo:45 "
        "InReciboParaRespArquivo:L InRetificacao:L DaGeracao:8 HoSenha:6 NuEstabelecimentos:6 NuVinculos:6 "
        "InEncerramentoAtividade:1 DaEncerramentoAtividade:8");
    tab("te8ProES", B::Trabalho,
        "NuDisquete:2 CoCgcCeiEstabelecimento:14 NuPrefixoEstabelecimento:2 CoCgcVinculado:14 "
        "InInscrEstabelecimento:1 NoRazaoEstabelecimento:52 NuVinculosEstabelecimento:6 "
        "DaEncerramentoAtividade:8");
    tab("te8errwa", B::Trabalho,
        "errwar:3 inscricao:14 tipoinscricao:1 prefixo:2 tiporegistro:1 retorno:4 razaosocial:52 "
        "copispasep:11 noempregado:52 DaAdmissao:8 usoempresa:12 lbl:4 Conteudo:52 Sequencial:6 "
        "CoCgcVinculado:14");
    tab("te8stru", B::Trabalho,
        "AnBase:4 CoMsg:4 Sequencia:6 InscricaoPrefixo:16 TipoCampo:1 PosicaoInicial:3 Conteudo:20");
    tab("te8Imp", B::Trabalho,
        "AnBase:4 CoCgcCeiEstabelecimento:14 NuPrefixoEstabelecimento:2 CoCgcVinculado:14 "
        "InInscrEstabelecimento:1 NuVinculosEstabelecimento:6 NuTotalDesligados:6 NuTotalDuplicados:6 "
        "NuTotalImportados:6 CoImp:4 Seq:3");

    // Lists all twenty-five declaration and reference tables and none of the scratch tables. The
    // order is not that of registration.
    obrigatorias_ = {"BD8Emp",   "BD8Vinc",  "BD8Resp",  "TB8BASE",  "tb8cbo",   "tb8Cnae",  "tb8DESL",
                     "tb8FXCEP", "tb8INSTR", "tb8MSG",   "tb8MUNIC", "tb8NACIO", "Tb8raca",  "tb8TPADM",
                     "tb8TPSAL", "TbUf",     "tbUfCep",  "tb8vinc",  "tb8Afast", "tbEmpreg", "tbSindic",
                     "tbTrab",   "PISINDEV", "tb8NATJU", "tbDefi"};
}

const Esquema& Esquema::instancia()
{
    // A function-local static is initialized once, on the first call, and C++ serializes that
    // initialization across threads that arrive at the same time.
    static const Esquema e;
    return e;
}

const Tabela* Esquema::procura(std::string_view nome) const
{
    // Returns nullptr for an unknown name, so it suits callers that may meet one; tabela throws
    // instead. The pointer addresses the element inside tabelas_.
    auto it = porNome_.find(minusculas(nome));
    return it == porNome_.end() ? nullptr : &tabelas_[it->second];
}

const Tabela& Esquema::tabela(std::string_view nome) const
{
    if (auto t = procura(nome))
        return *t;
    // The message names the table as the caller spelled it.
    throw std::out_of_range("tabela inexistente: " + std::string(nome));
}

std::vector<const Indice*> Esquema::indicesVerificados() const
{
    // Same order as the start-up list: declarations first, then reference tables.
    static const char* ordem[] = {"BD8EMP.PX",   "BD8VINC.PX",  "TB8BASE.PX",  "TB8CBO.PX",   "TB8CNAE.PX",
                                  "TB8DESL.PX",  "TB8FXCEP.PX", "TB8INSTR.PX", "TB8MSG.PX",   "TB8MUNIC.PX",
                                  "TB8NACIO.PX", "TB8RACA.PX",  "TB8TPADM.PX", "TB8TPSAL.PX", "TBUF.PX",
                                  "TBUF.XG0",    "TB8VINC.PX",  "TB8NATJU.PX", "TB8AFAST.PX", "tbEmpreg.PX",
                                  "tbSindic.PX", "tbTrab.PX",   "tbDefi.PX",   "PISINDEV.PX"};
    // Matches are exact and case-sensitive, unlike table lookup, so each entry must spell the file
    // as declared (TB8RACA.PX for Tb8raca, tbDefi.PX for tbDefi). The result follows this list,
    // not the table order. It holds all twenty-four indexes of the declaration and reference
    // tables, once each. The scratch copies, named te8Emp.PX and te8Vinc.PX, never match.
    std::vector<const Indice*> r;
    for (const char* arq : ordem)
        for (const auto& t : tabelas_)
            for (const auto& i : t.indices)
                if (i.arquivo == arq)
                    r.push_back(&i);
    return r;
}

}  // namespace orvela
