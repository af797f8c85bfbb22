#pragma once
#include <QObject>
#include <QPointer>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QButtonGroup;
class QLineEdit;
class QWidget;

namespace orvela {

class ConvencoesFormulario;
class Registro;
struct Tabela;

// How a control shows its store column and how the column is read back.
enum class TipoVinculo {
    Texto,           // shown as stored; read back trimmed (a masked field: its digits)
    ComoMostrado,    // shown as stored; read back exactly as shown
    Codigo,          // a column of zeros shows empty; read back trimmed
    CodigoCompleto,  // a column of zeros shows empty; read back zero-filled to the column's width
    Numero,          // a number without its leading zeros; read back zero-filled to the column's width
    Completo,        // shown as stored; read back zero-filled to the column's width
    Valor,           // money: cents shown as "1.234,56", read back as cents filling the column
    Opcao,           // the radio items of a group box (their property "valor")
    Marca,           // a check box: "1" checked, "2" not
    Lista,           // a combo box whose item texts start with the value
};

// When the exit check runs.
enum class QuandoCriticar {
    Sempre,
    Preenchido,  // only when the field holds something (a value other than "0,00"; an emptied value shows
                 // "0,00")
};

// One field of an entry form: a row of its binding table.
struct VinculoCampo {
    // ForaDaCarga: the form loads and reads the column itself; the row only
    // names the field to the record check.
    enum Opcoes { Maiusculas = 1, Minusculas = 2, SoLeitura = 4, ForaDaCarga = 8 };

    const char* objeto;            // the control's object name
    const char* coluna = nullptr;  // the store column (none: the form reads and writes it itself)
    TipoVinculo tipo = TipoVinculo::Texto;
    const char* mascara = nullptr;       // program notation ("99/99/9999;0;")
    int ajuda = 0;                       // help topic
    const char* dica = nullptr;          // tool tip
    std::function<bool()> critica = {};  // exit check: true when the value passes
    QuandoCriticar quando = QuandoCriticar::Sempre;
    int opcoes = 0;
    // Opcao: the value read back when no item is chosen (nullptr: the column keeps its value).
    const char* padrao = nullptr;
    // Line edits are built from the row; the form gets its pointer here.
    QLineEdit** destino = nullptr;
    // Where a finding about the column sends the user (a control's object
    // name); none: the row's control, the first item of a radio group.
    const char* foco = nullptr;
};

// A form's binding table. Built before the pages are laid out, it creates the
// form's line edits (named, masked, limited to the column's width, with help
// topic, tool tip and case); the layout places them. Once laid out, liga()
// finds the other controls by name and registers every exit check; carrega()
// and le() move a record into the controls and back.
class VinculoCampos : public QObject {
    Q_OBJECT
public:
    VinculoCampos(QWidget* form, const Tabela& tabela, std::vector<VinculoCampo> linhas);

    void liga(ConvencoesFormulario& conv);
    void carrega(const Registro& r) const;
    void le(Registro& r) const;

    QWidget* controle(const char* objeto) const;
    const VinculoCampo* linhaDe(const QWidget* w) const;
    // The control that takes the focus for a finding about `coluna` (any
    // case); nullptr when no row of the form holds that column.
    QWidget* controleDoAchado(std::string_view coluna) const;
    const std::vector<VinculoCampo>& linhas() const { return linhas_; }

    // The help topic of a control of an entry form (or of the nearest parent
    // that has one): from the form's binding table, else its own context; 0: none.
    static int topicoAjuda(const QWidget* w);

    // Characters a money column of `digitos` cents takes when shown ("9.999.999,99": 12).
    static int larguraValor(int digitos);

private:
    QButtonGroup* grupo(const VinculoCampo& l) const;

    QWidget* form_;
    const Tabela& tabela_;
    std::vector<VinculoCampo> linhas_;
    std::vector<QPointer<QWidget>> controles_;
};

}  // namespace orvela
