/*
 * Builds the first three pages of the declaration print wizard and the wizard that holds them. The
 * pages run 3 → 2 → 0 → 1, and their ids are the values of `TfmRelatorio::Pagina`. Page 3 chooses
 * between the declaration and the transmission protocol. Choosing the protocol closes the wizard
 * and calls the caller's `imprimeProtocolo` instead of advancing. Pages 2 and 0 only keep
 * radio-button state; page 1 reads it back through `completo`, `tipoRelatorio`, `classificacao`
 * and `ordem` on the wizard, which cast the registered pages to their known types.
 */
#include "reports/ufmRelatorio.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "reports/ufmRelatorio01.h"

namespace orvela {

namespace {

const char* kTituloDeclaracao = "Assistente para Imprimir Declaração";

// Word wrap is on so the long instruction paragraphs fit the fixed wizard width.
QLabel* texto(const QString& s)
{
    auto* l = new QLabel(s);
    l->setWordWrap(true);
    return l;
}

// The group box owns its vertical layout, and adding the widgets to that layout makes the box
// their parent.
QGroupBox* grupo(const QString& titulo, const QList<QWidget*>& itens, const char* nome)
{
    auto* g = new QGroupBox(titulo);
    g->setObjectName(nome);
    auto* l = new QVBoxLayout(g);
    for (auto* w : itens)
        l->addWidget(w);
    return g;
}

QRadioButton* opcao(const QString& texto, const char* nome)
{
    auto* r = new QRadioButton(texto);
    r->setObjectName(nome);
    return r;
}

}  // namespace

TfmRelatorio03::TfmRelatorio03(bool semDeclaracao)
{
    setObjectName("TfmRelatorio03");
    rbDeclaracao_ = opcao("Imprimir a Declaração", "rbDeclaracao");
    rbProtocolo_ = opcao("Imprimir o Protocolo de Transmissão", "rbProtocolo");
    // Without a declaration, the declaration choice is unchecked and disabled and the protocol is
    // preselected, so only the protocol can be chosen.
    rbDeclaracao_->setChecked(!semDeclaracao);
    rbDeclaracao_->setEnabled(!semDeclaracao);
    rbProtocolo_->setChecked(semDeclaracao);
    auto* l = new QVBoxLayout(this);
    l->addWidget(texto("Este assistente permite que você obtenha um relatório com todas as informações de um "
                       "estabelecimento e seus empregados/servidores (vínculos empregatícios)."));
    l->addWidget(texto("Selecione o tipo de impressão que você precisa obter. "));
    l->addWidget(grupo("Tipo de relatório ", {rbDeclaracao_, rbProtocolo_}, "gbTipoImpressao"));
    l->addStretch();
}

// The protocol choice never advances: validatePage hands it to the transmission window.
int TfmRelatorio03::nextId() const
{
    return TfmRelatorio::Pagina02;
}

bool TfmRelatorio03::validatePage()
{
    // Returning false keeps the wizard from moving to page 2 once the callback has run. If no
    // callback is set, the page validates and the wizard continues to page 2 even with the
    // protocol checked.
    if (rbProtocolo_->isChecked() && aoEscolherProtocolo) {
        aoEscolherProtocolo();
        return false;
    }
    return true;
}

TfmRelatorio02::TfmRelatorio02(const QString& ano)
{
    setObjectName("TfmRelatorio02");
    rbCompleto_ = opcao("Completo (informação completa do estabelecimento e dos empregados)", "rbCompleto");
    rbResumido_ =
        opcao("Resumido (informação completa do estabelecimento e a relação dos empregados)", "rbResumido");
    auto* l = new QVBoxLayout(this);
    l->addWidget(texto("Selecione o tipo de relatório que você precisa obter. "));
    l->addWidget(grupo("Tipo de relatório ", {rbCompleto_, rbResumido_}, "gbTipoRelatorio"));
    auto* lbAno = new QLabel("Ano-Base da declaração " + ano);
    lbAno->setObjectName("lbAnoBase");
    l->addWidget(lbAno);
    l->addStretch();
}

void TfmRelatorio02::initializePage()
{
    // "Completo" is checked again each time the wizard enters this page going forward.
    rbCompleto_->setChecked(true);
}

bool TfmRelatorio02::completo() const
{
    return rbCompleto_->isChecked();
}

TfmRelatorio00::TfmRelatorio00()
{
    setObjectName("TfmRelatorio00");
    rbPis_ = opcao("Código PIS/PASEP", "rbPis");
    rbNome_ = opcao("Nome do empregado", "rbNome");
    rbUso_ = opcao("Para uso da empresa", "rbUso");
    // PIS/PASEP is the default order, and it is also what `ordem` and `classificacao` return when
    // neither of the other two buttons is checked.
    rbPis_->setChecked(true);
    auto* l = new QVBoxLayout(this);
    l->addWidget(texto("Você poderá emitir o estabelecimento com duas amplitudes: "));
    l->addWidget(texto("TOTAL - significa que você irá listar o estabelecimento total (todos os "
                       "empregados/servidores cadastrados)."));
    l->addWidget(
        texto("PARCIAL - significa que você poderá listar apenas um empregado/servidor do estabelecimento."));
    l->addWidget(texto("Observação: quando a amplitude selecionada for parcial você só poderá listar um "
                       "estabelecimento  a cada seleção."));
    l->addWidget(
        texto("Selecione a ordem que devem ser impressos os empregados/servidores do estabelecimento."));
    l->addWidget(grupo("Classificar relatório por ", {rbPis_, rbNome_, rbUso_}, "rgClassificacao"));
    l->addWidget(
        texto("No visualizador, você pode Imprimir ou salvar o relatório,  selecionando Arquivo/Imprimir ou "
              "Arquivo/Salvar Como..."));
    l->addStretch();
}

OrdemDeclaracao TfmRelatorio00::ordem() const
{
    return rbNome_->isChecked()  ? OrdemDeclaracao::Nome
           : rbUso_->isChecked() ? OrdemDeclaracao::Uso
                                 : OrdemDeclaracao::Pis;
}

QString TfmRelatorio00::classificacao() const
{
    // The PIS/PASEP label here starts with a lowercase "código", unlike the button text; this
    // string is what goes into the report's "Classificacao" parameter.
    return rbNome_->isChecked()  ? "Nome do empregado"
           : rbUso_->isChecked() ? "Para uso da empresa"
                                 : "código PIS/PASEP";
}

namespace {

QSize telaPrincipal()
{
    auto* s = QGuiApplication::primaryScreen();
    // Without a primary screen, 800 x 600 is assumed, which is not wider than 1024 and so gives
    // 780 x 450.
    return s ? s->geometry().size() : QSize(800, 600);
}

}  // namespace

QSize TfmRelatorio::tamanhoParaTela(const QSize& tela)
{
    // For example, a 1280-pixel-wide screen gives 850 x 450, while a 1024-pixel-wide one gives 780
    // x 450, because the test is strictly greater than 1024.
    return tela.width() > 1024 ? QSize(850, 450) : QSize(780, 450);
}

TfmRelatorio::TfmRelatorio(Store& store, Configuracao c, QWidget* pai)
    : AssistenteOrvela(pai, tamanhoParaTela(telaPrincipal())), store_(store), c_(std::move(c))
{
    setObjectName("TfmRelatorio");
    usaFiguraLateral();
    // Page 2 opened directly (the menu, the consultation) has no "< &Voltar".
    setOption(QWizard::NoBackButtonOnStartPage, true);
    setOption(QWizard::NoDefaultButton, true);
    // Page 1 prints with buttons of its own.
    setButtonLayout({QWizard::Stretch, QWizard::BackButton, QWizard::NextButton, QWizard::CancelButton});

    auto* p3 = new TfmRelatorio03(c_.semDeclaracao);
    // Page 3 does not know the wizard; the callback lets its `validatePage` reach
    // `protocoloEscolhido`.
    p3->aoEscolherProtocolo = [this] { protocoloEscolhido(); };
    setPage(Pagina03, p3);
    setPage(Pagina02, new TfmRelatorio02(c_.ano));
    setPage(Pagina00, new TfmRelatorio00);
    // Page 1 keeps a reference to this wizard to read the configuration, the store and the earlier
    // pages' choices.
    setPage(Pagina01, new TfmRelatorio01(*this));
    setStartId(c_.comecaNaPagina3 ? Pagina03 : Pagina02);

    auto titulo = [this](int id) {
        setWindowTitle(id == Pagina03 ? QString("Assistente de Impressão") : QString(kTituloDeclaracao));
    };
    connect(this, &QWizard::currentIdChanged, this, titulo);
    // `currentIdChanged` has not fired yet during construction, so the title for the start page is
    // set here directly.
    titulo(startId());
}

bool TfmRelatorio::completo() const
{
    // The static casts rely on the constructor having registered these exact page types under
    // `Pagina02` and `Pagina00`.
    return static_cast<TfmRelatorio02*>(page(Pagina02))->completo();
}

QString TfmRelatorio::tipoRelatorio() const
{
    return completo() ? "Relatório Completo do Estabelecimento" : "Relatório Resumido do Estabelecimento";
}

QString TfmRelatorio::classificacao() const
{
    return static_cast<TfmRelatorio00*>(page(Pagina00))->classificacao();
}

OrdemDeclaracao TfmRelatorio::ordem() const
{
    return static_cast<TfmRelatorio00*>(page(Pagina00))->ordem();
}

void TfmRelatorio::protocoloEscolhido()
{
    // The transmission window prints the protocol; it opens once this wizard has closed.
    auto imprime = c_.imprimeProtocolo;
    // The callback is copied to a local first, so it is called from that copy after the wizard has
    // been rejected. This path calls `QWizard::reject` directly and so skips the receipt blanking
    // in `TfmRelatorio::reject`.
    QWizard::reject();
    if (imprime)
        imprime();
}

void TfmRelatorio::reject()
{
    // Cancelling from page 3 keeps the receipt code; cancelling from any later page, or from page
    // 2 when the wizard started there, blanks the caller's receipt string.
    if (currentId() != Pagina03 && c_.codigoRecibo)
        c_.codigoRecibo->clear();
    QWizard::reject();
}

}  // namespace orvela
