#pragma once
#include <QString>
#include <QStringList>

#include <deque>
#include <vector>

#include "core/common/Dialogos.h"

class QWidget;

namespace orvela {

// The one way the windows show a message, ask a question, pick a file or check
// for a printer. The program installs the Qt implementation; tests install a
// scripted one and assert what was asked.
class ServicoDialogos : public Dialogos {
public:
    virtual QString arquivoParaAbrir(const QString& titulo, const QString& pasta, const QString& filtro) = 0;
    virtual QString arquivoParaSalvar(const QString& titulo, const QString& sugestao,
                                      const QString& filtro) = 0;
    virtual bool haImpressoraInstalada() = 0;
    virtual void avisoSonoro() {}

    static ServicoDialogos& atual();
    // Installs `s` (not owned); nullptr restores the Qt implementation.
    static void instala(ServicoDialogos* s);
};

class ServicoDialogosQt : public ServicoDialogos {
public:
    Resposta mostra(TipoDialogo tipo, std::string_view texto, Botoes botoes) override;
    QString arquivoParaAbrir(const QString& titulo, const QString& pasta, const QString& filtro) override;
    QString arquivoParaSalvar(const QString& titulo, const QString& sugestao, const QString& filtro) override;
    bool haImpressoraInstalada() override;
    void avisoSonoro() override;
};

// Records every request and answers from queues; never opens a window.
class ServicoDialogosRoteiro : public ServicoDialogos {
public:
    struct Visto {
        TipoDialogo tipo;
        QString texto;
        Botoes botoes;
    };
    ServicoDialogosRoteiro() { instala(this); }
    ~ServicoDialogosRoteiro() override { instala(nullptr); }

    void responde(Resposta r) { respostas_.push_back(r); }
    void arquivo(const QString& caminho) { arquivos_.push_back(caminho); }
    bool impressora = true;

    Resposta mostra(TipoDialogo tipo, std::string_view texto, Botoes botoes) override;
    QString arquivoParaAbrir(const QString&, const QString&, const QString&) override;
    QString arquivoParaSalvar(const QString&, const QString&, const QString&) override;
    bool haImpressoraInstalada() override { return impressora; }
    void avisoSonoro() override { ++bipes; }

    std::vector<Visto> vistos;
    int bipes = 0;

private:
    std::deque<Resposta> respostas_;
    std::deque<QString> arquivos_;
};

}  // namespace orvela
