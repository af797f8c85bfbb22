#pragma once
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class QApplication;
class QWidget;

namespace orvela {

// The program's help: HTML pages installed with the program (the "help"
// folder beside the reference tables), shown in the help window.
//
// - "index.html" is the contents.
// - A window's topic is the page whose <meta name="janelas"> names the
//   window's class (or a prefix of it: "TfmAnalis" covers every analyser page).
// - A field's entry is the anchor named after the control's object name in its
//   window's page.
// - A numbered help context N (the menus, "Como Fazer Para ...") is the anchor
//   "contexto-N" of any page.
class Ajuda {
public:
    static void abreIndice();
    static void abreContexto(int contexto);
    // The entry of `controle` (or of its nearest parent that has one): its own
    // anchor, else its help context. False, and nothing opened, when there is none.
    static bool abreCampo(const QWidget* controle);
    // F1: the entry of `controle`, else its window's topic, else the contents.
    static void abreJanela(const QWidget* controle);

    // What the functions above would open.
    static QUrl enderecoIndice();
    static QUrl enderecoContexto(int contexto);          // the contents when the context has no anchor
    static QUrl enderecoCampo(const QWidget* controle);  // empty when none
    static QUrl enderecoJanela(const QWidget* controle);

    static QString pasta();
    // Every anchor of every page, as "page.html#anchor", and the page files.
    static QStringList ancoras();
    static QStringList paginas();

    // F1 on any window of the program (a window that handles F1 itself first
    // calls abreJanela too).
    static void instalaTeclaF1(QApplication& app);

    // Tests capture what would be opened; an empty function restores the help window.
    static void defineAbridor(std::function<void(const QUrl&)> abre);
};

// The help context of a widget or of its nearest parent that has one (0: none).
int contextoAjudaDe(const QWidget* w);
void defineContextoAjuda(QWidget* w, int contexto);

}  // namespace orvela
