/*
 * Builds the first consultation window, which shows the file's responsible party, its
 * rectification and the declarant, all in read-only fields. atualiza fills them from the record
 * that responsavelConsultado returns, or from an empty te8Resp record when there is none. The
 * buttons open the establishment list, run the print wizard, or end the consultation through the
 * owning TfmConsulta.
 */
#include "wizards/ufmConsulta01.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/engine/ConsultaArquivo.h"
#include "core/reports/ExibicaoRelatorio.h"
#include "core/rules/Formatos.h"
#include "core/rules/Primitivas.h"

namespace orvela {

TfmConsulta01::TfmConsulta01(TfmConsulta& consulta) : consulta_(consulta)
{
    setObjectName(QStringLiteral("fmConsulta01"));
    auto* arquivo = new QGroupBox(QStringLiteral("Responsável pelo arquivo"));
    auto* g = new QGridLayout(arquivo);
    // The positions use the logical columns of FichaConsulta::campo: 0 and 1 are each a label and
    // its value, and a width of 2 spans both.
    ficha.campo(g, 0, 0, QStringLiteral("CNPJ/CEI/CPF:"), QStringLiteral("edInscricao"));
    ficha.campo(g, 0, 1, QStringLiteral("Telefone:"), QStringLiteral("edTelefone"));
    ficha.campo(g, 1, 0, QStringLiteral("Nome/Razão Social:"), QStringLiteral("edNome"), 2);
    ficha.campo(g, 2, 0, QStringLiteral("Logradouro:"), QStringLiteral("edLogradouro"), 2);
    ficha.campo(g, 3, 0, QStringLiteral("Número:"), QStringLiteral("edNumero"));
    ficha.campo(g, 3, 1, QStringLiteral("Complemento:"), QStringLiteral("edComplemento"));
    ficha.campo(g, 4, 0, QStringLiteral("Bairro:"), QStringLiteral("edBairro"));
    ficha.campo(g, 4, 1, QStringLiteral("CEP:"), QStringLiteral("edCep"));
    ficha.campo(g, 5, 0, QStringLiteral("Município:"), QStringLiteral("edCodMunicipio"));
    ficha.campo(g, 5, 1, QStringLiteral("UF:"), QStringLiteral("edUf"));
    ficha.campo(g, 6, 0, QStringLiteral("Nome do Município:"), QStringLiteral("edMunicipio"), 2);
    ficha.campo(g, 7, 0, QStringLiteral("E-mail:"), QStringLiteral("edEmail"), 2);

    auto* retificacao = new QGroupBox(QStringLiteral("Retificação"));
    auto* gr = new QGridLayout(retificacao);
    cbRetificacao = new QCheckBox(QStringLiteral("Estabelecimentos no arquivo  estão sendo retificados."));
    cbRetificacao->setObjectName(QStringLiteral("cbRetificacao"));
    // Shown, not changed: the file says it.
    cbRetificacao->setAttribute(Qt::WA_TransparentForMouseEvents);
    // NoFocus also keeps the box out of the Tab order, like the read-only fields.
    cbRetificacao->setFocusPolicy(Qt::NoFocus);
    gr->addWidget(cbRetificacao, 0, 0, 1, 4);
    ficha.campo(gr, 1, 0, QStringLiteral("Data da Retificação:"), QStringLiteral("edDataRetificacao"));
    ficha.campo(gr, 1, 1, QStringLiteral("CREA Retificado:"), QStringLiteral("edCrea"));

    auto* declarante = new QGroupBox(QStringLiteral("Responsável pela declaração"));
    auto* gd = new QGridLayout(declarante);
    ficha.campo(gd, 0, 0, QStringLiteral("Nome:"), QStringLiteral("edNomeDeclarante"), 2);
    ficha.campo(gd, 1, 0, QStringLiteral("CPF:"), QStringLiteral("edCpf"));
    ficha.campo(gd, 1, 1, QStringLiteral("Data de Nascimento:"), QStringLiteral("edNascimento"));

    bbConteudo = botaoConsulta(QStringLiteral("&Conteúdo do arquivo"), "bbConteudo");
    bbRelatorio = botaoConsulta(QStringLiteral("&Relatório"), "bbRelatorio");
    bbFechar = botaoConsulta(QStringLiteral("&Fechar"), "bbFechar");
    auto* botoes = linhaBotoesConsulta({bbConteudo, bbRelatorio}, {bbFechar});

    auto* l = new QVBoxLayout(this);
    l->addWidget(arquivo);
    l->addWidget(retificacao);
    l->addWidget(declarante);
    l->addStretch();
    l->addLayout(botoes);

    connect(bbConteudo, &QPushButton::clicked, this,
            [this] { consulta_.mostra(TfmConsulta::Estabelecimentos); });
    connect(bbRelatorio, &QPushButton::clicked, this, [this] {
        // The button is off while imprime runs, so the print cannot be started twice; it comes
        // back on when imprime returns.
        bbRelatorio->setEnabled(false);
        consulta_.imprime();
        bbRelatorio->setEnabled(true);
    });
    connect(bbFechar, &QPushButton::clicked, this, [this] { consulta_.fecha(); });
}

void TfmConsulta01::atualiza()
{
    const auto resp = responsavelConsultado(consulta_.store());
    // With no stored record, the same lookups run on an empty record of that table, so every field
    // is refilled rather than left with earlier text.
    const Registro r = resp ? *resp : Registro(Esquema::instancia().tabela("te8Resp"));
    ficha.poe("edInscricao", inscricaoConsulta(r["CoCgcCeiResponsavel"], r["InInscrResponsavel"]));
    ficha.poe("edNome", r["NoResponsavelArquivo"]);
    ficha.poe("edEmail", r["TxEMailRespArquivo"]);
    ficha.poe("edLogradouro", r["EdLogradouroRespArquivo"]);
    ficha.poe("edNumero", r["NuLogradouroRespArquivo"]);
    ficha.poe("edComplemento", r["TxComplementoRespArquivo"]);
    ficha.poe("edBairro", r["NoBairroRespArquivo"]);
    ficha.poe("edCep", cepConsulta(r["CoCepRespArquivo"]));
    ficha.poe("edCodMunicipio", DisplayCodMunicipio(r["CoMunicipioRespArquivo"]));
    ficha.poe("edMunicipio", r["NoMunicipioRespArquivo"]);
    ficha.poe("edUf", r["SgUfRespArquivo"]);
    ficha.poe("edTelefone", telefoneConsulta(r["NuFoneDDD"], r["NuFoneAssinante"]));
    // The box is ticked only when InRetificacao is exactly "1".
    cbRetificacao->setChecked(r["InRetificacao"] == "1");
    ficha.poe("edDataRetificacao", dataConsulta(r["DaRetificacao"]));
    const std::string& crea = r["CoCrea"];
    // A CREA of twelve zeros is shown as an empty field.
    ficha.poe("edCrea", crea == "000000000000" ? std::string() : crea);
    ficha.poe("edNomeDeclarante", r["NoResponsavelDeclaracao"]);
    // When Apara leaves nothing, the CPF field stays empty; otherwise FormataInscricao formats the
    // CPF.
    ficha.poe("edCpf", Apara(r["CoCpfResponsavel"]).empty() ? std::string()
                                                            : FormataInscricao(r["CoCpfResponsavel"], "4"));
    ficha.poe("edNascimento", dataConsulta(r["DaNascimentoRespArquivo"]));
}

}  // namespace orvela
