#pragma once
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace orvela {

// Kinds of the message table: confirmation, warning, information, error.
enum class TipoDialogo { Confirmacao, Aviso, Informacao, Erro };

enum class Botoes { Ok, SimNao, SimNaoCancelar, OkCancelar };

// Dialog results, in the order of the classic modal results 1..7.
enum class Resposta {
    Nenhuma = 0,
    Ok = 1,
    Cancelar = 2,
    Abortar = 3,
    Repetir = 4,
    Ignorar = 5,
    Sim = 6,
    Nao = 7
};

// "mrOk", "mrYes", ... as the program reports them.
std::string nomeResposta(Resposta r);

// Everything the core needs to ask or tell the user goes through here. The GUI
// answers with real dialogs, the CLI with fixed answers, tests with a script.
class Dialogos {
public:
    virtual ~Dialogos() = default;
    virtual Resposta mostra(TipoDialogo tipo, std::string_view texto, Botoes botoes) = 0;

    Resposta avisa(std::string_view texto) { return mostra(TipoDialogo::Aviso, texto, Botoes::Ok); }
    Resposta informa(std::string_view texto) { return mostra(TipoDialogo::Informacao, texto, Botoes::Ok); }
    Resposta erro(std::string_view texto) { return mostra(TipoDialogo::Erro, texto, Botoes::Ok); }
    bool confirma(std::string_view texto)
    {
        return mostra(TipoDialogo::Confirmacao, texto, Botoes::SimNao) == Resposta::Sim;
    }
    // The question every long run asks before it gives in to a stop request.
    bool confirmaInterrupcao() { return confirma("Deseja interromper?"); }
};

// Answers every question with the same reply (the command-line tool's default).
class DialogosFixos : public Dialogos {
public:
    explicit DialogosFixos(Resposta resposta = Resposta::Sim) : resposta_(resposta) {}
    Resposta mostra(TipoDialogo tipo, std::string_view texto, Botoes botoes) override;
    std::vector<std::string> mostrados;

private:
    Resposta resposta_;
};

// For tests: records what was shown and replies from a queue (Ok/Sim when empty).
class DialogosRoteirizados : public Dialogos {
public:
    struct Registro {
        TipoDialogo tipo;
        std::string texto;
        Botoes botoes;
    };
    void responde(Resposta r) { fila_.push_back(r); }
    Resposta mostra(TipoDialogo tipo, std::string_view texto, Botoes botoes) override;
    std::vector<Registro> vistos;

private:
    std::deque<Resposta> fila_;
};

}  // namespace orvela
