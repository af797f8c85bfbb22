#include "ui/ugHtmlHelpAPI.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QWidget>

#include "core/common/ProgramFolder.h"

namespace orvela {

namespace {
std::function<void(const QUrl&)>& abridor()
{
    static std::function<void(const QUrl&)> f = [](const QUrl& u) { QDesktopServices::openUrl(u); };
    return f;
}

QString pasta()
{
    return QString::fromStdString(pastaAjuda().string());
}
}  // namespace

void Ajuda::defineAbridor(std::function<void(const QUrl&)> abre)
{
    abridor() = std::move(abre);
}

void Ajuda::abreIndice()
{
    abridor()(QUrl::fromLocalFile(QDir(pasta()).filePath(QStringLiteral("index.html"))));
}

QUrl Ajuda::enderecoContexto(int contexto)
{
    QString topico = QDir(pasta()).filePath(QString::number(contexto) + QStringLiteral(".html"));
    if (contexto <= 0 || !QFileInfo::exists(topico))
        topico = QDir(pasta()).filePath(QStringLiteral("index.html"));
    return QUrl::fromLocalFile(topico);
}

void Ajuda::abreContexto(int contexto)
{
    abridor()(enderecoContexto(contexto));
}

int contextoAjudaDe(const QWidget* w)
{
    for (; w; w = w->parentWidget()) {
        bool ok = false;
        int c = w->property("contextoAjuda").toInt(&ok);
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
