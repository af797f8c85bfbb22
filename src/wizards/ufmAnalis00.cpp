/*
 * Runs the wizard that analyses, or in partition mode splits, a TUKA file. It has four pages: the
 * file page, a structure-failure page, a result page and a done page. Pressing Next on the file
 * page runs analisa, which drives AnalisadorArquivo through the progress dialog and sets
 * falhaEstrutura_. PaginaArquivo::nextId reads that flag to route to PgFalha or Pg01. On Pg01,
 * Next is handed to pagina01->grava. aoMudarPagina sets the title, button texts, button layout and
 * focus for each page, leaving out Back when the wizard was opened from transmission.
 */
#include "wizards/ufmAnalis00.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/common/Programa.h"
#include "reports/RelatorioOrvela.h"
#include "ui/CampoArquivo.h"
#include "ui/DialogoProgresso.h"
#include "ui/ServicoDialogos.h"
#include "wizards/TextoPagina.h"
#include "wizards/ufmAnalis01.h"
#include "wizards/ufmAnalis02.h"
#include "wizards/ufmAnalisRegras.h"
#include "wizards/ufmImport00.h"

namespace orvela {

// The file page: its next page depends on the structure analysis.
class TfmAnalis::PaginaArquivo : public QWizardPage {
public:
    explicit PaginaArquivo(TfmAnalis& dono) : dono_(dono) {}
    // QWizard asks for nextId only after validateCurrentPage succeeds, so the flag has already
    // been set by analisa for this run.
    int nextId() const override { return dono_.falhaEstrutura_ ? PgFalha : Pg01; }

private:
    TfmAnalis& dono_;
};

// The progress dialog is created before the analyser, which holds it by reference. The members are
// declared in the same order, so the analyser is destroyed first.
TfmAnalis::TfmAnalis(Store& store, const Opcoes& opcoes, QWidget* pai)
    : AssistenteOrvela(pai), store_(store), opcoes_(opcoes)
{
    setObjectName(QStringLiteral("fmAnalis"));
    setOption(QWizard::NoCancelButtonOnLastPage, true);
    progresso_ = std::make_unique<DialogoProgresso>(this);
    analisador_ = std::make_unique<AnalisadorArquivo>(store_, ServicoDialogos::atual(), *progresso_);
    analisador_->setParticao(opcoes_.particao);
    setPage(Pg00, montaArquivo());
    setPage(PgFalha, montaFalha());
    pagina01 = new TfmAnalis01(*this);
    setPage(Pg01, pagina01);
    pagina02 = new TfmAnalis02(*this);
    setPage(Pg02, pagina02);
    setStartId(Pg00);
    connect(this, &QWizard::currentIdChanged, this, &TfmAnalis::aoMudarPagina);
    // Called once by hand so the first page's title and buttons are set before the wizard is
    // shown.
    aoMudarPagina(Pg00);
}

// limpa runs inside try/catch because an exception leaving a destructor would end the program.
TfmAnalis::~TfmAnalis()
{
    // Nothing of the file stays behind once the wizard is gone.
    try {
        analisador_->limpa();
    } catch (...) {
    }
}

// From transmission, the given path is used as it is. Otherwise the field's trimmed text is used,
// which may still carry native separators.
QString TfmAnalis::arquivo() const
{
    return opcoes_.daTransmissao ? opcoes_.arquivo : edArquivo->text().trimmed();
}

QString TfmAnalis::tituloAno() const
{
    return (opcoes_.particao ? QStringLiteral("Assistente para Particionar um Arquivo TUKA ")
                             : QStringLiteral("Assistente para Analisar um arquivo TUKA ")) +
           QString::number(AnoBase);
}

// The field starts with the given file. From transmission, the field and the browse button are
// hidden and the label shows only the file name. lbAnalisando stays empty except while analisa
// runs.
QWizardPage* TfmAnalis::montaArquivo()
{
    auto* p = new PaginaArquivo(*this);
    p->setObjectName(QStringLiteral("TfmAnalis00"));
    auto* l = new QVBoxLayout(p);
    const QString ano = QString::number(AnoBase);
    l->addWidget(textoPagina(
        opcoes_.particao
            ? QStringLiteral("Este assistente irá auxiliá-lo a particionar arquivos TUKA ") + ano +
                  QStringLiteral(
                      " que possuam mais de 50.000 registros. O usuário deverá submeter cada um dos "
                      "arquivos gerados ao Analisador antes de transmiti-los.")
            : QStringLiteral("Este assistente vai auxiliá-lo a analisar um arquivo TUKA") + ano +
                  QStringLiteral(
                      " gerado por outro sistema: a estrutura do arquivo e as informações declaradas "
                      "são verificadas e, não havendo erros, o arquivo é gravado novamente pelo ORVELA, "
                      "pronto para ser transmitido."),
        "lbIntroducao"));
    l->addSpacing(12);
    auto* rotulo = textoPagina(opcoes_.particao ? QStringLiteral("Localização do arquivo a ser particionado:")
                                                : QStringLiteral("Localização do arquivo a ser analisado:"),
                               "lbLocalizacao");
    l->addWidget(rotulo);
    const CampoArquivo campo = montaCampoArquivo();
    edArquivo = campo.edArquivo;
    bbLocalizar = campo.bbLocalizar;
    edArquivo->setText(QDir::toNativeSeparators(opcoes_.arquivo));
    rotulo->setBuddy(edArquivo);
    l->addLayout(campo.linha);
    if (opcoes_.daTransmissao) {
        rotulo->setText(QStringLiteral("Arquivo a ser analisado: ") +
                        QDir::toNativeSeparators(QFileInfo(opcoes_.arquivo).fileName()));
        edArquivo->setVisible(false);
        bbLocalizar->setVisible(false);
    }
    l->addSpacing(12);
    lbAnalisando = textoPagina(QString(), "lbAnalisando");
    l->addWidget(lbAnalisando);
    if (!opcoes_.particao)
        l->addWidget(textoPagina(QStringLiteral("Verificação das informações declaradas "), "lbVerificacao"));
    l->addStretch();
    // Browsing starts in the home folder and puts the chosen path into the field, then returns
    // focus to it.
    connect(bbLocalizar, &QPushButton::clicked, this, [this] {
        localizaArquivo(
            *edArquivo, QStringLiteral("Abrir arquivo"), QDir::homePath(),
            QStringLiteral("Arquivos Tuka (Tuka*);;Arquivos Texto (*.txt);;Todos os Arquivos (*)"));
        edArquivo->setFocus();
    });
    return p;
}

// The failure page is final, so it ends with Finish (relabelled "&Fechar"). Setting autoDefault
// off keeps the report button from becoming the default button while it has focus.
QWizardPage* TfmAnalis::montaFalha()
{
    auto* p = new QWizardPage;
    p->setObjectName(QStringLiteral("pgFalha"));
    p->setFinalPage(true);
    auto* l = new QVBoxLayout(p);
    l->addWidget(textoPagina(
        QStringLiteral("A análise não poderá ser realizada. O arquivo não atende as especificações "
                       "definidas para o ano-base."),
        "lbFalha"));
    l->addStretch();
    bbRelatorioEstrutura = new QPushButton(QStringLiteral("Relatório de &Erros"));
    bbRelatorioEstrutura->setObjectName(QStringLiteral("bbRelatorioEstrutura"));
    bbRelatorioEstrutura->setAutoDefault(false);
    auto* linha = new QHBoxLayout;
    linha->addWidget(bbRelatorioEstrutura);
    linha->addStretch();
    l->addLayout(linha);
    // Opens the structure-error report for viewing, with the base year and program version as
    // parameters and this button as its anchor.
    connect(bbRelatorioEstrutura, &QPushButton::clicked, this, [this] {
        RelatorioOrvela::executa(
            store_, "rptErrosEstrutura", {{"AnoBase1", std::to_string(AnoBase)}, {"Versao", Versao()}},
            DestinoRelatorio::Visualizacao, {.pai = this, .botao = bbRelatorioEstrutura});
    });
    return p;
}

// Next on the file page runs the analysis, and Next ("&Gravar") on the result page writes the
// file. Other pages always accept.
bool TfmAnalis::validateCurrentPage()
{
    if (currentId() == Pg00)
        return analisa();
    if (currentId() == Pg01)
        return pagina01->grava();
    return true;
}

// The flag is reset first so that an earlier structure failure cannot route a new run to PgFalha.
bool TfmAnalis::analisa()
{
    falhaEstrutura_ = false;
    const QString nome = arquivo();
    lbAnalisando->setText(QStringLiteral("Analisando o arquivo: ") + QDir::toNativeSeparators(nome));
    progresso_->setWindowTitle(QStringLiteral("Analisando o arquivo: ") + QFileInfo(nome).fileName());
    // Back and Next stay disabled for the whole run, so the step cannot be started again or left
    // while the analyser works.
    for (auto b : {QWizard::BackButton, QWizard::NextButton})
        button(b)->setEnabled(false);
    // The path is handed over with '/' separators.
    const FimAnalisador fim = analisador_->analisa(QDir::fromNativeSeparators(nome).toStdString());
    progresso_->termina();
    for (auto b : {QWizard::BackButton, QWizard::NextButton})
        button(b)->setEnabled(true);
    lbAnalisando->clear();
    switch (fim) {
    case FimAnalisador::Analisado: return true;
    // A structure failure still counts as success here; the flag alone sends the wizard to
    // PgFalha.
    case FimAnalisador::FalhaEstrutura: falhaEstrutura_ = true; return true;
    case FimAnalisador::ConsistenciaInterrompida:
        ServicoDialogos::atual().informa("Consistência interrompida pelo usuário");
        // From transmission the file cannot be changed, so an interrupted consistency run closes
        // the wizard.
        if (opcoes_.daTransmissao) {
            reject();
            return false;
        }
        edArquivo->clear();
        break;
    case FimAnalisador::EstruturaInterrompida: edArquivo->clear(); break;
    // Any other outcome keeps the user on the file page with the file name unchanged.
    default: break;
    }
    // The field is hidden when the wizard is opened from transmission, so focus only goes back to
    // it when it can be seen.
    if (edArquivo->isVisible())
        edArquivo->setFocus();
    return false;
}

// If the rules dialog is not accepted, the wizard stays as it was. Otherwise the import runs
// modally while the wizard is hidden, and then the wizard closes with corrigido set.
void TfmAnalis::corrigeNoOrvela()
{
    TfmAnalisRegras regras(this);
    if (regras.exec() != QDialog::Accepted)
        return;
    // The import works over the copies just loaded; they go with it.
    TfmImport importa(store_, false, this);
    importa.iniciaNasCopiasCarregadas();
    hide();
    importa.exec();
    corrigido = true;
    accept();
}

// semVolta removes Back on the file, failure and result pages when the file is fixed. The done
// page only ever shows Finish.
void TfmAnalis::aoMudarPagina(int id)
{
    const bool semVolta = opcoes_.daTransmissao;
    switch (id) {
    case PgFalha:
        defineTitulo(opcoes_.particao ? QStringLiteral("Assistente para Particionar Arquivo")
                                      : QStringLiteral("Assistente para Analisar um arquivo TUKA"));
        setButtonText(QWizard::FinishButton, QStringLiteral("&Fechar"));
        if (semVolta)
            setButtonLayout({QWizard::Stretch, QWizard::FinishButton});
        else
            setButtonLayout({QWizard::Stretch, QWizard::BackButton, QWizard::FinishButton});
        bbRelatorioEstrutura->setFocus();
        break;
    case Pg01:
        defineTitulo(tituloAno());
        if (semVolta)
            setButtonLayout({QWizard::Stretch, QWizard::NextButton, QWizard::CancelButton});
        else
            setButtonLayout(
                {QWizard::Stretch, QWizard::BackButton, QWizard::NextButton, QWizard::CancelButton});
        break;
    case Pg02:
        defineTitulo(tituloAno());
        setButtonText(QWizard::FinishButton, QStringLiteral("&Fechar"));
        setButtonLayout({QWizard::Stretch, QWizard::FinishButton});
        // In partition mode the summary buttons sit in the done page's hidden panel, so focus goes
        // to Finish instead.
        if (auto* primeiro = pagina02->findChild<QPushButton*>(QStringLiteral("sbVisualizarResumo"));
            primeiro && !particao())
            primeiro->setFocus();
        else
            button(QWizard::FinishButton)->setFocus();
        break;
    default:
        defineTitulo(opcoes_.particao ? QStringLiteral("Assistente para Particionar Arquivo")
                                      : QStringLiteral("Assistente para Analisar um arquivo TUKA"));
        // From the transmission window the file is fixed: no way back.
        if (semVolta)
            setButtonLayout({QWizard::Stretch, QWizard::NextButton, QWizard::CancelButton});
        else
            setButtonLayout(
                {QWizard::Stretch, QWizard::BackButton, QWizard::NextButton, QWizard::CancelButton});
        if (!semVolta)
            edArquivo->setFocus();
        break;
    }
}

}  // namespace orvela
