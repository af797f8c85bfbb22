/*
 * Checks that Mensagens turns a message code into exactly one dialog. It reads the code's text and
 * kind from the store, picks the dialog type and buttons from the kind, shows the dialog through
 * DialogosRoteirizados and returns the answer. The scripted double records each dialog in vistos
 * and replies with the answer set by responde. So every case clears vistos, scripts a reply, calls
 * Mensagens and inspects the single recorded dialog.
 */
#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include "core/rules/Mensagens.h"
#include "core/store/Store.h"
#include "support/PastaTemporaria.h"

using namespace orvela;

namespace {

class MensagensTest : public ::testing::Test {
protected:
    // Declared before store, so the temporary folder exists when the Store is opened on it.
    teste::PastaTemporaria pasta;
    Store store{pasta.programa()};
    DialogosRoteirizados dialogos;
    // Built last from store and dialogos; members initialise in declaration order, so both already
    // exist.
    Mensagens mensagens{store, dialogos};
};

}  // namespace

TEST_F(MensagensTest, KindChoosesTheDialogAndTheAnswerIsNamed)
{
    struct Caso {
        const char* codigo;
        Resposta resposta;
        TipoDialogo tipo;
        Botoes botoes;
        const char* esperado;
    };
    // The last row scripts Resposta::Nenhuma: the caller still gets it back unchanged, and
    // nomeResposta gives it a name without the mr prefix.
    const Caso casos[] = {
        {"1001", Resposta::Nao, TipoDialogo::Confirmacao, Botoes::SimNao, "mrNo"},
        {"1001", Resposta::Sim, TipoDialogo::Confirmacao, Botoes::SimNao, "mrYes"},
        {"1305", Resposta::Ok, TipoDialogo::Informacao, Botoes::Ok, "mrOk"},
        {"0402", Resposta::Ok, TipoDialogo::Aviso, Botoes::Ok, "mrOk"},
        {"0150", Resposta::Ok, TipoDialogo::Erro, Botoes::Ok, "mrOk"},
        {"0150", Resposta::Nenhuma, TipoDialogo::Erro, Botoes::Ok, "Erro de Memoria"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        // Cleared each round so the size check below counts only this call's dialog.
        dialogos.vistos.clear();
        dialogos.responde(c.resposta);
        const Resposta r = mensagens.MostraMensagem(c.codigo);
        EXPECT_EQ(r, c.resposta);
        EXPECT_EQ(nomeResposta(r), c.esperado);
        ASSERT_EQ(dialogos.vistos.size(), 1u);
        EXPECT_EQ(dialogos.vistos[0].tipo, c.tipo);
        EXPECT_EQ(dialogos.vistos[0].botoes, c.botoes);
        EXPECT_FALSE(mensagens.texto(c.codigo).empty());
        // The dialog shows the stored text exactly, and the non-empty check above makes sure each
        // code really has a row.
        EXPECT_EQ(dialogos.vistos[0].texto, mensagens.texto(c.codigo));
    }
}

TEST_F(MensagensTest, CodeWithoutRowOrOfUnknownKindShowsAnErrorNamingItAndAnswersOk)
{
    // Adds a row whose kind 'ABC' matches no dialog type; the insert sits between
    // liberaReferencia(true) and liberaReferencia(false).
    store.liberaReferencia(true);
    store.db().exec("INSERT INTO ref.tb8MSG VALUES ('9997', 'ABC', 'texto de tipo desconhecido')");
    store.liberaReferencia(false);

    // A non-numeric code, a code with no row, the empty code and the row just added.
    for (const char* codigo : {"X", "9998", "", "9997"}) {
        SCOPED_TRACE(codigo);
        dialogos.vistos.clear();
        dialogos.responde(Resposta::Cancelar);  // whatever the dialog says, the caller gets Ok
        EXPECT_EQ(mensagens.MostraMensagem(codigo), Resposta::Ok);
        ASSERT_EQ(dialogos.vistos.size(), 1u);
        EXPECT_EQ(dialogos.vistos[0].tipo, TipoDialogo::Erro);
        // The text must contain "Mensagem ", the code and a blank, so for the empty code it must
        // contain "Mensagem " followed by a second blank.
        EXPECT_NE(dialogos.vistos[0].texto.find("Mensagem " + std::string(codigo) + " "), std::string::npos)
            << dialogos.vistos[0].texto;
    }
    // A code with no row never borrows the text of a neighbouring one.
    EXPECT_EQ(mensagens.texto("X"), "");
    EXPECT_EQ(mensagens.texto("9998"), "");
}

TEST_F(MensagensTest, PrefixedMessageLeadsWithTheEstablishment)
{
    // Arguments are the code, the inscription, the name, a two-character field and the inscription
    // type.
    mensagens.mostraPrefixada("0503", "00123456789012", "OBRA CENTRO", "01", "3");
    mensagens.mostraPrefixada("0500", "12345678000195", "EMPRESA", "00", "1");
    mensagens.mostraPrefixada("0501", "12345678909", "FULANO", "00", "4");
    mensagens.mostraPrefixada("9998", "12345678000195", "EMPRESA", "00", "1");
    ASSERT_EQ(dialogos.vistos.size(), 4u);
    for (const auto& v : dialogos.vistos)
        EXPECT_EQ(v.tipo, TipoDialogo::Informacao);
    // Trace: type "3" with "00123456789012" is masked as "12345.67890-12", then two blanks, "-
    // 01", two blanks, "- OBRA CENTRO", three blanks and a carriage return before the message
    // text.
    EXPECT_EQ(dialogos.vistos[0].texto, "12345.67890-12  - 01  - OBRA CENTRO   \r" + mensagens.texto("0503"));
    EXPECT_EQ(dialogos.vistos[1].texto, "12.345.678/0001-95  - 00  - EMPRESA   \r" + mensagens.texto("0500"));
    // Types other than CNPJ and CEI are shown as stored.
    EXPECT_EQ(dialogos.vistos[2].texto, "12345678909  - 00  - FULANO   \r" + mensagens.texto("0501"));
    // A code with no row still produces an informational dialog, and its text mentions the code.
    EXPECT_NE(dialogos.vistos[3].texto.find("9998"), std::string::npos);
}
