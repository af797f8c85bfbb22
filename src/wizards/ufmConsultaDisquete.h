#pragma once
#include <QDialog>
#include <QElapsedTimer>

#include <functional>
#include <memory>

#include "core/common/Progresso.h"

class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace orvela {

class ConsultaArquivo;
class Store;
class TfmConsulta;

// "Consulta Arquivo do Ano-Base": the file to look at, its structure analysis
// with the progress shown in the window, and, for a faulty file, the panel
// with its fault report. A correct file hides this window and opens the
// consultation windows over the file's copies.
class TfmConsultaDisquete : public QDialog, public Progresso {
    Q_OBJECT
public:
    // `codigoRecibo`: the program's receipt number of the consulted file; set
    // while the consultation is open and blanked when it closes.
    TfmConsultaDisquete(Store& store, QString* codigoRecibo, QWidget* pai = nullptr);
    ~TfmConsultaDisquete() override;

    // Shows the fault report of the last analysis ("Visualizar &Erros").
    void defineRelatorioErros(std::function<void(QWidget* pai, QPushButton* botao)> f)
    {
        relatorioErros_ = std::move(f);
    }
    // Runs the consultation windows once the file is accepted (tests look at
    // them through here before they are shown).
    void defineAoAbrir(std::function<void(TfmConsulta&)> f) { aoAbrir_ = std::move(f); }

    // The consultation of one file given by the program (a volume of the
    // transmission folder, a file opened with the program): it is analysed at
    // once; a stop ends the consultation.
    int consultaArquivo(const QString& caminho);

    // Analyses the named file; true when it went on to the consultation.
    bool verificaArquivo();
    bool analisando() const { return analisando_; }

    QLineEdit* edArquivo;
    QPushButton* bbLocalizar;
    QFrame* pnEscolha;
    QFrame* pnProgresso;
    QLabel* lbVerificando;
    QProgressBar* pbProgresso;
    QFrame* pnFalha;
    QPushButton* bbErros;
    QPushButton* bbVoltar;
    QPushButton* bbCancelar;

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;
    void reject() override;

    // The analysis reports its progress to the window itself.
    void inicia(long long total, std::string_view texto) override;
    void avanca(long long atual) override;
    bool pararSolicitado() override;

private:
    void localiza();
    void voltaEscolha();
    void abreConsulta();

    Store& store_;
    QString* codigoRecibo_;
    std::unique_ptr<ConsultaArquivo> consulta_;
    std::function<void(QWidget*, QPushButton*)> relatorioErros_;
    std::function<void(TfmConsulta&)> aoAbrir_;
    QString analisado_;  // the name last analysed, so leaving the field again does not repeat it
    bool analisando_ = false;
    bool pedidoParada_ = false;
    bool arquivoDado_ = false;
    QElapsedTimer desdeUltimaVez_;
};

}  // namespace orvela
