/*
 * Builds and fills the page that shows one establishment of the analysed file. The constructor
 * lays out a header, two tabs of read-only fields and a button row, registering each field in
 * ficha under an "ed" object name. atualiza reads the current record from the shared TfmConsulta
 * and writes each field through ficha.poe under the same names, so both sides must use matching
 * names. Navigation also goes through TfmConsulta: vai moves its current index, Voltar and
 * Empregados ask it to show another page, and Fechar closes it.
 */
#include "wizards/ufmConsulta03.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/common/Programa.h"
#include "core/engine/ConsultaArquivo.h"
#include "core/reports/ExibicaoRelatorio.h"
#include "core/rules/Referencias.h"

namespace orvela {

namespace {

// Creates a label with the given object name and a bold copy of its own font; it is used for the
// header, the TUKA status and the PAT line.
QLabel* destaque(const char* nome)
{
    auto* l = new QLabel;
    l->setObjectName(QString::fromLatin1(nome));
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// The union contributions: entity CNPJ and the amount of each kind.
const struct {
    // Each row feeds two places: the constructor names the editors "ed" plus cnpj or valor, and
    // atualiza reads the record fields of those names. The constructor's loop counts 4 rows, so a
    // new row needs that count raised as well.
    const char* rotulo;
    const char* cnpj;
    const char* valor;
} kContribuicoes[] = {
    {"Associativa:", "CoCNPJAssociativa", "VaGlobalAssociativa"},
    {"Sindical:", "CoCNPJSindical", "VaGlobalSindical"},
    {"Assistencial:", "CoCNPJAssistencial", "VaGlobalAssistencial"},
    {"Confederativa:", "CoCNPJConfederativa", "VaGlobalConfederativa"},
};

// Each row is a PAT percentage label and its record field, whose editor is named "ed" plus campo;
// the constructor lays the rows out two per grid row, and its loop counts exactly 6.
const struct {
    const char* rotulo;
    const char* campo;
} kPercentuaisPat[] = {
    {"Administração de cozinha:", "PoAdmCozinha"}, {"Serviço próprio:", "PoServicoProprio"},
    {"Refeição-convênio:", "PoRefeicaoConvenio"},  {"Refeição transportada:", "PoRefeicaoTransportadora"},
    {"Cesta de alimento:", "PoCestaAlimento"},     {"Alimentação-convênio:", "PoAlimentacaoConvenio"},
};

}  // namespace

TfmConsulta03::TfmConsulta03(TfmConsulta& consulta) : consulta_(consulta)
{
    setObjectName(QStringLiteral("fmConsulta03"));
    lbCabecalho = destaque("lbCabecalho");
    lbTuka = destaque("lbTuka");
    lbPorte = new QLabel;
    lbPorte->setObjectName(QStringLiteral("lbPorte"));
    lbEncerramento = new QLabel;
    lbEncerramento->setObjectName(QStringLiteral("lbEncerramento"));
    lbPat = destaque("lbPat");

    // The header row has the establishment header on the left and the TUKA status pushed to the
    // right by the stretch.
    auto* topo = new QHBoxLayout;
    topo->addWidget(lbCabecalho);
    topo->addStretch();
    topo->addWidget(lbTuka);

    // Identification, address and activity.
    auto* identificacao = new QWidget;
    auto* g = new QGridLayout(identificacao);
    // Each ficha.campo call takes the grid, a row, a column index of 0 or 1, the label and the
    // editor's object name; the calls given a trailing 2 are the ones that sit alone on their row.
    ficha.campo(g, 0, 0, QStringLiteral("CNPJ/CEI:"), QStringLiteral("edInscricao"));
    ficha.campo(g, 0, 1, QStringLiteral("Prefixo:"), QStringLiteral("edPrefixo"));
    ficha.campo(g, 1, 0, QStringLiteral("Razão Social:"), QStringLiteral("edRazao"), 2);
    ficha.campo(g, 2, 0, QStringLiteral("CEI Vinculado:"), QStringLiteral("edCeiVinculado"));
    ficha.campo(g, 2, 1, QStringLiteral("Núm. Vínculos:"), QStringLiteral("edVinculos"));
    ficha.campo(g, 3, 0, QStringLiteral("Logradouro:"), QStringLiteral("edLogradouro"), 2);
    ficha.campo(g, 4, 0, QStringLiteral("Número:"), QStringLiteral("edNumero"));
    ficha.campo(g, 4, 1, QStringLiteral("Complemento:"), QStringLiteral("edComplemento"));
    ficha.campo(g, 5, 0, QStringLiteral("Bairro:"), QStringLiteral("edBairro"));
    ficha.campo(g, 5, 1, QStringLiteral("CEP:"), QStringLiteral("edCep"));
    ficha.campo(g, 6, 0, QStringLiteral("Município:"), QStringLiteral("edMunicipio"));
    ficha.campo(g, 6, 1, QStringLiteral("UF:"), QStringLiteral("edUf"));
    ficha.campo(g, 7, 0, QStringLiteral("Telefone:"), QStringLiteral("edTelefone"));
    ficha.campo(g, 7, 1, QStringLiteral("E-mail:"), QStringLiteral("edEmail"));
    ficha.campo(g, 8, 0, QStringLiteral("CNAE:"), QStringLiteral("edCnae"), 2);
    ficha.campo(g, 9, 0, QStringLiteral("Natureza Jurídica:"), QStringLiteral("edNatureza"), 2);
    ficha.campo(g, 10, 0, QStringLiteral("Nº de Proprietários:"), QStringLiteral("edProprietarios"));
    ficha.campo(g, 10, 1, QStringLiteral("Data-base:"), QStringLiteral("edDataBase"));
    auto* situacao = new QHBoxLayout;
    situacao->addWidget(lbPorte);
    situacao->addStretch();
    situacao->addWidget(lbEncerramento);
    // The size and closing-date labels share row 11 across four grid columns, and the stretch on
    // row 12 keeps the fields packed at the top of the tab.
    g->addLayout(situacao, 11, 0, 1, 4);
    g->setRowStretch(12, 1);

    // PAT and union contributions.
    auto* patSindical = new QWidget;
    auto* lps = new QVBoxLayout(patSindical);
    auto* pat = new QGroupBox(QStringLiteral("PAT"));
    auto* gp = new QGridLayout(pat);
    // The PAT status spans the top row, and the two bond counts follow on row 1.
    gp->addWidget(lbPat, 0, 0, 1, 4);
    ficha.campo(gp, 1, 0, QStringLiteral("Vínculos até 5 salários:"), QStringLiteral("edPatMenor5"));
    ficha.campo(gp, 1, 1, QStringLiteral("Vínculos acima de 5 salários:"), QStringLiteral("edPatMaior5"));
    // Entry i goes to row 2 + i / 2, column i % 2: entries 0 and 1 land on row 2, entries 2 and 3
    // on row 3, and entries 4 and 5 on row 4.
    for (int i = 0; i < 6; ++i)
        ficha.campo(gp, 2 + i / 2, i % 2, QString::fromUtf8(kPercentuaisPat[i].rotulo),
                    QStringLiteral("ed") + QString::fromLatin1(kPercentuaisPat[i].campo));
    auto* sindical = new QGroupBox(QStringLiteral("Contribuições patronais"));
    auto* gs = new QGridLayout(sindical);
    // There is one row per contribution, with the entity CNPJ in column 0 and the amount in column
    // 1, both named from kContribuicoes.
    for (int i = 0; i < 4; ++i) {
        ficha.campo(gs, i, 0, QStringLiteral("CNPJ ") + QString::fromUtf8(kContribuicoes[i].rotulo),
                    QStringLiteral("ed") + QString::fromLatin1(kContribuicoes[i].cnpj));
        ficha.campo(gs, i, 1, QStringLiteral("Valor:"),
                    QStringLiteral("ed") + QString::fromLatin1(kContribuicoes[i].valor));
    }
    lps->addWidget(pat);
    lps->addWidget(sindical);
    lps->addStretch();

    pcPaginas = new QTabWidget;
    pcPaginas->setObjectName(QStringLiteral("pcPaginas"));
    pcPaginas->addTab(identificacao, QStringLiteral("&Identificação"));
    pcPaginas->addTab(patSindical, QStringLiteral("PAT e Con&tribuições"));

    bbAnterior = botaoConsulta(QStringLiteral("< &Anterior"), "bbAnterior");
    bbProximo = botaoConsulta(QStringLiteral("&Próximo >"), "bbProximo");
    bbEmpregados = botaoConsulta(QStringLiteral("&Empregados"), "bbEmpregados");
    bbVoltar = botaoConsulta(QStringLiteral("&Voltar"), "bbVoltar");
    bbFechar = botaoConsulta(QStringLiteral("&Fechar"), "bbFechar");
    auto* botoes = linhaBotoesConsulta({bbAnterior, bbProximo, bbEmpregados}, {bbVoltar, bbFechar});

    auto* l = new QVBoxLayout(this);
    l->addLayout(topo);
    l->addWidget(pcPaginas, 1);
    l->addLayout(botoes);

    // Every button works through consulta_: vai steps its establishment index, mostra switches to
    // another page and fecha closes.
    connect(bbAnterior, &QPushButton::clicked, this, [this] { vai(-1); });
    connect(bbProximo, &QPushButton::clicked, this, [this] { vai(1); });
    connect(bbEmpregados, &QPushButton::clicked, this, [this] { consulta_.mostra(TfmConsulta::Empregados); });
    connect(bbVoltar, &QPushButton::clicked, this,
            [this] { consulta_.mostra(TfmConsulta::Estabelecimentos); });
    connect(bbFechar, &QPushButton::clicked, this, [this] { consulta_.fecha(); });
}

// Moves the shared establishment index by passo and redraws. For example, at index 1 of 3,
// Anterior moves to 0, atualiza switches Anterior off, and the focus it held goes to Próximo.
void TfmConsulta03::vai(int passo)
{
    consulta_.defineEstabelecimento(consulta_.estabelecimentoAtual() + passo);
    atualiza();
    // The button pressed may have just been switched off at the first or last one.
    if (!focusWidget() || !focusWidget()->isEnabled())
        (passo < 0 ? bbProximo : bbAnterior)->setFocus();
}

void TfmConsulta03::atualiza()
{
    // Without a current establishment, an empty record of table "te8Emp" is read instead, so every
    // lookup below still has a record; both navigation buttons and Empregados are then off.
    const Registro* pe = consulta_.estabelecimento();
    const Registro vazio(Esquema::instancia().tabela("te8Emp"));
    const Registro& e = pe ? *pe : vazio;
    const int atual = consulta_.estabelecimentoAtual();
    const int total = int(consulta_.estabelecimentos().size());
    bbAnterior->setEnabled(pe && atual > 0);
    // Próximo needs a next record: with 3 establishments and atual 2, the test 2 + 1 < 3 fails and
    // the button is off.
    bbProximo->setEnabled(pe && atual + 1 < total);

    // Any value other than "0" in InTukaNegEstabelecimento counts as a file without employees,
    // which also switches Empregados off.
    const bool semEmpregados = e["InTukaNegEstabelecimento"] != "0";
    lbTuka->setText(semEmpregados ? QStringLiteral("TUKA sem Empregados")
                                  : QStringLiteral("TUKA com Empregados"));
    bbEmpregados->setEnabled(pe && !semEmpregados);
    lbCabecalho->setText(QString::fromStdString(cabecalhoEstabelecimento(e, AnoBase)));
    lbPorte->setText(QString::fromStdString(porteConsulta(e["InPorte"], e["InOptanteSimples"])));
    // The closing text appears only when InEncerramentoAtividade is "1"; otherwise the label is
    // emptied so that a previous establishment's date does not remain.
    lbEncerramento->setText(e["InEncerramentoAtividade"] == "1"
                                ? QStringLiteral("Encerrou as Atividades: ") +
                                      QString::fromStdString(dataConsulta(e["DaEncerramentoAtividade"]))
                                : QString());
    lbPat->setText(e["InParticipaPAT"] == "1" ? QStringLiteral("Participa do PAT")
                                              : QStringLiteral("Não Participa do PAT"));

    const Referencias& ref = consulta_.referencias();
    // The inscription combines the CNPJ/CEI code with the record's inscription-type field.
    ficha.poe("edInscricao", inscricaoConsulta(e["CoCgcCeiEstabelecimento"], e["InInscrEstabelecimento"]));
    ficha.poe("edPrefixo", e["NuPrefixoEstabelecimento"]);
    ficha.poe("edRazao", e["NoRazaoEstabelecimento"]);
    ficha.poe("edCeiVinculado", DisplayCeiVinculado(e["CoCgcVinculado"]));
    ficha.poe("edVinculos", DisplayTrim(e["NuVinculosEstabelecimento"]));
    ficha.poe("edLogradouro", e["EdEstabelecimento"]);
    ficha.poe("edNumero", e["NuEnderecoEstabelecimento"]);
    ficha.poe("edComplemento", e["TxComplemEstabelecimento"]);
    ficha.poe("edBairro", e["NoBairroEstabelecimento"]);
    ficha.poe("edCep", cepConsulta(e["CoCepEstabelecimento"]));
    // The municipality shows "code - name" when DisplayCodMunicipio gives a code, and the name
    // alone when it gives an empty string.
    const std::string municipio = DisplayCodMunicipio(e["CoMunicipio"]);
    ficha.poe("edMunicipio", municipio.empty() ? e["NoMunicEstabelecimento"]
                                               : municipio + " - " + e["NoMunicEstabelecimento"]);
    ficha.poe("edUf", e["SgUf"]);
    ficha.poe("edTelefone", telefoneConsulta(e["NuDDD"], e["NuTelefone"]));
    ficha.poe("edEmail", e["TxEmailEstabelecimento"]);
    // CNAE and legal nature are looked up with the consultation's reference tables; the base month
    // goes through the MesBase table and codigoDescrito.
    ficha.poe("edCnae", CodigoDescrito(e, "CoCnae2", &ref));
    ficha.poe("edNatureza", CodigoDescrito(e, "CoNaturezaJuridica", &ref));
    ficha.poe("edProprietarios", DisplayTrim(e["NuProprietEstabelecimento"]));
    ficha.poe("edDataBase",
              codigoDescrito(e["MeDataBase"], ref.descricao(TabelaRef::MesBase, e["MeDataBase"])));
    ficha.poe("edPatMenor5", DisplayTrim(e["NuVinculoPatMenor5"]));
    ficha.poe("edPatMaior5", DisplayTrim(e["NuVinculoPatMaior5"]));
    // These loops use the same tables as the constructor, so every editor it made is written again
    // for each establishment.
    for (const auto& p : kPercentuaisPat)
        ficha.poe(QStringLiteral("ed") + QString::fromLatin1(p.campo), DisplayTrimPAT(e[p.campo]));
    for (const auto& c : kContribuicoes) {
        ficha.poe(QStringLiteral("ed") + QString::fromLatin1(c.cnpj), DisplayCNPJ(e[c.cnpj]));
        ficha.poe(QStringLiteral("ed") + QString::fromLatin1(c.valor), DisplayRemuneracao(e[c.valor]));
    }
}

}  // namespace orvela
