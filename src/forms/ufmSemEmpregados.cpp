/*
 * Shows a modal hint for declarations without employees, with a clickable web address opened by
 * the desktop's default handler and a box to stop showing it. The box's state lives in the
 * InDicasSemEmpregados field of the first responsible row: the constructor reads it, deveMostrar
 * tests it, and only the Ok button writes it back. mostraSeNecessario is the entry point that
 * other forms call.
 */
#include "forms/ufmSemEmpregados.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "core/common/Programa.h"
#include "core/store/Responsavel.h"
#include "ui/ConvencoesFormulario.h"

namespace orvela {

namespace {
const char* kEnderecoWeb = "http://www.tuka.gov.br";
}

TfmSemEmpregados::TfmSemEmpregados(Store& store, QWidget* pai) : QDialog(pai), store_(store)
{
    setObjectName(QStringLiteral("fmSemEmpregados"));
    setWindowTitle(QStringLiteral("Orvela%1 - Declaração Sem Empregados").arg(AnoBase));
    setModal(true);

    auto* texto =
        new QLabel(QStringLiteral("Existe uma forma mais rápida de você declarar seu estabelecimento \n"
                                  "sem empregados,  através da Internet usando  a opção TUKA Negativa."));
    texto->setObjectName(QStringLiteral("lbTexto"));
    auto* endereco =
        new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(QString::fromLatin1(kEnderecoWeb)));
    endereco->setObjectName(QStringLiteral("lbEndereco"));
    endereco->setTextInteractionFlags(Qt::TextBrowserInteraction);
    connect(endereco, &QLabel::linkActivated, this,
            [](const QString& u) { QDesktopServices::openUrl(QUrl(u)); });

    naoMostrar_ = new QCheckBox(QStringLiteral("Não mostrar este quadro novamente"));
    naoMostrar_->setObjectName(QStringLiteral("cbNaoMostrar"));
    ok_ = new QPushButton(QStringLiteral("&Ok"));
    ok_->setObjectName(QStringLiteral("bbOk"));
    connect(ok_, &QPushButton::clicked, this, &TfmSemEmpregados::confirma);

    auto* rodape = new QHBoxLayout;
    rodape->addWidget(naoMostrar_);
    rodape->addStretch();
    rodape->addWidget(ok_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(texto);
    layout->addSpacing(8);
    layout->addWidget(endereco, 0, Qt::AlignHCenter);
    layout->addSpacing(8);
    layout->addLayout(rodape);
    auto r = lePrimeiroResponsavel(store_);
    // With no responsible row, the box starts unticked.
    naoMostrar_->setChecked(r && (*r)["InDicasSemEmpregados"] == "1");
}

bool TfmSemEmpregados::deveMostrar(Store& store)
{
    auto r = lePrimeiroResponsavel(store);
    // The hint shows when no responsible row exists or when its flag is anything other than "1".
    return !r || (*r)["InDicasSemEmpregados"] != "1";
}

void TfmSemEmpregados::mostraSeNecessario(Store& store, QWidget* pai)
{
    // The dialog is built before the check and freed on return, whether or not it was shown.
    TfmSemEmpregados dlg(store, pai);
    if (deveMostrar(store)) {
        dlg.adjustSize();
        ConvencoesFormulario::centraSobre(&dlg, pai);
        dlg.exec();
    }
}

void TfmSemEmpregados::confirma()
{
    // Without a responsible row, a new BD8Resp row is built, so Ok creates one. The flag is
    // written on every Ok, whether it changed or not.
    auto r = lePrimeiroResponsavel(store_).value_or(Registro(Esquema::instancia().tabela("BD8Resp")));
    r["InDicasSemEmpregados"] = naoMostrar_->isChecked() ? "1" : "0";
    gravaPrimeiroResponsavel(store_, r);
    accept();
}

}  // namespace orvela
