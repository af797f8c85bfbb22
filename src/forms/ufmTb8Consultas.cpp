/*
 * Defines the reference-table lookup dialogs, each a TfmConsultaReferencia built from a Definicao.
 * plana fills in the table, its field names and the code width, and small builders add tree
 * grouping, search and click behaviour. ConsultasReferencia creates one shared instance of six of
 * these dialogs under the main window, and de finds it from any widget below that window.
 * consultaMunicipio and consultaCnae return the shared instance when there is one; otherwise a
 * dialog already under the caller with the same object name; otherwise a new one.
 */
#include "forms/ufmTb8Consultas.h"

namespace orvela {

namespace {

using Def = TfmConsultaReferencia::Definicao;
using Arvore = TfmConsultaReferencia::Arvore;

// Identifiers are read as Latin-1, while the title is read as UTF-8 because it carries accented
// Portuguese.
Def plana(const char* objeto, const char* titulo, const char* tabela, const char* codigo, const char* nome,
          int caracteres)
{
    Def d;
    d.objeto = QString::fromLatin1(objeto);
    d.titulo = QString::fromUtf8(titulo);
    d.tabela = QString::fromLatin1(tabela);
    d.campoCodigo = QString::fromLatin1(codigo);
    d.campoNome = QString::fromLatin1(nome);
    d.caracteres = caracteres;
    return d;
}

// It uses the same 2-character grouping as cnae, but also sets checaTextoPesquisa and expandeTudo.
Def municipio()
{
    Def d =
        plana("frmT8Munic", "Relação de Unidades da Federação", "tb8MUNIC", "CoMunicipio", "NoMunicipio", 7);
    d.arvore = Arvore::Grupos;
    d.tamanhoGrupo = 2;
    d.nivelEscolhivel = 2;
    d.pesquisa = true;
    d.checaTextoPesquisa = true;
    d.expandeTudo = true;
    return d;
}

Def cnae()
{
    Def d = plana("fmTb8Cnae", "Relação de Atividades Econômicas ( CNAE )", "tb8Cnae", "CoCnae", "NoCnae", 7);
    d.arvore = Arvore::Grupos;
    d.tamanhoGrupo = 2;
    d.nivelEscolhivel = 2;
    d.pesquisa = true;
    return d;
}

Def natJu()
{
    // The tree is the same as cnae's, but with groups of one character over 5-character codes.
    Def d = plana("fmTb8NatJu", "Relação de Códigos de Natureza Jurídica", "tb8NATJU", "CoNaturezaJuridica",
                  "NoNaturezaJuridica", 5);
    d.arvore = Arvore::Grupos;
    d.tamanhoGrupo = 1;
    d.nivelEscolhivel = 2;
    d.pesquisa = true;
    return d;
}

Def cbo()
{
    Def d = plana("fmTb8CBO", "Relação dos Códigos de Ocupação ( CBO )", "tb8cbo", "CoCbo", "NoCbo", 6);
    d.arvore = Arvore::Ocupacoes;
    d.nivelEscolhivel = 4;
    d.pesquisa = true;
    return d;
}

Def meses()
{
    // There is no table here. The twelve fixed entries are two characters wide, matching their
    // leading month numbers; a single click chooses, and the window always closes.
    Def d;
    d.objeto = QStringLiteral("fmMesesAno");
    d.titulo = QStringLiteral("Relação de Meses do Ano");
    for (const char* m :
         {"01 - Janeiro", "02 - Fevereiro", "03 - Março", "04 - Abril", "05 - Maio", "06 - Junho",
          "07 - Julho", "08 - Agosto", "09 - Setembro", "10 - Outubro", "11 - Novembro", "12 - Dezembro"})
        d.entradasFixas.push_back(QString::fromUtf8(m));
    d.caracteres = 2;
    d.cliqueSimplesEscolhe = true;
    d.fechaSempre = true;
    return d;
}

}  // namespace

TfrmT8Munic::TfrmT8Munic(Store& store, QWidget* pai) : TfmConsultaReferencia(store, municipio(), pai) {}

std::optional<QString> TfrmT8Munic::escolheMunicipio(QWidget* chamador)
{
    // A successful choice is also kept in ultima_; a cancelled one leaves ultima_ unchanged.
    auto r = escolhe(chamador);
    if (r)
        ultima_ = *r;
    return r;
}

TfmTb8Cnae::TfmTb8Cnae(Store& s, QWidget* p) : TfmConsultaReferencia(s, cnae(), p) {}
TfmTb8NatJu::TfmTb8NatJu(Store& s, QWidget* p) : TfmConsultaReferencia(s, natJu(), p) {}
TfmTb8CBO::TfmTb8CBO(Store& s, QWidget* p) : TfmConsultaReferencia(s, cbo(), p) {}
TfmTb8Instr::TfmTb8Instr(Store& s, QWidget* p)
    : TfmConsultaReferencia(
          s, plana("fmTb8Instr", "Relação de Grau de Instrução", "tb8INSTR", "CoInstrucao", "NoInstrucao", 2),
          p)
{
}
TfmTp8adm::TfmTp8adm(Store& s, QWidget* p)
    : TfmConsultaReferencia(
          s,
          plana("fmTp8adm", "Relação do Tipo de Admissão", "tb8TPADM", "CoTipoAdmissao", "NoTipoAdmissao", 1),
          p)
{
}

static Def cliqueSimples(Def d)
{
    d.cliqueSimplesEscolhe = true;
    return d;
}

TfmTb8TpSal::TfmTb8TpSal(Store& s, QWidget* p)
    : TfmConsultaReferencia(s,
                            cliqueSimples(plana("fmTb8TpSal", "Relação de Tipo de Salário", "tb8TPSAL",
                                                "CoTipoSalarioContratual", "NoTipoSalarioContratual", 1)),
                            p)
{
}
TfmTb8Vinc::TfmTb8Vinc(Store& s, QWidget* p)
    : TfmConsultaReferencia(s,
                            cliqueSimples(plana("fmTb8Vinc", "Relação de Tipo de Vínculo Empregatício",
                                                "tb8vinc", "CoVinculo", "NoVinculo", 2)),
                            p)
{
}
TfmTb8Desl::TfmTb8Desl(Store& s, QWidget* p)
    : TfmConsultaReferencia(s,
                            plana("fmTb8Desl", "Relação dos Tipos de Desligamento", "tb8DESL",
                                  "CoCausaDesligamento", "NoCausaDesligamento", 2),
                            p)
{
}

static Def nacionalidade()
{
    Def d =
        plana("fmTb8Nacio", "Relação de Nacionalidade", "tb8NACIO", "CoNacionalidade", "NoNacionalidade", 2);
    d.duploCliqueNaJanelaEscolhe = true;
    return d;
}

TfmTb8Nacio::TfmTb8Nacio(Store& s, QWidget* p) : TfmConsultaReferencia(s, nacionalidade(), p) {}
TfmTb8Raca::TfmTb8Raca(Store& s, QWidget* p)
    : TfmConsultaReferencia(s, plana("fmTb8Raca", "Relação de Raça/Cor", "Tb8raca", "CoRaca", "NoRaca", 2), p)
{
}
TfmTb8Deficiente::TfmTb8Deficiente(Store& s, QWidget* p)
    : TfmConsultaReferencia(s,
                            plana("fmTb8Deficiente", "Relação de Tipos de Deficiência", "tbDefi",
                                  "CoTipoDeficiencia", "NoTipoDeficiencia", 1),
                            p)
{
}

TfmMesesAno::TfmMesesAno(Store& s, QWidget* p) : TfmConsultaReferencia(s, meses(), p) {}

const char* TfmMesesAno::campoAlvo() const
{
    // Modo::Adiantamento picks the first field name, and any other mode picks the second.
    return modo_ == Modo::Adiantamento ? "Me13AdiantamentoEmpregado" : "Me13ParcelaFinalEmpregado";
}

TfmTb8Afast::TfmTb8Afast(Store& s, QWidget* p)
    : TfmConsultaReferencia(s,
                            plana("fmTb8Afast", "Relação de Códigos de Afastamento", "tb8Afast",
                                  "CoAfastamento", "NoAfastamento", 2),
                            p)
{
}

const char* TfmTb8Afast::campoAlvo() const
{
    // Values 2 and 3 pick the second and third field names. Any other value, including 1, falls
    // back to the first.
    switch (afastamento_) {
    case 2: return "CoMotivoSeguAfas";
    case 3: return "CoMotivoTercAfas";
    default: return "CoMotivoPrimAfas";
    }
}

// The six dialogs are created once, all parented to the main window. This object is itself a child
// of that window, which is what lets de find it.
ConsultasReferencia::ConsultasReferencia(Store& store, QWidget* janelaPrincipal)
    : QObject(janelaPrincipal),
      cnae_(new TfmTb8Cnae(store, janelaPrincipal)),
      municipio_(new TfrmT8Munic(store, janelaPrincipal)),
      cbo_(new TfmTb8CBO(store, janelaPrincipal)),
      raca_(new TfmTb8Raca(store, janelaPrincipal)),
      afastamento_(new TfmTb8Afast(store, janelaPrincipal)),
      deficiencia_(new TfmTb8Deficiente(store, janelaPrincipal))
{
}

ConsultasReferencia* ConsultasReferencia::de(const QWidget* w)
{
    // Walks from w up the parent chain and returns the first ConsultasReferencia found as a direct
    // child. It returns nullptr when none is found, including when w is null.
    for (; w; w = w->parentWidget())
        if (auto* c = w->findChild<ConsultasReferencia*>(QString(), Qt::FindDirectChildrenOnly))
            return c;
    return nullptr;
}

// Lookup order: first the shared instance, then a direct child of dono with the given object name,
// cast to T, then a new T parented to dono.
template <class T, class Pega>
static T* daInstanciaOuProprio(Store& store, QWidget* dono, const char* objeto, Pega pega)
{
    if (auto* r = ConsultasReferencia::de(dono))
        return pega(*r);
    if (auto* proprio =
            dono->findChild<TfmConsultaReferencia*>(QString::fromLatin1(objeto), Qt::FindDirectChildrenOnly))
        return static_cast<T*>(proprio);
    return new T(store, dono);
}

TfrmT8Munic* consultaMunicipio(Store& store, QWidget* dono)
{
    return daInstanciaOuProprio<TfrmT8Munic>(store, dono, "frmT8Munic",
                                             [](ConsultasReferencia& r) { return r.municipio(); });
}

TfmTb8Cnae* consultaCnae(Store& store, QWidget* dono)
{
    return daInstanciaOuProprio<TfmTb8Cnae>(store, dono, "fmTb8Cnae",
                                            [](ConsultasReferencia& r) { return r.cnae(); });
}

}  // namespace orvela
