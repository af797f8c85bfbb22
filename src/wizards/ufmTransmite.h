#pragma once
#include <QDialog>
#include <atomic>
#include <functional>
#include <map>

#include <vector>

#include "core/common/ProgramFolder.h"
#include "core/declfile/VolumesTransmissao.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace orvela {

// The transmission window: lists the volumes of the transmission folder with
// their state and hands the chosen ones to the transmitter, one at a time,
// waiting for each without freezing the window. In protocol mode it prints
// the delivery protocol from the receipt instead.
class TfmTransmite : public QDialog {
    Q_OBJECT
public:
    enum class Modo { Transmissao, Protocolo };

    TfmTransmite(ProgramFolder pasta, Modo modo, QWidget* pai = nullptr);

    // Columns of the list, in order.
    enum Coluna {
        ColEstado,
        ColCrea,
        ColInscricao,
        ColPrefixo,
        ColSequencial,
        ColEstabelecimentos,
        ColVinculos,
        ColRetificadora,
        ColRazao,
        NumColunas
    };

    // Lists the transmission folder again ("C:").
    void lista();
    // "&Transmitir" for the selected lines, in list order.
    void sbTransmitirClick();
    // "&Imprime" (protocol mode): the delivery protocol of each selected line
    // that was delivered and has a valid receipt.
    void sbImprimeClick();

    // Prints a delivery protocol from its report parameters. Until one is
    // given, "&Imprime" stays off.
    using Impressao =
        std::function<void(const std::map<std::string, std::string>& parametros, QPushButton* botao)>;
    void defineImpressao(Impressao f);
    // "A&nalisar Arquivo": the analyser over each selected volume, then the
    // folder listed again. Until one is given, the button stays off.
    using Analise = std::function<void(const std::filesystem::path& volume)>;
    void defineAnalise(Analise f);
    void sbAnalisarClick();
    // "Consultar &Arquivo": the consultation of a listed volume. Until one is
    // given, the button stays off.
    void defineConsulta(std::function<void(const QString& volume)> f);
    void sbConsultarClick();

    const std::vector<VolumeListado>& volumes() const { return volumes_; }
    // True while a transmitter is running; "&Cancelar" (or Esc, or closing
    // the window) then ends it instead of closing the window.
    bool aguardando() const { return aguardando_; }

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override;

private:
    void selecaoMudou();
    // The selected lines, in list order.
    std::vector<VolumeListado> selecionados() const;
    // The window while a transmitter runs: only "&Cancelar" answers.
    void mostraEspera(bool esperando);

    ProgramFolder pasta_;
    Modo modo_;
    std::vector<VolumeListado> volumes_;
    bool aguardando_ = false;
    std::atomic<bool> cancelar_{false};
    Impressao impressao_;
    Analise analise_;
    std::function<void(const QString&)> consulta_;

    QTreeWidget* lvArquivos_ = nullptr;
    QPushButton* sbUnidadeC_ = nullptr;
    QPushButton* sbTransmitir_ = nullptr;
    QPushButton* sbConsultar_ = nullptr;
    QPushButton* sbAnalisar_ = nullptr;
    QPushButton* sbCancelar_ = nullptr;
    QCheckBox* cbCertificacao_ = nullptr;
    QLabel* lbAguarde_ = nullptr;
};

}  // namespace orvela
