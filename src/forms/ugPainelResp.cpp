/*
 * Builds the responsible party's group box, records its fields in a ControlesResponsavel, and
 * hooks the enter and leave events of each field to a CriticasResponsavel. That checker is built
 * over those controls, the record and a Referencias made from the store. The hooks reach the
 * checker through the panel, so defineAvancar can replace it once the wizard's forward button is
 * known. mostra fills the fields from the record inside conv_.semCriticas. The municipality button
 * opens the shared lookup and feeds its choice to the checker.
 */
#include "forms/ugPainelResp.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>

#include "core/rules/Referencias.h"
#include "core/store/Store.h"
#include "forms/ufmTb8Consultas.h"
#include "ui/ConvencoesFormulario.h"
#include "ui/TeclaConsulta.h"
#include "ui/ugHtmlHelpAPI.h"

namespace orvela {

namespace {

QLineEdit* campo(const char* nome, int largura, const char* dica, int contexto, bool maiusculo = true)
{
    auto* e = ConvencoesFormulario::campo(nome, largura, contexto, dica);
    // Upper-case is the default. The inscription, the birth date and the e-mail pass false to keep
    // what is typed.
    if (maiusculo)
        ConvencoesFormulario::maiusculas(e);
    return e;
}

}  // namespace

PainelResponsavel::PainelResponsavel(Store& store, Registro& r, ConvencoesFormulario& conv, QWidget* pai)
    : QGroupBox(QStringLiteral("Dados do Responsável"), pai),
      store_(store),
      conv_(conv),
      ref_(std::make_unique<Referencias>(store)),
      r_(r)
{
    setObjectName(QStringLiteral("gbDadosResponsavel"));
    // The controls must exist before the checker is made, because CriticasResponsavel keeps its
    // own copy of c_ and would otherwise hold null controls.
    monta();
    criticas_ = std::make_unique<CriticasResponsavel>(conv_, c_, r_, *ref_);
    registraCriticas();
}

PainelResponsavel::~PainelResponsavel() = default;

void PainelResponsavel::defineAvancar(QWidget* botao)
{
    c_.bbAvancar = botao;
    // The checker holds a copy of the controls, so it is rebuilt to see the new button. The hooks
    // go through criticas_ and use the new object from then on.
    criticas_ = std::make_unique<CriticasResponsavel>(conv_, c_, r_, *ref_);
}

void PainelResponsavel::monta()
{
    using C = ConvencoesFormulario;
    // Inscription.
    c_.dbrTipoInscr = new QButtonGroup(this);
    auto* gbTipo = new QGroupBox(QStringLiteral("Tipo"));
    gbTipo->setObjectName(QStringLiteral("dbrTipoInscr"));
    gbTipo->setToolTip(QStringLiteral("Selecione o tipo de Inscrição do Responsável pela declaração."));
    defineContextoAjuda(gbTipo, 133);
    auto* lt = new QHBoxLayout(gbTipo);
    QRadioButton* itens[3];
    // Each row gives the label, the object name and the "valor" the group reports. tipo reads that
    // valor, and mostraInscricao and inscricao compare it with "1" and "3".
    const char* nomes[3][3] = {{"CNPJ", "rbCnpj", "1"}, {"CEI", "rbCei", "3"}, {"CPF", "rbCpf", "4"}};
    for (int i = 0; i < 3; ++i) {
        itens[i] = C::opcao(nomes[i][0], nomes[i][1], nomes[i][2], c_.dbrTipoInscr);
        defineContextoAjuda(itens[i], 46);
        lt->addWidget(itens[i]);
    }
    // The first item is the default focus and is where a missing-type failure points.
    c_.tipoCnpj = itens[0];
    c_.edTipodeInscricao = new QLineEdit;
    c_.edTipodeInscricao->setObjectName(QStringLiteral("edTipodeInscricao"));
    // The hidden, read-only type text is filled by the checks with "CNPJ", "CEI" or "CPF".
    // inscricao compares it with "CPF" when the field is left.
    c_.edTipodeInscricao->setReadOnly(true);
    c_.edTipodeInscricao->setVisible(false);
    c_.mdInscricao = campo("mdInscricao", 0, "Informe a inscrição CNPJ/CEI/CPF do responsável.", 46, false);
    // A minimum width is set because the inscription's masks differ in length with the type.
    c_.mdInscricao->setMinimumWidth(160);

    c_.deNome = campo("deNome", 40, "Informe o Nome/Razão Social do responsável.", 117);
    c_.deLogradouro =
        campo("deLogradouro", 40, "Informe o logradouro(rua,avenida,praça,...) do responsável.", 35);
    c_.deNumero = campo("deNumero", 6, "Informe o número do logradouro do responsável.", 36);
    c_.deComplemento = campo("deComplemento", 21, "Informe o complemento do endereço do responsável.", 37);
    c_.deBairro = campo("deBairro", 19, "Informe o bairro/distrito do responsável.", 38);
    c_.deCep = campo("deCep", 0, "Informe o Código de Endereçamento Postal (CEP).", 39);
    c_.deCep->setInputMask(C::mascaraQt(QStringLiteral("99999-999;0;")));
    c_.deCodMunicipio =
        campo("deCodMunicipio", 0,
              "Informe o código do município do responsável ou selecione-o clicando no ícone ao lado.", 42);
    c_.deCodMunicipio->setInputMask(C::mascaraQt(QStringLiteral("99-99999;0;")));
    c_.deNomeMunicipio = campo("deNomeMunicipio", 30, nullptr, 43);
    c_.deUF = campo("deUF", 2, nullptr, 44);
    // Name and UF are filled only by the municipality check, so they are not editable, are left
    // out of the tab path and are painted in the window colour.
    for (auto* e : {c_.deNomeMunicipio, c_.deUF}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        QPalette p = e->palette();
        p.setColor(QPalette::Base, palette().color(QPalette::Window));
        e->setPalette(p);
    }
    bbCodMunicipio = new QToolButton;
    bbCodMunicipio->setObjectName(QStringLiteral("bbCodMunicipio"));
    bbCodMunicipio->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    // The lookup button takes no focus, so clicking it does not move focus away from the field
    // being edited.
    bbCodMunicipio->setFocusPolicy(Qt::NoFocus);
    c_.deDDD = campo("deDDD", 2, "Informe o código DDD.", 45);
    c_.deTelefone = campo("deTelefone", 8, "Informe o número do telefone para contato.", 45);
    c_.deCpfResponsavel = campo("deCpfResponsavel", 0, "Informe o CPF do responsável", 204);
    c_.deNomeResp = campo("deNomeResp", 52, "Informe o Nome do responsável.", 170);
    c_.deDataNascResp = campo("deDataNascResp", 0, nullptr, 209, false);
    c_.deDataNascResp->setInputMask(C::mascaraQt(QStringLiteral("99/99/9999;0;")));
    c_.deEmail = campo("deEmail", 45, "Informe o e-mail para contato com o responsável.", 205, false);
    c_.deNumero->setMaximumWidth(80);
    c_.deDDD->setMaximumWidth(48);
    c_.deUF->setMaximumWidth(48);
    c_.deCep->setMaximumWidth(100);
    c_.deCodMunicipio->setMaximumWidth(90);
    c_.deDataNascResp->setMaximumWidth(100);
    c_.deTelefone->setMaximumWidth(110);

    auto* gbInscricao = new QGroupBox(QStringLiteral("Inscrição"));
    auto* li = new QHBoxLayout(gbInscricao);
    li->addWidget(gbTipo);
    li->addWidget(C::comRotulo(QStringLiteral("Número"), c_.mdInscricao), 0, Qt::AlignBottom);
    li->addStretch();
    li->addWidget(c_.edTipodeInscricao);

    auto* gbMunicipio = new QGroupBox(QStringLiteral("Dados do Município"));
    auto* lm = new QHBoxLayout(gbMunicipio);
    auto* codigo = new QWidget;
    auto* lc = new QHBoxLayout(codigo);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->setSpacing(2);
    lc->addWidget(c_.deCodMunicipio);
    lc->addWidget(bbCodMunicipio);
    lm->addWidget(C::comRotulo(QStringLiteral("Cód. Munic."), codigo));
    lm->addWidget(C::comRotulo(QStringLiteral("Nome do Município"), c_.deNomeMunicipio), 1);
    lm->addWidget(C::comRotulo(QStringLiteral("UF"), c_.deUF));

    auto* gbTelefone = new QGroupBox(QStringLiteral("Telefone"));
    auto* lf = new QHBoxLayout(gbTelefone);
    lf->addWidget(C::comRotulo(QStringLiteral("DDD"), c_.deDDD));
    lf->addWidget(C::comRotulo(QStringLiteral("Número"), c_.deTelefone));

    auto* g = new QGridLayout(this);
    g->setVerticalSpacing(8);
    g->addWidget(gbInscricao, 0, 0, 1, 6);
    g->addWidget(C::comRotulo(QStringLiteral("Nome/Razão Social"), c_.deNome), 1, 0, 1, 6);
    g->addWidget(C::comRotulo(QStringLiteral("Logradouro (rua, avenida, praça,...)"), c_.deLogradouro), 2, 0,
                 1, 4);
    g->addWidget(C::comRotulo(QStringLiteral("Número"), c_.deNumero), 2, 4);
    g->addWidget(C::comRotulo(QStringLiteral("Complemento"), c_.deComplemento), 2, 5);
    g->addWidget(C::comRotulo(QStringLiteral("Bairro/Distrito"), c_.deBairro), 3, 0, 1, 4);
    g->addWidget(C::comRotulo(QStringLiteral("CEP"), c_.deCep), 3, 4, 1, 2);
    g->addWidget(gbMunicipio, 4, 0, 1, 4);
    g->addWidget(gbTelefone, 4, 4, 1, 2);
    g->addWidget(C::comRotulo(QStringLiteral("CPF do Responsável"), c_.deCpfResponsavel), 5, 0);
    g->addWidget(C::comRotulo(QStringLiteral("Nome do Responsável"), c_.deNomeResp), 5, 1, 1, 3);
    g->addWidget(C::comRotulo(QStringLiteral("Data de Nascimento"), c_.deDataNascResp), 5, 4, 1, 2);
    g->addWidget(C::comRotulo(QStringLiteral("E-mail"), c_.deEmail), 6, 0, 1, 6);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(2, 1);
    g->setColumnStretch(5, 1);

    // The tab order runs through the three type items, then the fields from top to bottom, leaving
    // out the name and UF. Each consecutive pair is chained, so the order follows ordem_ exactly.
    ordem_ = {itens[0],          itens[1],    itens[2],         c_.mdInscricao,      c_.deNome,
              c_.deLogradouro,   c_.deNumero, c_.deComplemento, c_.deBairro,         c_.deCep,
              c_.deCodMunicipio, c_.deDDD,    c_.deTelefone,    c_.deCpfResponsavel, c_.deNomeResp,
              c_.deDataNascResp, c_.deEmail};
    for (size_t i = 1; i < ordem_.size(); ++i)
        setTabOrder(ordem_[i - 1], ordem_[i]);
}

void PainelResponsavel::registraCriticas()
{
    // A field counts as filled only when it yields non-blank digits text. Several leave checks
    // pass an unfilled field without running its rule.
    auto naoVazio = [](QLineEdit* e) { return !ConvencoesFormulario::digitos(e).trimmed().isEmpty(); };
    // The checks are reached through the panel, which may renew them (defineAvancar).
    auto& k = *this;
    conv_.aoEntrar(c_.mdInscricao, [&k] { k.criticas_->entraInscricao(); });
    // Leaving an empty inscription clears the type text and passes. Otherwise the full check runs
    // with aoSair true, which may also copy a CPF into the CPF field.
    conv_.aoSair(c_.mdInscricao, [&k, naoVazio] {
        if (!naoVazio(k.c_.mdInscricao)) {
            k.c_.edTipodeInscricao->clear();
            return true;
        }
        return k.criticas_->inscricao(true);
    });
    conv_.aoSair(c_.deNome, [&k, naoVazio] { return !naoVazio(k.c_.deNome) || k.criticas_->nome(); });
    conv_.aoSair(c_.deLogradouro,
                 [&k, naoVazio] { return !naoVazio(k.c_.deLogradouro) || k.criticas_->logradouro(); });
    // The number, bairro, DDD, telephone and e-mail are checked even when empty, so their rules
    // decide whether empty is allowed.
    conv_.aoSair(c_.deNumero, [&k] { return k.criticas_->numero(); });
    conv_.aoSair(c_.deComplemento,
                 [&k, naoVazio] { return !naoVazio(k.c_.deComplemento) || k.criticas_->complemento(); });
    conv_.aoSair(c_.deBairro, [&k] { return k.criticas_->bairro(); });
    conv_.aoSair(c_.deCep, [&k, naoVazio] { return !naoVazio(k.c_.deCep) || k.criticas_->cep(); });
    conv_.aoSair(c_.deCodMunicipio, [&k, naoVazio] {
        // An emptied municipality code clears the name and UF that its check had filled.
        if (!naoVazio(k.c_.deCodMunicipio)) {
            k.c_.deNomeMunicipio->clear();
            k.c_.deUF->clear();
            return true;
        }
        return k.criticas_->municipio();
    });
    conv_.aoSair(c_.deDDD, [&k] { return k.criticas_->ddd(true); });
    conv_.aoSair(c_.deTelefone, [&k] { return k.criticas_->telefone(); });
    // Entering the CPF shows its bare digits under the 11-digit typing mask. Leaving it filled
    // checks it, and on success the check stores it and shows it punctuated.
    conv_.aoEntrar(c_.deCpfResponsavel, [&k] { k.criticas_->entraCpf(); });
    conv_.aoSair(c_.deCpfResponsavel,
                 [&k, naoVazio] { return !naoVazio(k.c_.deCpfResponsavel) || k.criticas_->cpf(); });
    conv_.aoSair(c_.deNomeResp,
                 [&k, naoVazio] { return !naoVazio(k.c_.deNomeResp) || k.criticas_->nomeResponsavel(); });
    conv_.aoSair(c_.deDataNascResp,
                 [&k, naoVazio] { return !naoVazio(k.c_.deDataNascResp) || k.criticas_->nascimento(); });
    conv_.aoSair(c_.deEmail, [&k] { return k.criticas_->email(); });
    connect(bbCodMunicipio, &QToolButton::clicked, this,
            [this] { conv_.semCriticas([this] { escolheMunicipio(); }); });
    ligaConsulta(c_.deCodMunicipio, bbCodMunicipio, QStringLiteral("município"));
}

void PainelResponsavel::mostra()
{
    conv_.semCriticas([this] {
        criticas_->mostraRegistro();
        // Focus starts at the checked type item, or at the first item when none is checked, which
        // is the top of the tab order.
        if (auto* b = c_.dbrTipoInscr->checkedButton())
            b->setFocus();
        else
            c_.tipoCnpj->setFocus();
    });
}

void PainelResponsavel::escolheMunicipio()
{
    // Closing the lookup without a choice leaves the field as it was.
    auto escolha = consultaMunicipio(store_, window())->escolheMunicipio(window());
    if (escolha)
        criticas_->escolheMunicipio(*escolha);
}

}  // namespace orvela
