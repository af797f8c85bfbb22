/*
 * Builds a five-page wizard that deletes the marked bonds of one establishment. Leaving the
 * Estabelecimento page stores the chosen key, its shown inscription and its name, which pages 2
 * and 4 display. Page 2's order choice is read by page 3 when it loads the bond list, and leaving
 * page 3 stores the marked bonds. Only when the Confirmacao page is finished does
 * validateCurrentPage delete them and report how many went, so backing out or cancelling earlier
 * deletes nothing.
 */
#include "wizards/ufmExclMult00.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/store/OperacoesComuns.h"
#include "ui/ServicoDialogos.h"

namespace orvela {

namespace {

const char* kTitulo = "Assistente para Exclusão de Múltiplos Empregados/Servidores";

}  // namespace

TfmExclMult00::TfmExclMult00(Store& s, QWidget* pai) : AssistenteOrvela(pai, QSize(650, 420)), store(s)
{
    setObjectName(QStringLiteral("fmExclMult00"));
    defineTitulo(QString::fromUtf8(kTitulo));
    usaFiguraLateral();
    setModal(true);
    auto* inicio = new QWizardPage;
    auto* l = new QVBoxLayout(inicio);
    l->addWidget(textoFixo({QStringLiteral("Este assistente permite que você exclua mais de um "),
                            QStringLiteral("empregado/servidor  de  um  estabelecimento"),
                            QStringLiteral("(inscrição/prefixo). "), QString(),
                            QStringLiteral("Você deve ter certeza que deseja excluir os "),
                            QStringLiteral("empregados/servidores."), QString(),
                            QStringLiteral("Se você tem certeza que deseja  excluir vários "),
                            QStringLiteral("empregados/servidores,  clique em <Avançar>.")}));
    pagina1 = new TfmExclMult01(store);
    pagina2 = new TfmExclMult02;
    pagina3 = new TfmExclMult03;
    pagina4 = new TfmExclMult04;
    setPage(Inicio, inicio);
    setPage(Estabelecimento, pagina1);
    setPage(Ordem, pagina2);
    setPage(Vinculos, pagina3);
    setPage(Confirmacao, pagina4);
    // The renamed cancel text applies on the confirmation page only.
    pagina4->setButtonText(QWizard::CancelButton, QStringLiteral("C&ancelar"));
}

bool TfmExclMult00::validateCurrentPage()
{
    switch (currentId()) {
    case Estabelecimento: {
        // A null result refuses the page, so no establishment without a usable choice is stored.
        const auto* e = pagina1->escolhidoComVinculos();
        if (!e)
            return false;
        estab = e->chave;
        // Kept in display form for the read-only fields of pages 2 and 4.
        inscricaoMostrada = PaginaEstabelecimento::inscricaoMostrada(*e);
        razaoSocial = e->razaoSocial;
        return true;
    }
    case Vinculos:
        // At least one bond must be marked; code 1310 otherwise.
        marcados = pagina3->clVinculos->marcados();
        if (marcados.empty()) {
            mostraCodigo(store, "1310");
            return false;
        }
        return true;
    case Confirmacao:
        // The deletion runs on finishing the confirmation page; the count it returns is shown and
        // the wizard closes whatever that count is.
        excluidos = excluiVinculosMarcados(store, estab, marcados);
        ServicoDialogos::atual().informa(std::to_string(excluidos) +
                                         " Empregado(s) excluído(s) com sucesso.");
        return true;
    default: return QWizard::validateCurrentPage();
    }
}

TfmExclMult01::TfmExclMult01(Store& store)
    : PaginaEstabelecimento(store,
                            QStringLiteral("Selecione o estabelecimento (inscrição/prefixo) que possui \n"
                                           "os empregados/servidores a serem excluídos. \n\n"
                                           "Caso os empregados/servidores estiverem em prefixos \n"
                                           "diferentes você deverá repetir o procedimento para \n"
                                           "cada identificação."),
                            "cbEstabelecimento")
{
}

TfmExclMult02::TfmExclMult02()
{
    // Read-only fields showing the establishment chosen on page 1.
    edInscricao = mostrador("edInscricao");
    edPrefixo = mostrador("edPrefixo");
    edRazao = mostrador("edRazao");
    auto* grupo = new QGroupBox(QStringLiteral("Estabelecimento selecionado "));
    auto* f = new QFormLayout(grupo);
    f->addRow(QStringLiteral("Inscrição"), edInscricao);
    f->addRow(QStringLiteral("Prefixo"), edPrefixo);
    f->addRow(QStringLiteral("Nome/Firma/Razão Social"), edRazao);
    auto* ordem = new QGroupBox(QStringLiteral("Ordenar Empregados/Servidores por"));
    ordem->setObjectName(QStringLiteral("rgOrdem"));
    rbPis = new QRadioButton(QStringLiteral("Código Pis/Pasep"));
    rbPis->setObjectName(QStringLiteral("rbPis"));
    rbNome = new QRadioButton(QStringLiteral("Nome Empregado/Servidor"));
    rbNome->setObjectName(QStringLiteral("rbNome"));
    // Pis/Pasep order is the default until the user picks the name.
    rbPis->setChecked(true);
    auto* lo = new QVBoxLayout(ordem);
    lo->addWidget(rbPis);
    lo->addWidget(rbNome);
    auto* l = new QVBoxLayout(this);
    l->addWidget(grupo);
    l->addWidget(ordem);
    l->addStretch();
}

// Filled from the wizard fields stored when page 1 was validated, so they follow a changed choice
// after going back.
void TfmExclMult02::initializePage()
{
    auto* a = static_cast<TfmExclMult00*>(wizard());
    edInscricao->setText(QString::fromStdString(a->inscricaoMostrada));
    edPrefixo->setText(QString::fromStdString(a->estab.prefixo));
    edRazao->setText(QString::fromStdString(a->razaoSocial));
    rbPis->setFocus();
}

TfmExclMult03::TfmExclMult03()
{
    clVinculos = new ListaVinculos("clVinculos");
    auto* l = new QVBoxLayout(this);
    l->addWidget(textoFixo({QStringLiteral("Selecione os empregados/servidores que deseja "),
                            QStringLiteral("excluir e clique no botão Avançar.")}));
    l->addWidget(clVinculos);
}

void TfmExclMult03::initializePage()
{
    auto* a = static_cast<TfmExclMult00*>(wizard());
    // The list is reloaded on each entry, ordered by "0" for Pis/Pasep or "1" for name, as chosen
    // on page 2.
    clVinculos->define(listaVinculosComChave(a->store, a->estab, a->pagina2->rbPis->isChecked() ? "0" : "1"));
    clVinculos->setFocus();
}

TfmExclMult04::TfmExclMult04()
{
    lbTotal = new QLabel;
    lbTotal->setObjectName(QStringLiteral("lbTotal"));
    edInscricao = mostrador("edInscricao");
    edPrefixo = mostrador("edPrefixo");
    edRazao = mostrador("edRazao");
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Total de empregados/servidores para exclusão:"), lbTotal);
    f->addRow(QStringLiteral("Inscrição"), edInscricao);
    f->addRow(QStringLiteral("Prefixo"), edPrefixo);
    f->addRow(QStringLiteral("Nome/Firma/Razão Social"), edRazao);
    auto* l = new QVBoxLayout(this);
    l->addLayout(f);
    l->addStretch();
    setFinalPage(true);
}

void TfmExclMult04::initializePage()
{
    auto* a = static_cast<TfmExclMult00*>(wizard());
    // The total counts the bonds marked on page 3, which is what the deletion receives.
    lbTotal->setText(QString::number(a->marcados.size()));
    edInscricao->setText(QString::fromStdString(a->inscricaoMostrada));
    edPrefixo->setText(QString::fromStdString(a->estab.prefixo));
    edRazao->setText(QString::fromStdString(a->razaoSocial));
}

}  // namespace orvela
