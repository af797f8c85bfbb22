#include "app/ComandosPrograma.h"

#include "app/NavegadorPrincipal.h"
#include "app/ufmORVELA.h"
#include "forms/ufmConEstab.h"
#include "forms/ufmDadosResp.h"
#include "forms/ufmNovaDecl.h"
#include "ui/udmOrvela.h"
#include "wizards/ufmVerifica.h"

namespace orvela {

// A command is named after its menu action (see TfmORVELA::montaMenus); the
// toolbar button of the same command follows it. To switch a command on, add
// its line here. The wizards of the establishment list (Alt+F3, F4, F5) and
// the deletion window join through the navigator, also here.
void registraComandos(TfmORVELA& principal)
{
    TfmORVELA* janela = &principal;
    Store& dados = principal.dm().store();
    NavegadorPrincipal& navegador = principal.navegador();

    principal.registraComando(QStringLiteral("Nova"), [janela, &dados, &navegador] {
        TfmNovaDecl nova(dados, janela);
        nova.defineAbertura([janela, &navegador](const ChaveEstabelecimento& chave) {
            navegador.abreEstabelecimento(chave, true, janela);
        });
        nova.exec();
    });
    principal.registraComando(QStringLiteral("Abrir"), [&navegador] {
        auto& lista = navegador.listaEstabelecimentos();
        lista.defineModo(TfmConEstab::Modo::Abrir);
        lista.executa();
    });
    principal.registraComando(QStringLiteral("Verificar"), [janela, &dados] {
        TfmVerifica verifica(dados, janela);
        verifica.exec();
    });
    principal.registraComando(QStringLiteral("DadosResponsavel"), [janela, &dados] {
        TfmDadosResp resp(dados, janela);
        resp.exec();
    });
}

}  // namespace orvela
