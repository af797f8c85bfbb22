/*
 * Looks up coded messages in the tb8MSG table through FonteTabelas and shows them through
 * Dialogos. busca is the single lookup, and the other methods build on it. MostraMensagem turns
 * the row's kind into a dialog type and buttons, while mostraPrefixada puts the establishment's
 * identification before the text. A code without a row is still reported, with a text naming the
 * code.
 */
#include "core/rules/Mensagens.h"

#include "core/rules/Formatos.h"

namespace orvela {

namespace {

std::string semBrancos(std::string s)
{
    // Only spaces are trimmed, and an all-blank value becomes empty, which matches no kind.
    const auto i = s.find_first_not_of(' ');
    if (i == std::string::npos)
        return {};
    return s.substr(i, s.find_last_not_of(' ') - i + 1);
}

std::string semMensagem(std::string_view codigo)
{
    return "Mensagem " + std::string(codigo) + " não encontrada na tabela de mensagens.";
}

}  // namespace

std::optional<Mensagem> Mensagens::busca(std::string_view codigo) const
{
    std::optional<Mensagem> m;
    // Rows are filtered by NuMensagem equal to the code, and only the kind and text columns are
    // read.
    tabelas_.percorre(
        "tb8MSG", {"TpMensagem", "TxMensagem"},
        [&](const FonteTabelas::Linha& l) {
            // The kind is trimmed so a padded value such as "ERR " still matches; the text is kept
            // as stored.
            m = Mensagem{std::string(codigo), semBrancos(l[0]), l[1]};
            return false;
        },
        "NuMensagem", codigo);
    // m stays empty when no row matched, which callers treat as an unknown code.
    return m;
}

std::string Mensagens::texto(std::string_view codigo) const
{
    auto m = busca(codigo);
    // A missing code and a code with an empty text both give an empty string here; use busca to
    // tell them apart.
    return m ? m->texto : std::string();
}

Resposta Mensagens::MostraMensagem(std::string_view codigo)
{
    auto m = busca(codigo);
    // A code without a row (or of an unknown kind) still tells the user which
    // code it was, and the caller always gets an answer.
    if (!m) {
        dialogos_.erro(semMensagem(codigo));
        return Resposta::Ok;
    }
    TipoDialogo tipo;
    Botoes botoes = Botoes::Ok;
    // Only CNF asks a yes/no question; every other known kind gets a single Ok button.
    if (m->tipo == "CNF") {
        tipo = TipoDialogo::Confirmacao;
        botoes = Botoes::SimNao;
    } else if (m->tipo == "WAR")
        tipo = TipoDialogo::Aviso;
    else if (m->tipo == "INF")
        tipo = TipoDialogo::Informacao;
    else if (m->tipo == "ERR")
        tipo = TipoDialogo::Erro;
    else {
        dialogos_.erro("Mensagem " + std::string(codigo) + " com tipo desconhecido \"" + m->tipo +
                       "\": " + m->texto);
        return Resposta::Ok;
    }
    // The answer is whatever the dialog reports, so only a CNF message can return something other
    // than Ok.
    return dialogos_.mostra(tipo, m->texto, botoes);
}

void Mensagens::mostraPrefixada(std::string_view codigo, std::string_view inscricao, std::string_view nome,
                                std::string_view prefixo, std::string_view tipoInscricao)
{
    // Types 1 and 3 are masked, and any other type, CPF type 4 included, is shown exactly as
    // passed.
    std::string insc = (tipoInscricao == "1" || tipoInscricao == "3")
                           ? FormataInscricao(inscricao, tipoInscricao)
                           : std::string(inscricao);
    auto m = busca(codigo);
    // A missing code still yields the identification line followed by the not-found text.
    std::string texto = insc + "  - " + std::string(prefixo) + "  - " + std::string(nome) + "   \r" +
                        (m ? m->texto : semMensagem(codigo));
    // The text goes out as information whatever kind the message row has.
    dialogos_.informa(texto);
}

}  // namespace orvela
