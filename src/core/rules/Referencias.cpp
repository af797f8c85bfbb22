/*
 * Keeps the reference tables in memory, loading each one from a FonteTabelas store the first time
 * a look-up touches it. kInfo maps each TabelaRef to its store table and column names. carrega
 * reads those columns into the shared Dados maps: a key-to-description map for every table, plus
 * extra maps for municipalities, CBO flags and state abbreviations filled in the same pass. CEP
 * ranges come from two other tables through carregaFaixas. Every define method triggers the same
 * loading first, so hand-added rows join the store's rows and no later look-up reloads over them.
 */
#include "core/rules/Referencias.h"

#include "core/common/Maiusculas.h"
#include "core/rules/Primitivas.h"

namespace orvela {

namespace {

// One row of kInfo: the store table, its key column and its description column. A null description
// makes carrega read the key column twice and store an empty description.
struct InfoTabela {
    const char* tabela;
    const char* chave;
    const char* descricao;  // may be null
};

// Indexed by the numeric value of TabelaRef, so rows must stay in the enum's order; the
// static_assert below checks only the count.
constexpr InfoTabela kInfo[] = {
    {"tb8MUNIC", "CoMunicipio", "NoMunicipio"},
    {"TbUf", "CoUf", "SgUf"},
    {"tb8Cnae", "CoCnae", "NoCnae"},
    {"tb8NATJU", "CoNaturezaJuridica", "NoNaturezaJuridica"},
    {"tb8NACIO", "CoNacionalidade", "NoNacionalidade"},
    {"tb8INSTR", "CoInstrucao", "NoInstrucao"},
    {"tb8TPADM", "CoTipoAdmissao", "NoTipoAdmissao"},
    {"tb8TPSAL", "CoTipoSalarioContratual", "NoTipoSalarioContratual"},
    {"tb8vinc", "CoVinculo", "NoVinculo"},
    {"tb8DESL", "CoCausaDesligamento", "NoCausaDesligamento"},
    {"tb8cbo", "CoCbo", "NoCbo"},
    {"Tb8raca", "CoRaca", "NoRaca"},
    {"tbDefi", "CoTipoDeficiencia", "NoTipoDeficiencia"},
    {"tb8Afast", "CoAfastamento", "NoAfastamento"},
    {"TB8BASE", "MeDataBase", "NoMes"},
    {"tbTrab", "CoCnpjTrabalhadores", nullptr},
    {"tbEmpreg", "CoCnpjEmpregador", nullptr},
    {"tbSindic", "CoCnpjCentrSindical", nullptr},
    {"PISINDEV", "CoPisPasep", "NoEmpregado"},
};
static_assert(std::size(kInfo) == std::size_t(TabelaRef::Quantidade));

// Keys and descriptions are compared without trailing blanks, as the store keeps them.
std::string semBrancosFinais(std::string s)
{
    // Only spaces are stripped, and only at the end; leading blanks stay, so "  12" and "12"
    // remain different keys.
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

// Heterogeneous look-up: a string_view key finds a std::string entry without a copy.
struct HashTexto {
    using is_transparent = void;
    // is_transparent together with std::equal_to<> lets find() take a string_view. Hashing both a
    // std::string key and a view as string_view gives equal hashes for equal texts, which the
    // look-up needs.
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
template <class V>
using MapaTexto = std::unordered_map<std::string, V, HashTexto, std::equal_to<>>;

}  // namespace

// Reads kInfo directly, so t must be below Quantidade; there is no bounds check.
const char* nomeTabelaRef(TabelaRef t)
{
    return kInfo[std::size_t(t)].tabela;
}

// All loaded state, created on first use by dados(). Each table has its own loaded flag and
// key-to-description map. The two CEP range maps share the single faixasCarregadas flag.
struct Referencias::Dados {
    std::array<bool, std::size_t(TabelaRef::Quantidade)> carregada{};
    std::array<MapaTexto<std::string>, std::size_t(TabelaRef::Quantidade)> linhas;
    MapaTexto<DadosMunicipio> municipios;
    MapaTexto<FlagsCbo> cbos;
    MapaTexto<std::string> siglaPorUf;
    // Upper-cased abbreviations, so existeSiglaUf matches regardless of case.
    std::unordered_set<std::string> siglas;
    bool faixasCarregadas = false;
    MapaTexto<FaixaCep> faixasCep;
    // Several ranges per state code, kept in the order the rows were read or defined.
    MapaTexto<std::vector<FaixaUfCep>> faixasUf;
};

Referencias::Referencias() = default;
// The store is held by pointer, not owned. It must outlive this object, because loading happens
// lazily in later const calls.
Referencias::Referencias(FonteTabelas& fonte) : fonte_(&fonte) {}
Referencias::~Referencias() = default;

// Allocates on the first call, even from const methods, which is why dados_ is mutable. Without a
// store the maps still exist but stay empty.
Referencias::Dados& Referencias::dados() const
{
    if (!dados_)
        dados_ = std::make_unique<Dados>();
    return *dados_;
}

void Referencias::carrega(TabelaRef t) const
{
    auto& d = dados();
    auto i = std::size_t(t);
    if (d.carregada[i])
        return;
    // The flag is set before reading, so an absent or failing store is never retried: the table
    // stays as first loaded, possibly empty, for the object's lifetime.
    d.carregada[i] = true;
    if (!fonte_)
        return;
    const auto& info = kInfo[i];
    // Column order matters: the callback reads l[0] as the key, l[1] as the description, and l[2]
    // and l[3] for the extra columns added below.
    std::vector<std::string> colunas{info.chave, info.descricao ? info.descricao : info.chave};
    if (t == TabelaRef::Municipio)
        colunas.insert(colunas.end(), {"CoCep", "InFaixa"});
    else if (t == TabelaRef::Cbo)
        colunas.insert(colunas.end(), {"InCriticaAna", "InCriticaCbo"});
    try {
        fonte_->percorre(info.tabela, colunas, [&](const FonteTabelas::Linha& l) {
            auto chave = semBrancosFinais(l[0]);
            std::string desc = info.descricao ? semBrancosFinais(l[1]) : std::string();
            if (t == TabelaRef::Municipio) {
                // Assignment, not emplace: for a repeated municipality key this map keeps the last
                // row, while the generic map below keeps the first.
                d.municipios[chave] = DadosMunicipio{desc, semBrancosFinais(l[2]), semBrancosFinais(l[3])};
            } else if (t == TabelaRef::Cbo) {
                // A flag is true only when its column text is exactly "1". These columns are
                // compared without removing trailing blanks.
                d.cbos[chave] = FlagsCbo{l[2] == "1", l[3] == "1"};
            } else if (t == TabelaRef::Uf) {
                // emplace keeps the first abbreviation of a repeated state code, but every
                // abbreviation read goes into siglas.
                d.siglaPorUf.emplace(chave, desc);
                d.siglas.insert(Maiusculas(desc));
            }
            d.linhas[i].emplace(std::move(chave), std::move(desc));
            return true;
        });
    } catch (const std::exception&) {
        // A table missing from the store reads as empty: the rule reports "not found".
    }
}

void Referencias::carregaFaixas() const
{
    auto& d = dados();
    if (d.faixasCarregadas)
        return;
    // One flag covers both range tables, so both are read only in the first call.
    d.faixasCarregadas = true;
    if (!fonte_)
        return;
    try {
        fonte_->percorre("tb8FXCEP",
                         {"CoMunicipio", "CoCep1Inicial", "CoCep1Final", "CoCep2Inicial", "CoCep2Final"},
                         [&](const FonteTabelas::Linha& l) {
                             // A later row for the same municipality overwrites an earlier one.
                             d.faixasCep[semBrancosFinais(l[0])] =
                                 FaixaCep{semBrancosFinais(l[1]), semBrancosFinais(l[2]),
                                          semBrancosFinais(l[3]), semBrancosFinais(l[4])};
                             return true;
                         });
    } catch (const std::exception&) {
    }
    // Each table has its own try block, so a failure reading tb8FXCEP still lets tbUfCep load.
    try {
        // Table order is the order of insertion.
        fonte_->percorre("tbUfCep", {"CoUf", "CoCepInicial", "CoCepFinal"},
                         [&](const FonteTabelas::Linha& l) {
                             auto ini = semBrancosFinais(l[1]);
                             auto fim = semBrancosFinais(l[2]);
                             FaixaUfCep f;
                             try {
                                 // Empty bounds become 0. std::stol throws when no number starts
                                 // the text or the value overflows long.
                                 f.inicial = ini.empty() ? 0 : std::stol(ini);
                                 f.final = fim.empty() ? 0 : std::stol(fim);
                             } catch (const std::exception&) {
                                 // A row with an unreadable bound is skipped whole rather than
                                 // stored half-filled.
                                 return true;
                             }
                             d.faixasUf[semBrancosFinais(l[0])].push_back(f);
                             return true;
                         });
    } catch (const std::exception&) {
    }
}

// Exact match on the text as given. Callers must trim, and leading zeros count, so "123" does not
// find "0123".
bool Referencias::existe(TabelaRef t, std::string_view codigo) const
{
    carrega(t);
    auto& m = dados().linhas[std::size_t(t)];
    return m.find(codigo) != m.end();
}

// An empty result cannot tell a missing code from one whose description is empty; existe makes
// that distinction.
std::string Referencias::descricao(TabelaRef t, std::string_view codigo) const
{
    carrega(t);
    auto& m = dados().linhas[std::size_t(t)];
    auto it = m.find(codigo);
    return it == m.end() ? std::string() : it->second;
}

// Entries are never erased, and unordered_map keeps element addresses across rehashing. The
// returned pointer therefore stays valid for the life of this object.
const DadosMunicipio* Referencias::municipio(std::string_view codigo) const
{
    carrega(TabelaRef::Municipio);
    auto& m = dados().municipios;
    auto it = m.find(codigo);
    return it == m.end() ? nullptr : &it->second;
}

const FaixaCep* Referencias::faixaCep(std::string_view codigoMunicipio) const
{
    carregaFaixas();
    auto& m = dados().faixasCep;
    auto it = m.find(codigoMunicipio);
    return it == m.end() ? nullptr : &it->second;
}

// A missing state code gets a shared static empty vector, so callers can loop without a null
// check.
const std::vector<FaixaUfCep>& Referencias::faixasUf(std::string_view coUf) const
{
    static const std::vector<FaixaUfCep> vazio;
    carregaFaixas();
    auto& m = dados().faixasUf;
    auto it = m.find(coUf);
    return it == m.end() ? vazio : it->second;
}

std::optional<std::string> Referencias::siglaUf(std::string_view coUf) const
{
    carrega(TabelaRef::Uf);
    auto& m = dados().siglaPorUf;
    auto it = m.find(coUf);
    if (it == m.end())
        return std::nullopt;
    return it->second;
}

// Case-insensitive through Maiusculas on both sides, but the argument is not trimmed.
bool Referencias::existeSiglaUf(std::string_view sgUf) const
{
    carrega(TabelaRef::Uf);
    return dados().siglas.count(Maiusculas(sgUf)) > 0;
}

// Scans siglaPorUf linearly, comparing the trimmed argument with the stored abbreviation exactly,
// case included.
std::string Referencias::codigoUf(std::string_view sgUf) const
{
    carrega(TabelaRef::Uf);
    const auto sigla = Apara(sgUf);
    if (sigla.empty())
        return {};
    for (const auto& [coUf, sg] : dados().siglaPorUf)
        if (sg == sigla)
            return coUf;
    return {};
}

std::optional<FlagsCbo> Referencias::cbo(std::string_view codigo) const
{
    carrega(TabelaRef::Cbo);
    auto& m = dados().cbos;
    auto it = m.find(codigo);
    if (it == m.end())
        return std::nullopt;
    return it->second;
}

std::optional<std::string> Referencias::nomePisIndevido(std::string_view pis) const
{
    carrega(TabelaRef::PisIndevido);
    auto& m = dados().linhas[std::size_t(TabelaRef::PisIndevido)];
    auto it = m.find(pis);
    if (it == m.end())
        return std::nullopt;
    return it->second;
}

// Loads the table first, so the store's rows are in place and this row then overrides or adds to
// them. For Cbo, an existing flag pair is kept by emplace, while a new code gets both flags false.
void Referencias::defineLinha(TabelaRef t, std::string codigo, std::string descricao)
{
    carrega(t);
    auto& d = dados();
    if (t == TabelaRef::Uf) {
        d.siglaPorUf[codigo] = descricao;
        d.siglas.insert(Maiusculas(descricao));
    } else if (t == TabelaRef::Municipio) {
        // Only the name changes; an existing municipality keeps its cep and faixa.
        d.municipios[codigo].nome = descricao;
    } else if (t == TabelaRef::Cbo) {
        d.cbos.emplace(codigo, FlagsCbo{});
    }
    d.linhas[std::size_t(t)][std::move(codigo)] = std::move(descricao);
}

// Keeps the generic map's description equal to the municipality name, so existe and descricao see
// this row too.
void Referencias::defineMunicipio(std::string codigo, DadosMunicipio dadosMun)
{
    carrega(TabelaRef::Municipio);
    auto& d = dados();
    d.linhas[std::size_t(TabelaRef::Municipio)][codigo] = dadosMun.nome;
    d.municipios[std::move(codigo)] = std::move(dadosMun);
}

void Referencias::defineFaixaCep(std::string codigoMunicipio, FaixaCep faixa)
{
    carregaFaixas();
    dados().faixasCep[std::move(codigoMunicipio)] = std::move(faixa);
}

void Referencias::defineFaixaUf(std::string coUf, FaixaUfCep faixa)
{
    carregaFaixas();
    // Appends, so defining the same state twice gives two ranges, and CriticaCepUf accepts a CEP
    // in either.
    dados().faixasUf[std::move(coUf)].push_back(faixa);
}

void Referencias::defineUf(std::string coUf, std::string sgUf)
{
    defineLinha(TabelaRef::Uf, std::move(coUf), std::move(sgUf));
}

void Referencias::defineCbo(std::string codigo, FlagsCbo flags)
{
    carrega(TabelaRef::Cbo);
    auto& d = dados();
    // operator[] inserts the code with an empty description when it is missing, so existe(Cbo,
    // codigo) becomes true. An existing description is left alone.
    d.linhas[std::size_t(TabelaRef::Cbo)][codigo];
    d.cbos[std::move(codigo)] = flags;
}

}  // namespace orvela
