#include "ui/AbasEmDuasLinhas.h"
#include "ui/AjusteTela.h"
#include "forms/ufmDadosEstab.h"

#include <QApplication>
#include <QShowEvent>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFont>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/ServicoDialogos.h"
#include "ui/ugHtmlHelpAPI.h"
#include "core/common/Codigos.h"
#include "core/common/Programa.h"
#include "core/rules/AnoReferencia.h"
#include "core/rules/ClasseInscricao.h"
#include "core/rules/CriticaRegistroEstabelecimento.h"
#include "core/rules/Mensagens.h"
#include "core/rules/Primitivas.h"
#include "core/rules/Referencias.h"
#include "core/rules/RegrasDeclaracao.h"
#include "core/store/Descricoes.h"
#include "core/store/OperacoesComuns.h"
#include "ui/ConvencoesFormulario.h"
#include "forms/ufmSemEmpregados.h"
#include "forms/ufmTb8Consultas.h"

namespace orvela {

namespace {

using C = ConvencoesFormulario;

// The code of a check that found nothing.
const std::string& kOk = kSemOcorrencia;
const QString kMascaraCnpj = QStringLiteral("99\\.999\\.999\\/9999\\-99;0;_");
const QString kMascaraCei = QStringLiteral("99999\\.99999\\-99;0;_");
const QString kMascaraCeiInscricao = QStringLiteral("99\\.999\\.999\\.999\\-9;0;_");
const QString kMascaraCeiDigitando = QStringLiteral("999999999999;0;_");
const QString kMascaraCnpjEntidade = QStringLiteral("99.999.999/9999-99;0;");


std::string s(const QString& q)
{
    return q.toStdString();
}
QString q(const std::string& s)
{
    return QString::fromStdString(s);
}
std::string apara(const QLineEdit* e)
{
    return std::string(Apara(s(C::digitos(e))));
}

void poeMascara(QLineEdit* campo, const QString& mascara, const std::string& valor)
{
    campo->setInputMask(C::mascaraQt(mascara));
    campo->setText(q(valor));
}

// Numbers shown without leading zeros; zeros show empty; other text as stored.
std::string semZeros(std::string_view v)
{
    auto t = Apara(v);
    if (!SoDigitos(t))
        return std::string(t);
    return TiraZerosEsquerda(t);
}

QLineEdit* somenteLeitura(const char* nome, int contexto = 0)
{
    auto* e = C::campo(nome, 0, contexto);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

QToolButton* botaoConsulta(const char* nome, QStyle* estilo)
{
    auto* b = new QToolButton;
    b->setObjectName(QString::fromLatin1(nome));
    b->setIcon(estilo->standardIcon(QStyle::SP_FileDialogContentsView));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

void cinza(QLineEdit* e, bool sim)
{
    QPalette p = QApplication::palette();
    if (sim)
        p.setColor(QPalette::Base, p.color(QPalette::Window));
    e->setPalette(p);
}

}  // namespace

TfmDadosEstab::TfmDadosEstab(Store& store, QWidget* pai, Navegador* navegador)
    : QDialog(pai), store_(store), ref_(std::make_unique<Referencias>(store)), navegador_(navegador)
{
    setObjectName(QStringLiteral("fmDadosEstab"));
    setWindowTitle(QStringLiteral("Orvela - Informações Referentes ao Estabelecimento"));
    setModal(true);
    monta();
}

TfmDadosEstab::~TfmDadosEstab() = default;

void TfmDadosEstab::define(const ChaveEstabelecimento& chave, bool modoNovo)
{
    chave_ = chave;
    modoNovo_ = modoNovo;
}

// ---- layout -------------------------------------------------------------------

void TfmDadosEstab::monta()
{
    BtOk = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("&Ok"));
    BtOk->setObjectName(QStringLiteral("BtOk"));
    BtVinculos = new QPushButton(QStringLiteral("&Vínculos"));
    BtVinculos->setObjectName(QStringLiteral("BtVinculos"));
    BtCancelar = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("&Cancelar"));
    BtCancelar->setObjectName(QStringLiteral("BtCancelar"));
    BtAjuda = new QPushButton(style()->standardIcon(QStyle::SP_DialogHelpButton), QStringLiteral("&Ajuda"));
    BtAjuda->setObjectName(QStringLiteral("BtAjuda"));
    BtAjuda->setToolTip(QStringLiteral("Aciona o Ajuda do campo selecionado"));
    conv_ = new ConvencoesFormulario(this, store_, BtCancelar);
    for (auto* b : {BtOk, BtVinculos, BtAjuda})
        conv_->semCriticaAoIrPara(b);

    pcInformacoes = new QTabWidget;
    pcInformacoes->setObjectName(QStringLiteral("pcInformacoes"));
    pcInformacoes->setFocusPolicy(Qt::NoFocus);
    pcInformacoes->addTab(montaCadastrais(), QStringLiteral("Informações Cadastrais"));
    pcInformacoes->addTab(montaEconomicas(), QStringLiteral("Informações Econômicas"));
    pcInformacoes->addTab(montaEconomicasCont(), QStringLiteral("Informações Econômicas (Cont)"));
    pcInformacoes->addTab(montaPat(), QStringLiteral("Informações Econômicas (Cont)"));
    pcInformacoes->addTab(montaSindicais(), QStringLiteral("Informações Sindicais"));

    auto* botoes = new QVBoxLayout;
    botoes->setSpacing(4);
    for (auto* b : {BtOk, BtVinculos, BtCancelar, BtAjuda}) {
        b->setMinimumWidth(100);
        botoes->addWidget(b);
    }
    botoes->addStretch();
    abasEmDuasLinhas(pcInformacoes);
    paginasRolaveis(pcInformacoes);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setVerticalSpacing(6);
    layout->addWidget(montaTopo(), 0, 0, 1, 2);
    layout->addLayout(botoes, 0, 1, Qt::AlignTop | Qt::AlignRight);
    layout->addWidget(pcInformacoes, 1, 0, 1, 2);
    layout->setRowStretch(1, 1);
    resize(tamanhoNaTela(QSize(800, 600), QSize(1024, 600)));

    registraCriticas();
    conv_->vigiaPaginas(pcInformacoes);
    conv_->instala();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
        if (agora && isAncestorOf(agora) && contextoAjudaDe(agora) > 0)
            ultimoControle_ = agora;
    });
}

QWidget* TfmDadosEstab::montaTopo()
{
    auto* topo = new QWidget;
    auto* g = new QGridLayout(topo);
    g->setContentsMargins(0, 0, 0, 0);

    // Inscription.
    auto* gbInsc = new QGroupBox(QStringLiteral("Inscrição"));
    dbrTipoInscr_ = new QButtonGroup(this);
    rbCnpj = C::opcao("CNPJ", "rbCnpj", "1", dbrTipoInscr_);
    rbCei = C::opcao("CEI", "rbCei", "3", dbrTipoInscr_);
    for (auto* r : {rbCnpj, rbCei})
        defineContextoAjuda(r, 115);
    mdInscricao = somenteLeitura("mdInscricao", 28);
    mdInscricao->setMinimumWidth(140);
    edPrefixo = somenteLeitura("edPrefixo", 29);
    edPrefixo->setMaxLength(2);
    edPrefixo->setMaximumWidth(40);
    meCeiVinc = C::campo("meCeiVinc", 0, 30);
    meCeiVinc->setMinimumWidth(120);
    edTipodeInscricao = somenteLeitura("edTipodeInscricao");
    edTipodeInscricao->setVisible(false);
    cinza(mdInscricao, true);
    cinza(edPrefixo, true);
    auto* li = new QGridLayout(gbInsc);
    auto* tipo = new QWidget;
    auto* lt = new QHBoxLayout(tipo);
    lt->setContentsMargins(0, 0, 0, 0);
    lt->addWidget(rbCnpj);
    lt->addWidget(rbCei);
    li->addWidget(C::comRotulo(QStringLiteral("Tipo"), tipo), 0, 0);
    li->addWidget(C::comRotulo(QStringLiteral("Número"), mdInscricao), 0, 1);
    li->addWidget(C::comRotulo(QStringLiteral("Prefixo"), edPrefixo), 0, 2);
    auto* cei = C::comRotulo(QStringLiteral("CEI Vinculado"), meCeiVinc);
    lbCeiVinc_ = cei->findChild<QLabel*>();
    li->addWidget(cei, 0, 3);
    li->addWidget(edTipodeInscricao, 0, 4);
    li->setColumnStretch(4, 1);

    paAnoBase = new QLabel;
    paAnoBase->setObjectName(QStringLiteral("paAnoBase"));
    paAnoBase->setFrameShape(QFrame::Panel);
    paAnoBase->setFrameShadow(QFrame::Sunken);
    paAnoBase->setAlignment(Qt::AlignCenter);
    QFont f = paAnoBase->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    paAnoBase->setFont(f);
    paAnoBase->setMinimumWidth(116);

    deRazao = C::campo("deRazao", 52, 117, "Informe a Razão Social do estabelecimento.");
    C::maiusculas(deRazao);
    auto* gbRazao = new QGroupBox(QStringLiteral("Razão Social "));
    auto* lr = new QHBoxLayout(gbRazao);
    lr->addWidget(deRazao);

    deUsoEmpresa = C::campo("deUsoEmpresa", 12, 32, "Informação de uso exclusivo da empresa.");
    deUsoEmpresa->setMaximumWidth(130);
    C::maiusculas(deUsoEmpresa);
    edTotalEmpreg = somenteLeitura("edTotalEmpreg");
    edTotalEmpreg->setMaximumWidth(90);
    edTotalEmpreg->setAlignment(Qt::AlignRight);
    cinza(edTotalEmpreg, true);

    gbTipoTuka_ = new QGroupBox(QStringLiteral("Tipo de Declaração"));
    gbTipoTuka_->setObjectName(QStringLiteral("dgTipoTuka"));
    gbTipoTuka_->setToolTip(QStringLiteral("Informe o tipo de TUKA da declaração."));
    dgTipoTuka_ = new QButtonGroup(this);
    rbComEmpregados = C::opcao("Com Empregados", "rbComEmpregados", "0", dgTipoTuka_);
    rbSemEmpregados = C::opcao("Sem Empregados", "rbSemEmpregados", "1", dgTipoTuka_);
    auto* ld = new QVBoxLayout(gbTipoTuka_);
    ld->setSpacing(2);
    ld->addWidget(rbComEmpregados);
    ld->addWidget(rbSemEmpregados);
    for (auto* r : {rbComEmpregados, rbSemEmpregados})
        defineContextoAjuda(r, 27);

    auto* gbAtividade = new QGroupBox(QStringLiteral("Exerceu atividade"));
    gbAtividade->setObjectName(QStringLiteral("dgEmAtividade"));
    dgEmAtividade_ = new QButtonGroup(this);
    rbAtividadeSim = C::opcao("Sim", "rbAtividadeSim", "1", dgEmAtividade_);
    rbAtividadeNao = C::opcao("Não", "rbAtividadeNao", "2", dgEmAtividade_);
    auto* la = new QHBoxLayout(gbAtividade);
    la->addWidget(rbAtividadeSim);
    la->addWidget(rbAtividadeNao);
    la->addWidget(new QLabel(QStringLiteral("no ano-base")));
    for (auto* r : {rbAtividadeSim, rbAtividadeNao})
        defineContextoAjuda(r, 171);

    cbEncerramento = new QCheckBox(QStringLiteral("Encerrou as Atividades"));
    cbEncerramento->setObjectName(QStringLiteral("cbEncerramento"));
    defineContextoAjuda(cbEncerramento, 60);
    deDataEncerramento = C::campo("deDataEncerramento", 0, 61);
    deDataEncerramento->setInputMask(C::mascaraQt(QStringLiteral("99/99/9999;0;")));
    deDataEncerramento->setFixedWidth(96);
    auto* gbEnc = new QGroupBox(QStringLiteral("Encerramento Atividades"));
    auto* le = new QHBoxLayout(gbEnc);
    le->addWidget(cbEncerramento);
    le->addStretch();
    le->addWidget(C::comRotulo(QStringLiteral("Data de Encerramento\n(DD/MM/AAAA)"), deDataEncerramento));

    // Rows 1 and 2 leave the right-hand corner to the buttons.
    auto* linha1 = new QHBoxLayout;
    linha1->addWidget(gbInsc);
    linha1->addWidget(paAnoBase);
    linha1->addSpacing(112);
    auto* linha2 = new QHBoxLayout;
    linha2->addWidget(gbRazao, 1);
    linha2->addWidget(C::comRotulo(QStringLiteral("Para Uso da Empresa"), deUsoEmpresa), 0, Qt::AlignBottom);
    linha2->addWidget(C::comRotulo(QStringLiteral("Total Empregados"), edTotalEmpreg), 0, Qt::AlignBottom);
    linha2->addSpacing(112);
    auto* linha3 = new QHBoxLayout;
    linha3->addWidget(gbTipoTuka_);
    linha3->addWidget(gbAtividade);
    linha3->addWidget(gbEnc, 1);
    g->addLayout(linha1, 0, 0);
    g->addLayout(linha2, 1, 0);
    g->addLayout(linha3, 2, 0);
    return topo;
}

QWidget* TfmDadosEstab::montaCadastrais()
{
    auto* pagina = new QWidget;
    deLogradouro = C::campo("deLogradouro", 40, 35);
    deNumero = C::campo("deNumero", 6, 36);
    deComplemento = C::campo("deComplemento", 21, 37);
    deBairro = C::campo("deBairro", 19, 38);
    for (auto* e : {deLogradouro, deNumero, deComplemento, deBairro})
        C::maiusculas(e);
    deCEP = C::campo("deCEP", 0, 39);
    deCEP->setInputMask(C::mascaraQt(QStringLiteral("99999-999;0;")));
    deMunicipio = C::campo("deMunicipio", 0, 42);
    deMunicipio->setInputMask(C::mascaraQt(QStringLiteral("99-99999;0;")));
    sbCodMunicipio = botaoConsulta("sbCodMunicipio", style());
    deNomeMunicipio = somenteLeitura("deNomeMunicipio", 43);
    deSiglaUF = somenteLeitura("deSiglaUF", 44);
    cinza(deNomeMunicipio, true);
    cinza(deSiglaUF, true);
    deDDD = C::campo("deDDD", 2, 45);
    deTelefone = C::campo("deTelefone", 8, 45);
    deEmail = C::campo("deEmail", 45, 40);
    C::minusculas(deEmail);
    InfCadDummy = C::campo("InfCadDummy", 0, 0);
    InfCadDummy->setFixedSize(1, 1);
    InfCadDummy->setFrame(false);
    deNumero->setMaximumWidth(80);
    deCEP->setMaximumWidth(100);
    deMunicipio->setMaximumWidth(90);
    deSiglaUF->setMaximumWidth(48);
    deDDD->setMaximumWidth(48);
    deTelefone->setMaximumWidth(110);

    auto* gbEnd = new QGroupBox(QStringLiteral("Endereço"));
    auto* g = new QGridLayout(gbEnd);
    g->addWidget(C::comRotulo(QStringLiteral("Logradouro ( rua, avenida, praça, ... )"), deLogradouro), 0, 0, 1, 3);
    g->addWidget(C::comRotulo(QStringLiteral("Número"), deNumero), 0, 3);
    g->addWidget(C::comRotulo(QStringLiteral("Complemento ( apto, sala... )"), deComplemento), 1, 0);
    g->addWidget(C::comRotulo(QStringLiteral("Bairro/Distrito"), deBairro), 1, 1, 1, 2);
    g->addWidget(C::comRotulo(QStringLiteral("CEP"), deCEP), 1, 3);
    auto* gbMun = new QGroupBox(QStringLiteral("Município"));
    auto* lm = new QHBoxLayout(gbMun);
    lm->addWidget(C::comRotulo(QStringLiteral("Código"), C::linha({deMunicipio, sbCodMunicipio}, false)));
    lm->addWidget(C::comRotulo(QStringLiteral("Nome"), deNomeMunicipio), 1);
    lm->addWidget(C::comRotulo(QStringLiteral("UF"), deSiglaUF));
    g->addWidget(gbMun, 2, 0, 1, 3);
    auto* gbTel = new QGroupBox(QStringLiteral("Telefone Estabelecimento "));
    auto* lf = new QHBoxLayout(gbTel);
    lf->addWidget(C::comRotulo(QStringLiteral("DDD"), deDDD));
    lf->addWidget(C::comRotulo(QStringLiteral("Número"), deTelefone));
    g->addWidget(gbTel, 2, 3);
    g->addWidget(C::comRotulo(QStringLiteral("E-mail do Estabelecimento"), deEmail), 3, 0, 1, 4);
    g->addWidget(InfCadDummy, 4, 0);
    g->setColumnStretch(0, 2);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(2, 1);
    auto* l = new QVBoxLayout(pagina);
    l->addWidget(gbEnd);
    l->addStretch();
    return pagina;
}

QWidget* TfmDadosEstab::montaEconomicas()
{
    auto* pagina = new QWidget;
    deCNAE = C::campo("deCNAE", 0, 193);
    deCNAE->setInputMask(C::mascaraQt(QStringLiteral("99.99-9/99;0;")));
    deCNAE->setMaximumWidth(100);
    sbCNAE = botaoConsulta("sbCNAE", style());
    edTxCNAE = somenteLeitura("edTxCNAE", 46);
    deNatJuridica = C::campo("deNatJuridica", 0, 47);
    deNatJuridica->setInputMask(C::mascaraQt(QStringLiteral("999-9;0;")));
    deNatJuridica->setMaximumWidth(70);
    sbNatJuridica = botaoConsulta("sbNatJuridica", style());
    edTxNatJuridica = somenteLeitura("edTxNatJuridica", 47);
    cinza(edTxCNAE, true);
    cinza(edTxNatJuridica, true);
    deProprietarios = C::campo("deProprietarios", 2, 53);
    deProprietarios->setMaximumWidth(48);
    deDataBase = C::campo("deDataBase", 2, 54, "Obrigatório somente para TUKA com empregados.");
    deDataBase->setMaximumWidth(48);

    auto* gbCnae = new QGroupBox(QStringLiteral("Atividade Econômica (CNAE)"));
    auto* lc = new QHBoxLayout(gbCnae);
    lc->addWidget(C::comRotulo(QStringLiteral("Código"), C::linha({deCNAE, sbCNAE}, false)));
    lc->addWidget(C::comRotulo(QStringLiteral("Classificação "), edTxCNAE), 1);
    auto* gbNat = new QGroupBox(QStringLiteral("Natureza Jurídica"));
    auto* ln = new QHBoxLayout(gbNat);
    ln->addWidget(C::comRotulo(QStringLiteral("Código"), C::linha({deNatJuridica, sbNatJuridica}, false)));
    ln->addWidget(C::comRotulo(QStringLiteral("Descrição"), edTxNatJuridica), 1);
    auto* gbProp = new QGroupBox(QStringLiteral("Proprietários"));
    auto* lp = new QHBoxLayout(gbProp);
    lp->addWidget(C::comRotulo(QStringLiteral("Informe o número de proprietários"), deProprietarios));
    auto* gbBase = new QGroupBox(QStringLiteral("Data-Base"));
    auto* lb = new QVBoxLayout(gbBase);
    lb->addWidget(new QLabel(QStringLiteral("Informe a Data-Base da maioria dos empregados")));
    lb->addWidget(C::comRotulo(QStringLiteral("Mês"), deDataBase));
    auto* baixo = new QHBoxLayout;
    baixo->addWidget(gbProp);
    baixo->addWidget(gbBase);
    auto* l = new QVBoxLayout(pagina);
    l->addWidget(gbCnae);
    l->addWidget(gbNat);
    l->addLayout(baixo);
    l->addStretch();
    return pagina;
}

QWidget* TfmDadosEstab::montaEconomicasCont()
{
    auto* pagina = new QWidget;
    gbPorte = new QGroupBox(QStringLiteral("Porte do Estabelecimento"));
    gbPorte->setObjectName(QStringLiteral("dgPorte"));
    dgPorte = new QButtonGroup(this);
    auto* lp = new QVBoxLayout(gbPorte);
    for (auto* r : {C::opcao("Microempresa", "rbPorte1", "1", dgPorte),
                    C::opcao("Empresa de Pequeno Porte", "rbPorte2", "2", dgPorte),
                    C::opcao("Empresa/orgão não classificados nos ítens anteriores", "rbPorte3", "3", dgPorte),
                    C::opcao("Microempreendedor Individual", "rbPorte4", "4", dgPorte)}) {
        defineContextoAjuda(r, 55);
        lp->addWidget(r);
    }
    gbSimples = new QGroupBox(QStringLiteral("Optante pelo Simples"));
    gbSimples->setObjectName(QStringLiteral("dgOptanteSimples"));
    dgOptanteSimples = new QButtonGroup(this);
    auto* ls = new QHBoxLayout(gbSimples);
    for (auto* r : {C::opcao("Sim", "rbSimplesSim", "1", dgOptanteSimples),
                    C::opcao("Não", "rbSimplesNao", "2", dgOptanteSimples)}) {
        defineContextoAjuda(r, 56);
        ls->addWidget(r);
    }
    ls->addStretch();
    gbPat = new QGroupBox(QStringLiteral("Programa de Alimentação do Trabalhador (PAT)"));
    gbPat->setObjectName(QStringLiteral("dgPat"));
    defineContextoAjuda(gbPat, 57);
    dgPat = new QButtonGroup(this);
    auto* lpat = new QVBoxLayout(gbPat);
    lpat->addWidget(new QLabel(QStringLiteral(" Informe se a empresa participa do PAT.")));
    auto* itens = new QHBoxLayout;
    for (auto* r : {C::opcao("Sim", "rbPatSim", "1", dgPat), C::opcao("Não", "rbPatNao", "2", dgPat)}) {
        defineContextoAjuda(r, 58);
        itens->addWidget(r);
    }
    itens->addStretch();
    lpat->addLayout(itens);
    auto* l = new QVBoxLayout(pagina);
    l->addWidget(gbPorte);
    l->addWidget(gbSimples);
    l->addWidget(gbPat);
    l->addStretch();
    return pagina;
}

QWidget* TfmDadosEstab::montaPat()
{
    auto* pagina = new QWidget;
    auto* gb = new QGroupBox(QStringLiteral("Número de Trabalhadores Beneficiados pelo PAT"));
    paPAT = new QWidget;
    paPAT->setObjectName(QStringLiteral("paPAT"));
    const char* dicaQtd = "Informe o número de trabalhadores por estabelecimento(CNPJ) beneficiados pelo PAT de "
                          "acordo com a faixa salarial.";
    dePATVincMaior5 = C::campo("dePATVincMaior5", 6, 58, dicaQtd);
    dePATVincMenor5 = C::campo("dePATVincMenor5", 6, 58, dicaQtd);
    const char* nomes[6][2] = {{"deServProprio", "Serviço Próprio (%)"},
                               {"deAdmCozinha", "Administração de Cozinhas (%)"},
                               {"deRefeicaoTransportadora", "Refeições Transportadas (%)"},
                               {"deRefeicaoConvenio", "Refeição Convênio (%)"},
                               {"deCestaAlimento", "Cesta de Alimentos (%)"},
                               {"deAlimentacaoConvenio", "Alimentação Convênio (%)"}};
    auto* g = new QGridLayout(paPAT);
    auto* fq = new QFormLayout;
    fq->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    dePATVincMaior5->setMaximumWidth(80);
    dePATVincMenor5->setMaximumWidth(80);
    fq->addRow(QStringLiteral("Trabalhadores com mais\nde 5 salários mínimos"), dePATVincMaior5);
    fq->addRow(QStringLiteral("Trabalhadores com menos/igual\na 5 salários mínimos"), dePATVincMenor5);
    auto* fp = new QFormLayout;
    fp->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (int i = 0; i < 6; ++i) {
        dePercentuais[i] = C::campo(nomes[i][0], 3, 58, "Informe o percentual de utilização desta modalidade");
        dePercentuais[i]->setMaximumWidth(60);
        fp->addRow(QString::fromUtf8(nomes[i][1]), dePercentuais[i]);
    }
    g->addLayout(fq, 0, 0, Qt::AlignTop);
    g->addLayout(fp, 0, 1, Qt::AlignTop);
    auto* lg = new QVBoxLayout(gb);
    lg->addWidget(paPAT);
    auto* l = new QVBoxLayout(pagina);
    l->addWidget(gb);
    l->addStretch();
    return pagina;
}

QWidget* TfmDadosEstab::montaSindicais()
{
    auto* pagina = new QWidget;
    auto* gb = new QGroupBox(QStringLiteral("Informações Sindicais Patronais"));
    gbCentralizada = new QGroupBox;
    gbCentralizada->setObjectName(QStringLiteral("dbrCentralizada"));
    gbCentralizada->setFlat(true);
    gbCentralizada->setStyleSheet(QStringLiteral("QGroupBox { border: none; margin-top: 0px; }"));
    dbrCentralizada = new QButtonGroup(this);
    auto* lc = new QHBoxLayout(gbCentralizada);
    lc->setContentsMargins(0, 0, 0, 0);
    auto* pergunta = new QLabel(QStringLiteral(
        "O recolhimento da Contribuição Sindical foi centralizado em outro estabelecimento (matriz/filial)?"));
    pergunta->setWordWrap(true);
    lc->addWidget(pergunta, 1);
    for (auto* r : {C::opcao("Sim", "rbCentralizadaSim", "1", dbrCentralizada),
                    C::opcao("Não", "rbCentralizadaNao", "2", dbrCentralizada)}) {
        defineContextoAjuda(r, 125);
        lc->addWidget(r);
    }
    lc->addStretch();
    auto cnpj = [](const char* nome, const char* dica = nullptr) {
        auto* e = C::campo(nome, 0, 175, dica);
        e->setInputMask(C::mascaraQt(kMascaraCnpjEntidade));
        e->setMinimumWidth(150);
        e->setMaximumWidth(160);
        return e;
    };
    auto valor = [](const char* nome, const char* dica = nullptr) {
        auto* e = C::campo(nome, 12, 175, dica);
        C::campoValor(e);
        e->setMaximumWidth(130);
        return e;
    };
    dbeCNPJCentralizada = cnpj("dbeCNPJCentralizada",
                               "Informe o CNPJ da matriz ou filial que centralizou o pagamento da contribuição sindical.");
    deSindical = cnpj("deSindical");
    deValorSindical =
        valor("deValorSindical", "Informe o valor total pago pelo estabelecimento a título de contribuição sindical patronal.");
    gbSindicato = new QGroupBox;
    gbSindicato->setObjectName(QStringLiteral("dbrSindicato"));
    gbSindicato->setFlat(true);
    gbSindicato->setStyleSheet(QStringLiteral("QGroupBox { border: none; margin-top: 0px; }"));
    dbrSindicato = new QButtonGroup(this);
    auto* lsd = new QHBoxLayout(gbSindicato);
    lsd->setContentsMargins(0, 0, 0, 0);
    lsd->addWidget(new QLabel(QStringLiteral("Empresa é Filiada a Sindicato?")));
    for (auto* r : {C::opcao("Sim", "rbSindicatoSim", "1", dbrSindicato), C::opcao("Não", "rbSindicatoNao", "2", dbrSindicato)}) {
        defineContextoAjuda(r, 200);
        lsd->addWidget(r);
    }
    lsd->addStretch();
    deAssociativa = cnpj("deAssociativa");
    deValorAssociativa = valor("deValorAssociativa");
    deAssistencial = cnpj("deAssistencial");
    deValorAssistencial = valor("deValorAssistencial");
    deConfederativa = cnpj("deConfederativa");
    deValorConfederativa = valor("deValorConfederativa");

    auto* g = new QGridLayout(gb);
    g->setContentsMargins(6, 6, 6, 6);
    g->setHorizontalSpacing(10);
    g->setVerticalSpacing(4);
    g->addWidget(gbCentralizada, 0, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Estabelecimento Centralizador\nCNPJ da Contribuição (Tributo) Sindical")), 1, 0);
    g->addWidget(dbeCNPJCentralizada, 1, 1);
    auto cab = [](const char* t) {
        auto* l = new QLabel(QString::fromUtf8(t));
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    g->addWidget(cab("CNPJ da entidade sindical beneficiária"), 2, 1);
    g->addWidget(cab("Valor Total Recolhido (R$)"), 2, 2);
    g->addWidget(new QLabel(QStringLiteral("Contribuição (Tributo) Sindical")), 3, 0);
    g->addWidget(deSindical, 3, 1);
    g->addWidget(deValorSindical, 3, 2);
    g->addWidget(gbSindicato, 4, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Contribuição Associativa\n(Mensalidade Sindical do Filiado)")), 5, 0);
    g->addWidget(deAssociativa, 5, 1);
    g->addWidget(deValorAssociativa, 5, 2);
    g->addWidget(new QLabel(QStringLiteral("Contribuição Assistencial")), 6, 0);
    g->addWidget(deAssistencial, 6, 1);
    g->addWidget(deValorAssistencial, 6, 2);
    g->addWidget(new QLabel(QStringLiteral("Contribuição Confederativa")), 7, 0);
    g->addWidget(deConfederativa, 7, 1);
    g->addWidget(deValorConfederativa, 7, 2);
    g->setColumnStretch(3, 1);
    auto* l = new QVBoxLayout(pagina);
    l->addWidget(gb);
    l->addStretch();
    return pagina;
}

// ---- values -------------------------------------------------------------------

std::string TfmDadosEstab::tipo() const
{
    return s(C::valorGrupo(dbrTipoInscr_));
}

std::string TfmDadosEstab::inscricao() const
{
    return chave_.inscricao;
}

std::string TfmDadosEstab::ceiVinculado() const
{
    return apara(meCeiVinc);
}

std::string TfmDadosEstab::tipoDeclaracao() const
{
    return s(C::valorGrupo(dgTipoTuka_));
}

std::string TfmDadosEstab::valor(const QButtonGroup* g, const char* campo) const
{
    if (g->checkedButton())
        return s(C::valorGrupo(g));
    return registro_ ? std::string(Apara((*registro_)[campo])) : std::string();
}

void TfmDadosEstab::habilita(QLineEdit* e, bool sim)
{
    e->setReadOnly(!sim);
    e->setFocusPolicy(sim ? Qt::StrongFocus : Qt::NoFocus);
    cinza(e, !sim);
}

void TfmDadosEstab::habilitaCeiVinculado(bool sim)
{
    habilita(meCeiVinc, sim);
    lbCeiVinc_->setEnabled(sim);
}

void TfmDadosEstab::painelAnoBase()
{
    const std::string data = apara(deDataEncerramento);
    std::string ano = std::to_string(AnoBase);
    if (registro_)
        ano = std::to_string(ValorNumerico((*registro_)["AnBase"], AnoBase));
    // Until the closing date is whole the panel keeps the base year.
    if (data.size() == 8)
        ano = AnoReferencia(ano, cbEncerramento->isChecked() ? "1" : "2", data);
    paAnoBase->setText(QStringLiteral("Ano-Base %1").arg(q(ano)));
}

void TfmDadosEstab::porteESimples()
{
    const std::string porte = s(C::valorGrupo(dgPorte));
    if (porte == "3") {
        C::desmarca(dgOptanteSimples);
        if (registro_)
            (*registro_)["InOptanteSimples"] = "2";
        gbSimples->setEnabled(false);
    } else if (porte.empty()) {
        C::desmarca(dgOptanteSimples);
        if (registro_)
            (*registro_)["InOptanteSimples"] = "";
        gbSimples->setEnabled(true);
    } else
        gbSimples->setEnabled(true);
}

// ---- showing ------------------------------------------------------------------

void TfmDadosEstab::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (e->spontaneous())
        return;
    ConvencoesFormulario::centraNaTela(this);
    conv_->semCriticas([this] { prepara(); });
}

void TfmDadosEstab::bloqueiaTudoMenosCancelar()
{
    for (QWidget* w : findChildren<QWidget*>())
        if (w != BtCancelar && !w->isAncestorOf(BtCancelar) && w != pcInformacoes && !pcInformacoes->isAncestorOf(w))
            if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QGroupBox*>(w))
                w->setEnabled(false);
    pcInformacoes->setEnabled(false);
    BtCancelar->setEnabled(true);
    BtCancelar->setFocus();
}

void TfmDadosEstab::prepara()
{
    saida_ = Saida::Nenhuma;
    for (auto* e : findChildren<QLineEdit*>())
        e->clear();
    meCeiVinc->setInputMask(QString());
    registro_ = buscaEstabelecimento(store_, chave_);
    if (!registro_) {
        conv_->mostraMensagem("1006");
        bloqueiaTudoMenosCancelar();
        return;
    }
    Registro& r = *registro_;
    if (!modoNovo_) {
        Mensagens m(store_, ServicoDialogos::atual());
        verificaOpcaoAberta(store_, m, chave_.inscricao, chave_.prefixo, chave_.anoBase);
    }
    ceiAoMostrar_ = r["CoCgcVinculado"];

    // Identity.
    C::marcaValor(dbrTipoInscr_, q(std::string(Apara(r["InInscrEstabelecimento"]))));
    if (Apara(r["InInscrEstabelecimento"]) == "1") {
        poeMascara(mdInscricao, kMascaraCnpj, chave_.inscricao);
        edTipodeInscricao->setText(QStringLiteral("CNPJ"));
        habilitaCeiVinculado(true);
    } else {
        poeMascara(mdInscricao, kMascaraCei, chave_.inscricao.size() > 2 ? chave_.inscricao.substr(2) : "");
        edTipodeInscricao->setText(QStringLiteral("CEI"));
        habilitaCeiVinculado(false);
    }
    edPrefixo->setText(q(chave_.prefixo));
    const std::string cei(Apara(r["CoCgcVinculado"]));
    if (cei.size() != 14)
        meCeiVinc->setText(q(cei.size() > 2 ? cei.substr(2) : cei));
    else if (!SoZeros(cei))
        poeMascara(meCeiVinc, kMascaraCei, cei.substr(2));

    const auto contagem = contaVinculos(store_, chave_);
    edTotalEmpreg->setText(QString::number(contagem.total));

    for (auto [campo, zero] : {std::pair{"CoCepEstabelecimento", "00000000"}, {"CoMunicipio", "0000000"},
                               {"CoCnae", "00000"}, {"CoNaturezaJuridica", "0000"}})
        if (r[campo] == zero)
            r[campo].clear();

    deRazao->setText(q(r["NoRazaoEstabelecimento"]));
    deUsoEmpresa->setText(q(r["TxUsoEstabelecimento"]));
    deLogradouro->setText(q(r["EdEstabelecimento"]));
    deComplemento->setText(q(r["TxComplemEstabelecimento"]));
    deBairro->setText(q(r["NoBairroEstabelecimento"]));
    deCEP->setText(q(r["CoCepEstabelecimento"]));
    deMunicipio->setText(q(r["CoMunicipio"]));
    deNomeMunicipio->setText(q(r["NoMunicEstabelecimento"]));
    deSiglaUF->setText(q(r["SgUf"]));
    deDDD->setText(q(r["NuDDD"]));
    deTelefone->setText(q(r["NuTelefone"]));
    deEmail->setText(q(r["TxEmailEstabelecimento"]));
    const std::string cnae(Apara(r["CoCnae2"]));
    deCNAE->setText(q(cnae));
    if (!cnae.empty() && cnae != "0000000")
        edTxCNAE->setText(q(ref_->descricao(TabelaRef::Cnae, cnae)));
    const std::string nat(Apara(r["CoNaturezaJuridica"]));
    deNatJuridica->setText(q(nat));
    if (!nat.empty())
        edTxNatJuridica->setText(q(ref_->descricao(TabelaRef::NatJur, nat)));
    edTxCNAE->setCursorPosition(0);
    edTxNatJuridica->setCursorPosition(0);
    deProprietarios->setText(q(semZeros(r["NuProprietEstabelecimento"])));
    deDataBase->setText(q(r["MeDataBase"]));

    const bool sem = Apara(r["InTukaNegEstabelecimento"]) != "0";
    C::marcaValor(dgTipoTuka_, q(std::string(Apara(r["InTukaNegEstabelecimento"]))));
    if (sem)
        edTotalEmpreg->setText(QStringLiteral("0"));
    BtVinculos->setEnabled(!sem);

    if (Apara(r["InAtividadeAnoBase"]).empty())
        r["InAtividadeAnoBase"] = "1";
    C::marcaValor(dgEmAtividade_, q(std::string(Apara(r["InAtividadeAnoBase"]))));
    dgEmAtividade_->buttons().first()->parentWidget()->setEnabled(true);
    C::marcaValor(dgPorte, q(std::string(Apara(r["InPorte"]))));
    C::marcaValor(dgOptanteSimples, q(std::string(Apara(r["InOptanteSimples"]))));
    gbSimples->setEnabled(true);

    const std::string pat(Apara(r["InParticipaPAT"]));
    if (pat == "1" || pat == "2")
        C::marcaValor(dgPat, q(pat));
    else {
        r["InParticipaPAT"].clear();
        C::desmarca(dgPat);
    }
    paPAT->setEnabled(pat == "1");

    cbEncerramento->setChecked(Apara(r["InEncerramentoAtividade"]) == "1");
    if (r["DaEncerramentoAtividade"] == "00000000")
        r["DaEncerramentoAtividade"].clear();
    deDataEncerramento->setText(q(r["DaEncerramentoAtividade"]));
    habilita(deDataEncerramento, cbEncerramento->isChecked());
    painelAnoBase();

    deNumero->setText(q(semZeros(r["NuEnderecoEstabelecimento"])));
    dePATVincMaior5->setText(q(semZeros(r["NuVinculoPatMaior5"])));
    dePATVincMenor5->setText(q(semZeros(r["NuVinculoPatMenor5"])));
    const char* percentuais[6] = {"PoServicoProprio", "PoAdmCozinha", "PoRefeicaoTransportadora",
                                  "PoRefeicaoConvenio", "PoCestaAlimento", "PoAlimentacaoConvenio"};
    for (int i = 0; i < 6; ++i)
        dePercentuais[i]->setText(q(semZeros(r[percentuais[i]])));

    for (const char* c : {"CoCNPJCentralizada", "CoCNPJSindical", "CoCNPJAssociativa", "CoCNPJAssistencial",
                          "CoCNPJConfederativa"})
        if (r[c] == "00000000000000")
            r[c].clear();
    dbeCNPJCentralizada->setText(q(r["CoCNPJCentralizada"]));
    deSindical->setText(q(r["CoCNPJSindical"]));
    deAssociativa->setText(q(r["CoCNPJAssociativa"]));
    deAssistencial->setText(q(r["CoCNPJAssistencial"]));
    deConfederativa->setText(q(r["CoCNPJConfederativa"]));
    const std::string cent(Apara(r["InCentralizada"]));
    C::marcaValor(dbrCentralizada, q(cent));
    const bool temCentralizada = !apara(dbeCNPJCentralizada).empty(), temSindical = !apara(deSindical).empty();
    habilita(dbeCNPJCentralizada, cent != "2" || temCentralizada);
    habilita(deSindical, cent != "1" || temSindical);
    C::marcaValor(dbrSindicato, q(std::string(Apara(r["InSindicalizada"]))));

    r["InOpcaoAberta"] = "0";
    deValorSindical->setText(C::mostraValor(r["VaGlobalSindical"]));
    deValorAssociativa->setText(C::mostraValor(r["VaGlobalAssociativa"]));
    deValorAssistencial->setText(C::mostraValor(r["VaGlobalAssistencial"]));
    deValorConfederativa->setText(C::mostraValor(r["VaGlobalConfederativa"]));
    porteESimples();

    pcInformacoes->setCurrentIndex(0);
    deLogradouro->setFocus();
}

// ---- checks -------------------------------------------------------------------

bool TfmDadosEstab::criticaInscricao()
{
    std::string insc = inscricao();
    if (insc.size() == 12)
        insc = "00" + insc;
    if (auto c = CriticaInscricaoTipo(insc, tipo()); c != kOk)
        return conv_->falha(c, tipo() == "1" ? rbCei : rbCnpj);
    const std::string classe = ClassificaInscricao(insc);
    if (!inscricaoValida(classe)) {
        edTipodeInscricao->clear();
        meCeiVinc->setInputMask(QString());
        meCeiVinc->clear();
        habilitaCeiVinculado(false);
        return conv_->falha(classe, mdInscricao);
    }
    if (classeInscricao(classe) == ClasseInscricao::CnpjECei) {
        if (tipo() == "1") {
            poeMascara(mdInscricao, kMascaraCnpj, insc);
            edTipodeInscricao->setText(QStringLiteral("CNPJ"));
            habilitaCeiVinculado(true);
        } else {
            poeMascara(mdInscricao, kMascaraCeiInscricao, insc.substr(2));
            edTipodeInscricao->setText(QStringLiteral("CEI"));
        }
    }
    return true;
}

bool TfmDadosEstab::criticaCeiVinculado()
{
    const std::string cei = ceiVinculado();
    if (cei.empty() || SoZeros(cei)) {
        meCeiVinc->setInputMask(QString());
        meCeiVinc->clear();
        return true;
    }
    if (tipo() == "3") {
        meCeiVinc->setInputMask(QString());
        meCeiVinc->clear();
        return conv_->falha("0350", BtOk);
    }
    const std::string doze = cei.size() > 12 ? cei.substr(cei.size() - 12) : cei;
    if (auto c = CriticaCeiVinculado("00" + doze); c != kOk)
        return conv_->falha(c, meCeiVinc);
    if (auto c = CriticaCeiVinculadoTipo(tipo(), CompletaZeros(doze, 14)); c != kOk)
        return conv_->falha(c, meCeiVinc);
    poeMascara(meCeiVinc, kMascaraCei, doze);
    if (auto c = CriticaSemEmpregadosTipo(tipoDeclaracao(), tipo(), CompletaZeros(doze, 14)); c != kOk)
        return conv_->falha(c, dgTipoTuka_->checkedButton() ? dgTipoTuka_->checkedButton() : rbComEmpregados);
    return true;
}

bool TfmDadosEstab::criticaNome()
{
    const std::string n(Apara(s(deRazao->text())));
    if (auto c = CriticaNome(n, inscricao()); c != kOk)
        return conv_->falha(c, deRazao);
    deRazao->setText(q(n));
    return true;
}

bool TfmDadosEstab::criticaUso()
{
    if (auto c = CriticaTextoUso(s(deUsoEmpresa->text())); c != kOk)
        return conv_->falha(c, deUsoEmpresa);
    return true;
}

bool TfmDadosEstab::criticaEncerramento(bool aoSair)
{
    const std::string data = apara(deDataEncerramento);
    const std::string flag = cbEncerramento->isChecked() ? "1" : "2";
    if (auto c = CriticaEncerramento(flag, data, chave_.anoBase, "0"); c != kOk)
        return conv_->falha(c, deDataEncerramento->isReadOnly() ? static_cast<QWidget*>(cbEncerramento)
                                                                 : deDataEncerramento);
    painelAnoBase();
    if (aoSair && data.size() == 8 && ValorNumerico(data.substr(4, 4), 0) == ValorNumerico(chave_.anoBase, 0) + 1) {
        const long proximo = long(ValorNumerico(chave_.anoBase, AnoBase)) + 1;
        const std::string pergunta =
            "Ao preencher este campo, você estará declarando a TUKA, ano-base " + std::to_string(proximo) +
            " antecipada. Esta opção deve ser utilizada somente quando o estabelecimento está encerrando as "
            "atividades no exercício de " +
            std::to_string(proximo) + ".\nConfirma o Encerramento?";
        auto& d = ServicoDialogos::atual();
        if (d.confirma(pergunta))
            d.avisa("Não se esqueça de entregar também a declaração referente ao ano-base " + chave_.anoBase);
        else {
            cbEncerramento->setChecked(false);
            marcaEncerramento(false);
        }
    }
    return true;
}

bool TfmDadosEstab::criticaLogradouro()
{
    const std::string l(Apara(s(deLogradouro->text())));
    if (auto c = CriticaLogradouro(l); c != kOk)
        return conv_->falha(c, deLogradouro);
    return true;
}

bool TfmDadosEstab::criticaNumero()
{
    const std::string n(Apara(s(deNumero->text())));
    if (auto c = CriticaNumeroEndereco(CompletaZeros(n, 6)); c != kOk)
        return conv_->falha(c, deNumero);
    deNumero->setText(q(TiraZerosEsquerda(n)));
    return true;
}

bool TfmDadosEstab::criticaComplemento()
{
    const std::string comp(Apara(s(deComplemento->text())));
    if (auto c = CriticaComplemento(comp); c != kOk)
        return conv_->falha(c, deComplemento);
    if (auto c = CriticaNumeroOuComplemento(CompletaZeros(Apara(s(deNumero->text())), 6), comp); c != kOk)
        return conv_->falha(c, deNumero);
    return true;
}

bool TfmDadosEstab::criticaBairro()
{
    if (auto c = CriticaBairro(s(deBairro->text())); c != kOk)
        return conv_->falha(c, deBairro);
    return true;
}

bool TfmDadosEstab::criticaCep()
{
    if (auto c = CriticaCep(apara(deCEP)); c != kOk)
        return conv_->falha(c, deCEP);
    return true;
}

bool TfmDadosEstab::criticaMunicipio()
{
    const auto res = TCriticaTuka(*ref_).Critica(apara(deMunicipio), apara(deCEP));
    deNomeMunicipio->setText(q(res.nomeMunicipio));
    deSiglaUF->setText(q(res.sgUf));
    if (res.status == "0" || res.status == "4")
        return true;
    return conv_->falha(res.codigo, res.status == "1" ? deMunicipio : deCEP);
}

bool TfmDadosEstab::criticaDdd(bool aoSair)
{
    const std::string d(Apara(s(deDDD->text())));
    if (auto c = CriticaDdd(d); c != kOk)
        return conv_->falha(c, deDDD);
    if (aoSair) {
        const std::string mun = apara(deMunicipio);
        if (auto c = CriticaDddUf(d, mun.substr(0, 2)); c != kOk)
            conv_->mostraMensagem(c);
    }
    return true;
}

bool TfmDadosEstab::criticaTelefone()
{
    const std::string t(Apara(s(deTelefone->text())));
    if (auto c = CriticaTelefone(t); c != kOk)
        return conv_->falha(c, deTelefone);
    if (auto c = CriticaDddTelefone(s(deDDD->text()), t); c != kOk)
        return conv_->falha(c, deDDD);
    return true;
}

bool TfmDadosEstab::criticaEmail()
{
    const std::string e(Apara(s(deEmail->text())));
    if (auto c = CriticaEmail(e); c != kOk)
        return conv_->falha(c, deEmail);
    deEmail->setText(q(e));
    return true;
}

bool TfmDadosEstab::criticaCnae(bool aoSair)
{
    const std::string cnae = apara(deCNAE);
    if (auto c = CriticaCnae(cnae, *ref_); c != kOk)
        return conv_->falha(c, deCNAE);
    edTxCNAE->setText(q(ref_->descricao(TabelaRef::Cnae, cnae)));
    edTxCNAE->setCursorPosition(0);
    const std::string c = CriticaCnaeNome(cnae, s(deRazao->text()));
    if (c == "0362")
        return conv_->falha(c, deCNAE);
    if (c != kOk && aoSair)
        conv_->mostraMensagem(c);
    return true;
}

bool TfmDadosEstab::criticaNatJur(bool aoSair)
{
    const std::string nat = apara(deNatJuridica);
    if (auto c = CriticaNatJur(nat, *ref_); c != kOk)
        return conv_->falha(c, deNatJuridica);
    edTxNatJuridica->setText(q(ref_->descricao(TabelaRef::NatJur, nat)));
    edTxNatJuridica->setCursorPosition(0);
    if (aoSair)
        if (auto c = CriticaNatJurNome(nat, s(deRazao->text())); c != kOk)
            conv_->mostraMensagem(c);
    return true;
}

void TfmDadosEstab::avisosMesmaInscricao()
{
    auto combinacoes = combinacoesMesmaInscricao(store_, chave_.anoBase, chave_.inscricao, tipo(),
                                                 (*registro_)["CoCgcVinculado"]);
    if (combinacoes.size() <= 1)
        return;
    const std::string nome(Apara(s(deRazao->text()))), nat = apara(deNatJuridica), cnae = apara(deCNAE);
    bool avisouNome = false, avisouNat = false, avisouCnae = false;
    auto& d = ServicoDialogos::atual();
    for (const auto& c : combinacoes) {
        if (Apara(c.nome) != nome) {
            if (!avisouNome) {
                d.avisa("Esta inscrição já esta cadastrada com outra Razão Social. Verificar qual a correta.");
                avisouNome = true;
                continue;
            }
        }
        if (Apara(c.naturezaJuridica) != nat && !avisouNat) {
            pcInformacoes->setCurrentIndex(1);
            d.avisa("Esta Inscrição já esta cadastrada com outra Natureza Jurídica. Verificar qual a correta.");
            avisouNat = true;
        }
        if (Apara(c.cnae) != cnae && !avisouCnae) {
            pcInformacoes->setCurrentIndex(1);
            d.avisa("Esta inscrição já esta cadastrada com outro CNAE. Verificar qual o correto.");
            avisouCnae = true;
        }
    }
}

bool TfmDadosEstab::criticaProprietarios()
{
    const std::string p(Apara(s(deProprietarios->text())));
    if (auto c = ChecaNumerico(CompletaZeros(p, 2), 2); c != kOk)
        return conv_->falha(c, deProprietarios);
    deProprietarios->setText(q(TiraZerosEsquerda(p)));
    return true;
}

bool TfmDadosEstab::criticaDataBase()
{
    const std::string m = CompletaZeros(Apara(s(deDataBase->text())), 2);
    if (auto c = CriticaMesDataBase(m); c != kOk)
        return conv_->falha(c, deDataBase);
    if (auto c = CriticaMesDataBaseSemEmpregados(m, tipoDeclaracao()); c != kOk)
        return conv_->falha(c, deDataBase);
    return true;
}

bool TfmDadosEstab::criticaPorte()
{
    if (auto c = CriticaPorte(valor(dgPorte, "InPorte")); c != kOk)
        return conv_->falha(c, dgPorte->buttons().first());
    return true;
}

bool TfmDadosEstab::criticaSimples()
{
    if (!gbSimples->isEnabled())
        return true;
    const std::string simples = valor(dgOptanteSimples, "InOptanteSimples");
    QWidget* foco = dgOptanteSimples->buttons().first();
    if (auto c = CriticaOptanteSimples(simples); c != kOk)
        return conv_->falha(c, foco);
    if (auto c = CriticaSimplesPorte(simples, valor(dgPorte, "InPorte")); c != kOk)
        return conv_->falha(c, foco);
    return true;
}

bool TfmDadosEstab::criticaParticipaPat()
{
    if (auto c = CriticaParticipaPat(valor(dgPat, "InParticipaPAT")); c != kOk) {
        conv_->semCriticas([&] {
            conv_->mostraMensagem(c);
            pcInformacoes->setCurrentIndex(2);
        });
        return false;
    }
    return true;
}

bool TfmDadosEstab::criticaQtdPat(QLineEdit* e)
{
    QWidget* foco = paPAT->isEnabled() ? static_cast<QWidget*>(e)
                                       : (dgPat->checkedButton() ? dgPat->checkedButton() : dgPat->buttons().first());
    if (auto c = CriticaQtdPat(CompletaZeros(Apara(s(e->text())), 6)); c != kOk)
        return conv_->falha(c, foco);
    if (valor(dgPat, "InParticipaPAT") == "1" && SoZeros(CompletaZeros(Apara(s(dePATVincMaior5->text())), 6)) &&
        SoZeros(CompletaZeros(Apara(s(dePATVincMenor5->text())), 6)))
        return conv_->falha("3626", foco);
    return true;
}

bool TfmDadosEstab::criticaPercentual(QLineEdit* e)
{
    QWidget* foco = paPAT->isEnabled() ? static_cast<QWidget*>(e)
                                       : (dgPat->checkedButton() ? dgPat->checkedButton() : dgPat->buttons().first());
    const std::string c = CriticaPercentualPat(CompletaZeros(Apara(s(e->text())), 3));
    if (c == "3521" && !paPAT->isEnabled())
        return true;
    if (c != kOk)
        return conv_->falha(c, foco);
    return true;
}

bool TfmDadosEstab::criticaSomaPercentuais()
{
    std::string p[6];
    for (int i = 0; i < 6; ++i)
        p[i] = CompletaZeros(Apara(s(dePercentuais[i]->text())), 3);
    if (auto c = CriticaPercentuaisPat(valor(dgPat, "InParticipaPAT"), p[0], p[1], p[2], p[3], p[4], p[5]); c != kOk)
        return conv_->falha(c, paPAT->isEnabled() ? static_cast<QWidget*>(dePercentuais[0]) : dgPat->buttons().first());
    return true;
}

bool TfmDadosEstab::criticaCentralizada()
{
    const std::string cent = valor(dbrCentralizada, "InCentralizada");
    const bool temCnpj = !apara(dbeCNPJCentralizada).empty();
    std::string c = kOk;
    if (cent == "1" && !temCnpj)
        c = "3707";
    else if (cent == "2" && temCnpj) {
        c = "3719";
        habilita(dbeCNPJCentralizada, true);
    } else if (cent.empty())
        c = "3720";
    if (c != kOk)
        return conv_->falha(c, dbeCNPJCentralizada->isReadOnly() ? dbrCentralizada->buttons().first()
                                                                  : static_cast<QWidget*>(dbeCNPJCentralizada));
    return true;
}

bool TfmDadosEstab::perguntaEntidade(QLineEdit* e, bool sindical)
{
    const std::string cnpj = apara(e);
    if (cnpj.empty() || CriticaEntidadeEmpreg(cnpj, *ref_) == kOk || (sindical && cnpj == "37115367003500"))
        return true;
    const char* texto =
        sindical ? "Este campo deve ser preenchido obrigatoriamente como CNPJ da entidade sindical patronal. Confirma?"
                 : "Este campo deve ser preenchido obrigatoriamente com o CNPJ da entidade sindical patronal. Confirma?";
    if (ServicoDialogos::atual().confirma(texto))
        return true;
    conv_->foca(e);
    return false;
}

bool TfmDadosEstab::criticaCnpjSindical()
{
    const std::string cnpj = apara(deSindical);
    if (cnpj.empty())
        return true;
    if (auto c = CriticaCnpjEntidadeProprio(cnpj, inscricao(), "0"); c != kOk)
        return conv_->falha(c, deSindical);
    const std::string c = CriticaCnpjEntidade(cnpj, "sindical", "0", "1");
    if (c != kOk && !cnpjValido(c))
        return conv_->falha(c, deSindical);
    return true;
}

bool TfmDadosEstab::criticaValor(QLineEdit* campoValor, QLineEdit* cnpj)
{
    const auto v = converteValorDigitado(s(campoValor->text()));
    if (v.codigo != kOk)
        return conv_->falha(v.codigo, campoValor);
    if (auto c = CriticaValorEntidade(v.centavos); c != kOk) {
        campoValor->setText(campoValor->text().remove(QLatin1Char('.')));
        return conv_->falha(c, campoValor);
    }
    campoValor->setText(C::mostraValor(v.centavos));
    if (!SoZeros(v.centavos) && apara(cnpj).empty())
        return conv_->falha("3744", cnpj);
    return true;
}

bool TfmDadosEstab::criticaSindicato()
{
    const std::string ind = valor(dbrSindicato, "InSindicalizada");
    const bool temCnpj = !apara(deAssociativa).empty();
    QWidget* foco = deAssociativa->isReadOnly() ? dbrSindicato->buttons().first() : static_cast<QWidget*>(deAssociativa);
    if (ind == "1" && !temCnpj)
        return conv_->falha("3713", foco);
    if (ind == "2" && temCnpj) {
        habilita(deAssociativa, true);
        return conv_->falha("3756", deAssociativa);
    }
    if (ind.empty()) {
        conv_->semCriticas([&] {
            conv_->mostraMensagem("3721");
            pcInformacoes->setCurrentIndex(4);
        });
        return false;
    }
    return true;
}

bool TfmDadosEstab::criticaCnpjAssociativa()
{
    const std::string cnpj = apara(deAssociativa);
    if (cnpj.empty())
        return true;
    const std::string c = CriticaCnpjEntidade(cnpj, "associativa", "0", "1");
    if (c != kOk && !cnpjValido(c))
        return conv_->falha(c, deAssociativa);
    if (auto p = CriticaCnpjEntidadeProprio(cnpj, inscricao(), "0"); p != kOk)
        return conv_->falha(p, deAssociativa);
    return true;
}

bool TfmDadosEstab::criticaCnpjEntidade(QLineEdit* e, const char* tipoEntidade)
{
    const std::string cnpj = apara(e);
    if (cnpj.empty())
        return true;
    if (auto p = CriticaCnpjEntidadeProprio(cnpj, inscricao(), "0"); p != kOk)
        return conv_->falha(p, e);
    const std::string c = CriticaCnpjEntidade(cnpj, tipoEntidade, "0", "1");
    if (c != kOk && !cnpjValido(c))
        return conv_->falha(c, e);
    return true;
}

bool TfmDadosEstab::criticaCnpjCentralizada()
{
    const std::string cnpj = apara(dbeCNPJCentralizada);
    if (cnpj.empty())
        return true;
    const std::string c = CriticaCentralizadora(cnpj, inscricao(), "0");
    if (c != kOk && c != "3740" && !cnpjValido(c))
        return conv_->falha(c, dbeCNPJCentralizada);
    if (!apara(deSindical).empty())
        return conv_->falha("3695", deSindical);
    if (auto t = CriticaCentralizadaTipo(tipo(), cnpj, valor(dbrCentralizada, "InCentralizada"), "0"); t != kOk) {
        habilita(dbeCNPJCentralizada, true);
        return conv_->falha(t, dbeCNPJCentralizada);
    }
    if (cnpj.substr(0, 8) != inscricao().substr(0, 8))
        return conv_->falha("3740", dbeCNPJCentralizada);
    return true;
}

bool TfmDadosEstab::criticaTudo()
{
    if (!(criticaInscricao() && criticaCeiVinculado() && criticaNome() && criticaUso() && criticaEncerramento(false) &&
          criticaLogradouro() && criticaNumero() && criticaComplemento() && criticaBairro() && criticaCep() &&
          criticaMunicipio() && criticaDdd(false) && criticaTelefone() && criticaEmail() && criticaCnae(false) &&
          criticaNatJur(false)))
        return false;
    avisosMesmaInscricao();
    if (!(criticaProprietarios() && criticaDataBase() && criticaPorte() && criticaSimples() && criticaParticipaPat() &&
          criticaQtdPat(dePATVincMaior5) && criticaQtdPat(dePATVincMenor5)))
        return false;
    if (auto c = CriticaTotalPat(valor(dgPat, "InParticipaPAT"), CompletaZeros(Apara(s(dePATVincMaior5->text())), 6),
                                 CompletaZeros(Apara(s(dePATVincMenor5->text())), 6));
        c != kOk)
        conv_->mostraMensagem(c);  // advice
    for (auto* p : dePercentuais)
        if (!criticaPercentual(p))
            return false;
    if (!(criticaSomaPercentuais() && criticaCentralizada() && criticaCnpjSindical() &&
          criticaValor(deValorSindical, deSindical) && criticaSindicato() && criticaCnpjAssociativa() &&
          criticaValor(deValorAssociativa, deAssociativa) && criticaValor(deValorAssistencial, deAssistencial) &&
          criticaValor(deValorConfederativa, deConfederativa) && criticaCnpjEntidade(deAssistencial, "assistencial") &&
          criticaCnpjEntidade(deConfederativa, "confederativa") && criticaCnpjCentralizada()))
        return false;
    const std::string nat = apara(deNatJuridica);
    if (apara(deSindical).empty() && apara(dbeCNPJCentralizada).empty() && tipoDeclaracao() == "0" && !nat.empty() &&
        (nat[0] == '2' || nat[0] == '4' || nat[0] == '5') && valor(dgOptanteSimples, "InOptanteSimples") != "1")
        conv_->mostraMensagem("3687");  // advice
    return criticaRegistro();
}

namespace {

// Errors of the declaration check that this form lets pass on OK.
bool passaNoOk(const Achado& a)
{
    // The form itself marks the row as being edited until it closes.
    if (a.codigo == "1677")
        return true;
    // The PAT counts against participation are advice on OK; the declaration
    // type against the inscription is the save's next step, with its own focus.
    return a.codigo == "3525" || a.codigo == "0133";
}

}  // namespace

QWidget* TfmDadosEstab::controleDoCampo(const std::string& coluna) const
{
    auto primeiro = [](const QButtonGroup* g) -> QWidget* {
        return g && !g->buttons().isEmpty() ? g->buttons().first() : nullptr;
    };
    const std::pair<const char*, QWidget*> campos[] = {
        {"InInscrEstabelecimento", rbCnpj},
        {"CoCgcCeiEstabelecimento", mdInscricao},
        {"CoCgcVinculado", meCeiVinc},
        {"NoRazaoEstabelecimento", deRazao},
        {"TxUsoEstabelecimento", deUsoEmpresa},
        {"InTukaNegEstabelecimento", rbComEmpregados},
        {"InEncerramentoAtividade", cbEncerramento},
        {"DaEncerramentoAtividade", deDataEncerramento},
        {"EdEstabelecimento", deLogradouro},
        {"NuEnderecoEstabelecimento", deNumero},
        {"TxComplemEstabelecimento", deComplemento},
        {"NoBairroEstabelecimento", deBairro},
        {"CoCepEstabelecimento", deCEP},
        // Name and state follow the municipality code.
        {"CoMunicipio", deMunicipio},
        {"NoMunicEstabelecimento", deMunicipio},
        {"SgUf", deMunicipio},
        {"NuDDD", deDDD},
        {"NuTelefone", deTelefone},
        {"TxEmailEstabelecimento", deEmail},
        {"CoCnae2", deCNAE},
        {"CoNaturezaJuridica", deNatJuridica},
        {"NuProprietEstabelecimento", deProprietarios},
        {"MeDataBase", deDataBase},
        {"InPorte", primeiro(dgPorte)},
        {"InOptanteSimples", primeiro(dgOptanteSimples)},
        {"InParticipaPAT", primeiro(dgPat)},
        {"NuVinculoPatMaior5", dePATVincMaior5},
        {"NuVinculoPatMenor5", dePATVincMenor5},
        {"PoServicoProprio", dePercentuais[0]},
        {"PoAdmCozinha", dePercentuais[1]},
        {"PoRefeicaoTransportadora", dePercentuais[2]},
        {"PoRefeicaoConvenio", dePercentuais[3]},
        {"PoCestaAlimento", dePercentuais[4]},
        {"PoAlimentacaoConvenio", dePercentuais[5]},
        {"InCentralizada", primeiro(dbrCentralizada)},
        {"CoCNPJCentralizada", dbeCNPJCentralizada},
        {"CoCNPJSindical", deSindical},
        {"VaGlobalSindical", deValorSindical},
        {"InSindicalizada", primeiro(dbrSindicato)},
        {"CoCNPJAssociativa", deAssociativa},
        {"VaGlobalAssociativa", deValorAssociativa},
        {"CoCNPJAssistencial", deAssistencial},
        {"VaGlobalAssistencial", deValorAssistencial},
        {"CoCNPJConfederativa", deConfederativa},
        {"VaGlobalConfederativa", deValorConfederativa},
        {"InAtividadeAnoBase", rbAtividadeSim},
    };
    const QString procurada = q(coluna);
    for (const auto& [nome, controle] : campos)
        if (procurada.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
            return controle;
    return nullptr;
}

bool TfmDadosEstab::criticaRegistro()
{
    // The row as the save would write it; the form's own copy stays as it was.
    const Registro antes = *registro_;
    transfere();
    const Registro novo = *registro_;
    *registro_ = antes;

    const Referencias& ref = *ref_;
    CriticaRegistroEstabelecimento critica(
        {ref, std::string(Apara(chave_.anoBase)), false, [&ref](std::string_view sg) { return ref.codigoUf(sg); }});
    for (const Achado& a : critica.achados(novo)) {
        if (!a.erro() || passaNoOk(a))
            continue;
        // A finding about no field of this form cannot be mended here.
        if (QWidget* controle = controleDoCampo(a.campo))
            return conv_->falha(a.codigo, controle);
    }
    return true;
}

// ---- events -------------------------------------------------------------------

void TfmDadosEstab::registraCriticas()
{
    auto naoVazio = [](QLineEdit* e) { return !C::digitos(e).trimmed().isEmpty(); };
    auto quando = [&](QLineEdit* e, std::function<bool()> f) {
        conv_->aoSair(e, [e, f, naoVazio] { return !naoVazio(e) || f(); });
    };
    connect(dbrTipoInscr_, &QButtonGroup::buttonClicked, this, [this] { conv_->semCriticas([this] { criticaInscricao(); }); });
    conv_->aoEntrar(meCeiVinc, [this] { poeMascara(meCeiVinc, kMascaraCeiDigitando, ceiVinculado()); });
    quando(meCeiVinc, [this] { return criticaCeiVinculado(); });
    quando(deRazao, [this] { return criticaNome(); });
    quando(deUsoEmpresa, [this] { return criticaUso(); });
    quando(deDataEncerramento, [this] { return criticaEncerramento(true); });
    quando(deLogradouro, [this] { return criticaLogradouro(); });
    quando(deNumero, [this] { return criticaNumero(); });
    quando(deComplemento, [this] { return criticaComplemento(); });
    quando(deBairro, [this] { return criticaBairro(); });
    quando(deCEP, [this] { return criticaCep(); });
    conv_->aoSair(deMunicipio, [this, naoVazio] {
        if (!naoVazio(deMunicipio)) {
            deNomeMunicipio->clear();
            deSiglaUF->clear();
            return true;
        }
        return criticaMunicipio();
    });
    quando(deDDD, [this] { return criticaDdd(true); });
    quando(deTelefone, [this] {
        if (!criticaTelefone())
            return false;
        conv_->foca(deEmail);
        return true;
    });
    conv_->aoSair(deEmail, [this] { return criticaEmail(); });
    conv_->aoEntrar(InfCadDummy, [this] { conv_->foca(deCNAE); });
    quando(deCNAE, [this] { return criticaCnae(true); });
    conv_->aoSair(deNatJuridica, [this, naoVazio] {
        if (!naoVazio(deNatJuridica)) {
            edTxNatJuridica->clear();
            return true;
        }
        return criticaNatJur(true);
    });
    quando(deProprietarios, [this] { return criticaProprietarios(); });
    conv_->aoSair(deDataBase, [this, naoVazio] {
        if (naoVazio(deDataBase) && !criticaDataBase())
            return false;
        conv_->foca(dgPorte->checkedButton() ? dgPorte->checkedButton() : dgPorte->buttons().first());
        return true;
    });
    conv_->aoEntrar(gbPorte, [this] {
        if (!dgPorte->checkedButton()) {
            (*registro_)["InPorte"] = "5";
            (*registro_)["InOptanteSimples"] = "2";
            C::desmarca(dgOptanteSimples);
            gbSimples->setEnabled(false);
        }
    });
    connect(dgPorte, &QButtonGroup::buttonClicked, this, [this] {
        if (registro_)
            (*registro_)["InPorte"] = s(C::valorGrupo(dgPorte));
        porteESimples();
    });
    conv_->aoSair(gbPorte, [this] {
        if (gbSimples->isEnabled())
            conv_->foca(dgOptanteSimples->checkedButton() ? dgOptanteSimples->checkedButton()
                                                           : dgOptanteSimples->buttons().first());
        else
            conv_->foca(dgPat->checkedButton() ? dgPat->checkedButton() : dgPat->buttons().first());
        return true;
    });
    conv_->aoSair(gbSimples, [this] {
        conv_->foca(dgPat->checkedButton() ? dgPat->checkedButton() : dgPat->buttons().first());
        return true;
    });
    conv_->aoEntrar(gbPat, [this] {
        if (!dgPat->checkedButton() && registro_)
            (*registro_)["InParticipaPAT"].clear();
    });
    connect(dgPat, &QButtonGroup::buttonClicked, this,
            [this](QAbstractButton* b) { escolhePat(b->property("valor").toString() == QLatin1String("1")); });
    conv_->aoSair(gbPat, [this] {
        std::string pat = s(C::valorGrupo(dgPat));
        if (pat.empty()) {
            const bool sim = ServicoDialogos::atual().confirma("A empresa participa do PAT ?");
            C::marcaValor(dgPat, sim ? QStringLiteral("1") : QStringLiteral("2"));
            escolhePat(sim);
            pat = sim ? "1" : "2";
        }
        if (pat == "1")
            conv_->foca(dePATVincMaior5);
        else
            conv_->foca(dbrCentralizada->checkedButton() ? dbrCentralizada->checkedButton()
                                                          : dbrCentralizada->buttons().first());
        return true;
    });
    conv_->aoEntrar(dePATVincMaior5, [this] { dePATVincMaior5->setCursorPosition(std::min(2, int(dePATVincMaior5->text().size()))); });
    quando(dePATVincMaior5, [this] { return criticaQtdPat(dePATVincMaior5); });
    quando(dePATVincMenor5, [this] { return criticaQtdPat(dePATVincMenor5); });
    for (int i = 0; i < 5; ++i)
        quando(dePercentuais[i], [this, i] { return criticaPercentual(dePercentuais[i]); });
    conv_->aoSair(dePercentuais[5], [this] {
        if (!criticaPercentual(dePercentuais[5]) || !criticaSomaPercentuais())
            return false;
        conv_->foca(dbrCentralizada->checkedButton() ? dbrCentralizada->checkedButton()
                                                      : dbrCentralizada->buttons().first());
        return true;
    });
    // Fields that only follow a "Sim": going back to the question to change it is always allowed.
    for (QLineEdit* e : {dePATVincMaior5, dePATVincMenor5})
        conv_->dependeDe(e, gbPat);
    for (auto* e : dePercentuais)
        conv_->dependeDe(e, gbPat);
    conv_->dependeDe(dbeCNPJCentralizada, gbCentralizada);
    conv_->dependeDe(deAssociativa, gbSindicato);
    conv_->dependeDe(deValorAssociativa, gbSindicato);
    conv_->aoEntrar(gbCentralizada, [this] {
        if (!dbrCentralizada->checkedButton() && registro_)
            (*registro_)["InCentralizada"].clear();
    });
    conv_->aoSair(gbCentralizada, [this] {
        saiCentralizada();
        return true;
    });
    conv_->aoEntrar(dbeCNPJCentralizada, [this] {
        const std::string c = apara(dbeCNPJCentralizada);
        if (c.size() >= 8 && c.substr(0, 8) == inscricao().substr(0, 8))
            dbeCNPJCentralizada->setSelection(11, 7);
    });
    conv_->aoSair(dbeCNPJCentralizada, [this, naoVazio] {
        return (!naoVazio(dbeCNPJCentralizada) || criticaCnpjCentralizada()) && criticaCentralizada();
    });
    conv_->aoSair(deSindical, [this, naoVazio] {
        return !naoVazio(deSindical) || (criticaCnpjSindical() && perguntaEntidade(deSindical, true));
    });
    auto saiValor = [this](QLineEdit* v, QLineEdit* cnpj) {
        conv_->aoSair(v, [this, v, cnpj] {
            const QString t = v->text().trimmed();
            if (t.isEmpty() || t == QLatin1String("0,00")) {
                v->setText(QStringLiteral("0,00"));
                return true;
            }
            return criticaValor(v, cnpj);
        });
    };
    saiValor(deValorSindical, deSindical);
    saiValor(deValorAssociativa, deAssociativa);
    saiValor(deValorAssistencial, deAssistencial);
    saiValor(deValorConfederativa, deConfederativa);
    conv_->aoSair(gbSindicato, [this] {
        saiSindicato();
        return true;
    });
    conv_->aoSair(deAssociativa, [this, naoVazio] {
        return !naoVazio(deAssociativa) ||
               (criticaCnpjAssociativa() && criticaSindicato() && perguntaEntidade(deAssociativa, false));
    });
    conv_->aoSair(deAssistencial, [this, naoVazio] {
        return !naoVazio(deAssistencial) ||
               (criticaCnpjEntidade(deAssistencial, "assistencial") && perguntaEntidade(deAssistencial, false));
    });
    conv_->aoSair(deConfederativa, [this, naoVazio] {
        return !naoVazio(deConfederativa) ||
               (criticaCnpjEntidade(deConfederativa, "confederativa") && perguntaEntidade(deConfederativa, false));
    });

    connect(dgTipoTuka_, &QButtonGroup::buttonClicked, this,
            [this](QAbstractButton* b) { conv_->semCriticas([this, b] { escolheTipoDeclaracao(b == rbSemEmpregados); }); });
    connect(cbEncerramento, &QCheckBox::clicked, this, [this](bool m) { marcaEncerramento(m); });
    conv_->conectaAcao(BtOk, [this] { grava(false); });
    conv_->conectaAcao(BtVinculos, [this] { grava(true); });
    conv_->conectaAcao(BtCancelar, [this] { cancela(); });
    conv_->conectaAcao(BtAjuda, [this] { ajuda(); });
    conv_->conectaAcao(sbCodMunicipio, [this] { municipioPelaConsulta(); });
    conv_->conectaAcao(sbCNAE, [this] { cnaePelaConsulta(); });
    conv_->conectaAcao(sbNatJuridica, [this] { natJurPelaConsulta(); });
}

void TfmDadosEstab::escolheTipoDeclaracao(bool semEmpregados)
{
    if (!registro_)
        return;
    (*registro_)["InTukaNegEstabelecimento"] = semEmpregados ? "1" : "0";
    rbAtividadeSim->parentWidget()->setEnabled(semEmpregados);
    BtVinculos->setEnabled(!semEmpregados);
    if (semEmpregados) {
        if (tipo() == "3")
            conv_->mostraMensagem("0133");
        else if (auto c = CriticaSemEmpregadosTipo("1", tipo(), CompletaZeros(ceiVinculado(), 14)); c != kOk)
            conv_->mostraMensagem(c);
        else
            conv_->mostraMensagem("1007");
        TfmSemEmpregados::mostraSeNecessario(store_, this);
    }
    conv_->foca(dgTipoTuka_->checkedButton());
}

void TfmDadosEstab::marcaEncerramento(bool marcado)
{
    if (registro_)
        (*registro_)["InEncerramentoAtividade"] = marcado ? "1" : "2";
    if (!marcado)
        deDataEncerramento->clear();
    habilita(deDataEncerramento, marcado);
    painelAnoBase();
}

void TfmDadosEstab::escolhePat(bool sim)
{
    if (registro_)
        (*registro_)["InParticipaPAT"] = sim ? "1" : "2";
    paPAT->setEnabled(sim);
    if (!sim) {
        dePATVincMaior5->clear();
        dePATVincMenor5->clear();
        for (auto* p : dePercentuais)
            p->clear();
    }
}

void TfmDadosEstab::saiCentralizada()
{
    const std::string cent = s(C::valorGrupo(dbrCentralizada));
    if (cent.empty()) {
        habilita(dbeCNPJCentralizada, true);
        (*registro_)["InCentralizada"].clear();
        conv_->foca(dbeCNPJCentralizada);
    } else if (cent == "2") {
        dbeCNPJCentralizada->clear();
        habilita(dbeCNPJCentralizada, false);
        habilita(deSindical, true);
        habilita(deValorSindical, true);
        conv_->foca(deSindical);
    } else {
        if (auto c = CriticaCentralizadaTipo(tipo(), "centralizado", cent, "0"); c != kOk) {
            dbeCNPJCentralizada->clear();
            habilita(dbeCNPJCentralizada, false);
            C::marcaValor(dbrCentralizada, QStringLiteral("2"));
            conv_->falha(c, deSindical);
            return;
        }
        habilita(dbeCNPJCentralizada, true);
        deSindical->clear();
        habilita(deSindical, false);
        deValorSindical->setText(QStringLiteral("0,00"));
        habilita(deValorSindical, false);
        if (tipo() == "1" && apara(dbeCNPJCentralizada).empty())
            dbeCNPJCentralizada->setText(q(inscricao().substr(0, 8)));
        conv_->foca(dbeCNPJCentralizada);
    }
}

void TfmDadosEstab::saiSindicato()
{
    const std::string ind = s(C::valorGrupo(dbrSindicato));
    if (ind.empty()) {
        (*registro_)["InSindicalizada"].clear();
    } else if (ind == "2") {
        deAssociativa->clear();
        deValorAssociativa->setText(QStringLiteral("0,00"));
        habilita(deAssociativa, false);
        habilita(deValorAssociativa, false);
        conv_->foca(deAssistencial);
    } else {
        habilita(deAssociativa, true);
        habilita(deValorAssociativa, true);
        conv_->foca(deAssociativa);
    }
}

void TfmDadosEstab::ajuda()
{
    if (!Ajuda::abreCampo(ultimoControle_))
        ServicoDialogos::atual().informa(
            "Para exibir a Ajuda do Campo, posicione o cursor\r\nno campo desejado e clique no botão Ajuda, ou aperte "
            "a tecla F1.");
}

void TfmDadosEstab::municipioPelaConsulta()
{
    conv_->foca(deMunicipio);
    // Closing the lookup without a choice leaves the code as it was.
    if (auto escolha = consultaMunicipio(store_, this)->escolheMunicipio()) {
        deMunicipio->setText(*escolha);
        if (criticaMunicipio())
            conv_->foca(deDDD);
    }
}

void TfmDadosEstab::cnaePelaConsulta()
{
    if (auto escolha = consultaCnae(store_, this)->escolhe()) {
        deCNAE->setText(*escolha);
        criticaCnae(true);
    }
}

void TfmDadosEstab::natJurPelaConsulta()
{
    TfmTb8NatJu consulta(store_, this);
    if (auto escolha = consulta.escolhe()) {
        deNatJuridica->setText(escolha->left(4));
        criticaNatJur(true);
    }
}

void TfmDadosEstab::transfere()
{
    Registro& r = *registro_;
    r["InInscrEstabelecimento"] = tipo();
    const std::string cei = ceiVinculado();
    r["CoCgcVinculado"] = cei.empty() ? "00000000000000" : CompletaZeros(cei, 14);
    r["NoRazaoEstabelecimento"] = std::string(Apara(s(deRazao->text())));
    r["TxUsoEstabelecimento"] = std::string(Apara(s(deUsoEmpresa->text())));
    r["InTukaNegEstabelecimento"] = tipoDeclaracao();
    r["InEncerramentoAtividade"] = cbEncerramento->isChecked() ? "1" : "2";
    r["DaEncerramentoAtividade"] = apara(deDataEncerramento);
    r["EdEstabelecimento"] = std::string(Apara(s(deLogradouro->text())));
    r["NuEnderecoEstabelecimento"] = CompletaZeros(Apara(s(deNumero->text())), 6);
    r["TxComplemEstabelecimento"] = std::string(Apara(s(deComplemento->text())));
    r["NoBairroEstabelecimento"] = std::string(Apara(s(deBairro->text())));
    r["CoCepEstabelecimento"] = apara(deCEP);
    r["CoMunicipio"] = apara(deMunicipio);
    r["NoMunicEstabelecimento"] = s(deNomeMunicipio->text());
    r["SgUf"] = s(deSiglaUF->text());
    r["NuDDD"] = std::string(Apara(s(deDDD->text())));
    r["NuTelefone"] = std::string(Apara(s(deTelefone->text())));
    r["TxEmailEstabelecimento"] = std::string(Apara(s(deEmail->text())));
    r["CoCnae2"] = apara(deCNAE);
    r["CoNaturezaJuridica"] = apara(deNatJuridica);
    r["NuProprietEstabelecimento"] = CompletaZeros(Apara(s(deProprietarios->text())), 2);
    r["MeDataBase"] = CompletaZeros(Apara(s(deDataBase->text())), 2);
    PreencheDescricoes(r, DescricoesEstabelecimento(), *ref_);
    r["InPorte"] = valor(dgPorte, "InPorte");
    r["InOptanteSimples"] = valor(dgOptanteSimples, "InOptanteSimples");
    r["InParticipaPAT"] = valor(dgPat, "InParticipaPAT");
    r["NuVinculoPatMaior5"] = CompletaZeros(Apara(s(dePATVincMaior5->text())), 6);
    r["NuVinculoPatMenor5"] = CompletaZeros(Apara(s(dePATVincMenor5->text())), 6);
    const char* percentuais[6] = {"PoServicoProprio", "PoAdmCozinha", "PoRefeicaoTransportadora",
                                  "PoRefeicaoConvenio", "PoCestaAlimento", "PoAlimentacaoConvenio"};
    for (int i = 0; i < 6; ++i)
        r[percentuais[i]] = CompletaZeros(Apara(s(dePercentuais[i]->text())), 3);
    r["InCentralizada"] = valor(dbrCentralizada, "InCentralizada");
    r["CoCNPJCentralizada"] = apara(dbeCNPJCentralizada);
    r["CoCNPJSindical"] = apara(deSindical);
    r["CoCNPJAssociativa"] = apara(deAssociativa);
    r["CoCNPJAssistencial"] = apara(deAssistencial);
    r["CoCNPJConfederativa"] = apara(deConfederativa);
    for (auto [campo, e] : {std::pair{"VaGlobalSindical", deValorSindical}, {"VaGlobalAssociativa", deValorAssociativa},
                            {"VaGlobalAssistencial", deValorAssistencial},
                            {"VaGlobalConfederativa", deValorConfederativa}}) {
        const auto v = converteValorDigitado(s(e->text()));
        e->setText(C::mostraValor(v.centavos));
        r[campo] = v.centavos;
    }
    const std::string ativ = s(C::valorGrupo(dgEmAtividade_));
    r["InAtividadeAnoBase"] = ativ.empty() ? "1" : ativ;
    r["InSindicalizada"] = valor(dbrSindicato, "InSindicalizada") == "1" ? "1" : "2";
}

void TfmDadosEstab::grava(bool vinculos)
{
    if (!registro_ || !criticaTudo())
        return;
    const std::string semEmp = tipoDeclaracao();
    if (auto c = CriticaSemEmpregadosTipo(semEmp, tipo(), CompletaZeros(ceiVinculado(), 14)); c != kOk) {
        conv_->falha(c, dgTipoTuka_->checkedButton() ? dgTipoTuka_->checkedButton() : rbComEmpregados);
        return;
    }
    const bool semEmpregados = semEmp == "1";
    if (semEmpregados && contaVinculos(store_, chave_).total > 0 && conv_->mostraMensagem("1005") == Resposta::Nao)
        return;
    transfere();
    if (gravaEstabelecimento(store_, *registro_, ceiAoMostrar_, semEmpregados) == ResultadoGravacao::NaoEncontrado) {
        // The row went away while the form was open: nothing was written.
        registro_.reset();
        conv_->mostraMensagem("1006");
        bloqueiaTudoMenosCancelar();
        return;
    }
    saida_ = Saida::Gravada;
    const Registro& r = *registro_;
    if (semEmpregados) {
        limpaOpcaoAberta(store_, chave_);
        accept();
        if (navegador_)
            navegador_->retornaListaEstabelecimentos();
        return;
    }
    ContextoEstabelecimento ctx;
    ctx.anoBase = chave_.anoBase;
    ctx.inscricao = chave_.inscricao;
    ctx.prefixo = chave_.prefixo;
    ctx.razaoSocial = r["NoRazaoEstabelecimento"];
    ctx.tipoInscricao = r["InInscrEstabelecimento"];
    ctx.ceiVinculado = r["CoCgcVinculado"];
    const std::string data = r["DaEncerramentoAtividade"];
    ctx.antecipada = r["InEncerramentoAtividade"] == "1" && data.size() == 8 &&
                     ValorNumerico(data.substr(4, 4), 0) == ValorNumerico(chave_.anoBase, 0) + 1;
    ctx.doAnoBase = chave_.anoBase == std::to_string(AnoBase);
    Q_UNUSED(vinculos);
    hide();
    vinculosAbertos_ = ctx;
    if (navegador_)
        navegador_->abreVinculos(ctx, SoZeros(r["NuVinculosEstabelecimento"]));
    accept();
}

void TfmDadosEstab::cancela()
{
    if (registro_) {
        if (!ServicoDialogos::atual().confirma("As informações não salvas serão perdidas. Deseja sair?")) {
            conv_->foca(deRazao);
            return;
        }
        if (modoNovo_)
            excluiEstabelecimento(store_, chave_);
    }
    saida_ = Saida::Cancelada;
    reject();
    if (contaEstabelecimentos(store_) >= 1 && navegador_)
        navegador_->retornaListaEstabelecimentos();
}

void TfmDadosEstab::done(int r)
{
    // Whatever the way out, the row is no longer being edited.
    if (buscaEstabelecimento(store_, chave_))
        limpaOpcaoAberta(store_, chave_);
    QDialog::done(r);
}

}  // namespace orvela
