#pragma once
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QLocalServer;

namespace orvela {

class TravaPasta;

// Keeps a second copy of the program from running. The first copy listens on a
// local socket named after the user and the program folder; a second copy that
// reaches it asks it to come forward and ends without creating any window.
// The program folder's lock (the one orvela-cli takes too) catches a first
// copy that does not answer, and keeps command-line writers out meanwhile.
class InstanciaUnica : public QObject {
    Q_OBJECT
public:
    enum class Situacao { Primeira, OutraAtendeu, OutraSemResposta };

    explicit InstanciaUnica(const QString& pastaPrograma, QObject* pai = nullptr);
    ~InstanciaUnica() override;

    // Run once, before any window exists. A folder this user cannot write
    // throws PastaSomenteLeitura (the windows write the store).
    Situacao verifica();
    // The program folder's lock, held from a verifica() that found this copy the first.
    TravaPasta* trava() const { return trava_.get(); }

    // Called in the first copy when another one asks it to come forward.
    void aoSerChamada(std::function<void()> f) { chamada_ = std::move(f); }
    // A second copy started on a file hands the file to the first one.
    void defineArquivo(const QString& arquivo) { arquivo_ = arquivo; }
    void aoReceberArquivo(std::function<void(const QString&)> f) { recebeArquivo_ = std::move(f); }

    QString nomeServidor() const { return nome_; }

private:
    void atendeConexao();
    QString nome_;
    QString pastaPrograma_;
    std::unique_ptr<TravaPasta> trava_;
    QLocalServer* servidor_ = nullptr;
    std::function<void()> chamada_;
    QString arquivo_;
    std::function<void(const QString&)> recebeArquivo_;
};

}  // namespace orvela
