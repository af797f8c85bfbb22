/*
 * Implements the dialog service: a static accessor that returns an installed service or a built-in
 * Qt one, Qt message boxes and file dialogs, and a scripted service for tests. confirmaPadraoNao()
 * sets the file-level padraoPedido before asking and resets it after. mostra() reads that value
 * through padraoDaPergunta() to pick the default button, the only channel between the two. The Qt
 * dialogs are parented to the active modal widget, or else the active window. The file dialogs are
 * Qt's own, with a proxy model that rewrites the size, type and date columns in Brazilian
 * Portuguese.
 */
#include "ui/ServicoDialogos.h"
#include "ui/PerguntaPadraoNao.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QRegularExpression>

namespace orvela {

namespace {
// Null selects the built-in Qt service, and instala(nullptr) returns to it. The pointer is not
// owned: whoever installs the service keeps it alive.
ServicoDialogos* instalado = nullptr;
Resposta padraoPedido = Resposta::Nenhuma;

QWidget* janelaAtiva()
{
    if (auto* m = QApplication::activeModalWidget())
        return m;
    // With no modal window, the active window is used. This is null when the application has none,
    // and the box is then top-level.
    return QApplication::activeWindow();
}

// What Qt's translations leave in English in the file list (the kind of a
// folder) or in the system's language (dates and sizes), in Portuguese.
class ArquivosEmPortugues : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& i, int papel) const override
    {
        auto* fs = qobject_cast<QFileSystemModel*>(sourceModel());
        // In QFileSystemModel, columns 1–3 are size, type and date modified. Column 0 (the name)
        // and every role other than display pass through unchanged.
        if (papel != Qt::DisplayRole || !fs || i.column() < 1 || i.column() > 3)
            return QIdentityProxyModel::data(i, papel);
        const QModelIndex o = mapToSource(i);
        const QFileInfo info = fs->fileInfo(o);
        const QLocale br(QLocale::Portuguese, QLocale::Brazil);
        switch (i.column()) {
        case 1:
            // Folders show no size. Files use one decimal and base 1024, so 1536 bytes show as
            // "1,5 KB".
            return info.isDir() ? QString()
                                : br.formattedDataSize(info.size(), 1, QLocale::DataSizeTraditionalFormat);
        case 2:
            if (info.isDir())
                return QStringLiteral("Pasta");
            // File types keep Qt's own text.
            return QIdentityProxyModel::data(i, papel);
        default: return br.toString(info.lastModified(), QStringLiteral("dd/MM/yyyy HH:mm"));
        }
    }
};

// Qt's own file dialog (never the desktop's, whose language is the system's),
// translated by the pt_BR files loaded at start-up and the model above.
class SeletorArquivo : public QFileDialog {
public:
    SeletorArquivo(QWidget* pai, const QString& titulo, const QString& caminho, const QString& filtro)
        : QFileDialog(pai, titulo, caminho, filtro)
    {
        // The proxy model only takes effect in Qt's widget-based dialog, so the native dialog is
        // turned off.
        setOption(QFileDialog::DontUseNativeDialog);
        setProxyModel(new ArquivosEmPortugues(this));
        setObjectName(QStringLiteral("seletorArquivo"));
    }
};
}  // namespace

ServicoDialogos& ServicoDialogos::atual()
{
    static ServicoDialogosQt qt;
    // The Qt service is built on first call and lives until the program exits. An installed
    // service takes precedence over it.
    return instalado ? *instalado : qt;
}

void ServicoDialogos::instala(ServicoDialogos* s)
{
    instalado = s;
}

bool confirmaPadraoNao(std::string_view texto)
{
    // The value is set before asking and reset on every way out, an exception included, so a later
    // question never inherits the "Não" default.
    padraoPedido = Resposta::Nao;
    Resposta r = Resposta::Nenhuma;
    try {
        r = ServicoDialogos::atual().mostra(TipoDialogo::Confirmacao, texto, Botoes::SimNao);
    } catch (...) {
        padraoPedido = Resposta::Nenhuma;
        throw;
    }
    padraoPedido = Resposta::Nenhuma;
    // Any answer other than Sim counts as No.
    return r == Resposta::Sim;
}

Resposta padraoDaPergunta()
{
    return padraoPedido;
}

Resposta ServicoDialogosQt::mostra(TipoDialogo tipo, std::string_view texto, Botoes botoes)
{
    QMessageBox caixa(janelaAtiva());
    caixa.setWindowTitle(QStringLiteral("Orvela"));
    // The texts keep their blank before "?" ("Deseja sair ?"); a no-break blank
    // keeps the "?" from wrapping onto a line of its own.
    QString t = QString::fromUtf8(texto.data(), qsizetype(texto.size()));
    t.replace(QStringLiteral(" ?"), QStringLiteral("\u00A0?"));
    caixa.setText(t);
    switch (tipo) {
    case TipoDialogo::Confirmacao: caixa.setIcon(QMessageBox::Question); break;
    case TipoDialogo::Aviso: caixa.setIcon(QMessageBox::Warning); break;
    case TipoDialogo::Informacao: caixa.setIcon(QMessageBox::Information); break;
    case TipoDialogo::Erro: caixa.setIcon(QMessageBox::Critical); break;
    }
    switch (botoes) {
    case Botoes::Ok: caixa.setStandardButtons(QMessageBox::Ok); break;
    case Botoes::SimNao: caixa.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Botoes::SimNaoCancelar:
        caixa.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    case Botoes::OkCancelar: caixa.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    }
    // Resposta::Nenhuma leaves QMessageBox's own choice of default button.
    switch (padraoDaPergunta()) {
    case Resposta::Sim: caixa.setDefaultButton(QMessageBox::Yes); break;
    case Resposta::Nao: caixa.setDefaultButton(QMessageBox::No); break;
    case Resposta::Ok: caixa.setDefaultButton(QMessageBox::Ok); break;
    case Resposta::Cancelar: caixa.setDefaultButton(QMessageBox::Cancel); break;
    default: break;
    }
    switch (caixa.exec()) {
    case QMessageBox::Ok: return Resposta::Ok;
    case QMessageBox::Yes: return Resposta::Sim;
    case QMessageBox::No: return Resposta::Nao;
    case QMessageBox::Cancel: return Resposta::Cancelar;
    // Any other result, such as a button not mapped here, counts as Cancelar.
    default: return Resposta::Cancelar;
    }
}

QString ServicoDialogosQt::arquivoParaAbrir(const QString& titulo, const QString& pasta,
                                            const QString& filtro)
{
    SeletorArquivo d(janelaAtiva(), titulo, pasta, filtro);
    d.setFileMode(QFileDialog::ExistingFile);
    // Cancelling gives an empty string, and so does value(0) when nothing was selected.
    return d.exec() == QDialog::Accepted ? d.selectedFiles().value(0) : QString();
}

QString ServicoDialogosQt::arquivoParaSalvar(const QString& titulo, const QString& sugestao,
                                             const QString& filtro)
{
    SeletorArquivo d(janelaAtiva(), titulo, sugestao, filtro);
    d.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension takes the chosen filter's, before the
    // dialog asks about replacing a file, so it asks about the file written.
    auto sufixo = [&d](const QString& f) {
        // Takes the first "*.ext" in the filter text: "Planilhas (*.csv *.txt)" gives "csv". A
        // filter with only "*" or "*.*" gives no suffix.
        static const QRegularExpression ext(QStringLiteral("\\*\\.([A-Za-z0-9]+)"));
        const auto m = ext.match(f);
        d.setDefaultSuffix(m.hasMatch() ? m.captured(1) : QString());
    };
    // The suffix is set once for the initial filter and again whenever the user picks another
    // filter.
    sufixo(d.selectedNameFilter());
    QObject::connect(&d, &QFileDialog::filterSelected, &d, sufixo);
    return d.exec() == QDialog::Accepted ? d.selectedFiles().value(0) : QString();
}

bool ServicoDialogosQt::haImpressoraInstalada()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

void ServicoDialogosQt::avisoSonoro()
{
    QApplication::beep();
}

Resposta ServicoDialogosRoteiro::mostra(TipoDialogo tipo, std::string_view texto, Botoes botoes)
{
    // Every question is recorded in vistos, in order, for the test to check.
    vistos.push_back({tipo, QString::fromUtf8(texto.data(), qsizetype(texto.size())), botoes});
    if (respostas_.empty())
        return botoes == Botoes::Ok || botoes == Botoes::OkCancelar ? Resposta::Ok : Resposta::Sim;
    Resposta r = respostas_.front();
    respostas_.pop_front();
    return r;
}

QString ServicoDialogosRoteiro::arquivoParaAbrir(const QString&, const QString&, const QString&)
{
    if (arquivos_.empty())
        return {};
    QString a = arquivos_.front();
    arquivos_.pop_front();
    return a;
}

QString ServicoDialogosRoteiro::arquivoParaSalvar(const QString& t, const QString& s, const QString& f)
{
    // Save requests take from the same queue of file names as open requests.
    return arquivoParaAbrir(t, s, f);
}

}  // namespace orvela
