/*
 * Edits the store's first responsible row in a modal dialog. TdmDadosResp reads that row once,
 * when the dialog is built, and the same Registro is handed to PainelResponsavel for editing. Ok
 * runs the panel's checks, normalizes the values, writes the record back and accepts. Cancel only
 * rejects, so nothing is written.
 */
#include "forms/ufmDadosResp.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

#include "core/store/Responsavel.h"
#include "ui/AjusteTela.h"
#include "ui/ConvencoesFormulario.h"

namespace orvela {

TdmDadosResp::TdmDadosResp(Store& store)
    : ta8Resp(lePrimeiroResponsavel(store).value_or(Registro(Esquema::instancia().tabela("BD8Resp"))))
{
}

TfmDadosResp::TfmDadosResp(Store& store, QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      store_(store),
      dm_(std::make_unique<TdmDadosResp>(store))
{
    setObjectName(QStringLiteral("fmDadosResp"));
    setWindowTitle(QStringLiteral("Informações do Responsável pela Declaração da Tuka"));
    setModal(true);
    monta();
}

TfmDadosResp::~TfmDadosResp() = default;

void TfmDadosResp::monta()
{
    bbOk = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("&Ok"));
    bbOk->setObjectName(QStringLiteral("bbOk"));
    bbCancelar =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("&Cancelar"));
    bbCancelar->setObjectName(QStringLiteral("bbCancelar"));
    for (auto* b : {bbOk, bbCancelar}) {
        b->setMinimumSize(96, 48);
        b->setIconSize(QSize(20, 20));
    }
    conv_ = new ConvencoesFormulario(this, store_, bbCancelar);
    painel_ = new PainelResponsavel(store_, dm_->ta8Resp, *conv_);
    bbCodMunicipio = painel_->bbCodMunicipio;

    auto* painel = new QVBoxLayout;
    painel->addWidget(bbOk);
    painel->addWidget(bbCancelar);
    painel->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(painel);
    layout->addWidget(painel_, 1);
    // 850 x 550 drawn larger on wide screens.
    resize(tamanhoNaTela(QSize(760, 500), QSize(850, 550)));

    // Tab moves from the panel's last control to Ok and then to Cancel.
    setTabOrder(painel_->ordem().back(), bbOk);
    setTabOrder(bbOk, bbCancelar);
    conv_->conectaAcao(bbOk, [this] { ok(); });
    connect(bbCancelar, &QPushButton::clicked, this, &QDialog::reject);
    conv_->instala();
}

void TfmDadosResp::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Shows that come from the window system, such as restoring a minimized window, return here,
    // so the window is not centered again and the panel keeps its edits.
    if (e->spontaneous())
        return;
    ConvencoesFormulario::centraNaTela(this);
    painel_->mostra();
}

void TfmDadosResp::ok()
{
    // If any check fails, the dialog stays open and nothing is written. Normalizing happens only
    // once every check has passed, just before the write.
    if (!painel_->criticas().todas())
        return;
    painel_->criticas().normaliza();
    gravaPrimeiroResponsavel(store_, dm_->ta8Resp);
    accept();
}

}  // namespace orvela
