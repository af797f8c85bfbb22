#pragma once
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>
#include <string>
#include <string_view>

class QAbstractButton;
class QButtonGroup;
class QDialog;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QWidget;

#include <initializer_list>

#include "core/common/Dialogos.h"

namespace orvela {

class Store;

// The behaviour every entry form shares, written once. A form (a dialog, or a
// wizard page that carries entry controls) creates one
// ConvencoesFormulario with its Cancel button, builds its controls, registers
// their exit checks and calls instala():
//
//   conv_ = new ConvencoesFormulario(this, store, bbCancelar);
//   conv_->aoSair(deNome, [this] { return criticaNome(); });
//   conv_->conectaAcao(bbOk, [this] { ok(); });
//   conv_->instala();
//
// Keys (seen before the controls): Enter moves to the next control as Tab
// does (on a push button it presses the button); Esc presses Cancel; F1 opens
// the help topic of the focused control (defineContextoAjuda), or the contents.
//
// Exit checks run when their control loses the focus to another control of the
// form, unless the focus went to Cancel or to a control named with
// semCriticaAoIrPara(). A check returns true when the value passes. On a
// failure it calls falha(codigo, controle): the code's message goes through
// MostraMensagem, the page holding the control is brought forward, the focus
// goes back to it and the check returns false, so the caller abandons what it
// was doing. A click that moved the focus off a field whose check then failed
// is dropped, so a button never acts on a value just refused. While a check or
// an action runs, focus moves made by the program run no further checks.
//
// Pages: vigiaPaginas(tab) makes a page change first run the exit check of the
// focused field; when it fails the page stays.
//
// Masks use the program's notation ("99\.999\.999\/9999\-99;0;_": 9 a digit,
// a backslash before a literal, ";0;" literals not stored, "_" the
// placeholder); digitos() gives the value as stored, digits alone.
// Money fields show cents with a decimal comma and thousands points
// ("1.234,50"); the conversion itself is in the core (Centavos).
class ConvencoesFormulario : public QObject {
    Q_OBJECT
public:
    ConvencoesFormulario(QWidget* form, Store& store, QAbstractButton* cancelar);

    // Installs the key and focus handling on every control of the form; call
    // again after adding controls.
    void instala();

    void aoSair(QWidget* controle, std::function<bool()> critica);
    // Runs whenever the control (or an item of a group) receives the focus.
    void aoEntrar(QWidget* controle, std::function<void()> acao);
    void semCriticaAoIrPara(QWidget* controle);
    // `campo` only matters for one answer of `grupo` (the box of a radio
    // group): going back to the group to change that answer runs no check
    // of the field, so a wrong choice can always be undone.
    void dependeDe(QWidget* campo, QWidget* grupo);
    // Runs `acao` on a click, with the guards described above.
    void conectaAcao(QAbstractButton* botao, std::function<void()> acao);
    void vigiaPaginas(QTabWidget* paginas);

    // Shows the code's message, brings `foco` forward and focuses it; returns false.
    bool falha(std::string_view codigo, QWidget* foco);
    // The code's message alone (advice, questions); returns the button pressed.
    Resposta mostraMensagem(std::string_view codigo);
    // A message that lets the action go on: a code the table files as an error
    // is shown as information, never with the error icon.
    void mostraConselho(std::string_view codigo);
    // Shows the page that holds `w` and gives it the focus, running no exit check.
    void foca(QWidget* w);
    // After a question answered "Não" (leave the form?): the focus goes back to
    // the field the user was in, a field just refused included, else to `outro`.
    void voltaAoCampo(QWidget* outro);

    // A notice that only informs is written on this line of the form instead of
    // a message box, so it never takes the keyboard from the user typing ahead.
    // `soComTexto`: the line is hidden while it is empty, for a form whose
    // pages need its room.
    void defineLinhaAviso(QLabel* linha, bool soComTexto = false);
    void avisoNaLinha(const QString& texto);
    // The text of the code's message, on the notice line.
    void avisoDaMensagem(std::string_view codigo);
    void limpaAviso();
    // Runs `f` as a program action: focus moves inside it run no exit checks.
    void semCriticas(const std::function<void()>& f);
    // Shows page `indice` with its first field focused, running no exit check.
    void mostraPagina(QTabWidget* paginas, int indice);
    // Runs the exit check of the focused control now (as a page change does).
    bool criticaControleAtual();
    bool ocupado() const { return ocupado_ > 0; }

    // ---- masks, case and money -------------------------------------------
    static QString mascaraQt(const QString& mascara);
    // Sets the mask, keeping the digits the control holds; empty removes it.
    static void defineMascara(QLineEdit* campo, const QString& mascara);
    static QString digitos(const QLineEdit* campo);
    static void maiusculas(QLineEdit* campo);
    static void minusculas(QLineEdit* campo);
    // Entering removes the thousands points, shows "0,00" when empty and selects all.
    static void campoValor(QLineEdit* campo);
    static QString mostraValor(const std::string& centavos);

    // A field the user may type into, or one shown read-only: greyed, out of the Tab order.
    static void habilitaCampo(QLineEdit* campo, bool sim);

    static void centraNaTela(QWidget* janela);
    // Centred over the window of `chamador` (on the screen when there is none), kept on the screen.
    static void centraSobre(QWidget* janela, QWidget* chamador);
    // A control with its caption above it, as the entry forms lay them out.
    static QWidget* comRotulo(const QString& rotulo, QWidget* controle);

    // ---- controls of the entry forms -----------------------------------------
    // A text field named `nome`, at most `largura` characters (0: no limit),
    // with its help topic and hint when given.
    static QLineEdit* campo(const char* nome, int largura, int contextoAjuda, const char* dica = nullptr);
    // A radio item of `grupo` whose value (property "valor") is `valor`.
    static QRadioButton* opcao(const char* texto, const char* nome, const char* valor, QButtonGroup* grupo);
    // Controls side by side, pushed to the left unless `estica` is false.
    static QWidget* linha(std::initializer_list<QWidget*> controles, bool estica = true);
    // Radio groups: no item chosen; the value of the chosen item ("" when none);
    // choosing the item whose value (property "valor") is given.
    static void desmarca(QButtonGroup* grupo);
    static QString valorGrupo(const QButtonGroup* grupo);
    static void marcaValor(QButtonGroup* grupo, const QString& valor);

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    bool executaCritica(QWidget* controle);
    // The form's page set that holds the focused control, if any.
    QTabWidget* paginasDoFoco() const;
    // The next page that is on, `passo` pages away, round the ends.
    static int paginaVizinha(const QTabWidget* paginas, int passo);

    QWidget* form_;
    Store& store_;
    QAbstractButton* cancelar_;
    QHash<QWidget*, std::function<bool()>> criticas_;
    QHash<QWidget*, std::function<void()>> entradas_;
    QSet<QWidget*> semCritica_;
    QMultiHash<QWidget*, QPointer<QWidget>> governantes_;
    QSet<QObject*> barrasPaginas_;
    QPointer<QWidget> botaoBloqueado_;
    QPointer<QWidget> anterior_;     // the control that lost the focus last
    QPointer<QWidget> ultimoCampo_;  // the last control other than a push button to take the focus
    QPointer<QLabel> linhaAviso_;
    bool avisoSoComTexto_ = false;
    // The field a page change put the focus on; until the user touches it,
    // leaving it is not leaving a field the user reached.
    QPointer<QWidget> chegadaPelaPagina_;
    bool chegadaTocada_ = false;
    bool intocado(QWidget* controle) const;
    int ocupado_ = 0;
};

}  // namespace orvela
