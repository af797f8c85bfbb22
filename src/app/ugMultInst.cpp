/*
 * Decides whether this process is the first copy of the program for a program folder and, in the
 * first copy, answers any later copies. The constructor builds a socket name from the user id and
 * a hash of the folder's absolute path. verifica() first tries to reach a listener on that name;
 * if one answers, it sends the activation line and, when set, a file line. Otherwise it takes the
 * folder's exclusive lock and only then replaces any leftover socket and listens. atendeConexao
 * dispatches incoming lines to the callbacks set by aoSerChamada and aoReceberArquivo.
 */
#include "app/ugMultInst.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

#include "core/common/TravaPasta.h"

namespace orvela {

namespace {
const QByteArray kChamada = QByteArrayLiteral("ORVELA:ATIVAR\n");
const QByteArray kArquivo = QByteArrayLiteral("ORVELA:ARQUIVO ");
}  // namespace

InstanciaUnica::InstanciaUnica(const QString& pastaPrograma, QObject* pai)
    : QObject(pai), pastaPrograma_(pastaPrograma)
{
    // The absolute path gives relative and absolute spellings of one folder the same name; the
    // first 16 hex digits of its SHA-1 keep the name short, and the user id keeps users apart.
    const QByteArray chave = QDir(pastaPrograma).absolutePath().toUtf8();
    nome_ = QStringLiteral("orvela-%1-%2")
                .arg(::getuid())
                .arg(QString::fromLatin1(
                    QCryptographicHash::hash(chave, QCryptographicHash::Sha1).toHex().left(16)));
    QDir().mkpath(pastaPrograma);
}

InstanciaUnica::~InstanciaUnica() = default;

InstanciaUnica::Situacao InstanciaUnica::verifica()
{
    {
        QLocalSocket socket;
        socket.connectToServer(nome_);
        // No connection within 500 ms means no listener; the lock below then tells a silent copy
        // from no copy.
        if (socket.waitForConnected(500)) {
            socket.write(kChamada);
            if (!arquivo_.isEmpty())
                socket.write(kArquivo + QFileInfo(arquivo_).absoluteFilePath().toUtf8() + '\n');
            // Waits for the lines to leave before disconnecting, so the first copy still receives
            // them.
            socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            return Situacao::OutraAtendeu;
        }
    }
    try {
        // A zero wait makes a held lock fail at once with PastaEmUso instead of blocking startup.
        trava_ = std::make_unique<TravaPasta>(QDir(pastaPrograma_).absolutePath().toStdString(),
                                              TravaPasta::Modo::Exclusiva, std::chrono::milliseconds(0));
    } catch (const PastaEmUso&) {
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
        // One request per line; a line may arrive in pieces.
        connect(s, &QLocalSocket::readyRead, this, [this, s] {
            while (s->canReadLine()) {
                // chopped(1) drops the newline that canReadLine guarantees, so the line is
                // compared with kChamada minus its newline; a file line keeps everything after the
                // prefix, spaces included.
                const QByteArray linha = s->readLine().chopped(1);
                if (linha == kChamada.trimmed() && chamada_)
                    chamada_();
                else if (linha.startsWith(kArquivo) && recebeArquivo_)
                    recebeArquivo_(QString::fromUtf8(linha.mid(kArquivo.size())));
            }
        });
        // Each socket deletes itself when the other copy disconnects, which also ends its
        // readyRead connection.
        connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
    }
}

}  // namespace orvela
