#include "app/ugMultInst.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

#include "core/common/TravaPasta.h"

namespace orvela {

namespace {
const QByteArray kChamada = QByteArrayLiteral("ORVELA:ATIVAR\n");
}

InstanciaUnica::InstanciaUnica(const QString& pastaPrograma, QObject* pai)
    : QObject(pai), pastaPrograma_(pastaPrograma)
{
    const QByteArray chave = QDir(pastaPrograma).absolutePath().toUtf8();
    nome_ = QStringLiteral("orvela-%1-%2")
                .arg(::getuid())
                .arg(QString::fromLatin1(QCryptographicHash::hash(chave, QCryptographicHash::Sha1).toHex().left(16)));
    QDir().mkpath(pastaPrograma);
}

InstanciaUnica::~InstanciaUnica() = default;

InstanciaUnica::Situacao InstanciaUnica::verifica()
{
    {
        QLocalSocket socket;
        socket.connectToServer(nome_);
        if (socket.waitForConnected(500)) {
            socket.write(kChamada);
            socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            return Situacao::OutraAtendeu;
        }
    }
    try {
        trava_ = std::make_unique<TravaPasta>(QDir(pastaPrograma_).absolutePath().toStdString(),
                                              TravaPasta::Modo::Exclusiva, std::chrono::milliseconds(0));
    } catch (const std::exception&) {
        return Situacao::OutraSemResposta;
    }
    // Only the holder of the lock may clear a socket left by a crashed copy.
    QLocalServer::removeServer(nome_);
    servidor_ = new QLocalServer(this);
    servidor_->setSocketOptions(QLocalServer::UserAccessOption);
    servidor_->listen(nome_);
    connect(servidor_, &QLocalServer::newConnection, this, &InstanciaUnica::atendeConexao);
    return Situacao::Primeira;
}

void InstanciaUnica::atendeConexao()
{
    while (QLocalSocket* s = servidor_->nextPendingConnection()) {
        connect(s, &QLocalSocket::readyRead, this, [this, s] {
            if (s->readAll().startsWith(kChamada.trimmed()) && chamada_)
                chamada_();
        });
        connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
    }
}

}  // namespace orvela
