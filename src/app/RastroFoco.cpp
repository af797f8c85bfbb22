/*
 * Traces focus only when an environment variable names a file. The QFile is a child of dono and
 * the connection is bound to the file, so the trace stops with dono.
 */
#include "app/RastroFoco.h"

#include <QApplication>
#include <QFile>
#include <QWidget>

namespace orvela {

void instalaRastroFoco(QObject& dono)
{
    const QString caminho = qEnvironmentVariable("ORVELA_RASTRO_FOCO");
    if (caminho.isEmpty())
        return;
    auto* arquivo = new QFile(caminho, &dono);
    // Append keeps earlier runs; if the file cannot be opened nothing is traced.
    if (!arquivo->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        delete arquivo;
        return;
    }
    QObject::connect(qApp, &QApplication::focusChanged, arquivo, [arquivo](QWidget*, QWidget* agora) {
        // Focus leaving the application writes nothing.
        if (!agora)
            return;
        const QString nome = agora->objectName().isEmpty()
                                 ? QString::fromLatin1(agora->metaObject()->className())
                                 : agora->objectName();
        arquivo->write(
            (nome + QLatin1Char('\t') + agora->window()->windowTitle() + QLatin1Char('\n')).toUtf8());
        // Flushed per line so the file stays complete if the process is killed.
        arquivo->flush();
    });
}

}  // namespace orvela
