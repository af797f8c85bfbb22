/*
 * Screenshot mode: when ORVELA_CAPTURA is set, agendaCaptura waits on timers, opens the window
 * named by ORVELA_CAPTURA_JANELA or keeps the main one, saves a picture of it to the file named by
 * ORVELA_CAPTURA and quits. Windows that show a record first get example data written to the store
 * through the normal insertion functions, so they appear filled in. Entry windows are created
 * non-modal, parented to the main window and only shown, so the timer can grab them. An unknown
 * window name ends the run with exit code 2.
 */
#include "app/Captura.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cstdio>

#include "app/udmOrvela.h"
#include "app/ufmORVELA.h"
#include "core/store/OperacoesEstabelecimento.h"
#include "core/store/Responsavel.h"
#include "forms/ufmDadosEstab.h"
#include "forms/ufmDadosResp.h"
#include "forms/ufmInicioRegras.h"
#include "forms/ufmNovaDecl.h"
#include "forms/ufmSemEmpregados.h"
#include "forms/ufmTb8Consultas.h"
#include "forms/ufmTipoInscricao.h"

#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace orvela {

bool capturaSolicitada()
{
    // An empty value counts as unset.
    return !qEnvironmentVariableIsEmpty("ORVELA_CAPTURA");
}

static void salva(QWidget* alvo, const QString& arquivo)
{
    // Pending events are processed first so the window is painted at its final layout before the
    // grab.
    QApplication::processEvents();
    const QRect area = alvo->frameGeometry();
    QPixmap foto;
    // The screen grab of the frame area includes the window decoration; with no primary screen, a
    // null result or one under 2 pixels wide, the widget renders itself instead, without the
    // frame.
    if (auto* tela = QGuiApplication::primaryScreen())
        foto = tela->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    if (foto.isNull() || foto.width() < 2)
        foto = alvo->grab();
    // A failed save is only reported on stderr; the caller still quits normally.
    if (!foto.save(arquivo))
        std::fprintf(stderr, "não foi possível gravar %s\n", qPrintable(arquivo));
}

// Example data so that the entry windows are pictured filled in.
static void dadosDeExemplo(Store& store)
{
    // A responsible record and one establishment; the establishment key is the same three values
    // janelaDeEntrada passes to define(), so the establishment window finds this record.
    Registro resp(Esquema::instancia().tabela("BD8Resp"));
    resp["InInscrResponsavel"] = "1";
    resp["CoCgcCeiResponsavel"] = "11222333000181";
    resp["NoResponsavelArquivo"] = "ESCRITORIO CONTABIL EXEMPLO";
    resp["EdLogradouroRespArquivo"] = "RUA DIREITA";
    resp["NuLogradouroRespArquivo"] = "000012";
    resp["TxComplementoRespArquivo"] = "SALA 3";
    resp["NoBairroRespArquivo"] = "CENTRO";
    resp["CoCepRespArquivo"] = "01001000";
    resp["CoMunicipioRespArquivo"] = "3550308";
    resp["NoMunicipioRespArquivo"] = "São Paulo";
    resp["SgUfRespArquivo"] = "SP";
    resp["NuFoneDDD"] = "11";
    resp["NuFoneAssinante"] = "32223333";
    resp["TxEMailRespArquivo"] = "contato@exemplo.com.br";
    resp["CoCpfResponsavel"] = "12345678909";
    resp["NoResponsavelDeclaracao"] = "MARIA DA SILVA";
    resp["DaNascimentoRespArquivo"] = "15031970";
    resp["InDicas"] = "1";
    gravaPrimeiroResponsavel(store, resp);

    Registro r = registroEstabelecimento({"2009", "11222333000181", "00"});
    r["InInscrEstabelecimento"] = "1";
    r["InTukaNegEstabelecimento"] = "0";
    r["NoRazaoEstabelecimento"] = "COMERCIO EXEMPLO LTDA";
    r["TxUsoEstabelecimento"] = "LOJA 1";
    // Defaults go in before the remaining fields, so every value assigned after this line wins
    // over a default.
    aplicaPadroesNovoEstabelecimento(r);
    r["EdEstabelecimento"] = "RUA DAS FLORES";
    r["NuEnderecoEstabelecimento"] = "000100";
    r["TxComplemEstabelecimento"] = "TERREO";
    r["NoBairroEstabelecimento"] = "CENTRO";
    r["CoCepEstabelecimento"] = "01001000";
    r["CoMunicipio"] = "3550308";
    r["NoMunicEstabelecimento"] = "São Paulo";
    r["SgUf"] = "SP";
    r["NuDDD"] = "11";
    r["NuTelefone"] = "32223333";
    r["TxEmailEstabelecimento"] = "loja@exemplo.com.br";
    r["CoCnae2"] = "4711302";
    r["CoNaturezaJuridica"] = "2062";
    r["NuProprietEstabelecimento"] = "02";
    r["MeDataBase"] = "05";
    r["InPorte"] = "2";
    r["InOptanteSimples"] = "1";
    r["InParticipaPAT"] = "1";
    r["NuVinculoPatMaior5"] = "000003";
    r["NuVinculoPatMenor5"] = "000012";
    r["PoServicoProprio"] = "100";
    r["InCentralizada"] = "2";
    r["InSindicalizada"] = "2";
    r["VaGlobalSindical"] = "000123450";
    r["InAtividadeAnoBase"] = "1";
    r["InOpcaoAberta"] = "";
    insereNovoEstabelecimento(store, r);
}

// The entry and lookup windows by name; nullptr for an unknown name.
static QWidget* janelaDeEntrada(TfmORVELA& principal, const QString& nome)
{
    Store& store = principal.dm().store();
    if (nome == QLatin1String("nova-declaracao")) {
        auto* w = new TfmNovaDecl(store, &principal);
        w->show();
        w->rbCnpj->setChecked(true);
        return w;
    }
    if (nome == QLatin1String("responsavel")) {
        dadosDeExemplo(store);
        auto* w = new TfmDadosResp(store, &principal);
        w->show();
        return w;
    }
    if (nome.startsWith(QLatin1String("estabelecimento-"))) {
        // The text after the 16-character prefix is the page number; e.g. "estabelecimento-3"
        // selects tab index 2. A non-number converts to 0 and, like anything outside 1 to 5, gives
        // nullptr.
        const int pagina = nome.mid(16).toInt();
        if (pagina < 1 || pagina > 5)
            return nullptr;
        dadosDeExemplo(store);
        auto* w = new TfmDadosEstab(store, &principal);
        w->define({"2009", "11222333000181", "00"}, false);
        w->show();
        w->pcInformacoes->setCurrentIndex(pagina - 1);
        return w;
    }
    if (nome == QLatin1String("sem-empregados")) {
        auto* w = new TfmSemEmpregados(store, &principal);
        w->show();
        return w;
    }
    if (nome == QLatin1String("tipo-inscricao")) {
        auto* w = new TfmTipoInscricao(&principal);
        w->show();
        return w;
    }
    // The remaining names are lookup windows sharing TfmConsultaReferencia; any other name leaves
    // c null.
    TfmConsultaReferencia* c = nullptr;
    if (nome == QLatin1String("municipio"))
        c = new TfrmT8Munic(store, &principal);
    else if (nome == QLatin1String("cnae"))
        c = new TfmTb8Cnae(store, &principal);
    else if (nome == QLatin1String("natureza-juridica"))
        c = new TfmTb8NatJu(store, &principal);
    else if (nome == QLatin1String("cbo"))
        c = new TfmTb8CBO(store, &principal);
    else if (nome == QLatin1String("instrucao"))
        c = new TfmTb8Instr(store, &principal);
    else if (nome == QLatin1String("admissao"))
        c = new TfmTp8adm(store, &principal);
    else if (nome == QLatin1String("salario"))
        c = new TfmTb8TpSal(store, &principal);
    else if (nome == QLatin1String("vinculo"))
        c = new TfmTb8Vinc(store, &principal);
    else if (nome == QLatin1String("desligamento"))
        c = new TfmTb8Desl(store, &principal);
    else if (nome == QLatin1String("nacionalidade"))
        c = new TfmTb8Nacio(store, &principal);
    else if (nome == QLatin1String("raca"))
        c = new TfmTb8Raca(store, &principal);
    else if (nome == QLatin1String("meses"))
        c = new TfmMesesAno(store, &principal);
    else if (nome == QLatin1String("afastamento"))
        c = new TfmTb8Afast(store, &principal);
    else if (nome == QLatin1String("deficiencia"))
        c = new TfmTb8Deficiente(store, &principal);
    if (!c)
        return nullptr;
    c->show();
    // A tree opened on its first group shows what an entry looks like.
    if (auto* primeiro = c->arvore()->topLevelItem(0)) {
        primeiro->setExpanded(true);
        c->arvore()->setCurrentItem(primeiro->childCount() ? primeiro->child(0) : primeiro);
    }
    return c;
}

void agendaCaptura(TfmORVELA& principal)
{
    const QString arquivo = qEnvironmentVariable("ORVELA_CAPTURA");
    const QString janela = qEnvironmentVariable("ORVELA_CAPTURA_JANELA");
    // The functor runs 1200 ms later unless the main window is destroyed first; the grab follows a
    // further 600 ms after the chosen window is shown.
    QTimer::singleShot(1200, &principal, [&principal, arquivo, janela] {
        QWidget* alvo = &principal;
        if (janela == QLatin1String("inicio-regras")) {
            auto* dlg = principal.janelaInicioRegras();
            dlg->preparaContagem(false);
            dlg->show();
            dlg->move(principal.geometry().center() - dlg->rect().center());
            alvo = dlg;
        } else if (!janela.isEmpty() && janela != QLatin1String("principal")) {
            // Returning here skips the second timer, so no picture is written.
            alvo = janelaDeEntrada(principal, janela);
            if (!alvo) {
                std::fprintf(stderr, "janela desconhecida: %s\n", qPrintable(janela));
                QCoreApplication::exit(2);
                return;
            }
        }
        QTimer::singleShot(600, &principal, [alvo, arquivo] {
            salva(alvo, arquivo);
            // quit ends app.exec with code 0 once the picture is saved or the failure printed.
            QCoreApplication::quit();
        });
    });
}

}  // namespace orvela
