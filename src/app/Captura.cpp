#include "app/Captura.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cstdio>

#include "app/udmOrvela.h"
#include "app/ufmORVELA.h"
#include "forms/ufmInicioRegras.h"

namespace orvela {

bool capturaSolicitada()
{
    return !qEnvironmentVariableIsEmpty("ORVELA_CAPTURA");
}

static void salva(QWidget* alvo, const QString& arquivo)
{
    QApplication::processEvents();
    const QRect area = alvo->frameGeometry();
    QPixmap foto;
    if (auto* tela = QGuiApplication::primaryScreen())
        foto = tela->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    if (foto.isNull() || foto.width() < 2)
        foto = alvo->grab();
    if (!foto.save(arquivo))
        std::fprintf(stderr, "não foi possível gravar %s\n", qPrintable(arquivo));
}

void agendaCaptura(TfmORVELA& principal)
{
    const QString arquivo = qEnvironmentVariable("ORVELA_CAPTURA");
    const QString janela = qEnvironmentVariable("ORVELA_CAPTURA_JANELA");
    QTimer::singleShot(1200, &principal, [&principal, arquivo, janela] {
        QWidget* alvo = &principal;
        if (janela == QLatin1String("inicio-regras")) {
            auto* dlg = principal.janelaInicioRegras();
            dlg->preparaContagem(false);
            dlg->show();
            dlg->move(principal.geometry().center() - dlg->rect().center());
            alvo = dlg;
        } else if (!janela.isEmpty() && janela != QLatin1String("principal")) {
            std::fprintf(stderr, "janela desconhecida: %s\n", qPrintable(janela));
            QCoreApplication::exit(2);
            return;
        }
        QTimer::singleShot(600, &principal, [alvo, arquivo] {
            salva(alvo, arquivo);
            QCoreApplication::quit();
        });
    });
}

}  // namespace orvela
