#pragma once
#include <QHash>
#include <QMainWindow>
#include <QString>

#include <functional>
#include <memory>

class QAction;
class QLineEdit;
class QMenu;
class QToolBar;

namespace orvela {

class NavegadorPrincipal;
class TdmOrvela;
class TfmInicioRegras;

// Values every window reads from the main window.
struct ValoresPrograma {
    int AnoBase = 0;
    QString Versao;
    QString Ambiente;
    QString CodigoSO;
    QString CaminhoTukaNet;
    QString CodigoCrea;    // current receipt code of a rectification (12 characters)
    QString CodigoRecibo;  // receipt code of the volume being consulted
    QChar PrimeiraAtivacao = QLatin1Char('S');
    int SemDeclaracao = 1;    // 1 when the store has no establishment of AnoBase or AnoBase + 1
    QString ArquivoAbertura;  // declaration file given on the command line, for the command it is opened in
};

// The program's only permanent window: menus, toolbar and command control.
class TfmORVELA : public QMainWindow {
    Q_OBJECT
public:
    explicit TfmORVELA(TdmOrvela& dm, QWidget* pai = nullptr);
    ~TfmORVELA() override;

    ValoresPrograma& valores() { return valores_; }
    TdmOrvela& dm() { return dm_; }
    // How the windows go from one to another; it owns the two lists.
    NavegadorPrincipal& navegador() { return *navegador_; }

    // Commands are named after their menu action ("Nova", "Abrir", ...). A window
    // that implements one connects here (see ComandosPrograma.cpp); the command
    // then runs it and, where the program says so, refreshes the command states
    // afterwards. A command nobody connected is off, with the hint
    // "Disponível em breve", in the menu and on the toolbar.
    void registraComando(const QString& nome, std::function<void()> acao);
    bool temComando(const QString& nome) const;
    void executaComando(const QString& nome);
    QAction* acao(const QString& nome) const;

    // Enables the connected commands, the declaration ones only when the store
    // holds a declaration of the base year or the next one.
    void controlaComandos();

    // Wizards that end with "Transmitir" call this; the transmission window opens
    // once their modal loop has ended.
    void agendaTransmissao();

    void trataPrimeiraAtivacao();
    TfmInicioRegras* janelaInicioRegras() const { return inicioRegras_; }

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    QAction* criaAcao(const QString& nome, const QString& texto, int contexto, const QString& dica = {});
    void montaMenus();
    void montaBarra();
    void montaCentro();
    void ajustaTitulosDoAno();
    void ajudaContexto();
    void mostraInicioRegras(bool comTemporizador);

    TdmOrvela& dm_;
    ValoresPrograma valores_;
    QHash<QString, QAction*> acoes_;
    QHash<QString, std::function<void()>> comandos_;
    QList<QAction*> dependemDeDeclaracao_;
    QLineEdit* edTransmitir_ = nullptr;
    TfmInicioRegras* inicioRegras_ = nullptr;
    std::unique_ptr<NavegadorPrincipal> navegador_;
};

}  // namespace orvela
