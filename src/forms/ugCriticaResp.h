#pragma once
#include <QString>

#include <string>

#include "core/common/Registro.h"

class QButtonGroup;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace orvela {

class ConvencoesFormulario;
class Referencias;

// The controls of the responsible party's data. The responsible-party window
// and the generation wizard's responsible page carry controls of these names
// and fill this set with them.
struct ControlesResponsavel {
    QButtonGroup* dbrTipoInscr = nullptr;    // items carry property "valor": "1", "3", "4"
    QRadioButton* tipoCnpj = nullptr;        // the first item
    QLineEdit* edTipodeInscricao = nullptr;  // hidden: "CNPJ", "CEI", "CPF" or blank
    QLineEdit* mdInscricao = nullptr;
    QLineEdit* deNome = nullptr;
    QLineEdit* deLogradouro = nullptr;
    QLineEdit* deNumero = nullptr;
    QLineEdit* deComplemento = nullptr;
    QLineEdit* deBairro = nullptr;
    QLineEdit* deCep = nullptr;
    QLineEdit* deCodMunicipio = nullptr;
    QLineEdit* deNomeMunicipio = nullptr;
    QLineEdit* deUF = nullptr;
    QLineEdit* deDDD = nullptr;
    QLineEdit* deTelefone = nullptr;
    QLineEdit* deCpfResponsavel = nullptr;
    QLineEdit* deNomeResp = nullptr;
    QLineEdit* deDataNascResp = nullptr;
    QLineEdit* deEmail = nullptr;
    QWidget* bbAvancar = nullptr;  // the wizard's forward button: no area-code advice when going there
};

// The responsible-party field checks, shared by the window and the wizard
// page. Each reads its control(s), applies the field rules and either passes
// (writing what it says into the record `r`) or shows the code's message, puts
// the focus where the rule names and returns false.
class CriticasResponsavel {
public:
    CriticasResponsavel(ConvencoesFormulario& conv, const ControlesResponsavel& c, Registro& r,
                        const Referencias& ref);

    // Fills the controls from the record (showing the form).
    void mostraRegistro();
    // Copies the bound controls into the record.
    void transfereControles();

    bool tipoEscolhido();
    // Entering the inscription: the 14-digit mask, then a type must be chosen.
    bool entraInscricao();
    bool inscricao(bool aoSair);
    bool nome();
    bool logradouro();
    bool numero();
    bool complemento();
    bool bairro();
    bool cep();
    bool municipio();
    bool ddd(bool comAviso);
    bool telefone();
    bool email();
    bool nomeResponsavel();
    bool cpf();
    bool cpfInscricao();
    bool nascimento();
    // The OK sequence up to the normalisation (nothing is written to the store).
    bool todas();
    // Normalises number, area code and telephone in the record (before posting).
    void normaliza();

    void mostraInscricao();
    void mostraCpf();
    void entraCpf();
    // The municipality lookup's choice, then the municipality check.
    bool escolheMunicipio(const QString& codigo);

private:
    std::string texto(const QLineEdit* e) const;
    std::string digitos(const QLineEdit* e) const;
    std::string tipo() const;
    QWidget* itemTipo() const;

    ConvencoesFormulario& conv_;
    ControlesResponsavel c_;
    Registro& r_;
    const Referencias& ref_;
};

}  // namespace orvela
