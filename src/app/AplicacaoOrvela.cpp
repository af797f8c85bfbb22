#include "app/AplicacaoOrvela.h"

#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "app/ugExcecao.h"
#include "ui/AjusteTela.h"
#include "ui/EntradaMascara.h"
#include "ui/ugHtmlHelpAPI.h"

namespace orvela {

AplicacaoOrvela::AplicacaoOrvela(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Orvela"));
    setOrganizationName(QStringLiteral("Orvela"));
    // Ties the windows to the installed desktop entry and its icon.
    setDesktopFileName(QStringLiteral("orvela"));
    QIcon icone;
    for (int tam : {16, 32, 48, 64, 128, 256})
        icone.addFile(QStringLiteral(":/icones/orvela-%1.png").arg(tam), QSize(tam, tam));
    setWindowIcon(icone);
    // Decimal comma and thousands dot for the whole run.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    instalaEntradaMascara();
    instalaAjusteTela();
    escalaFontePrograma();
    // F1 opens the help of the focused field in every window.
    Ajuda::instalaTeclaF1(*this);
}

bool AplicacaoOrvela::notify(QObject* receptor, QEvent* evento)
{
    try {
        return QApplication::notify(receptor, evento);
    } catch (const std::exception& e) {
        ORVELAExcecaoGeral(&e);
    } catch (...) {
        std::runtime_error desconhecido("erro desconhecido");
        ORVELAExcecaoGeral(&desconhecido);
    }
    return false;
}

void carregaTraducoes(QCoreApplication& app)
{
    const QString pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char* nome : {"qtbase_pt_BR", "qt_pt_BR"}) {
        auto* t = new QTranslator(&app);
        if (t->load(QString::fromLatin1(nome), pasta))
            app.installTranslator(t);
        else
            delete t;
    }
}

}  // namespace orvela
