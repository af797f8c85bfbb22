#pragma once
#include <QUrl>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QTextBrowser;
class QToolButton;

namespace orvela {

// The help window: one for the whole program, not modal, with back and
// forward, the contents, and an index of every topic and field entry that a
// typed word filters (accents and case ignored): lines named by the word
// first, then those whose page or entry text holds it.
class JanelaAjuda : public QWidget {
    Q_OBJECT
public:
    // Shows `endereco` in the one help window, creating it on first use. While
    // a modal window is open the help window goes above it, so it takes input.
    static void abre(const QUrl& endereco);
    // The window, when one exists.
    static JanelaAjuda* atual();

    QTextBrowser* navegador() const { return navegador_; }
    QListWidget* indice() const { return indice_; }
    QLineEdit* busca() const { return busca_; }
    QToolButton* botaoVoltar() const { return voltar_; }
    QToolButton* botaoAvancar() const { return avancar_; }
    QToolButton* botaoConteudo() const { return conteudo_; }

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    explicit JanelaAjuda(QWidget* pai);
    // Goes above `pai` (a modal window, or none) and follows it when it closes.
    void ficaSobre(QWidget* pai);
    void montaIndice();
    void filtra(const QString& texto);

    QTextBrowser* navegador_;
    QListWidget* indice_;
    QLineEdit* busca_;
    QToolButton* voltar_;
    QToolButton* avancar_;
    QToolButton* conteudo_;
};

}  // namespace orvela
