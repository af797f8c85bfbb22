/*
 * Shows the bonds of one establishment in a grid and opens them in the bond form. ModeloVinculos
 * holds rows read from a PaginasVinculos reader in pages of kPagina. Qt's fetchMore adds pages as
 * the view scrolls, and define replaces the reader and loads the first page. TfmConEmpreg takes
 * the establishment context in abreVinculos, then fills the header fields and the grid in
 * aoMostrar. Exibir and Novo both go through abreFormulario, which runs the one shared form. A PIS
 * the form hands back becomes the search text the next time the list is shown, and lembrada_ keeps
 * the last row opened so it is selected again.
 */
#include "forms/ufmConEmpreg.h"
#include "forms/IdentificaVinculo.h"
#include "ui/AjusteTela.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "core/common/Programa.h"
#include "core/rules/Formatos.h"
#include "core/rules/Primitivas.h"
#include "forms/ufmDadosEmpreg.h"
#include "ui/BarraLetras.h"
#include "ui/ConvencoesFormulario.h"
#include "ui/PerguntaPadraoNao.h"
#include "ui/ServicoDialogos.h"
#include "ui/ugHtmlHelpAPI.h"

namespace orvela {

namespace {

// Converts the store's std::string values to QString for the model cells and the labels.
QString q(const std::string& s)
{
    return QString::fromStdString(s);
}
}  // namespace

// ---- model -------------------------------------------------------------------

void ModeloVinculos::define(Store& store, const EstabelecimentoDaLista& estab, const FiltroLista& filtro)
{
    // The reset brackets the swap so attached views drop the old rows. Replacing paginas_ destroys
    // the previous reader. Only the first page, up to kPagina (256) rows, is read here; the rest
    // comes through fetchMore.
    beginResetModel();
    linhas_.clear();
    paginas_ = std::make_unique<PaginasVinculos>(store, estab, filtro);
    auto primeiras = paginas_->proximas(kPagina);
    linhas_ = std::move(primeiras);
    endResetModel();
}

void ModeloVinculos::limpa()
{
    // Dropping the reader makes canFetchMore false, so the view asks for nothing more until define
    // is called again.
    beginResetModel();
    linhas_.clear();
    paginas_.reset();
    endResetModel();
}

const LinhaVinculo* ModeloVinculos::linha(int i) const
{
    // Any out-of-range index gives null. This includes -1, which callers pass when the grid has no
    // current row.
    return i >= 0 && i < int(linhas_.size()) ? &linhas_[i] : nullptr;
}

void ModeloVinculos::carregaAte(int i)
{
    // Pulls pages until row i is loaded or the reader ends. For example, i = 600 with 256 rows
    // loaded fetches twice, to 512 and then 768 rows. If the list ends first, fewer than i + 1
    // rows are there.
    while (i >= int(linhas_.size()) && canFetchMore({}))
        fetchMore({});
}

int ModeloVinculos::rowCount(const QModelIndex& pai) const
{
    // Flat table: a valid parent has no children, so only the root reports rows and columns.
    return pai.isValid() ? 0 : int(linhas_.size());
}

int ModeloVinculos::columnCount(const QModelIndex& pai) const
{
    return pai.isValid() ? 0 : 4;
}

bool ModeloVinculos::canFetchMore(const QModelIndex& pai) const
{
    // More rows exist only at the root, while a reader is set and has not reported its end.
    return !pai.isValid() && paginas_ && !paginas_->terminou();
}

void ModeloVinculos::fetchMore(const QModelIndex& pai)
{
    if (!canFetchMore(pai))
        return;
    // A page that comes back empty inserts nothing and leaves the row count alone.
    auto novas = paginas_->proximas(kPagina);
    if (novas.empty())
        return;
    // Appended rows are announced by range. For example, 256 loaded rows plus 256 new ones gives
    // beginInsertRows(256, 511).
    beginInsertRows({}, int(linhas_.size()), int(linhas_.size() + novas.size()) - 1);
    linhas_.insert(linhas_.end(), std::make_move_iterator(novas.begin()),
                   std::make_move_iterator(novas.end()));
    endInsertRows();
}

QVariant ModeloVinculos::data(const QModelIndex& i, int papel) const
{
    const auto* l = linha(i.row());
    if (!l)
        return {};
    // A name cut by the column is read whole on hover.
    if (papel == Qt::ToolTipRole && i.column() == 1)
        return q(l->nome);
    if (papel != Qt::DisplayRole)
        return {};
    switch (i.column()) {
    case 0: return q(FormataPis(l->pis));
    case 1: return q(l->nome);
    case 2: return q(FormataData(l->admissao));
    case 3:
        // An all-zero CBO shows blank. A six-character code is split 4 + 2 with a hyphen, so
        // "123456" shows "1234-56". Any other length is shown as stored.
        if (l->cbo == "000000")
            return QString();
        if (l->cbo.size() == 6)
            return q(l->cbo.substr(0, 4) + "-" + l->cbo.substr(4));
        return q(l->cbo);
    }
    return {};
}

QVariant ModeloVinculos::headerData(int secao, Qt::Orientation o, int papel) const
{
    // Only horizontal display titles are given; sections outside 0 to 3 get an empty variant.
    if (o != Qt::Horizontal || papel != Qt::DisplayRole)
        return {};
    static const char* titulos[] = {"PIS/PASEP", "Nome do Empregado/Servidor", "Data Admissão", "CBO"};
    return secao >= 0 && secao < 4 ? QString::fromUtf8(titulos[secao]) : QVariant();
}

// ---- window ------------------------------------------------------------------

TfmConEmpreg::TfmConEmpreg(Store& store, QWidget* pai)
    : JanelaLista(pai), store_(store), modelo_(new ModeloVinculos(this))
{
    setObjectName(QStringLiteral("fmConEmpreg"));
    setWindowTitle(QStringLiteral("Orvela - Informações Referentes aos Empregados / Servidores"));
    // With CustomizeWindowHint, only the title hint is given, so the window shows a title bar
    // without the system buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    montaTela();
}

TfmConEmpreg::~TfmConEmpreg() = default;

TfmDadosEmpreg* TfmConEmpreg::formulario()
{
    // One form serves the whole life of the list. It is made on the first request and parented to
    // this window, so Qt deletes it with the list.
    if (!form_)
        form_ = new TfmDadosEmpreg(store_, this);
    return form_;
}

void TfmConEmpreg::montaTela()
{
    resize(tamanhoNaTela(QSize(800, 600)));
    auto* raiz = new QVBoxLayout(this);
    paAnoBase = painelAnoBase();
    raiz->addWidget(paAnoBase);

    // The establishment fields are read-only and unfocusable, so tabbing skips them. Their group
    // box is also disabled.
    auto somenteLeitura = [](const char* nome) {
        auto* e = new QLineEdit;
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        return e;
    };
    auto* gbEstab = new QGroupBox(QStringLiteral("Informações do Estabelecimento"));
    gbEstab->setObjectName(QStringLiteral("gbEstabelecimento"));
    gbEstab->setEnabled(false);
    auto* le = new QHBoxLayout(gbEstab);
    meInscricao = somenteLeitura("meInscricao");
    meInscricao->setFixedWidth(150);
    edPrefixo = somenteLeitura("edPrefixo");
    edPrefixo->setFixedWidth(50);
    edRazao = somenteLeitura("edRazao");
    le->addWidget(ConvencoesFormulario::comRotulo(QStringLiteral("Inscrição CNPJ/CEI"), meInscricao));
    le->addWidget(ConvencoesFormulario::comRotulo(QStringLiteral("Prefixo"), edPrefixo));
    le->addWidget(ConvencoesFormulario::comRotulo(QStringLiteral("Razão Social"), edRazao), 1);
    raiz->addWidget(gbEstab);

    mePis = campoDeBusca("mePis",
                         QStringLiteral("Informe o PIS/PASEP do empregado que você deseja localizar"), 63);
    // The PIS search accepts eleven digits, with '_' shown in the empty positions.
    mePis->setInputMask(ConvencoesFormulario::mascaraQt(QStringLiteral("99999999999;0;_")));
    mePis->setFixedWidth(130);
    edNome =
        campoDeBusca("edNome", QStringLiteral("Informe o nome do empregado que você deseja localizar"), 65);
    raiz->addWidget(caixaDeBusca(QStringLiteral("Localizar Empregado / Servidor Por "),
                                 QStringLiteral("PIS/PASEP"), mePis, QStringLiteral("Nome"), edNome));

    auto* meio = new QHBoxLayout;
    auto* botoes = new QVBoxLayout;
    const auto botao = &JanelaLista::botaoDaLista;
    bbNovo = botao("&Novo", "bbNovo");
    bbExibir = botao("&Exibir", "bbExibir");
    bbRetornar = botao("&Retornar", "bbRetornar");
    botoes->addWidget(bbNovo);
    botoes->addWidget(bbExibir);
    botoes->addWidget(bbRetornar);
    botoes->addStretch();

    dbgEmpreg = gradeDaLista("dbgEmpreg", modelo_, {110, 310, 115});

    auto* letras = new BarraLetras;
    meio->addLayout(botoes);
    meio->addWidget(dbgEmpreg, 1);
    meio->addWidget(letras);
    raiz->addLayout(meio, 1);

    connect(bbNovo, &QPushButton::clicked, this, [this] { novo(); });
    connect(bbExibir, &QPushButton::clicked, this, [this] { exibe(); });
    connect(bbRetornar, &QPushButton::clicked, this, [this] { retorna(); });
    // ligaBusca connects the two search fields, the grid and the letter bar inside JanelaLista.
    ligaBusca(mePis, edNome, dbgEmpreg, letras);
}

// For a first bond, the form opens before the list is shown. That form call does not reshow the
// list, because the list is not visible yet, so the PIS it hands back is taken here as the search
// text for executa. If the form asks to return to the establishment, the list is never run.
void TfmConEmpreg::abreVinculos(const ContextoEstabelecimento& ctx, bool primeiroVinculo)
{
    ctx_ = ctx;
    if (primeiroVinculo) {
        abreFormulario(std::nullopt);
        auto* f = formulario();
        if (f->retornoEstabelecimento())
            return;
        if (!f->pisParaLista().isEmpty())
            pisBuscado_ = f->pisParaLista();
    }
    executa();
}

void TfmConEmpreg::monta()
{
    // The list is rebuilt from the context fields plus the current search filter. The first row is
    // selected when there is one.
    modelo_->define(store_,
                    {ctx_.anoBase, ctx_.inscricao, ctx_.prefixo, ctx_.ceiVinculado, ctx_.tipoInscricao},
                    filtroDaBusca());
    if (modelo_->rowCount() > 0)
        dbgEmpreg->selectRow(0);
}

void TfmConEmpreg::aoMostrar()
{
    // An establishment closed early is shown under the year after AnoBase; otherwise the base-year
    // title is used.
    paAnoBase->setText(ctx_.antecipada ? QStringLiteral("Encerramento de Atividades - %1").arg(AnoBase + 1)
                                       : QStringLiteral("Declaração Ano-Base %1").arg(AnoBase));
    // Type "1" masks the inscription as a 14-digit CNPJ. Any other type uses the CEI mask and
    // drops the first two characters, so a 14-character value shows its last 12.
    if (ctx_.tipoInscricao == "1") {
        meInscricao->setInputMask(
            ConvencoesFormulario::mascaraQt(QStringLiteral("99\\.999\\.999\\/9999\\-99;0;_")));
        meInscricao->setText(q(ctx_.inscricao));
    } else {
        meInscricao->setInputMask(ConvencoesFormulario::mascaraQt(QStringLiteral("99999\\.99999\\-99;0;_")));
        meInscricao->setText(q(ctx_.inscricao.size() > 2 ? ctx_.inscricao.substr(2) : ctx_.inscricao));
    }
    edPrefixo->setText(q(ctx_.prefixo));
    edRazao->setText(q(ctx_.razaoSocial));
    barra->marcaTodos();
    limpaBusca();
    // montando_ is raised only while the handed-back PIS is written into the search field.
    // pisBuscado_ is then cleared, so it filters this showing only.
    montando_ = true;
    mePis->setText(pisBuscado_);
    montando_ = false;
    pisBuscado_.clear();
    monta();
    // Pages are read up to the remembered row, which is then clamped to the last row. For example,
    // lembrada_ = 300 with only 120 rows selects row 119, and an empty list selects nothing.
    modelo_->carregaAte(lembrada_);
    const int linha = std::min(lembrada_, modelo_->rowCount() - 1);
    if (linha >= 0) {
        dbgEmpreg->selectRow(linha);
        dbgEmpreg->scrollTo(modelo_->index(linha, 0));
    }
    aplicaRegra(1);
    ConvencoesFormulario::centraNaTela(this);
}

QWidget* TfmConEmpreg::alvoDaLista(int linhas)
{
    // Target for a given row count: one row goes to Exibir, several go to the grid, and none goes
    // to Novo.
    return linhas == 1 ? bbExibir : linhas > 1 ? static_cast<QWidget*>(dbgEmpreg) : bbNovo;
}

bool TfmConEmpreg::semBuscaAoIrPara(const QWidget* destino) const
{
    // Only moving to the three buttons is reported as needing no search.
    return destino == bbNovo || destino == bbExibir || destino == bbRetornar;
}

void TfmConEmpreg::exibe()
{
    const QModelIndex i = dbgEmpreg->currentIndex();
    const LinhaVinculo* l = modelo_->linha(i.isValid() ? i.row() : -1);
    // The current row is remembered even when it cannot be opened, so aoMostrar returns to it.
    if (i.isValid())
        lembrada_ = i.row();
    // A row with a non-blank PIS opens in the form with its full key, including the sequential
    // number, the departure and the CBO.
    if (l && !Apara(l->pis).empty()) {
        ChaveVinculo c{ctx_.anoBase,       ctx_.inscricao,  ctx_.prefixo,  l->pis,
                       l->admissao,        l->nome,         l->sequencial, ctx_.ceiVinculado,
                       ctx_.tipoInscricao, l->desligamento, l->cbo};
        abreFormulario(c);
        return;
    }
    auto& dialogos = ServicoDialogos::atual();
    // With no usable row, a bond of this establishment without a PIS, if one exists, is offered
    // for deletion. The question defaults to No, and after a deletion the list is rebuilt.
    if (auto semPis = vinculoSemPis(store_, {ctx_.anoBase, ctx_.inscricao, ctx_.prefixo})) {
        const Registro& r = *semPis;
        const std::string quem =
            identificaVinculo(r["NoEmpregado"], r["CoPisPasepEmpregado"], r["DaAdmissaoEmpregado"]);
        if (confirmaPadraoNao(quem + "\n\nEste empregado deve ser excluído. Deseja excluir ?")) {
            // Through the bond operations, so the establishment's counts follow.
            excluiVinculo(store_, chaveVinculo(*semPis));
            monta();
            aplicaRegra(1);
        }
        return;
    }
    // With no usable row and no PIS-less bond, the user gets an error, and the search and list are
    // reset.
    dialogos.erro("Você deve selecionar um empregado.");
    limpaBusca();
    barra->marcaTodos();
    monta();
    aplicaRegra(2);
}

void TfmConEmpreg::novo()
{
    abreFormulario(std::nullopt);
}

void TfmConEmpreg::abreFormulario(const std::optional<ChaveVinculo>& chave)
{
    auto* f = formulario();
    f->define(ctx_, chave);
    // The form's exec runs inside escondidaDurante. Afterwards, a request to return to the
    // establishment closes the list. A PIS handed back while the list is visible reshows it
    // through aoMostrar, filtered by that PIS.
    escondidaDurante([&] { f->exec(); });
    if (f->retornoEstabelecimento()) {
        // No bond left: back to the establishment list.
        fecha();
        return;
    }
    if (!f->pisParaLista().isEmpty() && isVisible()) {
        pisBuscado_ = f->pisParaLista();
        aoMostrar();
    }
}

void TfmConEmpreg::retorna()
{
    // The rows and the reader are released before closing, so nothing of this establishment stays
    // loaded.
    modelo_->limpa();
    fecha();
}

}  // namespace orvela
