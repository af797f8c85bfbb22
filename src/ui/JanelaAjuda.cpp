/*
 * Builds and drives the program's single help window: a QTextBrowser over the help folder,
 * navigation buttons, and an index of pages and headed entries that the user can search. abre()
 * creates the window on first use through the function-local QPointer in instancia(), moves it
 * above the active modal window with ficaSobre(), then shows the page or a not-found message. The
 * event filter on that modal window lets the help survive the window closing, by detaching and
 * then reattaching to the next modal window. montaIndice() reads every page once at construction;
 * filtra() reorders and hides the index items as the user types.
 */
#include "ui/JanelaAjuda.h"

#include <algorithm>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QShortcut>
#include <QSplitter>
#include <QTextBrowser>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/ugHtmlHelpAPI.h"

namespace orvela {

namespace {

QPointer<JanelaAjuda>& instancia()
{
    // The QPointer is null before the first abre() and again if the window is ever destroyed.
    static QPointer<JanelaAjuda> j;
    return j;
}

// Lower case without accents, so "funcao" finds "Função".
QString semAcentos(const QString& s)
{
    QString r;
    // Decomposing splits "ç" into "c" plus a combining cedilla; dropping the non-spacing marks
    // keeps the base letters. Example: "Função" gives "funcao".
    for (const QChar c : s.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            r += c.toLower();
    return r;
}

// The sections every window topic has: the index lists the topic once, by its title.
const QSet<QString>& secoes()
{
    // These are anchor names, not titles. montaIndice() skips headings whose anchor is one of
    // them.
    static const QSet<QString> s{QStringLiteral("para-que-serve"), QStringLiteral("como-preencher"),
                                 QStringLiteral("ao-concluir"), QStringLiteral("ao-clicar-ok"),
                                 QStringLiteral("campos")};
    return s;
}

QString textoSimples(const QString& html)
{
    // Turns an HTML fragment into one line of text: tags go and runs of whitespace collapse to
    // single blanks.
    return QTextDocumentFragment::fromHtml(html).toPlainText().simplified();
}

}  // namespace

JanelaAjuda* JanelaAjuda::atual()
{
    return instancia();
}

void JanelaAjuda::abre(const QUrl& endereco)
{
    // A modal window blocks every window that is not its child.
    QWidget* pai = QApplication::activeModalWidget();
    JanelaAjuda* j = instancia();
    if (!j) {
        j = new JanelaAjuda(nullptr);
        instancia() = j;
    }
    // Reparenting comes before showing, so a modal window opened since the last call does not
    // block the help.
    j->ficaSobre(pai);
    // A missing local file gets an explanation page instead of an empty browser. Non-local URLs go
    // straight to setSource().
    if (endereco.isLocalFile() && !QFileInfo::exists(endereco.toLocalFile()))
        j->navegador_->setHtml(
            QStringLiteral(
                "<h1>Ajuda não encontrada</h1><p>A página %1 não está na pasta de ajuda do programa "
                "(%2). Reinstale o ORVELA para recuperar a ajuda.</p>")
                .arg(QFileInfo(endereco.toLocalFile()).fileName().toHtmlEscaped(),
                     Ajuda::pasta().toHtmlEscaped()));
    else
        j->navegador_->setSource(endereco);
    // Showing, raising and activating bring a window that is already open but behind others to the
    // front, with the keyboard.
    j->show();
    j->raise();
    j->activateWindow();
}

void JanelaAjuda::ficaSobre(QWidget* pai)
{
    // Already above this window: nothing moves and no second filter is installed.
    if (parentWidget() == pai)
        return;
    // Stops watching the old owner, so its later Hide events no longer reach this filter.
    if (parentWidget())
        parentWidget()->removeEventFilter(this);
    const QRect g = geometry();
    // Hiding a window hides its child windows too, without marking them hidden.
    const bool visivel = !isHidden();
    // setParent() hides the window and may move it. This is why the geometry and visibility are
    // read before the call and restored after it.
    setParent(pai, Qt::Window);
    setGeometry(g);
    // The new owner's Hide event is what eventFilter() waits for.
    if (pai)
        pai->installEventFilter(this);
    if (visivel) {
        // Back on screen where it was, without taking the keyboard from the window the user is in.
        setAttribute(Qt::WA_ShowWithoutActivating, true);
        show();
        setAttribute(Qt::WA_ShowWithoutActivating, false);
    }
}

// The window it sits above closes (and may be freed next): the help stays on
// screen, above the modal window that is left, if any.
bool JanelaAjuda::eventFilter(QObject* alvo, QEvent* e)
{
    // The help detaches at once, before its owner can be deleted. The deferred step then attaches
    // it to whatever modal window is active once the window system settles, or leaves it top-level
    // when there is none.
    if (alvo == parentWidget() && e->type() == QEvent::Hide) {
        ficaSobre(nullptr);
        // The timer is bound to this, so the lambda does not run if the help window is destroyed
        // first.
        QTimer::singleShot(0, this, [this] {
            // A help window closed in the meantime is not reparented or shown again.
            if (!isHidden())
                ficaSobre(QApplication::activeModalWidget());
        });
    }
    return QWidget::eventFilter(alvo, e);
}

// The window stays top-level even with a parent. It is not deleted on close, so instancia() keeps
// the same window, with its history and index, for later calls.
JanelaAjuda::JanelaAjuda(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("JanelaAjuda"));
    setWindowTitle(QStringLiteral("Ajuda do ORVELA"));
    setAttribute(Qt::WA_DeleteOnClose, false);

    voltar_ = new QToolButton;
    voltar_->setText(QStringLiteral("< &Voltar"));
    avancar_ = new QToolButton;
    avancar_->setText(QStringLiteral("&Avançar >"));
    conteudo_ = new QToolButton;
    conteudo_->setText(QStringLiteral("&Conteúdo"));
    for (auto* b : {voltar_, avancar_, conteudo_})
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* barra = new QHBoxLayout;
    barra->addWidget(voltar_);
    barra->addWidget(avancar_);
    barra->addWidget(conteudo_);
    barra->addStretch();

    busca_ = new QLineEdit;
    busca_->setObjectName(QStringLiteral("edBusca"));
    busca_->setPlaceholderText(QStringLiteral("Digite uma palavra"));
    busca_->setClearButtonEnabled(true);
    auto* rotulo = new QLabel(QStringLiteral("&Procurar:"));
    rotulo->setBuddy(busca_);
    indice_ = new QListWidget;
    indice_->setObjectName(QStringLiteral("lbIndice"));
    auto* lado = new QWidget;
    auto* colunaLado = new QVBoxLayout(lado);
    colunaLado->setContentsMargins(0, 0, 0, 0);
    colunaLado->addWidget(rotulo);
    colunaLado->addWidget(busca_);
    colunaLado->addWidget(indice_);

    navegador_ = new QTextBrowser;
    navegador_->setObjectName(QStringLiteral("tbTexto"));
    // Links are followed inside the browser and never handed to the desktop.
    navegador_->setOpenExternalLinks(false);
    // Relative names in pages and images resolve against the help folder.
    navegador_->setSearchPaths({Ajuda::pasta()});

    auto* divisor = new QSplitter;
    divisor->addWidget(lado);
    divisor->addWidget(navegador_);
    divisor->setStretchFactor(0, 1);
    divisor->setStretchFactor(1, 3);

    auto* coluna = new QVBoxLayout(this);
    coluna->addLayout(barra);
    coluna->addWidget(divisor, 1);

    // Both buttons start disabled; the browser's availability signals enable them as the history
    // grows.
    voltar_->setEnabled(false);
    avancar_->setEnabled(false);
    connect(navegador_, &QTextBrowser::backwardAvailable, voltar_, &QWidget::setEnabled);
    connect(navegador_, &QTextBrowser::forwardAvailable, avancar_, &QWidget::setEnabled);
    connect(voltar_, &QToolButton::clicked, navegador_, &QTextBrowser::backward);
    connect(avancar_, &QToolButton::clicked, navegador_, &QTextBrowser::forward);
    connect(conteudo_, &QToolButton::clicked, this,
            [this] { navegador_->setSource(Ajuda::enderecoIndice()); });
    connect(busca_, &QLineEdit::textChanged, this, &JanelaAjuda::filtra);
    // Enter in the search opens the first visible line, which after filtra() is the best match.
    // Nothing happens when every line is hidden.
    connect(busca_, &QLineEdit::returnPressed, this, [this] {
        for (int i = 0; i < indice_->count(); ++i)
            if (!indice_->item(i)->isHidden()) {
                indice_->setCurrentRow(i);
                navegador_->setSource(indice_->item(i)->data(Qt::UserRole).toUrl());
                return;
            }
    });
    connect(indice_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* it) { navegador_->setSource(it->data(Qt::UserRole).toUrl()); });
    // A single click opens the topic too, not only activation.
    connect(indice_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* it) { navegador_->setSource(it->data(Qt::UserRole).toUrl()); });
    // close() only hides the window, since WA_DeleteOnClose is off.
    new QShortcut(QKeySequence(Qt::Key_Escape), this, [this] { close(); });
    new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this, [this] { navegador_->backward(); });
    new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Right), this, [this] { navegador_->forward(); });

    montaIndice();

    // Fits an 800x600 screen, title bar included; larger screens get a larger window.
    QSize tamanho(760, 520);
    if (const QScreen* tela = QApplication::primaryScreen()) {
        const QRect livre = tela->availableGeometry();
        // Example: on a free area of 1920x1080, 60% is 1152x648, which is above 760x520 and under
        // 92% (1766x994), so the window is 1152x648. On a free area of 800x570, 60% is smaller, so
        // 760x520 stays; the 92% cap (736x524) then gives 736x520.
        tamanho = tamanho.expandedTo(livre.size() * 0.6).boundedTo(livre.size() * 0.92);
        resize(tamanho);
        // The window is centred in the free area of the primary screen.
        move(livre.center() - QPoint(tamanho.width() / 2, tamanho.height() / 2));
    } else {
        resize(tamanho);
    }
    // The index starts with a third of the width and the text with the rest.
    divisor->setSizes({tamanho.width() / 3, tamanho.width() * 2 / 3});
}

// One line per page and per entry with an anchor in a heading.
void JanelaAjuda::montaIndice()
{
    // A lazy match takes the first title only; DotMatchesEverything lets a title span lines.
    static const QRegularExpression reTitulo(QStringLiteral("<title>(.*?)</title>"),
                                             QRegularExpression::DotMatchesEverythingOption);
    // Matches an h2 or h3 whose content opens with an empty named anchor. Group 1 is the anchor
    // name and group 2 the heading text after it. A heading without such an anchor is not listed.
    static const QRegularExpression reCabecalho(
        QStringLiteral(R"x(<h[23][^>]*>\s*<a\s+name="([^"]+)"[^>]*>\s*</a>(.*?)</h[23]>)x"),
        QRegularExpression::DotMatchesEverythingOption);
    const QDir pasta(Ajuda::pasta());
    struct Linha {
        QString texto;
        QUrl url;
        QString conteudo;  // what the search looks in besides the line itself
    };
    QList<Linha> linhas;
    // A page that cannot be opened is silently left out of the index.
    for (const QString& pagina : Ajuda::paginas()) {
        QFile f(pasta.filePath(pagina));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString html = QString::fromUtf8(f.readAll());
        const QUrl url = QUrl::fromLocalFile(pasta.filePath(pagina));
        // Without a title the page gets no line of its own, but its entries are still listed, with
        // "()" after them.
        const QString titulo = textoSimples(reTitulo.match(html).captured(1));
        // The page's text: a word found only in it lists the page.
        const qsizetype corpo = html.indexOf(QLatin1String("<body"));
        if (!titulo.isEmpty())
            linhas.append({titulo, url, textoSimples(corpo < 0 ? html : html.mid(corpo))});
        // An entry's text runs from its heading to the next one: a word found
        // there lists the entry too.
        const QList<QRegularExpressionMatch> cabecalhos = [&] {
            QList<QRegularExpressionMatch> l;
            for (auto it = reCabecalho.globalMatch(html); it.hasNext();)
                l.append(it.next());
            return l;
        }();
        for (qsizetype i = 0; i < cabecalhos.size(); ++i) {
            const auto& m = cabecalhos[i];
            if (secoes().contains(m.captured(1)))
                continue;  // "Para que serve" of every window says nothing on its own
            QUrl u = url;
            u.setFragment(m.captured(1));
            const QString texto = textoSimples(m.captured(2));
            // Example: with headings at offsets 100 and 400, the first entry's text runs from the
            // end of its heading match up to offset 400. The last entry's text runs to the end of
            // the file.
            const qsizetype fim = i + 1 < cabecalhos.size() ? cabecalhos[i + 1].capturedStart() : html.size();
            if (!texto.isEmpty())
                linhas.append({texto + QStringLiteral(" (") + titulo + QLatin1Char(')'), u,
                               textoSimples(html.mid(m.capturedEnd(), fim - m.capturedEnd()))});
        }
    }
    // The sort uses the accent-free, lower-case text under the locale's collation, so "Área" files
    // among the a's.
    std::sort(linhas.begin(), linhas.end(), [](const Linha& a, const Linha& b) {
        return QString::localeAwareCompare(semAcentos(a.texto), semAcentos(b.texto)) < 0;
    });
    for (const Linha& l : linhas) {
        auto* it = new QListWidgetItem(l.texto, indice_);
        it->setData(Qt::UserRole, l.url);
        it->setData(Qt::UserRole + 1, semAcentos(l.texto));
        it->setData(Qt::UserRole + 2, semAcentos(l.conteudo));
        // Roles: UserRole is the URL, +1 the line text and +2 the entry's text, both accent-free.
        // +3 is the sorted position, which filtra() uses to restore index order within each group.
        it->setData(Qt::UserRole + 3, indice_->count() - 1);
        it->setToolTip(l.texto);
    }
}

// The lines whose own text holds every word come first, then those whose
// page or entry text does; each group in the index's order.
void JanelaAjuda::filtra(const QString& texto)
{
    // The words are split on blanks. An empty query has no words, so every line holds all of them
    // and the full index shows in order.
    const QStringList palavras = semAcentos(texto).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    auto temTodas = [&palavras](const QString& onde) {
        for (const QString& p : palavras)
            if (!onde.contains(p))
                return false;
        return true;
    };
    QList<QPair<int, QListWidgetItem*>> itens;
    // Every item is taken out and re-added in the new order. takeItem() hands ownership back until
    // addItem() takes it again.
    while (indice_->count() > 0) {
        QListWidgetItem* it = indice_->takeItem(0);
        const QString linha = it->data(Qt::UserRole + 1).toString();
        const QString conteudo = linha + QLatin1Char(' ') + it->data(Qt::UserRole + 2).toString();
        // Group 0: all words in the line itself. Group 1: all words in the line plus its page or
        // entry text. Group 2: neither.
        const int grupo = temTodas(linha) ? 0 : temTodas(conteudo) ? 1 : 2;
        // The key is group × 1,000,000 plus the original position; for example, position 42 in
        // group 1 gives 1,000,042. Sorting the keys puts groups in order and keeps index order
        // inside each, as long as the index has fewer than a million lines.
        itens.append({grupo * 1000000 + it->data(Qt::UserRole + 3).toInt(), it});
    }
    std::sort(itens.begin(), itens.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [ordem, it] : itens) {
        indice_->addItem(it);
        // Group 2 lines are hidden but kept, so a later query can show them again.
        it->setHidden(ordem >= 2000000);
    }
}

}  // namespace orvela
