/*
 * Runs a three-page wizard that gives one bond-type code to all bonds of a chosen establishment.
 * validateCurrentPage checks the establishment page's choice and stores its classification, key
 * and display inscription on the wizard. The code page reads those fields back in initializePage
 * to fill its read-only fields, and loads the code list from the store. The chosen code is checked
 * against the inscription type twice: by the code page's event filter when the combo loses focus,
 * and again on finishing, before alteraTipoVinculo writes to the store. criticaCodigo needs
 * classificacao and estab, so it only gives a meaningful answer after the establishment step has
 * passed.
 */
#include "wizards/ufmAltVinculo00.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/common/Codigos.h"
#include "core/rules/ClasseInscricao.h"
#include "core/rules/Mensagens.h"
#include "core/rules/Primitivas.h"
#include "core/rules/RegrasVinculo.h"
#include "core/store/OperacoesComuns.h"
#include "ui/ServicoDialogos.h"

namespace orvela {

namespace {

// Kept as raw bytes and converted with QString::fromUtf8 in the constructor because the title has
// accented characters.
const char* kTitulo = "Assistente para Alterar Código de Vínculo de todos Empregados/Servidores";

}  // namespace

// Each page is registered under its Pagina id, so currentId() in validateCurrentPage tells which
// check to run. pagina1 and pagina2 keep direct pointers for the calls made outside QWizard.
TfmAltVinculo00::TfmAltVinculo00(Store& s, QWidget* pai) : AssistenteOrvela(pai, QSize(650, 420)), store(s)
{
    setObjectName(QStringLiteral("fmAltVinculo00"));
    defineTitulo(QString::fromUtf8(kTitulo));
    setModal(true);
    auto* inicio = new QWizardPage;
    auto* l = new QVBoxLayout(inicio);
    l->addWidget(textoFixo(
        {QStringLiteral("Este assistente altera o código de vínculo de todos os "),
         QStringLiteral("empregados/servidores de um estabelecimento (inscrição/prefixo)."), QString(),
         QStringLiteral("Os empregados/servidores da mesma inscrição em outros prefixos "),
         QStringLiteral("não são alterados: repita o procedimento para cada prefixo."), QString(),
         QStringLiteral("Para continuar, clique em <Avançar>.")}));
    pagina1 = new TfmAltVinculo01(store);
    pagina2 = new TfmAltVinculo02;
    setPage(Inicio, inicio);
    setPage(Estabelecimento, pagina1);
    setPage(Vinculo, pagina2);
    // Only the last page gets this label. The event filter finds the button by its CancelButton
    // role, not by this text.
    pagina2->setButtonText(QWizard::CancelButton, QStringLiteral("C&ancelar"));
}

// The inscription type comes from the stored classification. When that yields an empty type, it
// falls back to the InInscrEstabelecimento field of the establishment's record. If the record is
// not found, the empty type is still passed on. Any finding other than kSemOcorrencia is reduced
// to "1307", so callers only need to compare with kSemOcorrencia.
std::string TfmAltVinculo00::criticaCodigo(const std::string& codigo)
{
    std::string tipo = tipoDaClasse(classeInscricao(classificacao));
    if (tipo.empty())
        if (auto e = buscaEstabelecimento(store, estab))
            tipo = (*e)["InInscrEstabelecimento"];
    return CriticaVinculoTipoInscricao(codigo, tipo) == kSemOcorrencia ? kSemOcorrencia : "1307";
}

// Returning false keeps the user on the current page. Only the establishment and code pages have
// checks of their own.
bool TfmAltVinculo00::validateCurrentPage()
{
    switch (currentId()) {
    case Estabelecimento: {
        const auto* e = pagina1->escolhidoOuAvisa();
        // With no establishment returned, the step stops here and nothing is stored.
        if (!e)
            return false;
        const std::string c = ClassificaInscricao(e->chave.inscricao);
        // An inscription whose classification fails inscricaoValida shows that classification as
        // the message code.
        if (!inscricaoValida(c)) {
            mostraCodigo(store, c);
            return false;
        }
        // These fields are saved only once the checks have passed. Page two and criticaCodigo read
        // them later.
        classificacao = c;
        estab = e->chave;
        // The inscription shown on page two is the first 18 characters of the choice's text,
        // trimmed.
        inscricaoMostrada = std::string(Apara(primeirosCaracteres(e->texto, 18)));
        Mensagens msg(store, ServicoDialogos::atual());
        // The result of verificaOpcaoAberta is not looked at; the step goes on to the bond count
        // either way.
        verificaOpcaoAberta(store, msg, estab.inscricao, estab.prefixo, estab.anoBase);
        // An establishment with no bonds never reaches the code page.
        if (contaVinculos(store, estab).total == 0) {
            mostraCodigo(store, "1302");
            return false;
        }
        return true;
    }
    case Vinculo: {
        // The code may have been typed rather than picked, so it can be missing from the list. The
        // type check below decides whether it is accepted.
        const std::string codigo = pagina2->codigo().toStdString();
        if (codigo.empty()) {
            mostraCodigo(store, "1306");
            return false;
        }
        // The focus-out check only warns and pulls focus back. This check is the one that stops
        // the change, and focus is sent back to the combo for another try.
        if (criticaCodigo(codigo) != kSemOcorrencia) {
            mostraCodigo(store, "1307");
            pagina2->llVinculo->setFocus();
            return false;
        }
        // The store is written here, before the wizard closes. alterados keeps the count of
        // changed bonds; it stays -1 if this step never runs.
        alterados = alteraTipoVinculo(store, estab, codigo);
        if (alterados == 0) {
            // A run that changes nothing keeps the wizard open on the code page.
            mostraCodigo(store, "1304");
            return false;
        }
        mostraCodigo(store, "1305");
        return true;
    }
    // Other pages, such as the intro page, use QWizard's default check.
    default: return QWizard::validateCurrentPage();
    }
}

// Passes only the prompt text and the combo's object name to PaginaEstabelecimento.
TfmAltVinculo01::TfmAltVinculo01(Store& store)
    : PaginaEstabelecimento(
          store,
          QStringLiteral("Selecione o estabelecimento (inscrição/prefixo) que você deseja alterar o "
                         "código de vínculo para todos os empregados."),
          "cbSelecaoEstab")
{
}

TfmAltVinculo02::TfmAltVinculo02()
{
    edInscricao = mostrador("edInscricao");
    edPrefixo = mostrador("edPrefixo");
    edRazao = mostrador("edRazao");
    llVinculo = new QComboBox;
    llVinculo->setObjectName(QStringLiteral("llVinculo"));
    // Editable with NoInsert: the user can type a code, but typed text is never added to the list.
    llVinculo->setEditable(true);
    llVinculo->setInsertPolicy(QComboBox::NoInsert);
    edDescricao = mostrador("edDescricao");
    connect(llVinculo, &QComboBox::currentTextChanged, this, [this] {
        // The lookup trims the text first, so typing " 10 " finds an item whose text is "10" and
        // shows its description. With no match, the description is cleared.
        const int i = llVinculo->findText(llVinculo->currentText().trimmed());
        edDescricao->setText(i >= 0 ? llVinculo->itemData(i).toString() : QString());
    });
    // Lets eventFilter see the combo's focus-out and check the code as the user leaves it.
    llVinculo->installEventFilter(this);

    auto* rotulo = new QLabel(QStringLiteral(
        "Selecione o código do vínculo que deverá constar para todos os empregados/servidores."));
    rotulo->setWordWrap(true);
    auto* grupo = new QGroupBox(QStringLiteral("Estabelecimento selecionado "));
    auto* f = new QFormLayout(grupo);
    f->addRow(QStringLiteral("Inscrição CNPJ/CEI"), edInscricao);
    f->addRow(QStringLiteral("Prefixo"), edPrefixo);
    f->addRow(QStringLiteral("Nome/Firma/Razão Social do Estabelecimento"), edRazao);
    auto* vinculo = new QGroupBox(QStringLiteral("Código do Vínculo do Empregado/Servidor"));
    auto* fv = new QFormLayout(vinculo);
    fv->addRow(llVinculo);
    fv->addRow(edDescricao);
    auto* l = new QVBoxLayout(this);
    l->addWidget(rotulo);
    l->addWidget(grupo);
    l->addWidget(vinculo);
    l->addStretch();
    // Marks this as the last page, so it shows Finish instead of Next.
    setFinalPage(true);
}

// Assumes the page belongs to a TfmAltVinculo00, whose fields were set by the establishment step.
// The list is cleared and reloaded on each visit, so going back and choosing another establishment
// refreshes everything.
void TfmAltVinculo02::initializePage()
{
    auto* a = static_cast<TfmAltVinculo00*>(wizard());
    edInscricao->setText(QString::fromStdString(a->inscricaoMostrada));
    edPrefixo->setText(QString::fromStdString(a->estab.prefixo));
    edRazao->setText(QString::fromStdString(razaoSocialDaInscricao(a->store, a->estab.inscricao)));
    llVinculo->clear();
    for (const auto& [codigo, descricao] : tiposVinculo(a->store))
        llVinculo->addItem(QString::fromStdString(codigo), QString::fromStdString(descricao));
    // No item is preselected and the edit text is emptied, so the user must choose a code. An
    // untouched field gives an empty code, which is reported as 1306.
    llVinculo->setCurrentIndex(-1);
    llVinculo->clearEditText();
    edDescricao->clear();
    llVinculo->setFocus();
}

QString TfmAltVinculo02::codigo() const
{
    return llVinculo->currentText().trimmed();
}

// An empty code passes here and is left to validateCurrentPage. The event is passed on to the base
// filter rather than swallowed, so the combo still loses focus before setFocus pulls it back.
bool TfmAltVinculo02::eventFilter(QObject* alvo, QEvent* e)
{
    // Leaving the code for anything but "C&ancelar" checks it against the inscription type.
    if (alvo == llVinculo && e->type() == QEvent::FocusOut && wizard()) {
        QAbstractButton* cancelar = wizard()->button(QWizard::CancelButton);
        const std::string c = codigo().toStdString();
        if (!c.empty() && (!cancelar || !cancelar->hasFocus()) &&
            static_cast<TfmAltVinculo00*>(wizard())->criticaCodigo(c) != kSemOcorrencia) {
            mostraCodigo(static_cast<TfmAltVinculo00*>(wizard())->store, "1307");
            llVinculo->setFocus();
        }
    }
    return QWizardPage::eventFilter(alvo, e);
}

}  // namespace orvela
