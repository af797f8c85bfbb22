#pragma once
#include <QObject>
#include <QPointer>

#include "forms/ufmConsultaReferencia.h"

namespace orvela {

// The fourteen lookup dialogs of the coded fields. Each returns from
// escolhe() the code to write; the caller writes it into its field (and
// writes nothing when the dialog was closed without a choice).

class TfrmT8Munic : public TfmConsultaReferencia {
    Q_OBJECT
public:
    explicit TfrmT8Munic(Store& store, QWidget* pai = nullptr);
    // The code chosen last in this run (empty before the first choice).
    QString ultimaEscolha() const { return ultima_; }
    std::optional<QString> escolheMunicipio(QWidget* chamador = nullptr);

private:
    QString ultima_;
};

#define ORVELA_CONSULTA(Classe)                                                                              \
    class Classe : public TfmConsultaReferencia {                                                            \
    public:                                                                                                  \
        explicit Classe(Store& store, QWidget* pai = nullptr);                                               \
    };
ORVELA_CONSULTA(TfmTb8Cnae)
ORVELA_CONSULTA(TfmTb8NatJu)
ORVELA_CONSULTA(TfmTb8CBO)
ORVELA_CONSULTA(TfmTb8Instr)
ORVELA_CONSULTA(TfmTp8adm)
ORVELA_CONSULTA(TfmTb8TpSal)
ORVELA_CONSULTA(TfmTb8Vinc)
ORVELA_CONSULTA(TfmTb8Desl)
ORVELA_CONSULTA(TfmTb8Nacio)
ORVELA_CONSULTA(TfmTb8Raca)
ORVELA_CONSULTA(TfmTb8Deficiente)
#undef ORVELA_CONSULTA

// Months; the caller says which 13th-salary month field the choice is for.
class TfmMesesAno : public TfmConsultaReferencia {
public:
    enum class Modo { Adiantamento, ParcelaFinal };
    explicit TfmMesesAno(Store& store, QWidget* pai = nullptr);
    void defineModo(Modo m) { modo_ = m; }
    const char* campoAlvo() const;  // Me13AdiantamentoEmpregado / Me13ParcelaFinalEmpregado

private:
    Modo modo_ = Modo::Adiantamento;
};

// Absence reasons; the caller says which of the three absences it fills.
class TfmTb8Afast : public TfmConsultaReferencia {
public:
    explicit TfmTb8Afast(Store& store, QWidget* pai = nullptr);
    void defineAfastamento(int n) { afastamento_ = n; }
    const char* campoAlvo() const;  // CoMotivoPrimAfas / CoMotivoSeguAfas / CoMotivoTercAfas

private:
    int afastamento_ = 1;
};

// The six lookups kept for the whole run (their trees are built once, at
// start-up), children of the main window. A form finds them through its
// parents; without them (a form on its own, as in tests) it builds its own.
class ConsultasReferencia : public QObject {
    Q_OBJECT
public:
    ConsultasReferencia(Store& store, QWidget* janelaPrincipal);
    // The set held by `w` or by one of its parents; nullptr when none.
    static ConsultasReferencia* de(const QWidget* w);

    TfmTb8Cnae* cnae() const { return cnae_; }
    TfrmT8Munic* municipio() const { return municipio_; }
    TfmTb8CBO* cbo() const { return cbo_; }
    TfmTb8Raca* raca() const { return raca_; }
    TfmTb8Afast* afastamento() const { return afastamento_; }
    TfmTb8Deficiente* deficiencia() const { return deficiencia_; }

private:
    TfmTb8Cnae* cnae_;
    TfrmT8Munic* municipio_;
    TfmTb8CBO* cbo_;
    TfmTb8Raca* raca_;
    TfmTb8Afast* afastamento_;
    TfmTb8Deficiente* deficiencia_;
};

// The run-wide dialog when there is one, otherwise one made for `dono` and
// kept as its child.
TfrmT8Munic* consultaMunicipio(Store& store, QWidget* dono);
TfmTb8Cnae* consultaCnae(Store& store, QWidget* dono);

}  // namespace orvela
