/*
 * Runs one declaration generation. It picks the source tables (the BD8 cadastro or the te8
 * copies), loads the responsible record and the establishments, and counts progress steps. It then
 * feeds each establishment and its bonds to GravadorVolumes inside one store transaction, while
 * the Protocolo observer fills te8ProID and te8ProES from the writer's callbacks. The transaction
 * commits only on Sucesso; every other outcome, an exception included, drops the protocol tables.
 * solicitaParada may arrive from another thread and reaches the writer through an atomic pointer
 * that is set only while the writer exists.
 */
#include "core/engine/GeracaoDeclaracao.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <optional>

#include "core/declfile/ugGravaRegistro.h"
#include "core/rules/CriticaResponsavel.h"
#include "core/store/AcessoTabela.h"
#include "core/store/Responsavel.h"

namespace orvela {

namespace {

// Two-digit volume number: 3 gives "03" and 12 gives "12"; from 100 on the number is simply wider.
std::string numeroDisquete(int n)
{
    return n < 10 ? "0" + std::to_string(n) : std::to_string(n);
}

// Left-pads to six digits, so 42 gives "000042"; a longer number passes through unchanged.
std::string zeros6(long n)
{
    std::string s = std::to_string(n);
    return s.size() < 6 ? std::string(6 - s.size(), '0') + s : s;
}

// Fields of `origem` whose names the protocol row also has.
void copiaCampos(Registro& destino, const Registro& origem)
{
    // Fields are matched by name, not position, so tables with different layouts can feed one row.
    // Fields the destination lacks are dropped, and a later call overwrites what an earlier one
    // set under the same name.
    const Tabela& t = destino.tabela();
    const Tabela& o = origem.tabela();
    for (size_t i = 0; i < o.campos.size(); ++i) {
        int p = t.posicao(o.campos[i].nome);
        if (p >= 0)
            destino.valores()[p] = origem.valores()[i];
    }
}

// Fills te8ProID (one row a volume) and te8ProES (one row an establishment
// in a volume) as the writer reports its progress.
class Protocolo : public ObservadorVolumes {
public:
    // Drops and recreates both protocol tables, so each run starts them empty. The inserters can
    // only be built after the tables exist, which is why they are held in optionals.
    Protocolo(Store& store, const Registro& responsavel, const ParametrosGeracao& p)
        : store_(store),
          tId_(Esquema::instancia().tabela("te8ProID")),
          tEs_(Esquema::instancia().tabela("te8ProES")),
          responsavel_(responsavel),
          p_(p)
    {
        store_.removeTabela(tId_);
        store_.removeTabela(tEs_);
        store_.criaTabela(tId_, false);
        store_.criaTabela(tEs_, false);
        insId_.emplace(store_, tId_);
        insEs_.emplace(store_, tEs_);
    }

    void estabelecimentoGravado(int volume, const Registro& e, bool primeiro) override
    {
        // The first establishment of a volume also opens that volume's te8ProID row: the
        // responsible's fields go in first and the establishment's overwrite any shared names. The
        // count fields are cleared here and filled by volumeConcluido once they are known.
        if (primeiro) {
            Registro r(tId_);
            copiaCampos(r, responsavel_);
            copiaCampos(r, e);
            r["NuDisquete"] = numeroDisquete(volume);
            r["AnBase"] = p_.opcoes.anoBase;
            r["InRetificacao"] = p_.opcoes.retificacao ? "1" : "0";
            // The date record 0 carries: a file rewritten from its copies keeps its own.
            CabecalhoArquivo cab;
            cab.retificacao = p_.opcoes.retificacao;
            cab.deCopias = p_.opcoes.deCopias;
            cab.dataGeracao = p_.opcoes.dataGeracao;
            r["DaGeracao"] = dataGeracaoRegistro0(responsavel_, cab);
            r["HoSenha"] = p_.horaGeracao;
            r["NuEstabelecimentos"].clear();
            r["NuVinculos"].clear();
            insId_->insere(r);
        }
        Registro r(tEs_);
        copiaCampos(r, e);
        r["NuDisquete"] = numeroDisquete(volume);
        r["NuVinculosEstabelecimento"].clear();
        insEs_->insere(r);
        // The rowid is kept so that estabelecimentoConcluido updates this row. One field holds it,
        // so the completion callback must come before the next establishment is written.
        ultimoEs_ = store_.db().getLastInsertRowid();
    }

    // Writes the bond count of the establishment written last; 7 bonds are stored as "000007".
    void estabelecimentoConcluido(int, const Registro&, long vinculos) override
    {
        SQLite::Statement st(store_.db(), "UPDATE " + Store::nomeSql(tEs_) +
                                              " SET NuVinculosEstabelecimento = ? WHERE rowid = ?");
        st.bind(1, zeros6(vinculos));
        st.bind(2, static_cast<int64_t>(ultimoEs_));
        st.exec();
    }

    void volumeConcluido(const VolumeGravado& v) override
    {
        // Rows are matched by NuDisquete as text, so the number must be formatted by
        // numeroDisquete exactly as at insertion, or no row is updated.
        SQLite::Statement st(store_.db(),
                             "UPDATE " + Store::nomeSql(tId_) +
                                 " SET NuEstabelecimentos = ?, NuVinculos = ? WHERE NuDisquete = ?");
        st.bind(1, zeros6(v.registros1));
        st.bind(2, zeros6(v.registros2));
        st.bind(3, numeroDisquete(v.numero));
        st.exec();
    }

private:
    Store& store_;
    const Tabela& tId_;
    const Tabela& tEs_;
    const Registro& responsavel_;
    const ParametrosGeracao& p_;
    std::optional<Insercao> insId_, insEs_;
    int64_t ultimoEs_ = 0;
};

// Called on every failure path, so a run that produces no set leaves no protocol tables behind.
void removeProtocolo(Store& store)
{
    store.removeTabela(Esquema::instancia().tabela("te8ProID"));
    store.removeTabela(Esquema::instancia().tabela("te8ProES"));
}

// Key order of establishments, also used as the tail of the ORDER BY when every row is written.
const char* kOrdemEstab = "CoCgcCeiEstabelecimento, NuPrefixoEstabelecimento";

}  // namespace

std::string mensagemFalhaGeracao(const std::string& anoBase)
{
    return "Ocorreu um erro durante a gravação do arquivo de declaração TUKA" + anoBase + ".";
}

std::string mensagemInterrupcaoGeracao(const std::string& anoBase)
{
    return "A gravação do arquivo \"TUKA" + anoBase + "\" interrompida pelo usuário!";
}

GeracaoDeclaracao::GeracaoDeclaracao(Store& store, Dialogos& dialogos, Progresso& progresso)
    : store_(store), dialogos_(dialogos), progresso_(progresso)
{
}

// The flag covers a stop asked before the writer exists, and executa checks it right after
// publishing the writer. The load returns a writer only while executa holds one.
void GeracaoDeclaracao::solicitaParada()
{
    parada_ = true;
    if (auto* g = gravador_.load())
        g->solicitaParada();
}

ResultadoGeracaoDeclaracao GeracaoDeclaracao::executa(const ParametrosGeracao& p)
{
    ResultadoGeracaoDeclaracao res;
    const auto& esq = Esquema::instancia();
    const bool copias = p.opcoes.deCopias;
    // Only a fresh generation reads the responsible from BD8Resp. A rectifying run without copies
    // reads te8Resp, BD8Emp and te8Vinc; a run from copies reads all three te8 tables.
    const bool doCadastro = !p.opcoes.retificacao && !copias;
    const Tabela& tResp = esq.tabela(doCadastro ? "BD8Resp" : "te8Resp");
    const Tabela& tEmp = esq.tabela(copias ? "te8Emp" : "BD8Emp");
    const Tabela& tVinc = esq.tabela(p.opcoes.retificacao || copias ? "te8Vinc" : "BD8Vinc");
    parada_ = false;

    // Every early return goes through here, so the protocol tables are removed whatever the cause.
    auto falhou = [&](std::string mensagem) {
        res.resultado = ResultadoGeracao::Falha;
        res.mensagem = std::move(mensagem);
        removeProtocolo(store_);
        return res;
    };

    std::optional<Registro> responsavel;
    // Only the first row of the responsible table is used.
    if (store_.existeTabela(tResp)) {
        Cursor c(store_, tResp);
        if (c.proximo())
            responsavel = c.atual();
    }
    if (!responsavel)
        return falhou("Não há dados do responsável pela declaração.");
    if (!store_.existeTabela(tEmp) || !store_.existeTabela(tVinc))
        return falhou("Não há estabelecimentos para gravar.");

    // The establishments to write, in writing order.
    const std::string leitura =
        "Erro na leitura dos dados para gravação do arquivo Tuka" + p.opcoes.anoBase + "!";
    std::vector<Registro> estabs;
    // A selected key missing from the table stops the whole run; the read error is both shown and
    // returned.
    if (p.usaSelecao) {
        for (const auto& k : p.selecao) {
            Registro chave(tEmp);
            chave["AnBase"] = k.anoBase;
            chave["CoCgcCeiEstabelecimento"] = k.inscricao;
            chave["NuPrefixoEstabelecimento"] = k.prefixo;
            auto r = buscaPorChave(store_, chave);
            if (!r) {
                dialogos_.erro(leitura);
                return falhou(leitura);
            }
            estabs.push_back(std::move(*r));
        }
    } else {
        estabs = seleciona(store_, tEmp, {}, {}, std::string("AnBase, ") + kOrdemEstab);
    }

    const std::string condVinc =
        "AnBase = ? AND CoCgcCeiEstabelecimento = ? AND NuPrefixoEstabelecimento = ?";
    std::string ordemVinc;
    // Bonds are read in BD8Vinc's key order, but the field names come from tVinc at the same
    // positions. te8Vinc must therefore keep BD8Vinc's field order.
    for (int i : esq.tabela("BD8Vinc").chave())
        ordemVinc += (ordemVinc.empty() ? "" : ", ") + tVinc.campos[i].nome;

    // Progress: a step a record 1 or 2.
    long long total = 0;
    {
        SQLite::Statement conta(store_.db(),
                                "SELECT count(*) FROM " + Store::nomeSql(tVinc) + " WHERE " + condVinc);
        // Each establishment is one step, plus its bonds when InTukaNegEstabelecimento is "0". For
        // example, one establishment flagged "0" with 5 bonds and one flagged "1" give 1 + 5 + 1 =
        // 7. This matches which bonds the writing loop below reads.
        for (const auto& e : estabs) {
            total += 1;
            if (e["InTukaNegEstabelecimento"] == "0") {
                // reset lets the single prepared count be re-bound for each establishment.
                conta.reset();
                conta.bind(1, e["AnBase"]);
                conta.bind(2, e["CoCgcCeiEstabelecimento"]);
                conta.bind(3, e["NuPrefixoEstabelecimento"]);
                if (conta.executeStep())
                    total += conta.getColumn(0).getInt64();
            }
        }
    }
    progresso_.inicia(total, "Gravando declaração.");
    progresso_.avanca(0);

    try {
        // The protocol rows are written in one go with the volumes; a failure drops the tables.
        SQLite::Transaction tr(store_.db());
        Protocolo protocolo(store_, *responsavel, p);
        GravadorVolumes g(p.destino, p.opcoes, *responsavel, dialogos_, progresso_, &protocolo);
        // Publishes the writer for solicitaParada. Solta is declared after g, so it is destroyed
        // first and clears the pointer before the writer goes away, on return or on exception.
        gravador_ = &g;
        struct Solta {
            std::atomic<GravadorVolumes*>& g;
            ~Solta() { g = nullptr; }
        } solta{gravador_};
        // Passes on a stop that was asked before the writer was published.
        if (parada_)
            g.solicitaParada();

        bool ok = g.preparaDestino();
        // ok becomes false at the first refusal or stop from the writer, and nothing more is
        // written after that.
        for (size_t i = 0; ok && i < estabs.size(); ++i) {
            const Registro& e = estabs[i];
            ok = g.estabelecimento(e);
            if (ok && e["InTukaNegEstabelecimento"] == "0") {
                Cursor cv(store_, tVinc, condVinc,
                          {e["AnBase"], e["CoCgcCeiEstabelecimento"], e["NuPrefixoEstabelecimento"]},
                          ordemVinc);
                while (ok && cv.proximo())
                    ok = g.vinculo(cv.atual());
            }
        }
        // The responsible record keeps the date and time of its last
        // generation, with the volumes or not at all.
        if (ok && doCadastro) {
            // The responsible is saved inside the same transaction, so its new date and time roll
            // back with the volumes when the run does not succeed.
            Registro r = *responsavel;
            completaCamposOcultos(r);
            r["DaGeracao"] = p.opcoes.dataGeracao;
            r["HoSenha"] = p.horaGeracao;
            gravaPrimeiroResponsavel(store_, r);
        }
        if (ok)
            ok = g.conclui();
        // The result is taken from the writer even when ok is false, so a stop and a failure are
        // told apart.
        res.resultado = g.resultado();
        res.volumes = g.volumes();
        res.variosVolumes = g.variosVolumes();
        res.mensagem = g.mensagemErro();
        // Without commit, the Transaction destructor rolls back the protocol rows and the
        // responsible update.
        if (res.resultado == ResultadoGeracao::Sucesso)
            tr.commit();
    } catch (...) {
        // Store errors go to the caller's handler; the run has failed and the
        // partial volume is already gone with the writer.
        gravador_ = nullptr;
        // By the time the handler runs, unwinding has already destroyed tr and rolled back the
        // transaction; the tables are then dropped outside it.
        removeProtocolo(store_);
        throw;
    }
    // Also covers a stop or failure the writer reported without throwing.
    if (res.resultado != ResultadoGeracao::Sucesso)
        removeProtocolo(store_);
    return res;
}

}  // namespace orvela
