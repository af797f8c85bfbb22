#pragma once
#include <QDialog>
#include <QWizardPage>

#include <string>
#include <vector>

#include "core/common/Registro.h"
#include "core/common/ResultadoVerificacao.h"
#include "core/declfile/RecibosConhecidos.h"
#include "core/engine/CopiaRetificacao.h"
#include "core/engine/GeracaoDeclaracao.h"
#include "core/store/ListasDeclaracao.h"
#include "ui/AssistenteOrvela.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;

namespace orvela {

class ConvencoesFormulario;
class PainelResponsavel;
class Store;

// "&Gravar Declaração...": choose the establishments, confirm the responsible
// party, check the declaration, give the date and write the volumes. In
// rectification mode ("Gravar &Retificação") the first pages choose
// establishments and bonds, which are copied into the te8 tables, checked
// there and written as "R" volumes with the CREA of the delivery corrected.
class TfmGravaDecl : public AssistenteOrvela {
    Q_OBJECT
public:
    // Page ids, in the order the user meets them.
    enum Pagina { Pg00 = 0, Pg02 = 2, Pg01 = 1, Pg03 = 3, Pg04 = 4, PgRetif01 = 11, PgRetif02 = 12 };

    TfmGravaDecl(Store& store, QWidget* pai = nullptr, bool retificacao = false);

    const bool modoRetificacao;
    // Rectification: the chosen establishments with their chosen bonds, in order.
    std::vector<EstabelecimentoRetificacao> selecaoRetificacao;

    Store& store() { return store_; }
    // The establishments of the base year, in key order, and which are chosen.
    std::vector<LinhaEstabelecimento> estabelecimentos;
    std::vector<bool> escolhidos;
    ResultadoVerificacao resultadoConsistencia = ResultadoVerificacao::SemOcorrencias;
    ResultadoGeracaoDeclaracao geracao;
    // "&Transmitir" on the last page: the main window opens the transmission afterwards.
    bool transmitir = false;

private:
    Store& store_;
};

class TfmGravaDecl00 : public QWizardPage {
    Q_OBJECT
public:
    explicit TfmGravaDecl00(TfmGravaDecl& w);
    bool validatePage() override;
    int nextId() const override { return TfmGravaDecl::Pg02; }

private:
    TfmGravaDecl& w_;
};

class TfmGravaDecl02 : public QWizardPage {
    Q_OBJECT
public:
    explicit TfmGravaDecl02(TfmGravaDecl& w);
    void initializePage() override;
    bool validatePage() override;
    int nextId() const override { return TfmGravaDecl::Pg01; }

private:
    TfmGravaDecl& w_;
    QListWidget* clbEmpresas_;
    QCheckBox* cbTodas_;
};

class TfmGravaDecl01 : public QWizardPage {
    Q_OBJECT
public:
    explicit TfmGravaDecl01(TfmGravaDecl& w);
    void initializePage() override;
    bool validatePage() override;
    int nextId() const override { return TfmGravaDecl::Pg03; }

private:
    TfmGravaDecl& w_;
    Registro registro_;  // the responsible record as the page edits it
    ConvencoesFormulario* conv_;
    PainelResponsavel* painel_;
};

class TfmGravaDecl03 : public QWizardPage {
    Q_OBJECT
public:
    explicit TfmGravaDecl03(TfmGravaDecl& w);
    void initializePage() override;
    bool isComplete() const override;
    bool validatePage() override;
    int nextId() const override { return TfmGravaDecl::Pg04; }

private:
    QPushButton* botaoAchados(const QString& texto, const char* nome, bool erros);
    std::string dataDigitada() const;
    // The generation date's and the receipt code's rules: the message, then the focus back.
    bool criticaData();
    bool criticaCrea();
    // Rectification: the receipt of the delivery that carried the chosen
    // establishments, when this program folder made it.
    void ofereceCrea();
    // A receipt code that none of this folder's deliveries has: a warning on
    // leaving the field, once per code; met first on "&Avançar >", a question
    // whose "Não" puts the cursor back (false). Never a refusal.
    bool avisaCreaDesconhecido(bool aoGravar);

    TfmGravaDecl& w_;
    ConvencoesFormulario* conv_;
    QStackedWidget* paineis_;
    QLineEdit* edData_;
    QComboBox* cbDrive_;
    QWidget* pnCrea_;
    QLineEdit* edCrea_;
    QLabel* lbCreaOferecido_;
    std::vector<ReciboConhecido> recibos_;  // the deliveries of the base year made from this folder
    std::string creaAvisado_;
};

class TfmGravaDecl04 : public QWizardPage {
    Q_OBJECT
public:
    explicit TfmGravaDecl04(TfmGravaDecl& w);
    void initializePage() override;
    int nextId() const override { return -1; }

private:
    TfmGravaDecl& w_;
    QLabel* lbVolumes_;
    QLabel* lbPasta_;  // the folder and the names of the volumes written
};

// Rectification: the rules, shown before the wizard.
class TfmRetifRegras : public QDialog {
    Q_OBJECT
public:
    explicit TfmRetifRegras(QWidget* pai = nullptr);
};

class TfmRetifDecl01 : public QWizardPage {
    Q_OBJECT
public:
    explicit TfmRetifDecl01(TfmGravaDecl& w);
    bool validatePage() override;
    int nextId() const override { return TfmGravaDecl::PgRetif02; }

private:
    TfmGravaDecl& w_;
};

// Establishments on the left; the bonds of the one last checked on the right.
class TfmRetifDecl02 : public QWizardPage {
    Q_OBJECT
public:
    explicit TfmRetifDecl02(TfmGravaDecl& w);
    void initializePage() override;
    bool validatePage() override;
    int nextId() const override { return TfmGravaDecl::Pg01; }

    // More bonds than this in one establishment get a warning (all are listed).
    static constexpr std::size_t LimiteVisualizacao = 8000;

private:
    struct NoEstabelecimento {
        bool marcado = false;
        bool comVinculos = false;
        std::vector<std::pair<int, VinculoEscolhido>> vinculos;  // line in the bond list, key
    };
    void estabelecimentoMarcado(int linha, bool marcado);
    void vinculoMarcado(int linha, bool marcado);
    void todosVinculos(bool marcado);
    // Checked, with bonds, and none of them chosen.
    bool semVinculoEscolhido(int linha) const;
    // Leaving such an establishment for another one: "1304", and it is unchecked.
    bool recusaSemVinculos(int linha);
    void esvaziaVinculos();

    TfmGravaDecl& w_;
    QListWidget* clbEmpresas_;
    QListWidget* clbVinculos_;
    QCheckBox* cbTodos_;
    std::vector<NoEstabelecimento> nos_;
    std::vector<VinculoEscolhido> vinculosAtuais_;
    int atual_ = -1;
    bool ocupado_ = false;  // marks set by the page itself
};

}  // namespace orvela
