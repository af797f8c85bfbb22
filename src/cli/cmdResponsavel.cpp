/*
 * Registers the "responsavel" command, whose "mostrar" and "definir" subcommands read and write
 * the declaration's responsible-party record, laid out by the BD8Resp table. mostrar prints the
 * first stored record field by field, as text or as one JSON object, and exits 1 when there is
 * none. definir starts from the stored record, or an empty one, and then overlays fields from
 * record 0 of a declaration file and then the CAMPO=VALOR pairs, so a pair overrides the file. The
 * merged record is checked by criticaResponsavel before anything is written, and a refusal names
 * the field and saves nothing.
 */
#include <iostream>

#include "cli/Comandos.h"
#include "cli/Json.h"
#include "core/common/Dialogos.h"
#include "core/common/Programa.h"
#include "core/common/TextoVisivel.h"
#include "core/declfile/ugAnaliseEstrutura.h"
#include "core/rules/CriticaResponsavel.h"
#include "core/rules/Mensagens.h"
#include "core/rules/Primitivas.h"
#include "core/rules/Referencias.h"
#include "core/store/AcessoTabela.h"
#include "core/store/Responsavel.h"

namespace orvela::cli {

namespace {

// Shared by mostrar and leDoArquivo, so both report a missing record with the same text.
const char* kSemResponsavel = "Não há dados do responsável pela declaração.";

const Tabela& tabelaResp()
{
    // The order of this table's fields is the order of a record's values, and mostrar pairs them
    // by that position.
    return Esquema::instancia().tabela("BD8Resp");
}

int mostrar(const OpcoesGlobais& o)
{
    // Asks only for reading, but abreStore still takes a write lock when the store files do not
    // exist yet.
    auto store = o.abreStore(Acesso::Leitura);
    const auto r = lePrimeiroResponsavel(*store);
    if (!r)
        throw ErroCli(1, kSemResponsavel);
    const auto& campos = tabelaResp().campos;
    if (o.json) {
        Json j = Json::objeto();
        // Name i of the table goes with value i of the record, so both must follow the same
        // layout.
        for (std::size_t i = 0; i < campos.size(); ++i)
            j.add(campos[i].nome, r->valores()[i]);
        std::cout << j.texto() << "\n";
    } else {
        for (std::size_t i = 0; i < campos.size(); ++i)
            std::cout << campos[i].nome << ": " << valorVisivel(r->valores()[i], std::string::npos) << "\n";
    }
    return 0;
}

// Record 0 of a declaration file, read by the structure analysis into te8Resp.
// A file that cannot be read or has no record 0 throws ErroCli.
void leDoArquivo(Store& store, const std::string& arquivo, Registro& r)
{
    TAnaliseEstrutura analise;
    TAnaliseEstrutura::Opcoes op;
    op.anoBase = std::to_string(AnoBase);
    DialogosFixos dialogos;
    // DialogosFixos keeps the dialog texts in mostrados instead of showing them, so they can feed
    // the error and stderr below.
    const auto res = analise.Analisa(store, arquivo, op, semProgresso(), dialogos);
    // An unreadable file reports the last captured dialog, or a generic line when the analysis
    // captured none.
    if (res.resultado == kEstruturaIlegivel)
        throw ErroCli(kErroUso, dialogos.mostrados.empty() ? arquivo + ": não foi possível ler o arquivo"
                                                           : dialogos.mostrados.back());
    // For every other outcome the captured messages reach stderr first, so the user sees why a
    // structure was refused.
    for (const auto& m : dialogos.mostrados)
        std::cerr << m << "\n";
    // Only a correct or a rectifying structure goes on; any other result stops here.
    if (res.resultado != kEstruturaCorreta && res.resultado != kEstruturaRetificadora)
        throw ErroCli(1,
                      arquivo + ": o arquivo não passou na análise de estrutura (veja orvela-cli estrutura)");
    // The analysis leaves record 0 in te8Resp, and ordering by rowid takes the first row stored.
    const auto linhas = seleciona(store, Esquema::instancia().tabela("te8Resp"), {}, {}, "rowid");
    if (linhas.empty())
        throw ErroCli(1, arquivo + ": " + kSemResponsavel);
    const Registro& lido = linhas.front();
    // Only fields whose names exist in te8Resp are copied; the other BD8Resp fields keep the value
    // r already had.
    for (const auto& c : tabelaResp().campos)
        if (lido.tabela().posicao(c.nome) >= 0)
            r[c.nome] = lido[c.nome];
}

int definir(const OpcoesGlobais& o, const std::string& arquivo, const std::vector<std::string>& pares)
{
    // With neither a file nor pairs there is nothing to define, so this is a usage error.
    if (arquivo.empty() && pares.empty())
        throw ErroCli(kErroUso, "responsavel definir: informe --de-arquivo ARQUIVO ou CAMPO=VALOR");
    auto store = o.abreStore();
    // Starting from the stored record keeps every field the user does not name.
    Registro r = lePrimeiroResponsavel(*store).value_or(Registro(tabelaResp()));
    if (!arquivo.empty())
        leDoArquivo(*store, arquivo, r);
    for (const auto& par : pares) {
        // A pair splits at its first '=', so for "Nome=a=b" the field is Nome and the value is
        // a=b.
        const auto igual = par.find('=');
        const std::string campo = par.substr(0, igual);
        // A pair with no '=' or an unknown name stops the command before the record is checked or
        // written.
        if (igual == std::string::npos || tabelaResp().posicao(campo) < 0)
            throw ErroCli(kErroUso,
                          "campo desconhecido em \"" + par + "\"; campos: orvela-cli responsavel mostrar");
        std::string valor = par.substr(igual + 1);
        // The inscription is kept with 14 digits, whatever its type.
        if (tabelaResp().campo(campo).nome == "CoCgcCeiResponsavel" && SoDigitos(valor))
            valor = CompletaZeros(Apara(valor), 14);
        r[campo] = valor;
    }

    DialogosFixos dialogos;
    Referencias ref(*store);
    // On a refusal the message code becomes text through the message table in the store, and the
    // command returns 1 before normalizing or saving.
    if (auto f = criticaResponsavel(r, ref)) {
        const std::string texto = Mensagens(*store, dialogos).texto(f->codigo);
        if (o.json) {
            Json j = Json::objeto();
            j.add("resultado", "recusado");
            j.add("campo", f->campo);
            j.add("codigo", f->codigo);
            j.add("mensagem", texto);
            std::cout << j.texto() << "\n";
        } else {
            std::cerr << "orvela-cli: " << f->campo << ": " << texto << " (" << f->codigo << ")\n";
        }
        return 1;
    }
    // Normalization and the save run only after every check has passed.
    normalizaResponsavel(r);
    gravaPrimeiroResponsavel(*store, r);
    if (o.json) {
        Json j = Json::objeto();
        j.add("resultado", "gravado");
        std::cout << j.texto() << "\n";
    } else {
        std::cout << "Dados do responsável gravados.\n";
    }
    return 0;
}

}  // namespace

// Runs when main calls each registrar against the shared options object.
static RegistroComandos registro([](CLI::App& app, OpcoesGlobais& o) {
    auto* sub = app.add_subcommand("responsavel", "mostra ou define os dados do responsável pela declaração");
    // Exactly one of mostrar or definir must follow.
    sub->require_subcommand(1);
    auto* m = sub->add_subcommand("mostrar", "mostra os dados do responsável");
    m->callback([&o] { o.codigoSaida = mostrar(o); });
    auto* d = sub->add_subcommand(
        "definir", "define os dados do responsável a partir do registro 0 de um arquivo de declaração ou de "
                   "campos CAMPO=VALOR (nomes de 'responsavel mostrar'), com as críticas do formulário; "
                   "uma recusa nomeia o campo e nada é gravado");
    // The shared_ptrs are held by the callback, so the option targets outlive this lambda until
    // parsing fires the callback.
    auto arquivo = std::make_shared<std::string>();
    auto pares = std::make_shared<std::vector<std::string>>();
    d->add_option("--de-arquivo", *arquivo, "arquivo de declaração cujo registro 0 é lido");
    d->add_option("CAMPO=VALOR", *pares, "campos a definir");
    d->callback([&o, arquivo, pares] { o.codigoSaida = definir(o, *arquivo, *pares); });
});

}  // namespace orvela::cli
