/*
 * Builds a four-page wizard that moves the chosen bonds of one establishment to a destination
 * inscription and prefix. The start page explains the task and opens the rules dialog. On leaving
 * the Origem page, validateCurrentPage checks the source and stores it in `origem`. On leaving the
 * Vinculos page, the marked bonds go into `escolhidos`. The Destino page checks its inscription
 * and prefix as each field is left, and again in concluir, which calls transfereVinculos and keeps
 * the number moved. Pages 2 and 3 read `origem` and `escolhidos` from the wizard in
 * initializePage, so they rely on the earlier pages having been validated first.
 */
#include "wizards/ufmCopEstab00.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/common/Codigos.h"
#include "core/rules/ClasseInscricao.h"
#include "core/rules/Mensagens.h"
#include "core/rules/Primitivas.h"
#include "core/rules/RegrasDeclaracao.h"
#include "core/store/OperacoesComuns.h"
#include "forms/ufmTipoInscricao.h"
#include "ui/ConvencoesFormulario.h"
#include "ui/ServicoDialogos.h"

namespace orvela {

namespace {

const char* kTitulo = "Assistente - Transferir empregados para outra inscrição";
// The destination inscription: free digits while typed, then the mask of its type.
const QString kMascaraDigitos = QStringLiteral("99999999999999;0;_");
// Put on the field when the typed digits classify as type "1", shown as CNPJ.
const QString kMascaraCnpj = QStringLiteral("99\\.999\\.999\\/9999\\-99;0;_");
// Used for a CEI whose fourteen digits start with "00"; only the twelve digits after those zeros
// are laid into it.
const QString kMascaraCei = QStringLiteral("99\\-999\\-99\\.999\\-9\\/9;0;_");

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

// The mask is set before the text, so the digits are laid into the slots of the new mask; the mask
// first passes through ConvencoesFormulario::mascaraQt.
void poeMascara(QLineEdit* campo, const QString& mascara, const std::string& digitos)
{
    campo->setInputMask(ConvencoesFormulario::mascaraQt(mascara));
    campo->setText(q(digitos));
}

// Gives the raw, trimmed digits whatever mask is on the field, so the checks and the type label
// see the same string for a masked or unmasked field.
std::string digitosDe(const QLineEdit* campo)
{
    return std::string(Apara(ConvencoesFormulario::digitos(campo).toStdString()));
}

}  // namespace

// Fixed text of the transfer rules, with one button that closes the dialog by accepting it.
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
         QStringLiteral(
             "Será gerado automaticamente um estabelecimento com a inscrição e prefixo informado. "),
         QStringLiteral(
             "As informações referentes ao cadastramento (Nome/ Firma/ Razão Social, Logradouro,....) "),
         QStringLiteral("NÃO serão copiadas do estabelecimento de origem. Todos os empregados serão "),
         QStringLiteral("transferidos para o novo estabelecimento (inscrição/prefixo)."),
         QStringLiteral("2) Estabelecimento de destino existe na base:"),
         QStringLiteral("Não será efetuada a cópia. ")}));
    l->addWidget(fechar, 0, Qt::AlignRight);
}

TfmCopEstab00::TfmCopEstab00(Store& s, QWidget* pai) : AssistenteOrvela(pai, QSize(650, 420)), store(s)
{
    setObjectName(QStringLiteral("fmCopEstab00"));
    defineTitulo(QString::fromUtf8(kTitulo));
    usaFiguraLateral();
    setModal(true);
    setButtonText(QWizard::NextButton, QStringLiteral("&Avançar>"));
    setButtonText(QWizard::BackButton, QStringLiteral("<&Voltar"));
    // The default asks through the inscription-type dialog; it is called only when the digits
    // classify as both CNPJ and CEI.
    perguntaTipoInscricao = [this] { return TfmTipoInscricao(this).pergunta(); };

    auto* inicio = new QWizardPage;
    auto* l = new QVBoxLayout(inicio);
    l->addWidget(
        textoFixo({QStringLiteral("Este assistente transfere empregados de um estabelecimento "),
                   QStringLiteral("(inscrição/prefixo) para outro estabelecimento (inscrição/prefixo)."),
                   QString(), QStringLiteral("O estabelecimento de origem permanece na base do sistema."),
                   QString(), QStringLiteral("A transferência segue regras que você deve conhecer antes de "),
                   QStringLiteral("continuar: clique em <Regras >>>.")}));
    bbRegras = new QPushButton(QStringLiteral("&Regras >>"));
    bbRegras->setObjectName(QStringLiteral("bbRegras"));
    // A fresh modal rules dialog is built on the stack for each click.
    connect(bbRegras, &QPushButton::clicked, this, [this] { TfmCopEstabRegras(this).exec(); });
    l->addWidget(bbRegras, 0, Qt::AlignLeft);
    l->addStretch();

    // The pages are made without a parent; setPage gives them to the wizard.
    pagina1 = new TfmCopEstab01(store);
    pagina2 = new TfmCopEstab02;
    pagina3 = new TfmCopEstab03;
    // The ids are the Pagina values that validateCurrentPage and eventFilter compare against
    // currentId().
    setPage(Inicio, inicio);
    setPage(Origem, pagina1);
    setPage(Vinculos, pagina2);
    setPage(Destino, pagina3);
    pagina3->setButtonText(QWizard::CancelButton, QStringLiteral("C&ancelar"));

    // Pages 1 and 3 take keys as the entry forms do (Enter moves on as Tab
    // does); page 3 checks each destination field as the cursor leaves it.
    (new ConvencoesFormulario(pagina1, store, button(QWizard::CancelButton)))->instala();
    auto* conv = new ConvencoesFormulario(pagina3, store, button(QWizard::CancelButton));
    auto* p3 = pagina3;
    // On entering the inscription field, the mask a previous check put on it is swapped back for
    // the plain digit mask. Its digits are kept and the cursor goes after the last one; e.g. a
    // CNPJ shown masked becomes its 14 bare digits.
    conv->aoEntrar(p3->mdCGCCEI, [p3] {
        const std::string d = digitosDe(p3->mdCGCCEI);
        poeMascara(p3->mdCGCCEI, kMascaraDigitos, d);
        p3->mdCGCCEI->setCursorPosition(int(d.size()));
    });
    // A failed check returns false; criticaInscricaoDestino has already shown the code and put the
    // focus back. On success the focus is moved to the prefix explicitly.
    conv->aoSair(p3->mdCGCCEI, [this, p3] {
        std::string insc, tipo;
        if (!criticaInscricaoDestino(insc, tipo))
            return false;
        p3->edPrefixo->setFocus();
        return true;
    });
    // Leaving an empty prefix turns it into "00" before CriticaPrefixo runs.
    conv->aoSair(p3->edPrefixo, [this] {
        std::string prefixo;
        return criticaPrefixoDestino(prefixo);
    });
    conv->instala();
    // Enter on the last field leads to the button that goes on.
    setTabOrder(pagina1->lista, button(QWizard::NextButton));
    setTabOrder(p3->edPrefixo, button(QWizard::FinishButton));
    // Lets eventFilter see the focus arriving on the finish button.
    button(QWizard::FinishButton)->installEventFilter(this);
}

bool TfmCopEstab00::eventFilter(QObject* alvo, QEvent* e)
{
    // Tab from the prefix to "&Concluir" leaves the prefix: its check runs
    // (a click on "&Concluir" checks everything itself).
    if (alvo == button(QWizard::FinishButton) && e->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(e)->reason() == Qt::TabFocusReason && currentId() == Destino) {
        // Deferred with a zero timeout so the check runs after the focus change has finished. A
        // failure then shows its code and takes the focus back to the prefix.
        QTimer::singleShot(0, this, [this] {
            std::string prefixo;
            criticaPrefixoDestino(prefixo);
        });
    }
    // Every event still goes on to the base filter; this one is only watched, never swallowed.
    return AssistenteOrvela::eventFilter(alvo, e);
}

bool TfmCopEstab00::validateCurrentPage()
{
    switch (currentId()) {
    case Origem: {
        const auto* e = pagina1->escolhidoOuAvisa();
        if (!e)
            return false;
        // A type "4" source is classified as a CPF from its characters after the first three, 11
        // of them; e.g. a 14-character inscription keeps its last 11. Any other type is classified
        // whole.
        const std::string c = e->tipoInscricao == "4"
                                  ? ClassificaInscricaoCpf(e->chave.inscricao.substr(3), 11)
                                  : ClassificaInscricao(e->chave.inscricao);
        Mensagens msg(store, ServicoDialogos::atual());
        verificaOpcaoAberta(store, msg, e->chave.inscricao, e->chave.prefixo, e->chave.anoBase);
        // A classification code with no inscription class is shown as the message, and the source
        // is refused.
        if (!classeInscricao(c)) {
            mostraCodigo(store, c);
            return false;
        }
        const auto linha = buscaEstabelecimento(store, e->chave);
        // The source must exist in the store, and its CoCgcVinculado value must pass
        // CriticaCeiVinculado with no occurrence; otherwise code 1311 is shown.
        if (!linha || CriticaCeiVinculado((*linha)["CoCgcVinculado"]) != kSemOcorrencia) {
            mostraCodigo(store, "1311");
            return false;
        }
        // A source with no bonds cannot be a transfer origin; the focus goes back to the list to
        // pick another.
        if (contaVinculos(store, e->chave).total == 0) {
            mostraCodigo(store, "1302");
            pagina1->lista->setFocus();
            return false;
        }
        // Stored only after every check passes; page 2 lists this key's bonds.
        origem = e->chave;
        return true;
    }
    case Vinculos:
        // Read on leaving the page, so page 3's total and the transfer use exactly what was marked
        // here.
        escolhidos = pagina2->clVinculos->marcados();
        if (escolhidos.empty()) {
            mostraCodigo(store, "1310");
            return false;
        }
        return true;
    // Finishing the Destino page performs the transfer; a false result keeps the wizard open on
    // it.
    case Destino: return concluir();
    default: return QWizard::validateCurrentPage();
    }
}

bool TfmCopEstab00::criticaInscricaoDestino(std::string& insc, std::string& tipo)
{
    auto* p = pagina3;
    insc = digitosDe(p->mdCGCCEI);
    // Twelve digits are padded to fourteen with two leading zeros before classification, e.g.
    // "123456789012" becomes "00123456789012"; the page's type label pads the same way.
    if (insc.size() == 12)
        insc = "00" + insc;
    const std::string codigo = ClassificaInscricao(insc);
    auto classe = classeInscricao(codigo);
    if (classe == ClasseInscricao::CnpjECei)  // the type question answers as it does for a new declaration
        classe =
            perguntaTipoInscricao() == QLatin1String("CEI") ? ClasseInscricao::Cei : ClasseInscricao::Cnpj;
    // An empty type means the code has no usable class; the code itself is shown and the focus
    // returns to the field.
    tipo = tipoDaClasse(classe);
    if (tipo.empty()) {
        mostraCodigo(store, codigo);
        p->mdCGCCEI->setFocus();
        return false;
    }
    // Shown with the mask of its type; a CEI holds the twelve digits after the zeros.
    if (tipo == "1")
        poeMascara(p->mdCGCCEI, kMascaraCnpj, insc);
    else if (insc.starts_with("00"))
        poeMascara(p->mdCGCCEI, kMascaraCei, insc.substr(2));
    else
        poeMascara(p->mdCGCCEI, kMascaraDigitos, insc);
    // Type "1" is labelled CNPJ and any other accepted type CEI.
    p->edTipoCGCCEI->setText(tipo == "1" ? QStringLiteral("CNPJ") : QStringLiteral("CEI"));
    return true;
}

bool TfmCopEstab00::criticaPrefixoDestino(std::string& prefixo)
{
    auto* p = pagina3;
    // Surrounding blanks are trimmed before the empty test, so a prefix of only spaces also
    // becomes "00".
    prefixo = std::string(Apara(p->edPrefixo->text().toStdString()));
    if (prefixo.empty()) {
        prefixo = "00";
        p->edPrefixo->setText(QStringLiteral("00"));
    }
    // CriticaPrefixo returns kSemOcorrencia for an accepted prefix, or else the message code to
    // show.
    if (const std::string c = CriticaPrefixo(prefixo); c != kSemOcorrencia) {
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
    // The prefix is not checked when the inscription fails, so only one message is shown per
    // attempt.
    if (!criticaInscricaoDestino(insc, tipo) || !criticaPrefixoDestino(prefixo))
        return false;

    // The destination key keeps the source's base year with the new inscription and prefix; the
    // type found by the check goes with it.
    const auto t = transfereVinculos(store, origem, {origem.anoBase, insc, prefixo}, tipo, escolhidos);
    // Every result other than Transferido returns false, keeping the wizard on the Destino page
    // with its fields as typed.
    switch (t.resultado) {
    case ResultadoTransferencia::DestinoExiste:
        mostraCodigo(store, "1308");
        p->mdCGCCEI->setFocus();
        return false;
    case ResultadoTransferencia::ChaveDuplicada:
        ServicoDialogos::atual().erro("Dois dos empregados escolhidos ficariam iguais no estabelecimento de "
                                      "destino. Nenhum empregado foi "
                                      "transferido.");
        return false;
    case ResultadoTransferencia::OrigemInexistente: mostraCodigo(store, "1302"); return false;
    case ResultadoTransferencia::Transferido: break;
    }
    // The fields are cleared only after a successful transfer, then code 1309 is shown.
    transferidos = t.movidos;
    p->mdCGCCEI->clear();
    p->edPrefixo->clear();
    mostraCodigo(store, "1309");
    return true;
}

TfmCopEstab01::TfmCopEstab01(Store& store)
    : PaginaEstabelecimento(store,
                            QStringLiteral("Selecione o estabelecimento (inscrição/prefixo) que possui os "
                                           "empregados que deseja transferir."),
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
    // Reloaded each time the page is entered, so going back to pick another source lists that
    // source's bonds. "0" is the ordering argument that the deletion wizard passes for the
    // Pis/Pasep order.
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
    mdCGCCEI->setInputMask(ConvencoesFormulario::mascaraQt(kMascaraDigitos));
    edPrefixo = new QLineEdit;
    edPrefixo->setObjectName(QStringLiteral("edPrefixo"));
    edPrefixo->setMaxLength(2);
    edTipoCGCCEI = new QLineEdit;
    edTipoCGCCEI->setObjectName(QStringLiteral("edTipoCGCCEI"));
    edTipoCGCCEI->setReadOnly(true);
    edTipoCGCCEI->setFocusPolicy(Qt::NoFocus);
    // The type label follows every change. Twelve digits are padded as in the check, and the label
    // stays blank unless the digits classify as CNPJ alone or CEI alone.
    connect(mdCGCCEI, &QLineEdit::textChanged, this, [this] {
        const std::string t = digitosDe(mdCGCCEI);
        const auto c = classeInscricao(ClassificaInscricao(t.size() == 12 ? "00" + t : t));
        edTipoCGCCEI->setText(c == ClasseInscricao::Cnpj  ? QStringLiteral("CNPJ")
                              : c == ClasseInscricao::Cei ? QStringLiteral("CEI")
                                                          : QString());
    });

    auto* rotulo =
        new QLabel(QStringLiteral("Informe o estabelecimento de destino (inscrição/prefixo), isto é, o "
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

void TfmCopEstab03::initializePage()
{
    // Shows how many bonds were marked on page 2.
    edTotal->setText(QString::number(static_cast<TfmCopEstab00*>(wizard())->escolhidos.size()));
    mdCGCCEI->setFocus();
}

}  // namespace orvela
