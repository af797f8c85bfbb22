/*
 * Takes a picture of one window of the program, when ORVELA_CAPTURA names the image file, and then
 * ends the program. agendaCaptura waits after start-up, picks the window from
 * ORVELA_CAPTURA_JANELA, opens it with example data where it needs some, waits again and hands it
 * to salva. An empty name or "principal" means the main window. salva grabs the screen area of the
 * window, including the window manager's frame found by areaComMoldura, and falls back to the
 * widget's own rendering. The lists run their own event loops, so their pictures come from timers
 * set before those loops start; an unknown name ends the program with exit code 2.
 */
#include "Captura.h"
#include "CapturaAnalisador.h"
#include "CapturaConsulta.h"
#include "CapturaVerificacao.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <cstdio>

#include "app/NavegadorPrincipal.h"
#include "app/ufmORVELA.h"
#include "core/store/AcessoTabela.h"
#include "core/store/OperacoesEstabelecimento.h"
#include "core/store/OperacoesVinculo.h"
#include "core/store/Responsavel.h"
#include "forms/ufmConEmpreg.h"
#include "forms/ufmConEstab.h"
#include "forms/ufmDadosEmpreg.h"
#include "forms/ufmDadosEstab.h"
#include "forms/ufmDadosResp.h"
#include "forms/ufmInicioRegras.h"
#include "forms/ufmNovaDecl.h"
#include "forms/ufmSemEmpregados.h"
#include "forms/ufmTb8Consultas.h"
#include "forms/ufmTipoInscricao.h"
#include "ui/udmOrvela.h"
#include "wizards/CapturaSaida.h"

#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace orvela {

bool capturaSolicitada()
{
    // Only a non-empty ORVELA_CAPTURA asks for a picture.
    return !qEnvironmentVariableIsEmpty("ORVELA_CAPTURA");
}

// Under a window manager the frame arrives some time after the window is
// shown; the picture waits for it (a few seconds at most). Qt now and then
// never learns a dialog's frame although the window manager drew it: the
// frame is then taken to be that of another framed window of the program
// (one window manager draws every frame alike).
static QRect areaComMoldura(QWidget* alvo)
{
    // Without ORVELA_MOLDURA the frame geometry is used at once, with no waiting.
    if (qEnvironmentVariableIsEmpty("ORVELA_MOLDURA"))
        return alvo->frameGeometry();
    QDeadlineTimer prazo(3000);
    // The frame counts as missing while its size equals the client size; events are processed
    // until that changes or 3 seconds pass.
    while (alvo->frameGeometry().size() == alvo->geometry().size() && !prazo.hasExpired()) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
    // The frame's position settles after its size; let the window manager finish.
    QDeadlineTimer calma(300);
    // 300 ms more of events, whether or not a frame arrived, so the frame's position can settle.
    while (!calma.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    const QRect dentro = alvo->geometry();
    if (alvo->frameGeometry().size() != dentro.size())
        return alvo->frameGeometry();
    // Borrows the frame margins from the first other visible window whose frame differs from its
    // size. Example: frame (100,70)-(921,690) around geometry (105,100)-(916,685) gives -5, -30,
    // +5, +5, applied to this window's geometry.
    for (QWidget* outra : QApplication::topLevelWidgets()) {
        if (outra == alvo || !outra->isVisible() || outra->frameGeometry().size() == outra->size())
            continue;
        const QRect f = outra->frameGeometry(), g = outra->geometry();
        return dentro.adjusted(f.left() - g.left(), f.top() - g.top(), f.right() - g.right(),
                               f.bottom() - g.bottom());
    }
    std::fputs("orvela-captura: a janela não recebeu moldura do gerenciador de janelas\n", stderr);
    // With no framed window to borrow from, the picture covers only the client area.
    return dentro;
}

static void salva(QWidget* alvo, const QString& arquivo)
{
    const QRect area = areaComMoldura(alvo);
    // Runs pending events so the latest repaint is on screen before the grab.
    QApplication::processEvents();
    QPixmap foto;
    if (auto* tela = QGuiApplication::primaryScreen())
        foto = tela->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    // A null or too narrow grab falls back to the widget rendering itself, which has no frame.
    if (foto.isNull() || foto.width() < 2)
        foto = alvo->grab();
    if (!foto.save(arquivo))
        std::fprintf(stderr, "não foi possível gravar %s\n", qPrintable(arquivo));
}

// A small declaration for the pictures of the entry windows (the capture runs
// on a throw-away program folder).
static ContextoEstabelecimento declaracaoExemplo(Store& store)
{
    const ChaveEstabelecimento chave{"2009", "12345678000195", "00"};
    ContextoEstabelecimento ctx;
    ctx.anoBase = chave.anoBase;
    ctx.inscricao = chave.inscricao;
    ctx.prefixo = chave.prefixo;
    ctx.razaoSocial = "COMERCIO EXEMPLO LTDA";
    ctx.tipoInscricao = "1";
    ctx.ceiVinculado = "00000000000000";
    // When the example establishment already exists, nothing is inserted again and the same
    // context is returned.
    if (buscaEstabelecimento(store, chave))
        return ctx;
    auto estab = [&](const ChaveEstabelecimento& c, const char* nome) {
        Registro e = registroEstabelecimento(c);
        e["InInscrEstabelecimento"] = "1";
        e["CoCgcVinculado"] = "00000000000000";
        e["NoRazaoEstabelecimento"] = nome;
        aplicaPadroesNovoEstabelecimento(e);
        insere(store, e);
    };
    estab(chave, "COMERCIO EXEMPLO LTDA");
    estab({"2009", "11222333000181", "00"}, "INDUSTRIA MODELO S A");
    estab({"2009", "11222333000181", "01"}, "INDUSTRIA MODELO S A - FILIAL");
    const char* nomes[] = {"ANA PAULA SOUZA", "BRUNO ALVES LIMA", "CARLA MENDES",  "DANIEL ROCHA",
                           "EDUARDO PEREIRA", "FABIANA COSTA",    "GUSTAVO NUNES", "HELENA DIAS"};
    // Check digits worked out by hand; none of them is on the lists the PIS rule refuses.
    const char* pis[] = {"12345678919", "20000000013", "20000000005", "12000000004",
                         "20000000021", "20000000048", "20000000064", "20000000072"};
    // Eight employees, each paired by index with the name and PIS above.
    for (int i = 0; i < 8; ++i) {
        Registro v = registroVinculo({chave.anoBase, chave.inscricao, chave.prefixo, pis[i],
                                      "0" + std::to_string(i + 1) + "0" + std::to_string(i + 1) + "2005",
                                      nomes[i], "", "00000000000000", "1", "0000", "411005"});
        v["DaNascimentoEmpregado"] = "10051980";
        v["CoTipoRaca"] = "2";
        v["InDeficienteFisico"] = "2";
        v["CoDeficienteFisico"] = "0";
        // Sex codes alternate: even indexes get "2", odd ones "1".
        v["InSexo"] = i % 2 ? "1" : "2";
        v["CoNacionalidade"] = "10";
        v["CoInstrucao"] = "07";
        v["NuCartTrabEmpregado"] = "01234567";
        v["SeCartTrabEmpregado"] = "00123";
        v["CoCpfEmpregado"] = "12345678909";
        v["CoTipoAdmissao"] = "2";
        v["VaSalContratualEmpregado"] = "000150000";
        v["HoSemanaisEmpregado"] = "44";
        v["CoTipoSalarioContratual"] = "1";
        v["CoVinculo"] = "10";
        v["InAlvaraEmpregado"] = "2";
        v["CoCausaDesligamento"] = "00";
        v["CoMunicipioTrabalho"] = "3550308";
        v["NoMunicipioTrabalho"] = "São Paulo";
        v["SgUfTrabalho"] = "SP";
        v["QtDiasAfas"] = "000";
        v["InSindicalizadoVinculo"] = "2";
        for (const char* m : {"Janeiro", "Fevereiro", "Marco", "Abril", "Maio", "Junho", "Julho", "Agosto",
                              "Setembro", "Outubro", "Novembro", "Dezembro"})
            v[std::string("Va") + m + "Empregado"] = "000150000";
        v["Me13AdiantamentoEmpregado"] = "11";
        v["Va13AdiantamentoEmpregado"] = "000075000";
        v["Me13ParcelaFinalEmpregado"] = "12";
        v["Va13ParcelaFinalEmpregado"] = "000075000";
        gravaVinculo(store, v, std::nullopt);
    }
    return ctx;
}

// Example data so that the entry windows are pictured filled in.
static void dadosDeExemplo(Store& store)
{
    // Unlike declaracaoExemplo, this does not look for existing data before writing the
    // responsible person and the establishment.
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
    // The defaults are applied before the fields below, so those fields replace whatever default
    // they had.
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
    // The other helpers are tried in turn and the first window returned wins; janelaDeSaida
    // receives a function that loads the example data.
    if (auto* w = janelaDeSaida(store, &principal, nome, [&store] { dadosDeExemplo(store); }))
        return w;
    if (auto* w = janelaDoAnalisador(store, &principal, nome))
        return w;
    if (auto* w = janelaDaConsulta(store, &principal, nome))
        return w;
    if (auto* w = janelaDaVerificacao(store, &principal, nome))
        return w;
    if (auto* w = janelaDaImportacao(store, &principal, nome))
        return w;
    if (nome == QLatin1String("nova-declaracao")) {
        auto* w = new TfmNovaDecl(store, &principal);
        w->show();
        // The CNPJ option is chosen after show, so the picture shows it selected.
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
        // "estabelecimento-" is 16 characters: "estabelecimento-3" gives 3 and opens the third
        // tab; a suffix that is not a number gives 0, which is refused.
        const int pagina = nome.mid(16).toInt();
        if (pagina < 1 || pagina > 5)
            return nullptr;
        dadosDeExemplo(store);
        auto* w = new TfmDadosEstab(store, &principal);
        // Opens the establishment that dadosDeExemplo has just written.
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
    // Every lookup window below shares the TfmConsultaReferencia base, so showing it and opening
    // its tree is done once for all of them.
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
    // After 1200 ms of start-up; the names are copied into the lambda, and the timer belongs to
    // principal, so it does not fire once principal is gone.
    QTimer::singleShot(1200, &principal, [&principal, arquivo, janela] {
        QWidget* alvo = &principal;
        if (janela == QLatin1String("inicio-regras")) {
            auto* dlg = principal.janelaInicioRegras();
            dlg->preparaContagem(false);
            dlg->show();
            // Centers the dialog over the main window, so the picture shows it where a person
            // would see it.
            dlg->move(principal.geometry().center() - dlg->rect().center());
            alvo = dlg;
        } else if (janela == QLatin1String("lista-estabelecimentos") ||
                   janela == QLatin1String("lista-empregados") ||
                   janela.startsWith(QLatin1String("vinculo-"))) {
            Store& store = principal.dm().store();
            // The example declaration is written before either list is opened, so they show its
            // rows.
            const ContextoEstabelecimento ctx = declaracaoExemplo(store);
            auto* lista = &principal.navegador().listaVinculos();
            auto* estab = &principal.navegador().listaEstabelecimentos();
            if (!lista || !estab) {
                QCoreApplication::exit(2);
                return;
            }
            // The lists run their own loops: the picture is taken from inside them.
            auto tira = [arquivo](QWidget* w) {
                QTimer::singleShot(800, w, [w, arquivo] {
                    salva(w, arquivo);
                    QCoreApplication::exit(0);
                });
            };
            if (janela == QLatin1String("lista-estabelecimentos")) {
                tira(estab);
                estab->executa();
            } else if (janela == QLatin1String("lista-empregados")) {
                tira(lista);
                lista->abreVinculos(ctx, false);
            } else {
                // "vinculo-" is 8 characters: "vinculo-2" gives page 2, opened as tab index 1; the
                // page must be within the form's tab count.
                const int pagina = janela.mid(8).toInt();
                auto* form = lista->formulario();
                if (pagina < 1 || pagina > form->pcEmpregado->count()) {
                    std::fprintf(stderr, "janela desconhecida: %s\n", qPrintable(janela));
                    QCoreApplication::exit(2);
                    return;
                }
                // Rows come in NoEmpregado order and the first one is opened in the form.
                auto linhas = seleciona(store, Esquema::instancia().tabela("BD8Vinc"), {}, {}, "NoEmpregado");
                form->define(ctx, chaveVinculo(linhas.at(0)));
                form->show();
                form->pcEmpregado->setCurrentIndex(pagina - 1);
                tira(form);
            }
            // The picture and the exit are left to the timer set by tira.
            return;
        } else if (!janela.isEmpty() && janela != QLatin1String("principal")) {
            alvo = janelaDeEntrada(principal, janela);
            if (!alvo) {
                std::fprintf(stderr, "janela desconhecida: %s\n", qPrintable(janela));
                QCoreApplication::exit(2);
                return;
            }
        }
        // A further 600 ms lets the chosen window finish drawing before the picture and quit.
        QTimer::singleShot(600, &principal, [alvo, arquivo] {
            salva(alvo, arquivo);
            QCoreApplication::quit();
        });
    });
}

}  // namespace orvela
