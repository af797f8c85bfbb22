/*
 * Binds an entry form's controls to the columns of a store table through a list of rows. The
 * constructor checks each named column against the table and builds a line edit for every text
 * row. liga() must run once the layout exists, because it finds the radio groups, check boxes and
 * combo boxes as named children and registers the exit checks. carrega() and le() then copy a
 * record into the controls and back, skipping rows without a column or marked ForaDaCarga. The
 * object is named so that topicoAjuda can find it from any control of the window.
 */
#include "ui/VinculoCampos.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <stdexcept>

#include "core/common/Codigos.h"
#include "core/common/Registro.h"
#include "core/rules/Centavos.h"
#include "core/rules/Primitivas.h"
#include "core/store/OperacoesEstabelecimento.h"
#include "ui/ConvencoesFormulario.h"
#include "ui/ugHtmlHelpAPI.h"

namespace orvela {

namespace {

using C = ConvencoesFormulario;

bool ehCampoTexto(TipoVinculo t)
{
    // Every type other than Opcao, Marca and Lista is shown in a QLineEdit that the constructor
    // builds.
    return t != TipoVinculo::Opcao && t != TipoVinculo::Marca && t != TipoVinculo::Lista;
}

// A row whose column carrega() and le() move.
bool carregada(const VinculoCampo& l)
{
    return l.coluna && !(l.opcoes & VinculoCampo::ForaDaCarga);
}

std::string aparado(const QLineEdit* e)
{
    return std::string(Apara(C::digitos(e).toStdString()));
}

QString mostra(TipoVinculo tipo, const std::string& valor)
{
    const auto a = Apara(valor);
    switch (tipo) {
    case TipoVinculo::Codigo:
    // A code made only of zeros, such as "000", shows an empty field.
    case TipoVinculo::CodigoCompleto: return SoZeros(a) ? QString() : QString::fromStdString(std::string(a));
    case TipoVinculo::Numero:
        // "00042" shows "42"; a value holding anything but digits is shown trimmed, unchanged.
        return QString::fromStdString(SoDigitos(a) ? TiraZerosEsquerda(a) : std::string(a));
    case TipoVinculo::Valor: return C::mostraValor(valor);
    default: return QString::fromStdString(valor);
    }
}

}  // namespace

int VinculoCampos::larguraValor(int digitos)
{
    // The last two digits are cents; the rest are grouped by three. For 9 digits, inteiros is 7,
    // giving 9 + 1 comma + 2 dots = 12, as in "9.999.999,99".
    const int inteiros = std::max(1, digitos - 2);
    return digitos + 1 + (inteiros - 1) / 3;
}

VinculoCampos::VinculoCampos(QWidget* form, const Tabela& tabela, std::vector<VinculoCampo> linhas)
    : QObject(form), form_(form), tabela_(tabela), linhas_(std::move(linhas)), controles_(linhas_.size())
{
    setObjectName(QStringLiteral("vinculoCampos"));
    for (size_t i = 0; i < linhas_.size(); ++i) {
        const VinculoCampo& l = linhas_[i];
        // An unknown column is a logic_error at construction, before any record moves.
        if (l.coluna && tabela_.posicao(l.coluna) < 0)
            throw std::logic_error(std::string("coluna desconhecida: ") + l.coluna);
        if (!ehCampoTexto(l.tipo))
            continue;
        auto* e = new QLineEdit;
        e->setObjectName(QString::fromLatin1(l.objeto));
        // A mask takes precedence over the length limit; read-only rows and rows outside the load
        // get no limit.
        if (l.mascara)
            e->setInputMask(C::mascaraQt(QString::fromLatin1(l.mascara)));
        else if (carregada(l) && !(l.opcoes & VinculoCampo::SoLeitura)) {
            const int largura = tabela_.campo(l.coluna).largura;
            // Money fields are limited to their shown width with separators, not to the stored
            // digit count.
            e->setMaxLength(l.tipo == TipoVinculo::Valor ? larguraValor(largura) : largura);
        }
        if (l.tipo == TipoVinculo::Valor)
            C::campoValor(e);
        if (l.opcoes & VinculoCampo::Maiusculas)
            C::maiusculas(e);
        if (l.opcoes & VinculoCampo::Minusculas)
            C::minusculas(e);
        if (l.opcoes & VinculoCampo::SoLeitura)
            C::habilitaCampo(e, false);
        if (l.ajuda)
            defineContextoAjuda(e, l.ajuda);
        if (l.dica)
            e->setToolTip(QString::fromUtf8(l.dica));
        // The edit has no parent here; the form's layout places it.
        controles_[i] = e;
        if (l.destino)
            *l.destino = e;
    }
}

void VinculoCampos::liga(ConvencoesFormulario& conv)
{
    for (size_t i = 0; i < linhas_.size(); ++i) {
        const VinculoCampo& l = linhas_[i];
        // A wrong foco name fails at setup instead of when a finding tries to move the focus.
        if (l.foco && !form_->findChild<QWidget*>(QString::fromLatin1(l.foco)))
            throw std::logic_error(std::string("foco sem controle: ") + l.foco);
        // Only rows the constructor did not build are looked up by name here.
        if (!controles_[i]) {
            controles_[i] = form_->findChild<QWidget*>(QString::fromLatin1(l.objeto));
            if (!controles_[i])
                throw std::logic_error(std::string("controle sem vínculo: ") + l.objeto);
            if (l.dica)
                controles_[i]->setToolTip(QString::fromUtf8(l.dica));
            if (l.ajuda) {
                // For a radio group the topic goes on each button, since the buttons are what take
                // the focus.
                if (l.tipo == TipoVinculo::Opcao)
                    for (auto* b : grupo(l)->buttons())
                        defineContextoAjuda(b, l.ajuda);
                else
                    defineContextoAjuda(controles_[i], l.ajuda);
            }
        }
        if (!l.critica)
            continue;
        QWidget* w = controles_[i];
        if (l.quando == QuandoCriticar::Sempre) {
            // Sempre: the check runs on every exit, empty or not.
            conv.aoSair(w, l.critica);
        } else if (l.tipo == TipoVinculo::Valor) {
            auto* e = static_cast<QLineEdit*>(w);
            conv.aoSair(w, [e, f = l.critica] {
                const QString t = e->text().trimmed();
                // An empty or zero money field is reset to "0,00" and passes without running the
                // check.
                if (t.isEmpty() || t == QLatin1String("0,00")) {
                    e->setText(QStringLiteral("0,00"));
                    return true;
                }
                return f();
            });
        } else {
            auto* e = static_cast<QLineEdit*>(w);
            // A field with no digits passes without running the check.
            conv.aoSair(w, [e, f = l.critica] { return C::digitos(e).trimmed().isEmpty() || f(); });
        }
    }
}

QButtonGroup* VinculoCampos::grupo(const VinculoCampo& l) const
{
    auto* w = controle(l.objeto);
    const auto itens = w ? w->findChildren<QRadioButton*>() : QList<QRadioButton*>();
    // The row's control must hold radio buttons whose first one belongs to a QButtonGroup;
    // otherwise logic_error.
    if (itens.isEmpty() || !itens.first()->group())
        throw std::logic_error(std::string("grupo sem itens: ") + l.objeto);
    return itens.first()->group();
}

QWidget* VinculoCampos::controle(const char* objeto) const
{
    for (size_t i = 0; i < linhas_.size(); ++i)
        if (qstrcmp(linhas_[i].objeto, objeto) == 0)
            return controles_[i] ? controles_[i].data()
                                 : form_->findChild<QWidget*>(QString::fromLatin1(objeto));
    return nullptr;
}

const VinculoCampo* VinculoCampos::linhaDe(const QWidget* w) const
{
    for (size_t i = 0; i < linhas_.size(); ++i)
        if (w && controles_[i] == w)
            return &linhas_[i];
    return nullptr;
}

QWidget* VinculoCampos::controleDoAchado(std::string_view coluna) const
{
    const QString procurada = QString::fromUtf8(coluna.data(), qsizetype(coluna.size()));
    for (const VinculoCampo& l : linhas_) {
        // The column name matches in any case, and the first row holding it wins.
        if (!l.coluna || procurada.compare(QLatin1String(l.coluna), Qt::CaseInsensitive) != 0)
            continue;
        if (l.foco)
            return form_->findChild<QWidget*>(QString::fromLatin1(l.foco));
        if (l.tipo == TipoVinculo::Opcao)
            return grupo(l)->buttons().first();
        return controle(l.objeto);
    }
    return nullptr;
}

void VinculoCampos::carrega(const Registro& r) const
{
    for (size_t i = 0; i < linhas_.size(); ++i) {
        const VinculoCampo& l = linhas_[i];
        if (!carregada(l))
            continue;
        const std::string& valor = r[l.coluna];
        QWidget* w = controles_[i] ? controles_[i].data() : controle(l.objeto);
        switch (l.tipo) {
        case TipoVinculo::Opcao:
            C::marcaValor(grupo(l), QString::fromStdString(std::string(Apara(valor))));
            break;
        // Any value other than "1" leaves the box unchecked.
        case TipoVinculo::Marca: static_cast<QAbstractButton*>(w)->setChecked(Apara(valor) == "1"); break;
        case TipoVinculo::Lista: {
            auto* c = static_cast<QComboBox*>(w);
            const QString v = QString::fromStdString(std::string(Apara(valor)));
            int indice = -1;
            // The text before the first '-' of each item is compared, so value "3" matches
            // "3-Outros"; the last match wins, and an empty value or no match selects nothing
            // (index -1).
            for (int k = 0; !v.isEmpty() && k < c->count(); ++k)
                if (c->itemText(k).section(QLatin1Char('-'), 0, 0) == v)
                    indice = k;
            c->setCurrentIndex(indice);
            break;
        }
        default: static_cast<QLineEdit*>(w)->setText(mostra(l.tipo, valor));
        }
    }
}

void VinculoCampos::le(Registro& r) const
{
    for (size_t i = 0; i < linhas_.size(); ++i) {
        const VinculoCampo& l = linhas_[i];
        if (!carregada(l))
            continue;
        QWidget* w = controles_[i] ? controles_[i].data() : controle(l.objeto);
        const int largura = tabela_.campo(l.coluna).largura;
        std::string& destino = r[l.coluna];
        switch (l.tipo) {
        case TipoVinculo::Opcao: {
            auto* g = grupo(l);
            // With no item chosen, the column gets padrao, or keeps the record's value when padrao
            // is null.
            if (g->checkedButton())
                destino = C::valorGrupo(g).toStdString();
            else if (l.padrao)
                destino = l.padrao;
            break;
        }
        // Mirrors carrega(): "1" when checked, "2" otherwise.
        case TipoVinculo::Marca: destino = static_cast<QAbstractButton*>(w)->isChecked() ? "1" : "2"; break;
        case TipoVinculo::Lista: {
            auto* c = static_cast<QComboBox*>(w);
            // No selection writes an empty column.
            destino = c->currentIndex() < 0 ? std::string()
                                            : c->currentText().section(QLatin1Char('-'), 0, 0).toStdString();
            break;
        }
        case TipoVinculo::ComoMostrado: destino = static_cast<QLineEdit*>(w)->text().toStdString(); break;
        case TipoVinculo::Texto:
        case TipoVinculo::Codigo: destino = aparado(static_cast<QLineEdit*>(w)); break;
        case TipoVinculo::CodigoCompleto:
        case TipoVinculo::Numero:
        case TipoVinculo::Completo:
            // Zero-filled to the column's width: "42" in a width-5 column is stored as "00042".
            destino = CompletaZeros(aparado(static_cast<QLineEdit*>(w)), largura);
            break;
        case TipoVinculo::Valor: {
            const auto v = Centavos::digitado(static_cast<QLineEdit*>(w)->text().toStdString());
            // Text that Centavos::digitado rejects (any code other than kSemOcorrencia) stores an
            // empty column; otherwise the cents fill the column's width.
            destino = v.codigo != kSemOcorrencia ? std::string() : v.valor.digitos(largura);
            break;
        }
        }
    }
}

int VinculoCampos::topicoAjuda(const QWidget* w)
{
    if (!w)
        return 0;
    // Finds the binding table of w's window by its object name, then walks up from w and takes the
    // first bound control with a positive topic; otherwise it falls back to the contextoAjuda
    // property.
    if (auto* tabela = w->window()->findChild<VinculoCampos*>(QStringLiteral("vinculoCampos")))
        for (const QWidget* a = w; a; a = a->parentWidget())
            if (const auto* l = tabela->linhaDe(a); l && l->ajuda > 0)
                return l->ajuda;
    return contextoAjudaDe(w);
}

}  // namespace orvela
