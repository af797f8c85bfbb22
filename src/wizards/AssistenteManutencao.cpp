/*
 * Builds the widgets that the maintenance wizards share: a drop-down of the base year's
 * establishments that checks the choice before a step goes on, and a check list of bonds whose
 * marks only this code toggles. PaginaEstabelecimento refills its list from the store each time
 * the page is entered. It keeps itens_ in the same order as the combo's rows, so a row index maps
 * straight to an establishment's key. ListaVinculos keeps its own itens_ aligned with its rows in
 * the same way, and marcados reads the marks back as bond keys. Messages are shown by their code
 * in the message table through mostraCodigo.
 */
#include "wizards/AssistenteManutencao.h"

#include <QLineEdit>

#include <QComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "core/common/Programa.h"
#include "core/rules/ClasseInscricao.h"
#include "core/rules/Mensagens.h"
#include "core/rules/Primitivas.h"
#include "core/store/OperacoesComuns.h"
#include "core/store/OperacoesEstabelecimento.h"
#include "ui/ServicoDialogos.h"

namespace orvela {

void mostraCodigo(Store& store, const std::string& codigo)
{
    Mensagens(store, ServicoDialogos::atual()).MostraMensagem(codigo);
}

QLineEdit* mostrador(const char* nome)
{
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

QLabel* textoFixo(const QStringList& linhas, const char* nome)
{
    auto* l = new QLabel(linhas.join(QLatin1Char('\n')));
    l->setObjectName(QString::fromLatin1(nome));
    l->setWordWrap(false);
    return l;
}

PaginaEstabelecimento::PaginaEstabelecimento(Store& store, const QString& texto, const char* nomeLista)
    : store_(store)
{
    paAnoBase = new QLabel;
    paAnoBase->setObjectName(QStringLiteral("paAnoBase"));
    paAnoBase->setFrameShape(QFrame::Panel);
    lista = new QComboBox;
    lista->setObjectName(QString::fromLatin1(nomeLista));
    // The TypeWriter hint is what Qt falls back on when no font of that family exists, so the list
    // is still drawn in a fixed-pitch font.
    QFont fixa(QStringLiteral("Monospace"));
    fixa.setStyleHint(QFont::TypeWriter);
    lista->setFont(fixa);
    // The tool tip repeats the current line, so a line cut off by the box's width can still be
    // read in full.
    connect(lista, &QComboBox::currentIndexChanged, this,
            [this] { lista->setToolTip(lista->currentText()); });
    auto* layout = new QVBoxLayout(this);
    auto* rotulo = new QLabel(texto);
    rotulo->setWordWrap(true);
    layout->addWidget(rotulo);
    layout->addWidget(paAnoBase);
    layout->addWidget(lista);
    layout->addStretch();
}

void PaginaEstabelecimento::initializePage()
{
    paAnoBase->setText(QStringLiteral("Informações do Ano-Base %1").arg(AnoBase));
    // The items are read again on every entry to the page, so the list matches the store as it is
    // when the page is shown.
    itens_ = listaEstabelecimentosComChave(store_, std::to_string(AnoBase));
    lista->clear();
    for (const auto& i : itens_)
        lista->addItem(QString::fromStdString(i.texto));
    // Index -1 leaves nothing chosen, so escolhidoOuAvisa shows "1301" until the user picks a
    // line.
    lista->setCurrentIndex(-1);
    lista->setFocus();
}

const ItemEstabelecimento* PaginaEstabelecimento::escolhido() const
{
    const int i = lista->currentIndex();
    // This covers index -1 (nothing chosen) and any row beyond itens_; either gives nullptr.
    return i >= 0 && size_t(i) < itens_.size() ? &itens_[size_t(i)] : nullptr;
}

const ItemEstabelecimento* PaginaEstabelecimento::escolhidoOuAvisa()
{
    const auto* e = escolhido();
    if (!e) {
        mostraCodigo(store_, "1301");
        lista->setFocus();
    }
    return e;
}

const ItemEstabelecimento* PaginaEstabelecimento::escolhidoComVinculos(std::string* classificacao)
{
    const auto* e = escolhidoOuAvisa();
    if (!e)
        return nullptr;
    // The inscription is checked before the open operation and the bond count are looked at; an
    // invalid class code is itself shown as the message code.
    const std::string c = ClassificaInscricao(e->chave.inscricao);
    if (!inscricaoValida(c)) {
        mostraCodigo(store_, c);
        return nullptr;
    }
    // The class code is written here, before the bond check, so `classificacao` is filled even
    // when the call later returns nullptr for "1302".
    if (classificacao)
        *classificacao = c;
    Mensagens msg(store_, ServicoDialogos::atual());
    verificaOpcaoAberta(store_, msg, e->chave.inscricao, e->chave.prefixo, e->chave.anoBase);
    if (contaVinculos(store_, e->chave).total == 0) {
        mostraCodigo(store_, "1302");
        return nullptr;
    }
    return e;
}

std::string PaginaEstabelecimento::inscricaoMostrada(const ItemEstabelecimento& e)
{
    // The inscription is the first 18 characters of the list line, trimmed, so this relies on each
    // line's text starting with it.
    return std::string(Apara(primeirosCaracteres(e.texto, 18)));
}

ListaVinculos::ListaVinculos(const char* nome)
{
    setObjectName(QString::fromLatin1(nome));
    QFont fixa(QStringLiteral("Monospace"));
    fixa.setStyleHint(QFont::TypeWriter);
    setFont(fixa);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The clicked item is turned into its row so that clicks and keys toggle through the same
    // alterna.
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { alterna(row(it)); });
}

void ListaVinculos::define(std::vector<ItemVinculo> itens)
{
    itens_ = std::move(itens);
    clear();
    for (const auto& i : itens_) {
        auto* it = new QListWidgetItem(QString::fromStdString(i.texto), this);
        // The mark is ours to toggle, so a click on the box toggles it once.
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        it->setCheckState(Qt::Unchecked);
    }
    // The first row is made current so Enter or Space can toggle a line before any click.
    if (count() > 0)
        setCurrentRow(0);
}

std::vector<ChaveVinculo> ListaVinculos::marcados() const
{
    std::vector<ChaveVinculo> r;
    // Row i matches itens_[i] as define built them, so checked rows 0 and 2 give the keys of
    // itens_[0] and itens_[2], in row order.
    for (int i = 0; i < count(); ++i)
        if (item(i)->checkState() == Qt::Checked)
            r.push_back(itens_[size_t(i)].chave);
    return r;
}

void ListaVinculos::marcaTodos(bool marca)
{
    for (int i = 0; i < count(); ++i)
        item(i)->setCheckState(marca ? Qt::Checked : Qt::Unchecked);
}

void ListaVinculos::alterna(int linha)
{
    // item() gives null for a row out of range, so alterna(-1) does nothing.
    if (auto* it = item(linha))
        it->setCheckState(it->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void ListaVinculos::keyPressEvent(QKeyEvent* e)
{
    // These keys are accepted here and go no further, so Enter toggles a line rather than reaching
    // the wizard; arrows and other keys go to the base list, which moves without toggling.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) &&
        currentRow() >= 0) {
        alterna(currentRow());
        e->accept();
        return;
    }
    QListWidget::keyPressEvent(e);
}

}  // namespace orvela
