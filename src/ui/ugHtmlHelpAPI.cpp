/*
 * Maps controls and help contexts to pages of the help folder and opens them. lePaginas scans each
 * *.html file of the folder for anchors, "contexto-N" anchors and a "janelas" meta tag naming the
 * window classes the page covers. paginasAtuais caches that scan and reads the folder again when
 * it changes. The address functions go from the most specific target, a control's own anchor, to
 * the window's page and then to the index. The F1 filter on the application opens the result
 * through the installed opener, or the help window when none is installed.
 */
#include "ui/ugHtmlHelpAPI.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QSet>
#include <QWidget>

#include "core/common/ProgramFolder.h"
#include "ui/JanelaAjuda.h"

namespace orvela {

namespace {

// Function-local static: an opener set through defineAbridor replaces the help window for every
// later open, and an empty function restores it.
std::function<void(const QUrl&)>& abridor()
{
    static std::function<void(const QUrl&)> f;
    return f;
}

void abre(const QUrl& u)
{
    if (abridor())
        abridor()(u);
    else
        JanelaAjuda::abre(u);
}

// What the pages hold, read once per folder.
struct Paginas {
    QString pasta;
    QStringList arquivos;
    QHash<QString, QSet<QString>> ancoras;  // page -> anchors
    QHash<QString, QString> janelas;        // window class (or prefix) -> page
    QHash<int, QString> contextos;          // help context -> page
};

Paginas lePaginas(const QString& pasta)
{
    Paginas p;
    p.pasta = pasta;
    static const QRegularExpression reAncora(QStringLiteral(R"x((?:\bname|\bid)\s*=\s*"([^"]+)")x"));
    static const QRegularExpression reJanelas(
        QStringLiteral(R"x(<meta\s+name\s*=\s*"janelas"\s+content\s*=\s*"([^"]*)")x"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression reContexto(QStringLiteral(R"x(^contexto-(\d+)$)x"));
    // Pages are read in name order, so when two pages hold the same contexto-N anchor, the first
    // by name keeps the context.
    const auto arquivos = QDir(pasta).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    for (const QString& nome : arquivos) {
        QFile f(QDir(pasta).filePath(nome));
        // An unreadable file is skipped and is not listed as a page.
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString html = QString::fromUtf8(f.readAll());
        p.arquivos << nome;
        auto& ancoras = p.ancoras[nome];
        for (auto it = reAncora.globalMatch(html); it.hasNext();) {
            const QString a = it.next().captured(1);
            // reAncora also catches meta tags' name attributes; these two are meta names, not
            // anchors.
            if (a == QLatin1String("janelas") || a == QLatin1String("viewport"))
                continue;
            ancoras.insert(a);
            if (auto c = reContexto.match(a); c.hasMatch() && !p.contextos.contains(c.captured(1).toInt()))
                p.contextos.insert(c.captured(1).toInt(), nome);
        }
        if (auto m = reJanelas.match(html); m.hasMatch())
            for (const QString& classe : m.captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                p.janelas.insert(classe, nome);
    }
    return p;
}

const Paginas& paginasAtuais()
{
    static Paginas p;
    const QString pasta = Ajuda::pasta();
    // An empty page list is read again on every call, so the pages are picked up once the folder
    // fills.
    if (p.pasta != pasta || p.arquivos.isEmpty())
        p = lePaginas(pasta);
    return p;
}

QUrl endereco(const QString& pagina, const QString& ancora = {})
{
    QUrl u = QUrl::fromLocalFile(QDir(Ajuda::pasta()).filePath(pagina));
    if (!ancora.isEmpty())
        u.setFragment(ancora);
    return u;
}

QString classeDe(const QWidget* janela)
{
    QString c = QString::fromLatin1(janela->metaObject()->className());
    // Drops the namespace: "orvela::Janela" becomes "Janela".
    return c.mid(c.lastIndexOf(QLatin1Char(':')) + 1);
}

// The page of the window holding `controle`: its class, else the longest
// declared prefix of it. Empty when none.
QString paginaDaJanela(const QWidget* controle)
{
    if (!controle)
        return {};
    const Paginas& p = paginasAtuais();
    const QString classe = classeDe(controle->window());
    if (auto it = p.janelas.find(classe); it != p.janelas.end())
        return *it;
    QString melhor, pagina;
    // The longest matching prefix wins: with "Ab" and "Abc" declared, class "Abcd" gets the page
    // of "Abc". Hash order does not matter, since two distinct prefixes of the same length cannot
    // both match.
    for (auto it = p.janelas.begin(); it != p.janelas.end(); ++it)
        if (classe.startsWith(it.key()) && it.key().size() > melhor.size()) {
            melhor = it.key();
            pagina = it.value();
        }
    return pagina;
}

}  // namespace

QString Ajuda::pasta()
{
    return QString::fromStdString(pastaAjuda().string());
}

void Ajuda::defineAbridor(std::function<void(const QUrl&)> abre)
{
    abridor() = std::move(abre);
}

QUrl Ajuda::enderecoIndice()
{
    return endereco(QStringLiteral("index.html"));
}

QUrl Ajuda::enderecoContexto(int contexto)
{
    const Paginas& p = paginasAtuais();
    // A context of zero or less, or one that no page holds, goes to the index.
    if (auto it = p.contextos.find(contexto); contexto > 0 && it != p.contextos.end())
        return endereco(*it, QStringLiteral("contexto-%1").arg(contexto));
    return enderecoIndice();
}

QUrl Ajuda::enderecoCampo(const QWidget* controle)
{
    if (!controle)
        return {};
    const Paginas& p = paginasAtuais();
    const QString pagina = paginaDaJanela(controle);
    const QWidget* janela = controle->window();
    if (!pagina.isEmpty()) {
        const auto& ancoras = p.ancoras.value(pagina);
        // Walks up from the control to the window, not including it, and takes the first object
        // name the page holds as an anchor.
        for (const QWidget* w = controle; w && w != janela; w = w->parentWidget())
            if (!w->objectName().isEmpty() && ancoras.contains(w->objectName()))
                return endereco(pagina, w->objectName());
    }
    // Then the contextoAjuda property: its anchor on the window's page first, else whichever page
    // holds that context; an empty URL when neither exists.
    const int contexto = contextoAjudaDe(controle);
    if (contexto <= 0)
        return {};
    const QString ancora = QStringLiteral("contexto-%1").arg(contexto);
    if (!pagina.isEmpty() && p.ancoras.value(pagina).contains(ancora))
        return endereco(pagina, ancora);
    if (p.contextos.contains(contexto))
        return enderecoContexto(contexto);
    return {};
}

QUrl Ajuda::enderecoJanela(const QWidget* controle)
{
    // Never empty: the control's address, then the window's page, then the index.
    if (QUrl u = enderecoCampo(controle); !u.isEmpty())
        return u;
    if (const QString pagina = paginaDaJanela(controle); !pagina.isEmpty())
        return endereco(pagina);
    return enderecoIndice();
}

void Ajuda::abreIndice()
{
    abre(enderecoIndice());
}

void Ajuda::abreContexto(int contexto)
{
    abre(enderecoContexto(contexto));
}

bool Ajuda::abreCampo(const QWidget* controle)
{
    const QUrl u = enderecoCampo(controle);
    // Opens nothing and returns false when no address is specific to the field.
    if (u.isEmpty())
        return false;
    abre(u);
    return true;
}

void Ajuda::abreJanela(const QWidget* controle)
{
    abre(enderecoJanela(controle));
}

QStringList Ajuda::paginas()
{
    return paginasAtuais().arquivos;
}

QStringList Ajuda::ancoras()
{
    QStringList l;
    const Paginas& p = paginasAtuais();
    for (const QString& pagina : p.arquivos)
        for (const QString& a : p.ancoras.value(pagina))
            l << pagina + QLatin1Char('#') + a;
    l.sort();
    return l;
}

namespace {
class TeclaF1 : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        // Only an unmodified F1 aimed at a widget is handled; every other event passes on
        // untouched.
        if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_F1 ||
            static_cast<QKeyEvent*>(e)->modifiers() != Qt::NoModifier || !alvo->isWidgetType())
            return false;
        QWidget* foco = QApplication::focusWidget();
        // When no widget has the focus, the widget receiving the key is used.
        if (!foco)
            foco = static_cast<QWidget*>(alvo);
        // F1 inside the help window itself is left to that window.
        if (qobject_cast<JanelaAjuda*>(foco->window()))
            return false;
        Ajuda::abreJanela(foco);
        return true;
    }
};
}  // namespace

void Ajuda::instalaTeclaF1(QApplication& app)
{
    // The filter is a child of the application, so it lasts as long as the application does.
    app.installEventFilter(new TeclaF1(&app));
}

int contextoAjudaDe(const QWidget* w)
{
    // Stops at the window: a dialog's field never takes its owner's topic.
    for (; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        bool ok = false;
        int c = w->property("contextoAjuda").toInt(&ok);
        // A property that is missing, not an integer, or not positive moves the search on to the
        // parent.
        if (ok && c > 0)
            return c;
    }
    return 0;
}

void defineContextoAjuda(QWidget* w, int contexto)
{
    w->setProperty("contextoAjuda", contexto);
}

}  // namespace orvela
