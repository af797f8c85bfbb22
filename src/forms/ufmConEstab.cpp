#include "forms/ufmConEstab.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/ServicoDialogos.h"
#include "app/ugHtmlHelpAPI.h"
#include "core/common/Programa.h"
#include "core/rules/Formatos.h"
#include "core/rules/Mensagens.h"
#include "core/rules/Primitivas.h"
#include "core/rules/RegrasDeclaracao.h"
#include "core/store/OperacoesComuns.h"
#include "core/store/OperacoesVinculo.h"
#include "forms/ConvencoesFormulario.h"
#include "forms/ContextoEstabelecimento.h"
#include "forms/ufmDadosEstab.h"
#include "forms/ufmTipoInscricao.h"

namespace orvela {

// ---- JanelaLista -------------------------------------------------------------

void JanelaLista::executa()
{
    if (loop_)
        return;
    QEventLoop loop;
    loop_ = &loop;
    setWindowModality(Qt::ApplicationModal);
    show();
    aoMostrar();
    if (loop_)
        loop.exec(QEventLoop::DialogExec);
    loop_ = nullptr;
}

void JanelaLista::fecha()
{
    hide();
    if (loop_) {
        loop_->exit();
        loop_ = nullptr;
    }
}

void JanelaLista::closeEvent(QCloseEvent* e)
{
    // No title-bar way out: the user leaves by the buttons.
    e->ignore();
}

void JanelaLista::reject() {}

bool JanelaLista::teclaDaLista(const QKeyEvent& k, QObject* alvo, const QTableView* grade,
                               const std::function<void()>& acaoGrade, const std::function<void()>& retorna)
{
    if (k.modifiers() != Qt::NoModifier)
        return false;
    if (k.key() == Qt::Key_Escape) {
        retorna();
        return true;
    }
    if (k.key() != Qt::Key_Return && k.key() != Qt::Key_Enter)
        return false;
    auto* foco = alvo->isWidgetType() ? static_cast<QWidget*>(alvo) : QApplication::focusWidget();
    if (foco == grade || grade->isAncestorOf(foco))
        acaoGrade();
    else if (auto* b = qobject_cast<QPushButton*>(foco))
        b->click();
    else
        focusNextChild();
    return true;
}

QLineEdit* JanelaLista::campoDeBusca(const char* nome, const QString& dica, int contextoAjuda)
{
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(nome));
    e->setToolTip(dica);
    defineContextoAjuda(e, contextoAjuda);
    return e;
}

QGroupBox* JanelaLista::caixaDeBusca(const QString& titulo, const QString& rotuloChave, QLineEdit* chave,
                                     const QString& rotuloNome, QLineEdit* nome)
{
    nome->setMaxLength(52);
    ConvencoesFormulario::maiusculas(nome);
    auto* caixa = new QGroupBox(titulo);
    auto* l = new QHBoxLayout(caixa);
    l->addWidget(ConvencoesFormulario::comRotulo(rotuloChave, chave));
    l->addWidget(ConvencoesFormulario::comRotulo(rotuloNome, nome), 1);
    return caixa;
}

QPushButton* JanelaLista::botaoDaLista(const char* texto, const char* nome)
{
    auto* b = new QPushButton(QString::fromUtf8(texto));
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    b->setMinimumWidth(90);
    return b;
}

void JanelaLista::escondidaDurante(const std::function<void()>& f)
{
    hide();
    f();
    if (loop_) {
        show();
        aoMostrar();
    }
}

// ---- BarraLetras -------------------------------------------------------------

BarraLetras::BarraLetras(QWidget* pai) : QWidget(pai), grupo_(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("gbLetras"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    auto cria = [&](const QString& texto) {
        auto* b = new QToolButton;
        b->setCheckable(true);
        b->setAutoRaise(false);
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedSize(34, 20);
        b->setText(texto);
        b->setObjectName(QStringLiteral("sb") + (texto.isEmpty() ? QStringLiteral("Todos") : texto));
        grupo_->addButton(b);
        l->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, texto] { emit escolhida(texto); });
        return b;
    };
    todos_ = cria(QString());
    todos_->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
    todos_->setToolTip(QStringLiteral("Todos"));
    for (const char* t : {"A", "B", "C", "D", "EF", "GH", "IJ", "KL", "M", "N", "O", "PQ", "RS", "TU", "VW", "X",
                          "YZ"})
        cria(QString::fromLatin1(t));
    l->addStretch();
    todos_->setChecked(true);
}

QToolButton* BarraLetras::botao(const QString& letras) const
{
    for (auto* b : grupo_->buttons())
        if (b->text() == letras)
            return static_cast<QToolButton*>(b);
    return nullptr;
}

void BarraLetras::marcaTodos()
{
    todos_->setChecked(true);
}

// ---- model -------------------------------------------------------------------

namespace {

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

std::string s(const QString& t)
{
    return t.toStdString();
}

std::string pedaco(const std::string& t, size_t de, size_t n)
{
    return de < t.size() ? t.substr(de, n) : std::string();
}

// CEI: characters 3 to 14 as NNNNN.NNNNN-NN.
std::string formataCei(const std::string& v)
{
    return pedaco(v, 2, 5) + "." + pedaco(v, 7, 5) + "-" + pedaco(v, 12, 2);
}

TfmConEstab::Destino& abertura()
{
    static TfmConEstab::Destino d;
    return d;
}
TfmConEstab::Destino& exclusao()
{
    static TfmConEstab::Destino d;
    return d;
}
std::function<void()>& assistentes(TfmConEstab::Assistente a)
{
    static std::function<void()> f[3];
    return f[int(a)];
}

TfmConEstab* instanciaAtual = nullptr;

}  // namespace

void ModeloEstabelecimentos::define(std::vector<LinhaEstabelecimento> linhas)
{
    beginResetModel();
    linhas_ = std::move(linhas);
    endResetModel();
}

const LinhaEstabelecimento* ModeloEstabelecimentos::linha(int i) const
{
    return i >= 0 && i < int(linhas_.size()) ? &linhas_[i] : nullptr;
}

QVariant ModeloEstabelecimentos::data(const QModelIndex& i, int papel) const
{
    const auto* l = linha(i.row());
    if (!l)
        return {};
    if (papel == Qt::TextAlignmentRole) {
        if (i.column() == 0)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (i.column() == 1)
            return int(Qt::AlignCenter);
        return {};
    }
    if (papel != Qt::DisplayRole)
        return {};
    switch (i.column()) {
    case 0:
        if (l->inscricao.empty())
            return QString();
        if (l->tipoInscricao == "1" || l->tipoInscricao == "3")
            return q(FormataInscricao(l->inscricao, l->tipoInscricao));
        return q(l->inscricao);
    case 1: return q(l->prefixo);
    case 2: return q(l->razaoSocial);
    case 3:
        if (l->ceiVinculado.empty() || l->ceiVinculado == "00000000000000")
            return QString();
        return q(formataCei(l->ceiVinculado));
    case 4: return q(l->vinculos);
    }
    return {};
}

QVariant ModeloEstabelecimentos::headerData(int secao, Qt::Orientation o, int papel) const
{
    if (o != Qt::Horizontal)
        return {};
    if (papel == Qt::TextAlignmentRole && secao <= 1)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (papel != Qt::DisplayRole)
        return {};
    static const char* titulos[] = {"CNPJ/CEI", "Prefixo", "Razão Social", "CEI Vinculado", "Empregados"};
    return secao >= 0 && secao < 5 ? QString::fromUtf8(titulos[secao]) : QVariant();
}

// ---- TfmConEstab -------------------------------------------------------------

void TfmConEstab::defineAbertura(Destino d)
{
    abertura() = std::move(d);
}
void TfmConEstab::defineExclusao(Destino d)
{
    exclusao() = std::move(d);
}
void TfmConEstab::defineAssistente(Assistente a, std::function<void()> f)
{
    assistentes(a) = std::move(f);
}

TfmConEstab* TfmConEstab::instancia()
{
    return instanciaAtual;
}

TfmConEstab::TfmConEstab(Store& store, QWidget* pai)
    : JanelaLista(pai), store_(store), modelo_(new ModeloEstabelecimentos(this))
{
    setObjectName(QStringLiteral("fmConEstab"));
    setWindowTitle(QStringLiteral("Orvela - Informações Referentes aos Estabelecimentos"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    montaTela();
    instanciaAtual = this;
    // Whatever way the establishment form closes without going on to the
    // bonds, the list comes back (it may have been started by "Nova").
    TfmDadosEstab::defineRetornoLista([this] {
        if (!emExecucao())
            QTimer::singleShot(0, this, [this] {
                defineModo(Modo::Abrir);
                executa();
            });
    });
}

TfmConEstab::~TfmConEstab()
{
    if (instanciaAtual == this)
        instanciaAtual = nullptr;
    TfmDadosEstab::defineRetornoLista({});
}

void TfmConEstab::montaTela()
{
    resize(800, 600);
    auto* raiz = new QVBoxLayout(this);
    paAnoBase = new QLabel(QStringLiteral("Declaração Ano-Base %1").arg(AnoBase));
    paAnoBase->setObjectName(QStringLiteral("paAnoBase"));
    paAnoBase->setAlignment(Qt::AlignCenter);
    QFont f = paAnoBase->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    paAnoBase->setFont(f);
    paAnoBase->setFrameShape(QFrame::Panel);
    paAnoBase->setFrameShadow(QFrame::Raised);
    paAnoBase->setMinimumHeight(34);
    raiz->addWidget(paAnoBase);

    meInscricao = campoDeBusca(
        "meInscricao",
        QStringLiteral("Informe o número de inscrição CNPJ/CEI do estabelecimento que você deseja localizar"), 28);
    meInscricao->setInputMask(ConvencoesFormulario::mascaraQt(QStringLiteral("99999999999999;0;_")));
    meInscricao->setFixedWidth(150);
    edRazao = campoDeBusca(
        "edRazao", QStringLiteral("Informe a Razão Social do estabelecimento que você deseja localizar"), 31);
    raiz->addWidget(caixaDeBusca(QStringLiteral("Localizar por"), QStringLiteral("Inscrição CNPJ/CEI"), meInscricao,
                                 QStringLiteral("Razão Social"), edRazao));

    auto* meio = new QHBoxLayout;
    auto* botoes = new QVBoxLayout;
    const auto botao = &JanelaLista::botaoDaLista;
    paAbrir = new QWidget;
    paAbrir->setObjectName(QStringLiteral("paAbrir"));
    auto* la = new QVBoxLayout(paAbrir);
    la->setContentsMargins(0, 0, 0, 0);
    bbExibir = botao("&Exibir", "bbExibir");
    bbRetornarAbrir = botao("&Retornar", "bbRetornar");
    la->addWidget(bbExibir);
    la->addWidget(bbRetornarAbrir);
    paExcluir = new QWidget;
    paExcluir->setObjectName(QStringLiteral("paExcluir"));
    auto* le = new QVBoxLayout(paExcluir);
    le->setContentsMargins(0, 0, 0, 0);
    bbExcluir = botao("&Excluir", "bbExcluir");
    bbRetornarExcluir = botao("&Retornar", "bbRetornarExcluir");
    le->addWidget(bbExcluir);
    le->addWidget(bbRetornarExcluir);
    botoes->addWidget(paAbrir);
    botoes->addWidget(paExcluir);
    botoes->addStretch();
    paExcluir->hide();

    dbgEstab = new QTableView;
    dbgEstab->setObjectName(QStringLiteral("dbgEstab"));
    dbgEstab->setModel(modelo_);
    dbgEstab->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgEstab->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgEstab->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgEstab->setTabKeyNavigation(false);
    dbgEstab->verticalHeader()->hide();
    dbgEstab->verticalHeader()->setDefaultSectionSize(20);
    dbgEstab->setColumnWidth(0, 130);
    dbgEstab->setColumnWidth(1, 55);
    dbgEstab->setColumnWidth(2, 250);
    dbgEstab->setColumnWidth(3, 105);
    dbgEstab->horizontalHeader()->setStretchLastSection(true);
    dbgEstab->setAlternatingRowColors(true);

    barra = new BarraLetras;
    meio->addLayout(botoes);
    meio->addWidget(dbgEstab, 1);
    meio->addWidget(barra);
    raiz->addLayout(meio, 1);

    connect(bbExibir, &QPushButton::clicked, this, [this] { exibe(); });
    connect(bbExcluir, &QPushButton::clicked, this, [this] { exclui(); });
    connect(bbRetornarAbrir, &QPushButton::clicked, this, [this] { retorna(); });
    connect(bbRetornarExcluir, &QPushButton::clicked, this, [this] { retorna(); });
    connect(dbgEstab, &QTableView::doubleClicked, this, [this] { acaoGrade(); });
    connect(barra, &BarraLetras::escolhida, this, [this](const QString& l) { escolheLetras(l); });
    connect(meInscricao, &QLineEdit::textChanged, this, [this] {
        if (!montando_)
            monta();
    });
    connect(edRazao, &QLineEdit::textChanged, this, [this] {
        if (!montando_)
            monta();
    });

    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

void TfmConEstab::carrega(const std::string& ano, bool comFiltros)
{
    FiltroLista f;
    if (comFiltros) {
        f.codigo = s(ConvencoesFormulario::digitos(meInscricao));
        f.nome = s(edRazao->text());
        f.letra1 = s(letra1_);
        f.letra2 = s(letra2_);
    }
    modelo_->define(listaEstabelecimentosDoAno(store_, ano, f));
    if (modelo_->rowCount() > 0)
        dbgEstab->selectRow(0);
}

void TfmConEstab::monta()
{
    carrega(std::to_string(AnoBase), true);
    listaAnoBase_ = true;
}

void TfmConEstab::limpaBusca()
{
    montando_ = true;
    meInscricao->clear();
    edRazao->clear();
    montando_ = false;
    letra1_.clear();
    letra2_.clear();
}

void TfmConEstab::aoMostrar()
{
    // Showing: the mode's buttons, an empty search, the focus on the inscription.
    paAbrir->setVisible(modo_ == Modo::Abrir);
    paExcluir->setVisible(modo_ == Modo::Excluir);
    const bool tinhaTexto = !meInscricao->text().isEmpty() || !edRazao->text().isEmpty();
    limpaBusca();
    if (tinhaTexto)
        listaAnoBase_ = true;
    aplicaRegra(1);
    // Activation: centred, all letters, the list of the year the flag names;
    // with nothing there the base year; with nothing at all the window closes.
    ConvencoesFormulario::centraNaTela(this);
    barra->marcaTodos();
    carrega(std::to_string(listaAnoBase_ ? AnoBase : AnoBase + 1), false);
    if (modelo_->rowCount() == 0)
        carrega(std::to_string(AnoBase), false);
    if (modelo_->rowCount() == 0)
        fecha();
}

void TfmConEstab::aplicaRegra(int regra)
{
    QWidget* alvo = nullptr;
    if (regra == 1)
        alvo = meInscricao;
    else if (regra == 2 && ConvencoesFormulario::digitos(meInscricao).isEmpty())
        alvo = edRazao;
    else {
        const int n = modelo_->rowCount();
        if (n == 1)
            alvo = modo_ == Modo::Abrir ? bbExibir : bbExcluir;
        else if (n > 1)
            alvo = dbgEstab;
        else if (modo_ == Modo::Abrir)
            alvo = bbExibir;
    }
    if (alvo) {
        movendoFoco_ = true;
        alvo->setFocus(Qt::OtherFocusReason);
        movendoFoco_ = false;
    }
}

void TfmConEstab::escolheLetras(const QString& letras)
{
    limpaBusca();
    letra1_ = letras.left(1);
    letra2_ = letras.mid(1, 1);
    monta();
    aplicaRegra(letras.isEmpty() ? 2 : 3);
}

void TfmConEstab::saiDoCampo(QLineEdit* campo)
{
    if (!isVisible())
        return;
    QWidget* destino = QApplication::focusWidget();
    if (destino == bbRetornarAbrir || destino == bbRetornarExcluir || destino == dbgEstab)
        return;
    // The focus went to another window (a form or a message): the user did not move on in the list.
    if (!destino || destino->window() != window())
        return;
    if (campo == meInscricao) {
        monta();
        aplicaRegra(2);
    } else {
        if (!edRazao->text().isEmpty())
            barra->marcaTodos();
        monta();
        aplicaRegra(3);
    }
}

const LinhaEstabelecimento* TfmConEstab::selecionada() const
{
    const QModelIndex i = dbgEstab->currentIndex();
    return modelo_->linha(i.isValid() ? i.row() : -1);
}

bool TfmConEstab::corrigeTipo(const LinhaEstabelecimento& l)
{
    const std::string classe = ClassificaInscricao(l.inscricao);
    if (CriticaInscricaoTipo(l.inscricao, l.tipoInscricao) == "0000")
        return true;
    std::string tipo;
    if (classe == "0051")
        tipo = "1";
    else if (classe == "0052")
        tipo = "3";
    else {
        TfmTipoInscricao pergunta(this);
        const QString r = pergunta.pergunta();
        if (r == QLatin1String("CNPJ"))
            tipo = "1";
        else if (r == QLatin1String("CEI"))
            tipo = "3";
        else {
            Mensagens(store_, ServicoDialogos::atual()).MostraMensagem("1002");
            return false;
        }
    }
    corrigeTipoInscricao(store_, {l.anoBase, l.inscricao, l.prefixo}, tipo);
    return true;
}

void TfmConEstab::exibe()
{
    Mensagens msg(store_, ServicoDialogos::atual());
    const LinhaEstabelecimento* l = selecionada();
    if (!l || Apara(l->inscricao).empty()) {
        msg.MostraMensagem("1301");
        limpaBusca();
        barra->marcaTodos();
        monta();
        aplicaRegra(2);
        return;
    }
    const LinhaEstabelecimento linha = *l;
    const std::string classe = ClassificaInscricao(linha.inscricao);
    if (classe != "0050" && classe != "0051" && classe != "0052") {
        msg.MostraMensagem("1002");
        return;
    }
    if (!corrigeTipo(linha))
        return;
    if (CriticaPrefixo(linha.prefixo) != "0000") {
        msg.MostraMensagem("1052");
        return;
    }
    const ChaveEstabelecimento chave{linha.anoBase, linha.inscricao, linha.prefixo};
    escondidaDurante([&] {
        if (abertura()) {
            abertura()(chave);
            return;
        }
        TfmDadosEstab form(store_, this);
        form.define(chave, false);
        form.exec();
        // The form went on to the bonds of this establishment: the list
        // shows its year when it comes back.
        const auto& ctx = contextoEstabelecimento();
        if (ctx.inscricao == chave.inscricao && ctx.prefixo == chave.prefixo && ctx.anoBase == chave.anoBase)
            listaAnoBase_ = ctx.doAnoBase;
    });
}

void TfmConEstab::exclui()
{
    const LinhaEstabelecimento* l = selecionada();
    if (!l || Apara(l->inscricao).empty()) {
        const std::string ano = l ? l->anoBase : std::to_string(AnoBase);
        if (!l || !buscaEstabelecimento(store_, {ano, "", l->prefixo})) {
            Mensagens(store_, ServicoDialogos::atual()).MostraMensagem("1301");
            return;
        }
    }
    const ChaveEstabelecimento chave{l->anoBase, l->inscricao, l->prefixo};
    // The interrupted-operation notice is about the establishment the user
    // is about to delete.
    Mensagens msg(store_, ServicoDialogos::atual());
    verificaOpcaoAberta(store_, msg, chave.inscricao, chave.prefixo, chave.anoBase);
    escondidaDurante([&] {
        if (exclusao())
            exclusao()(chave);
    });
}

void TfmConEstab::acaoGrade()
{
    if (modo_ == Modo::Abrir)
        exibe();
    else
        exclui();
}

void TfmConEstab::retorna()
{
    fecha();
}

void TfmConEstab::assistente(Assistente a)
{
    auto& f = assistentes(a);
    if (!f)
        return;  // the wizard is not part of this build yet
    hide();
    f();
    fecha();
}

bool TfmConEstab::eventFilter(QObject* alvo, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && isVisible()) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->modifiers() == Qt::AltModifier) {
            if (k->key() == Qt::Key_F3) {
                assistente(Assistente::Transferencia);
                return true;
            }
            if (k->key() == Qt::Key_F4) {
                assistente(Assistente::ExclusaoMultipla);
                return true;
            }
            if (k->key() == Qt::Key_F5) {
                assistente(Assistente::AlteraVinculo);
                return true;
            }
        }
        if (teclaDaLista(*k, alvo, dbgEstab, [this] { acaoGrade(); }, [this] { retorna(); }))
            return true;
    }
    if (e->type() == QEvent::FocusOut && !movendoFoco_ && (alvo == meInscricao || alvo == edRazao)) {
        auto* campo = static_cast<QLineEdit*>(alvo);
        // Where the focus went is known once the pending events are handled.
        QTimer::singleShot(0, this, [this, campo] { saiDoCampo(campo); });
    }
    return JanelaLista::eventFilter(alvo, e);
}

}  // namespace orvela
