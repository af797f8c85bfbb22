#include "wizards/ufmCopEstab00.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/ServicoDialogos.h"
#include "core/rules/Mensagens.h"
#include "core/rules/ClasseInscricao.h"
#include "core/rules/Primitivas.h"
#include "core/rules/RegrasDeclaracao.h"
#include "core/store/OperacoesComuns.h"
#include "forms/ufmTipoInscricao.h"

namespace orvela {

namespace {

const char* kTitulo = "Assistente - Transferir empregados para outra inscrição";


QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

}  // namespace

TfmCopEstabRegras::TfmCopEstabRegras(QWidget* pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("fmCopEstabRegras"));
    setWindowTitle(QStringLiteral("Regras de transferência"));
    auto* fechar = new QPushButton(QStringLiteral("&Fechar"));
    fechar->setObjectName(QStringLiteral("bbFechar"));
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
    auto* l = new QVBoxLayout(this);
    l->addWidget(textoFixo(
        {QStringLiteral("Quanto ao empregador de destino:"),
         QStringLiteral("1) Estabelecimento de destino não existe na base:"),
         QStringLiteral("Será gerado automaticamente um estabelecimento com a inscrição e prefixo informado. "),
         QStringLiteral("As informações referentes ao cadastramento (Nome/ Firma/ Razão Social, Logradouro,....) "),
         QStringLiteral("NÃO serão copiadas do estabelecimento de origem. Todos os empregados serão "),
         QStringLiteral("transferidos para o novo estabelecimento (inscrição/prefixo)."),
         QStringLiteral("2) Estabelecimento de destino existe na base:"), QStringLiteral("Não será efetuada a cópia. ")}));
    l->addWidget(fechar, 0, Qt::AlignRight);
}

TfmCopEstab00::TfmCopEstab00(Store& s, QWidget* pai) : AssistenteOrvela(pai, QSize(650, 420)), store(s)
{
    setObjectName(QStringLiteral("fmCopEstab00"));
    defineTitulo(QString::fromUtf8(kTitulo));
    setModal(true);
    setButtonText(QWizard::NextButton, QStringLiteral("&Avançar>"));
    setButtonText(QWizard::BackButton, QStringLiteral("<&Voltar"));
    perguntaTipoInscricao = [this] { return TfmTipoInscricao(this).pergunta(); };

    auto* inicio = new QWizardPage;
    auto* l = new QVBoxLayout(inicio);
    l->addWidget(textoFixo({QStringLiteral("Este assistente transfere empregados de um estabelecimento "),
                            QStringLiteral("(inscrição/prefixo) para outro estabelecimento (inscrição/prefixo)."),
                            QString(),
                            QStringLiteral("O estabelecimento de origem permanece na base do sistema."), QString(),
                            QStringLiteral("A transferência segue regras que você deve conhecer antes de "),
                            QStringLiteral("continuar: clique em <Regras >>>.")}));
    bbRegras = new QPushButton(QStringLiteral("&Regras >>"));
    bbRegras->setObjectName(QStringLiteral("bbRegras"));
    connect(bbRegras, &QPushButton::clicked, this, [this] { TfmCopEstabRegras(this).exec(); });
    l->addWidget(bbRegras, 0, Qt::AlignLeft);
    l->addStretch();

    pagina1 = new TfmCopEstab01(store);
    pagina2 = new TfmCopEstab02;
    pagina3 = new TfmCopEstab03;
    setPage(Inicio, inicio);
    setPage(Origem, pagina1);
    setPage(Vinculos, pagina2);
    setPage(Destino, pagina3);
    pagina3->setButtonText(QWizard::CancelButton, QStringLiteral("C&ancelar"));
}

bool TfmCopEstab00::validateCurrentPage()
{
    switch (currentId()) {
    case Origem: {
        const auto* e = pagina1->escolhidoOuAvisa();
        if (!e)
            return false;
        const std::string c = e->tipoInscricao == "4" ? ClassificaInscricaoCpf(e->chave.inscricao.substr(3), 11)
                                                      : ClassificaInscricao(e->chave.inscricao);
        Mensagens msg(store, ServicoDialogos::atual());
        verificaOpcaoAberta(store, msg, e->chave.inscricao, e->chave.prefixo, e->chave.anoBase);
        if (!classeInscricao(c)) {
            mostraCodigo(store, c);
            return false;
        }
        const auto linha = buscaEstabelecimento(store, e->chave);
        if (!linha || CriticaCeiVinculado((*linha)["CoCgcVinculado"]) != "0000") {
            mostraCodigo(store, "1311");
            return false;
        }
        if (contaVinculos(store, e->chave).total == 0) {
            mostraCodigo(store, "1302");
            pagina1->lista->setFocus();
            return false;
        }
        origem = e->chave;
        return true;
    }
    case Vinculos:
        escolhidos = pagina2->clVinculos->marcados();
        if (escolhidos.empty()) {
            mostraCodigo(store, "1310");
            return false;
        }
        return true;
    case Destino:
        return concluir();
    default:
        return QWizard::validateCurrentPage();
    }
}

bool TfmCopEstab00::criticaInscricaoDestino(std::string& insc, std::string& tipo)
{
    auto* p = pagina3;
    insc = std::string(Apara(p->mdCGCCEI->text().toStdString()));
    if (insc.size() == 12)
        insc = "00" + insc;
    const std::string codigo = ClassificaInscricao(insc);
    auto classe = classeInscricao(codigo);
    if (classe == ClasseInscricao::CnpjECei)  // the type question answers as it does for a new declaration
        classe = perguntaTipoInscricao() == QLatin1String("CEI") ? ClasseInscricao::Cei : ClasseInscricao::Cnpj;
    tipo = tipoDaClasse(classe);
    if (tipo.empty()) {
        mostraCodigo(store, codigo);
        p->mdCGCCEI->setFocus();
        return false;
    }
    p->mdCGCCEI->setText(q(insc));
    p->edTipoCGCCEI->setText(tipo == "1" ? QStringLiteral("CNPJ") : QStringLiteral("CEI"));
    return true;
}

bool TfmCopEstab00::criticaPrefixoDestino(std::string& prefixo)
{
    auto* p = pagina3;
    prefixo = std::string(Apara(p->edPrefixo->text().toStdString()));
    if (prefixo.empty()) {
        prefixo = "00";
        p->edPrefixo->setText(QStringLiteral("00"));
    }
    if (const std::string c = CriticaPrefixo(prefixo); c != "0000") {
        mostraCodigo(store, c);
        p->edPrefixo->setFocus();
        return false;
    }
    return true;
}

// The destination is checked again here, whatever its fields went through:
// no row is made from an inscription, type or prefix that fails its rule.
bool TfmCopEstab00::concluir()
{
    auto* p = pagina3;
    std::string insc, tipo, prefixo;
    if (!criticaInscricaoDestino(insc, tipo) || !criticaPrefixoDestino(prefixo))
        return false;

    const auto t = transfereVinculos(store, origem, {origem.anoBase, insc, prefixo}, tipo, escolhidos);
    switch (t.resultado) {
    case ResultadoTransferencia::DestinoExiste:
        mostraCodigo(store, "1308");
        p->mdCGCCEI->setFocus();
        return false;
    case ResultadoTransferencia::ChaveDuplicada:
        ServicoDialogos::atual().erro(
            "Dois dos empregados escolhidos ficariam iguais no estabelecimento de destino. Nenhum empregado foi "
            "transferido.");
        return false;
    case ResultadoTransferencia::OrigemInexistente:
        mostraCodigo(store, "1302");
        return false;
    case ResultadoTransferencia::Transferido:
        break;
    }
    transferidos = t.movidos;
    p->mdCGCCEI->clear();
    p->edPrefixo->clear();
    mostraCodigo(store, "1309");
    return true;
}

TfmCopEstab01::TfmCopEstab01(Store& store)
    : PaginaEstabelecimento(
          store,
          QStringLiteral(
              "Selecione o estabelecimento (inscrição/prefixo) que possui os empregados que deseja transferir."),
          "cbEstabelecimento")
{
}

TfmCopEstab02::TfmCopEstab02()
{
    clVinculos = new ListaVinculos("clVinculos");
    bbTodos = new QPushButton(QStringLiteral("Todos empregados"));
    bbTodos->setObjectName(QStringLiteral("bbTodos"));
    bbLimpar = new QPushButton(QStringLiteral("Limpar"));
    bbLimpar->setObjectName(QStringLiteral("bbLimpar"));
    connect(bbTodos, &QPushButton::clicked, this, [this] { clVinculos->marcaTodos(true); });
    connect(bbLimpar, &QPushButton::clicked, this, [this] { clVinculos->marcaTodos(false); });
    auto* selecao = new QGroupBox(QStringLiteral("Seleção  "));
    auto* ls = new QHBoxLayout(selecao);
    ls->addWidget(bbTodos);
    ls->addWidget(bbLimpar);
    auto* l = new QVBoxLayout(this);
    l->addWidget(textoFixo({QStringLiteral("Selecione os empregados que serão transferidos e clique no "),
                            QStringLiteral("botão Avançar.")}));
    l->addWidget(clVinculos);
    l->addWidget(selecao);
}

void TfmCopEstab02::initializePage()
{
    auto* a = static_cast<TfmCopEstab00*>(wizard());
    clVinculos->define(listaVinculosComChave(a->store, a->origem, "0"));
    clVinculos->setFocus();
}

TfmCopEstab03::TfmCopEstab03()
{
    edTotal = new QLineEdit;
    edTotal->setObjectName(QStringLiteral("edTotal"));
    edTotal->setReadOnly(true);
    edTotal->setFocusPolicy(Qt::NoFocus);
    mdCGCCEI = new QLineEdit;
    mdCGCCEI->setObjectName(QStringLiteral("mdCGCCEI"));
    mdCGCCEI->setMaxLength(14);
    mdCGCCEI->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,14}")), this));
    edPrefixo = new QLineEdit;
    edPrefixo->setObjectName(QStringLiteral("edPrefixo"));
    edPrefixo->setMaxLength(2);
    edTipoCGCCEI = new QLineEdit;
    edTipoCGCCEI->setObjectName(QStringLiteral("edTipoCGCCEI"));
    edTipoCGCCEI->setReadOnly(true);
    edTipoCGCCEI->setFocusPolicy(Qt::NoFocus);
    mdCGCCEI->installEventFilter(this);
    edPrefixo->installEventFilter(this);
    connect(mdCGCCEI, &QLineEdit::textChanged, this, [this](const QString& t) {
        const auto c = classeInscricao(ClassificaInscricao(t.size() == 12 ? "00" + t.toStdString() : t.toStdString()));
        edTipoCGCCEI->setText(c == ClasseInscricao::Cnpj ? QStringLiteral("CNPJ")
                              : c == ClasseInscricao::Cei ? QStringLiteral("CEI")
                                                          : QString());
    });

    auto* rotulo = new QLabel(QStringLiteral("Informe o estabelecimento de destino (inscrição/prefixo), isto é, o "
                                             "correto estabelecimento destes empregados."));
    rotulo->setWordWrap(true);
    auto* total = new QFormLayout;
    total->addRow(QStringLiteral("Total de empregados para transferencia:"), edTotal);
    auto* grupo = new QGroupBox(QStringLiteral("Identificação do estabelecimento destino "));
    auto* f = new QFormLayout(grupo);
    auto* insc = new QHBoxLayout;
    insc->addWidget(mdCGCCEI, 3);
    insc->addWidget(edTipoCGCCEI, 1);
    f->addRow(QStringLiteral("Inscrição CNPJ/CEI"), insc);
    f->addRow(QStringLiteral("Prefixo"), edPrefixo);
    auto* l = new QVBoxLayout(this);
    l->addWidget(rotulo);
    l->addLayout(total);
    l->addWidget(grupo);
    l->addStretch();
    setFinalPage(true);
}

bool TfmCopEstab03::eventFilter(QObject* alvo, QEvent* e)
{
    if (e->type() == QEvent::FocusOut && (alvo == mdCGCCEI || alvo == edPrefixo)) {
        auto* campo = static_cast<QLineEdit*>(alvo);
        // Where the focus went is known once the pending events are handled.
        QTimer::singleShot(0, this, [this, campo] { saiDoCampo(campo); });
    }
    return QWizardPage::eventFilter(alvo, e);
}

void TfmCopEstab03::saiDoCampo(QLineEdit* campo)
{
    auto* a = static_cast<TfmCopEstab00*>(wizard());
    if (!a || !isVisible() || a->currentPage() != this)
        return;
    // Going back or cancelling never checks; "&Concluir" checks everything itself.
    QWidget* foco = QApplication::focusWidget();
    for (auto b : {QWizard::BackButton, QWizard::CancelButton, QWizard::FinishButton})
        if (foco && foco == a->button(b))
            return;
    std::string valor, tipo;
    if (campo == mdCGCCEI) {
        if (a->criticaInscricaoDestino(valor, tipo))
            edPrefixo->setFocus();
    } else {
        a->criticaPrefixoDestino(valor);
    }
}

void TfmCopEstab03::initializePage()
{
    edTotal->setText(QString::number(static_cast<TfmCopEstab00*>(wizard())->escolhidos.size()));
    mdCGCCEI->setFocus();
}

}  // namespace orvela
