/*
 * Imports a declaration file into the store in stages. analisa checks that the file is a regular,
 * readable file and reads the bond total from its record 9 to refuse oversized files, then runs
 * the structure analysis. itens lists the te8Emp establishments of the chosen year. importa copies
 * the marked ones into BD8Emp and BD8Vinc through Importador and records each outcome as a te8Imp
 * row with a code and counts. The whole of importa runs in one transaction that commits only when
 * the import was not stopped, and limpa removes the staging tables.
 */
#include "core/engine/ImportacaoDeclaracao.h"
#include "core/common/ArquivoComum.h"

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>

#include "core/common/Codigos.h"
#include "core/common/Programa.h"
#include "core/common/TextoVisivel.h"
#include "core/declfile/ugAnaliseEstruturaCarga.h"
#include "core/rules/CausasDesligamento.h"
#include "core/rules/ClasseInscricao.h"
#include "core/rules/Mensagens.h"
#include "core/rules/Primitivas.h"
#include "core/rules/RegrasDeclaracao.h"
#include "core/store/AcessoTabela.h"
#include "core/store/OperacoesComuns.h"
#include "core/store/OperacoesVinculo.h"

namespace fs = std::filesystem;

namespace orvela {

namespace {

// Fixed width of every record, not counting its line terminator.
constexpr size_t kTamanhoRegistro = 550;
// "O campo contém caracteres não permitidos ...": the consistency run's code
// for a control character in a field.
constexpr const char* kCaractereNaoPermitido = "0020";

// True only when n characters exist from pos and all are ASCII digits; a string that is too short
// fails instead of being read past its end.
bool digitos(const std::string& s, size_t pos, size_t n)
{
    if (s.size() < pos + n)
        return false;
    for (size_t i = pos; i < pos + n; ++i)
        if (s[i] < '0' || s[i] > '9')
            return false;
    return true;
}

// zeros(7, 3) gives "007"; a number wider than largura is not cut.
std::string zeros(long long n, int largura)
{
    std::string s = std::to_string(n);
    return int(s.size()) < largura ? std::string(size_t(largura - int(s.size())), '0') + s : s;
}

// Only a non-empty, all-zero value such as "00000000000000" counts; an empty value does not, and
// callers clear the ones that do.
bool cnpjZerado(const std::string& v)
{
    return !v.empty() && SoZeros(v);
}

}  // namespace

bool arquivoComumOuAvisa(const fs::path& arquivo, Dialogos& dialogos)
{
    const auto motivo = verificaArquivoComum(arquivo);
    if (motivo.empty())
        return true;
    // A folder, FIFO or device is not "missing": it is told for what it is.
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link counts as present and gets the
    // reason text; only a path with nothing at it gets the missing-file message. ec keeps a status
    // failure from throwing.
    dialogos.avisa(fs::exists(fs::symlink_status(arquivo, ec)) ? motivo : std::string(kArquivoInexistente));
    return false;
}

// The file is legivel once it opens and has a size. A file shorter than one record, or one whose
// record 9 is not found, stays legivel with no registros2.
TotalDeclarado totalDeclarado(const fs::path& arquivo)
{
    TotalDeclarado r;
    std::ifstream f(arquivo, std::ios::binary);
    if (!f)
        return r;
    std::error_code ec;
    const auto tamanho = fs::file_size(arquivo, ec);
    if (ec)
        return r;
    r.legivel = true;
    if (tamanho < kTamanhoRegistro)
        return r;

    // The terminator of the first record fixes the stride of the whole file.
    std::string inicio(kTamanhoRegistro + 2, '\0');
    f.read(inicio.data(), std::streamsize(inicio.size()));
    inicio.resize(size_t(f.gcount()));
    size_t fim = 0;
    if (inicio.size() > kTamanhoRegistro) {
        char a = inicio[kTamanhoRegistro];
        char b = inicio.size() > kTamanhoRegistro + 1 ? inicio[kTamanhoRegistro + 1] : '\0';
        // CRLF and LFCR count as two-byte terminators and a lone CR or LF as one. A file with no
        // terminator after the first record, or of exactly 550 bytes, gets a stride of 550.
        if ((a == '\r' && b == '\n') || (a == '\n' && b == '\r'))
            fim = 2;
        else if (a == '\r' || a == '\n')
            fim = 1;
    }
    const uint64_t passo = kTamanhoRegistro + fim;

    // Record 9 is the last whole record that starts on the stride; a tail that
    // begins with Ctrl-Z (or any part record) is not one.
    uint64_t k = tamanho / passo;
    // At most three positions are tried, going backwards; stopping at k == 0 keeps the unsigned
    // counter from wrapping.
    for (int tentativas = 0; tentativas < 3; ++tentativas, --k) {
        uint64_t pos = k * passo;
        if (pos + kTamanhoRegistro <= tamanho) {
            std::string reg(kTamanhoRegistro, '\0');
            f.clear();
            f.seekg(std::streamoff(pos));
            f.read(reg.data(), std::streamsize(kTamanhoRegistro));
            // A short read where the size says a whole record lies makes the whole file
            // unreadable.
            if (size_t(f.gcount()) != kTamanhoRegistro) {
                r.legivel = false;
                return r;
            }
            // A record is taken as record 9 when it starts with six digits and has '9' at offset
            // 22. Its bond total is the six characters at offset 29, left unset when they are not
            // all digits.
            if (digitos(reg, 0, 6) && reg[22] == '9') {
                if (digitos(reg, 29, 6))
                    r.registros2 = std::stoll(reg.substr(29, 6));
                return r;
            }
        }
        if (k == 0)
            break;
    }
    return r;
}

// Advances a two-character prefix in the order 0-9 then A-Z on the second character, carrying into
// the first when that wraps past Z. "G9" gives "GA", "GZ" gives "H0", and "ZZ" gives "00". Any
// input that is not two characters long is treated as "G0", giving "G1".
std::string proximoPrefixo(const std::string& prefixo)
{
    auto avanca = [](char c, bool& volta) {
        volta = false;
        if (c == '9')
            return 'A';
        if (c == 'Z') {
            volta = true;
            return '0';
        }
        return char(c + 1);
    };
    std::string p = prefixo.size() == 2 ? prefixo : std::string("G0");
    bool volta;
    p[1] = avanca(p[1], volta);
    if (volta)
        p[0] = avanca(p[0], volta);
    return p;
}

ImportacaoDeclaracao::ImportacaoDeclaracao(Store& store, Dialogos& dialogos, Progresso& progresso)
    : store_(store), dialogos_(dialogos), progresso_(progresso)
{
}

FimImportacao ImportacaoDeclaracao::analisa(const fs::path& arquivo, bool anoAnterior)
{
    // The year chosen here filters both itens and importa. retificadora_ is reset so a previous
    // file's result does not carry over.
    anoAnterior_ = anoAnterior;
    anoEscolhido_ = std::to_string(anoAnterior ? AnoBase - 1 : AnoBase);
    retificadora_ = false;
    if (!arquivoComumOuAvisa(arquivo, dialogos_))
        return FimImportacao::ArquivoInexistente;
    const TotalDeclarado total = totalDeclarado(arquivo);
    if (!total.legivel) {
        dialogos_.erro(kArquivoIlegivel);
        return FimImportacao::Ilegivel;
    }
    // The size limit applies only when record 9 gave a count; a file without one goes on to the
    // full analysis.
    if (total.registros2 && *total.registros2 > kMaximoVinculosArquivo) {
        dialogos_.erro("Declaração com tamanho maior do que é permitido importar. Utilize a função "
                       "\"Particionar Arquivo\" do "
                       "menu Utilitários.");
        return FimImportacao::GrandeDemais;
    }
    analise_.setAnoAnterior(anoAnterior);
    TAnaliseEstrutura::Opcoes op;
    op.anoBase = std::to_string(AnoBase);
    op.importacao = true;
    const auto r = analise_.Analisa(store_, arquivo, op, progresso_, dialogos_);
    // A rectifying file also ends as Concluida and is told apart only by retificadora_. Any other
    // analysis result is reported as unreadable.
    switch (r.resultado) {
    case kEstruturaCorreta: return FimImportacao::Concluida;
    case kEstruturaRetificadora: retificadora_ = true; return FimImportacao::Concluida;
    case kEstruturaComFalha: return FimImportacao::FalhaEstrutura;
    case kEstruturaInterrompida: return FimImportacao::EstruturaInterrompida;
    default: return FimImportacao::Ilegivel;
    }
}

std::vector<ItemImportacao> ImportacaoDeclaracao::itens()
{
    std::vector<ItemImportacao> r;
    const Tabela& t = Esquema::instancia().tabela("te8Emp");
    if (!store_.existeTabela(t))
        return r;
    // Only the establishments of the chosen year: te8Emp may hold others.
    Cursor c(store_, t, "AnBase = ?", {anoEscolhido_}, "CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento");
    while (c.proximo()) {
        const Registro& e = c.atual();
        ItemImportacao it{e["AnBase"],
                          e["CoCgcCeiEstabelecimento"],
                          e["NuPrefixoEstabelecimento"],
                          e["InInscrEstabelecimento"],
                          e["NoRazaoEstabelecimento"],
                          e["NuVinculosEstabelecimento"],
                          {}};
        // Fixed-width list columns: the formatted inscription padded to 18, the prefix to 2 and
        // the name to 30, with two spaces between them, then the bond count as the file gives it.
        it.texto = completaBrancosUtf8(FormataInscricao(it.inscricao, it.tipoInscricao), 18) + "  " +
                   completaBrancosUtf8(it.prefixo, 2) + "  " + completaBrancosUtf8(it.nome, 30) + "  " +
                   it.vinculos;
        r.push_back(std::move(it));
    }
    return r;
}

bool ImportacaoDeclaracao::prefixoMarcavel(const ItemImportacao& item)
{
    // Characters 21-22 of the list line: a blank makes the prefix short.
    std::string p = item.prefixo;
    // Padding with blanks makes an empty or one-character prefix unmarkable instead of being
    // indexed past its end.
    p.resize(2, ' ');
    return p[0] != ' ' && p[1] != ' ';
}

std::vector<ItemImportacao> ImportacaoDeclaracao::selecionaTodos(const std::vector<ItemImportacao>& itens)
{
    std::vector<ItemImportacao> r;
    // Stops at the first item with an unmarkable prefix: the items before it are kept, that item
    // and all after it are left out, and one error is shown.
    for (const auto& it : itens) {
        if (!prefixoMarcavel(it)) {
            dialogos_.erro("Prefixo Inválido. Estabelecimento não poderá ser importado.");
            break;
        }
        r.push_back(it);
    }
    return r;
}

void ImportacaoDeclaracao::limpa()
{
    // The four staging tables are removed together or not at all.
    SQLite::Transaction tr(store_.db());
    for (const char* n : {"te8Emp", "te8Vinc", "te8Imp", "te8stru"})
        store_.removeTabela(Esquema::instancia().tabela(n));
    tr.commit();
}

namespace {

// The import of one choice, inside the caller's transaction.
class Importador {
public:
    // The duplicate query is prepared once and re-bound for each bond. Its "(? = 0 OR NoEmpregado
    // = ?)" clause compares the name only when the bond has the all-zero PIS.
    Importador(Store& store, Dialogos& dialogos, Progresso& progresso, PedidoParada& parada, bool anoAnterior,
               std::string anoArquivo)
        : store_(store),
          dialogos_(dialogos),
          progresso_(progresso),
          parada_(parada),
          anterior_(anoAnterior),
          anoBase_(std::to_string(AnoBase)),
          anoArquivo_(std::move(anoArquivo)),
          tImp_(Esquema::instancia().tabela("te8Imp")),
          tEmp_(Esquema::instancia().tabela("BD8Emp")),
          tVinc_(Esquema::instancia().tabela("BD8Vinc")),
          tTeEmp_(Esquema::instancia().tabela("te8Emp")),
          tTeVinc_(Esquema::instancia().tabela("te8Vinc")),
          insEmp_(store, tEmp_),
          insVinc_(store, tVinc_),
          duplicado_(store.db(), "SELECT 1 FROM " + Store::nomeSql(tVinc_) +
                                     " WHERE AnBase = ? AND CoCgcCeiEstabelecimento = ? AND "
                                     "NuPrefixoEstabelecimento = ? AND CoPisPasepEmpregado = ? AND "
                                     "DaAdmissaoEmpregado = ? AND (? = 0 OR NoEmpregado = ?) LIMIT 1")
    {
    }

    bool parado() const { return parado_; }

    // One te8Imp row: the establishment and its bonds.
    void importa(Registro& imp);

    void inicia(long long totalPassos, bool porVinculo)
    {
        porVinculo_ = porVinculo;
        progresso_.inicia(totalPassos, "Importando Declaração Tuka");
        progresso_.avanca(0);
    }

private:
    // Each distinct code gets an ordinal in order of first use within one import, written to Seq:
    // the first code gets "001", the next "002", and a repeated code keeps its number. A code from
    // the rule checks (deRegra) never replaces a code already set; any other code always does.
    void defineCodigo(Registro& imp, const std::string& codigo, bool deRegra = false)
    {
        if (deRegra && !imp["CoImp"].empty())
            return;
        auto it = ordinais_.find(codigo);
        if (it == ordinais_.end())
            it = ordinais_.emplace(codigo, int(ordinais_.size()) + 1).first;
        imp["CoImp"] = codigo;
        imp["Seq"] = zeros(it->second, 3);
    }
    // confirmado may ask the user. Once the import is stopped, the flag stays set for the rest of
    // it.
    bool verificaParada()
    {
        if (parada_.confirmado(dialogos_, &progresso_))
            parado_ = true;
        return parado_;
    }
    // Pre-increment, so the first step reports 1 after inicia has reported 0.
    void passo() { progresso_.avanca(++passos_); }
    Registro copiaEstabelecimento(const Registro& te, const std::string& prefixo);
    bool vinculoDuplicado(const Registro& v, const std::string& insc, const std::string& prefixo);
    bool temCaractereControleNoArquivo(const Registro& te);
    // Imports the bonds; returns how many were imported.
    long long importaVinculos(Registro& imp, const Registro& te, const std::string& prefixo,
                              bool codigosAnterior);
    void recontaVinculos(const std::string& insc, const std::string& prefixo);
    std::optional<std::string> novoPrefixo(const std::string& insc);

    Store& store_;
    Dialogos& dialogos_;
    Progresso& progresso_;
    PedidoParada& parada_;
    bool anterior_;
    std::string anoBase_;
    std::string anoArquivo_;  // the chosen year: the rows of te8Emp and te8Vinc read
    const Tabela& tImp_;
    const Tabela& tEmp_;
    const Tabela& tVinc_;
    const Tabela& tTeEmp_;
    const Tabela& tTeVinc_;
    Insercao insEmp_;
    Insercao insVinc_;
    SQLite::Statement duplicado_;
    // Maps each code to its ordinal and is shared by every row of one import.
    std::map<std::string, int> ordinais_;
    bool porVinculo_ = false;
    long long passos_ = 0;
    bool parado_ = false;
};

// Only the listed fields are copied, and the year and prefix are the store's, not the file's.
// Zeroed association CNPJs become empty, and for a previous-year file the union flag is cleared.
Registro Importador::copiaEstabelecimento(const Registro& te, const std::string& prefixo)
{
    static const char* const campos[] = {"CoCgcCeiEstabelecimento",
                                         "CoCgcVinculado",
                                         "InInscrEstabelecimento",
                                         "NuVinculosEstabelecimento",
                                         "NuEstrangeirosEstabelec",
                                         "NoRazaoEstabelecimento",
                                         "EdEstabelecimento",
                                         "NuEnderecoEstabelecimento",
                                         "TxComplemEstabelecimento",
                                         "NoBairroEstabelecimento",
                                         "CoCepEstabelecimento",
                                         "CoMunicipio",
                                         "NoMunicEstabelecimento",
                                         "SgUf",
                                         "NuDDD",
                                         "NuTelefone",
                                         "TxEmailEstabelecimento",
                                         "CoCnae2",
                                         "TxtCnae",
                                         "CoNaturezaJuridica",
                                         "TxtNatJur",
                                         "NuProprietEstabelecimento",
                                         "MeDataBase",
                                         "InTukaNegEstabelecimento",
                                         "InAtividadeAnoBase",
                                         "InOptanteSimples",
                                         "TxUsoEstabelecimento",
                                         "InOpcaoAberta",
                                         "InEncerramentoAtividade",
                                         "DaEncerramentoAtividade",
                                         "InPorte",
                                         "InParticipaPAT",
                                         "NuVinculoPatMaior5",
                                         "NuVinculoPatMenor5",
                                         "PoAdmCozinha",
                                         "PoServicoProprio",
                                         "PoRefeicaoConvenio",
                                         "PoRefeicaoTransportadora",
                                         "PoCestaAlimento",
                                         "PoAlimentacaoConvenio",
                                         "InCentralizada",
                                         "CoCNPJCentralizada",
                                         "CoCNPJSindical",
                                         "VaGlobalSindical",
                                         "CoCNPJAssociativa",
                                         "VaGlobalAssociativa",
                                         "CoCNPJAssistencial",
                                         "VaGlobalAssistencial",
                                         "CoCNPJConfederativa",
                                         "VaGlobalConfederativa",
                                         "InSindicalizada"};
    Registro r(tEmp_);
    for (const char* c : campos)
        r[c] = te[c];
    r["AnBase"] = anoBase_;
    r["NuPrefixoEstabelecimento"] = prefixo;
    for (const char* c : {"CoCNPJCentralizada", "CoCNPJSindical", "CoCNPJAssociativa", "CoCNPJAssistencial",
                          "CoCNPJConfederativa"})
        if (cnpjZerado(r[c]))
            r[c].clear();
    if (anterior_)
        r["InSindicalizada"].clear();
    return r;
}

bool Importador::vinculoDuplicado(const Registro& v, const std::string& insc, const std::string& prefixo)
{
    // A PIS of "00000000000" marks a bond without PIS, and for those the name must also match
    // before the bond counts as a duplicate. Values are compared with trailing blanks removed. The
    // statement's bindings are cleared first on every call.
    const bool semPis = v["CoPisPasepEmpregado"] == "00000000000";
    duplicado_.reset();
    duplicado_.clearBindings();
    duplicado_.bind(1, anoBase_);
    duplicado_.bind(2, insc);
    duplicado_.bind(3, prefixo);
    duplicado_.bind(4, semBrancosADireita(v["CoPisPasepEmpregado"]));
    duplicado_.bind(5, semBrancosADireita(v["DaAdmissaoEmpregado"]));
    duplicado_.bind(6, semPis ? 1 : 0);
    duplicado_.bind(7, semBrancosADireita(v["NoEmpregado"]));
    return duplicado_.executeStep();
}

// A control character in any field of the establishment, or of any of its bonds in the file's
// year, refuses the whole establishment.
bool Importador::temCaractereControleNoArquivo(const Registro& te)
{
    auto algum = [](const Registro& r) {
        return std::any_of(r.valores().begin(), r.valores().end(),
                           [](const std::string& v) { return temCaractereControle(v); });
    };
    if (algum(te))
        return true;
    Cursor c(store_, tTeVinc_, "AnBase = ? AND CoCgcCeiEstabelecimento = ? AND NuPrefixoEstabelecimento = ?",
             {anoArquivo_, te["CoCgcCeiEstabelecimento"], te["NuPrefixoEstabelecimento"]});
    while (c.proximo())
        if (algum(c.atual()))
            return true;
    return false;
}

long long Importador::importaVinculos(Registro& imp, const Registro& te, const std::string& prefixo,
                                      bool codigosAnterior)
{
    const std::string insc = te["CoCgcCeiEstabelecimento"];
    long long importados = 0, duplicados = 0, desligados = 0;
    Cursor c(store_, tTeVinc_, "AnBase = ? AND CoCgcCeiEstabelecimento = ? AND NuPrefixoEstabelecimento = ?",
             {anoArquivo_, insc, te["NuPrefixoEstabelecimento"]}, "NuSequencialRegistro");
    // Checked before each bond, so a stop confirmed during an earlier establishment ends the loop
    // without reading more bonds.
    while (!parado_ && c.proximo()) {
        const Registro& tv = c.atual();
        if (verificaParada())
            break;
        if (porVinculo_)
            passo();
        // For a previous-year file, only bonds whose termination cause continues into the next
        // year are carried; the others count as desligados. When codigosAnterior is set, the row's
        // code follows the last bond seen: "1504" after a skipped bond and "1502" after a carried
        // one.
        if (anterior_) {
            if (!CausaContinuaNoAnoSeguinte(tv["CoCausaDesligamento"])) {
                ++desligados;
                if (codigosAnterior)
                    defineCodigo(imp, "1504");
                continue;
            }
            if (codigosAnterior)
                defineCodigo(imp, "1502");
        }
        // A bond whose key already exists in BD8Vinc is counted and skipped, not inserted.
        if (vinculoDuplicado(tv, insc, prefixo)) {
            ++duplicados;
            continue;
        }
        Registro v(tVinc_);
        v.valores() = tv.valores();  // same fields, same order
        v["AnBase"] = anoBase_;
        v["NuPrefixoEstabelecimento"] = prefixo;
        for (const char* cnpj : {"CoCNPJSindical", "CoCNPJPrimAssociativa", "CoCNPJSegAssociativa",
                                 "CoCNPJAssistencial", "CoCNPJConfederativa"})
            if (cnpjZerado(v[cnpj]))
                v[cnpj].clear();
        // A previous-year bond starts the new year with "000" hours in every month and no union
        // flag, and a blank days-away count becomes "000".
        if (anterior_) {
            for (const char* h : {"HoTrabalhadasJaneiro", "HoTrabalhadasFevereiro", "HoTrabalhadasMarco",
                                  "HoTrabalhadasAbril", "HoTrabalhadasMaio", "HoTrabalhadasJunho",
                                  "HoTrabalhadasJulho", "HoTrabalhadasAgosto", "HoTrabalhadasSetembro",
                                  "HoTrabalhadasOutubro", "HoTrabalhadasNovembro", "HoTrabalhadasDezembro"})
                v[h] = "000";
            v["InSindicalizadoVinculo"].clear();
            if (Apara(v["QtDiasAfas"]).empty())
                v["QtDiasAfas"] = "000";
        }
        insVinc_.insere(v);
        ++importados;
    }
    // The totals are added to what the row already holds and written with six digits; 12 imported
    // bonds on a row at "0" give "000012".
    imp["NuTotalImportados"] = zeros(ValorNumerico(imp["NuTotalImportados"]) + importados, 6);
    imp["NuTotalDuplicados"] = zeros(ValorNumerico(imp["NuTotalDuplicados"]) + duplicados, 6);
    imp["NuTotalDesligados"] = zeros(ValorNumerico(imp["NuTotalDesligados"]) + desligados, 6);
    return importados;
}

void Importador::recontaVinculos(const std::string& insc, const std::string& prefixo)
{
    // The file's counts may include bonds skipped as duplicates or not carried.
    recontaEstabelecimento(store_, ChaveEstabelecimento{anoBase_, insc, prefixo});
}

// Tries prefixes from "G0" onward in proximoPrefixo's order and returns the first one that is free
// for this inscription and year. That order passes through every pair, so nullopt means all of
// them are taken.
std::optional<std::string> Importador::novoPrefixo(const std::string& insc)
{
    SQLite::Statement existe(store_.db(), "SELECT 1 FROM " + Store::nomeSql(tEmp_) +
                                              " WHERE AnBase = ? AND CoCgcCeiEstabelecimento = ? AND "
                                              "NuPrefixoEstabelecimento = ?");
    std::string p = "G0";
    // One full turn of the 36 x 36 prefixes, then give up.
    for (int i = 0; i < 36 * 36; ++i, p = proximoPrefixo(p)) {
        existe.reset();
        existe.bind(1, anoBase_);
        existe.bind(2, insc);
        existe.bind(3, p);
        if (!existe.executeStep())
            return p;
    }
    return std::nullopt;
}

void Importador::importa(Registro& imp)
{
    // In per-establishment mode each te8Imp row is one step, taken even when the row is then
    // refused.
    if (!porVinculo_)
        passo();
    std::string insc = imp["CoCgcCeiEstabelecimento"];
    const std::string prefixoArquivo = imp["NuPrefixoEstabelecimento"];
    const std::string tipo = imp["InInscrEstabelecimento"];
    {
        // A 12-character inscription is widened with "00" to 14 characters for the checks only;
        // insc itself stays as given.
        const std::string i14 = insc.size() == 12 ? "00" + insc : insc;
        const std::string c1 = ClassificaInscricao(i14);
        const std::string c2 = CriticaTipoInscricaoEstab(tipo);
        const std::string c3 = CriticaInscricaoTipo(i14, tipo);
        const std::string c4 = CriticaPrefixo(prefixoArquivo);
        // The first failing check decides, in this order: inscription class, type, inscription
        // against type, then prefix. The row keeps that code and nothing of the establishment is
        // imported.
        if (!inscricaoValida(c1)) {
            defineCodigo(imp, c1, true);
            return;
        }
        for (const std::string* c : {&c2, &c3, &c4})
            if (*c != kSemOcorrencia) {
                defineCodigo(imp, *c, true);
                return;
            }
    }

    // The establishment as the file has it.
    std::optional<Registro> te;
    {
        Cursor c(store_, tTeEmp_,
                 "AnBase = ? AND CoCgcCeiEstabelecimento = ? AND NuPrefixoEstabelecimento = ?",
                 {anoArquivo_, insc, prefixoArquivo});
        if (c.proximo())
            te = c.atual();
    }
    // A row whose establishment is not in te8Emp for the file's year gets no code and no count
    // changes.
    if (!te)
        return;
    // A control character never reaches the store: the establishment is
    // refused whole with the field error the consistency run gives it.
    if (temCaractereControleNoArquivo(*te)) {
        defineCodigo(imp, kCaractereNaoPermitido, true);
        return;
    }
    // "1" marks an establishment that the file declares without bonds.
    const bool arquivoSemVinculos = Apara((*te)["InTukaNegEstabelecimento"]) == "1";

    // Conflict check against the store.
    Registro chave(tEmp_);
    chave["AnBase"] = anoBase_;
    chave["CoCgcCeiEstabelecimento"] = insc;
    chave["NuPrefixoEstabelecimento"] = prefixoArquivo;
    std::optional<Registro> existente = buscaPorChave(store_, chave);
    std::string prefixo = prefixoArquivo;
    // The same key already in the store with a different CoCgcVinculado (the file's value trimmed
    // and zero-filled to 14) is a different establishment. It moves to a free prefix, which is
    // recorded in the te8Imp row, and is then treated as new.
    if (existente && (*existente)["CoCgcVinculado"] != CompletaZeros(Apara((*te)["CoCgcVinculado"]), 14)) {
        auto novo = novoPrefixo(insc);
        if (!novo) {
            // No prefix left for this inscription: nothing of it is imported.
            defineCodigo(imp, "1503");
            return;
        }
        prefixo = *novo;
        imp["NuPrefixoEstabelecimento"] = prefixo;
        defineCodigo(imp, "1505");
        existente.reset();
    }

    // For a current-year file, a new establishment is inserted with its bonds. An existing one is
    // refused when the file has no bonds, replaced when the store's copy had none, and otherwise
    // only receives the bonds.
    if (!anterior_) {
        if (!existente) {
            insEmp_.insere(copiaEstabelecimento(*te, prefixo));
            importaVinculos(imp, *te, prefixo, false);
        } else if (arquivoSemVinculos) {
            defineCodigo(imp, "1501");
            return;
        } else if (Apara((*existente)["InTukaNegEstabelecimento"]) == "1") {
            atualizaPorChave(store_, *existente, copiaEstabelecimento(*te, prefixo));
            defineCodigo(imp, "1502");
            importaVinculos(imp, *te, prefixo, false);
        } else {
            importaVinculos(imp, *te, prefixo, false);
        }
    } else {
        // For a previous-year file, a new establishment with bonds is inserted only if at least
        // one bond was carried, after those bonds, so an establishment whose bonds all ended is
        // not created.
        if (!existente) {
            if (arquivoSemVinculos) {
                insEmp_.insere(copiaEstabelecimento(*te, prefixo));
            } else if (importaVinculos(imp, *te, prefixo, false) > 0) {
                insEmp_.insere(copiaEstabelecimento(*te, prefixo));
            }
        } else if (arquivoSemVinculos) {
            defineCodigo(imp, "1501");
            return;
        } else if (Apara((*existente)["InTukaNegEstabelecimento"]) == "1") {
            // This is the only call with codigosAnterior set; the store's copy is replaced only
            // when at least one bond was carried.
            if (importaVinculos(imp, *te, prefixo, true) > 0)
                atualizaPorChave(store_, *existente, copiaEstabelecimento(*te, prefixo));
        } else {
            importaVinculos(imp, *te, prefixo, false);
        }
    }
    // A stopped import skips the recount, because the caller rolls back the whole transaction.
    if (parado_)
        return;
    SQLite::Statement existe(store_.db(), "SELECT 1 FROM " + Store::nomeSql(tEmp_) +
                                              " WHERE AnBase = ? AND CoCgcCeiEstabelecimento = ? AND "
                                              "NuPrefixoEstabelecimento = ?");
    existe.bind(1, anoBase_);
    existe.bind(2, insc);
    existe.bind(3, prefixo);
    // The count is rebuilt only when the establishment row exists; a previous-year establishment
    // with no bond carried may have none.
    if (existe.executeStep())
        recontaVinculos(insc, prefixo);
}

}  // namespace

ResultadoImportacao ImportacaoDeclaracao::importa(const std::vector<ItemImportacao>& marcados)
{
    ResultadoImportacao res;
    // When nothing is marked, the message is shown and no table is touched.
    if (marcados.empty()) {
        Mensagens(store_, dialogos_).MostraMensagem("1301");
        res.fim = FimImportacao::NadaMarcado;
        return res;
    }
    parada_.limpa();
    const Tabela& tImp = Esquema::instancia().tabela("te8Imp");
    const Tabela& tTeEmp = Esquema::instancia().tabela("te8Emp");

    // te8Imp is dropped and rebuilt inside the import's transaction, so a stopped run leaves the
    // earlier te8Imp as it was.
    SQLite::Transaction tr(store_.db());
    store_.removeTabela(tImp);
    store_.criaTabela(tImp, false);

    std::vector<Registro> linhas;
    long long vinculosArquivo = 0;
    for (const auto& it : marcados) {
        // The list shows the inscription formatted, so separators are stripped and a short value
        // gets "00" to match te8Emp's 14-character key. An item that is not found is skipped
        // without a row.
        std::string insc = TiraSeparadores(it.inscricao);
        insc = std::string(Apara(insc));
        if (insc.size() < 14)
            insc = "00" + insc;
        Cursor c(store_, tTeEmp,
                 "AnBase = ? AND CoCgcCeiEstabelecimento = ? AND NuPrefixoEstabelecimento = ?",
                 {anoEscolhido_, insc, it.prefixo});
        if (!c.proximo())
            continue;
        const Registro& te = c.atual();
        Registro r(tImp);
        r["AnBase"] = std::to_string(AnoBase);
        r["CoCgcCeiEstabelecimento"] = te["CoCgcCeiEstabelecimento"];
        r["NuPrefixoEstabelecimento"] = te["NuPrefixoEstabelecimento"];
        r["CoCgcVinculado"] = te["CoCgcVinculado"];
        r["InInscrEstabelecimento"] = te["InInscrEstabelecimento"];
        r["NuVinculosEstabelecimento"] = te["NuVinculosEstabelecimento"];
        r["NuTotalDesligados"] = "0";
        r["NuTotalDuplicados"] = "0";
        r["NuTotalImportados"] = "0";
        // Negative declared counts add nothing to the total.
        vinculosArquivo += std::max(0LL, ValorNumerico(te["NuVinculosEstabelecimento"]));
        linhas.push_back(std::move(r));
    }

    Importador imp(store_, dialogos_, progresso_, parada_, anoAnterior_, anoEscolhido_);
    // Per establishment for small files, per bond otherwise.
    const bool porVinculo = vinculosArquivo > 10 * (long long)linhas.size();
    imp.inicia(porVinculo ? vinculosArquivo : (long long)linhas.size(), porVinculo);
    for (auto& r : linhas) {
        imp.importa(r);
        if (imp.parado())
            break;
    }
    // Returning without commit lets the Transaction destructor roll back every insert, update and
    // the te8Imp rebuild.
    if (imp.parado()) {
        res.fim = FimImportacao::Interrompida;
        return res;  // rolled back
    }
    // The te8Imp rows are written only after all imports, because importa fills their codes and
    // counts in place.
    Insercao ins(store_, tImp);
    for (const auto& r : linhas)
        ins.insere(r);
    tr.commit();
    res.linhas = std::move(linhas);
    return res;
}

}  // namespace orvela
