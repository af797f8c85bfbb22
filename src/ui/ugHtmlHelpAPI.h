#pragma once
#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

namespace orvela {

// The program's help: local HTML pages, one per help context ("<n>.html"),
// with "index.html" as the table of contents. A context without a page opens
// the contents.
class Ajuda {
public:
    static void abreIndice();
    static void abreContexto(int contexto);
    static QUrl enderecoContexto(int contexto);  // what abreContexto would open
    // Tests capture what would be opened instead of starting a browser.
    static void defineAbridor(std::function<void(const QUrl&)> abre);
};

// The help context of a widget or of its nearest parent that has one (0: none).
int contextoAjudaDe(const QWidget* w);
void defineContextoAjuda(QWidget* w, int contexto);

}  // namespace orvela
