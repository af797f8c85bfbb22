/*
 * Builds a modal dialog that offers three radio options and an Ok button, and reads the choice
 * back as "CEI" or "CNPJ". pergunta centres the dialog, runs it with exec and then asks resposta
 * for the answer, so the answer is read however the dialog was closed.
 */
#include "forms/ufmTipoInscricao.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/ConvencoesFormulario.h"

namespace orvela {

TfmTipoInscricao::TfmTipoInscricao(QWidget* pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("fmTipoInscricao"));
    setWindowTitle(QStringLiteral("Tipo de Inscrição"));
    setModal(true);
    auto* texto =
        new QLabel(QStringLiteral("Identifique o tipo de Inscrição declarado na quadrícula abaixo."));
    // On one line: the window is then wide enough for its title too.
    texto->setWordWrap(false);
    auto* grupo = new QGroupBox;
    cgc_ = new QRadioButton(QStringLiteral("Inscrição no CGC"));
    cgc_->setObjectName(QStringLiteral("rbCgc"));
    cei_ = new QRadioButton(QStringLiteral("Matrícula CEI"));
    cei_->setObjectName(QStringLiteral("rbCei"));
    cnpj_ = new QRadioButton(QStringLiteral("Inscrição no CNPJ"));
    cnpj_->setObjectName(QStringLiteral("rbCnpj"));
    // The button group makes the three options exclusive. None is checked at the start, so closing
    // without a choice still produces an answer through resposta's fallback.
    auto* botoes = new QButtonGroup(this);
    auto* lg = new QVBoxLayout(grupo);
    for (auto* r : {cgc_, cei_, cnpj_}) {
        botoes->addButton(r);
        lg->addWidget(r);
    }
    auto* ok = new QPushButton(QStringLiteral("&Ok"));
    ok->setObjectName(QStringLiteral("bbOk"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(texto);
    layout->addWidget(grupo);
    layout->addLayout(rodape);
}

QString TfmTipoInscricao::pergunta()
{
    ConvencoesFormulario::centraNaTela(this);
    exec();
    return resposta();
}

QString TfmTipoInscricao::resposta() const
{
    // Only the CEI option is tested. The CGC option, the CNPJ option and no option at all each
    // give "CNPJ".
    return cei_->isChecked() ? QStringLiteral("CEI") : QStringLiteral("CNPJ");
}

}  // namespace orvela
